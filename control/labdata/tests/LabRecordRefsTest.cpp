// The records of a lab file that name a device or a switch's port: the image
// records that place each device's picture on the diagram (".con" and ".exp"),
// the MAC table entries every switch shows and the switches' bridge
// addresses. A shipped lab with one such line damaged is refused with the file
// and the line, and the lab loaded before stays in force as it was.
#include "LabAccess.h"
#include "SimFixture.h"

#include "LabText.h"
#include "Schema.h"

#include "text/Text.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>

namespace kestrun::test {
namespace {

class LabRecordRefs : public SimFixture {
protected:
    // The lines of a lab file of the application folder, as a load reads them.
    std::vector<std::string> shippedLines(const std::string& name) const
    {
        return LabText::read((dir / "userconf_files" / name).string()).lines();
    }
    void load(const std::string& file)
    {
        if (file.ends_with(".exp")) loadExpLab(session, lab, app(), file);
        else loadConLab(session, lab, app(), file);
    }
    // Every table the database lists.
    std::string labTables() const
    {
        std::string all;
        for (const std::string& t : databaseTables()) all += t + ":\n" + dump(t);
        return all;
    }
};

struct Damage {
    const char* file;
    const char* after;         // the section the line is in
    const char* line;          // the line damaged: the first one equal to it after `after`
    std::optional<const char*> into;   // what it becomes; none: the line is left out
    int refusedAt;             // the line refused, from the damaged one (a record's first line)
    const char* reason;
};

// Each damage is refused with its file, its line and its reason; lab-ospf.con,
// loaded before, stays in force with every table as it was.
TEST_F(LabRecordRefs, ADamagedRecordIsRefusedWithItsLineAndTheLabBeforeStays)
{
    const Damage damages[] = {
        // Image records, in both kinds of lab file.
        {"lab-stp.exp", "<img_coordinates>", "Image Name1:SW2", "Image Name1:R9", 0, "\"R9\""},
        {"lab-stp.exp", "<img_coordinates>", "Top0:600", "Top0:abc", 0, "\"abc\""},
        {"lab-frame.exp", "<img_coordinates>", "Left1:900", "Left1:-900", 0, "\"-900\""},
        {"lab-frame.exp", "<img_coordinates>", "Width0:960", "Width0:40000", 0, "\"40000\""},
        {"lab-frame.exp", "<img_coordinates>", "Height0:600", "Height0 600", 0, "is no image record"},
        {"lab-stp.exp", "<img_coordinates>", "Top1:600", "Top2:600", 0, "element 1 has no \"Top\" or \"Left\""},
        {"lab-stp.exp", "<img_coordinates>", "Image Name1:SW2", "Image Name2:SW2", 0, "element 2 comes where"},
        {"lab-vlan.con", "image_coordinates", "Height1:600", "Top1:2250", 0, "gives \"Top\" twice"},
        {"lab-vlan.con", "image_coordinates", "Image Name0:R1", "Image Name0:R1:SW1", 0, "\"R1:SW1\""},
        {"lab-nat.con", "image_coordinates", "Image Name0:R1", "Image Name0:", 0, "Image Name"},
        // The last line of the records left out: the record ends at the line before.
        {"lab-stp.exp", "<img_coordinates>", "Width2:960", std::nullopt, -1, "ends without its \"Width\" line"},
        // A MAC table entry's port is one every switch of the lab has.
        {"lab-vlan.con", "<mac information>", "0/12", "0/99", -3, "has no interface \"FastEthernet0/99\""},
        {"lab-vlan.con", "<mac information>", "0/2", "0/0", -3, "has no interface \"FastEthernet0/0\""},
        // A bridge address is a switch's, of a switch the lab holds.
        {"lab-frame.exp", "<switchmacaddress>", "SW1", "HUB", 0, "\"HUB\" is no switch"},
        {"lab-stp.exp", "<switchmacaddress>", "SW3", "SW9", 0, "\"SW9\""},
    };
    load("lab-ospf.con");
    const std::string before = labTables();
    for (const Damage& d : damages) {
        auto lines = shippedLines(d.file);
        const auto section = std::find(lines.begin(), lines.end(), d.after);
        ASSERT_NE(section, lines.end()) << d.file << " " << d.after;
        const auto at = std::find(section, lines.end(), d.line);
        ASSERT_NE(at, lines.end()) << d.file << " " << d.line;
        const auto damaged = static_cast<std::size_t>(at - lines.begin());
        if (d.into) lines[damaged] = *d.into;
        else lines.erase(at);
        const std::string name = std::string("damaged") + (std::string(d.file).ends_with(".exp") ? ".exp" : ".con");
        std::string content;
        for (const auto& l : lines) content += l + "\r\n";
        writeLab(name, content);
        const std::string refused = "\"" + (dir / "userconf_files" / name).string() + "\", line "
                                    + std::to_string(static_cast<int>(damaged) + 1 + d.refusedAt) + ": ";
        SCOPED_TRACE(std::string(d.file) + ": " + d.line + " -> " + (d.into ? *d.into : "(left out)"));
        try {
            load(name);
            ADD_FAILURE() << "loaded";
        } catch (const LabError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(refused), std::string::npos) << what;
            EXPECT_NE(what.find(d.reason), std::string::npos) << what;
        }
        EXPECT_EQ(lab.labFile, (dir / "userconf_files" / "lab-ospf.con").string());
        EXPECT_TRUE(labTables() == before) << "the lab loaded before changed";
    }
}

// Every shipped lab loads with its records as they are, and its image records
// name each of its devices once: the checks refuse nothing a lab ships.
TEST_F(LabRecordRefs, EveryShippedLabLoadsAndPlacesEachDeviceOnce)
{
    for (const auto& entry : fs::directory_iterator(dir / "userconf_files")) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".con") && !file.ends_with(".exp")) continue;
        SCOPED_TRACE(file);
        ASSERT_NO_THROW(load(file));
        std::vector<std::string> named;
        for (const std::string& line : shippedLines(file))
            if (line.rfind("Image Name", 0) == 0) named.push_back(platform::text::lower(line.substr(line.find(':') + 1)));
        std::vector<std::string> devices;
        for (const std::string& device : rows("SELECT Device_Name FROM device")) devices.push_back(platform::text::lower(device));
        std::sort(named.begin(), named.end());
        std::sort(devices.begin(), devices.end());
        EXPECT_EQ(named, devices);
        EXPECT_NO_THROW(checkImageRecordFile(lab, lab.imageRecordFile));
    }
}

// The default lab's record file, as the build writes it beside the
// simulator database, holds intact records of the default lab's devices; the
// same file damaged is refused with its line.
TEST_F(LabRecordRefs, TheDefaultLabsRecordFileIsIntactAndChecked)
{
    const fs::path file = dir / "userconf_files" / "default-lab.img";
    ASSERT_EQ(lab.imageRecordFile, file.string());
    EXPECT_NO_THROW(checkImageRecordFile(lab, file.string()));
    auto lines = shippedLines("default-lab.img");
    ASSERT_GE(lines.size(), 5u);
    lines[2] = "Left0:wide";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& l : lines) out << l << "\r\n";
    out.close();
    try {
        checkImageRecordFile(lab, file.string());
        ADD_FAILURE() << "accepted";
    } catch (const LabError& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + file.string() + "\", line 3: "), std::string::npos) << e.what();
    }
}

// An image record file that leaves a device out says which: every record of
// every shipped lab file and of the default lab's record file left out (the
// records after it numbered down to close the gap), and each file cut after
// each whole record, is refused naming the devices it no longer places; the
// lab loaded before stays in force.
TEST_F(LabRecordRefs, ARecordFileThatLeavesADeviceOutNamesIt)
{
    static const std::regex recordLine(R"(^(Image Name|Top|Left|Height|Width)(\d+):(.*)$)");
    struct Variant {
        std::vector<std::string> lines;
        std::vector<std::string> unplaced;   // the devices it leaves out
        std::string what;
    };
    // The variants of one file's lines, read from its own records.
    const auto variantsOf = [](const std::vector<std::string>& lines) {
        std::vector<std::string> devices;   // by element number
        for (const std::string& line : lines) {
            std::smatch m;
            if (std::regex_match(line, m, recordLine) && m[1] == "Image Name") devices.push_back(m[3]);
        }
        std::vector<Variant> out;
        for (std::size_t element = 0; element < devices.size(); ++element) {
            Variant left{{}, {devices[element]}, "record " + std::to_string(element) + " left out"};
            Variant cut{{}, {}, "cut after record " + std::to_string(element)};
            for (std::size_t e = element + 1; e < devices.size(); ++e) cut.unplaced.push_back(devices[e]);
            for (const std::string& line : lines) {
                std::smatch m;
                if (!std::regex_match(line, m, recordLine)) {
                    left.lines.push_back(line);
                    cut.lines.push_back(line);
                    continue;
                }
                const std::size_t e = std::stoul(m[2]);
                if (e <= element) cut.lines.push_back(line);
                if (e < element) left.lines.push_back(line);
                else if (e > element) left.lines.push_back(m[1].str() + std::to_string(e - 1) + ":" + m[3].str());
            }
            out.push_back(std::move(left));
            if (!cut.unplaced.empty()) out.push_back(std::move(cut));
        }
        return out;
    };
    const auto expectRefused = [](const std::function<void()>& read, const Variant& v) {
        try {
            read();
            ADD_FAILURE() << "accepted";
        } catch (const LabError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("the image records place no picture of the device"), std::string::npos) << what;
            for (const std::string& device : v.unplaced)
                EXPECT_NE(what.find("\"" + device + "\""), std::string::npos) << device << ": " << what;
        }
    };
    const auto write = [](const fs::path& file, const std::vector<std::string>& lines) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const auto& l : lines) out << l << "\r\n";
    };

    // The default lab's record file, read as the diagram reads it.
    std::size_t walked = 0;
    for (const Variant& v : variantsOf(shippedLines("default-lab.img"))) {
        SCOPED_TRACE("default-lab.img: " + v.what);
        const fs::path file = dir / "userconf_files" / "damaged.img";
        write(file, v.lines);
        expectRefused([&] { checkImageRecordFile(lab, file.string()); }, v);
        ++walked;
    }
    EXPECT_GE(walked, 5u);

    load("lab-ospf.con");
    const std::string before = labTables();
    for (const auto& entry : fs::directory_iterator(dir / "userconf_files")) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".con") && !file.ends_with(".exp")) continue;
        const std::string name = std::string("damaged") + (file.ends_with(".exp") ? ".exp" : ".con");
        for (const Variant& v : variantsOf(shippedLines(file))) {
            SCOPED_TRACE(file + ": " + v.what);
            write(dir / "userconf_files" / name, v.lines);
            expectRefused([&] { load(name); }, v);
            EXPECT_EQ(lab.labFile, (dir / "userconf_files" / "lab-ospf.con").string());
            ++walked;
        }
    }
    EXPECT_TRUE(labTables() == before) << "the lab loaded before changed";
    EXPECT_GE(walked, 40u);
}

} // namespace
} // namespace kestrun::test
