#pragma once
// The template blocks the code relies on, and how each kind of block fills
// its fields. The build checks "showcommands.txt" against this list.
#include <array>
#include <string_view>

namespace kestrun::show {

// Blocks filled per interface of the router (variable, detail column or OSPF column).
inline constexpr std::array<std::string_view, 5> kInterfaceBlockKeys = {
    "show Router interfaces", "show Router ip interface", "show Router cdp interface",
    "show Router ip ospf interface", "show Router ip ospf virtual-links"};

// Their field of the interface's description: its line is left out for an
// interface without one.
inline constexpr std::string_view kInterfaceDescriptionField = "description";
// The blocks of one router interface by its kind ("show Router interfaces
// serial"): their description field too is the interface's.
inline constexpr std::string_view kOneInterfaceBlockPrefix = "show Router interfaces ";

// Whether a block's description field is the interface's own.
inline bool readsInterfaceDescription(std::string_view key)
{
    for (const auto& k : kInterfaceBlockKeys)
        if (k == key) return true;
    return key.starts_with(kOneInterfaceBlockPrefix);
}

// The PVC block: its fields are the interface and the DLCI found.
inline constexpr std::string_view kPvcBlockKey = "show Router frame-relay pvc pvc_num";
// The switchport block: its field names follow "FastEthernet" and the port.
inline constexpr std::string_view kSwitchportBlockKey = "show Switch interfaces FastEthernet port_num switchport";
// Its field that names no port variable: it prints the port's short name
// ("Fa0/5"), the value a switchport field without a variable falls back to.
inline constexpr std::string_view kSwitchportNameField = "_name";
// The block that heads a switch's running configuration: a line whose field
// holds no value is left out, as a
// device leaves out what is not configured.
inline constexpr std::array<std::string_view, 1> kConfigurationBlockKeys = {"show Switch running-config"};

// The fields of a router interface's blocks that its kind and configuration
// fill, before any variable or column: its bandwidth, and OSPF's network
// type, cost and state over it (the type and the state with the punctuation
// and words that follow them on their lines).
inline constexpr std::string_view kBandwidthField = "bw";
inline constexpr std::string_view kOspfNetworkTypeField = "ospf_network_type";
inline constexpr std::string_view kOspfCostField = "ospf_cost";
inline constexpr std::string_view kOspfStateField = "ospf_state";
inline constexpr std::array<std::string_view, 4> kLinkFields = {kBandwidthField, kOspfNetworkTypeField, kOspfCostField,
                                                                kOspfStateField};

// A "show version" block may be given per model ("show Router version KR-23");
// the block without a model serves every other. Its interface-count fields
// count the device's own interfaces of one kind, and a line whose count is 0
// is left out.
struct InterfaceCountField {
    std::string_view name;    // the field's name
    std::string_view prefix;  // the interface names it counts
};
inline constexpr std::array<InterfaceCountField, 4> kInterfaceCountFields = {{
    {"ethernet_count", "Ethernet"},
    {"fastethernet_count", "FastEthernet"},
    {"serial_count", "Serial"},
    {"bri_count", "BRI"},
}};

// Every other block the template path must find.
inline constexpr std::array<std::string_view, 18> kRequiredTemplateKeys = {
    "show Router running-config",
    "show Switch running-config",
    "show Router startup-config",
    "show Switch startup-config",
    "show Router version",
    "show Switch version",
    "show Router cdp",
    "show Switch cdp",
    "show Switch cdp neighbors",
    "show Switch interfaces",
    "show Switch interfaces FastEthernet port_num switchport",
    "show Router frame-relay pvc pvc_num",
    "show Router interfaces serial",
    "show Router interfaces serial framerelay",
    "show Router interfaces ethernet",
    "show Router interfaces fastethernet",
    "show Router interfaces bri",
    "show Router interfaces loopback",
};

} // namespace kestrun::show
