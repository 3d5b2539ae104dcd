// What a typed line hands back to the console, with the whole engine on the
// OSPF lab: the host name, the mode and its context, a telnet move. After
// every line the console's prompt, mode and device are checked; a line that
// is refused (in every mode, behind "do", at a telnet's far end) leaves the
// session as it was.
#include "ConsoleModel.h"
#include "Engine.h"
#include "LabData.h"
#include "WholeEngine.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrun {
namespace {

// The prompt the console waits at: the last line of its text.
std::string lastLine(const std::string& text)
{
    std::string t = text;
    while (t.ends_with("\r\n")) t.resize(t.size() - 2);
    const std::size_t p = t.rfind("\r\n");
    return p == std::string::npos ? t : t.substr(p + 2);
}

TEST(LineHandover, TheConsoleTakesWhatEachLineHandsBack)
{
    platform::ui::MessageBoxScript::enable();
    platform::ui::MessageBoxScript::clear();
    ControlInstance inst;
    inst.lab = std::make_shared<Lab>();
    inst.lab->engine = wholeEngine();
    inst.lab->appPath = QUILLOR_APP_DIR;
    SessionState& s = inst.session;
    initializeEngine(s, *inst.lab, QUILLOR_APP_DIR);
    loadConLab(s, *inst.lab, QUILLOR_APP_DIR, "lab-ospf.con");
    ConsoleModel console(inst);
    console.startBanner();
    console.typeText("\n");

    struct Step {
        const char* keys;       // typed, then Enter; "^^x": Ctrl+^ and x
        const char* prompt;     // the console waits at this line
        const char* device;     // the device the console works on
        bool refused = false;   // the line is not accepted: nothing of the session changes
        const char* interfaceName = "";
    };
    const Step steps[] = {
        {"foo", "R1>", "R1", true},
        {"enable", "password:", "R1"},
        {"tvpwd", "R1#", "R1"},
        {"foo", "R1#", "R1", true},
        {"configure terminal", "R1(config)#", "R1"},
        {"ip adress 1.1.1.1", "R1(config)#", "R1", true},
        {"hostname Alpha", "Alpha(config)#", "R1"},
        {"interface serial0", "Alpha(config-if)#", "R1", false, "serial0"},
        {"ip adress 1.1.1.1", "Alpha(config-if)#", "R1", true, "serial0"},
        {"do show clokc", "Alpha(config-if)#", "R1", true, "serial0"},
        {"do show clock", "Alpha(config-if)#", "R1", false, "serial0"},
        {"do foo", "Alpha(config-if)#", "R1", true, "serial0"},
        {"exit", "Alpha(config)#", "R1"},
        {"router ospf 1", "Alpha(config-router)#", "R1"},
        {"foo", "Alpha(config-router)#", "R1", true},
        {"do foo", "Alpha(config-router)#", "R1", true},
        // A global line typed in the router mode leaves it.
        {"hostname Beta", "Beta(config)#", "R1"},
        {"line vty 0 4", "Beta(config-line)#", "R1"},
        {"foo", "Beta(config-line)#", "R1", true},
        {"do telnet 10.1.1.2", "password:", "R2"},
        {"tvlab", "R2>", "R2"},
        {"foo", "R2>", "R2", true},
        {"exit", "Beta(config-line)#", "R1"},
        {"end", "Beta#", "R1"},
        {"telnet 10.1.1.2", "password:", "R2"},
        {"tvlab", "R2>", "R2"},
        {"enable", "R2#", "R2"},
        {"configure terminal", "R2(config)#", "R2"},
        {"hostname Gamma", "Gamma(config)#", "R2"},
        {"end", "Gamma#", "R2"},
        {"^^x", "Beta#", "R1"},
        {"resume 2", "Gamma>", "R2"},
        {"^^x", "Beta#", "R1"},
        {"disconnect 2", "Beta#", "R1"},
        {"resume 2", "Beta#", "R1", true},
        // A telnet onto the console's own device, behind "do": it arrives at
        // ">", as the device has an enable password.
        {"configure terminal", "Beta(config)#", "R1"},
        {"line vty 0 4", "Beta(config-line)#", "R1"},
        {"no password", "Beta(config-line)#", "R1"},
        {"do telnet 10.1.1.1", "Beta>", "R1"},
        {"enable", "password:", "R1"},
        {"tvpwd", "Beta#", "R1"},
        {"disable", "Beta>", "R1"},
        {"configure terminal", "Beta>", "R1", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        const DeviceContext device = s;
        const ModeContext context = s;
        const Mode mode = s.mode;
        if (step.keys == std::string("^^x")) {
            // Ctrl+^ x: back to where the telnet was typed.
            console.typeKey({KeyStroke::CtrlCaret});
            console.typeText("x");
        } else {
            console.typeText(std::string(step.keys) + "\n");
        }
        EXPECT_EQ(lastLine(console.text()), step.prompt);
        EXPECT_EQ(s.deviceName, step.device);
        EXPECT_EQ(s.interfaceName, step.interfaceName);
        if (step.prompt != std::string("password:")) EXPECT_EQ(s.hostName + promptOf(s.mode), step.prompt);
        if (step.refused) {
            EXPECT_TRUE(static_cast<const DeviceContext&>(s) == device);
            EXPECT_TRUE(static_cast<const ModeContext&>(s) == context);
            EXPECT_EQ(s.mode, mode);
        }
    }
}

} // namespace
} // namespace kestrun
