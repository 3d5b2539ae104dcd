/*
 * Describes the store's tables in memory and derives their SQL from that one description, so
 * names, kinds, start values and ownership are declared once. Small builders make column kinds,
 * the add functions append tables to one vector and then adjust the table just added, and
 * markRoles goes over the finished list. storedTables() runs this at its first call and keeps the
 * result in a static that the lookups, the default-lab finders and the script builder all read.
 * Kinds refer to other tables by name and are resolved through storedTable() afterwards, so
 * nothing may look a table up while the list is still being built.
 */
#include "Schema.h"

#include "DeclaredTables.h"

#include "DeviceKind.h"
#include "Lab.h"
#include "RouterProtocol.h"
#include "StoredText.h"
#include "text/Text.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <unordered_map>

namespace kestrun {

namespace {

// ---------------------------------------------------------------- kinds

StoredKind plain(StoredKind::Kind kind)
{
    // Members other than `kind` stay at the defaults StoredKind declares, and the builders below
    // then fill in just what their kind uses.
    StoredKind k;
    k.kind = kind;
    return k;
}
// These builders return a fresh value at each call, so a wrapper such as required() can change one
// column's kind without touching another column of the same kind.
StoredKind address() { return plain(StoredKind::Address); }
StoredKind mask() { return plain(StoredKind::Mask); }
StoredKind wildcard() { return plain(StoredKind::Wildcard); }
StoredKind ipv6() { return plain(StoredKind::Ipv6); }
StoredKind mac() { return plain(StoredKind::Mac); }
StoredKind truth() { return plain(StoredKind::Truth); }
StoredKind interfaceName() { return plain(StoredKind::InterfaceName); }
StoredKind switchPort() { return plain(StoredKind::SwitchPort); }
StoredKind ipv6InterfaceId() { return plain(StoredKind::Ipv6InterfaceId); }
// The bounds are long long because some ranges reach 4294967295, which does not fit a 32-bit int.
// Nothing here compares min with max, so a declaration has to pass them in that order.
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
    // The default length suits most callers; words of the command tree pass 64 and a DHCP domain
    // name passes 255.
    StoredKind k = plain(StoredKind::Name);
    k.longest = longest;
    return k;
}
// `accepts` does the testing and `words` is the text that describes what is accepted. Nothing ties
// the two together, so a change to the predicate needs the same change in the text. `spellings` is
// left alone here, and oneOf() fills it for closed sets.
StoredKind word(std::function<bool(std::string_view)> accepts, std::string words)
{
    StoredKind k = plain(StoredKind::Word);
    k.accepts = std::move(accepts);
    k.words = std::move(words);
    return k;
}
// The target is held by name and not by pointer: the vector of tables still grows while kinds are
// declared, and a pointer into it would dangle after a reallocation. referencedKind() and
// namesDevice() resolve the names later.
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
    // Three names are needed because the row gives the far device by name while interfaces are
    // filed under a number. For `next_hop_intname` in `route_ip_def`, the device named in
    // `next_hop_devname` is a row of `rout_dev_def`, and its dev_no is the `ref` of the interface
    // rows in `route_ip_def`. The kind is not a Reference, so referencedKind() stops at it and the
    // column becomes text.
    StoredKind k = plain(StoredKind::InterfaceOf);
    k.ownerColumn = std::move(ownerColumn);
    k.targetTable = std::move(interfaces);
    k.ownerTable = std::move(devices);
    return k;
}
// Free text has no predicate, so `why` records the reason the column may hold whatever was typed
// or written. A length of 0, as the spare columns of the command tree use, leaves room for the
// empty text alone.
StoredKind text(std::size_t longest, std::string why)
{
    StoredKind k = plain(StoredKind::Text);
    k.longest = longest;
    k.why = std::move(why);
    return k;
}
// Takes and returns the kind by value, so it can be wrapped around any builder. It makes
// takesUnset() answer false whatever the kind is. `whenEmpty` is overwritten even when the
// argument is left out.
StoredKind required(StoredKind k, std::string whenEmpty = {})
{
    k.required = true;
    k.whenEmpty = std::move(whenEmpty);
    return k;
}

// Sets a flag of its own and leaves the kind optional; takesUnset() does not look at it. The two
// outside addresses of a NAT translation are declared with it.
StoredKind emptyIsUnset(StoredKind k)
{
    k.emptyIsUnset = true;
    return k;
}

// Keeps counters within an int, while the type is long long so that it can be passed as a bound to
// number() without a conversion.
constexpr long long kWhole = INT_MAX;
// A device number: the tags of the lab files take 16-bit numbers.
StoredKind deviceNumber() { return number(0, 32767); }
// Zero is inside the range because many counter columns, such as `index` and `metric`, start at 0.
StoredKind counter() { return number(0, kWhole); }
// A position or size on the network diagram's picture: 16-bit twips, so that
// every place lies where the diagram's scroll bars reach.
StoredKind twips() { return number(0, 32767); }
// An interface's access list: -1 or 0 for none, else a standard or extended list.
StoredKind interfaceList() { return number(-1, 199); }
// Reaches down to -1 because that is what an interface row holds until an area is set. Tables
// whose rows exist only for a real area, such as `ospf_stub_area`, use counter() instead, which
// begins at 0.
StoredKind area() { return number(-1, kWhole); }
// A 0 or 1 declared as a number and not as Truth, so columnType() gives INTEGER where truth()
// would give BOOLEAN.
StoredKind flagNumber() { return number(0, 1); }
// Leaves out 0, which columns such as `neg_asnum` hold as their start value before a number is
// set. Where 0 has to pass as a value too, as in `bgp_ip`, the range is written out with number().
StoredKind asNumber() { return number(1, 65535); }
// Also serves other 16-bit values, such as a neighbour's weight, a route map's sequence number and
// a switch priority, so narrowing it for ports would narrow those as well.
StoredKind port() { return number(0, 65535); }
// The VLAN numbers 802.1Q leaves for use: the 12-bit field also has 0 and 4095, which are
// reserved.
StoredKind vlan() { return number(1, 4094); }

// The letter of an IPv4 routing process in the interface and redistribution
// tables, "d" for none: the letters the code converts.
StoredKind protocolLetterWord()
{
    // The letters come from protocolOfLetter(), so one added there is accepted here at once, but
    // the list in the text is written by hand and has to be extended with it. "d" is tested first
    // because it stands for no process.
    return word([](std::string_view w) { return w == "d" || protocolOfLetter(w).has_value(); },
                "one of \"d\", \"r\", \"o\", \"e\", \"b\"");
}
// The letter of a routing process a redistribution row belongs to.
StoredKind processLetterWord()
{
    // The same test without "d": a redistribution row has to belong to a process, so "no process"
    // is refused.
    return word([](std::string_view w) { return protocolOfLetter(w).has_value(); },
                "one of \"r\", \"o\", \"e\", \"b\"");
}
StoredKind promptWord() { return plain(StoredKind::Prompt); }
// A number held in a text column, where NULL says "not set".
StoredKind numberAsText(long long min, long long max)
{
    // The kind stays Number and keeps its range, but the flag changes two answers: columnType()
    // gives text instead of INTEGER, and takesUnset() says yes. With the same bounds, number(1,
    // 99) would be an INTEGER column that takes no unset value.
    StoredKind k = number(min, max);
    k.numberAsText = true;
    return k;
}
// A closed set of words, written as "a|b|c".
StoredKind oneOf(std::string_view set)
{
    std::vector<std::string> words;
    std::string shown;
    // Splits at the bars. For "d|tcp|udp", 9 characters long, `at` goes 0, 2, 6 and then 10,
    // giving "d", "tcp" and "udp". The test is <= so that a set ending in a bar would still yield
    // its last, empty word.
    for (std::size_t at = 0; at <= set.size();) {
        // The last word has no bar after it and find() returns npos. Without the min, bar + 1
        // would wrap round to 0 and the loop would start again from the front without end.
        const std::size_t bar = std::min(set.find('|', at), set.size());
        words.emplace_back(set.substr(at, bar - at));
        shown += (shown.empty() ? "" : ", ") + platform::text::quoted(words.back());
        at = bar + 1;
    }
    // The lambda takes its own copy of the words because the kind outlives this function. That
    // copy is made here, before the words are moved into `spellings` below, so the two steps must
    // keep this order. Case is ignored, so "TCP" passes for "tcp".
    StoredKind k = word([words](std::string_view w) {
        for (const std::string& one : words)
            if (platform::text::iequals(one, w)) return true;
        return false;
    }, "one of " + shown);
    // Keeps the words in the letters they are declared in, since the test above accepts other
    // letter cases of them.
    k.spellings = std::move(words);
    return k;
}
// The device kinds the tree rows and device rows are written for.
StoredKind deviceKind() { return number(1, 3); }

// This string is built when the file's globals are initialized, and the table declarations append
// it to their reasons. storedTables() must therefore not be called first from the initializer of a
// global in another source file, where the order is not fixed.
const std::string kShown = "shown as written by the show and help texts, read by no other code";

// ---------------------------------------------------------------- tables

using Columns = std::vector<StoredColumn>;

// A column that holds NULL for "no value".
StoredColumn nulled(std::string name, StoredKind kind) { return {std::move(name), std::move(kind), Unset::Null}; }

// The column of that name: a declaration that names a column its table lacks
// is a fault of this file.
StoredColumn& columnNamed(std::vector<StoredColumn>& columns, const char* name)
{
    // Compares names exactly, unlike the lookups further down, which ignore case: a helper's list
    // has to spell a column as it was declared. The reference returned points into the vector and
    // lasts until a column is added, so callers use it at once.
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const StoredColumn& c) { return c.name == name; });
    if (found == columns.end()) throw std::logic_error(std::string("no column ") + name);
    return *found;
}

// The table of that name, as for a column.
StoredTable& tableNamed(std::vector<StoredTable>& tables, const char* name)
{
    // The reference is good until the next table is added to `tables`, as that may move the
    // elements. A wrong name throws while the list is being built, so it shows at the first call
    // of storedTables() and not at some later query.
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const StoredTable& t) { return t.name == name; });
    if (found == tables.end()) throw std::logic_error(std::string("no table ") + name);
    return *found;
}

// The columns of `names` are printed as `word` by a show when unset.
void shownUnsetAs(std::vector<StoredColumn>& columns, const std::string& word, std::initializer_list<const char*> names)
{
    // Sets just the word to print; what the column stores is left as it is. shownWhenUnset() hands
    // the word out and takes an empty one to mean that none was declared.
    for (const char* n : names) columnNamed(columns, n).shownUnset = word;
}

// The columns of `names` hold `value` where an insert gives none: a row
// starts with them unset (Unset::Marker).
void unsetAs(std::vector<StoredColumn>& columns, const std::string& value, std::initializer_list<const char*> names)
{
    // The value is kept as text for number columns too, and createTableStatement() turns it into a
    // DEFAULT clause, quoted or bare according to the column's type. It is not checked against the
    // column's kind: `neg_asnum` starts at 0 though its range begins at 1.
    for (const char* n : names) columnNamed(columns, n).unsetValue = value;
}

// Text compared letter for letter in the columns of `names`.
void exactCase(StoredTable& table, std::initializer_list<const char*> names)
{
    // columnType() then leaves out COLLATE NOCASE, and SQLite falls back to comparing bytes. On a
    // column that is not text the flag has no effect on the type.
    for (const char* n : names) columnNamed(table.columns, n).exactCase = true;
}

// The columns of `names` follow from other settings (Role::Derived).
void derivedColumns(std::vector<StoredColumn>& columns, std::initializer_list<const char*> names)
{
    // markRoles() runs after this and overwrites the role of the columns it lists by name, so a
    // derived column must not be in its lists. The four columns marked this way are in neither.
    for (const char* n : names) columnNamed(columns, n).role = Role::Derived;
}

// The columns of `names` hold NULL for "no value".
void nullFor(StoredTable& table, std::initializer_list<const char*> names)
{
    // Does for a table already added what nulled() does while a column is written. The SQL does
    // not read this mark: a column gets NULL there by having no start value and so no DEFAULT.
    for (const char* n : names) columnNamed(table.columns, n).unset = Unset::Null;
}

// The device a row of the table belongs to, and what a device's saved record holds of it.
void ownedBy(StoredTable& table, Owner owner, std::string column, Saved saved)
{
    // `owner` says how to read the column, as a device name or as one of several kinds of device
    // number. Setting `saved` also decides whether markRoles() gives the table's columns roles, so
    // this has to be called before that runs.
    table.owner = owner;
    table.ownerColumn = std::move(column);
    table.saved = saved;
}

// The interface columns of the routing, OSPF and EIGRP tables of a lab set,
// their ref a device of `devices`, their neighbour an interface of the set's
// router tables.
Columns interfaceColumns(const std::string& devices, const std::string& set, bool withMac, const Columns& areaColumns = {})
{
    // Both names carry the set's suffix, so for "_def" the neighbours are looked up in
    // `rout_dev_def` and `route_ip_def`. OSPF and EIGRP rows use these router tables for the
    // neighbour too, and only their `ref` goes to the table passed as `devices`.
    const std::string routers = "rout_dev" + set;
    const std::string routerInterfaces = "route_ip" + set;
    Columns c = {{"index", counter()},
                 {"ref", required(reference(devices, "dev_no"))},
                 {"int_name", required(interfaceName())},
                 nulled("ip", address()),
                 nulled("mask", mask()),
                 nulled("next_hop_devname", reference(routers, "dev_name")),
                 nulled("next_hop_intname", interfaceOf("next_hop_devname", routerInterfaces, routers)),
                 nulled("next_hopip", address()),
                 nulled("next_hopmask", mask()),
                 {"int_status", truth()},
                 {"nw_protocol", required(protocolLetterWord())},
                 nulled("nwnum", address()),
                 {"metric", counter()}};
    // Columns are appended in the order CREATE TABLE will list them. In the router table
    // `mac_addr` follows `metric`; in the OSPF table the area columns stand there; then come the
    // access lists, NAT flags and layer-2 flags in each.
    if (withMac) c.push_back(nulled("mac_addr", mac()));
    // An address, a network, a hardware address or a cable end not set shows as "UA".
    shownUnsetAs(c, "UA", {"ip", "mask", "next_hop_devname", "next_hop_intname", "next_hopip", "next_hopmask", "nwnum"});
    // Has to stand under the same condition as the column itself, because columnNamed() throws for
    // a column the table lacks.
    if (withMac) shownUnsetAs(c, "UA", {"mac_addr"});
    c.insert(c.end(), areaColumns.begin(), areaColumns.end());
    for (const char* n : {"in_acl_num", "out_acl_num"}) c.push_back({n, interfaceList()});
    for (const char* n : {"nat_inside_int", "nat_outside_int"}) c.push_back({n, flagNumber()});
    for (const char* n : {"l2_isdn", "l2_frame"}) c.push_back({n, truth()});
    // A new interface: down, no routing process, no list, no area.
    unsetAs(c, "0", {"index", "int_status", "metric", "nat_inside_int", "nat_outside_int", "l2_isdn", "l2_frame"});
    // "d" is the letter for no routing process. protocolLetterWord() accepts it, so the column can
    // be required and still say that nothing runs on the interface.
    unsetAs(c, "d", {"nw_protocol"});
    // The access-list range takes in both -1 and 0 as "no list", and new rows begin with -1.
    unsetAs(c, "-1", {"in_acl_num", "out_acl_num"});
    // The router and EIGRP tables pass no area columns, and naming these here for them would
    // throw. The test relies on a caller passing either none of the six columns or the complete
    // list.
    if (!areaColumns.empty()) {
        unsetAs(c, "-1", {"int_area_num", "nxt_int_area_num"});
        unsetAs(c, "N", {"int_area_type", "nxt_int_area_type"});
        unsetAs(c, "0", {"con_to_backbone", "nxt_con_to_backbone"});
    }
    // The network the interface's address lies in follows from the address,
    // the routing protocol that runs on it from the processes' networks; its
    // layer-2 readiness is judged when the interface's mode is left.
    derivedColumns(c, {"nw_protocol", "nwnum", "l2_isdn", "l2_frame"});
    return c;
}

Columns devices(const std::string& names)
{
    // The pair that links numbers to names: interface tables point at `dev_no`, while `dev_name`
    // has to be a device listed in the table `names`. Callers with more to hold append to the
    // returned columns.
    return {{"dev_no", required(deviceNumber())}, {"dev_name", required(reference(names, "Device_Name"))}};
}

// The lab tables of one set: "_def" (the default lab) or "" (a loaded lab).
void addLabSet(std::vector<StoredTable>& out, const std::string& set)
{
    // The suffix is the whole difference between the two sets' names: the same code gives
    // `rout_dev_def` and `rout_dev`. The device table is chosen here as well, so a set's devices
    // refer to the device list of their own side.
    const bool def = set == "_def";
    const std::string deviceTable = def ? "device_def" : "device";
    const std::string routers = "rout_dev" + set;
    // Remembers where this call's tables begin, so the loop at the end sets the life cycle of
    // these and leaves the tables added earlier as they are.
    const std::size_t first = out.size();
    // Declares one column, the variable's name. The others are one or more per device and depend
    // on the lab, so they are no part of this list: storedKind() answers for them by position, and
    // for the default lab createTableStatement() writes them out.
    out.push_back({"routervariables" + set, {{"Config_Variable", required(name())}}, {"Config_Variable"}, def, true});
    // Both sets name the same Lab member for a table and its twin, and inForceWith() tells which
    // of the two applies. The lines below go through out.back() afresh after each push_back, since
    // a reference kept across one could dangle.
    out.back().inForce = &Lab::variablesTable;
    out.push_back({routers, devices(deviceTable), {"dev_no"}, def});
    out.back().inForce = &Lab::routerDeviceTable;
    // A device table knows its owner by name, while the interface table after it knows its owner
    // by the number in `ref`. The same pairing recurs for OSPF, EIGRP, BGP, NAT and frame relay.
    ownedBy(out.back(), Owner::Name, "dev_name", Saved::Kept);
    out.push_back({"route_ip" + set, interfaceColumns(routers, set, true), {"ref", "int_name"}, def});
    out.back().inForce = &Lab::routerInterfaceTable;
    ownedBy(out.back(), Owner::RouterNumber, "ref", Saved::Kept);
    // Starts from the common number and name pair and adds the virtual-link columns that OSPF
    // alone needs. The transit area starts at -1, the value area() allows below the real area
    // numbers.
    Columns ospfDevices = devices(deviceTable);
    ospfDevices.push_back(nulled("device_id", address()));
    ospfDevices.push_back({"virtual_link", truth()});
    ospfDevices.push_back({"transit_area", area()});
    ospfDevices.push_back(nulled("vlink_to_router", address()));
    unsetAs(ospfDevices, "0", {"virtual_link"});
    unsetAs(ospfDevices, "-1", {"transit_area"});
    out.push_back({"ospf_dev" + set, ospfDevices, {"dev_no"}, def});
    out.back().inForce = &Lab::ospfDeviceTable;
    ownedBy(out.back(), Owner::Name, "dev_name", Saved::Kept);
    // An area's type: normal, stub, totally stubby.
    const StoredKind areaType = oneOf("N|S|T");
    // Passing false leaves out the hardware address. The six area columns come in two halves, one
    // for the interface and one, with the prefix `nxt_`, for the next interface it is cabled to.
    out.push_back({"ospf_ip" + set,
                   interfaceColumns("ospf_dev" + set, set, false,
                                    {{"int_area_num", area()},
                                     {"int_area_type", areaType},
                                     {"con_to_backbone", truth()},
                                     {"nxt_int_area_num", area()},
                                     {"nxt_int_area_type", areaType},
                                     {"nxt_con_to_backbone", truth()}}),
                   {"ref", "int_name"},
                   def});
    out.back().inForce = &Lab::ospfInterfaceTable;
    ownedBy(out.back(), Owner::RouterNumber, "ref", Saved::Kept);
    out.push_back({"eigrp_dev" + set, devices(deviceTable), {"dev_no"}, def});
    out.back().inForce = &Lab::eigrpDeviceTable;
    ownedBy(out.back(), Owner::Name, "dev_name", Saved::Kept);
    out.push_back({"eigrp_ip" + set, interfaceColumns("eigrp_dev" + set, set, false), {"ref", "int_name"}, def});
    out.back().inForce = &Lab::eigrpInterfaceTable;
    ownedBy(out.back(), Owner::RouterNumber, "ref", Saved::Kept);
    out.push_back({"bgp_dev" + set, devices(deviceTable), {"dev_no"}});
    out.back().inForce = &Lab::bgpDeviceTable;
    ownedBy(out.back(), Owner::Name, "dev_name", Saved::Kept);
    // Written out in place of interfaceColumns() because the column names and their order differ:
    // the address is `ip_add`, `ref` stands in the middle, and there are no access-list or NAT
    // columns. No column here gets a word for the unset state, so shownWhenUnset() returns nothing
    // for this table.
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
                    {"nw_protocol", required(protocolLetterWord())},
                    {"metric", counter()},
                    {"int_status", truth()}},
                   {"ref", "int_name"}});
    out.back().inForce = &Lab::bgpInterfaceTable;
    ownedBy(out.back(), Owner::RouterNumber, "ref", Saved::Kept);
    // These columns were declared without nulled(), so they are marked afterwards by name.
    nullFor(out.back(), {"ip_add", "mask_add", "next_hopip", "next_hopmask", "next_hop_devname", "next_hop_intname"});
    unsetAs(out.back().columns, "0", {"as_number", "metric", "int_status"});
    // 100 is the local preference routers commonly use when none is configured, so a new row ranks
    // as an ordinary route.
    unsetAs(out.back().columns, "100", {"local_pref"});
    unsetAs(out.back().columns, "d", {"nw_protocol"});
    Columns natDevices = devices(deviceTable);
    natDevices.push_back({"nat_status", flagNumber()});
    unsetAs(natDevices, "0", {"nat_status"});
    out.push_back({"nat_dev" + set, natDevices, {"dev_no"}, def});
    out.back().inForce = &Lab::natDeviceTable;
    ownedBy(out.back(), Owner::Name, "dev_name", Saved::Kept);
    // Declared without a key, unlike the device tables: one device can have several translations,
    // and `ref` alone does not tell them apart. For the outside addresses an empty text counts as
    // unset.
    out.push_back({"nat_inout" + set,
                   {{"ref", required(reference("nat_dev" + set, "dev_no"))},
                    {"inside_local", address()},
                    {"inside_global", address()},
                    {"outside_local", emptyIsUnset(address())},
                    {"outside_global", emptyIsUnset(address())},
                    // The protocol of a translation's ports: none (d), TCP or UDP.
                    {"in_gl_rprot", oneOf("d|tcp|udp")},
                    {"out_gl_rprot", oneOf("d|tcp|udp")},
                    {"source_list", number(0, 199)},
                    {"source_interface", interfaceName()}}});
    out.back().inForce = &Lab::natInOutTable;
    ownedBy(out.back(), Owner::RouterNumber, "ref", Saved::Configured);
    nullFor(out.back(), {"inside_local", "inside_global", "outside_local", "outside_global", "source_interface"});
    unsetAs(out.back().columns, "d", {"in_gl_rprot", "out_gl_rprot"});
    unsetAs(out.back().columns, "0", {"source_list"});
    // Must come after the push_back, as it looks the column up in the table just added. This
    // interface name will be compared letter for letter while the other text of the row ignores
    // case.
    exactCase(out.back(), {"source_interface"});
    out.push_back({"frame_device" + set, devices(deviceTable), {"dev_no"}, def});
    out.back().inForce = &Lab::frameDeviceTable;
    ownedBy(out.back(), Owner::Name, "dev_name", Saved::Kept);
    out.push_back({"frame_ip" + set,
                   {{"index", counter()},
                    {"int_name", required(interfaceName())},
                    {"ref", required(reference("frame_device" + set, "dev_no"))}},
                   {"ref", "int_name"},
                   def});
    out.back().inForce = &Lab::frameInterfaceTable;
    unsetAs(out.back().columns, "0", {"index"});
    ownedBy(out.back(), Owner::RouterNumber, "ref", Saved::Kept);
    // Here `ref` is a plain device number and not a reference to a table, with the owner kind
    // FrameParent saying whose it is. The DLCI range 0 to 1023 is the full 10-bit field and takes
    // in the start value 0; the narrower 16 to 1007 is used for the setting in the interface
    // details.
    out.push_back({"frame_map" + set,
                   {{"index", counter()},
                    {"subint_num", number(-1, kWhole)},
                    {"subint_ip", address()},
                    {"subint_mask", mask()},
                    {"protocol_name", oneOf("ip")},
                    {"dest_ipadd", address()},
                    {"dlci_num", number(0, 1023)},
                    {"broadcast", flagNumber()},
                    {"frame_type", oneOf("point-to-point|multipoint|cisco|ietf")},
                    {"ref", deviceNumber()},
                    {"encap_short", oneOf("dot1q|framerelay")},
                    {"shutdown", truth()},
                    {"description", text(240, "an interface description as typed, " + kShown)},
                    {"dot1q_vlan", numberAsText(1, 4094)}}});
    out.back().inForce = &Lab::frameMapTable;
    ownedBy(out.back(), Owner::FrameParent, "ref", Saved::Configured);
    nullFor(out.back(), {"description", "subint_num", "subint_ip", "subint_mask", "protocol_name", "dest_ipadd", "frame_type",
                         "encap_short", "dot1q_vlan"});
    // A new subinterface is up.
    unsetAs(out.back().columns, "0", {"index", "dlci_num", "broadcast"});
    unsetAs(out.back().columns, "1", {"shutdown"});
    // A reset, and every load, which begins with one, puts the default lab's
    // start rows back and empties the loaded lab's tables (the file holds
    // none); a load empties its own tables again before it reads the file.
    for (std::size_t t = first; t < out.size(); ++t) {
        // inForceWith() reads this mark to choose between a table and its twin.
        out[t].set = def ? LabSet::Default : LabSet::Loaded;
        // The condition groups as (def or deviceColumns). So `rout_dev_def` is emptied at a reset,
        // `rout_dev` at a reset and at a load, and the loaded lab's variables table, whose columns
        // depend on the devices, at a reset alone.
        out[t].emptied = def || out[t].deviceColumns ? Emptied::AtReset : Emptied::AtResetAndLoad;
    }
}

// The devices of both labs and the interface rows they are refilled from.
void addSharedLabTables(std::vector<StoredTable>& out, const std::string& set)
{
    const bool def = set == "_def";
    const std::size_t first = out.size();
    const std::string deviceTable = "device" + set;
    // Added first because the other tables of this function, and those of addLabSet(), refer to
    // its `Device_Name`.
    out.push_back({deviceTable,
                   {{"index", required(deviceKind())},
                    {"Dev_cat", required(text(kLongestName, "the device's model, " + kShown))},
                    {"Device_Name", required(name())}},
                   {"Device_Name"},
                   def});
    // This mark ends the search in namesDevice(), and defaultDeviceTable() finds the default lab's
    // list by it. It must stay on the tables that list the devices themselves, not on those that
    // merely name one.
    out.back().devices = true;
    // Gives a device the number that `ref` in the interface details refers to, which is not the
    // numbering of the `rout_dev` tables.
    out.push_back({"int_device" + set,
                   {{"index", required(deviceNumber())}, {"dev_name", required(reference(deviceTable, "Device_Name"))}},
                   {"index"},
                   def});
    // Built as a local list first, because the start values differ between the default lab and the
    // working table and have to be settled before the columns are copied into the table.
    Columns details = {{"index", counter()},
                       {"int_name", required(interfaceName())},
                       {"ip_address", address()},
                       {"mask_address", mask()}};
    // These words are compared letter for letter, unlike those of oneOf(), and no list of
    // spellings is kept for them. The three columns share the same test and the same start value,
    // "down".
    for (const char* n : {"shutdown", "line", "prot"})
        details.push_back({n, word([](std::string_view w) { return w == "up" || w == "down" || w == "administratively down"; },
                                   "up, down or administratively down")});
    details.push_back({"description", text(240, "an interface description as typed, " + kShown)});
    details.push_back({"encap_short", oneOf("hdlc|ppp|framerelay")});
    details.push_back({"lmi_type", oneOf("cisco|ansi|q933a")});
    details.push_back({"frame_type", oneOf("cisco|ietf")});
    details.push_back({"dailer_dest_ip", address()});
    // The numeric settings from here on are mostly numberAsText, so that one text column can hold
    // a number, NULL in the working table, or "Not Set" in the default lab's start rows.
    details.push_back({"d_group_num", numberAsText(1, 99)});
    // A dialing sequence of up to 10 digits.
    details.push_back({"d_string", text(10, "a dial string as typed, " + kShown)});
    details.push_back({"clock_rate", numberAsText(300, 8000000)});
    details.push_back({"bandwidth", numberAsText(0, 44736)});
    details.push_back({"keepalive", numberAsText(0, 32767)});
    details.push_back({"cdp_enable", oneOf("enabled|disabled")});
    details.push_back({"dlci_num", numberAsText(16, 1007)});
    details.push_back({"mac_address", mac()});
    details.push_back({"duplex", oneOf("auto|full|half")});
    details.push_back({"speed", oneOf("10|100|auto")});
    // A SPID of up to 9 characters.
    details.push_back({"isdn_spid", text(9, "an ISDN SPID as typed, " + kShown)});
    details.push_back({"dialer_list", numberAsText(1, 99)});
    details.push_back({"ref", required(reference("int_device" + set, "index"))});
    // The bound is the largest unsigned 32-bit number and needs the LL suffix to be a long long on
    // any platform.
    details.push_back({"mtu", numberAsText(0, 4294967295LL)});
    details.push_back({"delay", numberAsText(1, 16777215)});
    details.push_back({"ppp_auth", oneOf("chap|pap|chap pap|pap chap")});
    // A setting not given shows as "Not Set", an address or a mask as "UA".
    shownUnsetAs(details, "Not Set", {"encap_short", "lmi_type", "frame_type", "dailer_dest_ip", "d_group_num", "d_string",
                                      "clock_rate", "bandwidth", "keepalive", "dlci_num", "isdn_spid", "mac_address", "duplex",
                                      "speed", "dialer_list", "mtu", "delay", "ppp_auth"});
    // This word is kept apart from "Not Set" for a second reason: the loop below picks columns by
    // that word, so the two address columns get no start value and stay NULL where an insert
    // leaves them out.
    shownUnsetAs(details, "UA", {"ip_address", "mask_address"});
    // A new interface is down, CDP runs on it.
    unsetAs(details, "0", {"index"});
    unsetAs(details, "down", {"shutdown", "line", "prot"});
    // Set before the loop below, which does not overwrite it: `cdp_enable` has no word for the
    // unset state, so it starts as "enabled" in both tables.
    unsetAs(details, "enabled", {"cdp_enable"});
    // The default lab's start rows hold the word a show prints for a setting not given.
    if (def)
        for (StoredColumn& c : details)
            if (c.shownUnset == "Not Set" || c.name == "description") c.unsetValue = "Not Set";
    // The columns are copied here, so changes to `details` after this line would not reach the
    // table. In the default lab `bandwidth` now starts as "Not Set"; in the working table it has
    // no start value. `description` had to be named in the loop because it has no word to be found
    // by.
    out.push_back({"int_det" + set, details, {"ref", "int_name"}, def});
    // The default lab's table keeps words for settings not given, so the NULL marks would be wrong
    // for it, and it is given no owner because its rows are start rows and not a device's record.
    if (!def) {
        ownedBy(out.back(), Owner::InterfaceDevice, "ref", Saved::Kept);
        nullFor(out.back(), {"description", "d_string", "ip_address", "mask_address", "encap_short", "lmi_type", "frame_type",
                             "dailer_dest_ip", "d_group_num", "clock_rate", "bandwidth", "keepalive", "dlci_num", "isdn_spid",
                             "mac_address", "duplex", "speed", "dialer_list", "mtu", "delay", "ppp_auth"});
    }
    // Keyed by the device's name and not by its number, with the picture position held as two
    // separate values.
    out.push_back({"devicenames" + set,
                   {{"dev_num", required(deviceNumber())},
                    {"dev_name", required(reference(deviceTable, "Device_Name"))},
                    {"xpos", twips()},
                    {"ypos", twips()}},
                   {"dev_name"},
                   def});
    // Holds one hardware address per device, as the key is the device's name alone.
    out.push_back({"switch_macaddr" + set,
                   {{"dev_name", required(reference(deviceTable, "Device_Name"))}, {"mac_addr", required(mac())}},
                   {"dev_name"},
                   def});
    // A reset copies the default lab's devices, interfaces, coordinates and
    // bridge addresses into the working tables; a load replaces them by the
    // file's (the coordinates where the file gives its own).
    for (std::size_t t = first; t < out.size(); ++t) {
        // The tables without the suffix serve whichever lab is in force, so they are Shared and
        // not Loaded, and inForceWith() accepts them in both cases.
        out[t].set = def ? LabSet::Default : LabSet::Shared;
        // `devicenames` is singled out because a file may leave the coordinates out, and then
        // those from the reset have to remain. So `device` is emptied at a load, while
        // `devicenames` and `device_def` are not.
        const bool keptAtLoad = def || out[t].name == "devicenames";
        out[t].emptied = keptAtLoad ? Emptied::AtReset : Emptied::AtResetAndLoad;
    }
}

// The nth parameter word of a row of the command tree: required up to the row's paramcount.
StoredKind parameter(long long nth)
{
    // The kind's own `required` stays false, since the need depends on the row. With a paramcount
    // of 2, `param1` and `param2` must be given and `param3` and `param4` may be empty.
    StoredKind k = name();
    k.countColumn = "paramcount";
    k.countAt = nth;
    return k;
}

// The command tree and the tables read with it.
void addCommandTables(std::vector<StoredTable>& out)
{
    // These three kinds are copied into the columns that use them, in the first table and in the
    // nine level tables alike, so their limits are changed in one place.
    const StoredKind description = text(80, "a help text beside a word of the tree, " + kShown);
    const StoredKind reply = text(200, "a reply the console prints as written");
    const StoredKind spare = text(0, "a spare column no code reads: empty");
    // The spare columns are named after their position counted from 0: `index` is 0, `spare7` is
    // 7, `spare8` is 8, `spare16` is 16, and `param4` closes the row at 17. They hold these
    // places, so a column put in before them would break that numbering.
    out.push_back({"tblsublabcmds",
                   {{"index", required(counter())},
                    {"ref", required(deviceKind())},
                    {"commandprompt", required(promptWord())},
                    {"command", required(name(64))},
                    {"nextprompt", required(promptWord())},
                    {"enabled", required(truth())},
                    {"hasparams", required(truth())},
                    {"spare7", spare},
                    {"spare8", spare},
                    {"paramcount", required(number(0, 4))},
                    {"param1", parameter(1)},
                    {"param2", parameter(2)},
                    {"param3", parameter(3)},
                    {"nextlevel", required(truth())},
                    {"message", required(reply)},
                    {"commanddesc", required(description)},
                    {"spare16", spare},
                    {"param4", parameter(4)}},
                   {"index"},
                   true});
    unsetAs(out.back().columns, "0", {"enabled", "hasparams", "paramcount", "nextlevel"});
    // The column is required, so a row with nothing to print holds this word in place of an empty
    // text.
    unsetAs(out.back().columns, std::string(kNoValueWord), {"message"});
    // Adds nine tables that form a chain: the `ref` of a row is the `index` of its parent one
    // level up. Level 1 refers to the table without a number, and level 3 refers to
    // `tblsublabcmds2`. The depth of a command is therefore limited to ten tables.
    for (int level = 1; level < 10; ++level)
        out.push_back({"tblsublabcmds" + std::to_string(level),
                       {{"index", required(counter())},
                        {"command", required(name(64))},
                        {"execute", required(truth())},
                        {"paramcount", required(number(0, 4))},
                        {"param1", parameter(1)},
                        {"param2", parameter(2)},
                        {"param3", parameter(3)},
                        {"nextlevel", required(truth())},
                        {"message", required(reply)},
                        {"commanddesc", required(description)},
                        {"ref", required(reference(level == 1 ? "tblsublabcmds" : "tblsublabcmds" + std::to_string(level - 1),
                                                   "index"))},
                        {"param4", parameter(4)}},
                       {"index"},
                       true});
    for (int level = 1; level < 10; ++level) {
        // Finds the tables just added by counting back from the end: with N tables in the list,
        // level 1 is at N - 9 and level 9 at N - 1. No table may be added between the two loops,
        // or the start values would go to the wrong ones.
        StoredTable& tree = out[out.size() - 10 + static_cast<std::size_t>(level)];
        unsetAs(tree.columns, "0", {"execute", "paramcount", "nextlevel"});
        unsetAs(tree.columns, "null", {"message"});
    }
    out.push_back({"tblevalsyntax",
                   {{"index", required(counter())},
                    {"syntax", required(name(64))},
                    {"description", text(100, "the help text of a placeholder, " + kShown)}},
                   {"syntax"},
                   true});
    // A row of the command tree is identified by level and index together, because the ten tree
    // tables number their rows separately. The level runs from 0 to 9 to cover the first table and
    // the nine numbered ones.
    out.push_back({"cmdhandlers",
                   {{"level", required(number(0, 9))},
                    {"index", required(counter())},
                    {"handler", required(name(64), "a row that names no handler")}},
                   {"level", "index"},
                   true});
    // Has createTableStatement() write the key as a PRIMARY KEY, so that the database itself
    // refuses a duplicate. Tables without this mark still declare a key, but it does not appear in
    // their SQL.
    out.back().keyIsPrimary = true;
    exactCase(out.back(), {"handler"});
    // There is nothing here beyond the key, so the fact a row states is that it exists.
    out.push_back({"cmdmasks", {{"level", required(number(0, 9))}, {"index", required(counter())}}, {"level", "index"}, true});
    out.back().keyIsPrimary = true;
    // Refers to the first tree table alone, so a process can be given just to a command at the top
    // of the tree. The name is tested by processOfName(), which means a process it does not know
    // cannot be declared in the data.
    out.push_back({"cmdprocesses",
                   {{"index", required(reference("tblsublabcmds", "index"))},
                    {"process", required(word([](std::string_view w) { return processOfName(w).has_value(); },
                                              "a routing process this program knows"))}},
                   {"index"},
                   true});
    out.back().keyIsPrimary = true;
    exactCase(out.back(), {"process"});
    // An empty key list says that no set of columns identifies a row. The next two tables and
    // `config_template` are declared in the same way.
    out.push_back({"prevmodecmds", {{"command", required(name())}, {"devindex", required(deviceKind())}}, {}, true});
    out.push_back({"Protocols", {{"Prot_num", required(port())}, {"Prot_name", required(name())}}, {}, true});
    out.push_back({"Protocol_match",
                   {{"trans_prot", required(word([](std::string_view w) {
                                                     return platform::text::iequals(w, "icmp") || platform::text::iequals(w, "udp")
                                                            || platform::text::iequals(w, "tcp");
                                                 },
                                                 "icmp, udp or tcp"))},
                    {"prot_num", port()},
                    {"command", required(name())}},
                   {},
                   true});
    out.push_back({"config_template", {{"Config_Variable", required(name())}}, {}, true});
    // The address is the key, so the same free address cannot be listed twice.
    out.push_back({"free_mac_addr", {{"mac_addr", required(mac())}}, {"mac_addr"}, true});
    out.back().keyIsPrimary = true;
    // The hardware addresses no ARP row holds: a reset puts them all back.
    out.back().emptied = Emptied::AtReset;
}

// The working tables that commands and lab files fill.
void addWorkingTables(std::vector<StoredTable>& out)
{
    // As in the other functions, marks the first table of this group for the loop at the end.
    const std::size_t first = out.size();
    // A device of the lab in force by its name.
    const StoredKind labDevice = reference("device", "Device_Name");
    // The far end of an IPv6 or DHCP row: an interface of the device
    // next_hop_dev names, in the routing rows (the default lab's while the
    // database file is read, a loaded lab's routing section when a file is).
    const StoredKind farInterface = interfaceOf("next_hop_dev", "route_ip_def", "rout_dev_def");
    // 1 to 99 are the standard IPv4 lists and 100 to 199, in the table after it, the extended
    // ones. interfaceList() spans both ranges.
    out.push_back({"access_list",
                   {{"accesslist_num", number(1, 99)},
                    {"ip", address()},
                    {"wildcard_mask", wildcard()},
                    {"deny", truth()},
                    {"ref_devce", deviceNumber()}}});
    // Builds the columns that numbered and named list entries share. `head` is taken by value, so
    // a caller's list is extended in a copy and returned.
    const auto entries = [](Columns head, bool named) {
        // A port condition's operator, as the list lines write it.
        const StoredKind portOperator = oneOf("eq|gt|lt|neq");
        head.insert(head.end(), {{"acl_pmt", truth()}, {"acl_deny", truth()}, {"prot_type", required(oneOf("ip|icmp|tcp|udp"))},
                                 {"saddr", address()}, {"swcmask", wildcard()}, {"soptr", portOperator}, {"sportno", port()},
                                 {"daddr", address()}, {"dwcmask", wildcard()}});
        // The two tables differ in the device column's name and place: `ref_dev` goes in before
        // the destination port, `ref_device` goes at the end. The two tests on `named` are what
        // keeps both orders.
        if (named) head.push_back({"ref_dev", deviceNumber()});
        head.insert(head.end(), {{"doptr", portOperator}, {"dportno", port()}});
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
                   {{"int_name", required(interfaceName())},
                    {"next_hop_dev", labDevice},
                    {"next_hop_intname", farInterface},
                    {"ref", deviceNumber()},
                    {"dhcp_type", oneOf("server|client")},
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
    // The prefix lengths are numbers from 0 to 128 kept as text, because an interface without an
    // address has NULL there and 0 is a valid length. The process letter is required and starts as
    // "d".
    out.push_back({"IPV_Info",
                   {{"int_name", required(interfaceName())},
                    {"next_hop_dev", labDevice},
                    {"next_hop_intname", farInterface},
                    {"ref", deviceNumber()},
                    {"ip_fulladd", ipv6()},
                    {"ip_entadd", ipv6()},
                    // The prefix lengths.
                    {"subnet_mask", numberAsText(0, 128)},
                    {"interface_id", ipv6InterfaceId()},
                    {"int_index", counter()},
                    {"next_hopip", ipv6()},
                    {"next_hopmask", numberAsText(0, 128)},
                    {"ipv6_enable", flagNumber()},
                    {"link_localaddr", ipv6()},
                    {"nw_protocol", required(protocolLetterWord())}}});
    out.push_back({"ipv6_ospf_virtual_link", {{"ref", deviceNumber()}, {"area", counter()}, {"router_id", address()}}});
    out.push_back({"mac_addr",
                   {{"vla_num", vlan()},
                    {"mac_addr", required(mac())},
                    {"type", required(oneOf("DYNAMIC|STATIC"))},
                    {"ports", required(switchPort())},
                    {"dev_name", labDevice}}});
    out.push_back({"nat_pool",
                   {{"pool_name", required(name())},
                    {"beg_in_global", address()},
                    {"end_in_global", address()},
                    {"subnet_mask", mask()},
                    {"accesslist_num", number(1, 199)},
                    {"glob_port", oneOf("d|tcp|udp")},
                    {"dev_ref", deviceNumber()}}});
    out.push_back({"nat_pool_overload", {{"router", deviceNumber()}, {"pool_name", name()}}});
    // `as_number` uses counter() and not asNumber(), so that the start value 0 lies within its
    // range.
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
    out.push_back({"port_security", {{"port", required(switchPort())}, {"mac_addr", required(mac())}, {"dev_name", labDevice}}});
    // The redistribution and path numbers may be any int, negative ones included, so these kinds
    // set no limit beyond the type. The line as typed is kept beside them in `command`, so it can
    // be listed back without being put together again.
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
    // One truth column per pair of source and target: three sources for each of RIP, EIGRP and
    // OSPF make nine. The names listed here are repeated where their start value is set further
    // down, so a new pair has to go into both lists.
    Columns redistribution = {{"nw_protocol", required(processLetterWord())}};
    for (const char* n : {"eigrptorip", "ospftorip", "statictorip", "riptoeigrp", "ospftoeigrp", "statictoeigrp", "riptoospf",
                          "eigrptoospf", "statictoospf"})
        redistribution.push_back({n, truth()});
    redistribution.push_back({"ref", deviceNumber()});
    out.push_back({"redist_tbl", redistribution});
    // `metric_set`, `weight_set` and `localpref_set` are text that may be NULL, so a value that
    // was not set can be told from one set to 0. The plain `metric` is a number that starts at 0.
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
    // Holds the device both by number and by name; it is the name that serves as the owner column
    // below.
    out.push_back({"stp_info",
                   {{"devnum", deviceNumber()},
                    {"devname", name()},
                    {"vlan_num", vlan()},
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
    // The key pairs the VLAN with its switch, since two switches can have a VLAN of the same
    // number.
    out.push_back({"vlan_info",
                   {{"vlan_num", vlan()},
                    // "show vlan" lays a name out in 36 characters.
                    {"vlan_name", text(36, "a VLAN's name as typed, " + kShown)},
                    {"ref_dev", deviceNumber()}},
                   {"vlan_num", "ref_dev"}});
    // Whose rows they are, and which of their columns hold NULL for "no value".
    const auto facts = [&](const char* table, Owner owner, const char* column, Saved saved,
                           std::initializer_list<const char*> nullColumns = {}) {
        // Works by name and not through out.back(), so the facts can stand together in one list
        // after the declarations. The table must have been added by then, or tableNamed() throws.
        StoredTable& t = tableNamed(out, table);
        ownedBy(t, owner, column, saved);
        nullFor(t, nullColumns);
    };
    // The owner kind matters as much as the column: `ref` is a RouterNumber in `ARP`, a BgpNumber
    // in `bgp_negtbl` and an InterfaceDevice in `IPV_Info`, so equal column names do not mean
    // equal numbering. `eth_iplist`, `sw_riplist` and `used_address` have no device column to name
    // and are not in the list.
    facts("access_list", Owner::RouterNumber, "ref_devce", Saved::Configured);
    facts("Ext_Aclist", Owner::RouterNumber, "ref_device", Saved::Configured, {"soptr", "doptr"});
    facts("Namd_Aclist", Owner::RouterNumber, "ref_dev", Saved::Configured,
          {"acl_name", "in_acl_name", "out_acl_name", "intname"});
    facts("Namd_Aclist_Det", Owner::RouterNumber, "ref_dev", Saved::Configured, {"soptr", "doptr"});
    facts("ARP", Owner::RouterNumber, "ref", Saved::Configured);
    facts("bgp_negtbl", Owner::BgpNumber, "ref", Saved::Configured, {"neg_ip", "neg_pass", "peer_grpname"});
    facts("bgp_process", Owner::Name, "router", Saved::Configured);
    facts("dhcp_info_tbl", Owner::RouterNumber, "ref", Saved::Kept,
          {"next_hop_dev", "next_hop_intname", "dhcp_type", "pool_name", "ip_add_range", "mask_add", "domain_name",
           "dns_serv_addr", "default_gate_addr", "ip_add", "mac_addr"});
    facts("dhcp_lease_time", Owner::Name, "router", Saved::Configured);
    facts("dialer_map", Owner::Name, "device", Saved::Configured);
    facts("eigrp_asnum", Owner::RouterNumber, "dev_no", Saved::Configured);
    facts("IPV6_eigrp_info", Owner::RouterNumber, "ref", Saved::Configured, {"router_id"});
    facts("IPV6_OSPF_Info", Owner::RouterNumber, "ref", Saved::Configured, {"router_id"});
    facts("IPV6_rip_info", Owner::RouterNumber, "ref", Saved::Configured);
    facts("IPV6_riprouter_info", Owner::RouterNumber, "ref", Saved::Configured);
    facts("IPV_Info", Owner::InterfaceDevice, "ref", Saved::Kept,
          {"next_hop_dev", "next_hop_intname", "ip_fulladd", "ip_entadd", "subnet_mask", "interface_id", "next_hopip",
           "next_hopmask", "link_localaddr"});
    facts("ipv6_ospf_virtual_link", Owner::RouterNumber, "ref", Saved::Configured);
    facts("mac_addr", Owner::Name, "dev_name", Saved::Configured);
    facts("nat_pool", Owner::RouterNumber, "dev_ref", Saved::Configured, {"beg_in_global", "end_in_global", "subnet_mask"});
    facts("nat_pool_overload", Owner::RouterNumber, "router", Saved::Configured);
    facts("network_statement", Owner::Name, "router", Saved::Configured);
    facts("ospf_stub_area", Owner::Name, "router", Saved::Configured);
    facts("pending_redistribution", Owner::Name, "router", Saved::Configured);
    facts("pending_virtual_link", Owner::Name, "router", Saved::Configured);
    // A record naming no switch (a marker) is given to every switch of the lab.
    facts("port_security", Owner::Name, "dev_name", Saved::Configured, {"dev_name"});
    // None of the columns of this table is marked as NULL here; `as_number`, `subnets` and
    // `source` get start values below.
    facts("process_line", Owner::Name, "router", Saved::Configured);
    facts("redist_tbl", Owner::RouterNumber, "ref", Saved::Configured);
    facts("rout_map_tbl", Owner::BgpNumber, "ref", Saved::Configured,
          {"nexthop_ipadd", "int_name", "intname_set", "nexthop_ipaddset", "metric_set", "weight_set", "localpref_set"});
    facts("staticroutedet", Owner::RouterNumber, "refdev", Saved::Configured);
    facts("stp_info", Owner::Name, "devname", Saved::Kept);
    facts("stp_portinfo", Owner::Name, "devname", Saved::Kept);
    facts("vlan_info", Owner::SwitchNumber, "ref_dev", Saved::VlanDatabase);
    // What a row holds where an insert gives none: off, none, the first
    // entry, the spanning tree's standard priorities and costs.
    const auto unset = [&](const char* table, const std::string& value, std::initializer_list<const char*> columns) {
        // Goes through tableNamed() and unsetAs(), so a misspelt table or column throws when the
        // list is built.
        unsetAs(tableNamed(out, table).columns, value, columns);
    };
    for (const char* table : {"Ext_Aclist", "Namd_Aclist_Det"}) unset(table, "0", {"acl_pmt", "acl_deny", "sportno", "dportno"});
    unset("access_list", "0", {"deny"});
    unset("bgp_negtbl", "0", {"neg_asnum", "neg_conn", "weight", "shutdown"});
    unset("dhcp_info_tbl", "0", {"lease"});
    unset("IPV6_eigrp_info", "0", {"shut_down"});
    unset("IPV_Info", "0", {"int_index", "ipv6_enable"});
    unset("IPV_Info", "d", {"nw_protocol"});
    unset("nat_pool", "0", {"accesslist_num"});
    unset("nat_pool", "d", {"glob_port"});
    unset("network_statement", "0", {"as_number", "area"});
    unset("network_statement", "", {"wildcard"});
    unset("process_line", "0", {"as_number", "subnets"});
    unset("process_line", "", {"source"});
    unset("redist_tbl", "0", {"eigrptorip", "ospftorip", "statictorip", "riptoeigrp", "ospftoeigrp", "statictoeigrp",
                              "riptoospf", "eigrptoospf", "statictoospf"});
    unset("rout_map_tbl", "0", {"seq_num", "permit", "acclist_num", "metric"});
    unset("stp_info", "0", {"sp_endis", "root_switch", "vlan_cost", "hello_time", "forward_time", "max_age", "diameter"});
    unset("stp_info", "1", {"vlan_num"});
    // 32768 is the middle of the 16-bit range and the usual bridge priority, just as 128 is for a
    // port. With equal priorities the spanning tree falls back on the hardware address to choose
    // its root.
    unset("stp_info", "32768", {"switch_priority"});
    unset("stp_info", "128", {"vlan_portpriority"});
    unset("stp_portinfo", "128", {"port_priority"});
    // 19 is the spanning tree's classic cost for a 100 Mbit/s link.
    unset("stp_portinfo", "19", {"port_cost"});
    // Text the engine compares letter for letter.
    const auto exact = [&](const char* table, std::initializer_list<const char*> columns) {
        // Has to run after the tables are added and before the SQL is made from them, because the
        // column type depends on the flag.
        exactCase(tableNamed(out, table), columns);
    };
    exact("dialer_map", {"number"});
    exact("ipv6_ospf_virtual_link", {"router_id"});
    exact("network_statement", {"protocol", "network", "wildcard"});
    exact("ospf_stub_area", {"area_type"});
    exact("pending_redistribution", {"protocol", "source"});
    exact("pending_virtual_link", {"router_id"});
    exact("process_line", {"protocol", "command", "source"});
    exact("used_address", {"address"});
    // Every working table starts empty and a reset empties it; a load too,
    // but for the rows the reset gives every device of any lab (their
    // spanning-tree settings, their IPv6 and DHCP interface rows).
    for (std::size_t t = first; t < out.size(); ++t) {
        const std::string& n = out[t].name;
        // These names are compared exactly with the declared ones. `stp_info` is kept at a load,
        // but `stp_portinfo`, which the reset gives no rows, is emptied like the others.
        const bool keptAtLoad = n == "IPV_Info" || n == "dhcp_info_tbl" || n == "stp_info";
        out[t].emptied = keptAtLoad ? Emptied::AtReset : Emptied::AtResetAndLoad;
    }
}

// What each column of a device's saved record is: the columns that name a
// row of a device (its device, interface, cable, hardware address, VLAN or
// port) stay when its configuration goes, and the addresses it holds are
// counted among the addresses in use.
void markRoles(std::vector<StoredTable>& tables)
{
    // A column is recognised by its name alone, in whatever saved table it stands, so a new column
    // that takes one of these names also takes this role.
    const std::vector<std::string_view> naming = {"index",       "ref",          "int_name",     "next_hop_devname",
                                                  "next_hop_intname", "next_hopip", "next_hopmask", "next_hop_dev",
                                                  "mac_addr",    "mac_address",  "dev_no",       "dev_name",
                                                  "devnum",      "devname",      "vlan_num",     "ports"};
    // No name is in both lists. The far end's address, `next_hopip`, belongs to the first list,
    // since it describes the cable and is not an address the device itself holds.
    const std::vector<std::string_view> held = {"ip", "ip_address", "subint_ip", "ip_add"};
    for (StoredTable& t : tables) {
        // Tables outside the saved record keep the roles their declarations gave them.
        if (t.saved == Saved::No) continue;
        for (StoredColumn& c : t.columns) {
            const auto is = [&](const std::vector<std::string_view>& names) {
                return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return platform::text::iequals(c.name, n); });
            };
            // A column in neither list keeps the role it has, which is how Role::Derived survives.
            // In `bgp_ip`, `int_name` becomes Identity, `ip_add` becomes HeldAddress, and
            // `mask_add` is left alone.
            if (is(naming)) c.role = Role::Identity;
            else if (is(held)) c.role = Role::HeldAddress;
        }
    }
}

std::vector<StoredTable> declaredTables()
{
    // The list is filled completely before it is handed out, because pointers into it are kept
    // later and would not survive another push_back.
    std::vector<StoredTable> out;
    // Referenced tables before the tables that refer to them.
    addSharedLabTables(out, "_def");
    addSharedLabTables(out, "");
    addLabSet(out, "_def");
    addLabSet(out, "");
    addCommandTables(out);
    addWorkingTables(out);
    // Comes last because it reads the `saved` mark that ownedBy() sets in the functions above; a
    // table added after it would get no roles.
    markRoles(out);
    return out;
}

} // namespace

const std::vector<NamedKind>& variableKinds()
{
    // The list is built by a lambda at the first call and then kept, so pointers to its elements,
    // as variableNamed() returns them, stay valid for the rest of the run.
    static const std::vector<NamedKind> kinds = [] {
        const std::string shown = "a device's setting as typed, shown back and compared by no other code";
        // The value kinds are made once and copied into the entries that share them, so changing a
        // length here changes it for each of those variables.
        const StoredKind value = text(kLongestValue, shown);
        const StoredKind named = text(kLongestName, shown);
        const StoredKind password = text(80, "a password as typed, listed back in the configuration");
        const StoredKind onOff = oneOf("enable|disable");
        const StoredKind upDown = oneOf("up|down");
        // An entry gives a name and a kind and, where they differ from the defaults, how it is
        // saved and its role. Telnet and clock state is marked Saved::No, and the VTP settings
        // except pruning belong to the VLAN database. A name beginning with * is stored as it
        // stands, and variableNamed() compares it whole. The bound of `clock_set_at` lets the
        // value be multiplied by 100 without overflowing a long long.
        return std::vector<NamedKind>{
            {"hostname", required(text(kLongestName, "the host name, shown in the prompts"))},
            {"enable_password", password},
            {"secret_password", password},
            {"lineconsole_pass", password},
            {"lineaux_pass", password},
            {"linevty_pass", password},
            {"startup-config", value, Saved::No},
            {"default_gateway", address()},
            {"unicast_routing", onOff},
            {"cdp_holdtime", numberAsText(10, 255)},
            {"loopback_int", onOff},
            {"accesslist_num", numberAsText(1, 199)},
            {"isdn_switch_type", oneOf("basic-5ess|basic-dms100|basic-ni1|basic-ni2|pri-net5")},
            {"dlist_type", oneOf("permit|deny")},
            {"telnetsession_id", numberAsText(0, kWhole), Saved::No},
            {"telneted_host1", named, Saved::No},
            {"telneted_host2", named, Saved::No},
            {"telneted_host3", named, Saved::No},
            {"ethernet0_ip_address", address(), Saved::Configured, Role::HeldAddress},
            {"ethernet0_dec_mask", mask()},
            {"vtp_mode", oneOf("client|server|transparent"), Saved::VlanDatabase},
            {"vtp_domain", text(32, shown), Saved::VlanDatabase},
            {"vtp_pass", text(64, "the VTP password as typed, shown back"), Saved::VlanDatabase},
            {"vtp_prun", onOff},
            {"fastethernet1_ip_address", address(), Saved::Configured, Role::HeldAddress},
            {"fastethernet1_dec_mask", mask()},
            {"*_line", upDown},
            {"*_prot", upDown},
            {"*_shutdown", upDown},
            {"*_vlan", numberAsText(1, 4094)},
            {"*_trunk_opmode", oneOf("access|trunk")},
            {"*_trunk_admode", oneOf("access|trunk|dynamic desirable|dynamic auto")},
            {"*_security", onOff},
            {"*_secmax", numberAsText(1, 132)},
            {"*_secviolatmode", oneOf("protect|restrict|shutdown")},
            {"*_speed", oneOf("10|100|auto")},
            {"*_duplex", oneOf("auto|full|half")},
            {"*_description", value},
            {"ip_routing", named},
            {"ipx_routing", named},
            {"cdp_run", onOff},
            {"cdp_advertise", onOff},
            {"domain_lookup", named},
            {"static_route", value},
            {"banner_motd", value},
            {"banner_exec", value},
            {"banner_login", value},
            {"dlist_num", numberAsText(1, 99)},
            {"dlist_protocol", oneOf("ip")},
            {"clock_time", named, Saved::No},
            {"clock_day", named, Saved::No},
            {"clock_month", named, Saved::No},
            {"clock_year", named, Saved::No},
            {"clock_set_at", numberAsText(0, LLONG_MAX / 100), Saved::No},
            {"rip_version", numberAsText(1, 2)},
            {"rip_timers", named},
            {"rip_maximum_paths", numberAsText(1, 16)},
            {"ospf_router_id", address()},
            {"snmp_traps_vtp", named},
            {"description", value},
            {"lineconsole_login", named},
            {"lineconsole_exectimeout_min", numberAsText(0, 35791)},
            {"lineconsole_exectimeout_sec", numberAsText(0, 2147483)},
            {"lineaux_login", named},
            {"lineaux_exectimeout_min", numberAsText(0, 35791)},
            {"lineaux_exectimeout_sec", numberAsText(0, 2147483)},
            {"linevty_login", named},
            {"linevty_exectimeout_min", numberAsText(0, 35791)},
            {"linevty_exectimeout_sec", numberAsText(0, 2147483)},
        };
    }();
    return kinds;
}

const std::vector<NamedKind>& imageRecordKinds()
{
    // These are the fields of a record and not the columns of a table, so storedKind() does not
    // find them. The image's name has to be a device in the working `device` table; the four
    // places and sizes share the 16-bit range of the diagram.
    static const std::vector<NamedKind> kinds = {{"Image Name", required(reference("device", "Device_Name"))},
                                                 {"Top", twips()},
                                                 {"Left", twips()},
                                                 {"Height", twips()},
                                                 {"Width", twips()}};
    return kinds;
}

const NamedKind* variableNamed(std::string_view name)
{
    // Walks the list in order, ignoring case, and returns the first match. A null result means the
    // name is not declared, and callers have to test for it.
    for (const NamedKind& v : variableKinds())
        if (platform::text::iequals(v.name, name)) return &v;
    return nullptr;
}

Role roleOf(std::string_view table, std::string_view column)
{
    // An unknown table or column falls through to Role::Setting, so the answer cannot be used to
    // check that a name exists. The device columns of a variables table are not in `columns` and
    // come out as Setting too.
    if (const StoredTable* t = storedTable(table))
        for (const StoredColumn& c : t->columns)
            if (platform::text::iequals(c.name, column)) return c.role;
    return Role::Setting;
}

std::optional<std::string> shownWhenUnset(std::string_view table, std::string_view column)
{
    // Three cases give no word: the table is unknown, the column is unknown, or it was declared
    // without one. So `ip` in `route_ip` gives "UA", while `ip_add` in `bgp_ip` gives nothing.
    if (const StoredTable* t = storedTable(table))
        for (const StoredColumn& c : t->columns)
            if (platform::text::iequals(c.name, column))
                return c.shownUnset.empty() ? std::nullopt : std::optional(c.shownUnset);
    return std::nullopt;
}

bool takesUnset(const StoredKind& kind)
{
    // Tested first, so a required column refuses the unset state even when it is text.
    if (kind.required) return false;
    // An INTEGER or BOOLEAN column has no place for "not set", while a text one has. address() and
    // numberAsText(1, 99) take it, counter() and truth() do not. A reference is judged as it
    // stands, without following it to its target.
    return kind.numberAsText || (kind.kind != StoredKind::Number && kind.kind != StoredKind::Truth);
}

const StoredKind& referencedKind(const StoredKind& kind)
{
    // Follows references until a kind that is not one: `ref` in `route_ip` leads to `dev_no` in
    // `rout_dev`, a number, and `next_hop_devname` leads by way of `rout_dev` to `Device_Name`, a
    // name. For a kind that refers to nothing the result is the argument itself, so it must not be
    // kept longer than the argument.
    const StoredKind* at = &kind;
    // A declaration refers to earlier tables only, so the chain ends.
    while (at->kind == StoredKind::Reference) {
        const StoredTable* target = storedTable(at->targetTable);
        // Position 0 makes storedKind() search by column name; a later position would give the
        // variable kind in a table with device columns.
        const StoredKind* next = target ? storedKind(*target, 0, at->targetColumn) : nullptr;
        // A target that cannot be found ends the walk, and the caller gets the reference itself
        // back, which columnType() treats as text.
        if (!next) break;
        at = next;
    }
    return *at;
}

bool namesDevice(const StoredKind& kind)
{
    // Goes along the same chain as referencedKind() but asks which table it passes.
    // `next_hop_devname` goes to `rout_dev.dev_name` and on to `device`, which lists devices, so
    // it is true. `ref` ends at the number `dev_no` and is false, because it identifies a device
    // without naming it.
    const StoredKind* at = &kind;
    while (at->kind == StoredKind::Reference) {
        const StoredTable* target = storedTable(at->targetTable);
        if (!target) return false;
        // Tested before the next step, since the name column of a device table is a plain name and
        // the loop would end there without an answer.
        if (target->devices) return true;
        at = storedKind(*target, 0, at->targetColumn);
        if (!at) return false;
    }
    return false;
}

// The kind of a device's configuration variable column.
const StoredKind& variableKind()
{
    // Static because storedKind() returns its address; a value made at each call would be gone by
    // the time the caller read it.
    static const StoredKind kind =
        text(65535, "a device's configuration variable (host name, passwords, banners, its saved configuration) as "
                    "typed, shown back; a variable of a known kind is checked as that kind");
    return kind;
}

const std::vector<StoredTable>& storedTables()
{
    // Built at the first call and constant from then on, which is what lets the map in
    // storedTable() and the default-lab finders keep pointers and references into it. The
    // functions that build the list must not call this one, directly or through a lookup: entering
    // a static's initialization again from within is undefined.
    static const std::vector<StoredTable> tables = declaredTables();
    return tables;
}

const StoredTable* storedTable(std::string_view name)
{
    // Looked up for every value a lab file's references name: by a map, not a walk.
    static const std::unordered_map<std::string, const StoredTable*> byName = [] {
        std::unordered_map<std::string, const StoredTable*> map;
        // Keys are put in lower case here and in the lookup below, which makes the search ignore
        // case. Should two names differ by case alone, emplace() would keep the first.
        for (const StoredTable& t : storedTables()) map.emplace(platform::text::lower(t.name), &t);
        return map;
    }();
    // An unknown name gives null and not an exception, because names from a file are looked up
    // here as well as declared ones.
    const auto found = byName.find(platform::text::lower(name));
    return found == byName.end() ? nullptr : found->second;
}

const StoredKind* storedKind(const StoredTable& table, std::size_t position, std::string_view column)
{
    // In a table with device columns just the first column is declared, and whatever stands at a
    // later position is a device's column whose name depends on the lab. The name passed is not
    // looked at in that case, so callers need the true position. For the other tables the position
    // does not matter.
    if (table.deviceColumns && position > 0) return &variableKind();
    for (const StoredColumn& c : table.columns)
        if (platform::text::iequals(c.name, column)) return &c.kind;
    return nullptr;
}

std::string columnType(const StoredColumn& column)
{
    // A reference takes the type of the column it leads to, so both sides of a join compare alike:
    // `ref` becomes INTEGER because `dev_no` is a number.
    const StoredKind& kind = referencedKind(column.kind);
    if (kind.kind == StoredKind::Truth) return "BOOLEAN";
    if (kind.kind == StoredKind::Number && !kind.numberAsText) return "INTEGER";
    // NOCASE is SQLite's own collation and folds the 26 ASCII letters. Numbers kept as text arrive
    // here too.
    return column.exactCase ? "TEXT" : "TEXT COLLATE NOCASE";
}

std::string createTableStatement(const StoredTable& table)
{
    // The brackets let a column be called `index`, which is an SQL keyword. A name is not escaped,
    // so it must not contain a closing bracket.
    const auto identifier = [](const std::string& name) { return "[" + name + "]"; };
    std::string sql = "CREATE TABLE " + identifier(table.name) + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const StoredColumn& c = table.columns[i];
        sql += (i ? ", " : "") + identifier(c.name) + " " + columnType(c);
        if (c.unsetValue) {
            // Works on a copy, as the quoting below changes the text and the declared value has to
            // stay as it is.
            std::string value = *c.unsetValue;
            if (columnType(c).starts_with("TEXT")) {
                // Doubles each quote, as SQL wants inside a literal. For a'b the quote at 1 gets
                // another before it, and the search goes on at 3, past the pair. Going on at 2
                // would find the same quote again and never end.
                for (std::size_t at = value.find('\''); at != std::string::npos; at = value.find('\'', at + 2))
                    value.insert(at, 1, '\'');
                value = "'" + value + "'";
            }
            // Number and truth values go in bare, as in DEFAULT 0. A column with no start value
            // gets no clause at all, and SQLite then stores NULL where an insert leaves it out.
            sql += " DEFAULT " + value;
        }
    }
    // The default lab's variables: a start and a working column per device.
    if (table.name == defaultVariablesTable().name)
        for (const DefaultDevice& device : defaultLabDevices())
            for (const std::string& name : {startColumn(device.name), std::string(device.name)})
                sql += ", " + identifier(name) + " TEXT COLLATE NOCASE";
    // Stands after the device columns because SQL wants table constraints behind the column
    // definitions. For `cmdhandlers` it adds PRIMARY KEY ([level], [index]). The second test
    // avoids an empty pair of brackets, which SQLite would reject.
    if (table.keyIsPrimary && !table.key.empty()) {
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < table.key.size(); ++i) sql += (i ? ", " : "") + identifier(table.key[i]);
        sql += ")";
    }
    return sql + ")";
}

// Device R1 has its start values in `def_R1` and its working values in `R1`. The table's
// definition and the script both take the name from here, so they agree.
std::string startColumn(std::string_view device) { return "def_" + std::string(device); }

const std::vector<DefaultDevice>& defaultLabDevices()
{
    // The order is part of the contract: the variables' start rows give one value per device by
    // position, so swapping two entries would hand each the other's settings. A new entry also
    // adds two columns to the variables table and needs a value in those rows.
    static const std::vector<DefaultDevice> devices = {
        {DeviceKind::Router, "KR-11", "R1"},         {DeviceKind::Router, "KR-11", "R2"},
        {DeviceKind::Router, "KR-11", "R3"},         {DeviceKind::Switch, "KS-12", "SW1"},
        {DeviceKind::WorkStation, "Work Station", "WS1"},
    };
    return devices;
}

namespace {
// The view through which the database's start rows write the default lab's
// variables (declaredTablesScript).
constexpr std::string_view kDefaultVariablesView = "default_lab_variables";

// Takes a plain function pointer, so the tests passed in must be lambdas without captures.
const StoredTable& defaultTableWhere(bool (*holds)(const StoredTable&), const char* what)
{
    // The set is tested as well because `device` and `device_def` carry the same mark, and
    // likewise the two variables tables. The first match is returned as a reference into the
    // static list, so it stays valid.
    for (const StoredTable& t : storedTables())
        if (t.set == LabSet::Default && holds(t)) return t;
    throw std::logic_error(std::string("no ") + what + " of the default lab is declared");
}
} // namespace

const StoredTable& defaultDeviceTable()
{
    // The reference is bound once, so the search runs at the first call alone. A missing table
    // throws, and the next call then tries again.
    static const StoredTable& table = defaultTableWhere([](const StoredTable& t) { return t.devices; }, "device table");
    return table;
}

const StoredTable& defaultVariablesTable()
{
    // createTableStatement() calls this for each table it writes, so keeping the result saves a
    // walk through the list each time.
    static const StoredTable& table =
        defaultTableWhere([](const StoredTable& t) { return t.deviceColumns; }, "variables table");
    return table;
}

std::string declaredTablesScript()
{
    std::string script;
    // The statements follow the order of declaration, so a table is created after those it refers
    // to. This runs before any of the inserts below, which need the tables.
    for (const StoredTable& table : storedTables()) script += createTableStatement(table) + ";\n";
    // The default lab's devices, which name its variables table's columns.
    for (const DefaultDevice& device : defaultLabDevices())
        script += "INSERT INTO [" + defaultDeviceTable().name + "] ([index], Dev_cat, Device_Name) VALUES ("
                  + std::to_string(storedNumberOf(device.kind)) + ", '" + std::string(device.model) + "', '"
                  + std::string(device.name) + "');\n";
    // The variables' rows are written with one start value per device, in
    // the devices' order, through a view of the build's connection that
    // gives each value to the device's start column and its working column
    // alike: no file repeats the devices' columns. Each device's host name
    // starts as its own name.
    const std::string variables = "[" + defaultVariablesTable().name + "]";
    // Filled in one loop so that columns and values stay in step. For R1 they gain ", [R1]", then
    // ", [def_R1], [R1]", then ", NEW.[R1], NEW.[R1]", then ", 'R1', 'R1'". The comma leads
    // because `Config_Variable` or its value stands in front. Device names go in unescaped, so
    // they must hold no quote or bracket.
    std::string viewColumns, pairColumns, pairValues, hostNames;
    for (const DefaultDevice& device : defaultLabDevices()) {
        const std::string name(device.name);
        viewColumns += ", [" + name + "]";
        pairColumns += ", [" + startColumn(name) + "], [" + name + "]";
        pairValues += ", NEW.[" + name + "], NEW.[" + name + "]";
        hostNames += ", '" + name + "', '" + name + "'";
    }
    // Written straight to the table, naming both columns of each device, because its values differ
    // by device and follow from the list above.
    script += "INSERT INTO " + variables + " (Config_Variable" + pairColumns + ") VALUES ('hostname'" + hostNames + ");\n";
    // A temporary view belongs to the connection and is not stored in the database file, so the
    // script and the start rows that use the view have to run on the same connection.
    script += "CREATE TEMP VIEW " + std::string(kDefaultVariablesView) + " AS SELECT Config_Variable" + viewColumns
              + " FROM " + variables + ";\n";
    // SQLite does not let a view be written to, and the INSTEAD OF trigger is what makes an insert
    // work. A row with a variable's name and five values becomes one table row with ten, each
    // value going into `def_` and working column alike. It has to be created after the view it is
    // attached to.
    script += "CREATE TEMP TRIGGER " + std::string(kDefaultVariablesView) + "_insert INSTEAD OF INSERT ON "
              + std::string(kDefaultVariablesView) + " BEGIN INSERT INTO " + variables + " (Config_Variable" + pairColumns
              + ") VALUES (NEW.Config_Variable" + pairValues + "); END;\n";
    return script;
}

bool inForceWith(const StoredTable& table, bool loadedLabInForce)
{
    // There is no default case, so a compiler can warn when a value is added to LabSet. With no
    // loaded lab in force `rout_dev_def` is true and `rout_dev` false; with one the two change
    // places, and `device` is true in both cases.
    switch (table.set) {
    case LabSet::Shared: return true;
    case LabSet::Default: return !loadedLabInForce;
    case LabSet::Loaded: return loadedLabInForce;
    }
    // Reached only by a value outside the enumeration, and needed because the compiler does not
    // take the switch as complete.
    return false;
}

} // namespace kestrun
