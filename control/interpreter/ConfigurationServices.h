#pragma once
// What the interpreter asks of the configuration folder, as typed functions:
// the hand-off of a tree row's set(...) parameters, the interface,
// subinterface, frame-relay and routing writes that the interpreter's own
// command handlers make, and the switch-port registration of the "<PNUM>"
// placeholder. The configuration folder fills the table at install time
// (config/InstallConfig.cpp); an entry nobody filled does nothing and answers
// nothing, so the interpreter builds, runs and is tested without it.
#include "Lab.h"
#include "Mode.h"
#include "Outcome.h"
#include "SessionState.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrun {

struct ConfigurationServices {
    // Interfaces and subinterfaces of the current router.
    std::function<void(SessionState&, Lab&)> clearArpCache;
    std::function<bool(SessionState&, Lab&)> subinterfaceRefused;
    std::function<void(SessionState&, Lab&)> createSubinterface;
    std::function<void(SessionState&, Lab&)> noSubinterfaceAddress;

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
