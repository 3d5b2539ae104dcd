#pragma once
// Fixture of the configuration handler tests: the default lab on a private
// copy of the built simulator database, and helpers that put a command into
// the console session the way the interpreter leaves it before it calls a
// handler. The fixture owns the lab and the session; a test that goes through
// the console works on the session and the lab of its control (workOn).
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "Engine.h"
#include "InstallConfig.h"
#include "InstallInterpreter.h"
#include "LabData.h"
#include "Lab.h"
#include "SessionState.h"
#include "ControlInstance.h"
#include "ConfigHandlers.h"
#include "Interpreter.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kestrun::testing {

// A value the walk hands to the row's parameters, standing for no word of
// the path (a handler reads it only by its place among the handed values).
inline void handOver(LineValues& v, std::string value)
{
    v.placeholders.push_back(PlaceholderValue{{}, static_cast<std::size_t>(-1), std::move(value), std::nullopt, true});
}

// The values a walk leaves for a handler: expanded words and the first
// `count` of the handed values.
inline LineValues valuesOf(const std::array<std::string, 11>& words, const std::vector<std::string>& values = {},
                           std::size_t count = 0)
{
    LineValues v;
    v.commandWords = words;
    for (std::size_t i = 0; i < count && i < values.size(); ++i) handOver(v, values[i]);
    return v;
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installInterpreter(engine());
        installConfig(engine());
        lab().engine = engine_;
        initializeEngine(s(), lab(), QUILLOR_APP_DIR);
        useDevice("R1");
    }

    // The engine the lab runs on: the interpreter and the configuration handlers.
    Engine& engine() { return *engine_; }
    SessionState& s() { return *session_; }
    const std::string& typedLine() const { return session_->typedLine; }
    Lab& lab() { return *lab_; }

    // For tests that run lines through a console: the session and the lab of
    // its control instance. Call before SetUp.
    void workOn(ControlInstance& instance)
    {
        if (!instance.lab) instance.lab = std::make_shared<Lab>();
        session_ = &instance.session;
        lab_ = instance.lab.get();
    }

    void useDevice(const std::string& name)
    {
        auto& st = s();
        st.deviceName = name;
        st.hostName = name;
        st.deviceKind = kindOfDevice(lab(), name);
        st.interfaceContext.clear();
        st.interfaceName.clear();
        st.mode = Mode::Config;
    }

    // Enters interface mode as the interpreter leaves it.
    void inInterface(const std::string& name, const std::string& prompt = "(config-if)#")
    {
        auto& st = s();
        st.interfaceName = name;
        st.interfaceContext = name;
        st.mode = modeOfPrompt(prompt).value();
    }

    // The typed line, its expanded words and the recorded values, as the walk
    // leaves them for a handler (matched(): the path holds the expanded word,
    // else the typed one).
    void command(const std::string& line, std::initializer_list<const char*> words,
                 std::initializer_list<const char*> values = {})
    {
        s().typedLine = line;
        typed_ = platform::text::split(line, ' ');
        lineValues = LineValues{};
        std::size_t i = 0;
        for (auto* w : words) lineValues.commandWords[i++] = w;
        for (auto* v : values) handOver(lineValues, v);
        outcome = Outcome::accepted();
    }
    MatchedLine matched() const
    {
        std::vector<std::string> path = typed_;
        for (std::size_t i = 0; i < path.size() && i < lineValues.commandWords.size(); ++i)
            if (!lineValues.commandWords[i].empty()) path[i] = lineValues.commandWords[i];
        return MatchedLine(std::move(path), lineValues);
    }

    LineValues lineValues;

    // The outcome of the last command run.
    Outcome outcome;

private:
    std::vector<std::string> typed_;

protected:

    // The words of the typed line, as the walk hands them to the handlers.
    std::vector<std::string> typedWords() { return platform::text::split(s().typedLine, ' '); }

    // Runs a typed line in the session's mode, through the command tree to
    // the handler its row names. A line without a reply answers "nill".
    void line(const std::string& text)
    {
        s().typedLine = text;
        outcome = execCmd(s(), lab(), Outcome::accepted());
    }

    // "ip address A M" on a router interface.
    void address(const std::string& intName, const std::string& a, const std::string& m)
    {
        inInterface(intName);
        line("ip address " + a + " " + m);
    }

    // Addresses on the default lab's chain: R1 Serial0 - R2 Serial0,
    // R2 Serial1 - R3 Serial0, LANs on R1 and R3 Ethernet0.
    void addressRouterChain()
    {
        useDevice("R1");
        address("ethernet0", "192.168.1.1", "255.255.255.0");
        address("serial0", "10.1.1.1", "255.255.255.0");
        useDevice("R2");
        address("serial0", "10.1.1.2", "255.255.255.0");
        address("serial1", "10.2.2.1", "255.255.255.0");
        useDevice("R3");
        address("serial0", "10.2.2.2", "255.255.255.0");
        address("ethernet0", "10.3.3.1", "255.255.255.0");
    }

    std::string text(const std::string& sql, const platform::db::Params& p = {})
    {
        return testDatabase(lab()).scalar(sql, p).toString();
    }
    long long number(const std::string& sql, const platform::db::Params& p = {})
    {
        return testDatabase(lab()).scalar(sql, p).toInt();
    }
    std::vector<std::string> column(const std::string& sql, const platform::db::Params& p = {})
    {
        std::vector<std::string> out;
        auto rs = testDatabase(lab()).query(sql, p);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.text(0));
        return out;
    }
    std::string var(const std::string& name, const std::string& dev)
    {
        return variableCell(lab(), name, dev).shown();
    }

private:
    std::shared_ptr<Engine> engine_ = std::make_shared<Engine>();
    Lab ownLab_;
    SessionState ownSession_;
    SessionState* session_ = &ownSession_;
    Lab* lab_ = &ownLab_;
};

} // namespace kestrun::testing
