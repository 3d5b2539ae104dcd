#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(Registry, ValuesPersistAcrossInstancesAndKeysIgnoreCase)
{
    auto file = fs::temp_directory_path() / ("reg-" + std::to_string(::getpid()) + ".ini");
    fs::remove(file);
    {
        platform::Registry r(file.string());
        r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "DBQ", "/opt/app/Tarvex-Prelo.mdb");
        r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "Description", "line1\nline2 \\ end");
    }
    platform::Registry again(file.string());
    EXPECT_EQ(again.value("software\\odbc\\odbc.ini\\TVOQ", "dbq").value_or(""), "/opt/app/Tarvex-Prelo.mdb");
    EXPECT_EQ(again.value("Software/ODBC/ODBC.INI/tvoq", "Description").value_or(""), "line1\nline2 \\ end");
    EXPECT_FALSE(again.value("Software\\ODBC\\ODBC.INI\\tvoq", "Missing").has_value());
    EXPECT_EQ(again.valueOr("Nothing", "x", "fallback"), "fallback");
    again.removeKey("Software\\ODBC\\ODBC.INI\\tvoq");
    EXPECT_FALSE(platform::Registry(file.string()).keyExists("Software\\ODBC\\ODBC.INI\\tvoq"));
    fs::remove(file);
}

// The settings are written as a new file under a name of this process and
// renamed over the old one: something left at a fixed temporary name (a
// folder, another program's half-written file) neither stops the write nor
// is taken over.
TEST(Registry, SavingDoesNotDependOnAFixedTemporaryName)
{
    const auto folder = fs::temp_directory_path() / ("reg-tmp-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "registry.ini.tmp");
    const auto file = folder / "registry.ini";
    platform::Registry(file.string()).setValue("Software\\Prelavorium\\Feedback", "Url", "http://example.invalid/");
    EXPECT_EQ(platform::Registry(file.string()).value("Software\\Prelavorium\\Feedback", "Url").value_or(""),
              "http://example.invalid/");
    EXPECT_TRUE(fs::is_directory(folder / "registry.ini.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    fs::remove_all(folder);
}

namespace {
// A process id that no longer runs: a child that has ended and been reaped.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

ino_t inodeOf(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

// A start killed while it wrote the settings left registry.ini.tmp<pid>: the
// next start removes the copies of writers that no longer run, and only the
// settings file's own (another file's copies and a running writer's stay).
TEST(Registry, OpeningRemovesTheCopiesOfKilledWrites)
{
    const auto folder = fs::temp_directory_path() / ("reg-left-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto file = folder / "registry.ini";
    const std::string dead = std::to_string(endedProcess());
    struct Case { std::string name; bool removed; };
    const Case cases[] = {
        {"registry.ini.tmp" + dead, true},
        {"registry.ini.tmp" + std::to_string(::getpid()), false},   // a writer that runs
        {"other.ini.tmp" + dead, false},                            // another file's copy
        {"registry.ini.tmp" + dead + "x", false},
        {"registry.ini", false},
    };
    for (const auto& c : cases) std::ofstream(folder / c.name) << "[x]\n";
    platform::Registry r(file.string());
    for (const auto& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    fs::remove_all(folder);
}

// Start-up sets some twenty values: under one batch the file is written once,
// at its end; a value set to what it already is writes nothing at all.
TEST(Registry, ABatchOfValuesIsWrittenOnceAndAnUnchangedValueNotAtAll)
{
    const auto folder = fs::temp_directory_path() / ("reg-batch-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const auto file = folder / "registry.ini";
    platform::Registry r(file.string());
    {
        platform::Registry::Batch batch(r);
        for (int i = 0; i < 20; ++i) r.setValue("Software\\Prelavorium\\Settings", "v" + std::to_string(i), "x");
        {
            platform::Registry::Batch inner(r);
            r.setValue("Software\\Prelavorium\\Jet", "Threads", "3");
        }
        EXPECT_FALSE(fs::exists(file)) << "written before the batch ended";
        EXPECT_EQ(r.valueOr("Software\\Prelavorium\\Settings", "v7", ""), "x");
    }
    EXPECT_EQ(platform::Registry(file.string()).valueOr("Software\\Prelavorium\\Jet", "Threads", ""), "3");
    const ino_t written = inodeOf(file);
    {
        platform::Registry::Batch batch(r);
        r.setValue("Software\\Prelavorium\\Jet", "Threads", "3");
    }
    r.setValue("Software\\Prelavorium\\Settings", "v1", "x");
    EXPECT_EQ(inodeOf(file), written) << "an unchanged value rewrote the file";
    r.setValue("Software\\Prelavorium\\Settings", "v1", "y");
    EXPECT_NE(inodeOf(file), written);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // The start saves its batch's values before the batch ends, to know whether
    // the file took them; nothing kept, nothing is written, and what follows
    // waits for the batch's end again.
    {
        platform::Registry::Batch batch(r);
        r.setValue("Software\\Prelavorium\\Settings", "v2", "saved early");
        r.saveChanges();
        EXPECT_EQ(platform::Registry(file.string()).valueOr("Software\\Prelavorium\\Settings", "v2", ""), "saved early");
        const ino_t early = inodeOf(file);
        r.saveChanges();
        EXPECT_EQ(inodeOf(file), early) << "a save of nothing rewrote the file";
        r.setValue("Software\\Prelavorium\\Settings", "late", "at the end");
        EXPECT_EQ(platform::Registry(file.string()).valueOr("Software\\Prelavorium\\Settings", "late", ""), "");
    }
    EXPECT_EQ(platform::Registry(file.string()).valueOr("Software\\Prelavorium\\Settings", "late", ""), "at the end");
    fs::remove_all(folder);
}

// A save changes only what the program changed: the user's own lines (a
// comment, lines before the first section, a path with backslashes, the
// order of sections and values) come back as they were, and a settings file
// reached by a symbolic link is written through the link.
TEST(Registry, ASaveKeepsWhatTheProgramDidNotWrite)
{
    const auto folder = fs::temp_directory_path() / ("reg-keep-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "real");
    const auto target = folder / "real" / "registry.ini";
    const auto link = folder / "registry.ini";
    fs::create_symlink(fs::path("real") / "registry.ini", link);
    // The user's lines up to the end of the section the program adds a value to.
    const std::string userLines = "; settings of the user\n"
                                  "lead=before any section\n"
                                  "[zeta]\n"
                                  "note=C:\\Program Files\\Quillor\\x.txt\n"
                                  "; about b\n"
                                  "B=2\n"
                                  "a=1\n";
    std::ofstream(target, std::ios::binary) << userLines + "\n[Software\\Prelavorium\\Feedback]\nUrl=http://old.invalid/\n";
    const auto contents = [&target] {
        std::ifstream in(target, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    {
        platform::Registry r(link.string());
        EXPECT_EQ(r.value("zeta", "note").value_or(""), "C:\\Program Files\\Quillor\\x.txt");
        r.setValue("Software\\Prelavorium\\Feedback", "Url", "http://new.invalid/");
        r.setValue("zeta", "c", "3");
        r.setValue("Software\\Prelavorium\\Other", "Path", "D:\\data\n");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(), userLines
                              + "c=3\n"
                                "\n"
                                "[Software\\Prelavorium\\Feedback]\n"
                                "Url=http://new.invalid/\n"
                                "[software\\prelavorium\\other]\n"
                                "path=D:\\\\data\\n\n"
                                "\n");
    platform::Registry again(link.string());
    EXPECT_EQ(again.value("zeta", "note").value_or(""), "C:\\Program Files\\Quillor\\x.txt");
    EXPECT_EQ(again.value("Software\\Prelavorium\\Other", "Path").value_or(""), "D:\\data\n");
    again.removeKey("zeta");
    const std::string removed = contents();
    EXPECT_EQ(removed.find("zeta"), std::string::npos);
    EXPECT_EQ(removed.rfind("; settings of the user\nlead=before any section\n[Software", 0), 0u) << removed;
    fs::remove_all(folder);
}

namespace {
mode_t modeOf(const fs::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
// A new empty folder of this process under the temporary folder.
fs::path emptyFolder(const std::string& prefix)
{
    const auto folder = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

// The settings hold the database password: a rewrite keeps the mode the file
// had, and a file the program makes is readable by its owner only.
TEST(Registry, ARewriteKeepsTheFileModeAndANewFileIsTheOwnersOnly)
{
    const auto folder = emptyFolder("reg-mode-");
    const auto file = folder / "registry.ini";
    platform::Registry(file.string()).setValue("Software\\Prelavorium\\Settings", "DatabasePassword", "secret");
    EXPECT_EQ(modeOf(file), 0600u);
    for (mode_t mode : {0600u, 0640u, 0604u, 0664u}) {
        SCOPED_TRACE(mode);
        fs::permissions(file, static_cast<fs::perms>(mode));
        platform::Registry r(file.string());
        r.setValue("Software\\Prelavorium\\Settings", "DatabasePassword", "changed" + std::to_string(mode));
        EXPECT_EQ(r.unsavedReason(), "");
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(platform::Registry(file.string()).valueOr("Software\\Prelavorium\\Settings", "DatabasePassword", ""),
                  "changed" + std::to_string(mode));
    }
    // Another user's file, rewritten by a program that may give it back
    // (the administrator's), keeps its owner.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
        platform::Registry(file.string()).setValue("Software\\Prelavorium\\Settings", "DatabasePassword", "other");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4343u);
    }
    fs::remove_all(folder);
}

// A file the user made read-only is left as it is, whoever runs the program;
// the changed values stay in the store for this run and the reason is told.
TEST(Registry, AReadOnlyFileIsNotReplacedAndTheChangesAreKeptForTheRun)
{
    const auto folder = emptyFolder("reg-ro-");
    const auto file = folder / "registry.ini";
    const std::string before = "[software\\odbc\\odbc.ini\\tvoq]\ndbq=/old/Tarvex-Prelo.mdb\n";
    std::ofstream(file, std::ios::binary) << before;
    fs::permissions(file, static_cast<fs::perms>(0444));
    platform::Registry r(file.string());
    r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "DBQ", "/new/Tarvex-Prelo.mdb");
    r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "UID", "admin");
    EXPECT_EQ(contentsOf(file), before);
    EXPECT_EQ(modeOf(file), 0444u);
    EXPECT_EQ(r.valueOr("Software\\ODBC\\ODBC.INI\\tvoq", "DBQ", ""), "/new/Tarvex-Prelo.mdb");
    EXPECT_EQ(r.valueOr("Software\\ODBC\\ODBC.INI\\tvoq", "UID", ""), "admin");
    EXPECT_EQ(r.unsavedReason(), "The settings file \"" + file.string()
                                     + "\" is read-only: the changed settings are kept until the program ends and are "
                                       "not saved.");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "a copy was left";
    // Made writable again, the next save writes everything the run changed.
    fs::permissions(file, static_cast<fs::perms>(0600));
    r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "FIL", "MS Access");
    EXPECT_EQ(r.unsavedReason(), "");
    platform::Registry again(file.string());
    EXPECT_EQ(again.valueOr("Software\\ODBC\\ODBC.INI\\tvoq", "DBQ", ""), "/new/Tarvex-Prelo.mdb");
    EXPECT_EQ(again.valueOr("Software\\ODBC\\ODBC.INI\\tvoq", "UID", ""), "admin");
    fs::remove_all(folder);
}

// A key's default value (the line with an empty name) is a value like any
// other: replaced in place, never written a second time. Starts that write
// the same values, with a changed path or from two application folders that
// share the file, leave it the size it had.
TEST(Registry, AKeysDefaultValueIsReplacedInPlaceAndRewritesNeverGrowTheFile)
{
    const auto folder = emptyFolder("reg-default-");
    const auto file = folder / "registry.ini";
    // What a start writes: the library's registration and the data source.
    const auto start = [&](const std::string& appFolder) {
        platform::Registry r(file.string());
        platform::Registry::Batch batch(r);
        r.setValue("Software\\Classes\\TypeLib\\{lib}\\1.0", "", "Usercontrolforsimulator");
        r.setValue("Software\\Classes\\TypeLib\\{lib}\\1.0", "Path", appFolder + "/libkestrun.so");
        r.setValue("Software\\Classes\\Interface\\{if}", "", "_UserControlSim");
        r.setValue("Software\\Classes\\Interface\\{ev}", "", "__UserControlSim");
        r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "DBQ", appFolder + "/Tarvex-Prelo.mdb");
    };
    start("/opt/a");
    const auto size = fs::file_size(file);
    for (const char* app : {"/opt/b", "/opt/a", "/opt/b", "/opt/b", "/opt/a"}) {
        SCOPED_TRACE(app);
        start(app);
        EXPECT_EQ(fs::file_size(file), size) << contentsOf(file);
    }
    const std::string text = contentsOf(file);
    for (const char* line : {"=Usercontrolforsimulator\n", "=_UserControlSim\n", "=__UserControlSim\n"}) {
        const auto at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "twice: " << line << text;
    }
    // A default line the user wrote is replaced where it stands.
    std::ofstream(file, std::ios::binary) << "[software\\classes\\interface\\{if}]\n=old name\nother=1\n";
    platform::Registry(file.string()).setValue("Software\\Classes\\Interface\\{if}", "", "_UserControlSim");
    EXPECT_EQ(contentsOf(file), "[software\\classes\\interface\\{if}]\n=_UserControlSim\nother=1\n");
    EXPECT_EQ(platform::Registry(file.string()).valueOr("Software\\Classes\\Interface\\{if}", "", ""), "_UserControlSim");
    fs::remove_all(folder);
}
