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
#include "db/Database.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrun {
void installPathEngine();  // control/pathengine/Install.h (same file name as ours)
void installConfig();      // control/config/Install.h
}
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
        "setConfigVariable", "configRouterInterface", "showCommand",
        "writeMemory", "eraseStartupConfig", "resume", "ping",
        "ipv6Enable", "traceroute", "tracerouteIpv6", "spanningTree",
        "clearArpCache", "parseInterfaceRange", "noRouter",
        "vtpModeSet", "network", "routerEigrp", "redistributeRip",
        "redistributeEigrp", "redistributeOspf", "defaultMetric",
        "telnet", "macAddressTableStatic", "portSecurityStickyMac",
        "frameRelayMap", "noFrameRelayMap", "noIpAddressSubInt",
        "ipAddressSubInt", "frameRelayInterfaceDlci", "accessList",
        "extendedAccessList", "ipAccessGroup", "ipAccessListExtended",
        "noIpAccessGroup", "namedAclEntry", "ipNatPool", "ipNat",
        "noIpNatPool", "noIpNat", "ipRoute", "noAccessList",
        "noIpAddress", "ipv6Address", "ipv6Ospf", "ipv6Rip",
        "ipv6RipTimers", "ipv6Eigrp", "ipDhcp", "ipAddressDhcp",
        "noIpAddressDhcp", "clearIpDhcpBinding", "debugIpRip",
        "debugIpEigrp", "neighbor", "neighborShutdown", "clearIpBgp",
        "bgpDefaultLocalPreference", "routeMap", "routeMapMatchSet",
        "createSubInt", "registerStpPort", "areaStub", "areaVirtualLink", "noNetwork"};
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

    // The console session and the lab the lines run on.
    SessionState& session() { return session_; }
    const SessionState& session() const { return session_; }
    Lab& lab() { return lab_; }

private:
    SessionState session_;
    Lab lab_;

protected:

    void SetUp() override
    {
        session() = SessionState{};
        lab() = Lab{};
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
        session() = SessionState{};
        lab() = Lab{};
    }

    void recordCalls(const std::string& name)
    {
        registerHandler(name, [this, name](HandlerCall& c) {
            std::string s = name + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i) s += (i ? "|" : "") + c.args[i];
            s += ")";
            if (!c.params.empty() || name == "setConfigVariable" || name == "configRouterInterface") {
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
        lab().connection = db;
        loadCommandTree(lab());
    }

    // The shipped tree and the default lab of the built application folder.
    void useShippedTree()
    {
        initializeEngine(session(), lab(), QUILLOR_APP_DIR);
        db = lab().connection;
        loadCommandTree(lab());
        installPathEngine();
    }

    void device(int kind, const std::string& name = "R1")
    {
        session().deviceKind = kind;
        session().deviceName = name;
    }

    // Runs one line as the console would hand it over, over the lab's tree in
    // memory or the given tree; the next mode of a found line is applied.
    void run(const std::string& line, const std::string& prompt) { runOver(commandTreeOf(lab()), line, prompt); }
    void runOver(TreeSource& tree, const std::string& line, const std::string& prompt)
    {
        auto& s = session();
        s.mode = modeOfPrompt(prompt).value();
        s.typedLine = line;
        s.clearCommandWords();
        calls.clear();
        outcome = Interpreter(tree, session(), lab()).execCmd(noReply());
        if (outcome.found && outcome.nextMode) s.mode = *outcome.nextMode;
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

    std::string words()
    {
        std::string out;
        for (const auto& w : session().commandWords) out += w + "/";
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
