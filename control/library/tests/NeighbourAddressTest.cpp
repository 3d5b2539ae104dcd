// Every copy of a neighbour's address is the address as it stands: after an
// address change, "no ip address", a reload answered No or Yes, an erase and a
// restore of one router, every other router's CDP, neighbour, route and
// next-hop shows read as in a fresh lab that types the router's resulting
// configuration directly, and so does every copy their interface rows keep.
// The labs are the shipped lab files (and the default
// lab) found in the application folder; the links are the lab's own cabled
// interface rows. The fresh lab's other routers are restarted from their own
// configuration, so each reads its neighbours' addresses as they then are.
#include "LabAccess.h"
#include "DeviceRecord.h"
#include "Devices.h"
#include "Engine.h"
#include "Interfaces.h"
#include "Interpreter.h"
#include "Ipv4.h"
#include "LabData.h"
#include "LabRestore.h"
#include "NetDiagram.h"
#include "RoutingRows.h"
#include "WholeEngine.h"
#include "text/Text.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace kestrun {
namespace {

namespace fs = std::filesystem;

// The shows another router answers from its copies of its neighbours' addresses.
const char* const kNeighbourShows[] = {"show cdp neighbors",   "show cdp neighbors detail", "show ip route",
                                       "show ip ospf neighbor", "show ip eigrp neighbors",   "show ip eigrp topology"};

std::unique_ptr<Lab> openLab(const std::string& file)
{
    platform::ui::MessageBoxScript::enable();
    auto lab = std::make_unique<Lab>();
    lab->engine = wholeEngine();
    installLabRestore(*lab->engine);
    lab->appPath = QUILLOR_APP_DIR;
    SessionState session;
    initializeEngine(session, *lab, QUILLOR_APP_DIR);
    if (file.ends_with(".exp")) loadExpLab(session, *lab, QUILLOR_APP_DIR, file);
    else if (!file.empty()) loadConLab(session, *lab, QUILLOR_APP_DIR, file);
    return lab;
}

// One line typed at the device's privileged prompt; its output.
std::string privileged(Lab& lab, const std::string& device, const std::string& line)
{
    SessionState session;
    switchToHost(session, lab, device);
    session.mode = Mode::Privileged;
    session.typedLine = line;
    const Outcome out = execCmd(session, lab);
    return out.message.value_or("") + out.output;
}

std::vector<std::string> routersOf(const Lab& lab)
{
    std::vector<std::string> routers;
    for (const InterfaceRow& row : allInterfaces(lab))
        if (kindOfDevice(lab, row.device) == DeviceKind::Router
            && std::find(routers.begin(), routers.end(), row.device) == routers.end())
            routers.push_back(row.device);
    return routers;
}

// What every router but one answers to the neighbour shows. The one's OSPF
// router identifier is its own fact, kept through an address removed as a
// running router keeps it, so it is named rather than compared.
std::string othersShow(Lab& lab, const std::string& except)
{
    const std::string id = ospfRouterId(lab, except).value_or("");
    std::string all;
    for (const std::string& router : routersOf(lab)) {
        if (router == except) continue;
        for (const std::string show : kNeighbourShows) {
            std::string text = privileged(lab, router, show);
            if (show == "show ip ospf neighbor" && !id.empty())
                for (std::size_t at = text.find("\n" + id + " "); at != std::string::npos; at = text.find("\n" + id + " ", at + 1))
                    text.replace(at + 1, 18, std::string("(" + except + ")").append(18, ' ').substr(0, 18));
            all += router + "# " + show + "\n" + text + "\n";
        }
    }
    return all;
}

// Every copy of a far end's address the router, OSPF and EIGRP interface
// tables hold on the routers but one, read from the tables themselves.
std::string copiesOf(Lab& lab, const std::string& except)
{
    std::string all;
    const long long own = routerNumber(lab, except).value_or(-1);
    for (const std::string& table : {lab.routerInterfaceTable, lab.ospfInterfaceTable, lab.eigrpInterfaceTable})
        for (auto rs = testDatabase(lab).query("SELECT ref, int_name, next_hop_devname, next_hop_intname, next_hopip, next_hopmask FROM "
                                                   + platform::db::quoteIdentifier(table)
                                                   + " WHERE next_hop_devname IS NOT NULL AND ref <> ? ORDER BY ref, int_name",
                                               {own});
             !rs.eof(); rs.moveNext()) {
            all += table;
            for (int c = 0; c < 6; ++c) all += " " + (rs[c].isNull() ? std::string("NULL") : rs[c].toString());
            all += "\n";
        }
    return all;
}

// One end of a cabled link: a router's interface with an address.
struct LinkEnd {
    std::string device, interface, address, mask;
};

std::vector<LinkEnd> cabledEnds(const Lab& lab)
{
    std::vector<LinkEnd> ends;
    for (const InterfaceRow& row : allInterfaces(lab))
        if (row.farEnd && row.ip && row.mask && kindOfDevice(lab, row.device) == DeviceKind::Router)
            ends.push_back({row.device, row.name, *row.ip, *row.mask});
    return ends;
}

// An address of the same host in the next free subnet of the same size.
std::string movedAddress(const Lab& lab, const LinkEnd& end)
{
    const auto address = ipv4::valueOf(end.address), mask = ipv4::valueOf(end.mask);
    const std::uint32_t block = ~*mask + 1;
    for (std::uint32_t step = 1;; ++step) {
        const std::string moved = ipv4::textOf(*address + step * block);
        if (interfacesWithAddress(lab, moved).empty()) return moved;
    }
}

// A line typed on the interface, entered by its own heading in the router's
// listing (a subinterface's names its kind).
std::string configureLines(Lab& lab, const LinkEnd& end, const std::string& line)
{
    const std::string listing = engineOf(lab).services.deviceConfiguration(lab, end.device);
    std::string heading = "interface " + end.interface;
    for (const std::string& typed : platform::text::split(listing, '\n'))
        if (const std::string l = platform::text::trimBlanks(typed.substr(0, typed.find('\r')));
            l == heading || l.starts_with(heading + " "))
            heading = l;
    return "!\r\n" + heading + "\r\n " + line + "\r\n";
}

struct Action {
    const char* name;
    // What is done to the router; the configuration it ends with is listed
    // from the lab and typed onto the same router of a fresh lab.
    std::function<void(Lab&, const LinkEnd&, const std::string& moved)> run;
};

void change(Lab& lab, const LinkEnd& end, const std::string& moved)
{
    ASSERT_EQ(typeConfiguration(lab, end.device, configureLines(lab, end, "ip address " + moved + " " + end.mask)),
              std::vector<std::string>{});
}

void reload(Lab& lab, const std::string& device) { ASSERT_EQ(reloadDevice(lab, device), std::nullopt); }

const Action kActions[] = {
    {"address change", change},
    {"no ip address",
     [](Lab& lab, const LinkEnd& end, const std::string&) {
         ASSERT_EQ(typeConfiguration(lab, end.device, configureLines(lab, end, "no ip address")), std::vector<std::string>{});
     }},
    {"reload answered No",
     [](Lab& lab, const LinkEnd& end, const std::string& moved) {
         change(lab, end, moved);
         reload(lab, end.device);
     }},
    {"neighbours reloaded, then the router reloaded answered No",
     [](Lab& lab, const LinkEnd& end, const std::string& moved) {
         change(lab, end, moved);
         for (const std::string& router : routersOf(lab))
             if (router != end.device) reload(lab, router);
         reload(lab, end.device);
     }},
    {"reload answered Yes",
     [](Lab& lab, const LinkEnd& end, const std::string& moved) {
         change(lab, end, moved);
         privileged(lab, end.device, "copy running-config startup-config");
         reload(lab, end.device);
     }},
    {"erase and reload",
     [](Lab& lab, const LinkEnd& end, const std::string& moved) {
         change(lab, end, moved);
         privileged(lab, end.device, "write erase");
         reload(lab, end.device);
     }},
    {"restore of the changed configuration",
     [](Lab& lab, const LinkEnd& end, const std::string& moved) {
         // The text a TFTP server gives back, restored as the copy dialog
         // restores it, after a reload that dropped the change.
         change(lab, end, moved);
         const std::string text = engineOf(lab).services.deviceConfiguration(lab, end.device);
         reload(lab, end.device);
         keepSavedRecord(lab, end.device, recordOfListing(lab, end.device, text), text);
         reload(lab, end.device);
     }},
};

std::vector<std::string> shippedLabs()
{
    std::vector<std::string> labs{""};
    for (const auto& entry : fs::directory_iterator(fs::path(QUILLOR_APP_DIR) / "userconf_files")) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".con" || ext == ".exp") labs.push_back(entry.path().filename().string());
    }
    std::sort(labs.begin(), labs.end());
    return labs;
}

TEST(NeighbourAddresses, EveryCopyFollowsTheAddressAsItStands)
{
    std::set<std::string> walked;
    for (const std::string& file : shippedLabs()) {
        // A switching lab has no addressed router link: nothing to walk.
        const auto ends = cabledEnds(*openLab(file));
        if (!ends.empty()) walked.insert(file);
        for (const LinkEnd& end : ends) {
            for (const Action& action : kActions) {
                SCOPED_TRACE((file.empty() ? std::string("default lab") : file) + ", " + end.device + " " + end.interface
                             + ": " + action.name);
                const auto acted = openLab(file);
                const std::string moved = movedAddress(*acted, end);
                action.run(*acted, end, moved);
                const std::string listing = engineOf(*acted).services.deviceConfiguration(*acted, end.device);

                // The fresh lab: the router erased, then its resulting
                // configuration typed onto it, and every other router started
                // afresh from its own configuration, reading its neighbours'
                // addresses as they now are.
                const auto typed = openLab(file);
                eraseSavedRecord(*typed, end.device);
                reload(*typed, end.device);
                typeConfiguration(*typed, end.device, listing);
                ASSERT_EQ(engineOf(*typed).services.deviceConfiguration(*typed, end.device), listing);
                for (const std::string& router : routersOf(*typed))
                    if (router != end.device) reload(*typed, router);
                EXPECT_EQ(othersShow(*acted, end.device), othersShow(*typed, end.device));
                EXPECT_EQ(copiesOf(*acted, end.device), copiesOf(*typed, end.device));
            }
        }
    }
    // The frame-relay lab with its hub's subinterfaces and a routed lab are
    // among those walked (the default lab's routers start unaddressed).
    for (const char* file : {"lab-frame.exp", "lab-ospf.con"}) EXPECT_TRUE(walked.count(file)) << file;
}

} // namespace
} // namespace kestrun
