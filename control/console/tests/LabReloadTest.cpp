// Reload answered No on a loaded lab, with the real lab data: the lab's rows
// come back as the file gives them, none doubled, and the device stays current.
#include "ConsoleModel.h"
#include "EngineHooks.h"
#include "InterpreterHooks.h"
#include "LabData.h"
#include "SimulatorState.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

namespace kestrun {
namespace {

namespace fs = std::filesystem;

// Damages a loaded lab and checks that answering No to the reload question brings its tables back.
// The counts map each table name to its number of rows; they are taken once after loading and
// again after the damage and after both reloads, so one comparison covers all the tables at once.
// The small interpreter installed by the test, the counts and the checks all work on the one state
// behind sim().
std::map<std::string, long long> rowCounts()
{
    std::map<std::string, long long> out;
    auto& s = sim();
    for (const std::string& t : {s.routerDeviceTable, s.routerInterfaceTable, s.ospfDeviceTable, s.ospfInterfaceTable,
                                 s.eigrpDeviceTable, s.eigrpInterfaceTable, std::string("device"), std::string("int_device"),
                                 std::string("int_det"), std::string("devicenames"), std::string("eth_iplist")})
        out[t] = s.db().scalar("SELECT COUNT(*) FROM " + platform::db::quoteIdentifier(t)).toInt();
    return out;
}

TEST(LabReload, NoRestoresTheLoadedLabWithoutDoublingRows)
{
    platform::ui::MessageBoxScript::enable();
    platform::ui::MessageBoxScript::clear();
    interpreterHooks() = InterpreterHooks{};
    installLabRestore();
    // Hands "reload" on as the command word and does the damage for "break" itself; other lines
    // are accepted without effect.
    interpreterHooks().execCmd = [] {
        auto& s = sim();
        if (s.typedLine == "reload") s.commandWord = "reload";
        if (s.typedLine == "break") {
            s.db().execute("DELETE FROM " + platform::db::quoteIdentifier(s.routerInterfaceTable));
        }
        return Outcome::accepted();
    };

    sim().appPath = QUILLOR_APP_DIR;
    initializeEngine(sim(), sim(), QUILLOR_APP_DIR);
    loadConLab(sim(), sim(), QUILLOR_APP_DIR, "lab-ospf.con");
    const auto loaded = rowCounts();
    const auto columns = deviceColumns(sim());
    ASSERT_GE(columns.size(), 2u);
    // The size check above keeps this index in range.
    const std::string dev = columns[1];
    const std::string second = routerVariable(sim(), "hostname", dev);
    ASSERT_FALSE(second.empty());

    ControlInstance inst;
    ConsoleModel console(inst);
    console.startBanner();
    sim().hostName = second;   // the reloaded device is not the lab's first
    sim().deviceName = dev;
    sim().startPrompt = second + ">";
    console.typeText("\n");
    inst.enablePasswordSet = false;   // the lab's enable password is not the point here
    platform::ui::MessageBoxScript::answer(platform::ui::box::No);
    console.typeText("break\n");
    // If "break" deleted nothing, the comparison after the reload would pass without any restore.
    ASSERT_NE(rowCounts(), loaded);
    console.typeText("reload\n");
    EXPECT_EQ(rowCounts(), loaded);
    // The tables are whole before this reload, so rows added without clearing the old ones would
    // raise the counts.
    platform::ui::MessageBoxScript::answer(platform::ui::box::No);
    console.typeText("reload\n");
    EXPECT_EQ(rowCounts(), loaded) << "a second reload doubles nothing";
    EXPECT_EQ(sim().deviceName, dev);
    EXPECT_TRUE(console.text().ends_with("Simulated Bootstrap, Version 5.0, RELEASE SOF\r\n" + second + ">\r\n"))
        << console.text();

    // Hooks and state outlive the test, so both return to their defaults for whatever runs next.
    interpreterHooks() = InterpreterHooks{};
    sim() = SimulatorState{};
}

} // namespace
} // namespace kestrun
