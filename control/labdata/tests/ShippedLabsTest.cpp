// Every shipped lab, and the default lab, agrees with itself: no address is
// given to two interfaces, a port that trunks or is cabled to an interface
// that is up is up itself, a switch or router port that is up has a cable, every
// switch port sits in a VLAN its switch holds (or VLAN 1), and a VTP client
// holds no VLAN of its own (it learns them all from its server), and every
// switch has its spanning-tree row.
#include "LabAccess.h"
#include "SimFixture.h"

#include "Devices.h"

#include "Switching.h"
#include "text/Text.h"

#include <map>
#include <set>

namespace kestrun::test {
namespace {

using platform::text::lower;

// "" is the default lab, which the engine starts with.
const char* const kShippedLabs[] = {"", "lab-acl.con", "lab-nat-pool.con", "lab-nat.con", "lab-ospf.con",
                                    "lab-vlan.con", "lab-vtp.con",     "lab-frame.exp", "lab-stp.exp"};

bool isAddress(const std::string& v)
{
    int parts = 0;
    for (const auto& p : platform::text::split(v, '.')) {
        if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos) return false;
        ++parts;
    }
    return parts == 4;
}

class ShippedLabs : public SimFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        const std::string file = GetParam();
        if (file.ends_with(".exp")) loadExpLab(session, lab, app(), file);
        else if (!file.empty()) loadConLab(session, lab, app(), file);
    }
    std::string variable(const std::string& name, const std::string& device) const
    {
        const auto v = testDatabase(lab).scalar("SELECT \"" + device + "\" FROM \"" + lab.variablesTable
                                       + "\" WHERE Config_Variable = ?",
                                       {name});
        return v.isNull() ? std::string() : v.toString();
    }
    std::vector<std::string> devices() const
    {
        auto cols = testDatabase(lab).columnNames(lab.variablesTable);
        cols.erase(cols.begin());
        // The default lab's table holds a start column before each device's own.
        std::erase_if(cols, [](const std::string& c) { return c.starts_with("def_"); });
        return cols;
    }
    std::vector<std::string> switches() const
    {
        std::vector<std::string> out;
        for (const auto& d : devices())
            if (variable("vtp_mode", d) != "NA" && !variable("vtp_mode", d).empty()) out.push_back(d);
        return out;
    }
};

TEST_P(ShippedLabs, NoAddressIsGivenTwice)
{
    // Each address with the interfaces that hold it, one key per device and interface.
    std::map<std::string, std::set<std::string>> holders;
    const auto add = [&](const std::string& address, const std::string& device, const std::string& interfaceName) {
        if (isAddress(address)) holders[address].insert(lower(device) + " " + lower(interfaceName));
    };
    for (const auto& row : rows("SELECT int_device.dev_name, int_det.int_name, int_det.ip_address FROM int_device "
                                "INNER JOIN int_det ON int_device.[index] = int_det.ref")) {
        const auto f = platform::text::split(row, '|');
        add(f[2], f[0], f[1]);
    }
    for (const auto& row : rows("SELECT d.dev_name, i.int_name, i.ip FROM \"" + lab.routerDeviceTable + "\" d INNER JOIN \""
                                + lab.routerInterfaceTable + "\" i ON d.dev_no = i.ref")) {
        const auto f = platform::text::split(row, '|');
        add(f[2], f[0], f[1]);
    }
    for (const auto& d : devices()) {
        add(variable("FastEthernet1_ip_address", d), d, "vlan1");
        add(variable("ethernet0_ip_address", d), d, "ethernet0");
    }
    for (const auto& [address, who] : holders)
        EXPECT_EQ(who.size(), 1u) << GetParam() << ": " << address << " is held by " << [&holders = who] {
            std::string all;
            for (const auto& w : holders) all += w + "; ";
            return all;
        }();
}

TEST_P(ShippedLabs, PortStatesAgreeAcrossTheShows)
{
    for (const auto& sw : switches()) {
        for (int n = 1; n <= 12; ++n) {
            const std::string port = "FastEthernet0/" + std::to_string(n);
            const bool up = variable(port + "_line", sw) == "up" && variable(port + "_prot", sw) == "up";
            // show interfaces trunk lists every trunk as trunking.
            if (variable(port + "_trunk_opmode", sw) == "trunk")
                EXPECT_TRUE(up) << GetParam() << ": " << sw << " " << port << " trunks but is down";
            // The lab cables it to an interface that is up at both ends.
            const auto cabled = testDatabase(lab).scalar(
                "SELECT count(*) FROM \"" + lab.routerDeviceTable + "\" d INNER JOIN \"" + lab.routerInterfaceTable
                    + "\" i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? AND i.int_status <> 0 "
                      "AND i.next_hop_devname NOT IN ('UA', '')",
                {sw, port});
            if (cabled.toInt() > 0)
                EXPECT_TRUE(up) << GetParam() << ": " << sw << " " << port << " is cabled and up but shows down";
        }
    }
}

// Only a cable brings a switch port up: the far end is part of the link
// state, and a port without one cannot be up.
TEST_P(ShippedLabs, WhatIsUpIsCabled)
{
    for (const auto& sw : switches())
        for (int n = 1; n <= 12; ++n) {
            const std::string port = "FastEthernet0/" + std::to_string(n);
            if (variable(port + "_line", sw) != "up") continue;
            const auto cabled = testDatabase(lab).scalar(
                "SELECT count(*) FROM \"" + lab.routerDeviceTable + "\" d INNER JOIN \"" + lab.routerInterfaceTable
                    + "\" i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? "
                      "AND i.next_hop_devname NOT IN ('UA', '')",
                {sw, port});
            EXPECT_GT(cabled.toInt(), 0) << GetParam() << ": " << sw << " " << port << " is up without a cable";
        }
}

// A router's interface comes up only across a cable, so every interface a lab
// starts up has one. The default lab starts with every interface shut for the
// candidate to bring up: its LAN ports must have their cables too.
TEST_P(ShippedLabs, RouterInterfacesThatAreUpAreCabled)
{
    const bool defaultLab = *GetParam() == '\0';
    for (const auto& row : rows("SELECT d.dev_name, i.int_name, i.int_status, i.next_hop_devname, i.next_hop_intname FROM \""
                                + lab.routerDeviceTable + "\" d INNER JOIN \"" + lab.routerInterfaceTable
                                + "\" i ON d.dev_no = i.ref")) {
        const auto f = platform::text::split(row, '|');
        const std::string& name = f[1];
        if (kindOfDevice(lab, f[0]) != DeviceKind::Router || name.find('.') != std::string::npos
            || lower(name).starts_with("loopback"))
            continue;
        const bool up = f[2] != "0" || (defaultLab && lower(name).find("ethernet") != std::string::npos);
        const bool cabled = f[3] != "UA" && !f[3].empty() && f[4] != "UA" && !f[4].empty();
        EXPECT_TRUE(!up || cabled) << (defaultLab ? "the default lab" : GetParam()) << ": " << f[0] << " " << name << " is up without a cable";
    }
}

// Each addressed router interface has an ARP entry ("show arp" lists its
// first): the lab file's, or else the one typing its address gives, its own
// address with a hardware address. A file's row with a marker for an address
// is no entry.
TEST_P(ShippedLabs, EveryAddressedRouterInterfaceHasItsArpEntry)
{
    for (const auto& row : rows("SELECT d.dev_name, i.int_name, i.ip, (SELECT a.ip_addr || '/' || a.mac_addr FROM ARP a "
                                "WHERE a.ref = d.dev_no AND a.int_name = i.int_name) FROM \""
                                + lab.routerDeviceTable + "\" d INNER JOIN \"" + lab.routerInterfaceTable
                                + "\" i ON d.dev_no = i.ref WHERE i.ip NOT IN ('UA', 'NA')")) {
        const auto f = platform::text::split(row, '|');
        ASSERT_EQ(f.size(), 4u) << row;
        // Its own address, with a hardware address (no marker).
        EXPECT_TRUE(f[3].starts_with(f[2] + "/") && f[3].size() > f[2].size() + 1 && !f[3].ends_with("/UA")
                    && !f[3].ends_with("/NA"))
            << GetParam() << ": " << f[0] << " " << f[1] << " lists \"" << f[3] << "\"";
    }
}

TEST_P(ShippedLabs, AVtpClientHoldsNoVlanOfItsOwn)
{
    for (const auto& sw : switches()) {
        if (variable("vtp_mode", sw) != "client") continue;
        const auto own = testDatabase(lab).scalar("SELECT count(*) FROM vlan_info WHERE ref_dev = ?",
                                         {switchNumber(lab, sw)});
        EXPECT_EQ(own.toInt(), 0) << GetParam() << ": " << sw << " is a VTP client with VLANs of its own";
    }
}

TEST_P(ShippedLabs, EveryPortSitsInAVlanOfItsSwitch)
{
    for (const auto& sw : switches()) {
        // A client holds the VLANs of its domain's server.
        const long long number = variable("vtp_mode", sw) == "client" ? -1 : switchNumber(lab, sw);
        for (int n = 1; n <= 12; ++n) {
            const std::string vlan = variable("FastEthernet0/" + std::to_string(n) + "_vlan", sw);
            if (vlan.empty() || vlan == "1" || vlan == "NA") continue;
            const auto held = testDatabase(lab).scalar("SELECT count(*) FROM vlan_info WHERE vlan_num = ? AND (ref_dev = ? OR ? = -1)",
                                              {std::stoll(vlan), number, number});
            EXPECT_GT(held.toInt(), 0) << GetParam() << ": " << sw << " port 0/" << n << " is in VLAN " << vlan
                                       << ", which the switch does not hold";
        }
    }
}

// Every switch takes part in the spanning tree from the start: it has its
// row, which "spanning-tree vlan" lines change and the show prints.
TEST_P(ShippedLabs, EverySwitchHasItsSpanningTreeRow)
{
    for (const auto& sw : switches())
        EXPECT_EQ(testDatabase(lab).scalar("SELECT count(*) FROM stp_info WHERE devname = ?", {sw}).toInt(), 1)
            << GetParam() << ": " << sw;
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLabs, ::testing::ValuesIn(kShippedLabs), [](const auto& info) {
    std::string name = *info.param ? info.param : "default_lab";
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

} // namespace
} // namespace kestrun::test
