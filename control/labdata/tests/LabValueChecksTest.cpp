// Every value of a lab file is checked against what its column means: a
// damaged value is refused with the file, the line and the value, and the lab
// loaded before stays in force; a marker stays a marker.
#include "SimFixture.h"

#include "testing/CaseShare.h"
#include "text/Text.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace kestrun::test {
namespace {

class LabValues : public SimFixture {
protected:
    // The lines of a shipped lab file, as the file has them.
    std::vector<std::string> shippedLines(const std::string& name) const
    {
        std::ifstream in(dir / "userconf_files" / name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return platform::text::lines(ss.str());
    }
    // A copy of a shipped lab with its line `number` (from 1) replaced.
    void writeDamaged(const std::string& name, std::vector<std::string> lines, std::size_t number,
                      const std::string& value) const
    {
        lines.at(number - 1) = value;
        std::string content;
        for (const auto& l : lines) content += l + "\r\n";
        writeLab(name, content);
    }
    // Every lab table in stored order: what a load leaves behind.
    std::string labTables() const
    {
        std::string all;
        for (const char* t : {"device", "routervariables", "route_ip", "rout_dev", "ospf_ip", "ospf_dev", "eigrp_ip",
                              "eigrp_dev", "vlan_info", "mac_addr", "port_security", "frame_map", "int_device", "int_det",
                              "nat_dev", "nat_inout", "access_list", "Ext_Aclist", "ARP", "IPV_Info", "dhcp_info_tbl",
                              "bgp_ip", "bgp_dev", "bgp_negtbl", "redist_tbl", "devicenames", "eigrp_asnum", "nat_pool"})
            all += std::string(t) + ":\n" + dump(t);
        return all;
    }
};

// The values the lab files of the shipped labs are damaged with, each at the
// line where lab-acl.con holds the column; the reason names what the column takes.
TEST_F(LabValues, AValueThatDoesNotFitItsColumnIsRefusedWithItsLine)
{
    const auto acl = shippedLines("lab-acl.con");
    ASSERT_EQ(acl.at(780 - 1), "Ethernet0");
    ASSERT_EQ(acl.at(1601 - 1), "110");
    const struct {
        std::size_t line;
        std::string value;
        const char* reason;
    } cases[] = {
        // The address of an interface of the routing section: a word with no
        // digit is no marker.
        {781, "ip.add.re.ss", "the value \"ip.add.re.ss\" is not an address (column ip)"},
        {782, "255.0.255.0", "the value \"255.0.255.0\" is not a mask"},
        {780, "Eth\xC3\xA9rnet0", "the value \"Eth\xC3\xA9rnet0\" is not an interface name"},
        {780, "Ethernet0\xFF", "the value \"Ethernet0\\xFF\" is not an interface name"},
        // The interface details shown by "show interfaces".
        {1316, "192.168.1.x1", "the value \"192.168.1.x1\" is not an address (column ip_address)"},
        {1316, "192.168.1.300", "the value \"192.168.1.300\" is not an address"},
        // Extended list 110: its number and its source.
        {1601, "-110", "the value \"-110\" is not a whole number from 100 to 199 (column acl_num)"},
        {1605, "192.168.1.300", "the value \"192.168.1.300\" is not an address (column saddr)"},
        {1605, "host", "the value \"host\" is not an address (column saddr)"},
        // A virtual link's router ID.
        {1578, "192.168.1.x", "the value \"192.168.1.x\" is not an address (column device_id)"},
        // A configuration variable of a device block.
        {12, "cdp_holdtime:" + std::string(30, '9'), "is not a whole number from 10 to 255 (column cdp_holdtime)"},
        {12, "cdp_holdtime:-180", "the value \"-180\" is not a whole number from 10 to 255"},
    };
    loadConLab(session, lab, app(), "lab-ospf.con");
    const std::string before = labTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        writeDamaged("damaged.con", acl, c.line, c.value);
        try {
            loadConLab(session, lab, app(), "damaged.con");
            ADD_FAILURE() << "loaded";
        } catch (const LabError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("\"" + (dir / "userconf_files" / "damaged.con").string() + "\", line "
                                + std::to_string(c.line) + ": "),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        EXPECT_EQ(lab.labFile, (dir / "userconf_files" / "lab-ospf.con").string());
        EXPECT_EQ(labTables(), before);
    }
}

TEST_F(LabValues, MarkersStayMarkers)
{
    const auto acl = shippedLines("lab-acl.con");
    for (const auto& [line, value] : std::vector<std::pair<std::size_t, std::string>>{
             {781, "UA"}, {782, "NA"}, {1316, "nill"}, {1605, "Unassigned"}, {12, "cdp_holdtime:NA"}}) {
        SCOPED_TRACE(value);
        writeDamaged("marker.con", acl, line, value);
        EXPECT_NO_THROW(loadConLab(session, lab, app(), "marker.con"));
    }
}

// The sections of a ".con" lab after its device blocks, with the table each
// fills; a record of a tagged section begins at its tag lines.
struct Section {
    const char* header;
    const char* table;
    bool tagged;
};

const Section kSections[] = {
    {"<routing information>", "route_ip", true}, {"<ospf information>", "ospf_ip", true},
    {"<eigrp information>", "eigrp_ip", true},   {"<vlan information>", "vlan_info", false},
    {"<mac information>", "mac_addr", false},    {"<port security>", "port_security", false},
    {"framemap", "frame_map", false},            {"intdevice", "int_device", false},
    {"intdet", "int_det", false},                {"virtual link", "ospf_dev", false},
    {"nat device", "nat_dev", false},            {"nat mapping", "nat_inout", false},
    {"Access list", "access_list", false},       {"Extended Access list", "Ext_Aclist", false},
    {"MAC-Address Information", "ARP", false},   {"IPV6-Information", "IPV_Info", false},
    {"DHCP-Information", "dhcp_info_tbl", false}, {"<bgp information>", "bgp_ip", true},
    {"BGPneg-Information", "bgp_negtbl", false}, {"route_redist_information", "redist_tbl", false},
    {"device_coordinates", "devicenames", false}, {"eigrp_asnum", "eigrp_asnum", false},
    {"nat pool", "nat_pool", false},
};

// The columns whose values are texts shown or compared as written (names,
// descriptions, states, protocol words, IPv6 addresses, hardware addresses):
// any text the console takes suits them.
const std::set<std::string> kTextColumns = {
    "vlan_info.vlan_name", "mac_addr.mac_addr", "mac_addr.type", "mac_addr.ports", "mac_addr.dev_name",
    "port_security.port", "port_security.mac_addr", "port_security.dev_name", "frame_map.protocol_name", "frame_map.frame_type",
    "frame_map.encap_short", "frame_map.description", "frame_map.dot1q_vlan", "int_device.dev_name",
    "int_det.shutdown", "int_det.line", "int_det.prot", "int_det.description", "int_det.encap_short",
    "int_det.lmi_type", "int_det.frame_type", "int_det.d_group_num", "int_det.d_string", "int_det.clock_rate",
    "int_det.bandwidth", "int_det.keepalive", "int_det.cdp_enable", "int_det.dlci_num", "int_det.mac_address",
    "int_det.duplex", "int_det.speed", "int_det.isdn_spid", "int_det.dialer_list", "int_det.mtu", "int_det.delay",
    "int_det.ppp_auth", "ospf_dev.dev_name", "nat_dev.dev_name", "nat_inout.in_gl_rprot", "nat_inout.out_gl_rprot",
    "Ext_Aclist.prot_type", "Ext_Aclist.soptr", "Ext_Aclist.doptr", "ARP.mac_addr", "IPV_Info.next_hop_dev",
    "IPV_Info.ip_fulladd", "IPV_Info.ip_entadd", "IPV_Info.subnet_mask", "IPV_Info.interface_id",
    "IPV_Info.next_hopip", "IPV_Info.next_hopmask", "IPV_Info.link_localaddr", "IPV_Info.nw_protocol",
    "dhcp_info_tbl.next_hop_dev", "dhcp_info_tbl.dhcp_type", "dhcp_info_tbl.pool_name",
    "dhcp_info_tbl.domain_name", "dhcp_info_tbl.mac_addr", "bgp_ip.next_hop_devname", "bgp_ip.nw_protocol",
    "bgp_negtbl.neg_pass", "bgp_negtbl.peer_grpname", "redist_tbl.nw_protocol", "devicenames.dev_name",
    "nat_pool.pool_name", "nat_pool.glob_port", "route_ip.next_hop_devname", "route_ip.nw_protocol",
    "route_ip.mac_addr", "ospf_ip.next_hop_devname", "ospf_ip.nw_protocol", "ospf_ip.int_area_type",
    "ospf_ip.nxt_int_area_type", "eigrp_ip.next_hop_devname", "eigrp_ip.nw_protocol"};

// One record of a section: the lines (from 0) of its values, in column order.
using Record = std::vector<std::size_t>;

std::vector<Record> recordsOf(const std::vector<std::string>& lines, const Section& section)
{
    std::set<std::string> headers = {"image_coordinates", "<description>"};
    for (const auto& s : kSections) headers.insert(s.header);
    std::vector<Record> records;
    const auto start = std::find(lines.begin(), lines.end(), section.header);
    if (start == lines.end()) return records;
    Record record;
    for (auto i = static_cast<std::size_t>(start - lines.begin()) + 1; i < lines.size() && !headers.count(lines[i]); ++i) {
        const std::string& line = lines[i];
        const bool tag = section.tagged && line.find('<') != std::string::npos;
        if (line.rfind("EOR", 0) == 0 || tag) {
            if (!record.empty()) records.push_back(record);
            record.clear();
            continue;
        }
        record.push_back(i);
    }
    if (section.tagged && !record.empty()) records.push_back(record);
    return records;
}

// Damages every column of one record of every section, the record chosen by
// a seeded draw, with a word, numbers out of range and a byte outside ASCII,
// and then gives that record twice: each load is refused with the damaged
// line, or gives the lab the undamaged file gives, or the column is one whose
// texts are shown as written. Under the sanitizers one damage in
// QUILLOR_CASE_DIVISOR runs (testing/CaseShare.h).
TEST_F(LabValues, EveryColumnOfEverySectionIsRefusedDamagedOrLoadsTheSame)
{
    std::mt19937 draw(85);
    std::size_t damageCount = 0;
    for (const char* file : {"lab-acl.con", "lab-nat.con", "lab-vlan.con"}) {
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        loadConLab(session, lab, app(), file);
        const std::string intact = labTables();
        for (const Section& section : kSections) {
            const auto records = recordsOf(lines, section);
            if (records.empty()) continue;
            const Record& record = records[std::uniform_int_distribution<std::size_t>(0, records.size() - 1)(draw)];
            const auto names = columns(section.table);
            for (std::size_t column = 0; column < record.size() && column < names.size(); ++column) {
                const std::size_t line = record[column];
                const std::string name = std::string(section.table) + "." + names[column];
                for (const std::string& damage : {std::string("bogus"), std::string("4294967296"), std::string("-7"),
                                                  lines[line] + "\xFF"}) {
                    if (damage == lines[line] || !testcases::runs(damageCount++)) continue;
                    SCOPED_TRACE(name + " at line " + std::to_string(line + 1) + " = " + platform::text::quoted(damage));
                    writeDamaged("damaged.con", lines, line + 1, damage);
                    try {
                        loadConLab(session, lab, app(), "damaged.con");
                    } catch (const LabError& e) {
                        const std::string what = e.what();
                        EXPECT_NE(what.find("damaged.con\", line " + std::to_string(line + 1) + ": "), std::string::npos)
                            << what;
                        EXPECT_EQ(lab.labFile, (dir / "userconf_files" / file).string());
                        continue;
                    }
                    if (!kTextColumns.count(name)) EXPECT_TRUE(labTables() == intact) << "loaded as another lab";
                    loadConLab(session, lab, app(), file);
                }
            }
            // The record given twice: right after itself, tag lines and record end included.
            std::size_t first = record.front();
            while (section.tagged && first > 0 && lines[first - 1].find('<') != std::string::npos) --first;
            const std::size_t last = section.tagged ? record.back() : record.back() + 1;
            auto doubled = lines;
            doubled.insert(doubled.begin() + static_cast<long>(last + 1), lines.begin() + static_cast<long>(first),
                           lines.begin() + static_cast<long>(last + 1));
            SCOPED_TRACE(std::string(section.table) + " record at line " + std::to_string(first + 1) + " twice");
            std::string content;
            for (const auto& l : doubled) content += l + "\r\n";
            writeLab("damaged.con", content);
            try {
                loadConLab(session, lab, app(), "damaged.con");
                EXPECT_TRUE(labTables() == intact) << "loaded as another lab";
                loadConLab(session, lab, app(), file);
            } catch (const LabError& e) {
                EXPECT_NE(std::string(e.what()).find("the record repeats the"), std::string::npos) << e.what();
            }
        }
    }
}

} // namespace
} // namespace kestrun::test
