#pragma once
// What a router's OSPF process writes beside its network statements: the
// area of each OSPF interface and of the far end of its link, the areas'
// stub types, which areas reach the backbone, the stub areas the router
// holds (ospf_stub_area), its virtual links, made (the OSPF device table) or
// waiting for their far end (pending_virtual_link), and its router ID.
// The same things are read back through RoutingRows.h.
#include "Interfaces.h"
#include "Lab.h"
#include "RoutingRows.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The OSPF interface at the address runs OSPF in the area.
void putOspfInterfaceInArea(Lab& lab, const std::string& address, long long area);
// The far end of a link learns the area of the interface it faces.
void setFarEndArea(Lab& lab, const CableEnd& farEnd, long long area);
// The OSPF interface at the address, and the far end of its link (when it
// has one), take the area's stub type ("S", "T"; "N" for a normal area).
void typeInterfaceArea(Lab& lab, const std::string& address, const std::optional<CableEnd>& farEnd, const std::string& type);
// The router's interfaces in the area, and the far ends of their links, take the area's type.
void typeArea(Lab& lab, const std::string& device, long long area, const std::string& type);
// Every interface in the area, on any router, and every far end of a link
// into it are marked as reaching the backbone.
void markReachingBackbone(Lab& lab, long long area);

// The router holds the stub area (in place of its earlier type), or no
// longer holds it; or holds none any more.
void keepStubArea(Lab& lab, const std::string& device, const StubArea& stub);
void dropStubArea(Lab& lab, const std::string& device, long long area);
void dropStubAreas(Lab& lab, const std::string& device);

// A virtual link the router typed waits for its far end; or no longer waits.
void addPendingVirtualLink(Lab& lab, const std::string& device, const VirtualLink& link);
void dropPendingVirtualLink(Lab& lab, const std::string& device, const VirtualLink& link);
// The router's waiting virtual links go.
void dropPendingVirtualLinks(Lab& lab, const std::string& device);

// A router that made a virtual link, and the link as it typed it.
struct MadeVirtualLink {
    std::string device;
    VirtualLink link;
};
// The virtual links other routers than `except` made through the transit area, in table order.
std::vector<MadeVirtualLink> virtualLinksThrough(const Lab& lab, const std::string& area, const std::string& except);
// The router holds the made virtual link, or (none) no virtual link.
void setMadeVirtualLink(Lab& lab, const std::string& device, const std::optional<VirtualLink>& link);
// The router ID the OSPF device table holds for the router; none: unset.
void setOspfDeviceId(Lab& lab, const std::string& device, const std::optional<std::string>& id);

} // namespace kestrun
