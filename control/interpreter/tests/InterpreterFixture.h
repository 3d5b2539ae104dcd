#pragma once
// Test support: a command tree written in the tree text, compiled by the same
// compiler the build uses, loaded into a fresh in-memory simulator database;
// handlers that record their calls; one typed line run at a prompt.
#include "LabAccess.h"
#include "CmdTreeCompiler.h"
#include "HandlerNames.h"
#include "CommandHandlers.h"
#include "Interpreter.h"
#include "LabData.h"
#include "DeclaredTables.h"
#include "db/Database.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrun {
void installPathEngine(Engine& engine);  // control/pathengine/InstallPathEngine.h
void installConfig(Engine& engine);      // control/config/InstallConfig.h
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

// Configuration handlers the walk tests stand in for: those of rows handing
// over parameters (set(...) in the tree) and the frame-relay maps and ranges.
// After a test the handlers of the configuration folder are put back.
inline constexpr const char* kParameterHandlers[] = {
    "setVariables", "hostname", "hostAddress", "defaultGateway", "markDown", "switchNoShutdown", "enableFeature",
    "disableFeature", "clearVariables", "loopbackInterface", "noPortSecurity", "noIpRoute", "switchportMode",
    "noSwitchportMode", "accessVlan", "disconnect", "clockSet", "portDescription", "interfaceColumns", "interfaceAddress",
    "interfaceShutdown", "interfaceNoShutdown", "frameRelayEncapsulation", "encapsulation", "dot1qEncapsulation",
    "frameRelayLmiType", "cdpEnable", "noCdpEnable", "interfaceSettingNotSet", "isdnSetting", "dialerMap",
    "frameRelayInterfaceDlci", "subinterfaceAddress", "noIpAddress", "frameRelayMap", "frameRelayMapBroadcast", "noFrameRelayMap",
    "interfaceRange"};

class InterpreterFixture : public ::testing::Test {
protected:
    std::shared_ptr<platform::db::Database> db;
    // "Name(arg|arg)" for plain handlers; configuration handlers add
    // "[param,param]" after the command words.
    std::vector<std::string> calls;
    // The outcome of the last line run, and the values it left.
    Outcome outcome;
    LineValues lineValues;

    // The console session and the lab the lines run on.
    SessionState& session() { return session_; }
    const SessionState& session() const { return session_; }
    Lab& lab() { return lab_; }
    // The engine the lab runs on: the interpreter's and the configuration
    // folder's handlers, with recorders for those of rows handing over parameters.
    Engine& engine() { return *engine_; }

private:
    SessionState session_;
    Lab lab_;
    std::shared_ptr<Engine> engine_;

protected:

    void SetUp() override
    {
        session() = SessionState{};
        engine_ = std::make_shared<Engine>();
        lab() = Lab{};
        lab().engine = engine_;
        provideInterpreterHandlers(engine());
        recordCalls();
        // A command whose handler is not built yet shows as "pending".
        engine().handlerObserver = [this](const std::string& name) {
            if (name == kPendingHandler) calls.push_back(std::string(kPendingHandler));
        };
    }

    // The configuration folder's handlers run; those of rows that hand over
    // parameters record "name[param,param]" instead.
    void recordCalls()
    {
        installConfig(engine());
        for (const char* name : kParameterHandlers)
            provideCommandHandler(engine(), name, {[this, name](SessionState& session, Lab&, const MatchedLine& m, Outcome out) {
                                             std::string s = std::string(name) + "[";
                                             for (std::size_t i = 0; i < m.params.size(); ++i)
                                                 s += (i ? "," : "") + m.params[i];
                                             calls.push_back(s + "]");
                                             // A switch's range leads into its own mode.
                                             if (std::string(name) == "interfaceRange" && session.deviceKind == DeviceKind::Switch)
                                                 out.nextMode = Mode::InterfaceRange;
                                             return out;
                                         },
                                         {}});
    }

    // A fresh database with the simulator schema and the given tree (an
    // empty one, catalogs only, when the text is empty: the compiler refuses
    // an empty source).
    void useTree(const std::string& text)
    {
        db = platform::db::Database::memory();
        db->executeScript(declaredTablesScript());
        db->executeScript(readSource("data/sim/10-indexes.sql"));
        db->executeScript(text.empty() ? cmdtree::toSql(cmdtree::CompiledTree{})
                                       : cmdtree::compileToSql({{"fixture.tree", text}}));
        testConnection(lab()) = db;
        loadCommandTree(lab());
    }

    // The shipped tree and the default lab of the built application folder.
    void useShippedTree()
    {
        initializeEngine(session(), lab(), QUILLOR_APP_DIR);
        db = testConnection(lab());
        loadCommandTree(lab());
        installPathEngine(engine());
    }

    void device(DeviceKind kind, const std::string& name = "R1")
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
        calls.clear();
        Interpreter interpreter(tree, session(), lab());
        outcome = interpreter.execCmd(noReply());
        lineValues = interpreter.values();
        if (outcome.found && outcome.nextMode) s.mode = *outcome.nextMode;
    }

    // The outcome a line starts with here: no reply.
    static Outcome noReply()
    {
        Outcome o;
        o.message.reset();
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
        for (const auto& w : lineValues.commandWords) out += w + "/";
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
