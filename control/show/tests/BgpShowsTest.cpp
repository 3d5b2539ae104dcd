// Which interfaces and neighbour rows the three BGP shows list: interfaces
// that are down, neighbours known only by a weight, shut neighbours, and the
// router id taken as the numerically greatest BGP address.
#include "LabAccess.h"
#include "ShowFixture.h"

#include "text/Text.h"

namespace kestrun::show {
namespace {

using platform::db::quoteIdentifier;

// The tests seed R1's BGP interfaces and neighbour rows directly in the lab's database, then type
// the shows and compare the text. Each reading helper types its show anew, so a test can change a
// row between two checks and see the effect.
class BgpShows : public ShowEngine {
protected:
    void SetUp() override
    {
        ShowEngine::SetUp();
        // Emptied so that only the neighbours a test inserts can appear in the expected rows.
        exec("DELETE FROM bgp_negtbl");
        devNo = testDatabase(state()).scalar("SELECT dev_no FROM " + quoteIdentifier(state().bgpDeviceTable) + " WHERE dev_name = 'R1'").toInt();
    }

    static void bgpInterface(const std::string& name, const std::string& address, const std::string& nextHop, bool up)
    {
        updateInterface(state().bgpInterfaceTable, state().bgpDeviceTable, "R1", name,
                        "ip_add = ?, mask_add = '255.255.255.0', nw_protocol = 'b', as_number = 100, local_pref = 100, "
                        "next_hopip = ?, int_status = ?",
                        {address, nextHop, up ? 1 : 0});
    }

    // The row is tied to R1 through devNo in its ref column, so SetUp must have read that first.
    void neighbour(const std::string& address, long long as, bool connected, long long weight, bool shut)
    {
        exec("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, neg_conn, weight, shutdown, ref) VALUES (?, ?, ?, ?, ?, ?)",
             {address, as, connected ? 1 : 0, weight, shut ? 1 : 0, devNo});
    }

    // The lines after the headers of each show.
    static std::string tableRows()
    {
        const std::string text = type("show ip bgp").output;
        const std::string head = "Weight  Path\r\n";
        return text.substr(text.find(head) + head.size());
    }
    static std::string summaryRows()
    {
        const std::string text = type("show ip bgp summary").output;
        const std::string head = "State/PfxRcd\r\n";
        const auto at = text.find(head);
        // Without the heading the whole output comes back, so unexpected text fails the comparison
        // instead of passing as an empty table.
        return at == std::string::npos ? text : text.substr(at + head.size());
    }
    static std::string neighbourHeads()
    {
        std::string heads;
        // Only the heading line of each neighbour is kept, closed by "|", so an empty result means
        // that no neighbour was listed.
        for (const auto& line : platform::text::lines(type("show ip bgp neighbors").output))
            if (line.starts_with("BGP neighbor ")) heads += line + "|";
        return heads;
    }

    long long devNo = 0;
};

TEST_F(BgpShows, RowsOfTheThreeShows)
{
    bgpInterface("Serial0", "10.1.1.1", "10.1.1.2", true);
    bgpInterface("Serial1", "10.2.2.1", "10.2.2.2", true);
    bgpInterface("Ethernet0", "10.3.3.1", "10.3.3.2", false);   // down: in no show
    neighbour("10.1.1.2", 20000, true, 0, false);
    neighbour("10.1.1.2", 300, true, 9, false);   // a second row of the address is not read
    neighbour("10.2.2.2", 0, false, 40, false);   // known by a weight only
    // Connected and not shut, so its absence below comes from Ethernet0 being down.
    neighbour("10.3.3.2", 500, true, 0, false);
    EXPECT_EQ(tableRows(), "10.1.1.0          10.1.1.2          0       100         0       20000\r\n"
                           "10.2.2.0          10.2.2.2          0       100         40      0\r\n");
    EXPECT_EQ(summaryRows(), "10.1.1.2           4  20000   -        -        never    estab\r\n");
    EXPECT_EQ(neighbourHeads(), "BGP neighbor 10.1.1.2 using remote AS 20000|");

    // Only the row with AS 20000 is shut. The open row with AS 300 must not take its place, so the
    // address leaves all three shows.
    exec("UPDATE bgp_negtbl SET shutdown = 1 WHERE neg_ip = '10.1.1.2' AND neg_asnum = 20000");
    EXPECT_EQ(tableRows(), "10.2.2.0          10.2.2.2          0       100         40      0\r\n");
    EXPECT_EQ(summaryRows(), "");
    EXPECT_EQ(neighbourHeads(), "");
}

TEST_F(BgpShows, RouterIdIsTheGreatestAddressAsNumbers)
{
    struct Case {
        const char* first;
        const char* second;
        const char* id;
    };
    const Case cases[] = {
        {"9.0.0.1", "10.0.0.1", "10.0.0.1"},
        {"10.0.0.1", "9.0.0.1", "10.0.0.1"},
        {"192.168.1.1", "192.168.1.10", "192.168.1.10"},
        {"10.0.0.2", "UA", "10.0.0.2"},
        {"UA", "UA", "UA"},
    };
    for (const auto& c : cases) {
        bgpInterface("Serial0", c.first, "UA", true);
        bgpInterface("Serial1", c.second, "UA", true);
        const std::string text = type("show ip bgp").output;
        EXPECT_TRUE(text.starts_with("BGP table version is 5, local router ID is " + std::string(c.id) + "\r\n"))
            << c.first << " " << c.second << ": " << text;
    }
}

} // namespace
} // namespace kestrun::show
