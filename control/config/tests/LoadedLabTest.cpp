// The handlers on a loaded lab: the plain lab tables and a variables table
// with one column per device.
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "ConfigSupport.h"

namespace kestrun::testing {
namespace {

class LoadedLabTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        loadConLab(s(), lab(), QUILLOR_APP_DIR, "lab-ospf.con");
        useDevice("R1");
    }
};

TEST_F(LoadedLabTest, AddressesUseThePlainLabTables)
{
    ASSERT_EQ(lab().variablesTable, "routervariables");
    const std::string labAddress = text("SELECT r.ip FROM route_ip r JOIN rout_dev d ON d.dev_no = r.ref "
                                        "WHERE d.dev_name = 'R1' AND r.int_name = 'Serial0'");
    ASSERT_EQ(labAddress, "10.1.1.1");

    // The lab's own address is not in the in-use list: removing and giving it again works.
    inInterface("serial0");
    line("no ip address");
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT r.ip FROM route_ip r JOIN rout_dev d ON d.dev_no = r.ref WHERE d.dev_name = 'R1'"
                                  " AND r.int_name = 'Serial0'").isNull());
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT r.next_hopip FROM route_ip r JOIN rout_dev d ON d.dev_no = r.ref "
                                  "WHERE d.dev_name = 'R2' AND r.int_name = 'Serial0'").isNull());
    address("serial0", "10.1.1.1", "255.255.255.252");
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(text("SELECT r.next_hopip FROM route_ip r JOIN rout_dev d ON d.dev_no = r.ref "
                   "WHERE d.dev_name = 'R2' AND r.int_name = 'Serial0'"),
              "10.1.1.1");
    // Nothing reached the default lab's tables.
    // (the one typing the address again gave, in place of the lab's own)
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ip_addr = '10.1.1.1'"), 1);
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'").isNull());
}

TEST_F(LoadedLabTest, VariablesUseTheLabsDeviceColumns)
{
    line("hostname R2");
    EXPECT_EQ(outcome.message, "this host name is already assigned");
    line("hostname Hub");
    EXPECT_EQ(var("hostname", "R1"), "Hub");
    EXPECT_EQ(s().hostName, "Hub");
    line("banner motd #x#");  // row absent from this lab file
    EXPECT_EQ(outcome.message, std::nullopt);
}

// A lab's variable columns are its own even when its connection takes the
// place (and the address) of a freed one that had other device columns.
TEST(LabConnections, VariableColumnsFollowEachNewConnection)
{
    for (int i = 0; i < 20; ++i) {
        const bool frame = i % 2 == 1;
        Lab lab;
        SessionState session;
        initializeEngine(session, lab, QUILLOR_APP_DIR);
        if (frame) loadExpLab(session, lab, QUILLOR_APP_DIR, "lab-frame.exp");
        else loadConLab(session, lab, QUILLOR_APP_DIR, "lab-ospf.con");
        EXPECT_EQ(variableColumn(lab, "HUB").has_value(), frame) << i;
        EXPECT_EQ(variableColumn(lab, "R1").has_value(), !frame) << i;
    }
}

} // namespace
} // namespace kestrun::testing
