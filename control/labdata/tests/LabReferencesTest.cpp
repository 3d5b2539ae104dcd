// The names a lab file's records give: every interface a record names is one
// its device has in the lab (a port and its subinterface are two names), a
// protocol's record is of the interface the routing section cables so, and a
// record's device tag names the device the section's numbering gives it. A
// shipped lab with such a line damaged is refused with the file and the line.
#include "LabAccess.h"
#include "SimFixture.h"

#include "Interfaces.h"
#include "LabText.h"
#include "SwitchPorts.h"
#include "Devices.h"

#include "text/Text.h"

#include <regex>
#include <set>

namespace kestrun::test {
namespace {

class LabReferences : public SimFixture {
protected:
    std::vector<std::string> shippedLines(const std::string& name) const
    {
        return LabText::read((fs::path(QUILLOR_APP_DIR) / "userconf_files" / name).string()).lines();
    }
    void load(const std::string& file)
    {
        if (file.ends_with(".exp")) loadExpLab(session, lab, app(), file);
        else loadConLab(session, lab, app(), file);
    }
    // Loads `lines` as a damaged copy of `file`; the refusal, or none when it loaded.
    std::optional<std::string> refusal(const std::string& file, const std::vector<std::string>& lines)
    {
        // A name of its own for each copy: a load's file image is keyed by the file.
        const std::string name = "damaged-" + std::to_string(++copies_) + (file.ends_with(".exp") ? ".exp" : ".con");
        std::string content;
        for (const auto& l : lines) content += l + "\r\n";
        writeLab(name, content);
        try {
            load(name);
        } catch (const LabError& e) {
            fs::remove(dir / "userconf_files" / name);
            return std::string(e.what());
        }
        fs::remove(dir / "userconf_files" / name);
        return std::nullopt;
    }
    // Whether a refusal names that line of the damaged copy.
    static bool namesLine(const std::string& what, std::size_t line)
    {
        return std::regex_search(what, std::regex("line " + std::to_string(line) + "\\b"));
    }

private:
    int copies_ = 0;
};

struct Damage {
    const char* file;
    std::size_t line;     // the line damaged (from 1), and the line refused
    const char* was;      // what it holds in the shipped file
    const char* into;     // what it becomes
    const char* reason;   // a part of the refusal
    std::size_t line2 = 0;   // a second line damaged with it (0: none)
    const char* was2 = "";
    const char* into2 = "";
};

// A name that points at another device or interface than the rest of the file, each refused at its own line.
TEST_F(LabReferences, AWrongNameIsRefusedAtItsLine)
{
    const Damage damages[] = {
        // A subinterface of a port the far device has, but not that subinterface.
        {"lab-nat.con", 805, "Ethernet0", "Ethernet0.999", "\"WS1\" has no interface \"Ethernet0.999\""},
        {"lab-stp.exp", 417, "FastEthernet0/11", "FastEthernet0/11.999", "\"SW2\" has no interface \"FastEthernet0/11.999\""},
        {"lab-frame.exp", 913, "Serial0.102", "Serial0.999", "\"HUB\" has no interface \"Serial0.999\""},
        // An OSPF record's own interface: one the device lacks, and two of
        // its interfaces swapped, which the routing section cables elsewhere.
        {"lab-ospf.con", 1060, "Ethernet0", "FastEthernet0/24", "\"R1\" has no interface \"FastEthernet0/24\""},
        {"lab-ospf.con", 1086, "Serial0", "Serial1", "where the routing section gives it", 1113, "Serial1", "Serial0"},
        // A device tag that names another device of the lab.
        {"lab-ospf.con", 1057, "<R1>", "<R3>", "names R3, where the routing section numbers 1 R1"},
        {"lab-frame.exp", 1105, "<SPOKE2>", "<SPOKE1>", "is not on the network of SPOKE1 Serial0"},
        // An EIGRP record's far end, and a routing record's ref beside its tag.
        {"lab-nat.con", 1031, "FastEthernet0/1", "FastEthernet0/2", "where the routing section gives it SW1 FastEthernet0/1"},
        {"lab-nat.con", 650, "1", "2", "is not the device number 1 of its tag"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.file) + " line " + std::to_string(d.line) + ": " + d.was + " -> " + d.into);
        auto lines = shippedLines(d.file);
        ASSERT_EQ(lines.at(d.line - 1), d.was);
        lines[d.line - 1] = d.into;
        if (d.line2) {
            ASSERT_EQ(lines.at(d.line2 - 1), d.was2);
            lines[d.line2 - 1] = d.into2;
        }
        const auto what = refusal(d.file, lines);
        ASSERT_TRUE(what) << "loaded";
        EXPECT_TRUE(namesLine(*what, d.line)) << *what;
        EXPECT_NE(what->find(d.reason), std::string::npos) << *what;
    }
}

// Every shipped lab, damaged in each line that names an interface of the lab
// (as the loaded lab holds them) or that tags a record with a device.
class EveryLabReference : public LabReferences, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryLabReference, IsRefusedWhenItNamesAnother)
{
    const std::string file = GetParam();
    load(file);
    // What the lab holds, read from its tables: the interfaces and the devices.
    std::set<std::string> interfaces;
    for (const InterfaceRow& row : allInterfaces(lab)) interfaces.insert(platform::text::lower(row.name));
    std::vector<std::string> devices;
    for (const DeviceRow& device : allDevices(lab)) {
        devices.push_back(device.name);
        if (device.kind == DeviceKind::Switch)
            for (const SwitchPortRow& port : switchPorts(lab, device.name)) interfaces.insert(platform::text::lower(port.name));
    }
    ASSERT_FALSE(interfaces.empty());
    const auto shipped = shippedLines(file);
    std::size_t walked = 0;
    // The sections whose records are tagged with their device; the routing
    // section's records define the lab's interfaces.
    bool tagged = false, routing = false;
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        const std::string& line = shipped[i];
        if (line == "<routing information>" || line == "<bgp information>" || line == "<subint information>") tagged = true;
        if (line == "<description>" || line == "BGPneg-Information" || line == "<img_coordinates>") tagged = false;
        if (line == "<routing information>") routing = true;
        if (line == "<ospf information>") routing = false;
        std::string into;
        if (interfaces.contains(platform::text::lower(line))) {
            // The port's subinterface "999", or another of its subinterfaces.
            into = line.substr(0, line.find('.')) + ".999";
        } else if (tagged && line.size() > 2 && line.front() == '<' && line.back() == '>') {
            // A tag's device name, alone or after its number: the next device of the lab.
            const std::string inner = line.substr(1, line.size() - 2);
            const std::size_t colon = inner.find(':');
            const std::string name = colon == std::string::npos ? inner : inner.substr(colon + 1);
            const auto at = std::find_if(devices.begin(), devices.end(),
                                         [&](const std::string& d) { return platform::text::iequals(d, name); });
            if (at == devices.end()) continue;
            const std::string& other = devices[(static_cast<std::size_t>(at - devices.begin()) + 1) % devices.size()];
            into = "<" + (colon == std::string::npos ? std::string() : inner.substr(0, colon + 1)) + other + ">";
        } else {
            continue;
        }
        ++walked;
        auto lines = shipped;
        lines[i] = into;
        SCOPED_TRACE(file + " line " + std::to_string(i + 1) + ": " + line + " -> " + into);
        const auto what = refusal(file, lines);
        ASSERT_TRUE(what) << "loaded";
        // A routing record's own interface renamed: the line is named, or
        // the record elsewhere that names the interface by its old name.
        const bool definesIt = routing && interfaces.contains(platform::text::lower(line));
        EXPECT_TRUE(namesLine(*what, i + 1) || (definesIt && what->find("interface \"" + line + "\"") != std::string::npos))
            << *what;
    }
    EXPECT_GT(walked, 10u);
}

INSTANTIATE_TEST_SUITE_P(ShippedLabs, EveryLabReference, ::testing::ValuesIn([] {
                             std::vector<std::string> labs;
                             for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_APP_DIR) / "userconf_files")) {
                                 const std::string name = e.path().filename().string();
                                 if (name.ends_with(".con") || name.ends_with(".exp")) labs.push_back(name);
                             }
                             std::sort(labs.begin(), labs.end());
                             return labs;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
} // namespace kestrun::test
