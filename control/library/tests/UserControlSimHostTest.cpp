// A host registers the control library, creates UserControlSim by its ProgID
// and drives it only through late-bound calls, as the exam windows do.
#include "db/Database.h"
#include "dispatch/ClassRegistry.h"
#include "dispatch/Dispatch.h"
#include "registry/Registry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform::dispatch;

const char* const kProgId = "Kestrun.UserControlSim";
const std::string kBanner = "Press \"Enter\" to start";

// The test program's one application (created by its main before any test).
QApplication& application() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kestrun-host-" + std::to_string(rd()));
        fs::create_directories(dir / "userconf_files");
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt"})
            fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, dir / file);
        for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_SOURCE_DIR) / "data" / "userconf_files"))
            fs::copy_file(e.path(), dir / "userconf_files" / e.path().filename());
        registry = std::make_unique<platform::Registry>((dir / "registry.ini").string());
        ASSERT_EQ(registerServer(KESTRUN_LIBRARY, *registry), "");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::shared_ptr<Control> create()
    {
        std::string error;
        auto c = createControl(*registry, kProgId, &error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    static std::string text(Control& c) { return c.call("copytofile").value.toString(); }
    void start(Control& c)
    {
        ASSERT_TRUE(c.put("SetStdExePath", Variant(dir.string())).ok());
        auto r = c.call("InitializeControl");
        ASSERT_TRUE(r.ok()) << r.description;
    }

    fs::path dir;
    std::unique_ptr<platform::Registry> registry;
};

TEST_F(Host, RegistrationRecordsTheClassAndItsLibrary)
{
    auto entry = lookupClass(*registry, kProgId);
    EXPECT_EQ(entry.classId, "{6F1C3A52-7D4E-4B8A-9C21-5E3B7A9D0F14}");
    EXPECT_EQ(fs::canonical(entry.libraryPath), fs::canonical(KESTRUN_LIBRARY));
    EXPECT_EQ(unregisterServer(KESTRUN_LIBRARY, *registry), "");
    std::string error;
    EXPECT_EQ(createControl(*registry, kProgId, &error), nullptr);
    EXPECT_NE(error.find("not registered"), std::string::npos);
    // A host start-up registers the library when its class is missing.
    EXPECT_EQ(ensureRegistered(kProgId, KESTRUN_LIBRARY, *registry), "");
    EXPECT_TRUE(createControl(*registry, kProgId));
}

TEST_F(Host, MembersCarryTheirDispatchIds)
{
    auto c = create();
    ASSERT_TRUE(c);
    const std::pair<const char*, DispId> ids[] = {
        {"InitializeControl", 0x6003001E}, {"set_default", 0x60030021}, {"SetStdExePath", 0x68030000},
        {"loadexhibit", 0x60030022}, {"loadconffile", 0x60030023}, {"net_des_fromfile", 0x60030024},
        {"vlanadd_fromfile", 0x60030025}, {"delcolumn", 0x60030028}, {"device_id_populate", 0x60030029},
        {"macadd_fromfile", 0x6003002B}, {"port_security_fromfile", 0x6003002C}, {"framemap_fromfile", 0x6003002D},
        {"intdev_fromfile", 0x6003002E}, {"intdet_fromfile", 0x6003002F}, {"vlink_fromfile", 0x60030030},
        {"nat_device_fromfile", 0x60030031}, {"natmap_fromfile", 0x60030032}, {"acclist_fromfile", 0x60030033},
        {"ExtAclistfromfile", 0x60030034}, {"mac_add_from_fileforrouter", 0x60030035},
        {"IPv6info_fromfile", 0x60030036}, {"DHCPinfo_fromfile", 0x60030037}, {"bgpinfo_fromfile", 0x60030038},
        {"routeredistinfo_fromfile", 0x60030039}, {"devcoordinates_fromconfigfile", 0x6003003A},
        {"bgpneginfo_fromfile", 0x6003003B}, {"exppathfromfile", 0x6003003C}, {"natpool_fromfile", 0x6003003D},
        {"openfile", 0x6003003E}, {"loadexpfile", 0x6003004D}, {"subint_fromfile", 0x60030050},
        {"spanningtreeswmacaddr_fromfile", 0x60030051}, {"devcoordinates_fromfile", 0x60030052},
        {"Dispshans", 0x60030056}, {"cleartextcontent", 0x60030057}, {"DispSimufcont", 0x60030058},
        {"copytofile", 0x6003005A}, {"checkanswer", 0x6003005B},
        {"sessiontranscript", 0x6003005C}};
    const auto& members = c->typeInfo().members();
    ASSERT_EQ(members.size(), 40u);
    EXPECT_EQ(c->typeInfo().name(), "_UserControlSim");
    for (const auto& [name, id] : ids) EXPECT_EQ(c->typeInfo().idOfName(name), id) << name;
    // Type-library order is the order of the ids.
    for (std::size_t i = 1; i < members.size(); ++i)
        if (members[i].id != 0x68030000 && members[i - 1].id != 0x68030000)
            EXPECT_LT(static_cast<std::uint32_t>(members[i - 1].id), static_cast<std::uint32_t>(members[i].id));
}

TEST_F(Host, TheHostCallOrderGivesTheBannerAndTheLab)
{
    auto c = create();
    ASSERT_TRUE(c);
    // Nothing works before InitializeControl in a fresh process, and the folder starts empty.
    EXPECT_EQ(c->get("SetStdExePath").value.toString(), "");
    EXPECT_FALSE(c->call("set_default").ok());
    start(*c);
    EXPECT_EQ(text(*c), kBanner);
    Args lab{Variant("lab-ospf.con")};
    auto r = c->call("loadconffile", lab);
    ASSERT_TRUE(r.ok()) << r.description;
    EXPECT_EQ(lab[0].toString(), "lab-ospf.con");
    // A second InitializeControl writes the banner again at the start of the text.
    ASSERT_TRUE(c->call("InitializeControl").ok());
    EXPECT_EQ(text(*c), kBanner + kBanner);
    Args exp{Variant("lab-frame.exp")};
    EXPECT_TRUE(c->invoke(0x6003004D, MemberKind::Method, exp).ok());
}

TEST_F(Host, AFailedLoadIsReportedToTheHostAndTheConsole)
{
    auto c = create();
    ASSERT_TRUE(c);
    start(*c);
    for (const char* name : {"nosuch.con", "../registry.ini"}) {
        Args a{Variant(name)};
        auto r = c->call("loadconffile", a);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.code, DispException);
        EXPECT_NE(r.description.find(name), std::string::npos) << r.description;
        EXPECT_NE(text(*c).find(name), std::string::npos);
    }
    // Readers called by the host stay inside "userconf_files" too.
    Args outside{Variant((dir / "registry.ini").string())};
    EXPECT_FALSE(c->call("vlanadd_fromfile", outside).ok());
    Args inside{Variant((dir / "userconf_files" / "lab-vlan.con").string())};
    EXPECT_TRUE(c->call("net_des_fromfile", inside).ok());
}

// Without one of its command tables the simulator could only do nothing:
// starting fails and says which table is missing or empty.
TEST_F(Host, ASimulatorDatabaseWithoutACommandTableIsRefusedInASentence)
{
    const fs::path file = dir / "commandsbackup.mdb";
    const fs::path pristine = dir / "pristine.mdb";
    fs::copy_file(file, pristine);
    for (const char* table : {"cmdhandlers", "tblsublabcmds", "tblevalsyntax"}) {
        SCOPED_TRACE(table);
        fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
        platform::db::Database::open(file.string())->execute("DROP TABLE " + std::string(table));
        auto c = create();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->put("SetStdExePath", Variant(dir.string())).ok());
        auto r = c->call("InitializeControl");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.description.find("has no table " + std::string(table) + ": it is damaged"), std::string::npos)
            << r.description;
    }
    // Emptied, the handler table would make every line silently do nothing,
    // the first-word table every line "not found", and a deeper level's table
    // every line that goes on to it (its level above leads on to it): refused
    // the same way.
    for (const char* table : {"cmdhandlers", "tblsublabcmds", "tblsublabcmds1", "tblsublabcmds5", "tblsublabcmds9"}) {
        SCOPED_TRACE(table);
        fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
        platform::db::Database::open(file.string())->execute("DELETE FROM " + std::string(table));
        auto c = create();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->put("SetStdExePath", Variant(dir.string())).ok());
        auto r = c->call("InitializeControl");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.description.find("has an empty table " + std::string(table) + ": it is damaged"), std::string::npos)
            << r.description;
    }
}

// A simulator database whose rows the console could not run is refused at
// start in a sentence, as an emptied table is: each table is damaged in turn
// (a row of each command level drawn by a seeded draw) with a word, a NULL, a
// blob, a flag that is no flag and a doubled row.
TEST_F(Host, ASimulatorDatabaseWithRowsItCannotRunIsRefusedInASentence)
{
    const fs::path file = dir / "commandsbackup.mdb";
    const fs::path pristine = dir / "pristine.mdb";
    fs::copy_file(file, pristine);
    struct Damage {
        std::string sql;
        std::string reason;
    };
    std::vector<Damage> damages = {
        {"UPDATE cmdhandlers SET handler = NULL", "has a table cmdhandlers with a row that names no handler"},
        {"UPDATE cmdhandlers SET handler = 'noSuchHandler' WHERE rowid = 7",
         "has a table cmdhandlers with a row naming the handler \"noSuchHandler\", which no code provides"},
        {"DELETE FROM tblevalsyntax", "has an empty table tblevalsyntax"},
        {"DELETE FROM device_def", "has an empty table device_def"},
        {"DELETE FROM int_det_def", "has an empty table int_det_def"},
        // Rows a line could not run with: no placeholder rules, no process
        // names or one no code knows, a device without a name, a tree row or
        // an interface template pointing nowhere.
        {"UPDATE tblevalsyntax SET syntax = NULL", "has a table tblevalsyntax with a row whose syntax is empty (row 1)"},
        {"DELETE FROM cmdprocesses", "has an empty table cmdprocesses"},
        // Without its mask rows every mask would be taken unchecked.
        {"DELETE FROM cmdmasks", "has an empty table cmdmasks"},
        {"UPDATE cmdmasks SET [index] = 99999 WHERE rowid = 1",
         "has a table cmdmasks with a row whose index 99999 is not an index of tblsublabcmds2"},
        {"UPDATE cmdprocesses SET process = 'isis' WHERE [index] = 67",
         "has a table cmdprocesses with a row whose process \"isis\" is not a routing process this program knows (row 3)"},
        {"DELETE FROM cmdprocesses WHERE process = 'rip'",
         "has a table cmdprocesses with no process of its own for a row of the first word \"network\", which more than "
         "one process reads at the prompt \"(config-router)#\""},
        {"UPDATE device_def SET Device_Name = NULL WHERE Device_Name = 'R1'",
         "has a table device_def with a row whose Device_Name is empty (row 1)"},
        {"UPDATE tblsublabcmds1 SET ref = 99999 WHERE rowid = 2",
         "has a table tblsublabcmds1 with a row whose ref \"99999\" names no index of tblsublabcmds (row 2)"},
        {"UPDATE int_det_def SET ref = 99 WHERE rowid = 1",
         "has a table int_det_def with a row whose ref \"99\" names no index of int_device_def (row 1)"},
    };
    std::mt19937 draw(85);
    const auto db = platform::db::Database::open(pristine.string());
    for (int level = 0; level < 10; ++level) {
        const std::string table = level == 0 ? "tblsublabcmds" : "tblsublabcmds" + std::to_string(level);
        const auto rows = db->scalar("SELECT count(*) FROM " + table).toInt();
        ASSERT_GT(rows, 0) << table;
        const auto offset = std::uniform_int_distribution<long long>(0, rows - 1)(draw);
        const std::string which = " WHERE rowid = (SELECT rowid FROM " + table + " ORDER BY rowid LIMIT 1 OFFSET "
                                  + std::to_string(offset) + ")";
        const std::string flag = level == 0 ? "enabled" : "execute";
        damages.push_back({"UPDATE " + table + " SET [index] = 'one'" + which,
                           "has a table " + table + " with a row whose index \"one\" is not a whole number"});
        damages.push_back({"UPDATE " + table + " SET ref = x'00ff'" + which,
                           "has a table " + table + " with a row whose ref"});
        damages.push_back({"UPDATE " + table + " SET command = NULL" + which,
                           "has a table " + table + " with a row whose command is empty"});
        damages.push_back({"UPDATE " + table + " SET " + flag + " = 'yes please'" + which,
                           "has a table " + table + " with a row whose " + flag
                               + " \"yes please\" is not a flag (1, 0 or -1)"});
        damages.push_back({"INSERT INTO " + table + " SELECT * FROM " + table + which,
                           "has a table " + table + " with the index"});
    }
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.sql);
        fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
        platform::db::Database::open(file.string())->execute(damage.sql);
        auto c = create();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->put("SetStdExePath", Variant(dir.string())).ok());
        auto r = c->call("InitializeControl");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.description.find(damage.reason), std::string::npos) << r.description;
        EXPECT_NE(r.description.find(": it is damaged or belongs to another version of the program."), std::string::npos)
            << r.description;
    }
}

// Without its show templates a start would print nothing for most shows:
// a missing or unreadable "showcommands.txt" is refused in a sentence.
TEST_F(Host, AStartWithoutReadableShowTemplatesIsRefusedInASentence)
{
    const fs::path templates = dir / "showcommands.txt";
    const std::string sentence =
        "The show templates \"" + templates.string() + "\" cannot be read: the simulator cannot start without them.";
    fs::remove(templates);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "missing" : "a folder in its place");
        if (attempt == 1) fs::create_directory(templates);
        auto c = create();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->put("SetStdExePath", Variant(dir.string())).ok());
        auto r = c->call("InitializeControl");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.description.find(sentence), std::string::npos) << r.description;
    }
    fs::remove(templates);
    fs::copy_file(fs::path(QUILLOR_APP_DIR) / "showcommands.txt", templates);
    auto c = create();
    ASSERT_TRUE(c);
    start(*c);
}

TEST_F(Host, StartingRemovesTheCopiesOfKilledCopyDialogsOnly)
{
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const fs::path killed = dir / ("r1cfg.txt.tmp" + std::to_string(dead));
    const fs::path writing = dir / ("r2cfg.txt.tmp" + std::to_string(running));
    for (const auto& p : {killed, writing}) std::ofstream(p) << "hostname R1\r\n";
    auto c = create();
    ASSERT_TRUE(c);
    start(*c);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(writing));
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

TEST_F(Host, InstancesShareTheLabButNotTheirText)
{
    auto a = create();
    auto b = create();
    ASSERT_TRUE(a && b);
    start(*a);
    // b never initialised: it works on the connection a opened.
    ASSERT_TRUE(b->put("SetStdExePath", Variant(dir.string())).ok());
    Args lab{Variant("lab-nat.con")};
    ASSERT_TRUE(b->call("loadconffile", lab).ok());
    Args shown{Variant("answer text")};
    ASSERT_TRUE(b->call("DispSimufcont", shown).ok());
    EXPECT_EQ(text(*b), "answer text");
    EXPECT_EQ(text(*a), kBanner);
    ASSERT_TRUE(a->call("cleartextcontent").ok());
    EXPECT_EQ(text(*a), kBanner);
    EXPECT_EQ(b->get("SetStdExePath").value.toString(), dir.string());
}

// The controls hold the lab they share: once the last one is gone, nothing
// of it is left, and a control made after that works on a lab of its own,
// which has no connection until it is initialised.
TEST_F(Host, TheLabGoesWithTheLastControl)
{
    auto a = create();
    ASSERT_TRUE(a);
    start(*a);
    Args lab{Variant("lab-nat.con")};
    ASSERT_TRUE(a->call("loadconffile", lab).ok());
    a.reset();
    auto b = create();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->put("SetStdExePath", Variant(dir.string())).ok());
    EXPECT_FALSE(b->call("loadconffile", lab).ok());
    start(*b);
    EXPECT_TRUE(b->call("loadconffile", lab).ok());
}

// Keys typed into a control's console; "\n" is Enter.
void typeInto(QWidget* control, const std::string& keys)
{
    QWidget* target = control;
    if (auto* plain = control->findChild<QPlainTextEdit*>()) target = plain;
    for (char ch : keys) {
        const int key = ch == '\n' ? Qt::Key_Return : (ch == ' ' ? Qt::Key_Space : Qt::Key_A);
        const QString text = ch == '\n' ? QStringLiteral("\r") : QString(QChar(ch));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }
}

// A lab loaded through one control starts every other console on the lab
// afresh: the banner waits, and the session starts on the device the load
// made current.
TEST_F(Host, ALabLoadedThroughOneControlStartsTheOthersAfresh)
{
    auto a = create();
    auto b = create();
    ASSERT_TRUE(a && b);
    QWidget window;
    QWidget* aWidget = a->widget(&window);
    ASSERT_NE(aWidget, nullptr);
    start(*a);
    start(*b);
    typeInto(aWidget, "\nenable\n");
    ASSERT_TRUE(text(*a).ends_with("R1#\r\n")) << text(*a);
    Args lab{Variant("lab-vlan.con")};
    ASSERT_TRUE(b->call("loadconffile", lab).ok());
    EXPECT_TRUE(text(*a).ends_with("R1#\r\n" + kBanner)) << text(*a);
    typeInto(aWidget, "\nenable\nconfigure terminal\nhostname ZZ\n");
    EXPECT_TRUE(text(*a).ends_with(kBanner + "\r\nR1>enable\r\nR1#configure terminal\r\nR1(config)#hostname ZZ\r\n\r\nZZ(config)#\r\n"))
        << text(*a);
    EXPECT_EQ(text(*b), kBanner) << "the loading console waits for Enter";
}

TEST_F(Host, TheControlHandsItsWidgetToTheHost)
{
    auto c = create();
    ASSERT_TRUE(c);
    QWidget window;
    QWidget* w = c->widget(&window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &window);
    EXPECT_EQ(c->widget(&window), w);
}

// The whole path through the library: the host's calls, then a key typed
// into the control's own console.
TEST_F(Host, EnterStartsTheConsoleOnTheLabsFirstDevice)
{
    auto c = create();
    ASSERT_TRUE(c);
    QWidget window;
    QWidget* w = c->widget(&window);
    ASSERT_NE(w, nullptr);
    start(*c);
    Args lab{Variant("lab-ospf.con")};
    ASSERT_TRUE(c->call("loadconffile", lab).ok());
    QWidget* target = w;
    if (auto* edit = w->findChild<QTextEdit*>()) target = edit;
    else if (auto* plain = w->findChild<QPlainTextEdit*>()) target = plain;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    const std::string shown = text(*c);
    EXPECT_EQ(shown.rfind(kBanner, 0), 0u) << shown;
    EXPECT_NE(shown.find("R1>"), std::string::npos) << shown;
}

} // namespace
