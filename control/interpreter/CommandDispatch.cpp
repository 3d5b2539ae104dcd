/*
 * Carries out a command line whose words are already expanded, working on the session state that
 * sim() returns. dispatchCommand walks one long chain of word tests in which the first match wins;
 * a branch calls a handler by name, changes the prompt or context itself, or does both. The call
 * helpers bring back a handler's text or flag, and selectInterface and ipv6PingReply hold two of
 * the longer branches. Many handlers get no arguments, so what a branch stores in the session
 * before a call is already in place when the handler runs. handToConfigHandler is a separate entry
 * for placeholder values.
 */
#include "CommandDispatch.h"

#include "HandlerRegistry.h"
#include "ModRoutSim.h"
#include "TextUtil.h"

#include <climits>
#include <cmath>

namespace kestrun {

namespace {

const char* const kCrLf = "\r\n";

// Device types other than 1 and 2 leave gstrDevCat as it was, so the category set earlier stays in
// force.
void kindName()
{
    auto& s = sim();
    if (s.gintDevType == 1) s.gstrDevCat = "Router";
    else if (s.gintDevType == 2) s.gstrDevCat = "Switch";
}

// "serial0" -> "serial"; "WAN Slot 0/Serial1" -> "Serial"; used by the
// frame-relay tests.
std::string interfaceType(const std::string& name)
{
    if (name.empty()) return {};
    if (!hasChar(name, '/')) return name.substr(0, name.size() - 1);
    auto parts = splitAll(name, '/');
    // The conditional yields a temporary string in either case, and binding it to a const
    // reference keeps it alive to the end of the function.
    const std::string& mid = parts.size() > 1 ? parts[1] : std::string();
    return mid.empty() ? std::string() : mid.substr(0, mid.size() - 1);
}

// A word past the end reads as empty instead of being an out-of-range access, so branches can ask
// for optional words without checking the count first.
std::string lineWord(const std::vector<std::string>& lw, std::size_t i)
{
    return i < lw.size() ? lw[i] : std::string();
}

// Cuts the fraction off towards zero, so 12.7 gives "12". Infinity and NaN have no whole number to
// convert to and read as "0".
std::string numberText(double v)
{
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

// For handlers whose text and flag are of no interest: only callHandler's own result comes back,
// and the callers here ignore even that.
bool call(const std::string& name, std::vector<std::string> args = {})
{
    return callHandler(name, std::move(args));
}

// The handler's reply comes back in the call object. present carries callHandler's result, so a
// caller can tell an empty reply from a call that gave none and leave the session's message alone.
std::string callText(const std::string& name, std::vector<std::string> args, bool& present)
{
    HandlerCall c;
    c.args = std::move(args);
    present = callHandler(name, c);
    return c.text;
}

// Works like callText for a yes/no answer. Test present before trusting the flag, because without
// an answer it only holds the call object's initial value.
bool callFlag(const std::string& name, std::vector<std::string> args, bool& present)
{
    HandlerCall c;
    c.args = std::move(args);
    present = callHandler(name, c);
    return c.flag;
}

// Has three outcomes: a switch port, a plain interface or a subinterface. Only the last one can be
// refused, and only it changes the prompt here.
void selectInterface(const std::vector<std::string>& typed)
{
    auto& s = sim();
    const auto& w = s.gstrCmdWords;
    const std::string typed2 = typed.size() > 2 ? typed[2] : std::string();
    if (s.gintDevType == 2) {
        // On a switch the port is taken from the third typed word: "interface fastethernet 0/3"
        // gives the context "fastethernet0/3" and the port "0/3".
        s.gstrIntContext = w[1] + typed2;
        s.gstrSwitchPort = typed2;
        return;
    }
    bool subinterface = false;
    // A serial subinterface is recognised by the "point-to-point" word, an ethernet one by a
    // number and port already stored in the session. In both cases the context is the type
    // followed by the stored port text.
    if (w[1] == "serial" && w[3] == "point-to-point") {
        s.gstrIntContext = "serial" + s.gstrSubIntPort;
        subinterface = true;
    } else if (!s.gstrSubIntNum.empty() && !s.gstrSubIntPort.empty() && (w[1] == "ethernet" || w[1] == "fastethernet")) {
        s.gstrIntContext = (w[1] == "ethernet" ? std::string("ethernet") : std::string("fastethernet")) + s.gstrSubIntPort;
        subinterface = true;
    }
    if (!subinterface) {
        // Without a third word the interface chosen before stays selected; with one, context and
        // name get the same text, such as "serial" and "0" giving "serial0".
        if (!w[2].empty()) s.gstrIntContext = s.gstrIntName = w[1] + w[2];
        // Both must be emptied for a plain interface: if they stayed filled, the next ethernet
        // line would pass the test above and be treated as a subinterface.
        s.gstrSubIntPort.clear();
        s.gstrSubIntNum.clear();
        return;
    }
    bool present = false;
    // A true flag means refused. When no answer comes back the subinterface is entered as if it
    // had been allowed.
    bool blocked = callFlag("ModRoutSim_CheckSubIntAllowed", {}, present);
    if (present && blocked) {
        // Undoes the selection: the context was already set above, so it is overwritten, the
        // interface name is emptied and the console returns to configuration mode with the reason
        // as its reply.
        s.gstrPrompt = "(config)#";
        s.gstrIntName.clear();
        s.gstrIntContext = "nill";
        s.gstrMessage = "Please remove the IP address and manual resolution for the interface to configure subinterface";
        return;
    }
    // The prompt changes before the handler runs, so the handler already finds the session in
    // subinterface mode.
    s.gstrPrompt = "(config-subif)#";
    call("ModRoutSim_CreateSubInt");
}

void ipv6PingReply(bool reachable, const std::string& w2)
{
    auto& s = sim();
    // The destination stored in the session goes first; the word from the command line is used
    // only when none is stored.
    const std::string target = s.gstrDestAddr.empty() ? w2 : s.gstrDestAddr;
    if (!reachable) {
        s.gstrMessage = "Trying " + target + kCrLf + "% Destination unreachable; gateway or host down";
    } else if (target == "::1" || target == "0000:0000:0000:0000:0000:0000:0000:0001" || target == "0:0:0:0:0:0:0:1") {
        s.gstrMessage = std::string(kCrLf) + "64 bytes from ::1 icmp_seq=1 tt1=64 time=0.026 ms";
    } else {
        s.gstrMessage = std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Sending 5,100-byte ICMP Echos to " +
                        " " + target + " ," + kCrLf + "Timeout is 2 seconds:" + kCrLf + " !!!!! " + kCrLf +
                        "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
    }
}

} // namespace

// The interface handler is chosen only for the two interface prompts on a device that is not a
// switch; the same "(config-if)#" prompt with device type 2 goes to the general variable handler.
// The prompt is the one the caller passes, not the session's current one. The values travel in
// params and the command words as the only argument.
void handToConfigHandler(const std::string& promptAtCompletion, std::vector<std::string> params,
                         const std::string& commandWords)
{
    HandlerCall c;
    c.params = std::move(params);
    c.args = {commandWords};
    const bool routerInterface = (promptAtCompletion == "(config-if)#" || promptAtCompletion == "(config-subif)#") &&
                                 sim().gintDevType != 2;
    callHandler(routerInterface ? "ModRoutSim_ConfigRouterInterface" : "ModRoutSim_SetConfigVariable", c);
}

// Returns false only where a "network" or "no network" line has the wrong number of words. Other
// refusals clear gblnCmdFound and still return true, as does a line that matches no branch, so a
// caller that needs to know whether the line was found must read gblnCmdFound as well. Since the
// first match wins, a narrower test has to stand before a wider one, and moving a branch can
// change which handler runs.
bool dispatchCommand(const std::vector<std::string>& typed)
{
    auto& s = sim();
    // The words, the prompt and the protocol are references into the session and show every later
    // change, including one made by a handler. The line is a copy and keeps the text it had on
    // entry.
    const auto& W = s.gstrCmdWords;
    const std::string& prompt = s.gstrPrompt;
    const std::string line = s.gstrCmdLine;
    const auto lw = splitAll(line, ' ');
    std::string full;
    // Empty word slots still add their separating blank, so this text can end in several blanks.
    for (std::size_t i = 0; i < W.size(); ++i) full += (i ? " " : "") + W[i];
    const std::string ifType = interfaceType(s.gstrIntName);
    const std::string& proto = s.gstrRouterProto;

    if (W[0] == "show") {                                                   // 1
        // The key names the device category except for clock and history: "show ip route" on a
        // router becomes "show Router ip route", while "show clock" stays as it is. Empty words
        // are left out.
        std::string key;
        if (W[1] == "clock" || W[1] == "history") key = "show";
        else { kindName(); key = "show " + s.gstrDevCat; }
        for (std::size_t i = 1; i <= 10; ++i)
            if (!W[i].empty()) key += " " + W[i];
        call("ModRoutSim_ShowCommand", {key});
    } else if (W[0] == "copy" && W[1] != "tftp:" && W[2] != "tftp:") {      // 2
        kindName();
        call("ModRoutSim_WriteMemory");
    } else if (W[0] == "copy" && W[1] == "running-config" && W[2] == "tftp:") {   // 3
        kindName();
        s.gstrPrompt = "Enter host address:";
    } else if (W[0] == "copy" && W[1] == "tftp:" && (W[2] == "startup-config" || W[2] == "running-config")) {  // 4
        kindName();
        s.gstrPrompt = "Enter address of remote host[]:";
    } else if (W[0] == "erase") {                                          // 5
        call("ModRoutSim_EraseStartupConfig", {W[1]});
    } else if (W[0] == "resume") {                                         // 6
        call("ModRoutSim_Resume");
    } else if (W[0] == "ping" && W[1] != "ipv6") {                         // 7
        call("ModRoutSim_Ping");
    } else if (W[0] == "ipv6" && W[1] == "enable") {                       // 8
        call("ModRoutSim_Ipv6Enable");
    } else if (W[0] == "traceroute" && W[1] != "ipv6") {                   // 9
        call("ModRoutSim_Traceroute");
    } else if (W[0] == "ping" && W[1] == "ipv6") {                         // 10
        bool present = false;
        bool reachable = callFlag("ModRoutSim_PingIpv6", {}, present);
        if (present) {
            s.gblnReachable = reachable;
            ipv6PingReply(reachable, W[2]);
        }
    } else if (W[0] == "traceroute" && W[1] == "ipv6") {                   // 11
        call("ModRoutSim_TracerouteIpv6");
    } else if (W[0] == "vlan" && W[1] == "database") {                     // 12
        bool present = false;
        std::string mode = callText("ModRoutSim_VtpMode", {}, present);
        // Entering the VLAN database raises the revision only on a switch in server mode, and the
        // count stops at SHRT_MAX (32767) instead of running past it.
        if (mode == "server" && s.gintDevType == 2 && s.gintVtpRevision < SHRT_MAX) ++s.gintVtpRevision;
    } else if (W[0] == "spanning-tree" || (W[0] == "no" && W[1] == "spanning-tree" && W[2] == "vlan")) {  // 13
        call("ModRoutSim_SpanningTree", {line});
    } else if (W[0] == "interface" && W[1] != "range") {                   // 14
        selectInterface(typed);
    } else if (W[0] == "clear" && W[1] == "arp-cache") {                   // 15
        call("ModRoutSim_ClearArpCache");
    } else if (W[0] == "interface" && W[1] == "range") {                   // 16
        if (s.gintDevType == 2) {
            // The range is parsed while the session still shows the old prompt. On a device that
            // is not a switch the line does nothing here.
            call("ModRoutSim_ParseInterfaceRange");
            s.gstrPrompt = "(config-if-range)#";
        }
    } else if (W[0] == "line") {                                           // 17
        // Only the kind of line enters the context, not its number: "line vty 0 4" gives
        // "linevty".
        s.gstrIntContext = "line" + W[1];
    } else if (W[0] == "no" && W[1] == "router" && (W[2] == "ospf" || W[2] == "rip" || W[2] == "eigrp")) {  // 18
        // The protocol letter is stored before the call because the handler gets no arguments.
        // These letters are also what the network and redistribute branches compare with.
        s.gstrRouterProto = W[2] == "ospf" ? "o" : W[2] == "rip" ? "r" : "e";
        call("ModRoutSim_NoRouter");
    } else if (W[0] == "no" && W[1] == "network") {                        // 19
        if (proto == "r" || proto == "e" || proto == "b") {
            if (lw.size() > 3) { s.gblnCmdFound = false; return false; }
            call("ModRoutSim_NoRouter");
        } else if (proto == "o") {
            if (lw.size() < 4) { s.gblnCmdFound = false; return false; }
            call("ModRoutSim_NoRouter");
        }
    } else if ((W[0] == "vlan" || (W[0] == "no" && W[1] == "vlan")) && W[1] != "database") {  // 20
        bool present = false;
        bool allowed = callFlag("ModRoutSim_VtpAllowsVlanConfig", {}, present);
        // The mode check comes first, and the VLAN handler runs only after a clear yes. Without an
        // answer neither the handler nor the refusal text is used.
        if (present) {
            if (allowed) call("ModRoutSim_Vlan", {line, W[0], W[1]});
            else s.gstrMessage = "switch should be either in server or transparent mode to configure vlan";
        }
    } else if (W[0] == "vtp" && (W[1] == "client" || W[1] == "server" || W[1] == "transparent")) {  // 21
        call("ModRoutSim_VtpModeSet", {W[1]});
    } else if (W[0] == "network" && prompt != "(config-dhcp)#") {          // 22
        if (proto == "r" || proto == "e" || proto == "b") {
            if (lw.size() != 2) { s.gblnCmdFound = false; return false; }
            // These protocols take just the address, so the wildcard is passed empty and the area
            // as "0".
            call("ModRoutSim_Network", {lineWord(lw, 1), "", "0"});
        } else if (proto == "o") {
            // Only the five-word form carries an area; the tree lets no other through.
            if (lw.size() != 5) { s.gblnCmdFound = false; return false; }
            call("ModRoutSim_Network", {lineWord(lw, 1), lineWord(lw, 2), numberText(leadingNumber(lineWord(lw, 4)))});
        }
    } else if (W[0] == "version" && W[1] == "2") {                         // 23
        s.gintRipVersion = 2;
    } else if (W[0] == "router") {                                         // 24
        // Selecting a routing process only stores its letter, except for EIGRP, which also has a
        // handler to run. The letter is set first so that the handler finds it.
        if (W[1] == "rip") s.gstrRouterProto = "r";
        else if (W[1] == "ospf") s.gstrRouterProto = "o";
        else if (W[1] == "eigrp") { s.gstrRouterProto = "e"; call("ModRoutSim_RouterEigrp", {line}); }
        else if (W[1] == "bgp") s.gstrRouterProto = "b";
    } else if (W[0] == "redistribute") {                                   // 25
        if (proto == "r") call("ModRoutSim_RedistributeRip", {line});
        else if (proto == "e") call("ModRoutSim_RedistributeEigrp", {line});
        else if (proto == "o") call("ModRoutSim_RedistributeOspf", {line});
    } else if (W[0] == "default-metric") {                                 // 26
        call("ModRoutSim_DefaultMetric");
    } else if (W[0] == "area") {                                           // 27
        // The area is reduced to a whole number in text form before it reaches either handler.
        const std::string area = numberText(leadingNumber(lineWord(lw, 1)));
        bool present = false;
        if (W[2] == "virtual-link") {
            std::string reply = callText("ModRoutSim_AreaVirtualLink", {area, lineWord(lw, 3)}, present);
            if (present) s.gstrMessage = reply;
        } else if (W[2] == "stub") {
            // "area 1 stub" has three words and gives "S"; "area 1 stub no-summary" gives "T". Any
            // other ending leaves the type empty and nothing is called.
            std::string type = lw.size() == 3 ? "S" : (W[3] == "no-summary" ? "T" : "");
            if (!type.empty()) {
                std::string reply = callText("ModRoutSim_AreaStub", {area, type}, present);
                if (present) s.gstrMessage = reply;
            }
        }
    } else if (W[0] == "write") {                                          // 28
        if (W[1] == "erase") call("ModRoutSim_EraseStartupConfig", {"startup-config"});
        else if (W[1] == "memory") { kindName(); call("ModRoutSim_WriteMemory"); }
        else if (W[1] == "terminal") call("ModRoutSim_ShowCommand", {W[0] + " " + W[1]});
    } else if (W[0] == "telnet") {                                         // 29
        call("ModRoutSim_Telnet");
    } else if (W[0] == "mac-address-table") {                              // 30
        call("ModRoutSim_MacAddressTableStatic", {line});
    } else if (W[0] == "switchport" && W[1] == "port-security" && W[2] == "mac-address" && W[3] == "sticky" &&
               typed.size() == 5) {                                        // 31
        call("ModRoutSim_PortSecurityStickyMac", {line});
    } else if (W[0] == "frame-relay" && W[1] == "map" && ifType == "serial") {           // 32
        call("ModRoutSim_FrameRelayMap", {line});
    } else if (W[0] == "frame-relay" && W[1] == "map") {                                  // 33
        // Reached only when the interface type is not "serial", because the branch before has
        // taken the serial case. The two tests must keep this order.
        s.gblnCmdFound = false;
    } else if (W[0] == "no" && W[1] == "frame" && W[2] == "map" && ifType == "serial") {  // 34
        call("ModRoutSim_NoFrameRelayMap", {line});
    } else if (W[0] == "no" && W[1] == "frame" && W[2] == "map") {                        // 35
        s.gblnCmdFound = false;
    } else if (W[0] == "no" && W[1] == "ip" && W[2] == "address" && prompt == "(config-subif)#") {  // 36
        call("ModRoutSim_NoIpAddressSubInt");
    } else if (W[0] == "ip" && W[1] == "address" && prompt == "(config-subif)#") {      // 37
        // Address and mask are copied out before the duplicate check, so whatever a handler does
        // to the session cannot change the values that are then assigned.
        const std::string address = s.gstrParamValues[0];
        const std::string mask = s.gstrParamValues[1];
        bool present = false;
        bool duplicate = callFlag("ModRoutSim_CheckSubIntIpDuplicate", {address}, present);
        if (present && duplicate) s.gstrMessage = "This address is already assigned.Please choose another Address";
        else call("ModRoutSim_IpAddressSubInt", {address, mask});
    } else if (W[0] == "frame-relay" && W[1] == "interface-dlci" && prompt == "(config-subif)#" && ifType == "serial") {  // 38
        call("ModRoutSim_FrameRelayInterfaceDlci", {numberText(leadingNumber(s.gstrParamValues[0]))});
    } else if (W[0] == "frame-relay" && W[1] == "interface-dlci" && ifType != "serial") {  // 39
        s.gblnCmdFound = false;
    } else if (W[0] == "access-list") {                                    // 40
        double n = leadingNumber(lineWord(lw, 1));
        // The list number decides the handler: 10 goes to the first, 101 to the second. Numbers
        // outside 1 to 199 call nothing.
        if (n >= 1 && n <= 99) call("ModRoutSim_AccessList", {line, full});
        else if (n >= 100 && n <= 199) call("ModRoutSim_ExtendedAccessList", {line});
    } else if (W[0] == "ip" && W[1] == "access-group") {                   // 41
        // A nonzero number in the third word, as in "ip access-group 10 in", selects the numbered
        // handler; anything else goes to the one that also serves "ip access-list extended".
        if (leadingNumber(lineWord(lw, 2)) != 0) call("ModRoutSim_IpAccessGroup", {line, full});
        else call("ModRoutSim_IpAccessListExtended", {line});
    } else if (W[0] == "no" && W[1] == "ip" && W[2] == "access-group") {   // 42
        call("ModRoutSim_NoIpAccessGroup", {line, full});
    } else if (W[0] == "ip" && W[1] == "access-list" && W[2] == "extended") {  // 43
        // The prompt set here is what the permit and deny branch below tests, so entries are
        // accepted only after this mode has been entered.
        s.gstrPrompt = "(config-ext-acl)#";
        call("ModRoutSim_IpAccessListExtended", {line});
    } else if ((W[0] == "permit" || W[0] == "deny") && prompt == "(config-ext-acl)#") {  // 44
        call("ModRoutSim_NamedAclEntry", {line});
    } else if (W[0] == "ip" && W[1] == "nat") {                            // 45
        // "pool" can stand in two places: word 2 in "ip nat pool", word 6 in "ip nat inside source
        // list 1 pool". The "no" form below looks one word further on, at 3 and 7.
        if (W[2] == "pool" || W[6] == "pool") call("ModRoutSim_IpNatPool", {line, W[2], W[6]});
        else call("ModRoutSim_IpNat", {line, W[2], s.gstrIntName});
    } else if (W[0] == "no" && W[1] == "ip" && W[2] == "nat") {            // 46
        if (W[3] == "pool" || W[7] == "pool") call("ModRoutSim_NoIpNatPool", {line, W[3], W[7]});
        else call("ModRoutSim_NoIpNat", {line, W[3], s.gstrIntName});
    } else if (W[0] == "ip" && W[1] == "route") {                          // 47
        call("ModRoutSim_IpRoute", {line});
    } else if (W[0] == "no" && W[1] == "access-list") {                    // 48
        call("ModRoutSim_NoAccessList", {line});
    } else if (W[0] == "no" && W[1] == "ip" && W[2] == "address" && W[3] != "dhcp") {  // 49
        call("ModRoutSim_NoIpAddress", {s.gstrDevName, s.gstrIntName});
    } else if (W[0] == "ipv6" && W[1] == "address" && prompt == "(config-if)#") {  // 50
        call("ModRoutSim_Ipv6Address", {s.gstrIpv6Prefix});
    } else if (W[0] == "ipv6" && W[1] == "ospf" && prompt == "(config-if)#") {     // 51
        call("ModRoutSim_Ipv6Ospf", {line});
    } else if (W[0] == "ipv6" && W[1] == "router" && W[2] == "ospf") {             // 52
        // The handler runs before the prompt changes, unlike the DHCP pool branch, which sets its
        // prompt first. A handler that reads the prompt sees a different mode in the two cases.
        call("ModRoutSim_Ipv6Ospf", {line});
        s.gstrPrompt = "(config-router)#";
    } else if (W[0] == "ipv6" && W[1] == "rip" && prompt == "(config-if)#") {      // 53
        call("ModRoutSim_Ipv6Rip", {line});
    } else if (W[0] == "ipv6" && W[1] == "router" && W[2] == "rip") {              // 54
        call("ModRoutSim_Ipv6Rip", {line});
        s.gstrPrompt = "(config-router)#";
    } else if ((W[0] == "timers" || W[0] == "maximum-paths") && prompt == "(config-router)#") {  // 55
        call("ModRoutSim_Ipv6RipTimers", {line});
    } else if (W[0] == "ipv6" && W[1] == "eigrp" && prompt == "(config-if)#") {    // 56
        call("ModRoutSim_Ipv6Eigrp", {line});
    } else if (W[0] == "ipv6" && W[1] == "router" && W[2] == "eigrp") {            // 57
        call("ModRoutSim_Ipv6Eigrp", {line});
        s.gstrPrompt = "(config-router)#";
    } else if (W[0] == "router-id" && prompt == "(config-router)#") {              // 58
        call("ModRoutSim_Ipv6Eigrp", {line});
    } else if (W[0] == "no" && W[1] == "shutdown" && prompt == "(config-router)#") {  // 59
        // The stored line is rewritten from the expanded words, so the session and the handler
        // both hold the full "no shutdown" even when it was typed in short form.
        s.gstrCmdLine = W[0] + " " + W[1];
        call("ModRoutSim_Ipv6Eigrp", {s.gstrCmdLine});
    } else if (W[0] == "ip" && W[1] == "dhcp" && W[2] == "pool") {                 // 60
        s.gstrPrompt = "(config-dhcp)#";
        call("ModRoutSim_IpDhcp", {line});
    } else if (W[0] == "service" && W[1] == "dhcp") {                              // 61
        call("ModRoutSim_IpDhcp", {line});
    } else if ((W[0] == "domain-name" || W[0] == "dns-server" || W[0] == "network" || W[0] == "lease" ||
                W[0] == "default-router") && prompt == "(config-dhcp)#") {          // 62
        // "network" arrives here only from the DHCP prompt, since the earlier network branch
        // leaves that case out.
        call("ModRoutSim_IpDhcp", {line});
    } else if (W[0] == "ip" && W[1] == "address" && W[2] == "dhcp") {              // 63
        call("ModRoutSim_IpAddressDhcp");
    } else if (W[0] == "no" && W[1] == "ip" && W[2] == "address" && W[3] == "dhcp") {  // 64
        call("ModRoutSim_NoIpAddressDhcp", {s.gstrIntName});
    } else if (W[0] == "clear" && W[1] == "ip" && W[2] == "dhcp" && W[3] == "binding") {  // 65
        call("ModRoutSim_ClearIpDhcpBinding", {line});
    } else if (W[0] == "debug" && W[1] == "ip" && W[2] == "rip") {                 // 66
        call("ModRoutSim_DebugIpRip", {line});
    } else if (W[0] == "debug" && W[1] == "ip" && W[2] == "eigrp") {               // 67
        call("ModRoutSim_DebugIpEigrp", {line});
    } else if (W[0] == "neighbor" && (W[2] == "password" || W[2] == "remote-as" || W[2] == "peer-group" || W[2] == "weight")) {  // 68
        // The test looks at the third word because the second one names the neighbour.
        call("ModRoutSim_Neighbor", {line});
    } else if (W[0] == "neighbor" && W[2] == "shutdown") {                         // 69
        call("ModRoutSim_NeighborShutdown", {line});
    } else if (W[0] == "clear" && W[1] == "ip" && W[2] == "bgp") {                 // 70
        call("ModRoutSim_ClearIpBgp", {line});
    } else if (W[0] == "bgp" && W[1] == "default" && W[2] == "local-preference") { // 71
        call("ModRoutSim_BgpDefaultLocalPreference", {line});
    } else if (W[0] == "route-map") {                                              // 72
        call("ModRoutSim_RouteMap", {line});
    } else if (W[0] == "set" || W[0] == "match") {                                 // 73
        call("ModRoutSim_RouteMapMatchSet", {line});
    }
    // Also reached when no branch matched, so true does not mean that a handler ran.
    return true;
}

} // namespace kestrun
