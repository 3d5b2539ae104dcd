/*
 * Builds and clears away the surroundings of a console test: an in-memory database filled by
 * scripts, a lab and engine on it, and a command table in place of the interpreter. A typed line
 * reaches the engine's command hook, which looks it up in the table and lets the entry change an
 * Outcome through out(); that outcome is then applied to the session the line came from. The
 * database must be filled and the hook set before the console is made, so the console comes last
 * in set-up and goes first in tear-down.
 */
#include "LabAccess.h"
#include "ConsoleFixture.h"
#include "DeclaredTables.h"
#include "StoredText.h"

#include "ui/MessageBox.h"

#include <QApplication>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace kestrun::test {

namespace fs = std::filesystem;

std::string visible(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The pair is looked for before the lone characters and its LF is skipped, so "a\r\n\r"
        // gives "a⏎", a real line break and "<CR>", never a stray "<LF>" for the pair.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "⏎\n";
            ++i;
        } else if (c == ' ') {
            out += "·";
        } else if (c == '\t') {
            out += "→";
        } else if (c == '\r' || c == '\n') {
            out += c == '\r' ? "<CR>" : "<LF>";
        } else {
            out += c;
        }
    }
    return out;
}

std::string numberedLines(int n)
{
    std::string out;
    for (int i = 1; i <= n; ++i) out += "line" + std::to_string(i) + "\r\n";
    return out;
}

namespace {
std::string readText(const fs::path& p)
{
    // Binary mode keeps the line ends as stored. A file that cannot be opened gives an empty text,
    // not an error.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The test program's QApplication, for the message-box service and the diagram window.
QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }
} // namespace

void ConsoleFixture::SetUp()
{
    app();
    platform::ui::MessageBoxScript::enable();
    platform::ui::MessageBoxScript::clear();

    // Seeded once per program run; every set-up draws a further number, so a test that calls SetUp
    // again gets a new directory.
    static std::mt19937_64 rng{std::random_device{}()};
    appDir = fs::temp_directory_path() / ("console-test-" + std::to_string(rng()));
    fs::create_directories(appDir);

    // Replaced rather than reused, because SetUp may run more than once on the same fixture
    // object.
    inst = ControlInstance{};
    inst.lab = std::make_shared<Lab>();
    inst.lab->engine = std::make_shared<Engine>();
    auto db = platform::db::Database::memory();
    db->executeScript(declaredTablesScript());
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_SOURCE_DIR) / "data" / "sim"))
        if (e.path().extension() == ".sql") scripts.push_back(e.path());
    // A directory is listed in no particular order; sorting by path makes the scripts run in the
    // same order everywhere.
    std::sort(scripts.begin(), scripts.end());
    for (const auto& p : scripts) db->executeScript(readText(p));
    // The first two copies go by column position, so each table must match the columns of its
    // "_def" twin; int_det names its columns.
    db->executeScript("INSERT INTO device SELECT * FROM device_def;"
                      "INSERT INTO int_device SELECT * FROM int_device_def;"
                      "INSERT INTO int_det ([index], int_name, ref) SELECT [index], int_name, ref FROM int_det_def;");
    // The lab gets its database before setDefTables and clearMarkers, which are handed nothing but
    // the lab.
    testConnection(lab()) = db;
    lab().appPath = appDir.string();
    auto& s = session();
    setDefTables(lab());
    // The start rows' markers for "no value" become NULL, as a reset leaves them.
    clearMarkers(lab());
    s.deviceName = "R1";
    s.hostName = "R1";
    s.deviceKind = DeviceKind::Router;
    s.deviceModel = "KR-11";
    s.mode = Mode::User;
    s.startPrompt = "R1>";

    // The whole typed line must equal a key of the table; any other line returns a default Outcome
    // and leaves the session alone. The outcome is local to this call, so out() may be used only
    // while an entry runs.
    services().execCmd = [this](SessionState& s, Lab&) {
        auto it = commands.find(s.typedLine);
        if (it == commands.end()) return Outcome{};
        Outcome o = Outcome::accepted();
        running = &o;
        runningSession = &s;
        it->second();
        running = nullptr;
        runningSession = nullptr;
        // As the interpreter does, the line's outcome is taken into the session.
        applyOutcome(s, o);
        return o;
    };
    auto prompt = [this](const char* p) { return [this, p] { out().nextMode = modeOfPrompt(p).value(); }; };
    // As the interpreter's "enable": from ">" the console asks the enable
    // password the device holds.
    commands["enable"] = [this] {
        // Judged by the mode before the line: true from "R1>", false when "enable" is typed again
        // at "R1#".
        out().entersPrivileged = lineSession().mode == Mode::User;
        out().nextMode = Mode::Privileged;
    };
    commands["disable"] = prompt(">");
    commands["configure terminal"] = prompt("(config)#");
    commands["router rip"] = prompt("(config-router)#");
    commands["vlan database"] = prompt("(vlan)#");
    commands["line console 0"] = prompt("(config-line)#");
    commands["interface Serial0"] = [this] {
        out().nextMode = Mode::Interface;
        session().interfaceName = "Serial0";
    };
    commands["hello"] = [this] { out().message = "Hello there"; };
    commands["quiet"] = [this] { out().message = ""; };

    console = std::make_unique<ConsoleModel>(inst);
    console->startBanner();
}

void ConsoleFixture::TearDown()
{
    console.reset();
    inst = ControlInstance{};
    platform::ui::MessageBoxScript::clear();
    std::error_code ec;
    // With an error code passed in, a directory that cannot be removed does not throw and fail the
    // test.
    fs::remove_all(appDir, ec);
}

// Each device is a column, and a column name cannot be bound as a parameter, so it is quoted into
// the statement while value and variable are bound. ("enable_password", "R1", "pw") sets column R1
// in the enable_password row; a variable without a row changes nothing.
void ConsoleFixture::setVariable(const std::string& variable, const std::string& device, const std::string& value)
{
    testDatabase(lab()).execute("UPDATE routervariables_def SET " + platform::db::quoteIdentifier(device)
                           + " = ? WHERE Config_Variable = ?",
                       {value, variable});
}

} // namespace kestrun::test
