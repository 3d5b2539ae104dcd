// Each shipped lab loaded as it ships, with a few random changes typed on
// top (an interface or switch port shut or brought up, readdressed in its
// subnet or into a new one of /24 to /30, a network statement added or taken
// away, a static route added or removed, "no ip routing", an inside or outside
// translation interface, a static translation or a frame-relay map dropped,
// the inside hosts overloaded onto the outside interface or given a pool
// address, a loopback announced to BGP, networks moved into an OSPF stub or
// totally stubby area, a switch port moved to another VLAN or made a trunk or
// an access port), and compared with
// the textbook forwarding model built from the devices' own listings (a work
// station's address and gateway from its interface and variables) and the
// lab's cables: every ping from every device holding an address to every
// address there is, a traceroute now and then, and every line of each
// router's "show ip route".
// Each router's numbered access lists, static and pooled translations, stub
// areas and frame-relay maps are modelled as listed; a switch joins the ports of a VLAN
// and its trunks carry every VLAN.
// KESTRUN_REFERENCE_SEED replays a seed; KESTRUN_SHOW_CONSOLE prints what was typed,
// KESTRUN_SHOW_MODEL the model's interfaces.
#include "LabAccess.h"
#include "TextbookLab.h"
#include "TextbookRoutes.h"
#include "TypedConsole.h"

#include "DeviceVariables.h"
#include "Devices.h"
#include "Lab.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

namespace kestrun::test {
namespace {

namespace textbook = reference::textbook;

const char* const kModelledLabs[] = {"lab-ospf.con", "lab-acl.con", "lab-nat.con", "lab-nat-pool.con",
                                     "lab-frame.exp", "lab-vlan.con", "lab-stp.exp", "lab-vtp.con"};

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

struct Cable {
    std::string device, port;  // the far end; "" when uncabled
};

struct ListedInterface {
    std::string name, ip, mask;
    bool shut = false;
    std::string encapsulation = "hdlc";
    int listIn = 0, listOut = 0;
    bool natInside = false, natOutside = false;
    long tag = 0;               // an Ethernet subinterface's VLAN
    bool circuit = false;       // a frame-relay DLCI named on it (a map or interface-dlci)
    std::map<std::string, std::string> maps;  // its frame-relay maps: address and DLCI
    // A switch port: its access VLAN, or a trunk.
    long vlan = 1;
    bool trunk = false;
};

// A device as its listing shows it (a work station: its interface row).
struct Listed {
    std::string name;
    std::vector<ListedInterface> interfaces;
    textbook::Device device;  // protocols, statics, translations and routing from the listing
    std::string gateway;      // a switch's or station's default gateway
};

const ListedInterface* named(const Listed& d, const std::string& name)
{
    for (const auto& i : d.interfaces)
        if (i.name == name) return &i;
    return nullptr;
}

std::string parentOf(const std::string& name) { return name.substr(0, name.find('.')); }

class ShippedLab {
public:
    explicit ShippedLab(const std::string& file) : console(file)
    {
        for (const auto& d : allDevices(*console.inst.lab)) {
            if (d.kind == DeviceKind::Router) routers.push_back(d.name);
            if (d.kind == DeviceKind::Switch) switches.push_back(d.name);
            if (d.kind == DeviceKind::WorkStation) stations.push_back(d.name);
        }
        Lab& lab = *console.inst.lab;
        auto rows = testDatabase(lab).query("SELECT d.dev_name, i.int_name, i.next_hop_devname, i.next_hop_intname, i.ip, i.mask FROM "
                                   + lab.routerInterfaceTable + " i JOIN " + lab.routerDeviceTable
                                   + " d ON i.ref = d.dev_no");
        for (; !rows.eof(); rows.moveNext()) {
            cables[{rows.text(0), rows.text(1)}] = {rows.text(2) == "UA" ? "" : rows.text(2), rows.text(3)};
            if (std::find(stations.begin(), stations.end(), rows.text(0)) != stations.end() && rows.text(4) != "UA")
                stationAddress[rows.text(0)] = {rows.text(1), rows.text(4), rows.text(5)};
        }
        // Each router visited once in the lab's order, as a candidate starts.
        for (const auto& r : routers) type(r, "\n");
    }

    // Types the lines at the device's privileged prompt with its enable password.
    std::string type(const std::string& device, const std::string& lines)
    {
        const auto set = [&](const char* variable) {
            const auto v = variableValue(*console.inst.lab, variable, device);
            return v && *v != "nill" && *v != "NA" ? *v : std::string();
        };
        console.enablePassword = set("secret_password").empty() ? set("enable_password") : set("secret_password");
        return console.type(device, lines);
    }

    bool isRouter(const std::string& name) const { return std::find(routers.begin(), routers.end(), name) != routers.end(); }
    bool isSwitch(const std::string& name) const { return std::find(switches.begin(), switches.end(), name) != switches.end(); }

    // A router or switch from its running configuration; a station from its interface row and gateway.
    Listed listed(const std::string& name)
    {
        Listed out;
        out.name = name;
        out.device.name = name;
        out.device.kind = isRouter(name) ? 1 : isSwitch(name) ? 2 : 3;
        if (out.device.kind == 3) {
            const auto at = stationAddress.find(name);
            if (at != stationAddress.end()) {
                ListedInterface i;
                std::tie(i.name, i.ip, i.mask) = at->second;
                out.interfaces.push_back(i);
            }
            const auto gateway = variableValue(*console.inst.lab, "default_gateway", name);
            if (gateway && gateway->find('.') != std::string::npos) out.gateway = *gateway;
            return out;
        }
        const std::string listing = type(name, "show running-config\n");
        std::istringstream text(listing);
        std::string section;
        std::map<std::string, std::pair<std::string, bool>> pools;  // name: first address, in use
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto w = wordsOf(line);
            if (w.empty()) continue;
            const bool inside = line[0] == ' ';
            if (!inside) section.clear();
            if (!inside && w[0] == "interface" && (w.size() == 2 || w.size() == 3)) {
                section = "interface";
                ListedInterface i;
                i.name = w[1];
                out.interfaces.push_back(i);
            } else if (!inside && w[0] == "router" && w.size() >= 2) {
                section = w[1];
                if (w[1] == "eigrp") out.device.eigrpAs = std::stol(w[2]);
                if (w[1] == "bgp") out.device.bgpAs = std::stol(w[2]);
            } else if (!inside && w.size() == 5 && w[0] == "ip" && w[1] == "route") {
                out.device.statics.push_back({textbook::parse(w[2]), textbook::parse(w[3]), textbook::parse(w[4])});
            } else if (!inside && w.size() == 3 && w[0] == "ip" && w[1] == "default-gateway") {
                out.gateway = w[2];
            } else if (!inside && w.size() >= 4 && w[0] == "access-list") {
                const int number = std::stoi(w[1]);
                out.device.lists[number].push_back(
                    textbook::DefaultLabState::ruleOf(number, line.substr(line.find(w[2], line.find(w[1]) + w[1].size()))));
            } else if (!inside && w.size() == 3 && w[0] == "no" && w[1] == "ip" && w[2] == "routing") {
                out.device.routing = false;
            } else if (!inside && w.size() == 7 && w[0] == "ip" && w[1] == "nat" && w[3] == "source" && w[4] == "static") {
                out.device.nat.emplace_back(textbook::parse(w[5]), textbook::parse(w[6]));
            } else if (!inside && w.size() >= 5 && w[0] == "ip" && w[1] == "nat" && w[2] == "pool") {
                pools[w[3]] = {w[4], false};
            } else if (!inside && w.size() >= 7 && w[0] == "ip" && w[1] == "nat" && w[3] == "source" && w[4] == "list") {
                textbook::NatPool pool;
                pool.list = std::stoi(w[5]);
                pool.toInterface = w[6] == "interface";
                if (w[6] == "pool" && pools.count(w[7])) pool.first = textbook::parse(pools[w[7]].first);
                out.device.pools.push_back(pool);
            } else if (inside && section == "interface") {
                auto& i = out.interfaces.back();
                if (w.size() == 4 && w[0] == "ip" && w[1] == "address") {
                    i.ip = w[2];
                    i.mask = w[3];
                } else if (w.size() == 1 && w[0] == "shutdown") {
                    i.shut = true;
                } else if (w.size() == 3 && w[0] == "encapsulation" && w[1] == "dot1Q") {
                    i.tag = std::stol(w[2]);
                } else if (w.size() == 2 && w[0] == "encapsulation") {
                    i.encapsulation = w[1];
                } else if (w.size() == 4 && w[0] == "ip" && w[1] == "access-group") {
                    (w[3] == "in" ? i.listIn : i.listOut) = std::stoi(w[2]);
                } else if (w.size() == 3 && w[0] == "ip" && w[1] == "nat") {
                    (w[2] == "inside" ? i.natInside : i.natOutside) = true;
                } else if (w.size() >= 5 && w[0] == "frame-relay" && w[1] == "map" && w[2] == "ip") {
                    i.maps[w[3]] = w[4];
                    i.circuit = true;
                } else if (w.size() == 3 && w[0] == "frame-relay" && w[1] == "interface-dlci") {
                    i.circuit = true;
                } else if (w.size() == 4 && w[0] == "switchport" && w[1] == "access" && w[2] == "vlan") {
                    i.vlan = std::stol(w[3]);
                } else if (w.size() == 3 && w[0] == "switchport" && w[1] == "mode") {
                    i.trunk = w[2] == "trunk";
                }
            } else if (inside && w[0] == "network") {
                const auto n = textbook::parse(w[1]);
                if (section == "rip") out.device.ripNetworks.insert(n & textbook::classfulMask(n));
                if (section == "eigrp") out.device.eigrpNetworks.insert(n & textbook::classfulMask(n));
                if (section == "ospf" && w.size() == 5) out.device.ospfNetworks.push_back({n, textbook::parse(w[2]), std::stoi(w[4])});
                if (section == "bgp") out.device.bgpNetworks.insert(n);
            } else if (inside && section == "ospf" && w.size() >= 3 && w[0] == "area" && w[2] == "stub") {
                out.device.stubAreas[std::stoi(w[1])] = w.size() == 4 && w[3] == "no-summary";
            } else if (inside && w[0] == "redistribute" && w.size() >= 2) {
                out.device.redistributes[section].insert(w[1]);
            }
        }
        return out;
    }

    // The textbook's devices. A serial line is up when neither end is shut
    // and the ends agree on the encapsulation; over frame relay the
    // interfaces naming a DLCI at both ends share the line. An Ethernet
    // interface or station cabled to a switch is up while neither it nor the
    // switch port is shut, in the port's VLAN (a trunk: untagged in VLAN 1, a
    // subinterface in its tag's). A switch joins its ports of one VLAN and
    // its management interface; a trunk between switches carries every VLAN.
    std::vector<textbook::Device> devices()
    {
        std::map<std::string, Listed> all;
        for (const auto& group : {routers, switches, stations})
            for (const auto& d : group) all[d] = listed(d);
        auto find = [&](const std::string& device, const std::string& port) -> const ListedInterface* {
            const auto d = all.find(device);
            return d == all.end() ? nullptr : named(d->second, port);
        };
        auto farOf = [&](const std::string& device, const std::string& port) {
            const auto cable = cables.find({device, port});
            return cable == cables.end() ? Cable{} : cable->second;
        };
        // The segments: a union of router and station interfaces, switch VLANs and lines.
        std::map<std::string, std::string> parent;
        std::function<std::string(const std::string&)> root = [&](const std::string& x) {
            auto at = parent.find(x);
            if (at == parent.end() || at->second == x) return x;
            return at->second = root(at->second);
        };
        auto join = [&](const std::string& a, const std::string& b) { parent[root(a)] = root(b); };
        std::set<std::string> attached;  // the nodes joined to something
        auto attach = [&](const std::string& a, const std::string& b) {
            join(a, b);
            attached.insert(a);
            attached.insert(b);
        };
        std::set<long> vlans{1};
        for (const auto& s : switches)
            for (const auto& i : all[s].interfaces) vlans.insert(i.vlan);
        for (const auto& r : routers)
            for (const auto& i : all[r].interfaces) vlans.insert(i.tag);
        auto node = [](const std::string& device, const std::string& port) { return device + " " + port; };
        auto vlanNode = [](const std::string& sw, long vlan) { return sw + " vlan " + std::to_string(vlan); };
        std::map<std::pair<std::string, std::string>, bool> up;  // router interfaces and stations
        for (const auto& s : switches) {
            for (const auto& port : all[s].interfaces) {
                if (port.name.rfind("Vlan", 0) == 0) {
                    attach(node(s, port.name), vlanNode(s, std::stol(port.name.substr(4))));
                    continue;
                }
                const Cable far = farOf(s, port.name);
                if (far.device.empty() || port.shut) continue;
                const ListedInterface* other = find(far.device, far.port);
                if (isSwitch(far.device)) {
                    if (!other || other->shut) continue;
                    if (port.trunk && other->trunk)
                        for (const long v : vlans) attach(vlanNode(s, v), vlanNode(far.device, v));
                    else if (!port.trunk && !other->trunk)
                        attach(vlanNode(s, port.vlan), vlanNode(far.device, other->vlan));
                    continue;
                }
                if (other && other->shut) continue;
                up[{far.device, far.port}] = true;
                attach(node(far.device, far.port), vlanNode(s, port.trunk ? 1 : port.vlan));
                // A router's subinterfaces are up with their parent; their
                // tagged frames reach their VLANs over a trunk only.
                if (isRouter(far.device))
                    for (const auto& sub : all[far.device].interfaces)
                        if (sub.tag && parentOf(sub.name) == far.port) {
                            up[{far.device, sub.name}] = true;
                            if (port.trunk) attach(node(far.device, sub.name), vlanNode(s, sub.tag));
                        }
            }
        }
        for (const auto& r : routers)
            for (const auto& i : all[r].interfaces) {
                const Cable far = farOf(r, i.name);
                const ListedInterface* other = find(far.device, far.port);
                if (other && !isRouter(far.device) && !isSwitch(far.device) && !i.shut) {  // a station's cable
                    up[{r, i.name}] = up[{far.device, far.port}] = true;
                    attach(node(r, i.name), node(far.device, far.port));
                }
                if (far.device.empty() || !isRouter(far.device) || !other || i.shut || other->shut
                    || other->encapsulation != i.encapsulation || r + i.name > far.device + far.port)
                    continue;
                const std::string line = node(r, i.name) + " - " + node(far.device, far.port);
                // A frame-relay circuit runs between DLCIs named at both ends
                // of the line (the lab's lines join two routers back to back).
                auto namesCircuit = [&](const std::string& device, const std::string& port) {
                    for (const auto& sub : all[device].interfaces)
                        if (parentOf(sub.name) == port && sub.circuit) return true;
                    return false;
                };
                const bool circuit = namesCircuit(r, i.name) && namesCircuit(far.device, far.port);
                for (const auto& [device, port] : {std::pair{r, i.name}, std::pair{far.device, far.port}}) {
                    up[{device, port}] = true;
                    if (i.encapsulation != "frame-relay") {
                        attach(node(device, port), line);
                        continue;
                    }
                    // Over frame relay an interface carries packets once it
                    // names a DLCI of the circuit (a map, or interface-dlci
                    // on a subinterface).
                    up[{device, port}] = false;
                    for (const auto& sub : all[device].interfaces)
                        if (circuit && parentOf(sub.name) == port && sub.circuit) {
                            up[{device, port}] = true;
                            up[{device, sub.name}] = !sub.shut;
                            if (!sub.shut) attach(node(device, sub.name), line);
                        }
                }
            }
        // The segments a switch joins; the others are point-to-point links.
        std::set<std::string> switched;
        for (const auto& s : switches)
            for (const long v : vlans) switched.insert(root(vlanNode(s, v)));
        std::vector<textbook::Device> out;
        for (const auto& group : {routers, switches, stations})
            for (const auto& name : group) {
                textbook::Device d = all[name].device;
                if (!all[name].gateway.empty()) d.gateway = textbook::parse(all[name].gateway);
                for (const auto& li : all[name].interfaces) {
                    if (d.kind == 2 && li.name.rfind("Vlan", 0) != 0) continue;
                    textbook::Interface i;
                    i.name = li.name;
                    i.listIn = li.listIn;
                    i.listOut = li.listOut;
                    i.natInside = li.natInside;
                    i.natOutside = li.natOutside;
                    for (const auto& [address, dlci] : li.maps) i.frameMaps.insert(textbook::parse(address));
                    if (!li.ip.empty()) {
                        i.ip = textbook::parse(li.ip);
                        i.mask = textbook::parse(li.mask);
                    }
                    const std::string own = node(name, li.name);
                    const ListedInterface* physical = named(all[name], parentOf(li.name));
                    if (li.name.rfind("Loopback", 0) == 0) {
                        i.up = !li.shut;
                        i.segment = own;
                    } else if (d.kind == 2) {
                        i.up = !li.shut;
                        i.segment = root(own);
                    } else {
                        const auto at = up.find({name, li.name});
                        i.up = at != up.end() && at->second && !li.shut && !(physical && physical->shut);
                        i.segment = attached.count(own) ? root(own) : "";
                        i.pointToPoint = !i.segment.empty() && !switched.count(i.segment);
                    }
                    d.interfaces.push_back(i);
                }
                out.push_back(d);
            }
        return out;
    }

    TypedConsole console;
    std::vector<std::string> routers, switches, stations;
    std::map<std::pair<std::string, std::string>, Cable> cables;
    std::map<std::string, std::tuple<std::string, std::string, std::string>> stationAddress;  // interface, address, mask
};

// The addresses the lab's devices hold.
std::set<textbook::Address> heldAddresses(ShippedLab& lab)
{
    std::set<textbook::Address> held;
    for (const auto& group : {lab.routers, lab.switches, lab.stations})
        for (const auto& other : group)
            for (const auto& i : lab.listed(other).interfaces)
                if (!i.ip.empty()) held.insert(textbook::parse(i.ip));
    return held;
}

// One change of the kinds the shipped labs seldom hold, typed on a router
// that can take it: its inside hosts translated onto an outside interface
// (overload) or to a pool address in that interface's subnet; a loopback
// announced to BGP; or an OSPF network moved into area 1 on every router that
// lists it, made a stub area (totally stubby now and then) there. Returns the
// routers and the lines typed ("" when no router can take the change).
std::string moreOf(ShippedLab& lab, std::mt19937& rng)
{
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto kind = pick(3);
    // The routers that can take the change.
    std::vector<Listed> fit;
    for (const auto& r : lab.routers) {
        Listed l = lab.listed(r);
        bool inside = false, outside = false, loopback = false, backbone = false;
        for (const auto& i : l.interfaces) {
            inside = inside || (i.natInside && !i.ip.empty());
            outside = outside || (i.natOutside && !i.ip.empty());
            loopback = loopback || i.name.rfind("Loopback", 0) == 0;
        }
        for (const auto& n : l.device.ospfNetworks) backbone = backbone || n.area == 0;
        if ((kind == 0 && inside && outside) || (kind == 1 && l.device.bgpAs && !loopback) || (kind == 2 && backbone))
            fit.push_back(std::move(l));
    }
    if (fit.empty()) return {};
    const Listed& now = fit[pick(fit.size())];
    const std::string& router = now.name;
    std::string lines = "configure terminal\n";
    if (kind == 0) {
        const ListedInterface *inside = nullptr, *outside = nullptr;
        for (const auto& i : now.interfaces) {
            if (i.ip.empty()) continue;
            if (i.natInside) inside = &i;
            if (i.natOutside) outside = &i;
        }
        if (!inside || !outside) return {};
        int list = 0;
        for (const auto& [number, rules] : now.device.lists)
            if (number < 100 && !list) list = number;
        if (!list) {
            const auto mask = textbook::parse(inside->mask);
            list = 9;
            lines += "access-list 9 permit " + textbook::dotted(textbook::parse(inside->ip) & mask) + " "
                     + textbook::dotted(~mask) + "\n";
        }
        if (pick(2) == 0) {
            lines += "ip nat inside source list " + std::to_string(list) + " interface " + outside->name + " overload\n";
        } else {
            // The highest address of the outside subnet that nobody holds.
            const auto mask = textbook::parse(outside->mask), network = textbook::parse(outside->ip) & mask;
            const auto held = heldAddresses(lab);
            textbook::Address free = 0;
            for (textbook::Address host = network | (~mask - 1); host > network && !free; --host)
                if (!held.count(host)) free = host;
            if (!free) return {};
            lines += "ip nat pool SPARE " + textbook::dotted(free) + " " + textbook::dotted(free) + " netmask "
                     + outside->mask + "\nip nat inside source list " + std::to_string(list) + " pool SPARE\n";
        }
    } else if (kind == 1) {
        const std::string network = "172.31." + std::to_string(pick(200)) + ".";
        lines += "interface loopback 0\nip address " + network + "1 255.255.255.0\nexit\nrouter bgp "
                 + std::to_string(now.device.bgpAs) + "\nnetwork " + network + "0 mask 255.255.255.0\nexit\n";
    } else {
        // Every backbone network of the router moves, or one of them.
        std::vector<textbook::OspfNetwork> moved;
        for (const auto& n : now.device.ospfNetworks)
            if (n.area == 0) moved.push_back(n);
        if (pick(3) == 0) moved = {moved[pick(moved.size())]};
        std::string described;
        for (const auto& other : lab.routers) {
            const Listed listed = other == router ? now : lab.listed(other);
            std::string typed = "configure terminal\nrouter ospf 1\n";
            for (const auto& n : listed.device.ospfNetworks)
                for (const auto& m : moved)
                    if (n.area == 0 && n.network == m.network && n.wildcard == m.wildcard) {
                        const std::string statement = textbook::dotted(n.network) + " " + textbook::dotted(n.wildcard);
                        typed += "no network " + statement + " area 0\nnetwork " + statement + " area 1\n";
                    }
            if (typed.find("network") == std::string::npos) continue;
            // The router chosen declares the stub area; the others now and
            // then too, or totally stubby.
            const auto declared = other == router ? 1 : pick(3);
            if (declared) typed += declared == 1 ? "area 1 stub\n" : "area 1 stub no-summary\n";
            typed += "end\n";
            lab.type(other, typed);
            described += (described.empty() ? "" : "--- ") + other + "\n" + typed;
        }
        return described;
    }
    lines += "end\n";
    lab.type(router, lines);
    return router + "\n" + lines;
}

// A few random changes typed on the lab's routers and switches, from their
// privileged prompts; the lines are returned to describe the case.
std::string typeChanges(ShippedLab& lab, std::mt19937& rng)
{
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::string described;
    const int changes = 1 + static_cast<int>(pick(3));
    std::vector<std::string> changed = lab.routers;
    changed.insert(changed.end(), lab.switches.begin(), lab.switches.end());
    for (int n = 0; n < changes; ++n) {
        const std::string router = changed[pick(changed.size())];
        const Listed now = lab.listed(router);
        std::vector<ListedInterface> addressed;
        for (const auto& i : now.interfaces)
            if (!i.ip.empty()) addressed.push_back(i);
        std::string lines = "configure terminal\n";
        const std::string fresh = "10." + std::to_string(100 + pick(50)) + "." + std::to_string(pick(4)) + ".";
        if (lab.isSwitch(router)) {
            std::vector<ListedInterface> ports;
            std::set<long> vlans{1};
            for (const auto& i : now.interfaces)
                if (i.name.rfind("Vlan", 0) != 0 && lab.cables.count({router, i.name})
                    && !lab.cables[{router, i.name}].device.empty())
                    ports.push_back(i), vlans.insert(i.vlan);
            if (ports.empty()) continue;
            const auto& port = ports[pick(ports.size())];
            lines += "interface " + port.name + "\n";
            const auto kind = pick(3);
            if (kind == 0) {  // shut or bring up a cabled port
                lines += port.shut ? "no shutdown\n" : "shutdown\n";
            } else if (kind == 1 && !port.trunk) {  // another VLAN the switch has
                const std::vector<long> to(vlans.begin(), vlans.end());
                lines += "switchport access vlan " + std::to_string(to[pick(to.size())]) + "\n";
            } else {  // a trunk made an access port, or the other way
                lines += port.trunk ? "switchport mode access\n" : "switchport mode trunk\n";
            }
            lines += "end\n";
            lab.type(router, lines);
            described += "--- " + router + "\n" + lines;
            continue;
        }
        if (pick(3) == 0) {  // translation, a BGP loopback or a stub area more
            const std::string more = moreOf(lab, rng);
            if (!more.empty()) described += "--- " + more;
            continue;
        }
        if (pick(16) == 0 && !now.device.nat.empty()) {  // a static translation taken away
            const auto& [local, global] = now.device.nat[pick(now.device.nat.size())];
            lines += "no ip nat inside source static " + textbook::dotted(local) + " " + textbook::dotted(global) + "\nend\n";
            lab.type(router, lines);
            described += "--- " + router + "\n" + lines;
            continue;
        }
        if (pick(12) == 0) {  // a frame-relay map taken away
            for (const auto& i : now.interfaces)
                if (!i.maps.empty()) {
                    const auto& [address, dlci] = *i.maps.begin();
                    lines += "interface " + i.name + "\nno frame-relay map ip " + address + " " + dlci + " broadcast\nend\n";
                    lab.type(router, lines);
                    described += "--- " + router + "\n" + lines;
                    break;
                }
            continue;
        }
        if (pick(8) == 0) {  // an interface no longer inside or outside for translation
            for (const auto& i : now.interfaces)
                if (i.natInside || i.natOutside) {
                    lines += "interface " + i.name + "\nno ip nat " + (i.natInside ? "inside" : "outside") + "\nexit\nend\n";
                    lab.type(router, lines);
                    described += "--- " + router + "\n" + lines;
                    break;
                }
            continue;
        }
        switch (pick(8)) {
        case 0: {  // shut or bring up an interface
            const auto& i = now.interfaces[pick(now.interfaces.size())];
            lines += "interface " + i.name + "\n" + (i.shut ? "no shutdown" : "shutdown") + "\nexit\n";
            break;
        }
        case 1: {  // another address in the same subnet
            if (addressed.empty()) break;
            const auto& i = addressed[pick(addressed.size())];
            const auto mask = textbook::parse(i.mask), ip = textbook::parse(i.ip);
            const auto hosts = ~mask - 1;
            if (hosts < 2) break;
            const auto moved = (ip & mask) | (1 + static_cast<textbook::Address>(pick(hosts)));
            // An address another router holds is a conflict, not a move.
            bool taken = false;
            for (const auto& group : {lab.routers, lab.switches, lab.stations})
                for (const auto& other : group)
                    for (const auto& held : lab.listed(other).interfaces)
                        taken = taken || (other != router && !held.ip.empty() && textbook::parse(held.ip) == moved);
            if (taken) break;
            lines += "interface " + i.name + "\nip address " + textbook::dotted(moved) + " " + i.mask + "\nexit\n";
            break;
        }
        case 2: {  // a new subnet, /24 to /30
            const auto& i = now.interfaces[pick(now.interfaces.size())];
            const unsigned bits = 24 + static_cast<unsigned>(pick(7));
            lines += "interface " + i.name + "\nip address " + fresh + "1 " + textbook::dotted(~0u << (32 - bits)) + "\nexit\n";
            break;
        }
        case 3: {  // a network statement more, in the area the interface is in already
            if (!addressed.empty() && pick(2) == 0) {
                const auto& i = addressed[pick(addressed.size())];
                int area = 0;
                for (auto n = now.device.ospfNetworks.rbegin(); n != now.device.ospfNetworks.rend(); ++n)
                    if ((textbook::parse(i.ip) & ~n->wildcard) == (n->network & ~n->wildcard)) area = n->area;
                lines += "router ospf 1\nnetwork " + i.ip + " 0.0.0.0 area " + std::to_string(area) + "\nexit\n";
            } else {
                lines += "router ospf 1\nnetwork " + fresh + "0 0.0.0.255 area 0\nexit\n";
            }
            break;
        }
        case 4: {  // a network statement less
            if (now.device.ospfNetworks.empty()) break;
            const auto& o = now.device.ospfNetworks[pick(now.device.ospfNetworks.size())];
            lines += "router ospf 1\nno network " + textbook::dotted(o.network) + " " + textbook::dotted(o.wildcard)
                     + " area " + std::to_string(o.area) + "\nexit\n";
            break;
        }
        case 5: {  // a static route, to a neighbour's address or a new one; or one taken away
            if (!now.device.statics.empty() && pick(2) == 0) {
                const auto& s = now.device.statics[pick(now.device.statics.size())];
                lines += "no ip route " + textbook::dotted(s.network) + " " + textbook::dotted(s.mask) + " "
                         + textbook::dotted(s.nextHop) + "\n";
                break;
            }
            std::vector<std::string> hops{fresh + "2"};
            for (const auto& [end, far] : lab.cables)
                if (end.first == router && !far.device.empty())
                    for (const auto& i : lab.listed(far.device).interfaces)
                        if (i.name == far.port && !i.ip.empty()) hops.push_back(i.ip);
            const std::string network = pick(3) == 0 ? "0.0.0.0 0.0.0.0" : "10.77." + std::to_string(pick(3)) + ".0 255.255.255.0";
            lines += "ip route " + network + " " + hops[pick(hops.size())] + "\n";
            break;
        }
        case 6:
            lines += "no ip routing\n";
            break;
        default: {  // a router that redistributes, or else one between two others, stops routing
            std::vector<std::string> middle;
            for (const auto& r : lab.routers) {
                const Listed l = lab.listed(r);
                std::set<std::string> neighbours;
                for (const auto& i : l.interfaces)
                    if (const auto far = lab.cables.find({r, parentOf(i.name)});
                        far != lab.cables.end() && lab.isRouter(far->second.device))
                        neighbours.insert(far->second.device);
                if (!l.device.redistributes.empty() || neighbours.size() > 1) middle.push_back(r);
            }
            if (middle.empty()) break;
            const std::string chosen = middle[pick(middle.size())];
            lab.type(chosen, "configure terminal\nno ip routing\nend\n");
            described += "--- " + chosen + "\nconfigure terminal\nno ip routing\nend\n";
        }
        }
        lines += "end\n";
        lab.type(router, lines);
        described += "--- " + router + "\n" + lines;
    }
    return described;
}

// The seeds a run draws: runs of 10 from several bases (186 and 3029 once
// found a fault), or one from KESTRUN_REFERENCE_SEED.
std::vector<unsigned> seeds()
{
    if (const char* seed = std::getenv("KESTRUN_REFERENCE_SEED")) return {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    std::vector<unsigned> out;
    for (const unsigned base : {1u, 186u, 500u, 2000u, 3025u})
        for (unsigned n = 0; n < 10; ++n) out.push_back(base + n);
    return out;
}

class ShippedLabTextbook : public ::testing::TestWithParam<const char*> {};

// Every router's "show ip route" and every ping from every device holding an
// address to every address there is (a traceroute now and then) are the
// textbook model's of the lab as its devices list it; `cases` and `reached`
// count the comparisons and the pings that reached.
void expectTextbook(ShippedLab& lab, const std::string& context, int& cases, int& reached)
{
    textbook::Network model(lab.devices());
    if (std::getenv("KESTRUN_SHOW_MODEL"))
        for (const auto& d : model.devices())
            for (const auto& i : d.interfaces)
                std::cerr << d.name << " " << i.name << " " << textbook::dotted(i.ip) << (i.up ? " up " : " down ")
                          << i.segment << "\n";

    std::vector<std::string> targets{"10.9.9.9"};
    for (const auto& d : model.devices())
        for (const auto& i : d.interfaces)
            if (i.addressed()) targets.push_back(textbook::dotted(i.ip));
    for (const auto& d : model.devices())
        for (const auto& [local, global] : d.nat) targets.push_back(textbook::dotted(global));
    for (const auto& router : lab.routers) {
        const auto shown = textbook::shownRoutes(lab.type(router, "show ip route\n"));
        textbook::keepListedNextHops(model, router, shown);
        ++cases;
        ASSERT_EQ(textbook::joined(shown), textbook::joined(textbook::modelRoutes(model.table(router))))
            << router << "'s show ip route, " << context;
    }
    std::vector<std::string> senders = lab.routers;
    for (const auto& d : model.devices())
        if (d.kind != 1)
            for (const auto& i : d.interfaces)
                if (i.addressed()) senders.push_back(d.name);
    for (const auto& router : senders)
        for (const auto& target : targets) {
            const bool want = model.ping(router, textbook::parse(target));
            ++cases;
            reached += want;
            ASSERT_EQ(lab.console.ping(router, target), want) << "ping " << target << " from " << router << ", " << context;
            if ((cases & 3) == 0)
                ASSERT_EQ(lab.console.traced(router, target), want)
                    << "traceroute " << target << " from " << router << ", " << context;
        }
}

TEST_P(ShippedLabTextbook, PingTracerouteAndRoutesAfterRandomChangesAreTheTextbooks)
{
    int cases = 0, reached = 0;
    for (const unsigned seed : seeds()) {
        std::mt19937 rng(seed);
        ShippedLab lab(GetParam());
        const std::string context = std::string(GetParam()) + " seed " + std::to_string(seed) + "\n" + typeChanges(lab, rng);
        if (std::getenv("KESTRUN_SHOW_CONSOLE")) std::cerr << lab.console.console->text();
        expectTextbook(lab, context, cases, reached);
        if (HasFatalFailure()) return;
    }
    if (std::getenv("KESTRUN_REFERENCE_SEED")) return;
    EXPECT_GE(cases, 300);
    // A good part of the pings reach their target: the model is no network of dead ends.
    EXPECT_GT(reached, cases / 4);
}

// lab-ospf's R2 runs OSPF, EIGRP and RIP over the one classful network 10.0.0.0,
// R1 EIGRP and R3 RIP beside the lab's OSPF, R2's processes typed in either
// order; then each of R2's processes is taken away in turn. The routes and
// pings are the textbook's of what the routers list each time.
TEST(ShippedLabTextbookProcesses, EigrpBesideRipAndOspfInOneClassfulNetwork)
{
    const std::string eigrp = "router eigrp 10\nnetwork 10.0.0.0\nexit\n", rip = "router rip\nnetwork 10.0.0.0\nexit\n";
    int cases = 0, reached = 0;
    for (const auto& order : {eigrp + rip, rip + eigrp})
        for (const char* gone : {"", "no router eigrp 10\n", "no router rip\n", "no router ospf 1\n"}) {
            ShippedLab lab("lab-ospf.con");
            lab.type("R1", "configure terminal\nrouter eigrp 10\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n");
            lab.type("R3", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.3.0\nend\n");
            lab.type("R2", "configure terminal\n" + order + gone + "end\n");
            expectTextbook(lab, "R2: " + order + gone, cases, reached);
            if (HasFatalFailure()) return;
        }
    EXPECT_GT(reached, cases / 4);
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLabTextbook, ::testing::ValuesIn(kModelledLabs), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

} // namespace
} // namespace kestrun::test
