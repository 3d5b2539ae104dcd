#pragma once
// The sections of a lab file, declared once: for each its header line, the
// headers that end it, the table its records fill, how its records are
// written and how many of the table's columns a record gives. The readers
// take these from here, and the tests that damage the shipped labs walk the
// same declaration.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

struct Lab;

// How a section's records are written.
enum class SectionLayout {
    Tagged,          // device tag lines ("<1:R1>"), then each record's values; a tag line starts the next record
    Records,         // values closed by a record-end line, one row each
    DeviceRows,      // values closed by a record-end line, each updating the row of the device it names
    Subinterfaces,   // a router's tag line and its frame-relay interface's line, then the values
                     // of the table's columns from its second on
    Text,            // lines kept as written (the description)
    ImageRecords,    // "<key><n>:<value>" lines that place the devices' pictures
};

struct LabSection {
    std::string header;
    // The headers that end the section; none: it runs to the end of the file.
    std::vector<std::string> ends;
    // The table the records fill: a table of its own, or the member of the lab
    // that names the table of the lab set in force. Neither for a section of
    // no table (the description, the image records).
    std::string table;
    std::string Lab::* tableIn = nullptr;
    SectionLayout layout = SectionLayout::Records;
    // The line that closes a record begins with these letters (none in a
    // section whose records are not closed by a line of their own).
    std::string recordEnd = "EOR";
    // How many of the table's columns a record gives (the columns after them
    // are kept by the engine and keep their defaults): all unless declared,
    // by a number or as the columns before `valuesBefore`.
    std::optional<std::size_t> valueCount;
    std::string valuesBefore;
};

namespace section {
// The head of every lab file.
extern const LabSection routing, ospf, eigrp;
// The body of a ".con" lab, in the order of the file.
extern const LabSection description, vlans, macAddresses, portSecurity, frameMaps, interfaceDevices,
    interfaceDetails, virtualLinks, natDevices, natMappings, accessLists, extendedAccessLists, arp, ipv6, dhcp, bgp,
    bgpNeighbors, redistributions, deviceCoordinates, eigrpAsNumbers, imageRecords, natPools;
// The body of an ".exp" lab, in the order of the file.
extern const LabSection expDescription, switchBridgeAddresses, expDeviceCoordinates, subinterfaces, expImageRecords;
} // namespace section

// The sections of a lab file in the order of the file: the head's, then the
// body's of a ".con" (or an ".exp") lab.
const std::vector<const LabSection*>& conSections();
const std::vector<const LabSection*>& expSections();

// The table a section's records fill in the lab as it stands; empty for a
// section of no table.
std::string sectionTable(const Lab& lab, const LabSection& section);
// The table a section's records fill once a lab file is loaded (the loaded
// lab's set in force); empty for a section of no table.
std::string loadedSectionTable(const LabSection& section);

// Whether the line ends the section (one of its end headers).
bool endsSection(const LabSection& section, std::string_view line);
// Whether the line closes a record of the section.
bool closesRecord(const LabSection& section, std::string_view line);
// The table column a record's first value gives (a subinterface record's
// values begin at the table's second column).
std::size_t firstValueColumn(const LabSection& section);
// How many values a record of the section gives, its table's columns being `columns`.
std::size_t recordValueCount(const LabSection& section, const std::vector<std::string>& columns);

} // namespace kestrun
