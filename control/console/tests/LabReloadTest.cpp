// Reload answered No on a loaded lab, with the real lab data: the lab's rows
// come back as the file gives them, none doubled, and the device stays current.
#include "ConsoleModel.h"
#include "EngineHooks.h"
#include "InterpreterHooks.h"
#include "LabData.h"
#include "ModRoutSim.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

namespace kestrun {
namespace {

namespace fs = std::filesystem;

std::map<std::string, long long> rowCounts()
{
    std::map<std::string, long long> out;
    auto& s = sim();
    for (const std::string& t : {s.gstrRoutDevTbl, s.gstrRouteIpTbl, s.gstrOspfDevTbl, s.gstrOspfIpTbl,
                                 s.gstrEigrpDevTbl, s.gstrEigrpIpTbl, std::string("device"), std::string("int_device"),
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
    interpreterHooks().ModRoutSim_ExecCmd = [] {
        auto& s = sim();
        s.gblnCmdFound = s.gblnCmdEnabled = true;
        s.gblnCmdAmbiguous = s.gblnCmdIncomplete = false;
        s.gstrMessage = "nill";
        if (s.gstrCmdLine == "reload") s.gstrCmdWord = "reload";
        if (s.gstrCmdLine == "break") {
            s.db().execute("DELETE FROM " + platform::db::quoteIdentifier(s.gstrRouteIpTbl));
        }
    };

    sim().gstrAppPath = QUILLOR_APP_DIR;
    InitializeControlEngine(QUILLOR_APP_DIR);
    loadconffile(QUILLOR_APP_DIR, "lab-ospf.con");
    const auto loaded = rowCounts();
    const auto columns = deviceColumns();
    ASSERT_GE(columns.size(), 2u);
    const std::string dev = columns[1];
    const std::string second = routerVariable("hostname", dev);
    ASSERT_FALSE(second.empty());

    ControlInstance inst;
    ConsoleModel console(inst);
    console.startBanner();
    sim().gstrHostName = second;   // the reloaded device is not the lab's first
    sim().gstrDevName = dev;
    sim().gstrStartPrompt = second + ">";
    console.typeText("\n");
    inst.mblnEnablePwdSet = false;   // the lab's enable password is not the point here
    platform::ui::MessageBoxScript::answer(platform::ui::box::No);
    console.typeText("break\n");
    ASSERT_NE(rowCounts(), loaded);
    console.typeText("reload\n");
    EXPECT_EQ(rowCounts(), loaded);
    platform::ui::MessageBoxScript::answer(platform::ui::box::No);
    console.typeText("reload\n");
    EXPECT_EQ(rowCounts(), loaded) << "a second reload doubles nothing";
    EXPECT_EQ(sim().gstrDevName, dev);
    EXPECT_TRUE(console.text().ends_with("Simulated Bootstrap, Version 5.0, RELEASE SOF\r\n" + second + ">\r\n"))
        << console.text();

    interpreterHooks() = InterpreterHooks{};
    sim() = ModRoutSim{};
}

} // namespace
} // namespace kestrun
