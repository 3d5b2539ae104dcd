// The mode context a line leaves the console session in. A line that enters
// an interface, subinterface, loopback, port range or line mode gives that
// mode's whole context, resolved from what its words name; a line that only
// names an interface or a process (a show, a NAT rule, a static MAC entry,
// the removal of a routing process) leaves the context as it was.
#include "ConfigFixture.h"
#include "InstallShow.h"

#include <sstream>

namespace kestrun::testing {
namespace {

class ModeContextTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        installShow(engine());
    }

    // The context as one text, so that a failing case shows all of it.
    static std::string contextText(const ModeContext& c)
    {
        std::ostringstream out;
        out << "name=" << c.interfaceName << " context=" << c.interfaceContext << " port=" << c.switchPort
            << " sub=" << c.subinterfaceName(c.subinterfacePort) << " loopback=" << c.validatedSubinterface
            << " range=";
        for (int n = c.rangeFirst; n <= c.rangeLast && n < static_cast<int>(c.rangePorts.size()); ++n)
            if (!c.rangePorts[static_cast<std::size_t>(n)].empty()) out << c.rangePorts[static_cast<std::size_t>(n)] << ",";
        static const char* const kProtocols[] = {"rip", "ospf", "eigrp", "bgp", "ipv6"};
        if (c.routerProtocol) {
            const RouterProcess& p = c.routerProcess;
            out << " router=" << kProtocols[static_cast<int>(*c.routerProtocol)] << " ";
            if (p.ipv6) out << kProtocols[static_cast<int>(*p.ipv6)] << " ";
            out << p.name << (p.number ? std::to_string(*p.number) : "");
        }
        if (!c.routeMapTag.empty()) out << " map=" << c.routeMapTag;
        return out.str();
    }

    // What an earlier subinterface and port left behind.
    void leftOver()
    {
        s().interfaceName = "serial1";
        s().subinterfacePort = "1";
        s().subinterfaceNumber = 9;
        s().switchPort = "0/9";
        s().validatedSubinterface = 7;
        s().routerProtocol = RouterProtocol::Bgp;
        s().routerProcess.number = 65000;
        s().routeMapTag = "OLD";
    }
};

TEST_F(ModeContextTest, LinesThatOnlyNameAnInterfaceKeepTheContext)
{
    struct Case {
        const char* device;
        Mode mode;
        const char* line;
    };
    const Case cases[] = {
        {"R1", Mode::Privileged, "show interfaces serial 0"},
        {"R1", Mode::Privileged, "show interfaces ethernet0"},
        {"R1", Mode::Privileged, "show interfaces loopback 0"},
        {"R1", Mode::Privileged, "show ipv6 interface serial 1"},
        {"R1", Mode::Config, "ip nat inside source list 1 interface serial 0 overload"},
        {"SW1", Mode::Config, "mac-address-table static 0200.0000.0001 vlan 1 interface fastethernet 0/2"},
        {"R1", Mode::Config, "no router rip"},
    };
    for (const auto& c : cases) {
        useDevice(c.device);
        s().mode = c.mode;
        s().leaveModes();
        line(c.line);
        EXPECT_TRUE(outcome.runs()) << c.line;
        EXPECT_EQ(contextText(s()), contextText(ModeContext{})) << c.line;
    }
}

TEST_F(ModeContextTest, LinesThatEnterAModeGiveItsWholeContext)
{
    struct Case {
        const char* device;
        const char* line;
        Mode mode;
        const char* context;
    };
    const Case cases[] = {
        {"R1", "interface serial 0", Mode::Interface, "name=serial0 context= port= sub=. loopback=0 range="},
        {"R1", "interface ethernet0", Mode::Interface, "name=ethernet0 context= port= sub=. loopback=0 range="},
        {"R1", "interface serial 0.2 point-to-point", Mode::Subinterface,
         "name=Serial0 context=serial0 port= sub=0.2 loopback=0 range="},
        {"R1", "interface ethernet 0.3", Mode::Subinterface,
         "name=Ethernet0 context=ethernet0 port= sub=0.3 loopback=0 range="},
        // the subinterface's number as the line read it, whatever its form
        {"R1", "interface serial 0.0201 point-to-point", Mode::Subinterface,
         "name=Serial0 context=serial0 port= sub=0.201 loopback=0 range="},
        {"R1", "interface loopback 3", Mode::Interface, "name=Loopback3 context= port= sub=. loopback=3 range="},
        {"SW1", "interface fastethernet 0/3", Mode::Interface,
         "name=fastethernet0/3 context=fastethernet0/3 port=0/3 sub=. loopback=0 range="},
        {"SW1", "interface vlan 1", Mode::Interface, "name= context=vlan1 port=1 sub=. loopback=0 range="},
        {"SW1", "interface range fastethernet 0/2 - 4", Mode::InterfaceRange,
         "name=fastethernet0/2-4 context= port= sub=. loopback=0 range=fastethernet0/2,fastethernet0/3,fastethernet0/4,"},
        // the ports by the numbers the line read: "0/010" is port 10
        {"SW1", "interface range fastethernet 0/010 - 12", Mode::InterfaceRange,
         "name=fastethernet0/010-12 context= port= sub=. loopback=0 range=fastethernet0/10,fastethernet0/11,fastethernet0/12,"},
        {"R1", "line vty 0 4", Mode::Line, "name= context=linevty port= sub=. loopback=0 range="},
        {"R1", "router rip", Mode::Router, "name= context= port= sub=. loopback=0 range= router=rip "},
        {"R1", "router eigrp 0", Mode::Router, "name= context= port= sub=. loopback=0 range= router=eigrp 0"},
        {"R1", "ipv6 router rip RIPNG", Mode::Router, "name= context= port= sub=. loopback=0 range= router=ipv6 rip RIPNG"},
        {"R1", "route-map MAPA permit 10", Mode::RouteMap, "name= context= port= sub=. loopback=0 range= map=MAPA"},
    };
    for (const auto& c : cases) {
        useDevice(c.device);
        leftOver();
        line(c.line);
        EXPECT_TRUE(outcome.runs()) << c.line;
        EXPECT_EQ(s().mode, c.mode) << c.line;
        EXPECT_EQ(contextText(s()), c.context) << c.line;
    }
}

// A subinterface of an interface with an address is refused: the console
// stays at the global prompt, in no interface.
TEST_F(ModeContextTest, RefusedSubinterfaceLeavesNoContext)
{
    useDevice("R1");
    address("serial0", "10.1.1.1", "255.255.255.0");
    useDevice("R1");
    leftOver();
    line("interface serial 0.2 point-to-point");
    EXPECT_EQ(s().mode, Mode::Config);
    EXPECT_EQ(contextText(s()), contextText(ModeContext{}));
}

} // namespace
} // namespace kestrun::testing
