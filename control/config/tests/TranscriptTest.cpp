// Configuration commands typed at the console, through the real command tree
// and interpreter: what the candidate sees (prompts, refusals) and what the
// tables hold afterwards.
#include "ConfigFixture.h"

#include "ConsoleModel.h"
#include "Install.h"
#include "Interpreter.h"
#include "InterpreterHooks.h"
#include "ui/MsgBox.h"

#include <QApplication>

#include <memory>

namespace kestrun {
void installInterpreter();  // control/interpreter/Install.h (same file name as ours)
}

namespace kestrun::testing {
namespace {

// Blanks as "·" and line breaks as "⏎" so that a failing comparison shows them.
std::string visible(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "⏎\n";
            ++i;
        } else if (text[i] == ' ') {
            out += "·";
        } else {
            out += text[i];
        }
    }
    return out;
}

QApplication& app()
{
    static int argc = 1;
    static char name[] = "config_tests";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

class TranscriptTest : public ConfigTest {
protected:
    void SetUp() override
    {
        app();
        platform::ui::MsgBoxScript::enable();
        interpreterHooks() = InterpreterHooks{};
        installInterpreter();
        ConfigTest::SetUp();  // installs the handlers and initialises the lab
        s().gstrPrompt = ">";
        interpreterHooks().ModRoutSim_ExecCmd = [] { ModRoutSim_ExecCmd(); };
        interpreterHooks().ModRoutSim_RemoveExtraSpaces = [](const std::string& l) { return ModRoutSim_RemoveExtraSpaces(l); };
        inst = ControlInstance{};
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
        mark = console->text().size();
    }
    void TearDown() override
    {
        console.reset();
        interpreterHooks() = InterpreterHooks{};
    }

    // Types the lines and returns what the console shows after them. The
    // console keeps a line break behind the prompt while it waits; empty reply
    // lines (a command without a message) are left out of the comparison.
    std::string typed(const std::string& lines)
    {
        const std::size_t from = settled().size();
        console->typeText(lines);
        const std::string after = settled().substr(from);
        std::string out;
        std::size_t pos = 0;
        while (pos <= after.size()) {
            std::size_t end = after.find("\r\n", pos);
            std::string line = after.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            if (!line.empty()) out += (out.empty() ? "" : "\r\n") + line;
            if (end == std::string::npos) break;
            pos = end + 2;
        }
        return out;
    }
    std::string settled() const
    {
        std::string t = console->text();
        while (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        return t;
    }

    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
    std::size_t mark = 0;
};

#define EXPECT_SHOWN(actual, expected) EXPECT_EQ(visible(actual), visible(expected))

TEST_F(TranscriptTest, RouterInterfaceAddressesAndRefusals)
{
    typed("enable\nconf t\n");
    EXPECT_SHOWN(typed("int s 0\nip address 10.1.1.1 255.255.255.0\nno shut\n"),
                 "int s 0\r\nR1(config-if)#ip address 10.1.1.1 255.255.255.0\r\nR1(config-if)#no shut\r\nR1(config-if)#");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'"), "10.1.1.1");
    EXPECT_EQ(text("SELECT shutdown FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "up");
    EXPECT_EQ(text("SELECT next_hopip FROM route_ip_def WHERE ref = 2 AND int_name = 'Serial0'"), "10.1.1.1");

    EXPECT_SHOWN(typed("exit\nint s 1\nip address 10.1.1.1 255.255.255.0\n"),
                 "exit\r\nR1(config)#int s 1\r\nR1(config-if)#ip address 10.1.1.1 255.255.255.0\r\n"
                 "This address is already assigned.Please choose another Address\r\nR1(config-if)#");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial1'"), "UA");

    EXPECT_SHOWN(typed("exit\nint e 0\nencapsulation frame-relay\n"),
                 "exit\r\nR1(config)#int e 0\r\nR1(config-if)#encapsulation frame-relay\r\nCommand Not Found\r\nR1(config-if)#");
}

TEST_F(TranscriptTest, HostNameAndSwitchPorts)
{
    typed("enable\nconf t\n");
    EXPECT_SHOWN(typed("hostname R2\nhostname Edge\n"),
                 "hostname R2\r\nthis host name is already assigned\r\nR1(config)#hostname Edge\r\nEdge(config)#");
    EXPECT_EQ(var("hostname", "R1"), "Edge");
}

} // namespace
} // namespace kestrun::testing
