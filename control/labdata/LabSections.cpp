// The sections of the two lab file formats.
#include "LabSections.h"

#include "Lab.h"
#include "Schema.h"

#include <algorithm>

namespace kestrun {

namespace section {

using Layout = SectionLayout;

// The empty record end replaces the default "EOR", because in a tagged section the next tag line
// starts a new record. The table is named through a member of Lab, so one declaration serves
// whichever lab set is in force.
const LabSection routing{"<routing information>", {"<ospf information>"}, "", &Lab::routerInterfaceTable,
                         Layout::Tagged, ""};
const LabSection ospf{"<ospf information>", {"<eigrp information>"}, "", &Lab::ospfInterfaceTable, Layout::Tagged, ""};
const LabSection eigrp{"<eigrp information>", {"<description>"}, "", &Lab::eigrpInterfaceTable, Layout::Tagged, ""};

// Free text may hold a line that begins "EOR"; with the default record end, closesRecord would
// take it for the end of a record.
const LabSection description{"<description>", {"<vlan information>"}, "", nullptr, Layout::Text, ""};
const LabSection vlans{"<vlan information>", {"<mac information>"}, "vlan_info"};
// The file's entries name no switch: a record gives the address, its VLAN,
// its port and its type.
const LabSection macAddresses{"<mac information>", {"<port security>"}, "mac_addr", nullptr, Layout::Records, "EOR", 4};
const LabSection portSecurity{"<port security>", {"framemap"}, "port_security"};
const LabSection frameMaps{"framemap", {"intdevice"}, "", &Lab::frameMapTable};
const LabSection interfaceDevices{"intdevice", {"intdet"}, "int_device"};
const LabSection interfaceDetails{"intdet", {"virtual link"}, "int_det"};
const LabSection virtualLinks{"virtual link", {"nat device"}, "", &Lab::ospfDeviceTable, Layout::DeviceRows};
const LabSection natDevices{"nat device", {"nat mapping"}, "", &Lab::natDeviceTable, Layout::DeviceRows};
// The mapping's router, its four addresses and the two ports of a port
// translation; the source list and interface are typed only.
const LabSection natMappings{"nat mapping", {"Access list"}, "", &Lab::natInOutTable, Layout::Records, "EOR", 7};
const LabSection accessLists{"Access list", {"Extended Access list"}, "access_list"};
const LabSection extendedAccessLists{"Extended Access list", {"MAC-Address Information"}, "Ext_Aclist"};
const LabSection arp{"MAC-Address Information", {"IPV6-Information"}, "ARP"};
const LabSection ipv6{"IPV6-Information", {"DHCP-Information"}, "IPV_Info"};
const LabSection dhcp{"DHCP-Information", {"<bgp information>"}, "dhcp_info_tbl"};
const LabSection bgp{"<bgp information>", {"BGPneg-Information"}, "", &Lab::bgpInterfaceTable, Layout::Tagged, ""};
const LabSection bgpNeighbors{"BGPneg-Information", {"route_redist_information"}, "bgp_negtbl"};
const LabSection redistributions{"route_redist_information", {"device_coordinates"}, "redist_tbl"};
// Two end headers, because a file may go straight to the images without an eigrp_asnum section.
const LabSection deviceCoordinates{"device_coordinates", {"image_coordinates", "eigrp_asnum"}, "devicenames"};
const LabSection eigrpAsNumbers{"eigrp_asnum", {"image_coordinates"}, "eigrp_asnum"};
const LabSection imageRecords{"image_coordinates", {"nat pool"}, "", nullptr, Layout::ImageRecords, ""};
const LabSection natPools{"nat pool", {}, "nat_pool"};

// It shares its header with the .con description but has other ends: the text stops at whichever
// of the three comes first.
const LabSection expDescription{
    "<description>", {"<bgp information>", "<subint information>", "<switchmacaddress>"}, "", nullptr, Layout::Text, ""};
// The bracket is part of the record end here, so a bare "EOR" line does not close a record.
const LabSection switchBridgeAddresses{"<switchmacaddress>", {"<dev_coordinates>", "<subint information>"},
                                       "switch_macaddr", nullptr, Layout::Records, "[EOR]"};
const LabSection expDeviceCoordinates{"<dev_coordinates>", {"<subint information>"}, "devicenames", nullptr,
                                      Layout::Records, "[EOR]"};
// A record's ref is the [index] of the frame-relay interface its router and
// interface lines name; the columns after the ref are typed only.
const LabSection subinterfaces{"<subint information>", {"<img_coordinates>"}, "", &Lab::frameMapTable,
                               Layout::Subinterfaces, "", std::nullopt, "ref"};
// The rest of the file places the devices' pictures.
const LabSection expImageRecords{"<img_coordinates>", {}, "", nullptr, Layout::ImageRecords, ""};

} // namespace section

// The entries point at the declarations above, so one can be compared with the address of a
// section such as section::description.
const std::vector<const LabSection*>& conSections()
{
    using namespace section;
    static const std::vector<const LabSection*> sections = {
        &routing,          &ospf,         &eigrp,         &description,         &vlans,        &macAddresses,
        &portSecurity,     &frameMaps,    &interfaceDevices, &interfaceDetails, &virtualLinks, &natDevices,
        &natMappings,      &accessLists,  &extendedAccessLists, &arp,           &ipv6,         &dhcp,
        &bgp,              &bgpNeighbors, &redistributions, &deviceCoordinates, &eigrpAsNumbers, &imageRecords,
        &natPools,
    };
    return sections;
}

const std::vector<const LabSection*>& expSections()
{
    using namespace section;
    static const std::vector<const LabSection*> sections = {
        &routing, &ospf, &eigrp, &expDescription, &switchBridgeAddresses, &expDeviceCoordinates, &subinterfaces,
        &expImageRecords,
    };
    return sections;
}

std::string sectionTable(const Lab& lab, const LabSection& section)
{
    return section.tableIn ? lab.*section.tableIn : section.table;
}

// Needs no Lab: it looks for the declared table that the same Lab member names and that belongs to
// the loaded set, whichever set is in force now.
std::string loadedSectionTable(const LabSection& section)
{
    if (!section.tableIn) return section.table;
    for (const StoredTable& table : storedTables())
        if (table.inForce == section.tableIn && table.set == LabSet::Loaded) return table.name;
    // A member that no loaded table declares gives an empty name, just as a section of no table
    // does.
    return {};
}

bool endsSection(const LabSection& section, std::string_view line)
{
    // The whole line must match, case and blanks included.
    return std::find(section.ends.begin(), section.ends.end(), line) != section.ends.end();
}

bool closesRecord(const LabSection& section, std::string_view line)
{
    // The emptiness test is needed because an empty prefix matches every line. substr clips a
    // short line, so "EO" fails while "EOR 1" closes the record.
    return !section.recordEnd.empty() && line.substr(0, section.recordEnd.size()) == section.recordEnd;
}

std::size_t firstValueColumn(const LabSection& section) { return section.layout == SectionLayout::Subinterfaces ? 1 : 0; }

std::size_t recordValueCount(const LabSection& section, const std::vector<std::string>& columns)
{
    // `last` is the column index just past the record's values; it is narrowed first and turned
    // into a count at the end.
    std::size_t last = columns.size();
    // The declared count runs from the first value column, and a shorter table caps it: 7 declared
    // against 5 columns gives 5.
    if (section.valueCount) last = std::min(last, firstValueColumn(section) + *section.valueCount);
    // A named column overrides a declared count. With "ref" at index 4, a subinterface record
    // gives columns 1 to 3, so three values; if the column is absent, find returns the end and the
    // record runs to the last column.
    if (!section.valuesBefore.empty())
        last = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), section.valuesBefore) - columns.begin());
    // The subtraction is unsigned: for a subinterface table without columns, 0 - 1 would wrap to a
    // huge count.
    return last > firstValueColumn(section) ? last - firstValueColumn(section) : 0;
}

} // namespace kestrun
