#pragma once
// Show texts built from the lab tables alone. Internal to control/show.
#include "ShowRequest.h"

namespace kestrun::show {

void writeFrameRelayMap(ShowRequest& request, ShowText& text);
void writeFrameRelayLmi(ShowRequest& request, ShowText& text);
// The PVC of the DLCI typed as the fourth word; false when none matches (or
// the word is not a number).
bool findPvc(ShowRequest& request);
void writeSessions(ShowRequest& request, ShowText& text);
void writeUsers(ShowRequest& request, ShowText& text);
void writeAccessLists(ShowRequest& request, ShowText& text);
void writeNatTranslations(ShowRequest& request, ShowText& text);
void writeArp(ShowRequest& request, ShowText& text);
void writeProtocols(ShowRequest& request, ShowText& text);
void writeIpProtocols(ShowRequest& request, ShowText& text);
void writeIpv6Interface(ShowRequest& request, ShowText& text);
void writeDhcpBindings(ShowRequest& request, ShowText& text);
void writeOspfSummary(ShowRequest& request, ShowText& text);
void writeOspfNeighbours(ShowRequest& request, ShowText& text);
void writeOspfDatabase(ShowRequest& request, ShowText& text);
void writeEigrpNeighbours(ShowRequest& request, ShowText& text);
void writeEigrpTopology(ShowRequest& request, ShowText& text);
void writeCdpNeighbours(ShowRequest& request, ShowText& text);
void writeCdpNeighboursDetail(ShowRequest& request, ShowText& text);
void writeSwitchCdpNeighbours(ShowRequest& request, ShowText& text);
void writeBgpTable(ShowRequest& request, ShowText& text);
void writeBgpNeighbours(ShowRequest& request, ShowText& text);
void writeBgpSummary(ShowRequest& request, ShowText& text);
void writeRouteMap(ShowRequest& request, ShowText& text);
void writeIpv6Rip(ShowRequest& request, ShowText& text);
void writeIpv6Protocols(ShowRequest& request, ShowText& text);
void writeIpv6Ospf(ShowRequest& request, ShowText& text);
void writeIpv6Route(ShowRequest& request, ShowText& text);
void writeRoutingTable(ShowRequest& request, ShowText& text);
void writeMacAddressTable(ShowRequest& request, ShowText& text);
void writeVlanMembership(ShowRequest& request, ShowText& text);
void writeVlans(ShowRequest& request, ShowText& text);
void writeVtpStatus(ShowRequest& request, ShowText& text);
void writeSwitchTrunks(ShowRequest& request, ShowText& text);
void writeSwitchInterfaceBrief(ShowRequest& request, ShowText& text);
// Spanning tree (SpanningTreeShows.cpp): the trees of every VLAN the switch
// runs an instance of (a VLAN it knows with an active port), or of the VLAN
// typed for the vlan form; the summary counts their port roles.
void writeSpanningTree(ShowRequest& request, ShowText& text);
void writeSpanningTreeVlan(ShowRequest& request, ShowText& text);
void writeSpanningTreeSummary(ShowRequest& request, ShowText& text);

} // namespace kestrun::show
