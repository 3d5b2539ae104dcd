#pragma once
// A private application folder per test: the built simulator database and the
// sample labs copied into a temporary folder, the control initialised on it.
#include "LabAccess.h"
#include "LabData.h"
#include "Schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kestrun::test {

namespace fs = std::filesystem;

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kestrun-lab-" + std::to_string(rd()));
        fs::create_directories(dir / "userconf_files");
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt"})
            fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, dir / file);
        // The lab files with the diagrams the build draws for them.
        for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_APP_DIR) / "userconf_files"))
            fs::copy_file(e.path(), dir / "userconf_files" / e.path().filename());
        initializeEngine(session, lab, dir.string());
    }
    void TearDown() override
    {
        testConnection(lab).reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string app() const { return dir.string(); }

    void writeLab(const std::string& name, const std::string& content) const
    {
        std::ofstream out(dir / "userconf_files" / name, std::ios::binary);
        out << content;
    }

    // Every row of a query as "a|b|c" texts.
    std::vector<std::string> rows(const std::string& sql) const
    {
        std::vector<std::string> out;
        const auto rs = testDatabase(lab).query(sql);
        for (const auto& r : rs.rows()) {
            std::string line;
            for (std::size_t i = 0; i < r.size(); ++i) line += (i ? "|" : "") + r[i].toString();
            out.push_back(line);
        }
        return out;
    }
    long long count(const std::string& table) const
    {
        return testDatabase(lab).scalar("SELECT count(*) FROM \"" + table + "\"").toInt();
    }
    // A whole table in stored order, one line per row.
    std::string dump(const std::string& table) const
    {
        std::string out;
        for (const auto& r : rows("SELECT * FROM \"" + table + "\" ORDER BY rowid")) out += r + "\n";
        return out;
    }
    std::vector<std::string> columns(const std::string& table) const { return testDatabase(lab).columnNames(table); }
    // Every table a lab's database itself lists, by name: what a load or a
    // reset may write, found in the database, not in the declaration the
    // code reads.
    static std::vector<std::string> tablesOf(const Lab& lab)
    {
        std::vector<std::string> names;
        for (auto rs = testDatabase(lab).query("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"); !rs.eof();
             rs.moveNext())
            names.push_back(rs.text(0));
        return names;
    }
    std::vector<std::string> databaseTables() const { return tablesOf(lab); }

    // The lab set in force and emptied, as a loader leaves it before reading a file.
    void prepareLab()
    {
        setLabTables(lab);
        clearLabTables(lab);
        createVariablesTable(lab);
        dropDeviceColumns(lab);
    }

    fs::path dir;
    // The lab and the console session the code under test works on.
    Lab lab;
    SessionState session;
};

// Lab-file text: lines joined with CR LF.
inline std::string crlf(std::initializer_list<std::string> lines)
{
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// One record of a router interface table (route_ip column order).
inline std::string routeRecord(const std::string& tags, int index, int ref, const std::string& intName,
                               const std::string& ip, const std::string& nhDev, const std::string& nhInt,
                               const std::string& status = "True")
{
    return tags + std::to_string(index) + "\r\n" + std::to_string(ref) + "\r\n" + intName + "\r\n" + ip
           + "\r\n255.255.255.0\r\n" + nhDev + "\r\n" + nhInt + "\r\nUA\r\nUA\r\n" + status
           + "\r\nd\r\nUA\r\n0\r\nUA\r\n-1\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n";
}

// One record of the OSPF interface table (ospf_ip column order).
inline std::string ospfRecord(const std::string& tags, int index, int ref, const std::string& intName,
                              const std::string& ip, const std::string& nhDev = "UA", const std::string& nhInt = "UA")
{
    return tags + std::to_string(index) + "\r\n" + std::to_string(ref) + "\r\n" + intName + "\r\n" + ip
           + "\r\n255.255.255.0\r\n" + nhDev + "\r\n" + nhInt
           + "\r\nUA\r\nUA\r\nTrue\r\no\r\nUA\r\n0\r\n0\r\nN\r\nTrue\r\n-1\r\nN\r\n0\r\n-1\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n";
}

// The body sections of a ".con" file, all empty but those given in `extra`
// (inserted right after their header).
inline std::string conBody(const std::vector<std::pair<std::string, std::string>>& extra = {})
{
    static const char* headers[] = {"<description>", "<vlan information>", "<mac information>", "<port security>",
                                    "framemap", "intdevice", "intdet", "virtual link", "nat device", "nat mapping",
                                    "Access list", "Extended Access list", "MAC-Address Information",
                                    "IPV6-Information", "DHCP-Information", "<bgp information>",
                                    "BGPneg-Information", "route_redist_information", "device_coordinates",
                                    "image_coordinates", "nat pool"};
    std::string s;
    for (const char* h : headers) {
        s += std::string(h) + "\r\n";
        for (const auto& [header, content] : extra)
            if (header == h) s += content;
    }
    return s;
}

// Two routers R1 and R2 joined on Serial0, R1 with an Ethernet0 to switch SW1.
inline std::string twoRouterHead()
{
    return crlf({"<KR-11>", "<R1>", "hostname:R1", "enable_password:tvpass", "<KR-23>", "<R2>", "hostname:R2", "<KS-12>",
                 "<SW1>", "hostname:Switch1", "<routing information>"})
           + routeRecord("<1>\r\n<R1>\r\n", 1, 1, "Serial0", "10.0.0.1", "R2", "Serial0")
           + routeRecord("<1:R1>\r\n", 2, 1, "Ethernet0", "192.168.1.1", "SW1", "FastEthernet0/1")
           + routeRecord("<2>\r\n<R2>\r\n", 3, 2, "Serial0", "10.0.0.2", "R1", "Serial0")
           + routeRecord("<3>\r\n<SW1>\r\n", 4, 3, "FastEthernet0/1", "UA", "R1", "Ethernet0")
           + crlf({"<ospf information>", "<eigrp information>"});
}

} // namespace kestrun::test
