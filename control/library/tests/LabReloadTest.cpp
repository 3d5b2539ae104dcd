// Reload answered No on a loaded lab, with the real lab data: the device
// comes back as the file gives it, no row doubled, no other device changed.
#include "LabAccess.h"
#include "NamedVariableWrites.h"
#include "DeviceVariables.h"
#include "ConsoleModel.h"
#include "Engine.h"
#include "WholeEngine.h"
#include "LabData.h"
#include "LabRestore.h"
#include "NetDiagram.h"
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
        out[t] = testDatabase(s).scalar("SELECT COUNT(*) FROM " + platform::db::quoteIdentifier(t)).toInt();
    return out;
}

// The interpreter with every handler family and the lab restore installed.
std::shared_ptr<Engine> engineWithRestore()
{
    auto engine = wholeEngine();
    installLabRestore(*engine);
    return engine;
}

// A console instance on the engine with the lab restore, on the default lab
// or a lab file (.con or .exp), message boxes scripted.
void openLab(ControlInstance& inst, const std::string& file)
{
    platform::ui::MessageBoxScript::enable();
    platform::ui::MessageBoxScript::clear();
    inst.lab = std::make_shared<Lab>();
    inst.lab->engine = engineWithRestore();
    Lab& lab = *inst.lab;
    lab.appPath = QUILLOR_APP_DIR;
    initializeEngine(inst.session, lab, QUILLOR_APP_DIR);
    if (file.ends_with(".exp")) loadExpLab(inst.session, lab, QUILLOR_APP_DIR, file);
    else if (!file.empty()) loadConLab(inst.session, lab, QUILLOR_APP_DIR, file);
}

// Moves the console to a device as the network diagram does.
void moveTo(ControlInstance& inst, ConsoleModel& console, const std::string& device)
{
    switchToHost(inst.session, *inst.lab, device);
    inst.session.diagramPrompt = inst.session.startPrompt;
    console.afterDiagram();
}

// A reload restarts the console's device from the lab's own configuration
// (nothing was saved on it): what was typed on it goes, no row is doubled,
// another device keeps what it runs, and the device stays current.
TEST(LabReload, NoRestartsTheDeviceAloneWithoutDoublingRows)
{
    platform::ui::MessageBoxScript::enable();
    platform::ui::MessageBoxScript::clear();
    ControlInstance inst;
    inst.lab = std::make_shared<Lab>();
    inst.lab->engine = engineWithRestore();
    Lab& lab = *inst.lab;
    SessionState& session = inst.session;
    lab.appPath = QUILLOR_APP_DIR;
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    loadConLab(session, lab, QUILLOR_APP_DIR, "lab-ospf.con");
    const auto loaded = rowCounts(lab);
    const auto columns = deviceColumns(lab);
    ASSERT_GE(columns.size(), 2u);
    const std::string dev = columns[1];
    const std::string second = variableValue(lab, "hostname", dev).value_or("");
    ASSERT_FALSE(second.empty());
    const auto& list = engineOf(lab).services.deviceConfiguration;
    const std::string own = list(lab, dev);

    ConsoleModel console(inst);
    console.startBanner();
    session.hostName = second;   // the reloaded device is not the lab's first
    session.deviceName = dev;
    session.startPrompt = second + ">";
    console.typeText("\n");
    inst.session.afterAnswer.reset();   // the lab's enable password is not the point here
    storeVariableNamed(lab, "hostname", columns[0], "EDGE");
    console.typeText("enable\ntvpwd\nconfigure terminal\nno router ospf 1\nend\n");
    ASSERT_NE(list(lab, dev), own) << console.text();
    for (int reload = 0; reload < 2; ++reload) {
        platform::ui::MessageBoxScript::answer(platform::ui::box::No);
        console.typeText(reload == 0 ? "reload\n" : "enable\nreload\n");
        EXPECT_EQ(rowCounts(lab), loaded) << "reload " << reload;
        EXPECT_EQ(list(lab, dev), own);
    }
    EXPECT_EQ(variableValue(lab, "hostname", columns[0]), "EDGE");
    EXPECT_EQ(session.deviceName, dev);
    EXPECT_TRUE(console.text().ends_with("Simulated Bootstrap, Version 5.0, RELEASE SOF\r\n" + second + ">\r\n"))
        << console.text();
}

// An erased startup configuration comes back empty at the reload, on a
// loaded lab as on the default lab: the lab file's configuration is the
// device's saved one only until it is erased; a save after the erase is the
// saved one again.
TEST(LabReload, AnErasedStartupComesBackEmpty)
{
    struct Case {
        const char* labFile;  // "" for the default lab
        const char* router;
        const char* password;
        const char* erase;
        const char* port;  // an interface given an address before the erase
    };
    for (const Case& c : {Case{"lab-frame.exp", "HUB", "", "write erase", "ethernet0"},
                          Case{"lab-ospf.con", "R1", "tvpwd", "erase startup-config", "serial1"},
                          Case{"", "R1", "", "write erase", "serial1"}}) {
        SCOPED_TRACE(std::string(c.labFile) + " " + c.erase);
        ControlInstance inst;
        openLab(inst, c.labFile);
        Lab& lab = *inst.lab;
        ConsoleModel console(inst);
        console.startBanner();
        console.typeText("\n");
        moveTo(inst, console, c.router);
        const std::string enable = "enable\n" + std::string(*c.password ? c.password + std::string("\n") : "");
        const std::string configure =
            "configure terminal\ninterface " + std::string(c.port) + "\nip address 10.77.7.1 255.255.255.0\nend\n";
        console.typeText(enable + configure + c.erase + "\n\n");
        platform::ui::MessageBoxScript::answer(platform::ui::box::No);
        console.typeText("reload\n\n");
        const auto& list = engineOf(lab).services.deviceConfiguration;
        const std::string after = list(lab, c.router);
        EXPECT_EQ(after.find("\n ip address "), std::string::npos) << after << console.text();
        EXPECT_EQ(after.find("router "), std::string::npos) << after;
        // Saved again, the configuration comes back.
        console.typeText("enable\n" + configure + "copy running-config startup-config\n\n");
        platform::ui::MessageBoxScript::answer(platform::ui::box::No);
        console.typeText("reload\n\n");
        EXPECT_NE(list(lab, c.router).find("ip address 10.77.7.1"), std::string::npos) << console.text();
    }
}

// An address typed on an interface is in use until the lab it was typed in
// goes: a reset of the default lab, a reload of a loaded lab and a fresh load
// each free it for the next interface that asks for it.
TEST(LabReload, AnAddressTheLabNoLongerHoldsIsFreeAgain)
{
    struct Case {
        const char* name;
        const char* labFile;       // "" for the default lab
        const char* router;        // a router of that lab
        const char* password;      // its enable password
        bool loadAgain;            // the lab is loaded again instead of reloaded
    };
    for (const Case& c : {Case{"default lab, reload", "", "R1", "", false},
                          Case{"loaded lab, reload", "lab-ospf.con", "R1", "tvpwd", false},
                          Case{"loaded lab, loaded again", "lab-ospf.con", "R1", "tvpwd", true}}) {
        SCOPED_TRACE(c.name);
        ControlInstance inst;
        openLab(inst, c.labFile);
        Lab& lab = *inst.lab;
        ConsoleModel console(inst);
        console.startBanner();
        console.typeText("\n");
        const auto onRouter = [&] { moveTo(inst, console, c.router); };
        onRouter();
        const std::string lines = "enable\n" + std::string(*c.password ? c.password + std::string("\n") : "")
                                  + "configure terminal\ninterface serial1\nip address 10.77.7.1 255.255.255.0\nend\n";
        console.typeText(lines);
        const auto held = [&] {
            return testDatabase(lab)
                .scalar("SELECT count(*) FROM " + platform::db::quoteIdentifier(lab.routerInterfaceTable)
                            + " WHERE ip = ?",
                        {"10.77.7.1"})
                .toInt();
        };
        ASSERT_EQ(held(), 1) << console.text();
        if (c.loadAgain) {
            loadConLab(inst.session, lab, QUILLOR_APP_DIR, c.labFile);
            onRouter();
        } else {
            platform::ui::MessageBoxScript::answer(platform::ui::box::No);
            console.typeText("reload\n\n");
        }
        const std::size_t from = console.text().size();
        console.typeText(lines);
        EXPECT_EQ(console.text().substr(from).find("already assigned"), std::string::npos)
            << console.text().substr(from);
        EXPECT_EQ(held(), 1);
    }
}

} // namespace
} // namespace kestrun
