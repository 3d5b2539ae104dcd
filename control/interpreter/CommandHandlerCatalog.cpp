#include "CommandHandlerCatalog.h"

#include <algorithm>

namespace kestrun {

const std::vector<std::string_view>& commandHandlerCatalog()
{
    static const std::vector<std::string_view> names = {
        kPendingHandler, kSetVariablesHandler, kInterfaceColumnsHandler, kLeaveInterfaceModeHandler,
        // copy dialogs
        "copyToTftp", "copyFromTftp",
        // replies and checks the interpreter makes around later handlers
        "pingIpv6", "vlanDatabase", "vlan", "noVlan",
        // the device's variables (every row handing over parameters outside
        // a router's interface modes names one of these)
        "hostname", "encryptedSecret", "hostAddress", "defaultGateway", "markDown", "switchNoShutdown", "enableFeature",
        "disableFeature", "clearVariables", "unsetVariables", "loopbackInterface", "noDialerList", "noPortSecurity", "noIpRoute", "switchportMode",
        "noSwitchportMode", "accessVlan", "disconnect", "clockSet", "portDescription", "noPortDescription",
        // the columns of a router's interface or subinterface
        "interfaceAddress", "interfaceShutdown", "interfaceNoShutdown", "frameRelayEncapsulation",
        "encapsulation", "dot1qEncapsulation", "frameRelayLmiType", "cdpEnable", "noCdpEnable", "interfaceSettingNotSet",
        "isdnSetting", "dialerMap",
        // interfaces, lines and their modes
        "selectInterface", "interfaceRange", "selectLine", "clearArpCache", "noIpAddress",
        "subinterfaceAddress", "noSubinterfaceAddress",
        // frame relay
        "frameRelayMap", "frameRelayMapBroadcast", "noFrameRelayMap", "frameRelayInterfaceDlci",
        // routing processes
        "routerRip", "routerOspf", "routerEigrp", "routerBgp", "noRouterRip", "noRouterOspf", "noRouterEigrp", "noRouterBgp",
        "network", "noNetwork", "ripVersion", "ripTimers", "ripMaximumPaths", "ospfRouterId",
        "ospfVirtualLink", "ospfStub", "ospfTotallyStub", "noOspfStub",
        "ipv6RouterOspf", "ipv6RouterRip", "ipv6RouterEigrp", "ipv6Timers", "ipv6MaximumPaths", "ipv6RouterId",
        "ipv6OspfVirtualLink",
        // static routes, redistribution and the routing debug texts
        "ipRoute", "redistribute", "noRedistribute", "defaultMetric", "noDefaultMetric", "maximumPaths", "debugIpRip", "debugIpEigrp",
        // switching
        "vtpMode", "macAddressTableStatic", "stickyMac", "noStickyMac", "spanningTree",
        // packet path: ping, traceroute, telnet and its sessions
        "ping", "traceroute", "telnet", "resume",
        // the device's restart
        "reload",
        // show texts, one per show the tree lists
        "showHistory", "showClock", "showVersion", "showRunningConfig", "showStartupConfig", "showInterfaces",
        "showIpRoute", "showIpProtocols", "showIpInterface", "showIpInterfaceBrief", "showArp", "showIpOspf",
        "showIpOspfInterface", "showIpOspfNeighbor", "showIpOspfDatabase", "showIpOspfVirtualLinks",
        "showIpEigrpNeighbors", "showIpEigrpTopology", "showIpBgp", "showIpBgpNeighbors", "showIpBgpSummary",
        "showIpNatTranslations", "showIpDhcpBinding", "showIpv6Rip", "showIpv6Protocols", "showIpv6Ospf",
        "showIpv6Route", "showIpv6Interface", "showProtocols", "showCdp", "showCdpNeighbors", "showCdpNeighborsDetail",
        "showCdpInterface", "showFrameRelayMap", "showFrameRelayLmi", "showFrameRelayPvc", "showSessions", "showUsers",
        "showAccessList", "showRouteMap", "showSwitchInterfaces", "showInterfacesTrunk", "showSwitchport", "showVlan",
        "showVlanMembership", "showVtpStatus", "showMacAddressTable", "showSpanningTree", "showSpanningTreeInterface",
        "showSpanningTreeVlan", "showSpanningTreeSummary", "showSwitchInterfaceBrief", "showSwitchCdpNeighbors",
        // saved configuration
        "saveConfig", "writeErase", "writeTerminal", "eraseConfig",
        // modes of later configuration families
        "dhcpPoolMode",
        // IPv6 and DHCP
        "ipv6Enable", "ipv6Address", "ipv6InterfaceOspf", "ipv6InterfaceRip", "ipv6InterfaceEigrp",
        "ipv6RouterProcess", "tracerouteIpv6", "serviceDhcp", "dhcpNetwork", "dhcpDefaultRouter", "dhcpDnsServer",
        "dhcpDomainName", "dhcpLease", "ipAddressDhcp",
        "noIpAddressDhcp", "clearDhcpBinding",
        // access lists and access groups
        "accessList", "noAccessList", "accessGroup", "noAccessGroup",
        "namedAccessList", "namedAccessListEntry",
        // address translation
        "natInterface", "noNatInterface", "natMapping", "noNatMapping", "natPool", "noNatPool",
        // BGP neighbours and route maps
        "bgpNeighborRemoteAs", "bgpNeighborPassword", "bgpNeighborWeight", "bgpNeighborPeerGroup", "bgpNeighborShutdown",
        "bgpPeerGroup", "bgpPeerGroupRemoteAs", "bgpPeerGroupPassword", "bgpPeerGroupWeight", "bgpPeerGroupShutdown",
        "noBgpNeighborRemoteAs", "noBgpNeighborPassword", "noBgpNeighborWeight", "noBgpNeighborPeerGroup",
        "noBgpNeighborShutdown", "noBgpPeerGroup", "noBgpPeerGroupRemoteAs", "noBgpPeerGroupPassword",
        "noBgpPeerGroupWeight", "noBgpPeerGroupShutdown", "clearIpBgp", "bgpDefaultLocalPreference",
        "noBgpDefaultLocalPreference", "routeMap", "routeMapClause",
    };
    return names;
}

bool isKnownCommandHandler(std::string_view name)
{
    const auto& names = commandHandlerCatalog();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace kestrun
