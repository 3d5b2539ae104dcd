// Reload answered No on a loaded lab, with the real lab data: the lab's rows
// come back as the file gives them, none doubled, and the device stays current.
#include "ConsoleModel.h"
#include "EngineHooks.h"
#include "ConsoleServices.h"
#include "LabData.h"
#include "LabRestore.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

namespace kestrun {
namespace {

namespace fs = std::filesystem;

std::map<std::string, long long> rowCounts(const Lab& s)
{
    std::map<std::string, long long> out;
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
    consoleServices() = ConsoleServices{};
    installLabRestore();
    consoleServices().execCmd = [](SessionState& s, Lab& lab) {
        Outcome out = Outcome::accepted();
        if (s.typedLine == "reload") out.reloads = true;
        if (s.typedLine == "break") {
            lab.db().execute("DELETE FROM " + platform::db::quoteIdentifier(lab.routerInterfaceTable));
        }
        return out;
    };

    ControlInstance inst;
    inst.lab = std::make_shared<Lab>();
    Lab& lab = *inst.lab;
    SessionState& session = inst.session;
    lab.appPath = QUILLOR_APP_DIR;
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    loadConLab(session, lab, QUILLOR_APP_DIR, "lab-ospf.con");
    const auto loaded = rowCounts(lab);
    const auto columns = deviceColumns(lab);
    ASSERT_GE(columns.size(), 2u);
    const std::string dev = columns[1];
    const std::string second = routerVariable(lab, "hostname", dev);
    ASSERT_FALSE(second.empty());

    ConsoleModel console(inst);
    console.startBanner();
    session.hostName = second;   // the reloaded device is not the lab's first
    session.deviceName = dev;
    session.startPrompt = second + ">";
    console.typeText("\n");
    inst.enablePasswordSet = false;   // the lab's enable password is not the point here
    platform::ui::MessageBoxScript::answer(platform::ui::box::No);
    console.typeText("break\n");
    ASSERT_NE(rowCounts(lab), loaded);
    console.typeText("reload\n");
    EXPECT_EQ(rowCounts(lab), loaded);
    platform::ui::MessageBoxScript::answer(platform::ui::box::No);
    console.typeText("reload\n");
    EXPECT_EQ(rowCounts(lab), loaded) << "a second reload doubles nothing";
    EXPECT_EQ(session.deviceName, dev);
    EXPECT_TRUE(console.text().ends_with("Simulated Bootstrap, Version 5.0, RELEASE SOF\r\n" + second + ">\r\n"))
        << console.text();

    consoleServices() = ConsoleServices{};
}

} // namespace
} // namespace kestrun
