// Telnet, its login, resume and the session lists over the default lab's
// tables: R1 Serial0 10.1.1.1 <-> R2 Serial0 10.1.1.2, R2 Serial1 10.2.2.1 <->
// R3 Serial0 10.2.2.2, R1's gateway 10.1.1.2 and R2's 10.2.2.2. From R1 the
// search reaches R2 at its first next hop and R3 through R2's gateway.
#include "LabAccess.h"
#include "InstallShow.h"
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "StoredText.h"
#include "TelnetSessions.h"
#include "db/Database.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

class TelnetSessions : public ::testing::Test {
protected:
    void SetUp() override
    {
        testConnection(lab) = platform::db::Database::memoryCopyOf(std::string(QUILLOR_APP_DIR) + "/commandsbackup.mdb");
        lab.variablesTable = "routervariables_def";
        lab.routerDeviceTable = "rout_dev_def";
        lab.routerInterfaceTable = "route_ip_def";
        lab.ospfDeviceTable = "ospf_dev_def";
        lab.ospfInterfaceTable = "ospf_ip_def";
        lab.eigrpDeviceTable = "eigrp_dev_def";
        lab.eigrpInterfaceTable = "eigrp_ip_def";
        lab.natDeviceTable = "nat_dev_def";
        lab.natInOutTable = "nat_inout_def";
        // The start rows' markers for "no value" become NULL, as a reset leaves them.
        clearMarkers(lab);
        auto& db = testDatabase(lab);
        db.execute("DELETE FROM device");
        db.execute("INSERT INTO device SELECT * FROM device_def");
        address("R1", "Serial0", "10.1.1.1", "10.1.1.2");
        address("R2", "Serial0", "10.1.1.2", "10.1.1.1");
        address("R2", "Serial1", "10.2.2.1", "10.2.2.2");
        address("R3", "Serial0", "10.2.2.2", "10.2.2.1");
        defaultRoute("R1", "10.1.1.2");
        defaultRoute("R3", "10.2.2.1");
        on("R1", Mode::Privileged);
    }

    void address(const std::string& dev, const std::string& intName, const std::string& ip, const std::string& next)
    {
        testDatabase(lab).execute("UPDATE route_ip_def SET ip = ?, mask = '255.255.255.0', next_hopip = ?,"
                         " next_hopmask = '255.255.255.0', int_status = 1"
                         " WHERE int_name = ? AND ref = (SELECT dev_no FROM rout_dev_def WHERE dev_name = ?)",
                         {ip, next, intName, dev});
    }
    void defaultRoute(const std::string& dev, const std::string& nextHop)
    {
        testDatabase(lab).execute("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES"
                         " ('0.0.0.0', '0.0.0.0', ?, (SELECT dev_no FROM rout_dev_def WHERE dev_name = ?))",
                         {nextHop, dev});
    }
    void variable(const std::string& name, const std::string& dev, const std::string& value)
    {
        testDatabase(lab).execute("UPDATE routervariables_def SET " + dev + " = ? WHERE Config_Variable = ?", {value, name});
    }
    void on(const std::string& dev, Mode mode)
    {
        s.deviceName = s.hostName = dev;
        s.deviceKind = dev[0] == 'R' ? DeviceKind::Router : dev == "SW1" ? DeviceKind::Switch : DeviceKind::WorkStation;
        s.mode = mode;
    }
    std::optional<std::string> telnetTo(const std::string& word)
    {
        const LabSnapshot tables(lab);
        PathCommand command{s, lab, tables};
        auto reply = telnet(command, word);
        reached = command.reached;
        asksPassword = command.asksVtyPassword;
        // The console takes the move as the line hands it back.
        if (command.login) {
            DeviceContext& to = command.login->device;
            startTelnetSession(lab, to.originDeviceName, to.deviceName);
            static_cast<DeviceContext&>(s) = to;
            s.mode = command.login->mode;
        }
        return reply;
    }
    // Resumes a session as the console does; false when none has the number.
    bool resumeSession(const std::string& number)
    {
        const auto to = resume(s, lab, number);
        if (!to) return false;
        static_cast<DeviceContext&>(s) = to->device;
        s.mode = to->mode;
        return true;
    }

    // The text of "show sessions" or "show users" on the session's device.
    std::string shown(std::string_view handler)
    {
        const LineValues none;
        return show::runShow(handler, s, lab, MatchedLine({"show"}, none), Outcome{}).output;
    }

    // Each open session as number, origin and target.
    std::vector<std::string> openSessions() const
    {
        std::vector<std::string> open;
        for (const TelnetSession& t : lab.telnetSessions.open)
            open.push_back(std::to_string(t.number) + " " + t.origin + ">" + t.target);
        return open;
    }

    Lab lab;
    SessionState s;
    bool reached = false;   // the last telnet's verdict
    bool asksPassword = false;   // and whether its login asks the vty password
};

TEST_F(TelnetSessions, LoginMovesTheConsoleNumbersTheSessionAndFillsASlot)
{
    EXPECT_EQ(telnetTo("10.1.1.2"), std::nullopt);
    EXPECT_TRUE(reached);
    EXPECT_EQ(s.deviceName, "R2");
    EXPECT_EQ(s.hostName, "R2");
    EXPECT_EQ(s.originDeviceName, "R1");
    EXPECT_FALSE(asksPassword);
    EXPECT_EQ(openSessions(), (std::vector<std::string>{"1 R1>R2"}));

    // On by host name, through R2's default gateway.
    EXPECT_EQ(telnetTo("R3"), std::nullopt);
    EXPECT_EQ(s.deviceName, "R3");
    EXPECT_EQ(s.originDeviceName, "R2");
    EXPECT_EQ(openSessions(), (std::vector<std::string>{"1 R1>R2", "2 R2>R3"}));

    // A second login into R2 is a session of its own, in R1's next slot.
    on("R1", Mode::Privileged);
    telnetTo("R2");
    EXPECT_EQ(openSessions(), (std::vector<std::string>{"1 R1>R2", "2 R2>R3", "3 R1>R2"}));
    ASSERT_EQ(telnetSessionsFrom(lab, "R1").size(), 2u);
    EXPECT_EQ(telnetSessionsFrom(lab, "R1")[1].slot, 1);
}

TEST_F(TelnetSessions, VtyPasswordIsAskedAndUnreachableTargetsRefused)
{
    variable("linevty_pass", "R2", "tvpwd");
    telnetTo("10.1.1.2");
    EXPECT_TRUE(asksPassword);
    EXPECT_EQ(s.expectedPassword, "tvpwd");
    EXPECT_EQ(s.passwordMaxLength, 5);

    // A failed telnet leaves the console where it was, in its mode.
    for (const Mode mode : {Mode::User, Mode::Privileged}) {
        on("R1", mode);
        for (const char* word : {"10.9.9.9", "r2", "nosuch"}) {
            EXPECT_EQ(telnetTo(word), "% Unrecognized host or address, or protocol not running.") << word;
            EXPECT_FALSE(reached);
            EXPECT_EQ(s.deviceName, "R1");
            EXPECT_EQ(s.mode, mode) << word;
        }
    }
}

// A lab may spell a router's name in its interface rows in another letter
// case than its column of the variables table: it is the same router, whose
// host name its address stands for.
TEST_F(TelnetSessions, RouterNamedInAnotherLetterCaseIsReachedByItsAddress)
{
    testDatabase(lab).execute("UPDATE rout_dev_def SET dev_name = 'r2' WHERE dev_name = 'R2'");
    EXPECT_EQ(telnetTo("10.1.1.2"), std::nullopt);
    EXPECT_TRUE(reached);
    EXPECT_EQ(s.deviceName, "R2");
    EXPECT_EQ(s.hostName, "R2");
}

// A vty password "NA" (not applicable, as the lab files give the work
// stations) is read as none: nothing is asked. Arriving without a password keeps the
// mode the telnet was typed in, also when a first candidate address of the
// target (R3's shut Ethernet0) failed before.
TEST_F(TelnetSessions, NoPasswordQuestionForNaAndTheModeStays)
{
    variable("linevty_pass", "R2", "NA");
    clearMarkers(lab);   // as a lab load reads it
    on("R1", Mode::User);
    EXPECT_EQ(telnetTo("10.1.1.2"), std::nullopt);
    EXPECT_EQ(s.deviceName, "R2");
    EXPECT_FALSE(asksPassword);
    EXPECT_EQ(s.mode, Mode::User);

    testDatabase(lab).execute("UPDATE route_ip_def SET ip = '10.3.3.1', mask = '255.255.255.0', int_status = 0"
                     " WHERE int_name = 'Ethernet0' AND ref = (SELECT dev_no FROM rout_dev_def WHERE dev_name = 'R3')");
    on("R1", Mode::User);
    EXPECT_EQ(telnetTo("R3"), std::nullopt);
    EXPECT_EQ(s.deviceName, "R3");
    EXPECT_EQ(s.mode, Mode::User);
}

TEST_F(TelnetSessions, ResumeSessionsAndUsers)
{
    telnetTo("10.1.1.2");
    telnetTo("10.2.2.2");
    // Session 1 is R1's: R3 holds none and resumes nothing.
    EXPECT_FALSE(resumeSession("1"));
    EXPECT_EQ(s.deviceName, "R3");
    on("R1", Mode::Privileged);
    EXPECT_TRUE(resumeSession("1"));
    EXPECT_EQ(s.deviceName, "R2");
    EXPECT_EQ(s.originDeviceName, "R1");
    EXPECT_EQ(s.mode, Mode::User);
    // A number no device holds changes nothing.
    EXPECT_FALSE(resumeSession("9"));
    EXPECT_EQ(s.deviceName, "R2");

    EXPECT_EQ(shown("showSessions"), "Conn   Host      Address        Byte  Idle  Conn Name \r\n"
                                     "2      R3        10.2.2.2       0     0     R3\r\n");
    on("R3", Mode::User);
    s.originDeviceName = "R2";
    EXPECT_EQ(shown("showUsers"), "Line         User      Host(s)    Idle        Location\r\n"
                                  "*2 vty 0     R2        idle       00:00:00    10.2.2.1\r\n");
    // A router no session reached, and one that opened none.
    on("R1", Mode::User);
    EXPECT_EQ(shown("showUsers"), "Line         User      Host(s)    Idle        Location\r\n");
    // With its first slot free the list still gives that slot a line.
    endTelnetSession(lab, 1);
    EXPECT_EQ(shown("showSessions"), "Conn   Host      Address        Byte  Idle  Conn Name \r\n"
                                     "       nill      nill           0     0     nill\r\n");
}

// Without a hostname row resume finds no host for the session and changes
// nothing (it used to search for the row without end).
TEST_F(TelnetSessions, ResumeWithoutHostNameRowChangesNothing)
{
    telnetTo("10.1.1.2");
    on("R1", Mode::Privileged);
    testDatabase(lab).execute("DELETE FROM routervariables_def WHERE Config_Variable = 'hostname'");
    EXPECT_FALSE(resumeSession("1"));
    EXPECT_EQ(s.deviceName, "R1");
    EXPECT_EQ(s.mode, Mode::Privileged);
}

} // namespace
} // namespace kestrun::test
