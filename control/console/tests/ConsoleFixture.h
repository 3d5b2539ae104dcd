#pragma once
// A console on the default lab of a fresh simulator database, with a small
// scripted interpreter standing in for the real one, and texts compared with
// their blanks and line breaks made visible.
#include "ConsoleModel.h"
#include "Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace kestrun::test {

// Blanks as "·", tabs as "→", CR LF as "⏎" followed by a real line break.
std::string visible(const std::string& text);

#define EXPECT_CONSOLE(actual, expected) EXPECT_EQ(::kestrun::test::visible(actual), ::kestrun::test::visible(expected))

// Text of n numbered output lines, each followed by a line break ("line1" ...).
std::string numberedLines(int n);

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types keys: "\n" Enter; the rest as characters.
    void type(const std::string& keys) { console->typeText(keys); }
    void key(KeyStroke::Kind k) { console->typeKey({k}); }
    const std::string& text() const { return console->text(); }
    // Where the current prompt line starts.
    std::size_t promptLineStart() const
    {
        const std::string& t = text();
        std::size_t end = t.size() >= 2 && t.ends_with("\r\n") ? t.size() - 2 : t.size();
        std::size_t p = end >= 2 ? t.rfind("\r\n", end - 1) : std::string::npos;
        return p == std::string::npos ? 0 : p + 2;
    }
    // The remote login a scripted "telnet" makes: the origin is kept and the
    // remote device's user mode follows.
    void remoteLogin(const std::string& host)
    {
        const auto& s = lineSession();
        DeviceContext& to = out().telnet.emplace(s);
        to.originHostName = s.hostName;
        to.originDeviceName = s.deviceName;
        to.hostName = to.deviceName = host;
        out().nextMode = Mode::User;
    }
    // What a scripted "telnet" does when the remote device asks for a vty
    // password: the console prints "password:" and checks the next line.
    void requestVtyPassword(const std::string& password)
    {
        DeviceContext& to = out().telnet ? *out().telnet : out().telnet.emplace(lineSession());
        to.expectedPassword = password;
        to.passwordMaxLength = static_cast<int>(password.size());
        to.passwordChars.assign(password.size() + 1, "");
        out().nextInput = ConsoleState::ConsolePassword;
    }
    // Sets a configuration variable of a device in the default lab.
    void setVariable(const std::string& variable, const std::string& device, const std::string& value);

    // The console session and the lab the console works on.
    SessionState& session() { return inst.session; }
    Lab& lab() { return *inst.lab; }
    // The engine the lab runs on; its services are the scripted interpreter.
    Engine& engine() { return *inst.lab->engine; }
    ConsoleServices& services() { return engine().services; }

    // The scripted interpreter: command line -> what it does to the state.
    // A line that is not in the table is not found.
    std::map<std::string, std::function<void()>> commands;
    // The outcome of the fake command being run (commands change it through out()).
    Outcome* running = nullptr;
    Outcome& out() { return *running; }
    // The session of the console whose line is being run (a test may have a
    // second console); the fixture's own outside a line.
    SessionState* runningSession = nullptr;
    SessionState& lineSession() { return runningSession ? *runningSession : session(); }
    std::filesystem::path appDir;
    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
};

} // namespace kestrun::test
