#include "StoredColumns.h"

#include "ColumnChecks.h"
#include "DefaultLabRows.h"
#include "LabText.h"
#include "Mode.h"
#include "RouterProtocol.h"
#include "StoredRows.h"
#include "text/Text.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <unordered_set>

namespace kestrun {

using platform::db::Database;
using platform::db::Recordset;
using platform::db::Value;

namespace {

// ---------------------------------------------------------------- kinds

StoredKind plain(StoredKind::Kind kind)
{
    StoredKind k;
    k.kind = kind;
    return k;
}
StoredKind address() { return plain(StoredKind::Address); }
StoredKind mask() { return plain(StoredKind::Mask); }
StoredKind wildcard() { return plain(StoredKind::Wildcard); }
StoredKind ipv6() { return plain(StoredKind::Ipv6); }
StoredKind mac() { return plain(StoredKind::Mac); }
StoredKind truth() { return plain(StoredKind::Truth); }
StoredKind interfaceName() { return plain(StoredKind::InterfaceName); }
StoredKind number(long long min, long long max)
{
    StoredKind k = plain(StoredKind::Number);
    k.min = min;
    k.max = max;
    return k;
}
// A name (a device, a list, a pool, a variable, a word of the tree).
StoredKind name(std::size_t longest = kLongestName)
{
    StoredKind k = plain(StoredKind::Name);
    k.longest = longest;
    return k;
}
StoredKind word(std::function<bool(std::string_view)> accepts, std::string words)
{
    StoredKind k = plain(StoredKind::Word);
    k.accepts = std::move(accepts);
    k.words = std::move(words);
    return k;
}
StoredKind reference(std::string table, std::string column)
{
    StoredKind k = plain(StoredKind::Reference);
    k.targetTable = std::move(table);
    k.targetColumn = std::move(column);
    return k;
}
// An interface of the device the row names in `ownerColumn`: a row of
// `interfaces` whose ref is the dev_no of that device in `devices`.
StoredKind interfaceOf(std::string ownerColumn, std::string interfaces, std::string devices)
{
    StoredKind k = plain(StoredKind::InterfaceOf);
    k.ownerColumn = std::move(ownerColumn);
    k.targetTable = std::move(interfaces);
    k.ownerTable = std::move(devices);
    return k;
}
StoredKind text(std::size_t longest, std::string why)
{
    StoredKind k = plain(StoredKind::Text);
    k.longest = longest;
    k.why = std::move(why);
    return k;
}
StoredKind required(StoredKind k, std::string whenEmpty = {})
{
    k.required = true;
    k.whenEmpty = std::move(whenEmpty);
    return k;
}

constexpr long long kWhole = INT_MAX;
// A device number: the tags of the lab files take 16-bit numbers.
StoredKind deviceNumber() { return number(0, 32767); }
StoredKind counter() { return number(0, kWhole); }
// An interface's access list: -1 or 0 for none, else a standard or extended list.
StoredKind interfaceList() { return number(-1, 199); }
StoredKind area() { return number(-1, kWhole); }
StoredKind flagNumber() { return number(0, 1); }
StoredKind asNumber() { return number(1, 65535); }
StoredKind port() { return number(0, 65535); }
StoredKind vlan() { return number(1, 4094); }

// The letter of an IPv4 routing process in the interface and redistribution
// tables, "d" for none: the letters the code converts.
StoredKind protocolLetterWord()
{
    return word([](std::string_view w) { return w == "d" || protocolOfLetter(w).has_value(); },
                "d or the letter of a routing process");
}
// A mode's prompt, or "do" (the first words a "do" line reads).
StoredKind promptWord()
{
    return word([](std::string_view w) { return w == "do" || modeOfPrompt(w).has_value(); }, "a mode's prompt");
}
// The device kinds the tree rows and device rows are written for.
StoredKind deviceKind() { return number(1, 3); }

const std::string kShown = "shown as written by the show and help texts, read by no other code";

// ---------------------------------------------------------------- tables

using Columns = std::vector<StoredColumn>;

// The interface columns of the routing, OSPF and EIGRP tables of a lab set,
// their ref a device of `devices`, their neighbour an interface of the set's
// router tables.
Columns interfaceColumns(const std::string& devices, const std::string& set, bool withMac, const Columns& areaColumns = {})
{
    const std::string routers = "rout_dev" + set;
    const std::string routerInterfaces = "route_ip" + set;
    Columns c = {{"index", counter()},
                 {"ref", required(reference(devices, "dev_no"))},
                 {"int_name", required(interfaceName())},
                 {"ip", address()},
                 {"mask", mask()},
                 {"next_hop_devname", reference(routers, "dev_name")},
                 {"next_hop_intname", interfaceOf("next_hop_devname", routerInterfaces, routers)},
                 {"next_hopip", address()},
                 {"next_hopmask", mask()},
                 {"int_status", truth()},
                 {"nw_protocol", protocolLetterWord()},
                 {"nwnum", address()},
                 {"metric", counter()}};
    if (withMac) c.push_back({"mac_addr", mac()});
    c.insert(c.end(), areaColumns.begin(), areaColumns.end());
    for (const char* n : {"in_acl_num", "out_acl_num"}) c.push_back({n, interfaceList()});
    for (const char* n : {"nat_inside_int", "nat_outside_int"}) c.push_back({n, flagNumber()});
    for (const char* n : {"l2_isdn", "l2_frame"}) c.push_back({n, truth()});
    return c;
}

Columns devices(const std::string& names)
{
    return {{"dev_no", required(deviceNumber())}, {"dev_name", required(reference(names, "Device_Name"))}};
}

// The lab tables of one set: "_def" (the default lab) or "" (a loaded lab).
void addLabSet(std::vector<StoredTable>& out, const std::string& set)
{
    const bool def = set == "_def";
    const std::string deviceTable = def ? "device_def" : "device";
    const std::string routers = "rout_dev" + set;
    out.push_back({"routervariables" + set, {{"Config_Variable", required(name())}}, {"Config_Variable"}, def, true});
    out.push_back({routers, devices(deviceTable), {"dev_no"}, def});
    out.push_back({"route_ip" + set, interfaceColumns(routers, set, true), {"ref", "int_name"}, def});
    Columns ospfDevices = devices(deviceTable);
    ospfDevices.push_back({"device_id", address()});
    ospfDevices.push_back({"virtual_link", truth()});
    ospfDevices.push_back({"transit_area", area()});
    ospfDevices.push_back({"vlink_to_router", address()});
    out.push_back({"ospf_dev" + set, ospfDevices, {"dev_no"}});
    out.push_back({"ospf_ip" + set,
                   interfaceColumns("ospf_dev" + set, set, false,
                                    {{"int_area_num", area()},
                                     {"int_area_type", name(4)},
                                     {"con_to_backbone", truth()},
                                     {"nxt_int_area_num", area()},
                                     {"nxt_int_area_type", name(4)},
                                     {"nxt_con_to_backbone", truth()}}),
                   {"ref", "int_name"}});
    out.push_back({"eigrp_dev" + set, devices(deviceTable), {"dev_no"}});
    out.push_back({"eigrp_ip" + set, interfaceColumns("eigrp_dev" + set, set, false), {"ref", "int_name"}});
    out.push_back({"bgp_dev" + set, devices(deviceTable), {"dev_no"}});
    out.push_back({"bgp_ip" + set,
                   {{"int_name", required(interfaceName())},
                    {"ip_add", address()},
                    {"mask_add", mask()},
                    {"next_hop_devname", reference(routers, "dev_name")},
                    {"next_hop_intname", interfaceOf("next_hop_devname", "route_ip" + set, routers)},
                    {"next_hopip", address()},
                    {"next_hopmask", mask()},
                    {"ref", required(reference("bgp_dev" + set, "dev_no"))},
                    {"as_number", number(0, 65535)},
                    {"local_pref", number(0, 4294967295LL)},
                    {"nw_protocol", protocolLetterWord()},
                    {"metric", counter()},
                    {"int_status", truth()}},
                   {"ref", "int_name"}});
    Columns natDevices = devices(deviceTable);
    natDevices.push_back({"nat_status", flagNumber()});
    out.push_back({"nat_dev" + set, natDevices, {"dev_no"}});
    const std::string portWhy = "the protocol and port of a port translation as typed, listed back";
    out.push_back({"nat_inout" + set,
                   {{"ref", required(reference("nat_dev" + set, "dev_no"))},
                    {"inside_local", address()},
                    {"inside_global", address()},
                    {"outside_local", address()},
                    {"outside_global", address()},
                    {"in_gl_rprot", text(40, portWhy)},
                    {"out_gl_rprot", text(40, portWhy)},
                    {"source_list", number(0, 199)},
                    {"source_interface", interfaceName()}}});
    out.push_back({"frame_device" + set, devices(deviceTable), {"dev_no"}});
    out.push_back({"frame_ip" + set,
                   {{"index", counter()},
                    {"int_name", required(interfaceName())},
                    {"ref", required(reference("frame_device" + set, "dev_no"))}},
                   {"ref", "int_name"}});
    out.push_back({"frame_map" + set,
                   {{"index", counter()},
                    {"subint_num", number(-1, kWhole)},
                    {"subint_ip", address()},
                    {"subint_mask", mask()},
                    {"protocol_name", name()},
                    {"dest_ipadd", address()},
                    {"dlci_num", number(0, 1023)},
                    {"broadcast", flagNumber()},
                    {"frame_type", name()},
                    {"ref", deviceNumber()},
                    {"encap_short", name()},
                    {"shutdown", truth()},
                    {"description", text(240, "an interface description as typed, " + kShown)},
                    {"dot1q_vlan", name()}}});
}

// The devices of both labs and the interface rows they are refilled from.
void addSharedLabTables(std::vector<StoredTable>& out, const std::string& set)
{
    const bool def = set == "_def";
    const std::string deviceTable = "device" + set;
    out.push_back({deviceTable,
                   {{"index", required(deviceKind())},
                    {"Dev_cat", required(text(kLongestName, "the device's model, " + kShown))},
                    {"Device_Name", required(name())}},
                   {"Device_Name"},
                   def});
    out.push_back({"int_device" + set,
                   {{"index", required(deviceNumber())}, {"dev_name", required(reference(deviceTable, "Device_Name"))}},
                   {"index"},
                   def});
    Columns details = {{"index", counter()},
                       {"int_name", required(interfaceName())},
                       {"ip_address", address()},
                       {"mask_address", mask()}};
    for (const char* n : {"shutdown", "line", "prot"})
        details.push_back({n, word([](std::string_view w) { return w == "up" || w == "down" || w == "administratively down"; },
                                   "up, down or administratively down")});
    details.push_back({"description", text(240, "an interface description as typed, " + kShown)});
    for (const char* n : {"encap_short", "lmi_type", "frame_type"}) details.push_back({n, name()});
    details.push_back({"dailer_dest_ip", address()});
    details.push_back({"d_group_num", name()});
    details.push_back({"d_string", text(80, "a dial string as typed, " + kShown)});
    for (const char* n : {"clock_rate", "bandwidth", "keepalive", "cdp_enable", "dlci_num"}) details.push_back({n, name()});
    details.push_back({"mac_address", mac()});
    for (const char* n : {"duplex", "speed", "isdn_spid", "dialer_list"}) details.push_back({n, name()});
    details.push_back({"ref", required(reference("int_device" + set, "index"))});
    for (const char* n : {"mtu", "delay", "ppp_auth"}) details.push_back({n, name()});
    out.push_back({"int_det" + set, details, {"ref", "int_name"}, def});
    out.push_back({"devicenames" + set,
                   {{"dev_num", required(deviceNumber())},
                    {"dev_name", required(reference(deviceTable, "Device_Name"))},
                    {"xpos", number(0, 32767)},
                    {"ypos", number(0, 32767)}},
                   {"dev_name"}});
    out.push_back({"switch_macaddr" + set,
                   {{"dev_name", required(reference(deviceTable, "Device_Name"))}, {"mac_addr", required(mac())}},
                   {"dev_name"}});
}

// The command tree and the tables read with it.
void addCommandTables(std::vector<StoredTable>& out)
{
    const StoredKind description = text(80, "a help text beside a word of the tree, " + kShown);
    const StoredKind reply = text(200, "a reply the console prints as written");
    const StoredKind spare = text(0, "a spare column no code reads: empty");
    out.push_back({"tblsublabcmds",
                   {{"index", required(counter())},
                    {"ref", required(deviceKind())},
                    {"commandprompt", required(promptWord())},
                    {"command", required(name(64))},
                    {"nextprompt", promptWord()},
                    {"enabled", truth()},
                    {"hasparams", truth()},
                    {"spare7", spare},
                    {"spare8", spare},
                    {"paramcount", number(0, 4)},
                    {"param1", name()},
                    {"param2", name()},
                    {"param3", name()},
                    {"nextlevel", truth()},
                    {"message", reply},
                    {"commanddesc", description},
                    {"spare16", spare},
                    {"param4", name()}},
                   {"index"},
                   true});
    for (int level = 1; level < 10; ++level)
        out.push_back({"tblsublabcmds" + std::to_string(level),
                       {{"index", required(counter())},
                        {"command", required(name(64))},
                        {"execute", truth()},
                        {"paramcount", number(0, 4)},
                        {"param1", name()},
                        {"param2", name()},
                        {"param3", name()},
                        {"nextlevel", truth()},
                        {"message", reply},
                        {"commanddesc", description},
                        {"ref", required(reference(level == 1 ? "tblsublabcmds" : "tblsublabcmds" + std::to_string(level - 1),
                                                   "index"))},
                        {"param4", name()}},
                       {"index"},
                       true});
    out.push_back({"tblevalsyntax",
                   {{"index", required(counter())},
                    {"syntax", required(name(64))},
                    {"description", text(100, "the help text of a placeholder, " + kShown)}},
                   {"syntax"},
                   true});
    out.push_back({"cmdhandlers",
                   {{"level", required(number(0, 9))},
                    {"index", required(counter())},
                    {"handler", required(name(64), "a row that names no handler")}},
                   {"level", "index"},
                   true});
    out.push_back({"cmdmasks", {{"level", required(number(0, 9))}, {"index", required(counter())}}, {"level", "index"}, true});
    out.push_back({"cmdprocesses",
                   {{"index", required(reference("tblsublabcmds", "index"))},
                    {"process", required(word([](std::string_view w) { return processOfName(w).has_value(); },
                                              "a routing process this program knows"))}},
                   {"index"},
                   true});
    out.push_back({"prevmodecmds", {{"command", required(name())}, {"devindex", required(deviceKind())}}, {}, true});
    out.push_back({"Protocols", {{"Prot_num", required(port())}, {"Prot_name", required(name())}}});
    out.push_back({"Protocol_match",
                   {{"trans_prot", required(word([](std::string_view w) {
                                                     return platform::text::iequals(w, "icmp") || platform::text::iequals(w, "udp")
                                                            || platform::text::iequals(w, "tcp");
                                                 },
                                                 "icmp, udp or tcp"))},
                    {"prot_num", port()},
                    {"command", required(name())}}});
    out.push_back({"config_template", {{"Config_Variable", required(name())}}, {}, true});
    out.push_back({"free_mac_addr", {{"mac_addr", required(mac())}}, {}, true});
}

// The working tables that commands and lab files fill.
void addWorkingTables(std::vector<StoredTable>& out)
{
    out.push_back({"access_list",
                   {{"accesslist_num", number(1, 99)},
                    {"ip", address()},
                    {"wildcard_mask", wildcard()},
                    {"deny", truth()},
                    {"ref_devce", deviceNumber()}}});
    const auto entries = [](Columns head, bool named) {
        head.insert(head.end(), {{"acl_pmt", truth()}, {"acl_deny", truth()}, {"prot_type", name()}, {"saddr", address()},
                                 {"swcmask", wildcard()}, {"soptr", name()}, {"sportno", port()}, {"daddr", address()},
                                 {"dwcmask", wildcard()}});
        if (named) head.push_back({"ref_dev", deviceNumber()});
        head.insert(head.end(), {{"doptr", name()}, {"dportno", port()}});
        if (!named) head.push_back({"ref_device", deviceNumber()});
        return head;
    };
    out.push_back({"Ext_Aclist", entries({{"acl_num", number(100, 199)}}, false)});
    out.push_back({"Namd_Aclist",
                   {{"acl_name", name()},
                    {"ref_dev", deviceNumber()},
                    {"in_acl_name", name()},
                    {"out_acl_name", name()},
                    {"intname", interfaceName()}}});
    out.push_back({"Namd_Aclist_Det", entries({}, true)});
    out.push_back({"ARP", {{"int_name", interfaceName()}, {"ip_addr", address()}, {"mac_addr", mac()}, {"ref", deviceNumber()}}});
    out.push_back({"bgp_negtbl",
                   {{"neg_ip", address()},
                    {"neg_asnum", asNumber()},
                    {"neg_pass", text(80, "a neighbour's password as typed, listed back in the configuration")},
                    {"neg_conn", truth()},
                    {"weight", port()},
                    {"peer_grpname", name()},
                    {"shutdown", flagNumber()},
                    {"ref", deviceNumber()}}});
    out.push_back({"bgp_process", {{"router", name()}, {"as_number", asNumber()}, {"local_pref", number(0, 4294967295LL)}}});
    out.push_back({"dhcp_info_tbl",
                   {{"int_name", interfaceName()},
                    {"next_hop_dev", name()},
                    {"next_hop_intname", interfaceName()},
                    {"ref", deviceNumber()},
                    {"dhcp_type", name()},
                    {"pool_name", name()},
                    {"ip_add_range", address()},
                    {"mask_add", mask()},
                    {"lease", counter()},
                    {"domain_name", name(255)},
                    {"dns_serv_addr", address()},
                    {"default_gate_addr", address()},
                    {"ip_add", address()},
                    {"mac_addr", mac()}}});
    out.push_back({"dhcp_lease_time", {{"router", name()}, {"hours", number(0, 23)}, {"minutes", number(0, 59)}}});
    out.push_back({"dialer_map", {{"device", name()}, {"int_name", interfaceName()}, {"number", name()}}});
    out.push_back({"eigrp_asnum", {{"dev_no", deviceNumber()}, {"As_Num", asNumber()}}});
    out.push_back({"eth_iplist", {{"master_ip", address()}, {"sub_ip", address()}}});
    out.push_back({"IPV6_eigrp_info",
                   {{"int_name", interfaceName()},
                    {"eigrp_num", asNumber()},
                    {"ref", deviceNumber()},
                    {"router_id", address()},
                    {"shut_down", truth()}}});
    out.push_back({"IPV6_OSPF_Info",
                   {{"int_name", interfaceName()},
                    {"int_area_num", counter()},
                    {"proc_id", port()},
                    {"ref", deviceNumber()},
                    {"router_id", address()}}});
    out.push_back({"IPV6_rip_info", {{"int_name", interfaceName()}, {"rip_name", name()}, {"ref", deviceNumber()}}});
    out.push_back({"IPV6_riprouter_info",
                   {{"maximum_path", number(1, 64)},
                    {"update_timer", counter()},
                    {"time_outs", counter()},
                    {"hold_down", counter()},
                    {"garbage_collection", counter()},
                    {"rip_name", name()},
                    {"ref", deviceNumber()}}});
    out.push_back({"IPV_Info",
                   {{"int_name", interfaceName()},
                    {"next_hop_dev", name()},
                    {"next_hop_intname", interfaceName()},
                    {"ref", deviceNumber()},
                    {"ip_fulladd", ipv6()},
                    {"ip_entadd", ipv6()},
                    {"subnet_mask", name()},
                    {"interface_id", name()},
                    {"int_index", counter()},
                    {"next_hopip", ipv6()},
                    {"next_hopmask", name()},
                    {"ipv6_enable", flagNumber()},
                    {"link_localaddr", ipv6()},
                    {"nw_protocol", name()}}});
    out.push_back({"ipv6_ospf_virtual_link", {{"ref", deviceNumber()}, {"area", counter()}, {"router_id", address()}}});
    out.push_back({"mac_addr",
                   {{"vla_num", vlan()}, {"mac_addr", mac()}, {"type", name()}, {"ports", interfaceName()}, {"dev_name", name()}}});
    out.push_back({"nat_pool",
                   {{"pool_name", name()},
                    {"beg_in_global", address()},
                    {"end_in_global", address()},
                    {"subnet_mask", mask()},
                    {"accesslist_num", number(1, 199)},
                    {"glob_port", name()},
                    {"dev_ref", deviceNumber()}}});
    out.push_back({"nat_pool_overload", {{"router", deviceNumber()}, {"pool_name", name()}}});
    out.push_back({"network_statement",
                   {{"router", name()},
                    {"protocol", name()},
                    {"as_number", counter()},
                    {"network", address()},
                    {"wildcard", wildcard()},
                    {"area", area()}}});
    out.push_back({"ospf_stub_area", {{"router", name()}, {"area", counter()}, {"area_type", name()}}});
    out.push_back({"pending_redistribution", {{"router", name()}, {"protocol", name()}, {"source", name()}}});
    out.push_back({"pending_virtual_link", {{"router", name()}, {"area", counter()}, {"router_id", address()}}});
    out.push_back({"port_security", {{"port", interfaceName()}, {"mac_addr", mac()}, {"dev_name", name()}}});
    out.push_back({"process_line",
                   {{"router", name()},
                    {"protocol", name()},
                    {"as_number", counter()},
                    {"command", text(240, "a routing process line as typed, listed back in the configuration")},
                    {"source", name()},
                    {"source_number", number(INT_MIN, INT_MAX)},
                    {"metric", number(INT_MIN, INT_MAX)},
                    {"delay", number(INT_MIN, INT_MAX)},
                    {"reliability", number(INT_MIN, INT_MAX)},
                    {"load", number(INT_MIN, INT_MAX)},
                    {"mtu", number(INT_MIN, INT_MAX)},
                    {"subnets", flagNumber()},
                    {"paths", number(INT_MIN, INT_MAX)}}});
    Columns redistribution = {{"nw_protocol", protocolLetterWord()}};
    for (const char* n : {"eigrptorip", "ospftorip", "statictorip", "riptoeigrp", "ospftoeigrp", "statictoeigrp", "riptoospf",
                          "eigrptoospf", "statictoospf"})
        redistribution.push_back({n, truth()});
    redistribution.push_back({"ref", deviceNumber()});
    out.push_back({"redist_tbl", redistribution});
    out.push_back({"rout_map_tbl",
                   {{"routmap_name", name()},
                    {"seq_num", port()},
                    {"permit", truth()},
                    {"ref", deviceNumber()},
                    {"acclist_num", number(0, 199)},
                    {"metric", counter()},
                    {"nexthop_ipadd", address()},
                    {"int_name", interfaceName()},
                    {"intname_set", interfaceName()},
                    {"nexthop_ipaddset", address()},
                    {"metric_set", name()},
                    {"weight_set", name()},
                    {"localpref_set", name()}}});
    // The next hop of a static route is an address or an interface's name.
    out.push_back({"staticroutedet",
                   {{"dest_ipadd", address()}, {"dest_mask", mask()}, {"nexthop_ipadd", name()}, {"refdev", deviceNumber()}}});
    out.push_back({"stp_info",
                   {{"devnum", deviceNumber()},
                    {"devname", name()},
                    {"vlan_num", number(0, 4094)},
                    {"sp_endis", truth()},
                    {"switch_priority", port()},
                    {"root_switch", truth()},
                    {"vlan_portpriority", number(0, 255)},
                    {"vlan_cost", counter()},
                    {"hello_time", counter()},
                    {"forward_time", counter()},
                    {"max_age", counter()},
                    {"diameter", counter()}}});
    out.push_back({"stp_portinfo",
                   {{"devnum", deviceNumber()},
                    {"devname", name()},
                    {"ports", interfaceName()},
                    {"port_cost", counter()},
                    {"port_priority", number(0, 255)}}});
    out.push_back({"sw_riplist",
                   {{"sub_dev", name()}, {"mast_ip", address()}, {"mast_int", interfaceName()}, {"mast_dev", name()}}});
    out.push_back({"used_address", {{"address", address()}}});
    out.push_back({"vlan_info",
                   {{"vlan_num", vlan()},
                    {"vlan_name", text(kLongestName, "a VLAN's name as typed, " + kShown)},
                    {"ref_dev", deviceNumber()}}});
}

std::vector<StoredTable> declaredTables()
{
    std::vector<StoredTable> out;
    // Referenced tables before the tables that refer to them.
    addSharedLabTables(out, "_def");
    addSharedLabTables(out, "");
    addLabSet(out, "_def");
    addLabSet(out, "");
    addCommandTables(out);
    addWorkingTables(out);
    return out;
}

// The kind of a device's configuration variable column.
const StoredKind& variableKind()
{
    static const StoredKind kind =
        text(65535, "a device's configuration variable (host name, passwords, banners, its saved configuration) as "
                    "typed, shown back; a variable of a known kind is checked as that kind");
    return kind;
}

// ---------------------------------------------------------------- checks

bool isPrintable(std::string_view text, bool lineBreaks)
{
    return std::all_of(text.begin(), text.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c >= 0x20 && c < 0x7f) || (lineBreaks && (c == '\r' || c == '\n' || c == '\t'));
    });
}

// A value as the sentence shows it: quoted, bytes that are not printable as \xNN.
std::string shown(const Value& value)
{
    if (value.isNull()) return "NULL";
    std::string out;
    for (unsigned char c : value.toString()) {
        if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return platform::text::quoted(out);
}

bool isMacAddress(std::string_view text)
{
    if (text.size() != 14) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 9) {
            if (text[i] != '.') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

bool isIpv6Address(const std::string& text)
{
    std::string addressPart = text;
    if (const auto slash = text.find('/'); slash != std::string::npos) {
        const std::string length = text.substr(slash + 1);
        if (length.empty() || length.size() > 3 || length.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(length) > 128)
            return false;
        addressPart = text.substr(0, slash);
    }
    in6_addr parsed{};
    return inet_pton(AF_INET6, addressPart.c_str(), &parsed) == 1;
}

// The values a reference may name: the target column's, letter case aside.
class Targets {
public:
    explicit Targets(Database& db) : db_(db) {}
    const std::unordered_set<std::string>& of(const std::string& table, const std::string& column)
    {
        auto& values = values_[table + "." + column];
        if (!values) {
            values.emplace();
            if (db_.tableExists(table))
                for (Recordset rs = columnValues(db_, table, column); !rs.eof(); rs.moveNext())
                    if (!rs[0].isNull()) values->insert(platform::text::lower(rs[0].toString()));
        }
        return *values;
    }

    // The interfaces of `interfaces` as "device\x1finterface", their devices
    // named by `devices`.
    const std::unordered_set<std::string>& interfacesOf(const std::string& interfaces, const std::string& devices)
    {
        auto& values = values_[interfaces + "|" + devices];
        if (!values) {
            values.emplace();
            if (db_.tableExists(interfaces) && db_.tableExists(devices))
                for (Recordset rs = interfacesByDevice(db_, interfaces, devices); !rs.eof(); rs.moveNext())
                    values->insert(platform::text::lower(rs[0].toString()) + '\x1f' + platform::text::lower(rs[1].toString()));
        }
        return *values;
    }

private:
    Database& db_;
    std::map<std::string, std::optional<std::unordered_set<std::string>>> values_;
};

// Why a value does not fit its kind; empty when it fits.
std::string misfit(const StoredKind& kind, const Value& value, Targets& targets)
{
    const bool isText = value.isText();
    if (value.isNull() || (isText && value.toString().empty()))
        return kind.required ? "empty" : std::string();
    const bool number = kind.kind == StoredKind::Number || kind.kind == StoredKind::Truth;
    if (number) {
        if (!value.isInteger())
            return kind.kind == StoredKind::Truth ? "is not a flag (1, 0 or -1)" : "is not a whole number";
        const long long n = value.toInt();
        if (kind.kind == StoredKind::Truth)
            return n == 0 || n == 1 || n == -1 ? std::string() : "is not a flag (1, 0 or -1)";
        if (n < kind.min || n > kind.max)
            return "is not a whole number from " + std::to_string(kind.min) + " to " + std::to_string(kind.max);
        return {};
    }
    if (kind.kind == StoredKind::Reference && value.isInteger()) {
        if (!targets.of(kind.targetTable, kind.targetColumn).contains(value.toString()))
            return "names no " + kind.targetColumn + " of " + kind.targetTable;
        return {};
    }
    if (!isText) return "is not a text";
    const std::string t = value.toString();
    if (!isPrintable(t, kind.kind == StoredKind::Text)) return "is not printable text";
    const bool marker = detail::isMarker(t);
    switch (kind.kind) {
    case StoredKind::Address:
    case StoredKind::Mask:
    case StoredKind::Wildcard:
    case StoredKind::InterfaceName:
    case StoredKind::InterfaceOf: {
        detail::ColumnRule rule;
        rule.meaning = kind.kind == StoredKind::Address    ? detail::Meaning::Address
                       : kind.kind == StoredKind::Mask     ? detail::Meaning::Mask
                       : kind.kind == StoredKind::Wildcard ? detail::Meaning::Wildcard
                                                           : detail::Meaning::InterfaceName;
        try {
            detail::checkMeaning(rule, "", t);
        } catch (const LabError&) {
            return kind.kind == StoredKind::Address    ? "is not an address"
                   : kind.kind == StoredKind::Mask     ? "is not a mask"
                   : kind.kind == StoredKind::Wildcard ? "is not a wildcard mask"
                                                       : "is not an interface name";
        }
        return {};
    }
    case StoredKind::Ipv6:
        return marker || isIpv6Address(t) ? std::string() : "is not an IPv6 address";
    case StoredKind::Mac:
        return marker || isMacAddress(t) ? std::string() : "is not a MAC address (xxxx.xxxx.xxxx)";
    case StoredKind::Word:
        return kind.accepts(t) ? std::string() : "is not " + kind.words;
    case StoredKind::Name:
        if (marker) return {};
        if (t.size() > kind.longest || t.find(' ') != std::string::npos)
            return "is not a name (no blank, at most " + std::to_string(kind.longest) + " characters)";
        return {};
    case StoredKind::Reference:
        if (marker && !kind.required) return {};
        if (!targets.of(kind.targetTable, kind.targetColumn).contains(platform::text::lower(t)))
            return "names no " + kind.targetColumn + " of " + kind.targetTable;
        return {};
    case StoredKind::Text:
        if (t.size() > kind.longest) return "is longer than " + std::to_string(kind.longest) + " characters";
        return {};
    case StoredKind::Number:
    case StoredKind::Truth:
        break;
    }
    return {};
}

} // namespace

const std::vector<StoredTable>& storedTables()
{
    static const std::vector<StoredTable> tables = declaredTables();
    return tables;
}

const StoredTable* storedTable(std::string_view name)
{
    for (const StoredTable& t : storedTables())
        if (platform::text::iequals(t.name, name)) return &t;
    return nullptr;
}

const StoredKind* storedKind(const StoredTable& table, std::size_t position, std::string_view column)
{
    if (table.deviceColumns && position > 0) return &variableKind();
    for (const StoredColumn& c : table.columns)
        if (platform::text::iequals(c.name, column)) return &c.kind;
    return nullptr;
}

namespace {

void checkRows(Database& db, const StoredTable& table, Targets& targets)
{
    if (!db.tableExists(table.name)) throw db.missingTableError(table.name);
    const std::vector<std::string> columns = db.columnNames(table.name);
    std::vector<const StoredKind*> kinds;
    // A column the declaration does not know is not checked here; the
    // declaration's own test fails for it until it is declared.
    for (std::size_t i = 0; i < columns.size(); ++i) kinds.push_back(storedKind(table, i, columns[i]));
    std::vector<std::size_t> key;
    for (const std::string& k : table.key)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (platform::text::iequals(columns[i], k)) key.push_back(i);
    if (table.key.empty())
        for (std::size_t i = 0; i < columns.size(); ++i) key.push_back(i);
    std::map<std::string, long long> rowOfKey;
    long long row = 0;
    for (Recordset rs = storedRows(db, table.name); !rs.eof(); rs.moveNext()) {
        ++row;
        const std::string at = " (row " + std::to_string(row) + ")";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!kinds[i]) continue;
            const Value& value = rs[static_cast<int>(i)];
            const std::string why = misfit(*kinds[i], value, targets);
            if (why == "empty")
                throw db.damagedTableError(table.name, (kinds[i]->whenEmpty.empty() ? "a row whose " + columns[i] + " is empty"
                                                                                     : kinds[i]->whenEmpty)
                                                           + at);
            if (!why.empty())
                throw db.damagedTableError(table.name, "a row whose " + columns[i] + " " + shown(value) + " " + why + at);
            // An interface of the device the row names.
            if (kinds[i]->kind == StoredKind::InterfaceOf && !value.isNull() && !detail::isMarker(value.toString())) {
                const Value& owner = rs[kinds[i]->ownerColumn];
                if (!owner.isNull() && !detail::isMarker(owner.toString())
                    && !targets.interfacesOf(kinds[i]->targetTable, kinds[i]->ownerTable)
                            .contains(platform::text::lower(owner.toString()) + '\x1f'
                                      + platform::text::lower(value.toString())))
                    throw db.damagedTableError(table.name, "a row whose " + columns[i] + " " + shown(value)
                                                               + " names no interface of " + owner.toString() + " in "
                                                               + kinds[i]->targetTable + at);
            }
            // A variable of a known kind holds a value of that kind.
            if (table.deviceColumns && i > 0 && !value.isNull() && !detail::isMarker(value.toString())) {
                const detail::ColumnRule rule = detail::variableRule(rs[0].toString());
                try {
                    detail::checkMeaning(rule, columns[i], value.toString());
                } catch (const LabError&) {
                    throw db.damagedTableError(table.name, "a row whose " + columns[i] + " " + shown(value)
                                                               + " does not fit the variable " + rs[0].toString() + at);
                }
            }
        }
        std::string keyText, keyShown;
        for (std::size_t i : key) {
            keyText += platform::text::lower(rs[static_cast<int>(i)].toString()) + '\x1f';
            keyShown += (keyShown.empty() ? "" : ", ") + rs[static_cast<int>(i)].toString();
        }
        if (const auto [first, added] = rowOfKey.emplace(keyText, row); !added) {
            std::string names;
            for (const std::string& k : table.key) names += (names.empty() ? "" : " and ") + k;
            throw db.damagedTableError(table.name, table.key.empty()
                                                       ? "row " + std::to_string(row) + " repeating row "
                                                             + std::to_string(first->second)
                                                       : "the " + names + " " + keyShown + " on more than one row (rows "
                                                             + std::to_string(first->second) + " and " + std::to_string(row)
                                                             + ")");
        }
    }
}

} // namespace

void checkStoredTable(Database& db, const StoredTable& table)
{
    Targets targets(db);
    checkRows(db, table, targets);
}

void checkStoredTables(Database& db)
{
    // A table emptied or missing first: the rows that refer into it would
    // otherwise be named instead of the table.
    for (const StoredTable& table : storedTables()) {
        if (!db.tableExists(table.name)) throw db.missingTableError(table.name);
        if (table.needsRows && !tableHasRows(db, table.name)) throw db.emptyTableError(table.name);
    }
    Targets targets(db);
    for (const StoredTable& table : storedTables()) checkRows(db, table, targets);
    // A first word that several routing processes read has a row for each,
    // each row named by its process: a row without one would be read in
    // every process, and its word be ambiguous there.
    for (Recordset rs = firstWordWithoutItsProcess(db); !rs.eof(); rs.moveNext())
        throw db.damagedTableError("cmdprocesses", "no process of its own for a row of the first word " + shown(rs[0])
                                                       + ", which more than one process reads at the prompt " + shown(rs[1]));
    // A handler row and a mask row name a row of their level.
    for (const auto& [side, rows] : {std::pair{"cmdhandlers", &handlerRows}, std::pair{"cmdmasks", &maskRows}})
        for (Recordset rs = rows(db); !rs.eof(); rs.moveNext()) {
            const long long level = rs[0].toInt();
            const std::string tree = level == 0 ? std::string("tblsublabcmds") : "tblsublabcmds" + std::to_string(level);
            if (!targets.of(tree, "index").contains(rs[1].toString()))
                throw db.damagedTableError(side, "a row whose index " + rs[1].toString() + " is not an index of " + tree);
        }
}

} // namespace kestrun
