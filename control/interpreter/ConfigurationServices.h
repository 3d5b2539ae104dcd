#pragma once
// What the interpreter asks of the configuration folder, as typed functions:
// the hand-off of a tree row's set(...) parameters, the interface,
// subinterface, frame-relay and routing writes that the interpreter's own
// command handlers make, and the switch-port registration of the "<PNUM>"
// placeholder. The configuration folder fills the table at install time
// (config/Install.cpp); an entry nobody filled does nothing and answers
// nothing, so the interpreter builds, runs and is tested without it.
#include "Lab.h"
#include "Mode.h"
#include "Outcome.h"
#include "SessionState.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrun {

// A completed tree row that names configuration parameters (set(...)): the
// parameter names, the line's typed words, the expanded words of the command
// joined by blanks (placeholder words empty) and the mode it completed in.
struct ConfigHandOff {
    std::vector<std::string> params;
    std::vector<std::string> typed;
    std::string commandWords;
    Mode mode = Mode::Config;
};

struct ConfigurationServices {
    // The variable setter and the router interface handler; params are
    // rewritten in place (context prefix, renames).
    std::function<void(SessionState&, Lab&, ConfigHandOff&, Outcome&)> setConfigVariable;
    std::function<void(SessionState&, Lab&, ConfigHandOff&, Outcome&)> configRouterInterface;

    // Interfaces and subinterfaces of the current router.
    std::function<void(SessionState&, Lab&, const std::string& device, const std::string& interface)> noIpAddress;
    std::function<void(SessionState&, Lab&)> clearArpCache;
    std::function<bool(SessionState&, Lab&)> subinterfaceRefused;
    std::function<void(SessionState&, Lab&)> createSubinterface;
    std::function<bool(SessionState&, Lab&, const std::string& address)> subinterfaceAddressInUse;
    std::function<void(SessionState&, Lab&, const std::string& address, const std::string& mask, Outcome&)>
        subinterfaceAddress;
    std::function<void(SessionState&, Lab&)> noSubinterfaceAddress;
    std::function<void(SessionState&, const std::vector<std::string>& typed)> interfaceRange;

    // Frame relay.
    std::function<void(SessionState&, Lab&, const std::string& line, Outcome&)> frameRelayMap;
    std::function<void(SessionState&, Lab&, const std::string& line)> noFrameRelayMap;
    std::function<void(SessionState&, Lab&, int dlci, Outcome&)> frameRelayInterfaceDlci;

    // Routing protocols of the router mode (the session's protocol and AS).
    // `wildcard` is the OSPF statement's wildcard ("" for the other protocols).
    std::function<void(SessionState&, Lab&, const std::string& network, long long area, const std::string& wildcard)>
        network;
    std::function<void(SessionState&, Lab&, const std::string& network, const std::string& wildcard)> noNetwork;
    std::function<void(SessionState&, Lab&)> noRouter;
    std::function<void(SessionState&, Lab&, const std::string& asNumber)> routerEigrp;
    // The reply of "area N stub" / "area N virtual-link R" ("" for none).
    std::function<std::string(SessionState&, Lab&, long long area, const std::string& type)> areaStub;
    std::function<std::string(SessionState&, Lab&, long long area, const std::string& routerId)> areaVirtualLink;
};

// The process's table.
ConfigurationServices& configurationServices();

} // namespace kestrun
