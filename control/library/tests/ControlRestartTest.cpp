// Two controls of one process share one lab, as the exam window and a
// simulator window do: a start or a lab load through either control starts
// the other's console afresh with it, every field of its session, and the
// other console's next lines run on the lab as it is now.
#include "SessionFields.h"

#include "ConsoleModel.h"
#include "LabData.h"
#include "UserControlSim.h"
#include "ui/MessageBox.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrun::test {
namespace {

using platform::dispatch::Args;
using platform::dispatch::Variant;

void start(UserControlSim& control)
{
    ASSERT_TRUE(control.put("SetStdExePath", Variant(std::string(QUILLOR_APP_DIR))).ok());
    const auto r = control.call("InitializeControl");
    ASSERT_TRUE(r.ok()) << r.description;
}

void load(UserControlSim& control, const std::string& file)
{
    Args args{Variant(file)};
    const auto r = control.call(file.ends_with(".exp") ? "loadexpfile" : "loadconffile", args);
    ASSERT_TRUE(r.ok()) << r.description;
}

// Keys into a control's console; "\n" is Enter, "^" is Ctrl+^.
void type(UserControlSim& control, const std::string& keys)
{
    ConsoleModel& console = consoleOf(control.instance());
    for (char ch : keys) {
        if (ch == '^') console.typeKey({KeyStroke::CtrlCaret, 0});
        else if (ch == '\n') console.typeKey({KeyStroke::Enter, 0});
        else console.typeKey(KeyStroke::character(ch));
    }
}

std::string textOf(UserControlSim& control) { return control.call("copytofile").value.toString(); }

// Two controls on a host window, as a host makes them. No message box waits
// for a click: each takes its default answer.
class ControlRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ui::MessageBoxScript::enable();
        one.widget(&window);
        two.widget(&window);
    }

    QWidget window;
    UserControlSim one;
    UserControlSim two;
};

// A session left in the middle of everything: every field set to a value no
// start or load gives it, a telnet session it went through, a record.
void leaveMidSession(ControlInstance& inst)
{
    for (const SessionField& f : everySessionField()) f.set(inst.session);
    inst.telnetHops.push_back({"Leftover", "Leftover", Mode::Config, {}, std::nullopt, "Leftover", 7});
    inst.record.push_back({"Leftover", "Leftover", Mode::Config, {}, "hostname LEFT", {"hostname", "LEFT"}, false, {}});
    inst.historyCount = 5;
}

// The lab's own fields a start or a load sets, as one text.
std::string labFields(const Lab& lab)
{
    return "labFile=" + lab.labFile + "|labName=" + lab.labName + "|picturePath=" + lab.picturePath
           + "|imageRecordFile=" + lab.imageRecordFile + "|networkDescription=" + lab.networkDescription;
}

// A fresh start (and load) of a lab of its own, in a session of its own: what
// a console restarted through another control must equal.
struct FreshStart {
    Lab lab;
    SessionState session;
};
void freshStart(FreshStart& fresh, const Lab& shared, const char* file)
{
    fresh.lab.engine = shared.engine;
    fresh.lab.appPath = QUILLOR_APP_DIR;
    initializeEngine(fresh.session, fresh.lab, QUILLOR_APP_DIR);
    if (!file) return;
    if (std::string(file).ends_with(".exp")) loadExpLab(fresh.session, fresh.lab, QUILLOR_APP_DIR, file);
    else loadConLab(fresh.session, fresh.lab, QUILLOR_APP_DIR, file);
}

TEST_F(ControlRestart, AStartOrALoadThroughEitherControlStartsTheOtherAfresh)
{
    // A control that has just started: its session's text is where a
    // restarted console's begins.
    UserControlSim third;
    third.widget(&window);
    start(third);
    const std::string freshText = consoleOf(third.instance()).sessionText();
    start(one);
    start(two);
    struct Step {
        const char* what;
        UserControlSim* through;
        UserControlSim* other;
        const char* lab;   // none: a start alone
    };
    const Step steps[] = {
        {"a start through the second", &two, &one, nullptr},
        {"a load through the second", &two, &one, "lab-ospf.con"},
        {"a start through the first", &one, &two, nullptr},
        {"a load through the first", &one, &two, "lab-stp.exp"},
        {"a start after a load, through the second", &two, &one, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ControlInstance& other = step.other->instance();
        type(*step.other, "\nenable\nshow clock\n");
        leaveMidSession(other);
        leaveMidSession(step.through->instance());
        const std::vector<std::string> history = other.session.history;
        start(*step.through);
        if (step.lab) load(*step.through, step.lab);
        FreshStart fresh;
        freshStart(fresh, *other.lab, step.lab);
        for (const SessionField& f : everySessionField()) {
            if (f.name == "history") EXPECT_EQ(other.session.history, history);
            else EXPECT_TRUE(f.same(other.session, fresh.session)) << f.name;
        }
        EXPECT_TRUE(other.telnetHops.empty());
        EXPECT_TRUE(other.record.empty());
        EXPECT_EQ(other.historyCount, 1);
        EXPECT_TRUE(textOf(*step.other).ends_with(kStartBanner)) << textOf(*step.other);
        EXPECT_EQ(consoleOf(other).sessionText(), freshText);
        EXPECT_EQ(labFields(*other.lab), labFields(fresh.lab));
    }
}

// The other console goes on on the lab as the start or load left it: on the
// default lab's first device after a start, and numbering its telnet
// sessions from 1 after a load.
TEST_F(ControlRestart, TheOtherConsoleGoesOnOnTheLabAsItIsNow)
{
    start(one);
    load(one, "lab-ospf.con");
    type(one, "\nenable\ntvpwd\ntelnet R2\ntvlab\nenable\nconfigure terminal\ninterface serial0\n");
    ASSERT_TRUE(textOf(one).ends_with("R2(config-if)#\r\n")) << textOf(one);

    // No telnet session is left to return from: Ctrl+^ x types the "x".
    start(two);
    type(one, "\nshow sessions\n^x");
    EXPECT_TRUE(textOf(one).ends_with("R2(config-if)#\r\n" + std::string(kStartBanner) + "\r\nR1>show sessions\r\n"
                                      "Conn   Host      Address        Byte  Idle  Conn Name \r\n"
                                      "       nill      nill           0     0     nill\r\nR1>x\r\n"))
        << ::testing::PrintToString(textOf(one));

    load(two, "lab-ospf.con");
    type(one, "\nenable\ntvpwd\ntelnet 10.1.1.2\ntvlab\n^xtelnet 10.1.1.2\ntvlab\n^xshow sessions\n");
    EXPECT_NE(textOf(one).find("R1#show sessions\r\nConn   Host      Address        Byte  Idle  Conn Name \r\n"
                               "1      R2        10.1.1.2       0     0     R2\r\n"
                               "2      R2        10.1.1.2       0     0     R2\r\nR1#"),
              std::string::npos)
        << textOf(one);
}

// The two consoles share the lab's telnet sessions: a login left at its
// password on one console while the other fills the device's three slots is
// refused when its password is taken, and the console stays where it was.
TEST_F(ControlRestart, ALoginWhoseSlotsTheOtherConsoleFilledIsRefused)
{
    start(one);
    load(one, "lab-ospf.con");
    type(one, "\nenable\ntvpwd\ntelnet 10.1.1.2\n");
    type(two, "\nenable\ntvpwd\n");
    for (const char* target : {"10.1.1.2", "10.2.2.2", "192.168.1.1"})
        type(two, std::string("telnet ") + target + "\ntvlab\n^x");
    type(one, "tvlab\nshow sessions\n");
    EXPECT_TRUE(textOf(one).ends_with("R1#telnet 10.1.1.2\r\npassword:*****\r\n"
                                      "% Three sessions are open from this device: disconnect one first\r\n"
                                      "R1#show sessions\r\nConn   Host      Address        Byte  Idle  Conn Name \r\n"
                                      "1      R2        10.1.1.2       0     0     R2\r\n"
                                      "2      R3                       0     0     R3\r\n"
                                      "3      R1                       0     0     R1\r\nR1#\r\n"))
        << ::testing::PrintToString(textOf(one));
}

} // namespace
} // namespace kestrun::test
