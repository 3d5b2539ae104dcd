// Starts and lab loads run again and again, as every simulator window runs
// them: each leaves exactly what the first one left, whatever lab came before,
// and an edited lab file or database file is read as it is now.
#include "LabAccess.h"
#include "SessionFields.h"
#include "SimFixture.h"

#include "Engine.h"
#include "InstallConfig.h"
#include "LabInternal.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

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
      << lab.networkDescription << '|' << lab.vtpRevision
      << '\n';
    o << s.deviceName << '|' << s.hostName << '|' << s.startPrompt << '|' << storedNumberOf(s.deviceKind) << '|' << s.deviceModel
      << '|' << s.originHostName << '|' << s.originDeviceName << '|' << lab.telnetSessions.lastNumber << '|' << lab.telnetSessions.open.size() << '|'
      << (s.afterAnswer ? static_cast<int>(*s.afterAnswer) : -1) << '|' << s.passwordCharCount << '|'
      << s.expectedPassword << '|' << static_cast<int>(s.mode) << '|' << static_cast<int>(s.input) << '|'
      << s.linesLeft.size() << '|' << s.interfaceContext;
    return o.str();
}

// Every table of the lab's database, its columns and its rows in order, as text.
std::map<std::string, std::string> tableContents(Lab& lab)
{
    std::map<std::string, std::string> content;
    for (auto rs = testDatabase(lab).query("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"); !rs.eof(); rs.moveNext()) {
        std::string rows;
        const auto stored = testDatabase(lab).query("SELECT * FROM " + platform::db::quoteIdentifier(rs.text(0)) + " ORDER BY rowid");
        for (const auto& name : testDatabase(lab).columnNames(rs.text(0))) rows += name + "|";
        rows += "\n";
        for (const auto& row : stored.rows()) {
            for (const auto& value : row) rows += value.toString() + "|";
            rows += "\n";
        }
        content[rs.text(0)] = rows;
    }
    return content;
}

// The two labs' databases hold the same schema and rows, page for page.
bool sameContent(const Lab& a, const Lab& b)
{
    return platform::db::Database::sameContent(testDatabase(a).image(), testDatabase(b).image());
}

const char* const kShippedLabs[] = {"lab-acl.con", "lab-nat-pool.con", "lab-nat.con", "lab-ospf.con",
                                    "lab-vlan.con", "lab-vtp.con",     "lab-frame.exp", "lab-stp.exp"};

class RepeatedLoad : public SimFixture {
protected:
    void SetUp() override
    {
        // The configuration handlers' hooks, as the control runs the loads.
        installConfig(*engine);
        SimFixture::SetUp();
    }

    // A control's lab and session, started on the fixture's folder.
    struct Control {
        Lab lab;
        SessionState session;
    };
    std::unique_ptr<Control> start()
    {
        auto c = std::make_unique<Control>();
        c->lab.engine = engine;
        initializeEngine(c->session, c->lab, app());
        return c;
    }
    void loadInto(Control& c, const std::string& file) { load(c.session, c.lab, app(), file); }

    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
};

TEST_F(RepeatedLoad, EveryShippedLabLoadsAlikeEveryTime)
{
    for (const char* file : kShippedLabs) {
        SCOPED_TRACE(file);
        auto read = start();
        loadInto(*read, file);
        auto again = start();
        loadInto(*again, file);
        EXPECT_TRUE(sameContent(read->lab, again->lab));
        EXPECT_EQ(stateOf(read->lab, read->session), stateOf(again->lab, again->session));
        // Each control's database is its own: a change to one reaches no other.
        testDatabase(again->lab).execute("DELETE FROM device");
        EXPECT_GT(testDatabase(read->lab).scalar("SELECT count(*) FROM device").toInt(), 0);
        auto third = start();
        loadInto(*third, file);
        EXPECT_TRUE(sameContent(read->lab, third->lab));
    }
}

// The lab is shared by the controls of a process, so a load may start from
// another lab's file, name and picture: a load may not depend on them.
TEST_F(RepeatedLoad, ALoadAfterAnotherLabsVariablesEqualsALoadFromAFreshStart)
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
        auto after = start();
        otherLab(*after);
        loadInto(*after, file);
        auto fresh = start();
        loadInto(*fresh, file);
        EXPECT_TRUE(sameContent(after->lab, fresh->lab));
        EXPECT_EQ(stateOf(after->lab, after->session), stateOf(fresh->lab, fresh->session));
    }
}

TEST_F(RepeatedLoad, EveryStartResetsTheDatabaseAlike)
{
    auto reset = start();
    auto again = start();
    EXPECT_TRUE(sameContent(reset->lab, again->lab));
    EXPECT_EQ(stateOf(reset->lab, reset->session), stateOf(again->lab, again->session));
}

// The tables the engine only reads, as the build fills them: the command
// tree and the shipped lookups. Every other table is one a session may write.
const std::set<std::string> kReadOnlyTables = {
    "tblsublabcmds",  "tblsublabcmds1", "tblsublabcmds2", "tblsublabcmds3", "tblsublabcmds4", "tblsublabcmds5",
    "tblsublabcmds6", "tblsublabcmds7", "tblsublabcmds8", "tblsublabcmds9", "tblevalsyntax",  "cmdhandlers",
    "cmdmasks",       "cmdprocesses",   "prevmodecmds",   "Protocols",      "Protocol_match", "config_template"};

// Whatever a session wrote goes with a reset of the default lab (set_default,
// and "reload" answered No while nothing is saved) and with a load: every
// table then holds what a fresh start, or a fresh start and that load, leaves,
// and so does the lab's and the session's state in memory. Every table the
// database lists gets a row of its own first, but those the engine only reads.
TEST_F(RepeatedLoad, AResetOrALoadLeavesNothingOfTheLinesTyped)
{
    const auto tables = tableContents;
    // A row in every table a session may write, a column added to the loaded
    // lab's variables table, and state a session keeps in memory.
    const auto typeLines = [](Control& c) {
        std::set<std::string> readOnly;
        for (const std::string& table : tablesOf(c.lab)) {
            if (kReadOnlyTables.count(table)) {
                readOnly.insert(table);
                continue;
            }
            testDatabase(c.lab).execute("INSERT INTO " + platform::db::quoteIdentifier(table) + " DEFAULT VALUES");
        }
        // The database holds every table the engine only reads.
        EXPECT_EQ(readOnly, kReadOnlyTables);
        testDatabase(c.lab).execute("ALTER TABLE routervariables ADD COLUMN Leftover TEXT");
        c.lab.vtpRevision = 7;
        c.session.originHostName = c.session.originDeviceName = "Leftover";
    };
    std::vector<std::pair<std::string, std::function<void(Control&)>>> cases = {
        {"reset", [](Control& c) { resetDefaultLab(c.session, c.lab); }},
    };
    for (const char* file : kShippedLabs) cases.emplace_back(file, [this, file](Control& c) { loadInto(c, file); });
    for (const auto& [what, after] : cases) {
        SCOPED_TRACE(what);
        auto typed = start();
        typeLines(*typed);
        after(*typed);
        auto fresh = start();
        after(*fresh);
        const auto left = tables(typed->lab), expected = tables(fresh->lab);
        EXPECT_EQ(left.size(), expected.size());
        for (const auto& [table, rows] : expected) EXPECT_EQ(left.at(table), rows) << table;
        EXPECT_EQ(stateOf(typed->lab, typed->session), stateOf(fresh->lab, fresh->session));
    }
}

// set_default after a lab was loaded puts the default lab in force, as a start does.
TEST_F(RepeatedLoad, AResetAfterALoadLeavesWhatAStartLeaves)
{
    auto loaded = start();
    loadInto(*loaded, "lab-vlan.con");
    resetDefaultLab(loaded->session, loaded->lab);
    auto fresh = start();
    resetDefaultLab(fresh->session, fresh->lab);
    EXPECT_FALSE(loaded->lab.labSetInForce());
    EXPECT_EQ(tableContents(loaded->lab), tableContents(fresh->lab));
    EXPECT_EQ(loaded->session.deviceName, fresh->session.deviceName);
    EXPECT_EQ(loaded->session.hostName, fresh->session.hostName);
}

TEST_F(RepeatedLoad, AnEditedLabFileIsReadAgain)
{
    auto first = start();
    loadInto(*first, "lab-ospf.con");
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
    loadInto(*second, "lab-ospf.con");
    EXPECT_EQ(second->session.hostName, "Edited");
    EXPECT_NE(first->session.hostName, "Edited");
}

TEST_F(RepeatedLoad, ALoadOntoAChangedDatabaseOrWithAnotherHookFollowsThem)
{
    auto first = start();
    loadInto(*first, "lab-vlan.con");

    // A variable added to the template since the start: the load builds its row.
    auto changed = start();
    testDatabase(changed->lab).execute("INSERT INTO config_template (Config_Variable) VALUES ('added_variable')");
    loadInto(*changed, "lab-vlan.con");
    EXPECT_EQ(testDatabase(changed->lab).scalar("SELECT count(*) FROM routervariables WHERE Config_Variable = 'added_variable'").toInt(), 1);

    // The same load, with the same start, under another switch-attachment hook.
    engine->hooks.buildSwRiplist = [](Lab& lab) { testDatabase(lab).execute("DELETE FROM sw_riplist"); };
    auto otherHook = start();
    loadInto(*otherHook, "lab-vlan.con");
    EXPECT_EQ(testDatabase(otherHook->lab).scalar("SELECT count(*) FROM sw_riplist").toInt(), 0);
}

TEST_F(RepeatedLoad, AnotherDatabaseFileIsResetAndLoadedAfresh)
{
    auto first = start();
    loadInto(*first, "lab-nat.con");
    // The same folder's database file, changed on disk: the start and the load
    // read it. A variable row of the template is one of the default lab's too.
    {
        auto file = platform::db::Database::open((dir / "commandsbackup.mdb").string());
        file->execute("INSERT INTO config_template (Config_Variable) VALUES ('from_the_file')");
        file->execute("INSERT INTO routervariables_def (Config_Variable) VALUES ('from_the_file')");
    }
    auto second = start();
    EXPECT_EQ(testDatabase(second->lab).scalar("SELECT count(*) FROM config_template WHERE Config_Variable = 'from_the_file'").toInt(), 1);
    loadInto(*second, "lab-nat.con");
    EXPECT_EQ(testDatabase(second->lab).scalar("SELECT count(*) FROM routervariables WHERE Config_Variable = 'from_the_file'").toInt(), 1);
}

TEST_F(RepeatedLoad, ALoadInsideTheCallersTransactionFails)
{
    auto first = start();
    loadInto(*first, "lab-acl.con");
    // A load runs in a transaction of its own, so one inside the caller's fails
    // and leaves the database to the caller's transaction.
    auto inside = start();
    const std::string reset = testDatabase(inside->lab).image();
    testDatabase(inside->lab).begin();
    EXPECT_ANY_THROW(loadConLab(inside->session, inside->lab, app(), "lab-acl.con"));
    testDatabase(inside->lab).rollback();
    EXPECT_TRUE(platform::db::Database::sameContent(testDatabase(inside->lab).image(), reset));
    EXPECT_FALSE(inside->lab.labSetInForce());
}

// ---- every field of the session state ------------------------------------------

TEST(SessionFields, TheListsNameEveryFieldOfTheSessionState)
{
    EXPECT_EQ(deviceContextFields().size(), initialiserCount<DeviceContext>());
    EXPECT_EQ(modeContextFields().size(), initialiserCount<ModeContext>());
    // The session state's two bases take one initialiser each.
    EXPECT_EQ(sessionOwnFields().size() + 2, initialiserCount<SessionState>());
    // Each value set differs from a new session's.
    for (const SessionField& f : everySessionField()) {
        SessionState set;
        f.set(set);
        EXPECT_FALSE(f.same(set, SessionState{})) << f.name;
    }
}

// A load leaves every field of the session as a fresh start followed by that
// load does, whatever a session left in it before: its mode, a password being
// asked, a pause, the telnet session numbers. The command history alone is
// kept ("show history" and the Up key go on with it).
TEST_F(RepeatedLoad, ALoadLeavesEverySessionFieldAsAFreshStartAndThatLoadDo)
{
    for (const char* file : {"lab-ospf.con", "lab-stp.exp"}) {
        SCOPED_TRACE(file);
        auto typed = start();
        for (const SessionField& f : everySessionField()) f.set(typed->session);
        const std::vector<std::string> history = typed->session.history;
        loadInto(*typed, file);
        auto fresh = start();
        loadInto(*fresh, file);
        for (const SessionField& f : everySessionField()) {
            if (f.name == "history") EXPECT_EQ(typed->session.history, history);
            else EXPECT_TRUE(f.same(typed->session, fresh->session)) << f.name;
        }
    }
}

// A load that fails leaves the session exactly as it was, every field of it.
TEST_F(RepeatedLoad, AFailedLoadLeavesEverySessionFieldAsItWas)
{
    writeLab("broken.con", crlf({"<KR-11>", "<R1>", "hostname:R1", "<9999>"}));
    auto c = start();
    loadInto(*c, "lab-ospf.con");
    for (const SessionField& f : everySessionField()) f.set(c->session);
    const SessionState before = c->session;
    EXPECT_THROW(loadConLab(c->session, c->lab, app(), "broken.con"), LabError);
    EXPECT_THROW(loadConLab(c->session, c->lab, app(), "nosuch.con"), LabError);
    for (const SessionField& f : everySessionField()) EXPECT_TRUE(f.same(c->session, before)) << f.name;
}

TEST_F(RepeatedLoad, AFailedLoadFailsEveryTime)
{
    writeLab("broken.con", crlf({"<KR-11>", "<R1>", "hostname:R1", "<9999>"}));
    for (int i = 0; i < 2; ++i) {
        auto c = start();
        EXPECT_THROW(loadConLab(c->session, c->lab, app(), "broken.con"), LabError);
        EXPECT_FALSE(c->lab.labSetInForce());
    }
}

} // namespace
} // namespace kestrun::test
