// No privileged prompt without its password, over the shipped labs: random
// key sequences (enable, disable, exit, end, Ctrl+Z, telnet and "do telnet"
// to every device, Ctrl+^ x, resume, logout, the labs' passwords and wrong
// ones) typed into the console with the whole engine. Whenever the console
// waits at "#" or a configuration prompt of a device that has an enable
// password or secret, that password was typed at its prompt since the
// console last arrived at the device (a session start, a telnet login or a
// resumed session; Ctrl+^ x, "exit" and "logout" from a telnet only return,
// hop by hop, to where the telnet was typed). Lines that set the vty password and the secret are among
// the keys; a password the candidate sets is one they typed.
// The sessions start from a fixed seed; KESTRUN_PRIVILEGE_SEED replays or explores others.
#include "DeviceVariables.h"
#include "ConsoleModel.h"
#include "Engine.h"
#include "WholeEngine.h"
#include "LabData.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kestrun {

namespace {

bool atPrivilegedPrompt(const SessionState& s)
{
    if (s.input != ConsoleState::CommandLine) return false;
    return s.mode != Mode::User && s.mode != Mode::WorkStation && !isCopyQuestion(s.mode);
}

struct Device {
    std::string column;
    std::string host;
    std::vector<std::string> enablePasswords;   // password and secret that are set
    std::vector<std::string> otherPasswords;    // console and vty
};

class Privilege : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { platform::ui::MessageBoxScript::enable(); }
};

TEST_P(Privilege, NoPrivilegedPromptWithoutThePasswordSinceArrival)
{
    const std::string labFile = GetParam();
    const bool exp = labFile.ends_with(".exp");
    const char* seedText = std::getenv("KESTRUN_PRIVILEGE_SEED");
    // A fixed base by default, so that every run of the suite types the same
    // sessions; KESTRUN_PRIVILEGE_SEED explores others.
    const unsigned base = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261217u;
    for (unsigned round = 0; round < 20; ++round) {
        const unsigned seed = base + round;
        std::mt19937 rng(seed);
        platform::ui::MessageBoxScript::clear();
        ControlInstance inst;
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        Lab& lab = *inst.lab;
        SessionState& s = inst.session;
        lab.appPath = QUILLOR_APP_DIR;
        initializeEngine(s, lab, QUILLOR_APP_DIR);
        if (exp) loadExpLab(s, lab, QUILLOR_APP_DIR, labFile);
        else loadConLab(s, lab, QUILLOR_APP_DIR, labFile);

        std::map<std::string, Device> devices;
        std::vector<std::string> words = {"enable", "enable", "disable", "exit", "exit", "end", "logout",
                                          "configure terminal", "router ospf 1", "route-map M permit 10",
                                          "interface serial 0", "show running-config", "resume 1", "wrong",
                                          "\x1a", "\x1e", "\x1e", "", "show version", "s3cr", "s3cr",
                                          "configure terminal\nline vty 0 4\nno password\nend",
                                          "configure terminal\nenable secret s3cr\nend"};
        // The enable password and secret a device has now.
        const auto enablePasswordsOf = [&lab](const std::string& column) {
            std::vector<std::string> out;
            for (const char* v : {"enable_password", "secret_password"})
                if (const auto p = variableValue(lab, v, column)) out.push_back(*p);
            return out;
        };
        for (const auto& column : deviceColumns(lab)) {
            Device d{column, variableValue(lab, "hostname", column).value_or(""), enablePasswordsOf(column), {}};
            for (const char* v : {"lineconsole_pass", "linevty_pass"})
                if (const auto p = variableValue(lab, v, column)) d.otherPasswords.push_back(*p);
            if (d.host.empty()) continue;
            words.push_back("telnet " + d.host);
            words.push_back("do telnet " + d.host);
            for (const auto& p : d.enablePasswords) words.insert(words.end(), {p, p, p});
            for (const auto& p : d.otherPasswords) words.insert(words.end(), {p, p});
            devices[column] = d;
        }

        ConsoleModel console(inst);
        console.startBanner();
        // Whether the password was typed in the session the console is in,
        // and in each one the telnet sessions left behind on the way (Ctrl+^
        // x, "exit" and "logout" go back to the last).
        bool authorised = false;
        std::vector<bool> leftBehind;
        std::string transcript;
        console.typeText("\n");
        for (int step = 0; step < 150; ++step) {
            const std::string word = words[rng() % words.size()];
            const bool passwordEntry = s.input == ConsoleState::EnablePassword;
            const bool atPasswordPrompt = passwordEntry || s.input == ConsoleState::ConsolePassword;
            const std::string before = s.deviceName;
            const bool wasStart = s.input == ConsoleState::Banner;
            const std::size_t hopsBefore = inst.telnetHops.size();
            if (word == "\x1a") {
                console.typeKey({KeyStroke::CtrlZ});
                transcript += "{^Z}\n";
            } else if (word == "\x1e") {
                console.typeKey({KeyStroke::CtrlCaret});
                console.typeText("x");
                transcript += "{^^}x\n";
            } else {
                console.typeText(word + "\n");
                transcript += word + "\n";
            }
            auto& d = devices[before];
            if (passwordEntry && s.deviceName == before
                && std::find(d.enablePasswords.begin(), d.enablePasswords.end(), word) != d.enablePasswords.end())
                authorised = true;
            const std::string text = console.copytofile();
            const std::size_t hopsAfter = inst.telnetHops.size();
            if (wasStart || s.input == ConsoleState::Banner) {
                authorised = false;
                leftBehind.clear();
            } else if (hopsAfter > hopsBefore) {
                // A telnet arrives (on the same device too), or a session
                // is resumed: the session here is left behind.
                leftBehind.push_back(authorised);
                authorised = false;
            } else if (hopsAfter < hopsBefore && !leftBehind.empty()) {
                authorised = leftBehind.back();
                leftBehind.pop_back();
            } else if (s.deviceName != before) {
                authorised = false;
                leftBehind.clear();
            }
            // A password the candidate sets is one they typed, in the session
            // the console is in after the step (a failed telnet login goes
            // back to the session it was typed in, where the rest of the step
            // runs) and in those left behind on that device.
            for (const std::string& column : {before, s.deviceName}) {
                auto& changed = devices[column];
                const auto now = enablePasswordsOf(column);
                if (now == changed.enablePasswords) continue;
                changed.enablePasswords = now;
                if (s.deviceName == column) authorised = true;
                for (std::size_t i = 0; i < leftBehind.size() && i < inst.telnetHops.size(); ++i)
                    if (inst.telnetHops[i].originDevice == column) leftBehind[i] = true;
            }
            const auto it = devices.find(s.deviceName);
            if (it == devices.end() || it->second.enablePasswords.empty() || !atPrivilegedPrompt(s)) continue;
            ASSERT_TRUE(authorised) << labFile << " seed " << seed << ": " << s.hostName << promptOf(s.mode)
                                    << " reached without its password after:\n" << transcript << "\nconsole:\n"
                                    << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLabs, Privilege,
                         ::testing::Values("lab-acl.con", "lab-frame.exp", "lab-nat-pool.con", "lab-nat.con",
                                           "lab-ospf.con", "lab-stp.exp", "lab-vlan.con", "lab-vtp.con"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (auto& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace kestrun
