// The answer of a router-simulation task judged by the lab it leaves: for
// each sample task of the bank, console texts made by typing keys into a real
// console (right as stored, abbreviated and joined, in another order, undone,
// on the wrong interface or device, half done, lines never entered) and the
// expected commands each one leaves in the lab.
#include "AnswerCheck.h"

#include "ConsoleModel.h"
#include "Engine.h"
#include "WholeEngine.h"
#include "ControlInstance.h"
#include "DeviceVariables.h"
#include "LabData.h"
#include "NetDiagram.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {

namespace {

// A console on a fresh default lab, typed into as a candidate types.
struct TypedSession {
    // Declared before console, which is built on it, so that it is destroyed after it.
    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;

    // Every line of `keys` ends with Enter unless it ends in {?} (context
    // help), {^Z} (Ctrl+Z), {HOME} (Home), {BS} (Backspace), {ENTER} or
    // {DIAGRAM HOST} (the device chosen in the network diagram). The message boxes
    // (the reload's) get `boxes` in order.
    explicit TypedSession(const std::string& keys, const std::vector<platform::ui::BoxAnswer>& boxes = {})
    {
        // The lab, its engine and the application folder have to be set before initializeEngine,
        // which works on them, and the console is made only once the session is ready.
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        inst.appFolder = QUILLOR_APP_DIR;
        inst.lab->appPath = QUILLOR_APP_DIR;
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        // One Enter answers the start banner before the script begins; it leaves no entry in the
        // record, as TheConsoleRecordsWhatItRan shows.
        console->typeText("\n");
        // The script of answers is shared by the whole process, so answers an earlier session did
        // not use are dropped before this one's are queued.
        platform::ui::MessageBoxScript::clear();
        for (auto b : boxes) platform::ui::MessageBoxScript::answer(b);
        std::size_t start = 0;
        // Cuts the script at line breaks, which are not typed themselves: type() decides whether a
        // line gets an Enter. A last line without a break is typed as well, a break at the very
        // end adds nothing, and an empty line between two breaks is a bare Enter.
        while (start < keys.size()) {
            std::size_t end = keys.find('\n', start);
            if (end == std::string::npos) end = keys.size();
            type(keys.substr(start, end - start));
            start = end + 1;
            // A long output is read to its end.
            while (inst.session.paused()) console->typeKey(KeyStroke::character(' '));
        }
    }

    // Types one script line as alternating runs of plain text and named keys. It returns nothing
    // because ASSERT_NE can only be used in a function returning void; a failed assertion leaves
    // this line, not the constructor.
    void type(std::string line)
    {
        // Char stands here only for the question mark, the one entry that is a character and not a
        // special key; the call to typeKey below turns it into one.
        static const std::pair<const char*, KeyStroke::Kind> keys[] = {
            {"{?}", KeyStroke::Char},     {"{^Z}", KeyStroke::CtrlZ},       {"{HOME}", KeyStroke::Home},
            {"{BS}", KeyStroke::Backspace}, {"{ENTER}", KeyStroke::Enter}};
        // Looked for before the other keys, and the text in front goes in as it stands, so a line
        // with a diagram choice must hold no other key name before it.
        if (const auto diagram = line.find("{DIAGRAM "); diagram != std::string::npos) {
            // Typed and left without Enter for the device chosen.
            console->typeText(line.substr(0, diagram));
            // The name starts 9 characters after the brace and the closing brace is left off:
            // "{DIAGRAM R2}" has 12 characters, so 12 - 0 - 10 = 2 are taken, "R2". The closing
            // brace must therefore be the last character of the line.
            switchToHost(inst.session, *inst.lab, line.substr(diagram + 9, line.size() - diagram - 10));
            // The same prompt the window's chooseAndClose sets after a switch, so the device
            // begins at its start prompt here too.
            inst.session.diagramPrompt = inst.session.startPrompt;
            console->afterDiagram();
            return;
        }
        bool enter = true;
        while (!line.empty()) {
            const auto brace = line.find('{');
            // Without a brace the position is npos and substr takes the whole rest, after which
            // the loop ends.
            console->typeText(line.substr(0, brace));
            if (brace == std::string::npos) break;
            line.erase(0, brace);
            // One named key is enough to hold back the closing Enter, even with text behind it. A
            // line that uses keys and is to be run must say {ENTER} itself.
            enter = false;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the rest of the line begins with the key's name.
            const auto key = std::find_if(std::begin(keys), std::end(keys),
                                          [&](const auto& k) { return line.rfind(k.first, 0) == 0; });
            ASSERT_NE(key, std::end(keys)) << line;
            console->typeKey(key->second == KeyStroke::Char ? KeyStroke::character('?') : KeyStroke{key->second});
            line.erase(0, std::string(key->first).size());
        }
        if (enter) console->typeText("\n");
    }
};

class AnswerCheckTest : public ::testing::Test {
protected:
    // Message boxes are answered from the queue, so a reload in a script does not wait for a user.
    static void SetUpTestSuite() { platform::ui::MessageBoxScript::enable(); }
    static void TearDownTestSuite() { platform::ui::MessageBoxScript::clear(); }

    // One typed session and its expected result: found holds the numbers of the task lines that
    // must count, in ascending order, and boxes the answers for message boxes, none by default.
    struct Case {
        const char* what;
        const char* keys;
        std::vector<int> found;
        std::vector<platform::ui::BoxAnswer> boxes = {};
    };

    static void check(const std::vector<ExpectedLine>& task, const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            // Each case gets a new lab and console, so nothing typed in one case can earn or lose
            // a line in another. On a failure the case's name and its whole console text are
            // printed.
            TypedSession typed(c.keys, c.boxes);
            EXPECT_EQ(commandsDoneInSession(typed.inst, "", task), c.found) << c.what << "\n" << typed.inst.consoleText;
        }
    }
};

// Each entry gives the number used in the found lists, the host name and prompt the line is typed
// at, and the command in full.
const std::vector<ExpectedLine> kEthernetAddress = {
    {1, "R1", ">", "enable"},
    {2, "R1", "#", "configure terminal"},
    {3, "R1", "(config)#", "interface ethernet 0"},
    {4, "R1", "(config-if)#", "ip address 192.168.1.1 255.255.255.0"},
    {5, "R1", "(config-if)#", "no shutdown"},
};

TEST_F(AnswerCheckTest, AnInterfaceAddressCountsWhenTheInterfaceEndsWithIt)
{
    const char* stored = "enable\nconfigure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\n"
                         "no shutdown\n";
    check(kEthernetAddress,
          {
              {"right as stored", stored, {1, 2, 3, 4, 5}},
              {"abbreviated and joined", "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\n", {1, 2, 3, 4, 5}},
              {"the interface named in full", "en\nconf t\ninterface Ethernet0\nip add 192.168.1.1 255.255.255.0\nno shut\n",
               {1, 2, 3, 4, 5}},
              {"in another order", "en\nconf t\nint e0\nno shut\nip add 192.168.1.1 255.255.255.0\n", {1, 2, 3, 4, 5}},
              {"right, then shut down and the address removed",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nshutdown\nno ip address\n", {1, 2, 3}},
              {"right, then another address",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nip add 192.168.1.2 255.255.255.0\n",
               {1, 2, 3, 5}},
              {"on the wrong interface", "en\nconf t\nint s0\nip add 192.168.1.1 255.255.255.0\nno shut\n", {1, 2}},
              {"on the wrong device",
               "{DIAGRAM R2}\nen\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\n", {}},
              {"half done", "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\n", {1, 2, 3, 4}},
              {"the last line never entered", "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut{?}",
               {1, 2, 3, 4}},
              {"the last line left by Ctrl+Z", "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut{^Z}\nshow version\n",
               {1, 2, 3, 4}},
              {"the last line left for another device",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut{?}\n{DIAGRAM R2}\nen\n", {1, 2, 3, 4}},
              {"help asked after the last word", "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shutdown {?}",
               {1, 2, 3, 4}},
              {"help asked on the way", "en\nconf t\nint e0\nip add {?}\n192.168.1.1 255.255.255.0\nno shut\n",
               {1, 2, 3, 4, 5}},
              {"right, then reload answered Yes",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nend\nreload\n", {1, 2, 3, 4, 5},
               {platform::ui::box::Yes}},
              {"right, then shutdown erased with Home and Backspace",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nshutdown\n{HOME}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{ENTER}",
               {1, 2, 3, 4}},
              {"typed in capitals", "EN\nCONF T\nINT E0\nip ADDRESS 192.168.1.1 255.255.255.0\nNO SHUT\n", {1, 2, 3, 4, 5}},
              {"right, then the switch port facing Ethernet0 shut down",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nend\n{DIAGRAM SW1}\nen\nconf t\n"
               "int fa0/1\nshutdown\n",
               {1, 2, 3, 4, 5}},
              {"right among other changes: another interface, the host name, a description, a save",
               "en\nconf t\nint s0\nip add 10.1.1.1 255.255.255.0\nno shut\ndesc uplink\nexit\nhostname Edge\nint e0\n"
               "ip add 192.168.1.1 255.255.255.0\nno shut\ndesc LAN\nend\ncopy run start\n",
               {1, 2, 3, 4, 5}},
              {"enable typed at > and left for the same device", "enable{DIAGRAM R1}\nconf t\nint e0\n"
               "ip add 192.168.1.1 255.255.255.0\nno shut\n", {}},
          });
}

TEST_F(AnswerCheckTest, AHostNameAndSecretCountOnTheirOwnDeviceOnly)
{
    const std::vector<ExpectedLine> task = {
        {1, "R2", ">", "enable"},
        {2, "R2", "#", "configure terminal"},
        {3, "R2", "(config)#", "hostname Branch"},
        {4, "Branch", "(config)#", "enable secret Tarv3x"},
    };
    check(task, {
                    {"right as stored", "{DIAGRAM R2}\nenable\nconfigure terminal\nhostname Branch\nenable secret Tarv3x\n",
                     {1, 2, 3, 4}},
                    {"in another order", "{DIAGRAM R2}\nen\nconf t\nenable secret Tarv3x\nhost Branch\n", {1, 2, 3, 4}},
                    {"the secret in another case", "{DIAGRAM R2}\nen\nconf t\nhostname Branch\nenable secret tarv3x\n",
                     {1, 2, 3}},
                    {"R2 named branch, R1 named Branch with the secret",
                     "{DIAGRAM R2}\nen\nconf t\nhostname branch\n{DIAGRAM R1}\nen\nconf t\nhostname Branch\n"
                     "enable secret Tarv3x\n",
                     {1, 2}},
                    {"half done", "{DIAGRAM R2}\nen\nconf t\nhostname Branch\n", {1, 2, 3}},
                });
}

TEST_F(AnswerCheckTest, ADescriptionCountsOnItsInterface)
{
    const std::vector<ExpectedLine> task = {
        {1, "R1", ">", "enable"},
        {2, "R1", "#", "configure terminal"},
        {3, "R1", "(config)#", "interface serial 0"},
        {4, "R1", "(config-if)#", "description Link-to-R2"},
    };
    // The two breaks after {DIAGRAM R2} give an empty script line, a bare Enter on R2. It must not
    // run the description left behind on R1.
    check(task, {
                    {"right as stored", "enable\nconfigure terminal\ninterface serial 0\ndescription Link-to-R2\n",
                     {1, 2, 3, 4}},
                    {"abbreviated and joined", "en\nconf t\nint s0\ndesc Link-to-R2\n", {1, 2, 3, 4}},
                    {"on the wrong interface", "en\nconf t\nint e0\ndesc Link-to-R2\n", {1, 2}},
                    {"on the wrong device", "{DIAGRAM R2}\nen\nconf t\nint s0\ndesc Link-to-R2\n", {}},
                    {"the last line left for another device", "en\nconf t\nint s0\ndesc Link-to-R2{DIAGRAM R2}\n",
                     {1, 2, 3}},
                    {"the last line left for another device, then Enter there",
                     "en\nconf t\nint s0\ndesc Link-to-R2{DIAGRAM R2}\n\n", {1, 2, 3}},
                    {"a wrong description on the right interface", "en\nconf t\nint s0\ndesc Spare\n", {1, 2, 3}},
                    {"right, then another description", "en\nconf t\nint s0\ndesc Link-to-R2\ndesc Spare\n",
                     {1, 2, 3}},
                });
}

TEST_F(AnswerCheckTest, AShowCountsWhenEnteredAndASaveByTheSavedConfiguration)
{
    const std::vector<ExpectedLine> task = {
        {1, "R1", ">", "enable"},
        {2, "R1", "#", "show running-config"},
        {3, "R1", "#", "copy running-config startup-config"},
    };
    check(task, {
                    {"right as stored", "enable\nshow running-config\ncopy running-config startup-config\n", {1, 2, 3}},
                    {"abbreviated, through do", "en\nconf t\ndo sh run\ndo copy run start\n", {1, 2, 3}},
                    {"half done", "en\nsh run\n", {1, 2}},
                    {"a host name changed, then saved", "en\nsh run\nconf t\nhostname Main\nend\ncopy run start\n",
                     {1, 2, 3}},
                    {"an address on Ethernet0, then saved",
                     "en\nsh run\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nend\ncopy run start\n", {1, 2, 3}},
                    {"Ethernet0 enabled, then saved", "en\nsh run\nconf t\nint e0\nno shut\nend\ncopy run start\n",
                     {1, 2, 3}},
                    {"another device saved as well", "en\nsh run\ncopy run start\n{DIAGRAM R2}\nen\nconf t\n"
                     "hostname Far\nend\ncopy run start\n", {1, 2, 3}},
                    {"reached by telnet from R2, renamed and saved there",
                     "en\nsh run\nconf t\nint s0\nip add 10.1.1.1 255.255.255.0\nno shut\nline vty 0 4\npassword remote\n"
                     "login\nend\n{DIAGRAM R2}\nen\nconf t\nint s0\nip add 10.1.1.2 255.255.255.0\nno shut\nend\n"
                     "telnet 10.1.1.1\nremote\nen\nconf t\nhostname Main\nend\ncopy run start\n",
                     {1, 2, 3}},
                    {"changed, never saved", "en\nsh run\nconf t\nhostname Main\nend\n", {1, 2}},
                    {"saved, then changed", "en\nsh run\ncopy run start\nconf t\nhostname Main\nend\n", {1, 2}},
                    {"a copy dialog answered on the way", "en\ncopy running-config tftp\n10.1.1.5\ncopy run start\nsh run\n",
                     {1, 2, 3}},
                    {"on the wrong device", "{DIAGRAM R2}\nen\nsh run\ncopy run start\n", {}},
                    {"exit, then Ctrl+Z", "en\nconf t\nint e0\nexit\n{^Z}\nsh run\ncopy run start\n", {1, 2, 3}},
                    {"shows refused: ambiguous, and at the user prompt",
                     "show running-config\nen\nshow r\ncopy run start\n", {1, 3}},
                    {"help after a line never entered: an empty help line",
                     "en\n copy run start{?}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}"
                     "{BS}{BS}{BS}{BS}{BS}{ENTER}\nsh run\n",
                     {1, 2}},
                });
}

TEST_F(AnswerCheckTest, ARoutingProcessCountsWithWhatIsTypedInIt)
{
    const std::vector<ExpectedLine> task = {
        {1, "R3", ">", "enable"},
        {2, "R3", "#", "configure terminal"},
        {3, "R3", "(config)#", "router rip"},
        {4, "R3", "(config-router)#", "version 2"},
        {5, "R3", "(config-router)#", "network 10.0.0.0"},
    };
    // The script line that asks for help and then erases what was typed ends in a break but holds
    // keys, so it gets no Enter and the network is never configured.
    check(task, {
                    {"right as stored", "{DIAGRAM R3}\nenable\nconfigure terminal\nrouter rip\nversion 2\nnetwork 10.0.0.0\n",
                     {1, 2, 3, 4, 5}},
                    {"abbreviated, in another order", "{DIAGRAM R3}\nen\nconf t\nrouter rip\nnet 10.0.0.0\nver 2\n",
                     {1, 2, 3, 4, 5}},
                    {"on the wrong device", "{DIAGRAM R2}\nen\nconf t\nrouter rip\nversion 2\nnetwork 10.0.0.0\n", {}},
                    {"half done", "{DIAGRAM R3}\nen\nconf t\nrouter rip\nversion 2\n", {1, 2, 3, 4}},
                    {"the network under another process",
                     "{DIAGRAM R3}\nen\nconf t\nrouter rip\nversion 2\nexit\nrouter eigrp 10\nnetwork 10.0.0.0\n",
                     {1, 2, 3, 4}},
                    {"help after a line never entered: carriage return, then the line erased",
                     "{DIAGRAM R3}\nen\nconf t\nrouter rip\nversion 2\nnetwork 10.0.0.0 {?}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}"
                     "{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}\n",
                     {1, 2, 3, 4}},
                    {"right, then the network removed",
                     "{DIAGRAM R3}\nen\nconf t\nrouter rip\nversion 2\nnetwork 10.0.0.0\nno network 10.0.0.0\n",
                     {1, 2, 3, 4}},
                });
}

TEST_F(AnswerCheckTest, AVlanCountsOnItsSwitchUnderItsName)
{
    const std::vector<ExpectedLine> task = {
        {1, "SW1", ">", "enable"},
        {2, "SW1", "#", "vlan database"},
        {3, "SW1", "(vlan)#", "vlan 30 name Sales"},
    };
    check(task, {
                    {"right as stored", "{DIAGRAM SW1}\nenable\nvlan database\nvlan 30 name Sales\n", {1, 2, 3}},
                    {"abbreviated, applied", "{DIAGRAM SW1}\nen\nvlan data\nvlan 30 na Sales\nexit\n", {1, 2, 3}},
                    {"a port put in it", "{DIAGRAM SW1}\nen\nvlan database\nvlan 30 name Sales\nexit\nconf t\n"
                     "int fa0/5\nswitchport access vlan 30\n", {1, 2, 3}},
                    {"another name", "{DIAGRAM SW1}\nen\nvlan database\nvlan 30 name Staff\n", {1, 2}},
                    {"half done", "{DIAGRAM SW1}\nen\nvlan database\n", {1, 2}},
                });
}

// The console records each line it ran as it ran it: device, host, mode,
// the command matched, whether it was refused, and the answers to its
// questions; lines typed and never entered are none.
// The clock is no part of a device's configuration: a clock set counts when
// the session ran it and kept it, whatever second it was typed in (the clock
// runs on from the moment it was set, which the model answer's copy of the
// lab never shares).
TEST_F(AnswerCheckTest, AClockSetCountsWhateverSecondItWasTypedIn)
{
    const std::vector<ExpectedLine> task = {
        {1, "R1", ">", "enable"},
        {2, "R1", "#", "clock set 10:00:00 1 3 2010"},
    };
    // A type and loop of its own instead of check(), because the stored setting time has to be
    // changed between typing and judging. Moving it back 60 seconds would make a comparison of
    // running clocks differ by a minute, so the first two cases hold only if that time is left
    // out. The third shows that the time given in the command still matters.
    struct ClockCase {
        const char* what;
        const char* keys;
        std::vector<int> found;
    };
    for (const ClockCase& c : {ClockCase{"as stored", "en\nclock set 10:00:00 1 3 2010\n", {1, 2}},
                               ClockCase{"abbreviated", "en\nclo s 10:00:00 1 3 2010\n", {1, 2}},
                               ClockCase{"another time", "en\nclock set 11:00:00 1 3 2010\n", {1}}}) {
        TypedSession typed(c.keys);
        // Typed a minute before the answer is checked.
        ASSERT_TRUE(storeVariable(*typed.inst.lab, DeviceVariable::ClockSetAt, "R1",
                                  std::to_string(std::time(nullptr) - 60)));
        EXPECT_EQ(commandsDoneInSession(typed.inst, "", task), c.found) << c.what << "\n" << typed.inst.consoleText;
    }
}

TEST_F(AnswerCheckTest, TheConsoleRecordsWhatItRan)
{
    // Mixes lines that are run with lines that are abandoned: "no shut" is dropped by Ctrl+Z and
    // "hostname X" by the change to R2. The one queued answer, Cancel, goes to the reload, so the
    // session continues and the exit after it is recorded too.
    const TypedSession typed("en\nconf t\nint e0\nip add {?}\n192.168.1.1 255.255.255.0\nno shut{^Z}\nconf t\n"
                             "hostname X{?}\n{DIAGRAM R2}\nen\nsh r\nshow running-config{HOME}{BS}{BS}{ENTER}\n"
                             "copy running-config tftp\n10.1.1.5\nreload\nexit\n",
                             {platform::ui::box::Cancel});
    std::vector<std::string> lines;
    for (const RecordedLine& l : typed.inst.record) {
        // Built from the matched command words, not the keys typed, which is why "conf t" comes
        // out as "configure terminal". The last index is included: "enable" is one word, joined
        // from 0 to 0.
        std::string line = l.device + " " + l.host + promptOf(l.mode) + platform::text::join(l.command, 0, l.command.size() - 1);
        // A line that matched no command has no words to show, so its typed text stands in
        // parentheses instead.
        if (l.command.empty()) line += "(" + l.typed + ")";
        if (l.refused) line += " refused";
        for (const auto& a : l.answers) line += " [" + a + "]";
        // The context is read only for lines run in interface mode, where it names the interface
        // the line worked on.
        if (l.mode == Mode::Interface) line += " on " + l.context->interfaceName;
        lines.push_back(line);
    }
    // The address split by {?} is one entry, and neither abandoned line appears. "sh r" is kept
    // although refused, with the word that matched written out and the other as typed. The address
    // given to the copy and the Cancel given to the reload are answers of their commands, not
    // entries of their own.
    const std::vector<std::string> expected = {
        "R1 R1>enable",
        "R1 R1#configure terminal",
        "R1 R1(config)#interface ethernet 0",
        "R1 R1(config-if)#ip address 192.168.1.1 255.255.255.0 on ethernet0",
        "R1 R1#configure terminal",
        "R2 R2>enable",
        "R2 R2#show r refused",
        "R2 R2#show running-config",
        "R2 R2#copy running-config tftp: [10.1.1.5]",
        "R2 R2#reload [Cancel]",
        "R2 R2#exit",
    };
    // The whole list is compared, so an extra entry or a changed order fails as surely as a
    // missing one.
    EXPECT_EQ(lines, expected) << typed.inst.consoleText;
}

} // namespace
} // namespace kestrun
