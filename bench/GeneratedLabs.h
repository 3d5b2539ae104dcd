#pragma once
// Labs of a chosen size for the benchmarks, written straight into the tables
// of the default lab after InitializeControl: a chain of routers running
// OSPF, and the default lab's three routers with one of them holding many
// interface rows, or closed into a ring; and lab files of a chosen size, a shipped lab with many
// interface records added to one router.
#include "LabAccess.h"
#include "Lab.h"
#include "StoredText.h"
#include "db/Database.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

namespace kestrun::benchlabs {

// Records Rk as a router of the lab, beside the default lab's R1 to R3.
inline void addRouterDevice(Lab& lab, int k)
{
    testDatabase(lab).execute("INSERT INTO device ([index], Device_Name) SELECT 1, ? WHERE NOT EXISTS"
                     " (SELECT 1 FROM device WHERE Device_Name = ?)",
                     {"R" + std::to_string(k), "R" + std::to_string(k)});
}

// Replaces the default lab's routers by a chain R1..Rn: Rk Serial1
// 10.k/256.k%256.1 <-> R(k+1) Serial0 .2, OSPF area 0 and up everywhere;
// closed into a ring by Rn Serial1 10.n/256.n%256.1 <-> R1 Serial0 .2.
inline void buildChain(Lab& lab, int routers, bool ring = false)
{
    auto& db = testDatabase(lab);
    platform::db::JoinedTransaction tx(db);
    for (const auto& t : {lab.routerDeviceTable, lab.ospfDeviceTable}) db.execute("DELETE FROM " + t);
    for (const auto& t : {lab.routerInterfaceTable, lab.ospfInterfaceTable}) db.execute("DELETE FROM " + t);
    for (int k = 1; k <= routers; ++k) {
        addRouterDevice(lab, k);
        for (const auto& t : {lab.routerDeviceTable, lab.ospfDeviceTable})
            db.execute("INSERT INTO " + t + " (dev_no, dev_name) VALUES (?, ?)",
                       {static_cast<std::int64_t>(k), "R" + std::to_string(k)});
    }
    int index = 1;
    auto add = [&](int dev, const char* name, const std::string& ip, const std::string& next, int nextDev,
                   const char* nextName) {
        for (const auto& [t, protocol] : {std::pair{lab.routerInterfaceTable, "d"}, std::pair{lab.ospfInterfaceTable, "o"}})
            db.execute("INSERT INTO " + t
                           + " ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip,"
                             " next_hopmask, int_status, nw_protocol) VALUES (?, ?, ?, ?, '255.255.255.0', ?, ?, ?,"
                             " '255.255.255.0', 1, ?)",
                       {static_cast<std::int64_t>(index), static_cast<std::int64_t>(dev), name, ip,
                        "R" + std::to_string(nextDev), nextName, next, protocol});
        ++index;
    };
    for (int k = 1; k < routers + (ring ? 1 : 0); ++k) {
        const std::string net = "10." + std::to_string(k / 256) + "." + std::to_string(k % 256) + ".";
        const int far = k < routers ? k + 1 : 1;
        add(k, "Serial1", net + "1", net + "2", far, "Serial0");
        add(far, "Serial0", net + "2", net + "1", k, "Serial1");
    }
    db.execute("UPDATE " + lab.ospfInterfaceTable
               + " SET int_area_num = 0, nxt_int_area_num = 0, con_to_backbone = 1, nxt_con_to_backbone = 1");
    tx.commit();
}

// The address of the chain's router k + 1 on its link to router k.
inline std::string chainAddress(int k)
{
    return "10." + std::to_string(k / 256) + "." + std::to_string(k % 256) + ".2";
}

// The address of the chain's last router.
inline std::string lastChainAddress(int routers) { return chainAddress(routers - 1); }

// The default lab as the configuration script of the golden transcript
// leaves it: R1 Serial0 10.1.1.1 <-> R2 Serial0 10.1.1.2, R2 Serial1 10.2.2.1
// <-> R3 Serial0 10.2.2.2, R3 Ethernet0 10.3.3.1, all up; R1's default route
// via 10.1.1.2, R2's route to 10.3.3.0 via 10.2.2.2 and R3's default route
// via 10.2.2.1; no routing protocol.
inline void addressDefaultLab(Lab& lab)
{
    auto address = [&](const char* dev, const char* intName, const char* ip, const char* next) {
        testDatabase(lab).execute("UPDATE " + lab.routerInterfaceTable
                             + " SET ip = ?, mask = '255.255.255.0', next_hopip = ?, next_hopmask = ?, int_status = 1"
                               " WHERE int_name = ? AND ref = (SELECT dev_no FROM "
                             + lab.routerDeviceTable + " WHERE dev_name = ?)",
                         {ip, next, std::string(next) == "UA" ? "UA" : "255.255.255.0", intName, dev});
    };
    address("R1", "Serial0", "10.1.1.1", "10.1.1.2");
    address("R2", "Serial0", "10.1.1.2", "10.1.1.1");
    address("R2", "Serial1", "10.2.2.1", "10.2.2.2");
    address("R3", "Serial0", "10.2.2.2", "10.2.2.1");
    address("R3", "Ethernet0", "10.3.3.1", "UA");
    const std::tuple<const char*, const char*, const char*, const char*> routes[] = {
        {"R1", "0.0.0.0", "0.0.0.0", "10.1.1.2"},
        {"R2", "10.3.3.0", "255.255.255.0", "10.2.2.2"},
        {"R3", "0.0.0.0", "0.0.0.0", "10.2.2.1"}};
    for (const auto& [dev, destination, mask, nextHop] : routes)
        testDatabase(lab).execute("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES"
                         " (?, ?, ?, (SELECT dev_no FROM "
                             + lab.routerDeviceTable + " WHERE dev_name = ?))",
                         {destination, mask, nextHop, dev});
}

// Gives R2 `rows` interface rows in all: host routes 11.x.y.z/32 on
// loopbacks besides its serial links.
inline void addManyRows(Lab& lab, std::int64_t rows)
{
    auto& db = testDatabase(lab);
    platform::db::JoinedTransaction tx(db);
    const auto r2 = db.scalar("SELECT dev_no FROM " + lab.routerDeviceTable + " WHERE dev_name = 'R2'");
    // Written as the store writes a new interface row: no cable, no next hop.
    const std::string insert =
        insertStatement(lab.routerInterfaceTable, {"index", "ref", "int_name", "ip", "mask", "int_status"});
    for (std::int64_t k = 0; k < rows - 3; ++k)
        db.execute(insert, {100 + k, r2, "Loopback" + std::to_string(k),
                            "11." + std::to_string(k / 65536) + "." + std::to_string(k / 256 % 256) + "."
                                + std::to_string(k % 256),
                            "255.255.255.255", 1});
    tx.commit();
}

// The text of a lab file with `rows` loopback interface records added to the
// device numbered `deviceNumber` named `device`, at the end of the routing
// information (host routes 11.x.y.z/32, up, no hardware address: the load
// gives each one its ARP entry).
inline std::string labTextWithManyRows(std::string text, int deviceNumber, const std::string& device, std::int64_t rows)
{
    const std::string next = "\n<ospf information>";
    const auto at = text.find(next);
    if (at == std::string::npos) return text;
    const std::string head = "<" + std::to_string(deviceNumber) + ":" + device + ">\n";
    std::string records;
    for (std::int64_t k = 0; k < rows; ++k) {
        records += "\n" + head + std::to_string(100000 + k) + "\n" + std::to_string(deviceNumber) + "\nLoopback"
                   + std::to_string(k) + "\n11." + std::to_string(k / 65536) + "." + std::to_string(k / 256 % 256) + "."
                   + std::to_string(k % 256)
                   + "\n255.255.255.255\nUA\nUA\nUA\nUA\nTrue\nd\nUA\n0\nUA\n-1\n-1\n0\n0\n0\n0";
    }
    text.insert(at, records);
    return text;
}

// A folder of the temporary folder, removed with what it holds when the
// process ends.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A private application folder made once per process and removed at its end:
// the built simulator database and the shipped sample labs, so that lab files
// written for a benchmark never land in the build's own folder.
inline const std::string& privateAppFolder()
{
    static const ScratchFolder folder([] {
        namespace fs = std::filesystem;
        std::random_device rd;
        const fs::path dir = fs::temp_directory_path() / ("kestrun-bench-" + std::to_string(rd()));
        fs::create_directories(dir / "userconf_files");
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt"})
            fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, dir / file);
        for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_SOURCE_DIR) / "data" / "userconf_files"))
            fs::copy_file(e.path(), dir / "userconf_files" / e.path().filename());
        return dir.string();
    }());
    return folder.path();
}

// lab-acl with R2 holding `rows` more interface records, written once into
// the private application folder's "userconf_files"; its file name.
inline std::string labAclWithManyRows(std::int64_t rows)
{
    namespace fs = std::filesystem;
    const std::string name = "lab-acl-" + std::to_string(rows) + ".con";
    const fs::path files = fs::path(privateAppFolder()) / "userconf_files";
    if (!fs::exists(files / name)) {
        std::ifstream in(files / "lab-acl.con", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::ofstream(files / name, std::ios::binary) << labTextWithManyRows(text.str(), 2, "R2", rows);
    }
    return name;
}

} // namespace kestrun::benchlabs
