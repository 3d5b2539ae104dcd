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
#include "LabData.h"
#include "NetDiagram.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrun {

namespace {

class AnswerCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::ui::MessageBoxScript::enable(); }

    // The console text after typing `keys` on a fresh default lab: every line
    // ends with Enter unless it ends in {?} (context help), {^Z} (Ctrl+Z) or
    // {DIAGRAM HOST} (the device chosen in the network diagram).
    static std::string consoleAfter(const std::string& keys)
    {
        ControlInstance inst;
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        inst.appFolder = QUILLOR_APP_DIR;
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        ConsoleModel console(inst);
        console.startBanner();
        console.typeText("\n");
        std::size_t start = 0;
        while (start < keys.size()) {
            std::size_t end = keys.find('\n', start);
            if (end == std::string::npos) end = keys.size();
            std::string line = keys.substr(start, end - start);
            start = end + 1;
            if (const auto diagram = line.find("{DIAGRAM "); diagram != std::string::npos) {
                // Typed and left without Enter for the device chosen.
                console.typeText(line.substr(0, diagram));
                switchToHost(inst.session, *inst.lab, line.substr(diagram + 9, line.size() - diagram - 10));
                inst.session.diagramPrompt = inst.session.startPrompt;
                console.afterDiagram();
            } else if (line.size() >= 3 && line.substr(line.size() - 3) == "{?}") {
                console.typeText(line.substr(0, line.size() - 3) + "?");
            } else if (line.size() >= 4 && line.substr(line.size() - 4) == "{^Z}") {
                console.typeText(line.substr(0, line.size() - 4));
                console.typeKey({KeyStroke::CtrlZ});
            } else {
                console.typeText(line + "\n");
            }
            // A long output is read to its end.
            while (inst.session.paused()) console.typeKey(KeyStroke::character(' '));
        }
        return inst.consoleText;
    }

    // The entered lines of a console text as prompt and typed text.
    static std::vector<std::string> typedLines(const std::string& text)
    {
        std::vector<std::string> lines;
        for (const EnteredLine& l : enteredLines(text)) lines.push_back(l.host + l.prompt + l.text);
        return lines;
    }

    struct Case {
        const char* what;
        const char* keys;
        std::vector<int> found;
    };

    static void check(const std::vector<ExpectedLine>& task, const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            const std::string text = consoleAfter(c.keys);
            EXPECT_EQ(commandsLeftInLab(wholeEngine(), QUILLOR_APP_DIR, "NA", task, text), c.found) << c.what << "\n" << text;
        }
    }
};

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
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nshutdown\nno ip address\n", {}},
              {"right, then another address",
               "en\nconf t\nint e0\nip add 192.168.1.1 255.255.255.0\nno shut\nip add 192.168.1.2 255.255.255.0\n",
               {1, 2, 3, 5}},
              {"on the wrong interface", "en\nconf t\nint s0\nip add 192.168.1.1 255.255.255.0\nno shut\n", {}},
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
                     {}},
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
    check(task, {
                    {"right as stored", "enable\nconfigure terminal\ninterface serial 0\ndescription Link-to-R2\n",
                     {1, 2, 3, 4}},
                    {"abbreviated and joined", "en\nconf t\nint s0\ndesc Link-to-R2\n", {1, 2, 3, 4}},
                    {"on the wrong interface", "en\nconf t\nint e0\ndesc Link-to-R2\n", {}},
                    {"on the wrong device", "{DIAGRAM R2}\nen\nconf t\nint s0\ndesc Link-to-R2\n", {}},
                    {"the last line left for another device", "en\nconf t\nint s0\ndesc Link-to-R2{DIAGRAM R2}\n", {}},
                    {"the last line left for another device, then Enter there",
                     "en\nconf t\nint s0\ndesc Link-to-R2{DIAGRAM R2}\n\n", {}},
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
                    {"a copy dialog answered on the way", "en\ncopy running-config tftp\n10.1.1.5\ncopy run start\nsh run\n",
                     {1, 2, 3}},
                    {"on the wrong device", "{DIAGRAM R2}\nen\nsh run\ncopy run start\n", {}},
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
                    {"another name", "{DIAGRAM SW1}\nen\nvlan database\nvlan 30 name Staff\n", {}},
                    {"half done", "{DIAGRAM SW1}\nen\nvlan database\n", {}},
                });
}

TEST_F(AnswerCheckTest, ConsoleLinesTypedButNeverEnteredAreNone)
{
    const std::string text = consoleAfter("en\nconf t\nint e0\nip add {?}\n192.168.1.1 255.255.255.0\nno shut{^Z}\n"
                                          "conf t\nhostname X{?}\n{DIAGRAM R2}\nen\n");
    const std::vector<std::string> expected = {
        "R1>en", "R1#configure t", "R1(config)#interface e0", "R1(config-if)#ip address 192.168.1.1 255.255.255.0",
        "R1#configure t", "R2>en",
    };
    EXPECT_EQ(typedLines(text), expected) << text;

    struct Case {
        const char* text;
        std::vector<std::string> entered;
    };
    const Case cases[] = {
        {"R1(config-if)#NO SHUTDOWN", {}},                                     // still being typed
        {"R1(config-if)#no shut\r\n\r\n", {}},                                 // nor is the console's last text
        {"R1>en\r\nconfigure terminal\r\nR1#", {"R1>en"}},                     // output is no command
        {"R1(config-if)#ip add \r\n<A.B.C.D>    IP address\r\nR1(config-if)#ip add ", {}},
        {"Commands\r\nR1>enable \r\nR1(config-if)#no shutdown ", {"R1>enable", "R1(config-if)#no shutdown"}},
        {"R1>en\nR1#conf t\nR1(config)#", {"R1>en", "R1#conf t"}},           // plain line feeds serve as well
        // The window's diagram puts a blank line above the chosen device's prompt.
        {"R1(config-if)#desc Link\r\n\r\nR2>\r\nR2>en\r\nR2#", {"R2>en"}},
        // An entered line with no reply, then the diagram.
        {"R1(config-if)#desc Link\r\nR1(config-if)#\r\n\r\nR2>en\r\nR2#", {"R1(config-if)#desc Link", "R2>en"}},
    };
    for (const Case& c : cases) EXPECT_EQ(typedLines(c.text), c.entered) << c.text;
}

} // namespace
} // namespace kestrun
