// Opening the simulator database and resetting the default lab.
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "SimFixture.h"

#include "Engine.h"
#include "SpanningTree.h"

#include <algorithm>
#include <map>
#include <regex>

namespace kestrun::test {
namespace {

using DefaultLab = SimFixture;

TEST_F(DefaultLab, InitializeSelectsTheDefaultSetAndItsFirstRouter)
{
    auto& s = session;
    EXPECT_EQ(lab.variablesTable, "routervariables_def");
    EXPECT_EQ(lab.frameMapTable, "frame_map_def");
    EXPECT_FALSE(lab.labSetInForce());
    EXPECT_EQ(s.deviceName, "R1");
    EXPECT_EQ(s.hostName, "R1");
    EXPECT_EQ(s.deviceKind, DeviceKind::Router);
    EXPECT_EQ(s.deviceModel, "KR-11");
    EXPECT_EQ(promptOf(s.mode), ">");
    EXPECT_EQ(s.startPrompt, "R1>");
    EXPECT_EQ(s.input, ConsoleState::Banner);
    EXPECT_EQ(lab.networkDescription.substr(0, 52), "The default lab consists of 3 routers R1, R2, and R3");
    // The BGP tables are rebuilt from the router tables.
    EXPECT_EQ(count("bgp_dev_def"), count("rout_dev_def"));
    EXPECT_EQ(count("bgp_ip_def"), count("route_ip_def"));
    EXPECT_EQ(count("device"), count("device_def"));
    EXPECT_EQ(count("int_det"), count("int_det_def"));
    EXPECT_EQ(count("IPV_Info"), count("route_ip_def"));
    EXPECT_EQ(deviceColumns(lab), (std::vector<std::string>{"R1", "R2", "R3", "SW1", "WS1"}));
}

// The default lab's description names each device by the model the lab
// gives it: the routers' model and the word after every "switch" (spelt
// either way the description spells it) are models of the lab's devices of
// that kind.
TEST_F(DefaultLab, TheDescriptionNamesTheModelsTheLabsDevicesHave)
{
    const std::string& description = lab.networkDescription;
    const auto modelsOf = [&](int kind) { return rows("SELECT DISTINCT Dev_cat FROM device WHERE [index] = " + std::to_string(kind)); };
    const auto isOneOf = [](const std::string& word, const std::vector<std::string>& models) {
        return std::find(models.begin(), models.end(), word) != models.end();
    };
    const std::regex routerModel("\\(([^)]+)\\)");
    const std::regex switchModel("\\b(?:[Ss]witch|[Ss]wtich) ([^ .\r\n]+)");
    int named = 0;
    for (auto it = std::sregex_iterator(description.begin(), description.end(), routerModel); it != std::sregex_iterator();
         ++it, ++named)
        EXPECT_TRUE(isOneOf((*it)[1], modelsOf(1))) << (*it)[1] << "\n" << description;
    for (auto it = std::sregex_iterator(description.begin(), description.end(), switchModel); it != std::sregex_iterator();
         ++it, ++named)
        EXPECT_TRUE(isOneOf((*it)[1], modelsOf(2))) << (*it)[1] << "\n" << description;
    EXPECT_EQ(named, 3) << description;
}

// The default lab's switch has a bridge address, so that the spanning tree
// elects it by priority and address and the show prints its address.
TEST_F(DefaultLab, TheSwitchHasABridgeAddress)
{
    EXPECT_FALSE(switching::switchMac(lab, "SW1").empty());
    EXPECT_EQ(switching::electRootBridge(lab).name, "SW1");
}

TEST_F(DefaultLab, TheShippedFileIsNeverWritten)
{
    auto before = fs::last_write_time(dir / "commandsbackup.mdb");
    auto size = fs::file_size(dir / "commandsbackup.mdb");
    testDatabase(lab).execute("DELETE FROM device");
    initializeEngine(session, lab, app());
    EXPECT_EQ(fs::last_write_time(dir / "commandsbackup.mdb"), before);
    EXPECT_EQ(fs::file_size(dir / "commandsbackup.mdb"), size);
    EXPECT_EQ(count("device"), count("device_def"));
}

TEST_F(DefaultLab, AFailedInitializeKeepsTheWorkingDatabase)
{
    auto& s = session;
    testDatabase(lab).execute("UPDATE route_ip_def SET ip = '10.9.9.9' WHERE [index] = 1");
    auto connection = testConnection(lab);
    for (const std::string folder : {std::string(), (dir / "nowhere").string()}) {
        EXPECT_THROW(initializeEngine(session, lab, folder), platform::db::DbError) << folder;
        EXPECT_EQ(testConnection(lab), connection);
        EXPECT_EQ(testDatabase(lab).scalar("SELECT ip FROM route_ip_def WHERE [index] = 1").toString(), "10.9.9.9");
        EXPECT_EQ(lab.variablesTable, "routervariables_def");
    }
}

// A run checks the file's rows when it first opens a lab from a version of
// the file: a version it has taken before is not a pass for a changed file,
// which the next start of the same run refuses, naming the table; the file
// made whole again is taken again.
TEST_F(DefaultLab, EachVersionOfTheFileIsCheckedByTheStartThatFirstMeetsIt)
{
    const std::string file = (dir / "commandsbackup.mdb").string();
    initializeEngine(session, lab, app());
    platform::db::Database::open(file)->execute("DELETE FROM route_ip_def");
    try {
        initializeEngine(session, lab, app());
        ADD_FAILURE() << "a damaged version was taken";
    } catch (const platform::db::DbError& e) {
        EXPECT_NE(std::string(e.what()).find("route_ip_def"), std::string::npos) << e.what();
    }
    fs::copy_file(fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb", file, fs::copy_options::overwrite_existing);
    EXPECT_NO_THROW(initializeEngine(session, lab, app()));
    EXPECT_EQ(count("device"), count("device_def"));
}

TEST_F(DefaultLab, DatabaseCallsBeforeInitializeFail)
{
    testConnection(lab).reset();
    EXPECT_THROW(resetDefaultLab(session, lab), platform::db::DbError);
}

TEST_F(DefaultLab, SetDefaultRemovesEveryTraceOfConfiguration)
{
    auto& db = testDatabase(lab);
    const std::vector<std::string> tables = {
        "device", "int_device", "int_det", "route_ip_def", "ospf_ip_def", "ospf_dev_def", "eigrp_ip_def",
        "routervariables_def", "access_list", "vlan_info", "nat_inout_def", "frame_map_def",
        "IPV_Info", "dhcp_info_tbl", "stp_info", "ARP", "staticroutedet", "mac_addr", "port_security"};
    std::map<std::string, std::string> clean;
    for (const auto& t : tables) clean[t] = dump(t);

    // Addresses, OSPF, a loopback interface, access lists, VLANs, NAT, variables, device kinds.
    db.execute("UPDATE route_ip_def SET ip = '10.1.1.1', mask = '255.0.0.0', nw_protocol = 'o', int_status = 1, "
               "in_acl_num = 10 WHERE [index] = 2");
    db.execute("INSERT INTO route_ip_def ([index], ref, int_name, ip) VALUES (50, 1, 'Loopback0', '1.1.1.1')");
    db.execute("INSERT INTO ospf_ip_def ([index], ref, int_name, ip) VALUES (50, 1, 'loopback0', '1.1.1.1')");
    db.execute("INSERT INTO eigrp_ip_def ([index], ref, int_name, ip) VALUES (50, 1, 'Loopback1', '1.1.1.1')");
    db.execute("INSERT INTO route_ip_def ([index], ref, int_name) VALUES (0, 1, 'Serial0.1')");
    db.execute("UPDATE ospf_ip_def SET int_area_num = 0, nw_protocol = 'o'");
    db.execute("UPDATE ospf_dev_def SET device_id = '1.1.1.1'");
    db.execute("UPDATE bgp_ip_def SET as_number = 65000, local_pref = 200, int_status = 1");
    db.execute("UPDATE routervariables_def SET R2 = 'Branch' WHERE Config_Variable = 'HostName'");
    db.execute("INSERT INTO access_list VALUES (10, '10.0.0.0', '0.255.255.255', 1, 1)");
    db.execute("INSERT INTO vlan_info VALUES (10, 'SALES', 5)");
    db.execute("INSERT INTO nat_inout_def (ref, inside_local) VALUES (1, '10.0.0.5')");
    db.execute("INSERT INTO frame_map_def (subint_num, ref) VALUES (1, 2)");
    db.execute("INSERT INTO ARP VALUES ('Ethernet0', '1.2.3.4', 'aaaa.bbbb.cccc', 1)");
    db.execute("INSERT INTO staticroutedet VALUES ('0.0.0.0', '0.0.0.0', '10.0.0.2', 1)");
    db.execute("DELETE FROM device WHERE Device_Name = 'R3'");
    db.execute("UPDATE int_det SET shutdown = 'up'");
    db.execute("INSERT INTO IPV_Info (int_name, ref) VALUES ('Serial9', 1)");

    resetDefaultLab(session, lab);

    for (const auto& t : tables) EXPECT_EQ(dump(t), clean[t]) << t;
    // The BGP interface rows are built again from the router interface rows.
    EXPECT_EQ(testDatabase(lab).scalar("SELECT count(*) FROM bgp_ip_def WHERE as_number <> 0 OR local_pref <> 100").toInt(), 0);
}

TEST_F(DefaultLab, ResetBringsUpOnlyTheInterfacesOfDeviceFour)
{
    auto& db = testDatabase(lab);
    db.execute("UPDATE route_ip_def SET int_status = 1");
    db.execute("UPDATE ospf_ip_def SET int_status = 1");
    resetDefaultLab(session, lab);
    for (const std::string t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def", "bgp_ip_def"}) {
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + t + " WHERE int_status <> (ref = 4)").toInt(), 0) << t;
    }
    EXPECT_GT(db.scalar("SELECT count(*) FROM route_ip_def WHERE ref = 4 AND int_status = 1").toInt(), 0);
}

// The default lab's own rows are put back as the database file holds them,
// whatever changed them in the session.
TEST_F(DefaultLab, ResetPutsTheDefaultLabsOwnRowsBack)
{
    auto& s = session;
    const auto kind = s.deviceKind;
    const auto model = s.deviceModel;
    s.deviceKind = DeviceKind::Switch;
    s.deviceModel = "KS-12";
    testDatabase(lab).execute("DELETE FROM device_def WHERE Device_Name = 'R1'");
    testDatabase(lab).execute("DELETE FROM rout_dev_def");
    resetDefaultLab(session, lab);
    EXPECT_EQ(s.deviceName, "R1");
    EXPECT_EQ(s.deviceKind, kind);
    EXPECT_EQ(s.deviceModel, model);
    EXPECT_GT(testDatabase(lab).scalar("SELECT count(*) FROM rout_dev_def").toInt(), 0);
}

TEST_F(DefaultLab, SetDefaultCallsTheSwitchUplinkBuilder)
{
    int calls = 0;
    const auto engine = std::make_shared<Engine>();
    engine->hooks.buildSwRiplist = [&](Lab&) { ++calls; };
    lab.engine = engine;
    resetDefaultLab(session, lab);
    EXPECT_EQ(calls, 1);
}

TEST_F(DefaultLab, RouterVariablesReadTheDeviceColumnOfTheTableInForce)
{
    EXPECT_EQ(variableValue(lab, "hostname", "R2"), "R2");
    EXPECT_EQ(variableCell(lab, "hostname", "R9").state, VariableState::NoColumn);
    EXPECT_EQ(variableCell(lab, "hostname", "R1\"; DROP TABLE device; --").state, VariableState::NoColumn);
    EXPECT_GT(count("device"), 0);
}

} // namespace
} // namespace kestrun::test
