#pragma once
// Test support: a command tree written in the tree text, compiled by the same
// compiler the build uses, loaded into a fresh in-memory simulator database;
// handlers that record their calls; one typed line run at a prompt.
#include "CmdTreeCompiler.h"
#include "CommandHandlerCatalog.h"
#include "CommandHandlers.h"
#include "HandlerRegistry.h"
#include "Interpreter.h"
#include "LabData.h"
#include "ModRoutSim.h"
#include "db/Database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrun::test {

inline std::string readSource(const std::string& relative)
{
    std::ifstream in(std::string(QUILLOR_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every procedure name the interpreter may call.
inline const std::vector<std::string>& handlerNames()
{
    static const std::vector<std::string> names = {
        "ModRoutSim_SetConfigVariable", "ModRoutSim_ConfigRouterInterface", "ModRoutSim_ShowCommand",
        "ModRoutSim_WriteMemory", "ModRoutSim_EraseStartupConfig", "ModRoutSim_Resume", "ModRoutSim_Ping",
        "ModRoutSim_Ipv6Enable", "ModRoutSim_Traceroute", "ModRoutSim_TracerouteIpv6", "ModRoutSim_SpanningTree",
        "ModRoutSim_ClearArpCache", "ModRoutSim_ParseInterfaceRange", "ModRoutSim_NoRouter", "ModRoutSim_Vlan",
        "ModRoutSim_VtpModeSet", "ModRoutSim_Network", "ModRoutSim_RouterEigrp", "ModRoutSim_RedistributeRip",
        "ModRoutSim_RedistributeEigrp", "ModRoutSim_RedistributeOspf", "ModRoutSim_DefaultMetric",
        "ModRoutSim_Telnet", "ModRoutSim_MacAddressTableStatic", "ModRoutSim_PortSecurityStickyMac",
        "ModRoutSim_FrameRelayMap", "ModRoutSim_NoFrameRelayMap", "ModRoutSim_NoIpAddressSubInt",
        "ModRoutSim_IpAddressSubInt", "ModRoutSim_FrameRelayInterfaceDlci", "ModRoutSim_AccessList",
        "ModRoutSim_ExtendedAccessList", "ModRoutSim_IpAccessGroup", "ModRoutSim_IpAccessListExtended",
        "ModRoutSim_NoIpAccessGroup", "ModRoutSim_NamedAclEntry", "ModRoutSim_IpNatPool", "ModRoutSim_IpNat",
        "ModRoutSim_NoIpNatPool", "ModRoutSim_NoIpNat", "ModRoutSim_IpRoute", "ModRoutSim_NoAccessList",
        "ModRoutSim_NoIpAddress", "ModRoutSim_Ipv6Address", "ModRoutSim_Ipv6Ospf", "ModRoutSim_Ipv6Rip",
        "ModRoutSim_Ipv6RipTimers", "ModRoutSim_Ipv6Eigrp", "ModRoutSim_IpDhcp", "ModRoutSim_IpAddressDhcp",
        "ModRoutSim_NoIpAddressDhcp", "ModRoutSim_ClearIpDhcpBinding", "ModRoutSim_DebugIpRip",
        "ModRoutSim_DebugIpEigrp", "ModRoutSim_Neighbor", "ModRoutSim_NeighborShutdown", "ModRoutSim_ClearIpBgp",
        "ModRoutSim_BgpDefaultLocalPreference", "ModRoutSim_RouteMap", "ModRoutSim_RouteMapMatchSet",
        "ModRoutSim_CreateSubInt", "ModRoutSim_RegisterStpPort", "ModRoutSim_AreaStub", "ModRoutSim_AreaVirtualLink"};
    return names;
}

class InterpreterFixture : public ::testing::Test {
protected:
    std::shared_ptr<platform::db::Database> db;
    // "Name(arg|arg)" for plain handlers; configuration handlers add
    // "[param,param]" after the command words.
    std::vector<std::string> calls;
    // The outcome of the last line run.
    Outcome outcome;

    void SetUp() override
    {
        sim() = ModRoutSim{};
        clearHandlers();
        for (const auto& n : handlerNames()) recordCalls(n);
        // A command whose handler is not built yet shows as "pending".
        observeCommandHandlers([this](const std::string& name) {
            if (name == kPendingHandler) calls.push_back(std::string(kPendingHandler));
        });
    }

    void TearDown() override
    {
        observeCommandHandlers({});
        clearHandlers();
        sim() = ModRoutSim{};
    }

    void recordCalls(const std::string& name)
    {
        registerHandler(name, [this, name](HandlerCall& c) {
            std::string s = name + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i) s += (i ? "|" : "") + c.args[i];
            s += ")";
            if (!c.params.empty() || name == "ModRoutSim_SetConfigVariable" || name == "ModRoutSim_ConfigRouterInterface") {
                s += "[";
                for (std::size_t i = 0; i < c.params.size(); ++i) s += (i ? "," : "") + c.params[i];
                s += "]";
            }
            calls.push_back(s);
        });
    }

    // A fresh database with the simulator schema and the given tree.
    void useTree(const std::string& text)
    {
        db = platform::db::Database::memory();
        db->executeScript(readSource("data/sim/10-schema.sql"));
        db->executeScript(cmdtree::compileToSql({{"fixture.tree", text}}));
        sim().gadoConnection = db;
        loadCommandTree();
    }

    // The shipped tree and the default lab of the built application folder.
    void useShippedTree()
    {
        InitializeControlEngine(QUILLOR_APP_DIR);
        db = sim().gadoConnection;
        loadCommandTree();
    }

    void device(int kind, const std::string& name = "R1")
    {
        sim().gintDevType = kind;
        sim().gstrDevName = name;
    }

    // Runs one line as the console would hand it over.
    void run(const std::string& line, const std::string& prompt)
    {
        auto& s = sim();
        s.mode = modeOfPrompt(prompt).value();
        s.gstrCmdLine = line;
        s.clearCmdWords();
        calls.clear();
        outcome = ModRoutSim_ExecCmd(noReply());
    }

    // The outcome a line starts with here: no reply.
    static Outcome noReply()
    {
        Outcome o;
        o.message = "nill";
        return o;
    }

    // The outcome in the console's order of answers.
    std::string answer() const
    {
        if (!outcome.found) return "Command Not Found";
        if (outcome.incomplete) return "incomplete command";
        if (outcome.ambiguous) return "ambigious command";
        if (!outcome.enabled) return "command is disabled";
        return "ok";
    }

    static std::string words()
    {
        std::string out;
        for (const auto& w : sim().gstrCmdWords) out += w + "/";
        while (!out.empty() && out.back() == '/') out.pop_back();
        return out;
    }

    std::string callList() const
    {
        std::string out;
        for (const auto& c : calls) out += (out.empty() ? "" : "; ") + c;
        return out;
    }
};

} // namespace kestrun::test
