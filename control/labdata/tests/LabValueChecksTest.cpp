// Every value of a lab file is checked against what its column means: a
// damaged value is refused with the file, the line and the value, and the lab
// loaded before stays in force; a marker stays a marker.
#include "LabAccess.h"
#include "SimFixture.h"

#include "ColumnChecks.h"
#include "LabSections.h"
#include "LabText.h"
#include "MarkerWords.h"

#include "testing/CaseShare.h"
#include "text/Text.h"

#include <algorithm>
#include <map>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace kestrun::test {
namespace {

bool isExpFile(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".exp") == 0; }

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
    // Loading the lab file `name` is refused with its line and `reason`, and
    // lab-ospf.con, loaded before, stays in force as it was (`before`).
    void expectRefusedOverLabOspf(const std::string& name, std::size_t line, const std::string& reason,
                                  const std::string& before)
    {
        try {
            if (isExpFile(name)) loadExpLab(session, lab, app(), name);
            else loadConLab(session, lab, app(), name);
            ADD_FAILURE() << "loaded";
        } catch (const LabError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("\"" + (dir / "userconf_files" / name).string() + "\", line " + std::to_string(line)
                                + ": "),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(reason), std::string::npos) << what;
        }
        EXPECT_EQ(lab.labFile, (dir / "userconf_files" / "lab-ospf.con").string());
        EXPECT_EQ(labTables(), before);
    }
    // Line `number` of the shipped lab `file` written as `written` loads as
    // it does written as `declared`.
    void expectLoadsAsDeclared(const std::string& file, std::size_t number, const std::string& declared,
                               const std::string& written)
    {
        const auto lines = shippedLines(file);
        writeDamaged("spelled.con", lines, number, declared);
        loadConLab(session, lab, app(), "spelled.con");
        const std::string asDeclared = labTables();
        writeDamaged("spelled.con", lines, number, written);
        ASSERT_NO_THROW(loadConLab(session, lab, app(), "spelled.con"));
        EXPECT_TRUE(labTables() == asDeclared) << "loads as another value";
    }
    // Every lab table in stored order: what a load leaves behind.
    std::string labTables() const
    {
        std::string all;
        // Every table the database lists.
        for (const std::string& t : databaseTables()) all += t + ":\n" + dump(t);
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
        expectRefusedOverLabOspf("damaged.con", c.line, c.reason, before);
    }
}

TEST_F(LabValues, MarkersStayMarkers)
{
    const auto acl = shippedLines("lab-acl.con");
    for (const auto& [line, value] : std::vector<std::pair<std::size_t, std::string>>{
             {785, "NA"}, {782, "NA"}, {1316, "nill"}, {1605, "Unassigned"}, {12, "cdp_holdtime:NA"}}) {
        SCOPED_TRACE(value);
        writeDamaged("marker.con", acl, line, value);
        EXPECT_NO_THROW(loadConLab(session, lab, app(), "marker.con"));
    }
}

// A marker is a marker in any letter case, and loads as the marker in its
// declared spelling does.
TEST_F(LabValues, AMarkerInAnyLetterCaseLoadsAsTheMarker)
{
    const struct {
        std::size_t line;
        const char* declared;
        const char* written;
    } cases[] = {
        {785, "UA", "ua"},             // an interface's next hop address
        {1316, "UA", "Ua"},            // an interface detail's address
        {1328, "Not Set", "not set"},  // a clock rate
        {1605, "Unassigned", "UNASSIGNED"},
        {17, "isdn_switch_type:Not Set", "isdn_switch_type:NOT SET"},
        {1640, "NA", "na"},            // an IPv6 next hop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        expectLoadsAsDeclared("lab-acl.con", c.line, c.declared, c.written);
    }
}

// A word of a closed set is read in any letter case and kept in its declared
// spelling, which the code compares: "ICMP" loads as "icmp" does.
TEST_F(LabValues, AWordInAnyLetterCaseLoadsAsItsDeclaredSpelling)
{
    const struct {
        const char* file;
        std::size_t line;
        const char* declared;
        const char* written;
    } cases[] = {
        {"lab-acl.con", 1604, "icmp", "ICMP"},    // an extended list's protocol
        {"lab-vlan.con", 926, "dot1q", "Dot1Q"},  // a subinterface's encapsulation
        {"lab-acl.con", 17, "isdn_switch_type:basic-ni1", "isdn_switch_type:BASIC-NI1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        expectLoadsAsDeclared(c.file, c.line, c.declared, c.written);
    }
}

// The damage reported on the shipped labs: each is refused with its file, its
// line and its value, and the lab loaded before stays in force.
TEST_F(LabValues, TheReportedDamageIsRefusedWithItsLine)
{
    const struct {
        const char* file;
        std::size_t line;
        const char* intact;
        const char* damage;
        const char* reason;
    } cases[] = {
        {"lab-acl.con", 1604, "icmp", "bogus", "the value \"bogus\" is not one of \"ip\", \"icmp\", \"tcp\", \"udp\" (column prot_type)"},
        {"lab-acl.con", 1305, "R1", "R9", "\"R9\" is not a device of the lab (column dev_name)"},
        {"lab-acl.con", 783, "SW1", "SW9", "\"SW9\" is not a device of the lab (column next_hop_devname)"},
        {"lab-stp.exp", 563, "SW1", "SW9", "\"SW9\" is not a device of the lab (column dev_name)"},
        {"lab-acl.con", 1577, "R1", "R9", "\"R9\" names no device of the lab"},
        {"lab-acl.con", 2039, "R1", "R9", "\"R9\" is not a device of the lab (column dev_name)"},
        {"lab-acl.con", 777, "<R1>", "<R9>", "the device tag \"1:R9\" names no device of the lab"},
        {"lab-acl.con", 1068, "o", "x", "the value \"x\" is not one of \"d\", \"r\", \"o\", \"e\", \"b\" (column nw_protocol)"},
        {"lab-acl.con", 2025, "o", "ospf", "the value \"ospf\" is not one of \"r\", \"o\", \"e\", \"b\" (column nw_protocol)"},
        {"lab-acl.con", 1328, "Not Set", "fast", "is not a whole number from 300 to 8000000 (column clock_rate)"},
        {"lab-acl.con", 1329, "Not Set", "-110", "is not a whole number from 0 to 44736 (column bandwidth)"},
        {"lab-acl.con", 1322, "Not Set", "bogus", "is not one of \"hdlc\", \"ppp\", \"framerelay\" (column encap_short)"},
        {"lab-acl.con", 1635, "2001:0DB8:0000:0001:0000:0000:0000:0001", "ip.add.re.ss",
         "the value \"ip.add.re.ss\" is not an IPv6 address (column ip_fulladd)"},
        {"lab-acl.con", 1637, "64", "-110", "is not a whole number from 0 to 128 (column subnet_mask)"},
        {"lab-acl.con", 17, "isdn_switch_type:Not Set", "isdn_switch_type:-110",
         "the value \"-110\" is not one of \"basic-5ess\", "},
        {"lab-acl.con", 791, "UA", "not-a-mac", "the value \"not-a-mac\" is not a hardware address (three dotted groups"},
        {"lab-vlan.con", 926, "dot1q", "bogus", "is not one of \"dot1q\", \"framerelay\" (column encap_short)"},
        {"lab-frame.exp", 1084, "point-to-point", "bogus", "is not one of \"point-to-point\", \"multipoint\", \"cisco\", \"ietf\""},
        // A number with something after it is no number cut short ("show vlan" printed 5).
        {"lab-vlan.con", 891, "10", "5x", "the value \"5x\" is not a whole number from 1 to 4094 (column vlan_num)"},
        {"lab-vlan.con", 891, "10", "10x", "the value \"10x\" is not a whole number from 1 to 4094 (column vlan_num)"},
        // An interface no device of the lab has is refused at the line of the
        // interface value, not at the record's first line: R1 Ethernet0's far
        // interface, R1's own interface (whose far end names Ethernet0 back),
        // an interface detail's and an IPv6 row's own and far interface, a
        // port-security port.
        {"lab-ospf.con", 784, "FastEthernet0/1", "Bogus0",
         "\"SW1\" has no interface \"Bogus0\" in the lab (the far end of R1 Ethernet0)"},
        {"lab-ospf.con", 780, "Ethernet0", "Ethernet99",
         "the far end of R1 Ethernet99, SW1 FastEthernet0/1, names R1 Ethernet0 back"},
        {"lab-ospf.con", 1315, "Ethernet0", "Ethernet99", "\"R1\" has no interface \"Ethernet99\" in the lab (a record of int_det)"},
        {"lab-ospf.con", 1605, "FastEthernet0/1", "Bogus0",
         "\"SW1\" has no interface \"Bogus0\" in the lab (the far end of R1 Ethernet0)"},
        {"lab-vlan.con", 911, "0/2", "0/99",
         "\"SW1\" has no interface \"FastEthernet0/99\" in the lab (a record of port_security)"},
        // A record that contradicts the rest of its file: a device record
        // naming the device the routing section numbers otherwise, a cable end
        // naming its own device, a number left empty.
        {"lab-acl.con", 1308, "R2", "R1",
         "the record numbers R1 2, where the routing section numbers 2 R2 (a record of int_device, column dev_name)"},
        {"lab-nat-pool.con", 1338, "R1", "R2",
         "the record numbers R2 1, where the routing section numbers 1 R1 (a record of nat_dev, column dev_name)"},
        {"lab-frame.exp", 804, "SPOKE1", "HUB",
         "the far end of HUB Serial0 names its own device \"HUB\" (a record of route_ip, column next_hop_devname)"},
        {"lab-frame.exp", 778, "1", "", "the column index needs a value, and \"\" leaves it unset"},
        // An empty value is no value, whatever the column's kind: a pool's
        // first address, a subinterface's type, a port-security record's switch.
        {"lab-nat-pool.con", 1870, "200.1.1.3", "", "the column beg_in_global needs a value, and \"\" leaves it unset"},
        {"lab-frame.exp", 1084, "point-to-point", "", "the column frame_type needs a value, and \"\" leaves it unset"},
        {"lab-vlan.con", 913, "SW1", "", "the column dev_name needs a value, and \"\" leaves it unset"},
        // The routing section's address of an interface that other sections
        // record with it: left out there, or unset, is refused at that line.
        {"lab-ospf.con", 781, "192.168.1.1", "UA",
         "R1 Ethernet0 has the address 192.168.1.1 (a record of ospf_ip), where the routing section gives it none"},
        {"lab-ospf.con", 781, "192.168.1.1", "", "the column ip needs a value"},
        {"lab-ospf.con", 1061, "192.168.1.1", "UA",
         "R1 Ethernet0 has the address none (a record of ospf_ip), where the routing section gives it 192.168.1.1"},
        {"lab-nat-pool.con", 1163, "192.168.1.1", "", "the column ip_address needs a value"},
        // A frame-relay map moved to the router whose own address it maps.
        {"lab-frame.exp", 1105, "<SPOKE2>", "<HUB>",
         "the record of HUB Serial0 maps \"10.0.13.1\" (line 1111), which is the address of HUB Serial1.103 itself"},
    };
    loadConLab(session, lab, app(), "lab-ospf.con");
    const std::string before = labTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line) + " = " + c.damage);
        const auto lines = shippedLines(c.file);
        ASSERT_EQ(lines.at(c.line - 1), c.intact);
        const std::string name = isExpFile(c.file) ? "damaged.exp" : "damaged.con";
        writeDamaged(name, lines, c.line, c.damage);
        expectRefusedOverLabOspf(name, c.line, c.reason, before);
    }
}

// A lab value is read by its column's kind alone: a pool's name written as a
// truth word keeps the word, a flag column reads the words as its 1 and 0, and
// a number column of a wider range takes no truth word.
TEST_F(LabValues, ATruthWordIsReadByItsColumnsKind)
{
    const auto pool = shippedLines("lab-nat-pool.con");
    ASSERT_EQ(pool.at(1869 - 1), "POOL1");
    for (const char* word : {"True", "False"}) {
        SCOPED_TRACE(word);
        writeDamaged("named.con", pool, 1869, word);
        ASSERT_NO_THROW(loadConLab(session, lab, app(), "named.con"));
        EXPECT_EQ(rows("SELECT pool_name FROM nat_pool"), std::vector<std::string>{word});
    }
    // The NAT device records' flags, a virtual link's, and an interface's NAT
    // inside mark in the routing section.
    ASSERT_EQ(pool.at(1339 - 1), "1");
    expectLoadsAsDeclared("lab-nat-pool.con", 1339, "1", "True");
    expectLoadsAsDeclared("lab-nat-pool.con", 1343, "0", "False");
    expectLoadsAsDeclared("lab-acl.con", 1579, "0", "False");
    ASSERT_EQ(shippedLines("lab-acl.con").at(794 - 1), "0");
    expectLoadsAsDeclared("lab-acl.con", 794, "0", "False");
    // The pool's access list.
    ASSERT_EQ(pool.at(1873 - 1), "1");
    loadConLab(session, lab, app(), "lab-ospf.con");
    const std::string before = labTables();
    writeDamaged("damaged.con", pool, 1873, "True");
    expectRefusedOverLabOspf("damaged.con", 1873, "the value \"True\" is not a whole number from 1 to 199 (column accesslist_num)",
                             before);
}

// A device block that names no host gives the device its name as host name,
// as its listing shows it.
TEST_F(LabValues, ADeviceBlockWithoutAHostNameIsNamedByItsDevice)
{
    auto acl = shippedLines("lab-acl.con");
    ASSERT_EQ(acl.at(2), "hostname:R1");
    acl.erase(acl.begin() + 2);
    std::string content;
    for (const auto& l : acl) content += l + "\r\n";
    writeLab("nohost.con", content);
    loadConLab(session, lab, app(), "nohost.con");
    EXPECT_EQ(testDatabase(lab).scalar("SELECT R1 FROM routervariables WHERE Config_Variable = 'hostname'").toString(), "R1");
    EXPECT_EQ(testDatabase(lab).scalar("SELECT R2 FROM routervariables WHERE Config_Variable = 'hostname'").toString(), "R2");
}

// The sections of a lab file of that name, as the readers declare them.
const std::vector<const LabSection*>& sectionsOf(const std::string& file)
{
    return isExpFile(file) ? expSections() : conSections();
}

// One record of a section: its tag lines, and the lines (from 0) of its
// values with the column (from 0) each gives.
struct Record {
    std::vector<std::size_t> tags;
    std::vector<std::pair<std::size_t, std::size_t>> values;
};

// The records of a section of a table, as its layout writes them; none for a
// section of no table. The section runs to one of its end headers or to the
// header of another section.
std::vector<Record> recordsOf(const std::vector<std::string>& lines, const LabSection& section,
                              const std::vector<const LabSection*>& sections)
{
    std::vector<Record> records;
    if (loadedSectionTable(section).empty()) return records;
    std::set<std::string> headers;
    for (const LabSection* s : sections) headers.insert(s->header);
    const auto start = std::find(lines.begin(), lines.end(), section.header);
    if (start == lines.end()) return records;
    const bool tagged = section.layout == SectionLayout::Tagged || section.layout == SectionLayout::Subinterfaces;
    Record record;
    for (auto i = static_cast<std::size_t>(start - lines.begin()) + 1;
         i < lines.size() && !headers.count(lines[i]) && !endsSection(section, lines[i]); ++i) {
        const std::string& line = lines[i];
        if (tagged && line.find('<') != std::string::npos) {
            if (!record.values.empty()) records.push_back(record);
            if (!record.values.empty() || section.layout == SectionLayout::Subinterfaces) record = {};
            record.tags.push_back(i);
            if (section.layout == SectionLayout::Subinterfaces) ++i;   // the interface's line
            continue;
        }
        if (!tagged && closesRecord(section, line)) {
            if (!record.values.empty()) records.push_back(record);
            record = {};
            continue;
        }
        record.values.emplace_back(i, firstValueColumn(section) + record.values.size());
    }
    if (tagged && !record.values.empty()) records.push_back(record);
    return records;
}

// Values of the column's kind that are wrong for it: a word, numbers out of
// its range, a byte outside ASCII, a device the lab does not hold and one it
// holds (`otherDevice`, another than the record's), a text too long, a value
// of another kind, no value at all (an empty line) and each marker word.
std::vector<std::string> wrongValues(const StoredKind& kind, const std::string& intact, const std::string& otherDevice)
{
    const StoredKind& named = referencedKind(kind);
    const bool device = namesDevice(kind);
    const bool freeText = !device && (named.kind == StoredKind::Text || named.kind == StoredKind::Name);
    std::vector<std::string> wrong = {intact + "\xFF"};
    // Any word is a name or a text, unless the name is a device's.
    if (!freeText) wrong.emplace_back("bogus");
    // A value of another kind: an address where none is taken, a number where an address is.
    if (!freeText) {
        const bool addressKind = named.kind == StoredKind::Address || named.kind == StoredKind::Mask
                                 || named.kind == StoredKind::Wildcard;
        wrong.emplace_back(addressKind ? "7" : "192.0.2.77");
    }
    switch (named.kind) {
    case StoredKind::Number:
        wrong.push_back(std::to_string(named.max + 1));
        wrong.push_back(std::to_string(named.min - 1));
        break;
    case StoredKind::Name:
        if (device) {
            wrong.emplace_back("NODEVICE9");
            if (!otherDevice.empty()) wrong.push_back(otherDevice);
        }
        wrong.emplace_back(named.longest + 1, 'x');
        wrong.emplace_back("two words");
        break;
    case StoredKind::Text:
        wrong.emplace_back(named.longest + 1, 'x');
        break;
    default:
        break;
    }
    if (named.kind != StoredKind::Text && !kind.emptyIsUnset) wrong.emplace_back();
    for (std::string_view marker : kMarkerWords) wrong.emplace_back(marker);
    std::erase_if(wrong, [&](const std::string& w) { return platform::text::iequals(w, intact); });
    return wrong;
}

class DamagedLabs : public LabValues {
protected:
    // The shipped labs, as the application folder holds them.
    std::vector<std::string> shippedLabs() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "userconf_files")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("lab-", 0) == 0 && (isExpFile(name) || entry.path().extension() == ".con"))
                files.push_back(name);
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    void load(const std::string& file)
    {
        if (isExpFile(file)) loadExpLab(session, lab, app(), file);
        else loadConLab(session, lab, app(), file);
    }
    // Loads the file with `damaged` as its content: it is refused with its
    // line (the lab loaded before stays in force), or it gives the intact lab
    // (with `unsetMayDiffer`, a marker written where its column takes one,
    // the lab with that value unset).
    void expectRefusedOrSame(const std::string& file, const std::string& damaged, std::size_t line,
                             const std::string& intact, bool unsetMayDiffer = false)
    {
        const std::string name = isExpFile(file) ? "damaged.exp" : "damaged.con";
        writeLab(name, damaged);
        try {
            load(name);
        } catch (const LabError& e) {
            const std::string what = e.what();
            // A cable is two records that must name each other: a far end
            // that disagrees is refused at the record that names it, or at
            // the far end's own record, whichever the walk meets first.
            const bool cable = what.find("far end") != std::string::npos
                               || what.find("where the routing section gives it") != std::string::npos;
            if (line && !cable) EXPECT_NE(what.find(name + "\", line " + std::to_string(line) + ": "), std::string::npos) << what;
            if (line && cable) EXPECT_NE(what.find(name + "\", line "), std::string::npos) << what;
            EXPECT_EQ(lab.labFile, (dir / "userconf_files" / file).string());
            return;
        }
        if (!unsetMayDiffer) EXPECT_TRUE(labTables() == intact) << "loaded as another lab";
        load(file);
    }
    // Loads the file, then its copy `damaged`: refused with a line from
    // `first` to `last` (from 0), and the file stays in force. The refusal, or
    // none when it loaded.
    std::string expectRefusedWithin(const std::string& file, const std::vector<std::string>& damaged, std::size_t first,
                                    std::size_t last)
    {
        const std::string name = isExpFile(file) ? "damaged.exp" : "damaged.con";
        load(file);
        writeLab(name, joined(damaged));
        try {
            load(name);
        } catch (const LabError& e) {
            const std::string message = e.what();
            const std::size_t at = message.find(name + "\", line ");
            EXPECT_NE(at, std::string::npos) << message;
            if (at == std::string::npos) return message;
            const std::size_t line = std::stoul(message.substr(at + name.size() + 8));
            EXPECT_TRUE(line >= first + 1 && line <= last + 1) << message;
            EXPECT_EQ(message.find(name + "\", line ", at + 1), std::string::npos) << "the place twice: " << message;
            EXPECT_EQ(lab.labFile, (dir / "userconf_files" / file).string());
            return message;
        }
        ADD_FAILURE() << "loaded";
        return {};
    }
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string content;
        for (const auto& l : lines) content += l + "\r\n";
        return content;
    }
};

// Every column of every lab table a section fills, and every configuration
// variable, has a declared kind.
TEST_F(DamagedLabs, EveryColumnAndVariableHasADeclaredKind)
{
    std::set<std::string> tables;
    for (const char* file : {"lab.con", "lab.exp"})
        for (const LabSection* s : sectionsOf(file))
            if (!loadedSectionTable(*s).empty()) tables.insert(loadedSectionTable(*s));
    for (const std::string& table : tables)
        for (const std::string& column : columns(table))
            EXPECT_TRUE(storedTable(table) && storedKind(*storedTable(table), 0, column)) << table << "." << column << " has no declared kind";
    for (auto rows = testDatabase(lab).query("SELECT Config_Variable FROM config_template ORDER BY rowid"); !rows.eof();
         rows.moveNext())
        EXPECT_TRUE(detail::declaredVariableKind(rows[0].toString())) << rows[0].toString() << " has no declared kind";
}

// Every declared section of each format stands in a shipped lab of that
// format, in the declared order, and runs up to one of its declared end
// headers (or to the end of the file): a header misspelt in the declaration
// would leave its section unread without a word, and the damage walks would
// pass it by.
TEST_F(DamagedLabs, EveryDeclaredSectionStandsInTheShippedLabsInItsOrder)
{
    std::map<const LabSection*, int> found;
    for (const std::string& file : shippedLabs()) {
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        const auto& sections = sectionsOf(file);
        std::set<std::string> headers;
        for (const LabSection* s : sections) headers.insert(s->header);
        std::size_t previous = 0;
        for (const LabSection* s : sections) {
            const auto at = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), s->header) - lines.begin());
            if (at == lines.size()) continue;
            ++found[s];
            EXPECT_GT(at, previous) << s->header << " stands before the section declared ahead of it";
            previous = at;
            auto end = std::find_if(lines.begin() + static_cast<long>(at) + 1, lines.end(), [&](const std::string& l) {
                return headers.count(l) || endsSection(*s, l);
            });
            if (end != lines.end()) EXPECT_TRUE(endsSection(*s, *end)) << s->header << " runs into " << *end;
        }
    }
    for (const auto* sections : {&conSections(), &expSections()})
        for (const LabSection* s : *sections) EXPECT_GT(found[s], 0) << s->header << " stands in no shipped lab";
}

// For every column of every section of every shipped lab, one record chosen
// by a seeded draw is damaged with the wrong values of its column's kind
// (wrongValues: among them an empty line and each marker word), its device
// tag with a device the lab does not hold, and the record is given twice;
// every declared variable of one device block is damaged the same way. Each
// load is refused with the damaged line, or gives the lab the undamaged file
// gives; a marker where the column takes one loads that value unset. The
// shipped labs are walked in four shards that run side by side. Under the
// sanitizers one damage in QUILLOR_CASE_DIVISOR runs (testing/CaseShare.h).
class DamagedLabShards : public DamagedLabs, public ::testing::WithParamInterface<std::size_t> {};
constexpr std::size_t kLabShards = 4;

TEST_P(DamagedLabShards, EveryDeclaredColumnIsRefusedDamagedOrLoadsTheSame)
{
    std::size_t damageCount = 0;
    const auto files = shippedLabs();
    for (std::size_t f = GetParam(); f < files.size(); f += kLabShards) {
        const std::string& file = files[f];
        SCOPED_TRACE(file);
        std::mt19937 draw(85 + f);
        const auto lines = shippedLines(file);
        load(file);
        const std::string intact = labTables();
        // The lab's devices, as its device table holds them.
        const std::vector<std::string> devices = rows("SELECT Device_Name FROM device ORDER BY rowid");
        ASSERT_GE(devices.size(), 2u);
        const auto damage = [&](std::size_t line, const std::string& value, const std::string& what, bool unsetMayDiffer) {
            if (!testcases::runs(damageCount++)) return;
            SCOPED_TRACE(what + " at line " + std::to_string(line + 1) + " = " + platform::text::quoted(value));
            auto damaged = lines;
            damaged.at(line) = value;
            expectRefusedOrSame(file, joined(damaged), line + 1, intact, unsetMayDiffer);
        };
        const auto damagesWith = [&](const StoredKind& kind, const std::string& given) {
            std::string other;
            for (const std::string& d : devices)
                if (other.empty() && !platform::text::iequals(d, given)) other = d;
            return wrongValues(kind, given, other);
        };
        // A marker or an empty line where the column takes "no value".
        const auto unsets = [](const StoredKind& kind, const std::string& value) {
            return takesUnset(kind) && detail::isMarker(value) && (!value.empty() || kind.emptyIsUnset);
        };
        const auto sections = sectionsOf(file);
        for (const LabSection* sectionOfFile : sections) {
            const LabSection& section = *sectionOfFile;
            const auto records = recordsOf(lines, section, sections);
            if (records.empty()) continue;
            const Record& record = records[std::uniform_int_distribution<std::size_t>(0, records.size() - 1)(draw)];
            const std::string table = loadedSectionTable(section);
            const auto names = columns(table);
            for (const auto& [line, column] : record.values) {
                if (column >= names.size()) continue;
                const std::string name = table + "." + names[column];
                const StoredKind* kind = storedTable(table) ? storedKind(*storedTable(table), 0, names[column]) : nullptr;
                if (!kind) {
                    ADD_FAILURE() << name << " has no declared kind";
                    continue;
                }
                const std::string given = section.layout == SectionLayout::Tagged ? platform::text::trimBlanks(lines[line])
                                                                           : lines[line];
                for (const std::string& value : damagesWith(*kind, given)) damage(line, value, name, unsets(*kind, value));
            }
            // The record's device: one the lab does not hold.
            if (section.layout == SectionLayout::Tagged && !record.tags.empty()) {
                const std::size_t tag = record.tags.size() > 1 ? record.tags[1] : record.tags[0];
                const std::string& given = lines[tag];
                const std::size_t colon = given.find(':');
                damage(tag, colon == std::string::npos || record.tags.size() > 1 ? "<NODEVICE9>"
                                                                                 : given.substr(0, colon) + ":NODEVICE9>",
                       table + " device tag", false);
            }
            // The record given twice: right after itself, tag lines and record end included.
            if (!testcases::runs(damageCount++)) continue;
            const std::size_t first = record.tags.empty() ? record.values.front().first : record.tags.front();
            // A record closed by a line of its own ends at that line.
            const std::size_t last = section.recordEnd.empty() ? record.values.back().first
                                                               : record.values.back().first + 1;
            auto doubled = lines;
            doubled.insert(doubled.begin() + static_cast<long>(last + 1), lines.begin() + static_cast<long>(first),
                           lines.begin() + static_cast<long>(last + 1));
            SCOPED_TRACE(table + " record at line " + std::to_string(first + 1) + " twice");
            expectRefusedOrSame(file, joined(doubled), 0, intact);
        }
        // One device block's variables, each declared rule once.
        std::vector<std::size_t> blocks;
        for (std::size_t i = 0; i < lines.size() && lines[i] != "<routing information>"; ++i)
            if (!lines[i].empty() && lines[i][0] == '<') blocks.push_back(i);
        ASSERT_FALSE(blocks.empty());
        const std::size_t block = blocks[std::uniform_int_distribution<std::size_t>(0, blocks.size() - 1)(draw)];
        std::set<std::string> walked;
        for (std::size_t i = block + 2; i < lines.size() && !lines[i].empty() && lines[i][0] != '<'; ++i) {
            const std::size_t colon = lines[i].find(':');
            if (colon == std::string::npos) break;
            const std::string key = lines[i].substr(0, colon);
            const auto rule = detail::declaredVariableKind(key);
            if (!rule) {
                ADD_FAILURE() << key << " has no declared kind";
                continue;
            }
            // The port variables (and the numbered ones) share their rules:
            // each is walked on the first that has it.
            std::string ruleName = key;
            std::erase_if(ruleName, [](char c) { return (c >= '0' && c <= '9') || c == '/'; });
            if (!walked.insert(ruleName).second) continue;
            for (const std::string& value : damagesWith(*rule, lines[i].substr(colon + 1)))
                damage(i, key + ":" + value, "variable " + key, detail::isMarker(value));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedLabShards, ::testing::Range(std::size_t{0}, kLabShards));

// Every record of every section of every shipped lab has exactly the values
// its section declares: a drawn record without its first, a middle or its
// last value, or with one value more, is refused with the file and a line of
// the record, and the lab loaded before stays in force.
TEST_F(DamagedLabs, ARecordWithAValueMissingOrOneTooManyIsRefused)
{
    std::mt19937 draw(96);
    for (const std::string& file : shippedLabs()) {
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        const auto sections = sectionsOf(file);
        const auto expectRefused = [&](const std::vector<std::string>& damaged, std::size_t first, std::size_t last,
                                       const std::string& what) {
            SCOPED_TRACE(what);
            expectRefusedWithin(file, damaged, first, last);
        };
        for (const LabSection* section : sections) {
            const auto records = recordsOf(lines, *section, sections);
            if (records.empty()) continue;
            const Record& record = records[std::uniform_int_distribution<std::size_t>(0, records.size() - 1)(draw)];
            const std::size_t first = record.tags.empty() ? record.values.front().first : record.tags.front();
            const std::size_t end = record.values.back().first + 1;   // the record end line, or the next record's
            const std::string table = loadedSectionTable(*section);
            const std::size_t middle = record.values[record.values.size() / 2].first;
            for (const std::size_t dropped : {record.values.front().first, middle, record.values.back().first}) {
                auto damaged = lines;
                damaged.erase(damaged.begin() + static_cast<long>(dropped));
                expectRefused(damaged, first, end, table + " without its value at line " + std::to_string(dropped + 1));
            }
            auto longer = lines;
            longer.insert(longer.begin() + static_cast<long>(end), lines[record.values.back().first]);
            expectRefused(longer, first, end + 1, table + " with one value more at line " + std::to_string(end + 1));
        }
    }
}

// Every far end of the routing section of every shipped lab names an
// interface the far device has there, which names it back, and a far end of
// the OSPF and EIGRP sections names one of those interfaces: a drawn record
// whose far interface, own interface or far device is damaged is refused
// with the file and a line, and the lab loaded before stays in force.
TEST_F(DamagedLabs, AFarEndThatIsNoInterfaceOfTheLabIsRefused)
{
    std::mt19937 draw(97);
    const auto names = columns("route_ip");
    const auto position = [&](const char* column) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), column) - names.begin());
    };
    const std::size_t own = position("int_name"), farDevice = position("next_hop_devname"),
                      farInterface = position("next_hop_intname");
    ASSERT_LT(farInterface, names.size());
    for (const std::string& file : shippedLabs()) {
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        const auto sections = sectionsOf(file);
        const std::string name = isExpFile(file) ? "damaged.exp" : "damaged.con";
        std::vector<Record> cabled;
        for (const Record& record : recordsOf(lines, section::routing, sections))
            if (record.values.size() > farInterface && lines[record.values[farDevice].first] != "UA")
                cabled.push_back(record);
        ASSERT_FALSE(cabled.empty());
        const Record& record = cabled[std::uniform_int_distribution<std::size_t>(0, cabled.size() - 1)(draw)];
        const std::string device = lines[record.values[farDevice].first];
        // Another device of the lab, whose interfaces are not the far device's.
        std::string other;
        for (const Record& r : cabled)
            if (lines[r.values[farDevice].first] != device) other = lines[r.values[farDevice].first];
        std::vector<std::pair<std::size_t, std::string>> damages = {
            {record.values[farInterface].first, "Bogus0"},
            {record.values[own].first, "Bogus9"},
        };
        if (!other.empty()) damages.emplace_back(record.values[farDevice].first, other);
        // The OSPF and EIGRP sections' far ends: interfaces the routing section holds.
        for (const LabSection* protocol : {&section::ospf, &section::eigrp}) {
            const auto protocolNames = columns(loadedSectionTable(*protocol));
            const auto at = static_cast<std::size_t>(
                std::find(protocolNames.begin(), protocolNames.end(), "next_hop_intname") - protocolNames.begin());
            for (const Record& r : recordsOf(lines, *protocol, sections))
                if (r.values.size() > at && lines[r.values[at - 1].first] != "UA") {
                    damages.emplace_back(r.values[at].first, "Bogus0");
                    break;
                }
        }
        for (const auto& [line, value] : damages) {
            SCOPED_TRACE("line " + std::to_string(line + 1) + " = " + value);
            load(file);
            auto damaged = lines;
            damaged[line] = value;
            writeLab(name, joined(damaged));
            try {
                load(name);
                ADD_FAILURE() << "loaded";
            } catch (const LabError& e) {
                EXPECT_NE(std::string(e.what()).find(name + "\", line "), std::string::npos) << e.what();
                EXPECT_EQ(lab.labFile, (dir / "userconf_files" / file).string());
            }
        }
    }
}

// Every record agrees with the rest of its file, walked from each shipped
// lab's own sections and records: the routing section's tags number the
// devices, and
// - a record of another section that gives a device's name with that number
//   is refused at the name when it names another device of the lab instead,
//   and within the record when its number is another device's;
// - a cabled record of the routing section is refused at its far device when
//   that names the record's own device;
// - the first record of each section, a value of it emptied where its column
//   needs a number or a name, is refused at that line as needing a value.
// The lab loaded before stays in force.
TEST_F(DamagedLabs, ARecordThatContradictsItsFileIsRefusedWithItsLineAndColumn)
{
    const auto route = columns("route_ip");
    const auto farDeviceAt =
        static_cast<std::size_t>(std::find(route.begin(), route.end(), "next_hop_devname") - route.begin());
    ASSERT_LT(farDeviceAt, route.size());
    std::size_t damageCount = 0, numbered = 0, cabled = 0, emptied = 0;
    for (const std::string& file : shippedLabs()) {
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        const auto sections = sectionsOf(file);
        const auto expectRefused = [&](std::size_t line, const std::string& value, std::size_t first, std::size_t last,
                                       const std::string& reason) {
            if (!testcases::runs(damageCount++)) return;
            SCOPED_TRACE("line " + std::to_string(line + 1) + " = " + platform::text::quoted(value));
            auto damaged = lines;
            damaged.at(line) = value;
            const std::string message = expectRefusedWithin(file, damaged, first, last);
            if (message.empty()) return;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
            EXPECT_NE(message.find("column "), std::string::npos) << message;
        };
        // The devices and their numbers, as the routing section's tags give them.
        std::map<std::string, std::pair<std::string, std::string>> numberOf;   // lower name -> name, number
        const auto routing = recordsOf(lines, section::routing, sections);
        std::vector<std::string> ownDevice;   // each routing record's device
        for (const Record& record : routing) {
            std::string tag;
            for (const std::size_t t : record.tags) tag += (tag.empty() ? "" : ":") + lines[t].substr(1, lines[t].size() - 2);
            const std::size_t colon = tag.find(':');
            if (colon != std::string::npos) {
                const std::string device = tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1);
                numberOf[platform::text::lower(device)] = {device, tag.substr(0, colon)};
                ownDevice.push_back(device);
            } else {
                ownDevice.push_back(ownDevice.empty() ? std::string() : ownDevice.back());
            }
        }
        ASSERT_GE(numberOf.size(), 2u);
        for (const LabSection* section : sections) {
            const bool tagged = section->layout == SectionLayout::Tagged;
            const auto records = recordsOf(lines, *section, sections);
            for (const Record& record : records) {
                if (tagged) break;
                const std::size_t first = record.values.front().first, last = record.values.back().first;
                for (const auto& [line, column] : record.values) {
                    const auto device = numberOf.find(platform::text::lower(lines[line]));
                    if (device == numberOf.end()) continue;
                    const auto& [deviceName, number] = device->second;
                    const auto numberLine = std::find_if(record.values.begin(), record.values.end(),
                                                         [&](const auto& v) { return lines[v.first] == number; });
                    if (numberLine == record.values.end()) continue;
                    for (const auto& [other, otherNumber] : numberOf) {
                        if (otherNumber.second == number) continue;
                        ++numbered;
                        expectRefused(line, otherNumber.first, line, line, "the routing section numbers");
                        expectRefused(numberLine->first, otherNumber.second, first, last, "the routing section numbers");
                        break;
                    }
                }
            }
            // The first record's values that need one, emptied.
            if (records.empty()) continue;
            const std::string table = loadedSectionTable(*section);
            const auto names = columns(table);
            const Record& record = records.front();
            for (const auto& [line, column] : record.values) {
                if (column >= names.size() || lines[line].empty()) continue;
                const StoredKind* kind = storedKind(*storedTable(table), 0, names[column]);
                ASSERT_NE(kind, nullptr) << table << "." << names[column];
                const bool number = kind->kind == StoredKind::Number && !kind->numberAsText;
                if (!number && !kind->required) continue;
                ++emptied;
                expectRefused(line, "", line, line, "the column " + names[column] + " needs a value");
            }
        }
        // Each cabled record of the routing section, its far end its own device.
        for (std::size_t r = 0; r < routing.size(); ++r) {
            const Record& record = routing[r];
            if (record.values.size() <= farDeviceAt) continue;
            const std::size_t line = record.values[farDeviceAt].first;
            if (lines[line] == "UA" || ownDevice[r].empty()) continue;
            ++cabled;
            expectRefused(line, ownDevice[r], line, line, "names its own device");
        }
    }
    EXPECT_GT(numbered, 0u);
    EXPECT_GT(cabled, 0u);
    EXPECT_GT(emptied, 0u);
}

// The interfaces the body's rows name are interfaces of the lab: a detail,
// ARP, IPv6 or DHCP row's own interface one its device has in the routing
// section, a port-security row's port one of its switch's ports, and an IPv6,
// DHCP or BGP far end one the far device has there. In
// every shipped ".con" lab, the first row of each section that names such an
// interface is damaged to one no device has; the load is refused with the
// file, a line and the interface, and the lab loaded before stays in force.
TEST_F(DamagedLabs, AnInterfaceABodyRowNamesIsOneItsDeviceHasInTheLab)
{
    struct Case {
        const char* table;
        const char* column;
        bool farEnd;   // the column before it names the far device
        const char* damage = "Bogus0";
        const char* shown = "Bogus0";
    };
    const Case cases[] = {
        {"int_det", "int_name", false},        {"ARP", "int_name", false},
        {"IPV_Info", "int_name", false},       {"IPV_Info", "next_hop_intname", true},
        {"dhcp_info_tbl", "int_name", false},  {"dhcp_info_tbl", "next_hop_intname", true},
        {"bgp_ip", "next_hop_intname", true},
        // A switch port is written by its slot and number.
        {"port_security", "port", false, "0/40", "FastEthernet0/40"},
    };
    std::map<std::string, int> damaged;
    for (const std::string& file : shippedLabs()) {
        if (isExpFile(file)) continue;
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        const auto sections = sectionsOf(file);
        for (const Case& c : cases) {
            const auto section = std::find_if(sections.begin(), sections.end(),
                                              [&](const LabSection* s) { return loadedSectionTable(*s) == c.table; });
            ASSERT_NE(section, sections.end()) << c.table;
            const auto names = columns(c.table);
            const auto at =
                static_cast<std::size_t>(std::find(names.begin(), names.end(), c.column) - names.begin());
            ASSERT_LT(at, names.size()) << c.table << "." << c.column;
            for (const Record& r : recordsOf(lines, **section, sections)) {
                if (r.values.size() <= at || lines[r.values[at].first] == "UA") continue;
                if (c.farEnd && lines[r.values[at - 1].first] == "UA") continue;
                const std::size_t line = r.values[at].first;
                SCOPED_TRACE(std::string(c.table) + "." + c.column + " at line " + std::to_string(line + 1));
                load(file);
                auto broken = lines;
                broken[line] = c.damage;
                writeLab("damaged.con", joined(broken));
                try {
                    load("damaged.con");
                    ADD_FAILURE() << "loaded";
                } catch (const LabError& e) {
                    const std::string what = e.what();
                    EXPECT_NE(what.find("damaged.con\", line "), std::string::npos) << what;
                    EXPECT_NE(what.find("has no interface \"" + std::string(c.shown) + "\" in the lab"), std::string::npos)
                        << what;
                    EXPECT_EQ(lab.labFile, (dir / "userconf_files" / file).string());
                }
                ++damaged[std::string(c.table) + "." + c.column];
                break;
            }
        }
    }
    // Every case met a row to damage in some shipped lab.
    for (const Case& c : cases) EXPECT_GT(damaged[std::string(c.table) + "." + c.column], 0) << c.table << "." << c.column;
}

// The image records of every shipped ".con" lab: each line of a drawn
// element damaged (a device the lab does not hold, a word for a number, a
// line that is no record) is refused with the file and that line.
TEST_F(DamagedLabs, ADamagedImageRecordIsRefusedWithItsLine)
{
    std::mt19937 draw(98);
    const LabSection& images = section::imageRecords;
    for (const std::string& file : shippedLabs()) {
        // The files whose format has image records.
        const auto& sections = sectionsOf(file);
        if (std::find(sections.begin(), sections.end(), &images) == sections.end()) continue;
        SCOPED_TRACE(file);
        const auto lines = shippedLines(file);
        const auto start = std::find(lines.begin(), lines.end(), images.header);
        ASSERT_NE(start, lines.end());
        std::vector<std::size_t> names;
        for (auto i = static_cast<std::size_t>(start - lines.begin()) + 1; i < lines.size() && !endsSection(images, lines[i]);
             ++i)
            if (lines[i].rfind("Image Name", 0) == 0) names.push_back(i);
        ASSERT_FALSE(names.empty());
        const std::size_t first = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(draw)];
        for (std::size_t line = first; line < first + 5 && line < lines.size(); ++line) {
            const std::string key = lines[line].substr(0, lines[line].find(':') + 1);
            for (const std::string& value : {key + (line == first ? "NODEVICE9" : "abc"), std::string("nonsense")}) {
                SCOPED_TRACE("line " + std::to_string(line + 1) + " = " + value);
                load(file);
                auto damaged = lines;
                damaged[line] = value;
                writeLab("damaged.con", joined(damaged));
                try {
                    load("damaged.con");
                    ADD_FAILURE() << "loaded";
                } catch (const LabError& e) {
                    EXPECT_NE(std::string(e.what()).find("damaged.con\", line " + std::to_string(line + 1) + ": "),
                              std::string::npos)
                        << e.what();
                    EXPECT_EQ(lab.labFile, (dir / "userconf_files" / file).string());
                }
            }
        }
    }
}

} // namespace
} // namespace kestrun::test
