// A lab load (and the reset of a freshly opened database) that ran before on the
// same database content is copied in from its kept outcome: the copy must leave
// exactly what a load that reads the file leaves, and anything that could make
// the outcome differ must make the load read the file again.
#include "SimFixture.h"

#include "EngineHooks.h"
#include "Install.h"

#include <sstream>

namespace kestrun::test {
namespace {

void load(SessionState& session, Lab& lab, const std::string& appFolder, const std::string& file)
{
    if (file.ends_with(".exp")) loadExpLab(session, lab, appFolder, file);
    else loadConLab(session, lab, appFolder, file);
}

// Every variable of the lab and the session a start or a load may set, as text.
std::string stateOf(Lab& lab, const SessionState& s)
{
    std::ostringstream o;
    for (const std::string* t : tableNames(lab)) o << *t << '|';
    o << lab.labFile << '|' << lab.labName << '|' << lab.picturePath << '|' << lab.imageRecordFile << '|'
      << lab.networkDescription << '|' << lab.vtpRevision << '|' << lab.ripVersionNumber
      << '|' << lab.virtualLinkWork.size() << '|' << lab.usedAddresses.size() << '|' << lab.redistributions.size()
      << '\n';
    o << s.deviceName << '|' << s.hostName << '|' << s.startPrompt << '|' << s.deviceKind << '|' << s.deviceModel
      << '|' << s.originHostName << '|' << s.originDeviceName << '|' << s.telnetCount << '|'
      << s.consolePasswordEntry << '|' << s.vtyPasswordPrompt << '|' << s.passwordCharCount << '|'
      << s.expectedPassword << '|' << static_cast<int>(s.mode) << '|' << s.startState << '|' << s.paused << '|'
      << s.linesLeft.size() << '|' << s.enablePasswordEntry << '|' << s.skipKey << '|' << s.interfaceContext;
    return o.str();
}

// The two labs' databases hold the same schema and rows, page for page.
bool sameContent(const Lab& a, const Lab& b)
{
    return platform::db::Database::sameContent(a.db().image(), b.db().image());
}

const char* const kShippedLabs[] = {"lab-acl.con", "lab-nat-pool.con", "lab-nat.con", "lab-ospf.con",
                                    "lab-vlan.con", "lab-vtp.con",     "lab-frame.exp", "lab-stp.exp"};

class LoadReplay : public SimFixture {
protected:
    void SetUp() override
    {
        // The configuration handlers' hook, as the control runs the loads.
        savedHooks = engineHooks();
        installConfig();
        forgetLabSteps();
        SimFixture::SetUp();
    }
    void TearDown() override
    {
        engineHooks() = savedHooks;
        forgetLabSteps();
        SimFixture::TearDown();
    }

    // A control's lab and session, started on the fixture's folder.
    struct Control {
        Lab lab;
        SessionState session;
    };
    std::unique_ptr<Control> start()
    {
        auto c = std::make_unique<Control>();
        initializeEngine(c->session, c->lab, app());
        return c;
    }
    // Loads `file` into `c`; true when the load was copied in from a kept one.
    bool loadCopied(Control& c, const std::string& file)
    {
        const auto before = replayedLabSteps();
        load(c.session, c.lab, app(), file);
        return replayedLabSteps() == before + 1;
    }

    EngineHooks savedHooks;
};

TEST_F(LoadReplay, EveryShippedLabCopiedInEqualsItsLoadFromTheFile)
{
    for (const char* file : kShippedLabs) {
        SCOPED_TRACE(file);
        auto read = start();
        ASSERT_FALSE(loadCopied(*read, file));
        auto copied = start();
        ASSERT_TRUE(loadCopied(*copied, file));
        EXPECT_TRUE(sameContent(read->lab, copied->lab));
        EXPECT_EQ(stateOf(read->lab, read->session), stateOf(copied->lab, copied->session));
        // The copy is the control's own: a change to it reaches neither the kept outcome nor the other control.
        copied->lab.db().execute("DELETE FROM device");
        EXPECT_GT(read->lab.db().scalar("SELECT count(*) FROM device").toInt(), 0);
        auto again = start();
        ASSERT_TRUE(loadCopied(*again, file));
        EXPECT_TRUE(sameContent(read->lab, again->lab));
    }
}

// The lab is shared by the controls of a process, so a load may start from
// another lab's file, name and picture: neither a load from the file nor a
// copied-in one may depend on them.
TEST_F(LoadReplay, ALoadAfterAnotherLabsVariablesEqualsALoadFromAFreshStart)
{
    auto otherLab = [](Control& c) {
        setLabTables(c.lab);
        c.lab.labName = "lab-other.con";
        c.lab.labFile = c.lab.imageRecordFile = "/elsewhere/lab-other.con";
        c.lab.picturePath = "/elsewhere/lab-other.jpg";
        c.lab.networkDescription = "another lab";
        c.session.startPrompt = "Other#";
        c.session.mode = Mode::Privileged;
    };
    for (const char* file : {"lab-nat.con", "lab-stp.exp"}) {
        SCOPED_TRACE(file);
        forgetLabSteps();
        auto after = start();
        otherLab(*after);
        ASSERT_FALSE(loadCopied(*after, file));
        forgetLabSteps();
        auto fresh = start();
        ASSERT_FALSE(loadCopied(*fresh, file));
        EXPECT_TRUE(sameContent(after->lab, fresh->lab));
        EXPECT_EQ(stateOf(after->lab, after->session), stateOf(fresh->lab, fresh->session));
        auto copied = start();
        otherLab(*copied);
        ASSERT_TRUE(loadCopied(*copied, file));
        EXPECT_TRUE(sameContent(copied->lab, fresh->lab));
        EXPECT_EQ(stateOf(copied->lab, copied->session), stateOf(fresh->lab, fresh->session));
    }
}

TEST_F(LoadReplay, AStartCopiedInEqualsAStartThatResetsTheDatabase)
{
    forgetLabSteps();
    const auto before = replayedLabSteps();
    auto reset = start();
    ASSERT_EQ(replayedLabSteps(), before);
    auto copied = start();
    ASSERT_EQ(replayedLabSteps(), before + 1);
    EXPECT_TRUE(sameContent(reset->lab, copied->lab));
    EXPECT_EQ(stateOf(reset->lab, reset->session), stateOf(copied->lab, copied->session));
}

TEST_F(LoadReplay, AnEditedLabFileIsReadAgain)
{
    auto first = start();
    ASSERT_FALSE(loadCopied(*first, "lab-ospf.con"));
    const auto path = dir / "userconf_files" / "lab-ospf.con";
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto at = text.find("hostname:");
    ASSERT_NE(at, std::string::npos);
    const auto end = text.find_first_of("\r\n", at);
    text.replace(at, end - at, "hostname:Edited");
    writeLab("lab-ospf.con", text);

    auto second = start();
    EXPECT_FALSE(loadCopied(*second, "lab-ospf.con"));
    EXPECT_EQ(second->session.hostName, "Edited");
    EXPECT_NE(first->session.hostName, "Edited");
}

TEST_F(LoadReplay, ALoadOntoAChangedDatabaseOrWithAnotherHookIsReadAgain)
{
    auto first = start();
    ASSERT_FALSE(loadCopied(*first, "lab-vlan.con"));

    // A variable added to the template since the start: the load builds its row.
    auto changed = start();
    changed->lab.db().execute("INSERT INTO config_template (Config_Variable) VALUES ('added_variable')");
    EXPECT_FALSE(loadCopied(*changed, "lab-vlan.con"));
    EXPECT_EQ(changed->lab.db().scalar("SELECT count(*) FROM routervariables WHERE Config_Variable = 'added_variable'").toInt(), 1);

    // The same load, with the same start, under another switch-attachment hook.
    engineHooks().buildSwRiplist = [](Lab& lab) { lab.db().execute("DELETE FROM sw_riplist"); };
    auto otherHook = start();
    EXPECT_FALSE(loadCopied(*otherHook, "lab-vlan.con"));
    EXPECT_EQ(otherHook->lab.db().scalar("SELECT count(*) FROM sw_riplist").toInt(), 0);
}

TEST_F(LoadReplay, AnotherDatabaseFileIsResetAndLoadedAfresh)
{
    auto first = start();
    ASSERT_FALSE(loadCopied(*first, "lab-nat.con"));
    // The same folder's database file, changed on disk: the start and the load read it.
    {
        auto file = platform::db::Database::open((dir / "commandsbackup.mdb").string());
        file->execute("INSERT INTO config_template (Config_Variable) VALUES ('from_the_file')");
    }
    const auto before = replayedLabSteps();
    auto second = start();
    EXPECT_EQ(replayedLabSteps(), before);
    EXPECT_FALSE(loadCopied(*second, "lab-nat.con"));
    EXPECT_EQ(second->lab.db().scalar("SELECT count(*) FROM routervariables WHERE Config_Variable = 'from_the_file'").toInt(), 1);
}

TEST_F(LoadReplay, ALoadInsideTheCallersTransactionIsNotCopiedIn)
{
    auto first = start();
    ASSERT_FALSE(loadCopied(*first, "lab-acl.con"));
    // A load runs in a transaction of its own, so one inside the caller's fails
    // as it always did, rather than replacing the database under that transaction.
    auto inside = start();
    const std::string reset = inside->lab.db().image();
    const auto before = replayedLabSteps();
    inside->lab.db().begin();
    EXPECT_ANY_THROW(loadConLab(inside->session, inside->lab, app(), "lab-acl.con"));
    EXPECT_EQ(replayedLabSteps(), before);
    inside->lab.db().rollback();
    EXPECT_TRUE(platform::db::Database::sameContent(inside->lab.db().image(), reset));
    EXPECT_FALSE(inside->lab.labSetInForce());
}

TEST_F(LoadReplay, AFailedLoadIsNotKept)
{
    writeLab("broken.con", crlf({"<2501>", "<R1>", "hostname:R1", "<9999>"}));
    for (int i = 0; i < 2; ++i) {
        auto c = start();
        const auto before = replayedLabSteps();
        EXPECT_THROW(loadConLab(c->session, c->lab, app(), "broken.con"), LabError);
        EXPECT_EQ(replayedLabSteps(), before);
        EXPECT_FALSE(c->lab.labSetInForce());
    }
}

} // namespace
} // namespace kestrun::test
