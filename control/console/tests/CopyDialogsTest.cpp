// The copy dialogs: backup of the running configuration to the work station
// and restore into the startup configuration.
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "ConsoleFixture.h"

#include "files/Files.h"
#include "testing/FileFaults.h"
#include "ui/MessageBox.h"

#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include <unistd.h>

namespace kestrun::test {
namespace {

using platform::ui::MessageBoxScript;
namespace fs = std::filesystem;

// Drives the two copy dialogs through typed lines and checks three results: the console text, the
// files written into appDir, and the startup text stored in the lab. The stubbed copy commands
// only choose the next mode; the answers typed after them then run the dialog: address, file name,
// report, privileged prompt. A backup writes two files, one under the typed name and
// backup_cfg_for_router.txt, and a restore reads the second, so a restore test needs a backup
// first. Dialogs get past the address only after the stub ping has set pinged, which stays set for
// the rest of a test.
class CopyDialogs : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // The device kind is read when the command runs, not here, so a test may still change it
        // after SetUp.
        commands["copy running-config tftp:"] = [this] {
            session().deviceModel = session().deviceKind == DeviceKind::Switch ? "Switch" : "Router";
            out().nextMode = Mode::CopyHostAddress;
        };
        commands["copy tftp: startup-config"] = [this] {
            session().deviceModel = "Router";
            out().nextMode = Mode::CopyRemoteHost;
        };
        // The copy dialogs ask the path for the address; here it answers
        // once the address was pinged.
        commands["ping 10.0.0.9"] = [this] { pinged = true; };
        // The stub ignores which address is asked for. Once pinged is set every address counts as
        // reachable, so a refusal after that must come from the dialog's own comparison of the
        // address.
        services().isReachable = [this](const SessionState&, const Lab&, const std::string&) { return pinged; };
        auto& db = testDatabase(lab());
        db.execute("UPDATE route_ip_def SET ip = '10.0.0.9', mask = '255.0.0.0' WHERE ref = 4");
        db.execute("UPDATE int_det SET ip_address = '10.1.1.1', mask_address = '255.255.255.0' "
                   "WHERE int_name = 'Ethernet0' AND ref = 1");
        // The headings carry the same words, Router and Switch, that the copy commands put into
        // deviceModel.
        std::ofstream(appDir / "showcommands.txt", std::ios::binary)
            << "show Router running-config\r\nBuilding configuration...\r\nshow Switch running-config\r\n";
        // The empty line starts the console and "enable" reaches the "#" prompt. The mark is taken
        // afterwards, so since() begins at a prompt line "R1#".
        type("\nenable\n");
        mark = promptLineStart();
    }
    std::string since() const { return text().substr(mark); }
    // A file that cannot be read yields "<missing>", so a comparison with expected text fails
    // visibly instead of matching an empty string. Two missing files would compare equal.
    std::string file(const std::string& name) const { return platform::files::readFile(appDir / name).value_or("<missing>"); }
    std::size_t mark = 0;
    bool pinged = false;
};

// Ends in "!" without a line break, so whatever follows must bring its own. The 500 bytes here and
// the 1030 in the copy report are compared as fixed text, not worked out from the content.
const std::string kHeader = "Current Configuration: 500 bytes\r\nversion 12.0\r\nservice timestamps debug uptime\r\n"
                            "service timestamps log uptime\r\nno service password-encryption\r\n!";

// At a question "?" lists nothing and Up recalls onto the question alone:
// the host name is never put before it, and Backspace stops at its colon.
TEST_F(CopyDialogs, HelpHistoryAndBackspaceKeepTheQuestion)
{
    // Help is given something to list, so an unchanged last line after "?" shows that the question
    // suppressed it.
    services().contextHelp = [](const SessionState&, Lab&, const std::string&) {
        return HelpReply{{"list of supported Commands in this mode:"}, "", {}};
    };
    type("ping 10.0.0.9\ncopy running-config tftp:\n");
    const std::string question = "Enter host address:";
    // Text ending in CR LF splits into a final empty element; the line before it is then the one
    // on screen.
    auto lastLine = [this] {
        auto l = splitCrLf(text());
        return l.back().empty() ? l[l.size() - 2] : l.back();
    };
    type("?");
    EXPECT_EQ(lastLine(), question) << visible(text());
    key(KeyStroke::Up);
    EXPECT_EQ(lastLine().rfind(question, 0), 0u) << visible(text());
    // Forty is more than the longest command in the history, "copy running-config tftp:" with 25
    // characters, so the erasing surely runs into the question.
    for (int i = 0; i < 40; ++i) key(KeyStroke::Backspace);
    EXPECT_EQ(lastLine(), question) << visible(text());
    EXPECT_EQ(text().find("R1Enter"), std::string::npos) << visible(text());
    type("10.0.0.9\nr1cfg\n");
    EXPECT_TRUE(text().ends_with("Enter Destination filename:r1cfg\r\n!!\r\n1030 bytes copied in 2.489 secs(395 bytes/sec)\r\nR1#\r\n"))
        << visible(text());
}

TEST_F(CopyDialogs, BackupAndRestoreRoundTrip)
{
    // The device's listing now: what the file holds after the heading.
    services().deviceConfiguration = [](Lab&, const std::string& device) {
        // The leading "!" is the same one that closes kHeader: the files are expected to hold it
        // once, which is why blocks below starts at the line break after it.
        return "!\r\nhostname " + device + "\r\n!\r\ninterface Ethernet0\r\n ip address 10.1.1.1 255.255.255.0\r\n!\r\nend";
    };
    // The blanks around the address are echoed on the console but do not prevent a match, and the
    // files record the address without them.
    type("ping 10.0.0.9\ncopy running-config tftp:\n 10.0.0.9 \nr1cfg\n");
    EXPECT_CONSOLE(since(), "R1#ping 10.0.0.9\r\n"
                            "R1#copy running-config tftp:\r\n"
                            "Enter host address: 10.0.0.9 \r\n"
                            "\r\n"   // the empty reply of an accepted address
                            "Enter Destination filename:r1cfg\r\n!!\r\n1030 bytes copied in 2.489 secs(395 bytes/sec)\r\nR1#\r\n");
    const std::string blocks = "\r\nhostname R1\r\n!\r\ninterface Ethernet0\r\n ip address 10.1.1.1 255.255.255.0\r\n!\r\nend";
    const std::string head = "!!\r\n\r\n1030 bytes copied in 2.489 secs(395 bytes/sec)\r\n"
                             "Address or name of remote host[]:10.0.0.9\r\n";
    EXPECT_CONSOLE(file("r1cfg.txt"), head + "Destination filename:r1cfg.txt\r\n" + kHeader + blocks + "\r\n");
    // Differs from the named file only in lacking the "Destination filename:" line.
    EXPECT_CONSOLE(file("backup_cfg_for_router.txt"), head + kHeader + blocks + "\r\n");
    EXPECT_EQ(session().history.back(), "copy running-config tftp:") << "dialog answers are not history";

    mark = promptLineStart();
    type("copy tftp: startup-config\n10.0.0.9\nr1back\n");
    EXPECT_CONSOLE(since(), "R1#copy tftp: startup-config\r\n"
                            "Enter address of remote host[]:10.0.0.9\r\nsource filename[]? backup_cfg_for_router\r\n"
                            "Enter Destination filename[]:r1back\r\nAccessing tftp://backup_cfg_for_router...\r\n"
                            "Loading backup_cfg_for_router from 10.0.0.9(via FastEthernet0/0):\r\n"
                            "1030 bytes copied in 9.612 secs(107 bytes/sec)\r\nR1#\r\n");
    // The restore copies the fixed backup, not r1cfg.txt, whose extra line would show here. The
    // backup's content was checked above, so this cannot pass on two missing files.
    EXPECT_EQ(file("r1back.txt"), file("backup_cfg_for_router.txt"));
    // The stored configuration has a line break in front and none at the end, unlike the file it
    // was read from.
    std::string restored = "\r\n" + head + kHeader + blocks;
    EXPECT_CONSOLE(savedText(lab(), "R1").value_or(""), restored);
}

TEST_F(CopyDialogs, AddressIsRefusedWhenNotReachableOrNotTheWorkStation)
{
    // No ping has been typed yet, so even the right address is refused.
    type("copy running-config tftp:\n10.0.0.9\n");
    EXPECT_TRUE(since().ends_with("Enter host address:10.0.0.9\r\nDestination is unknown or destination unreachable\r\nR1#\r\n"))
        << visible(since());
    type("ping 10.0.0.9\n");
    // Both count as reachable by now. The second begins with the right address, so a comparison by
    // prefix would wrongly accept it.
    for (const char* wrong : {"10.0.0.8", "10.0.0.9x"}) {
        type(std::string("copy running-config tftp:\n") + wrong + "\n");
        EXPECT_TRUE(since().ends_with("Destination is unknown or destination unreachable\r\nR1#\r\n")) << wrong;
    }
    // Reachability is asked for the address itself, not taken from the last ping.
    services().isReachable = [](const SessionState&, const Lab&, const std::string&) { return false; };
    // The stub now answers false although pinged is still true, and the restore dialog must refuse
    // as the backup dialog does.
    type("copy tftp: startup-config\n10.0.0.9\n");
    EXPECT_TRUE(since().ends_with("Destination is unknown or destination unreachable\r\nR1#\r\n")) << visible(since());
    EXPECT_FALSE(fs::exists(appDir / "backup_cfg_for_router.txt"));
}

TEST_F(CopyDialogs, ATakenNameOverwritesNothingAndKeepsTheQuestion)
{
    std::ofstream(appDir / "mine.txt", std::ios::binary) << "my own notes";
    type("ping 10.0.0.9\ncopy running-config tftp:\n10.0.0.9\nmine\n");
    // The box text is compared letter for letter, spelling included.
    EXPECT_EQ(MessageBoxScript::lastPrompt().toStdString(), "File already exists give a diffrent name");
    EXPECT_EQ(file("mine.txt"), "my own notes");
    EXPECT_TRUE(since().ends_with("Enter Destination filename:mine\r\n\r\nEnter Destination filename:\r\n")) << visible(since());
    EXPECT_TRUE(fs::exists(appDir / "backup_cfg_for_router.txt")) << "the backup is written all the same";
    // The dialog is still at the file name, so a free name completes it without asking for the
    // address again.
    type("other\n");
    EXPECT_TRUE(since().ends_with("(395 bytes/sec)\r\nR1#\r\n")) << visible(since());
    EXPECT_TRUE(fs::exists(appDir / "other.txt"));
}

TEST_F(CopyDialogs, AFileNameWithAFolderIsRefusedAndNothingIsWritten)
{
    type("ping 10.0.0.9\n");
    // With ".txt" added, ".." would be "...txt", an ordinary name inside the folder, yet it is
    // refused too. An absolute path matters because joining it to appDir with the path operator
    // would discard appDir.
    for (const char* bad : {"../escape", "sub/dir", "..", "/tmp/abs"}) {
        SCOPED_TRACE(bad);
        MessageBoxScript::clear();
        type(std::string("copy running-config tftp:\n10.0.0.9\n") + bad + "\n");
        EXPECT_TRUE(MessageBoxScript::shown().empty());
        EXPECT_TRUE(since().ends_with(std::string("%Error writing ") + bad
                                      + ".txt (Invalid file name: give a name without folder)\r\nR1#\r\n"))
            << visible(since());
        EXPECT_EQ(promptOf(session().mode), "#");
    }
    EXPECT_FALSE(fs::exists(appDir.parent_path() / "escape.txt"));
    // Unlike a taken name, a refused name also keeps the fixed backup from being written.
    EXPECT_FALSE(fs::exists(appDir / "backup_cfg_for_router.txt"));
}

// A file that cannot be written, for any reason but an existing name, is
// reported with its reason and ends the dialog at the privileged prompt; the
// lines after it are commands again.
TEST_F(CopyDialogs, AFileThatCannotBeWrittenEndsTheDialogWithItsReason)
{
    using platform::testing::FullDisk;
    using platform::testing::PermissionsApply;
    using platform::testing::ReadOnly;
    const std::string longName(300, 'n');
    const auto exists = [](const fs::path& p) {
        std::error_code ec;   // a name too long for the file system is not there
        return fs::exists(p, ec);
    };
    // A fault is switched on only while the file name is answered, once for the backup and once
    // for the restore. It hands back its undo so that the setup and the checks around it run
    // without the fault.
    struct Case {
        const char* what;
        std::string name;
        std::function<std::function<void()>()> fault;   // makes the fault, returns its undo
        std::string backupReason;                         // empty: the backup file is written
        std::string localReason;
    };
    const Case cases[] = {
        {"read-only folder", "ro",
         [this] {
             // Shared pointers because a std::function must be copyable. The undo holds the last
             // references, so its resets really end the fault, in the reverse order of creation.
             auto p = std::make_shared<PermissionsApply>();
             auto r = std::make_shared<ReadOnly>(appDir);
             return [p, r]() mutable { r.reset(); p.reset(); };
         },
         "Permission denied", "Permission denied"},
        {"full disk", "full",
         [] {
             // The expected reason is the system text for a file over its size limit, not the one
             // for a device without space.
             auto d = std::make_shared<FullDisk>(100);
             return [d]() mutable { d.reset(); };
         },
         "File too large", "File too large"},
        {"name refused", longName, [] { return std::function<void()>([] {}); }, "", "File name too long"},
    };
    // In the last case the name itself is the fault. The backup has its own short name and is
    // still written, hence the empty backupReason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves a backup behind, which would hide whether the next one wrote its own.
        // It has to go before the fault, since nothing can be removed from a read-only folder.
        fs::remove(appDir / "backup_cfg_for_router.txt");
        type("ping 10.0.0.9\ncopy running-config tftp:\n10.0.0.9\n");
        mark = promptLineStart();
        MessageBoxScript::clear();
        auto undo = c.fault();
        type(c.name + "\n");
        undo();
        std::string report = "%Error writing " + c.name + ".txt (" + c.localReason + ")";
        if (!c.backupReason.empty()) report += "\r\n%Error writing tftp://backup_cfg_for_router (" + c.backupReason + ")";
        EXPECT_TRUE(since().ends_with(report + "\r\nR1#\r\n")) << visible(since());
        EXPECT_TRUE(MessageBoxScript::shown().empty());
        EXPECT_FALSE(exists(appDir / (c.name + ".txt")));
        EXPECT_EQ(fs::exists(appDir / "backup_cfg_for_router.txt"), c.backupReason.empty());
        // Were the dialog still open, "configure terminal" would be taken as a file name and no
        // "(config)" prompt would appear.
        type("configure terminal\nend\n");
        EXPECT_TRUE(since().ends_with("R1(config)#end\r\nR1#\r\n")) << visible(since());

        // The restore, from a backup that is there.
        type("copy running-config tftp:\n10.0.0.9\n" + std::string(c.what).substr(0, 4) + "-saved\n");
        // Without a backup the restore would stop at opening it and never reach the write under
        // test.
        ASSERT_TRUE(fs::exists(appDir / "backup_cfg_for_router.txt"));
        type("copy tftp: startup-config\n10.0.0.9\n");
        mark = promptLineStart();
        undo = c.fault();
        type(c.name + "back\n");
        undo();
        // Only one error line is expected, as the restore writes no second file and reading the
        // backup still works under each fault.
        EXPECT_TRUE(since().ends_with("%Error writing " + c.name + "back.txt (" + c.localReason + ")\r\nR1#\r\n"))
            << visible(since());
        EXPECT_FALSE(exists(appDir / (c.name + "back.txt")));
        EXPECT_EQ(promptOf(session().mode), "#");
    }
}

// Every name whose ".txt" file the file system takes is written, by the
// backup and by the restore; one a character longer is refused with its reason.
TEST_F(CopyDialogs, EveryNameTheFileSystemTakesIsWritten)
{
    const long longest = ::pathconf(appDir.c_str(), _PC_NAME_MAX);
    // Also catches the -1 that pathconf returns on failure or when there is no limit, and keeps
    // the lengths below positive.
    ASSERT_GT(longest, 20);
    const auto exists = [](const fs::path& p) {
        std::error_code ec;
        return fs::exists(p, ec);
    };
    type("ping 10.0.0.9\n");
    // With a limit of 255 the names have 243, 247, 251 and 252 characters, or 247, 251, 255 and
    // 256 with ".txt"; only the last is too long. At 251 there is no room for a further suffix, so
    // a temporary name made by lengthening the target would fail there.
    for (long length : {longest - 12, longest - 8, longest - 4, longest - 3}) {
        SCOPED_TRACE(length);
        const bool fits = length + 4 <= longest;
        // The backup first, so that the restore has a backup to read.
        for (const auto& [dialog, letter] : {std::pair{"copy running-config tftp:", 'b'}, std::pair{"copy tftp: startup-config", 'r'}}) {
            SCOPED_TRACE(dialog);
            // A different letter for each dialog keeps the restore from meeting the backup's file
            // as a taken name.
            const std::string name(static_cast<std::size_t>(length), letter);
            type(std::string(dialog) + "\n10.0.0.9\n");
            mark = promptLineStart();
            type(name + "\n");
            const std::string end = fits ? "bytes/sec)\r\nR1#\r\n" : "(File name too long)\r\nR1#\r\n";
            EXPECT_TRUE(since().ends_with(end)) << visible(since());
            EXPECT_EQ(exists(appDir / (name + ".txt")), fits);
        }
    }
    // No temporary file may remain, neither after a successful write nor after a refused name.
    for (const auto& entry : fs::directory_iterator(appDir))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(CopyDialogs, RestoreBeforeAnyBackupReportsAndStoresNothing)
{
    // The ping lets the address pass, so the failure comes from the absent backup and not from the
    // address check.
    type("ping 10.0.0.9\ncopy tftp: startup-config\n10.0.0.9\nfirst\n");
    EXPECT_TRUE(since().ends_with("%Error opening tftp://backup_cfg_for_router (No such file or directory)\r\nR1#\r\n"))
        << visible(since());
    EXPECT_EQ(savedText(lab(), "R1"), "%% Non-volatile configuration memory is not present");
    EXPECT_FALSE(fs::exists(appDir / "first.txt"));
}

TEST_F(CopyDialogs, AnAnswerEndsAtASecondColon)
{
    type("ping 10.0.0.9\ncopy running-config tftp:\n10.0.0.9:69\n");
    EXPECT_EQ(promptOf(session().mode), "Enter Destination filename:");
}

TEST_F(CopyDialogs, ASwitchBacksUpTheHeaderLinesOnly)
{
    // Set before the command is typed, because the handler picks "Switch" at that moment.
    session().deviceKind = DeviceKind::Switch;
    type("ping 10.0.0.9\ncopy running-config tftp:\n10.0.0.9\nsw\n");
    // The text must end right after the header's closing "!", with no hostname or interface blocks
    // as a router's backup has.
    EXPECT_TRUE(file("sw.txt").ends_with("Destination filename:sw.txt\r\n" + kHeader + "\r\n")) << visible(file("sw.txt"));
}

} // namespace
} // namespace kestrun::test
