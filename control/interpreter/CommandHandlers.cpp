#include "CommandHandlers.h"

#include "CommandHandlerCatalog.h"

#include "ConfigurationServices.h"
#include "SyntaxEvaluator.h"
#include "text/Text.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace kestrun {

namespace {

void kindName(SessionState& s)
{
    if (s.deviceKind == 1) s.deviceModel = "Router";
    else if (s.deviceKind == 2) s.deviceModel = "Switch";
}


// The whole number a word begins with (0 when none).
long long wholeNumber(const std::string& word)
{
    const double v = platform::text::leadingNumber(word);
    return std::isfinite(v) ? static_cast<long long>(std::trunc(v)) : 0;
}

ConfigurationServices& services() { return configurationServices(); }

void selectInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out)
{
    const auto& w = m.words;
    const std::string typed2 = m.word(2);
    if (s.deviceKind == 2) {
        s.interfaceContext = w[1] + typed2;
        s.switchPort = typed2;
        return;
    }
    bool subinterface = false;
    if (w[1] == "serial" && w[3] == "point-to-point") {
        s.interfaceContext = "serial" + s.subinterfacePort;
        subinterface = true;
    } else if (!s.subinterfaceNumber.empty() && !s.subinterfacePort.empty() && (w[1] == "ethernet" || w[1] == "fastethernet")) {
        s.interfaceContext = (w[1] == "ethernet" ? std::string("ethernet") : std::string("fastethernet")) + s.subinterfacePort;
        subinterface = true;
    }
    if (!subinterface) {
        if (!w[2].empty()) s.interfaceContext = s.interfaceName = w[1] + w[2];
        s.subinterfacePort.clear();
        s.subinterfaceNumber.clear();
        return;
    }
    if (services().subinterfaceRefused && services().subinterfaceRefused(s, lab)) {
        out.nextMode = Mode::Config;
        s.interfaceName.clear();
        s.interfaceContext = "nill";
        out.message = "Please remove the IP address and manual resolution for the interface to configure subinterface";
        return;
    }
    out.nextMode = Mode::Subinterface;
    if (services().createSubinterface) services().createSubinterface(s, lab);
}


// ---------------------------------------------------------------- handlers

// The outcome of a line the handler refuses: answered as a command that does
// not exist.
Outcome refused(Outcome out)
{
    out.found = false;
    return out;
}

// Typed word i of the line ("" past its end).
std::string lineWord(const MatchedLine& m, std::size_t i)
{
    return i < m.typed.size() ? m.typed[i] : std::string();
}

std::size_t lineWordCount(const MatchedLine& m) { return m.typed.size(); }

Outcome pending(SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }

Outcome copyToTftp(SessionState& s, Lab&, const MatchedLine&, Outcome out)
{
    kindName(s);
    out.nextMode = Mode::CopyHostAddress;
    return out;
}

Outcome copyFromTftp(SessionState& s, Lab&, const MatchedLine& m, Outcome out)
{
    if (m.words[2] != "startup-config" && m.words[2] != "running-config") return out;
    kindName(s);
    out.nextMode = Mode::CopyRemoteHost;
    return out;
}

Outcome selectInterfaceHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    selectInterface(s, lab, m, out);
    return out;
}

Outcome clearArpCache(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    if (services().clearArpCache) services().clearArpCache(s, lab);
    return out;
}


Outcome selectLine(SessionState& s, Lab&, const MatchedLine& m, Outcome out)
{
    s.interfaceContext = "line" + m.words[1];
    return out;
}

Outcome noRouter(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string& w2 = m.words[2];
    if (w2 != "ospf" && w2 != "rip" && w2 != "eigrp") return out;
    s.routerProtocol = w2 == "ospf" ? "o" : w2 == "rip" ? "r" : "e";
    if (services().noRouter) services().noRouter(s, lab);
    return out;
}

// The network forms take one address under RIP, EIGRP and BGP (more words are
// refused) and address, wildcard, "area" and area number under OSPF (two words
// or fewer are refused); "no network" one word more. The refusal holds whether
// the tree found the line complete or not.
bool networkWordsWrong(const SessionState& s, std::size_t words, std::size_t base)
{
    const std::string& proto = s.routerProtocol;
    if (proto == "r" || proto == "e" || proto == "b") return words > base;
    if (proto == "o") return words <= base;
    return false;
}

bool noNetworkWordsWrong(const SessionState& s, const MatchedLine& m) { return networkWordsWrong(s, lineWordCount(m), 3); }

Outcome noNetwork(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (noNetworkWordsWrong(s, m)) return refused(out);
    const std::string& proto = s.routerProtocol;
    if ((proto == "r" || proto == "e" || proto == "b" || proto == "o") && services().noNetwork)
        services().noNetwork(s, lab, lineWord(m, 2), proto == "o" ? lineWord(m, 3) : std::string());
    return out;
}

bool routingNetworkWordsWrong(const SessionState& s, const MatchedLine& m) { return networkWordsWrong(s, lineWordCount(m), 2); }

Outcome routingNetwork(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (routingNetworkWordsWrong(s, m)) return refused(out);
    const std::string& proto = s.routerProtocol;
    if (!services().network) return out;
    if (proto == "r" || proto == "e" || proto == "b")
        services().network(s, lab, lineWord(m, 1), 0, {});
    else if (proto == "o")
        services().network(s, lab, lineWord(m, 1), wholeNumber(lineWord(m, 4)), lineWord(m, 2));
    return out;
}

Outcome ripVersion(SessionState&, Lab& lab, const MatchedLine&, Outcome out)
{
    lab.ripVersionNumber = 2;
    return out;
}

Outcome routerProtocol(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string& w1 = m.words[1];
    s.routerAs.clear();
    if (w1 == "rip") s.routerProtocol = "r";
    else if (w1 == "ospf") s.routerProtocol = "o";
    else if (w1 == "eigrp") {
        s.routerProtocol = "e";
        s.routerAs = lineWord(m, 2);
        if (services().routerEigrp) services().routerEigrp(s, lab, s.routerAs);
    } else if (w1 == "bgp") {
        s.routerProtocol = "b";
        s.routerAs = lineWord(m, 2);
    }
    return out;
}

Outcome ospfArea(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto& W = m.words;
    const long long area = wholeNumber(lineWord(m, 1));
    if (W[2] == "virtual-link") {
        if (services().areaVirtualLink) out.message = services().areaVirtualLink(s, lab, area, lineWord(m, 3));
    } else if (W[2] == "stub") {
        std::string type = lineWordCount(m) == 3 ? "S" : (W[3] == "no-summary" ? "T" : "");
        if (!type.empty() && services().areaStub) out.message = services().areaStub(s, lab, area, type);
    }
    return out;
}




Outcome noSubinterfaceAddress(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    if (services().noSubinterfaceAddress) services().noSubinterfaceAddress(s, lab);
    return out;
}




Outcome ipv6RouterMode(SessionState&, Lab&, const MatchedLine&, Outcome out)
{
    out.nextMode = Mode::Router;
    return out;
}

Outcome dhcpPoolMode(SessionState&, Lab&, const MatchedLine&, Outcome out)
{
    out.nextMode = Mode::Dhcp;
    return out;
}

// The interpreter's own handlers; the folders above it provide theirs at
// install time (provideCommandHandler).
const std::vector<std::pair<std::string, CommandHandler>>& interpreterHandlers()
{
    static const std::vector<std::pair<std::string, CommandHandler>> table = {
        {std::string(kPendingHandler), {pending, {}}},
        {"copyToTftp", {copyToTftp, {}}},
        {"copyFromTftp", {copyFromTftp, {}}},
        {"ospfArea", {ospfArea, {}}},
        {"selectInterface", {selectInterfaceHandler, {}}},
        {"selectLine", {selectLine, {}}},
        {"clearArpCache", {clearArpCache, {}}},
        {"noSubinterfaceAddress", {noSubinterfaceAddress, {}}},
        {"routerProtocol", {routerProtocol, {}}},
        {"noRouter", {noRouter, {}}},
        {"network", {routingNetwork, routingNetworkWordsWrong}},
        {"noNetwork", {noNetwork, noNetworkWordsWrong}},
        {"ripVersion", {ripVersion, {}}},
        {"ipv6RouterMode", {ipv6RouterMode, {}}},
        {"dhcpPoolMode", {dhcpPoolMode, {}}},
    };
    return table;
}

std::unordered_map<std::string, CommandHandler>& handlerTable()
{
    static std::unordered_map<std::string, CommandHandler> table = [] {
        std::unordered_map<std::string, CommandHandler> t;
        for (const auto& [name, handler] : interpreterHandlers()) t.emplace(name, handler);
        return t;
    }();
    return table;
}

} // namespace

void provideCommandHandler(const std::string& name, CommandHandler handler)
{
    if (!isKnownCommandHandler(name)) throw std::logic_error("the command tree cannot name the handler " + name);
    handlerTable()[name] = std::move(handler);
}

const CommandHandler* findCommandHandler(const std::string& name)
{
    const auto& t = handlerTable();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

namespace {
std::function<void(const std::string&)>& handlerObserver()
{
    static std::function<void(const std::string&)> observer;
    return observer;
}
} // namespace

void observeCommandHandlers(std::function<void(const std::string& name)> observer)
{
    handlerObserver() = std::move(observer);
}

Outcome runCommandHandler(const std::string& name, SessionState& session, Lab& lab, const MatchedLine& line,
                          Outcome walked)
{
    const CommandHandler* handler = findCommandHandler(name);
    if (!handler) throw std::logic_error("no code provides the command handler " + name);
    if (handlerObserver()) handlerObserver()(name);
    return handler->run(session, lab, line, std::move(walked));
}

ConfigurationServices& configurationServices()
{
    static ConfigurationServices table;
    return table;
}

} // namespace kestrun
