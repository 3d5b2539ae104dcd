-- Sample questions: IPv6 (category 7).

-- Q7: IPv6 address size
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (7, 7, 'How many bits long is an IPv6 address?', 'S', 'NA', 'An IPv6 address is 128 bits long and is written in hexadecimal, in groups separated by colons.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (7, 1, '32', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (7, 2, '256', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (7, 3, '128', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (7, 4, '64', 0);

-- Q16: Compressing an IPv6 address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (16, 7, 'Which is a valid compressed form of the address 2001:0DB8:0000:0000:0000:00A0:0000:0001?', 'S', 'NA', 'Leading zeros in each group may be dropped (0DB8 becomes DB8, 00A0 becomes A0), and one run of all-zero groups may be replaced by a double colon. The double colon may appear only once, otherwise the length of each run would be ambiguous; trailing zeros such as the 0 in A0 must never be dropped.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (16, 1, '2001:DB8::A0:0:1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (16, 2, '2001:DB8::A0::1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (16, 3, '2001:DB8:A0::1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (16, 4, '2001:DB8::A:0:1', 0);

-- Q24: Link-local prefix
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (24, 7, 'Which prefix do IPv6 link-local addresses use?', 'S', 'NA', 'Every IPv6-enabled interface creates a link-local address in FE80::/10 automatically. These addresses are valid only on the local link, are never routed, and serve as next-hop addresses for routing protocols and neighbour discovery.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (24, 1, 'FC00::/7', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (24, 2, 'FF00::/8', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (24, 3, '2000::/3', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (24, 4, 'FE80::/10', 1);

-- Q35: No broadcast in IPv6
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (35, 7, 'To which address does a host send a packet that must reach every IPv6 node on its local link?', 'S', 'NA', 'Every IPv6 node joins the all-nodes multicast group, and FF02::1 is that group with link-local scope (the 2 in FF02), so one packet to it reaches every node on the link. FF01::1 has interface-local scope and never leaves the sending node, FF02::1:2 is joined only by DHCPv6 servers and relay agents, and FF02::1:FF00:1 is the solicited-node group of the addresses that end in 00:0001.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (35, 1, 'FF02::1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (35, 2, 'FF01::1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (35, 3, 'FF02::1:2', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (35, 4, 'FF02::1:FF00:1', 0);

-- Q45: All-routers multicast
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (45, 7, 'Which IPv6 multicast address reaches all routers on the local link?', 'S', 'NA', 'FF02::2 is the link-local all-routers group, to which hosts send their router solicitations. FF02::5, FF02::9 and FF02::A are each joined only by the routers that run one particular routing protocol, so they reach just those routers.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (45, 1, 'FF02::5', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (45, 2, 'FF02::A', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (45, 3, 'FF02::9', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (45, 4, 'FF02::2', 1);

-- Q54: EUI-64
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (54, 7, 'An interface with the MAC address 02:1A:2B:3C:4D:5E builds its IPv6 address with EUI-64 from the prefix 2001:DB8:1:1::/64. What is the resulting address?', 'S', 'NA', 'EUI-64 splits the MAC address in half, inserts FFFE in the middle (021A:2BFF:FE3C:4D5E) and inverts the seventh bit of the first byte, which turns 02 into 00. The interface ID is therefore 001A:2BFF:FE3C:4D5E, written 1A:2BFF:FE3C:4D5E without the leading zeros.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (54, 1, '2001:DB8:1:1:21A:2BFF:FE3C:4D5E', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (54, 2, '2001:DB8:1:1:1A:2BFF:FE3C:4D5E', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (54, 3, '2001:DB8:1:1:1A2B:3C4D:5E00:0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (54, 4, '2001:DB8:1:1:1A:2BFE:FF3C:4D5E', 0);

-- Q64: Enabling IPv6 routing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (64, 7, 'Which global command lets a router forward IPv6 packets between its interfaces?', 'S', 'NA', 'A router leaves IPv6 forwarding off until ipv6 unicast-routing is configured, even when its interfaces have IPv6 addresses. The command turns forwarding on and also makes the router send router advertisements. ipv6 enable only creates a link-local address on an interface.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (64, 1, 'ipv6 unicast-routing', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (64, 2, 'ipv6 enable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (64, 3, 'ipv6 router enable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (64, 4, 'ip routing ipv6', 0);

-- Q74: IPv6 address types
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (74, 7, 'Which three types of IPv6 addresses exist? (Choose three.)', 'M', 'NA', 'IPv6 defines unicast (one interface), multicast (a group of interfaces) and anycast (the nearest of several interfaces that share the address). There is no broadcast in IPv6 and no classful addressing.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (74, 1, 'Broadcast', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (74, 2, 'Unicast', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (74, 3, 'Classful', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (74, 4, 'Multicast', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (74, 5, 'Anycast', 1);

-- Q82: Global unicast range
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (82, 7, 'Which prefix contains the IPv6 global unicast addresses currently assigned for use on the Internet?', 'S', 'NA', 'Global unicast addresses are taken from 2000::/3, so they begin with 2 or 3 in hexadecimal. They are the IPv6 equivalent of public IPv4 addresses and are routable on the Internet.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (82, 1, 'FE80::/10', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (82, 2, '2000::/3', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (82, 3, '::/128', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (82, 4, 'FF00::/8', 0);

-- Q93: Neighbour discovery
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (93, 7, 'Which IPv6 mechanism takes over the job of ARP?', 'S', 'NA', 'NDP uses ICMPv6 messages: a neighbor solicitation asks for the link-layer address that belongs to an IPv6 address, and the neighbor advertisement answers it. The solicitation goes to a solicited-node multicast address, so only the few nodes whose addresses end in the same 24 bits have to process it. MLD manages multicast group membership, DHCPv6 hands out addresses and options, and ARP itself is not used with IPv6.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (93, 1, 'Multicast Listener Discovery (MLD) over ICMPv6', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (93, 2, 'ARP, with its fields extended to the longer IPv6 addresses', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (93, 3, 'DHCPv6, which reports each neighbor''s MAC address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (93, 4, 'Neighbor Discovery Protocol (NDP) over ICMPv6', 1);

-- Q103: SLAAC
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (103, 7, 'Which two statements about stateless address autoconfiguration (SLAAC) are true? (Choose two.)', 'M', 'NA', 'With SLAAC a host asks for a router advertisement (RS), takes the /64 prefix from the RA and adds an interface ID that it creates itself, with EUI-64 or randomly. No server keeps track of the addresses, which is why it is called stateless.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (103, 1, 'Hosts build their addresses from the RA prefix and their own interface ID.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (103, 2, 'It relies on ICMPv6 router solicitation and router advertisement messages.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (103, 3, 'The router assigns each host an address and keeps a table of the addresses it gave.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (103, 4, 'It requires a DHCPv6 server on the link to hand out the addresses.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (103, 5, 'It works only when the router advertises a /48 prefix.', 0);

-- Q111: IPv6 loopback
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (111, 7, 'What is the IPv6 loopback address?', 'S', 'NA', '::1 is the IPv6 loopback address: packets sent to it never leave the host. The all-zeros address :: is the unspecified address, used as a source before a host has an address, while FE80::1 and 2001:DB8::1 are ordinary unicast addresses that can be configured on an interface.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (111, 1, '::', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (111, 2, '2001:DB8::1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (111, 3, 'FE80::1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (111, 4, '::1', 1);

-- Q121: Dual stack
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (121, 7, 'Which IPv4-to-IPv6 transition method runs both protocols at the same time on the same devices and interfaces?', 'S', 'NA', 'A dual-stack device has both an IPv4 and an IPv6 address and chooses the protocol per destination. Tunnelling carries IPv6 packets inside IPv4 across an IPv4-only network, and NAT64 translates between the two protocols.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (121, 1, 'Tunnelling', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (121, 2, '6to4', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (121, 3, 'Dual stack', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (121, 4, 'NAT64', 0);

-- Q132: IPv6 routing protocols
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (132, 7, 'Which two routing protocols were designed to route IPv6? (Choose two.)', 'M', 'NA', 'OSPFv3 and RIPng (RIP next generation) carry IPv6 prefixes, and EIGRP also has an IPv6 version. OSPFv2, RIPv1 and RIPv2 handle only IPv4.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (132, 1, 'RIPng', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (132, 2, 'RIPv1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (132, 3, 'OSPFv3', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (132, 4, 'OSPFv2', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (132, 5, 'RIPv2', 0);

-- Q140: IPv6 group size
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (140, 7, 'How many bits does each of the eight colon-separated groups of an IPv6 address hold?', 'S', 'NA', 'Each group, sometimes called a hextet, holds four hexadecimal digits, and every hexadecimal digit stands for 4 bits, so a group holds 16 bits.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (140, 1, '32', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (140, 2, '16', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (140, 3, '4', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (140, 4, '8', 0);

-- Q151: Unique local addresses
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (151, 7, 'Which prefix is reserved for IPv6 unique local addresses, which resemble the private IPv4 ranges?', 'S', 'NA', 'Unique local addresses come from FC00::/7, in practice FD00::/8 with a randomly chosen 40-bit global ID. They are routable within a site but not on the Internet. 2001:DB8::/32 is reserved for documentation.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (151, 1, '2001:DB8::/32', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (151, 2, 'FE80::/10', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (151, 3, 'FC00::/7', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (151, 4, 'FF00::/8', 0);

-- Q161: RIPng on an interface
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (161, 7, 'Which two commands, entered in interface configuration mode on GigabitEthernet0/0, give the interface a global address built with EUI-64 and enable the IPv6 RIP process named CORE on it? (Choose two.)', 'M', 'NA', 'The eui-64 keyword makes the router complete the /64 prefix with an interface ID derived from the MAC address. The IPv6 RIP process is enabled per interface with ipv6 rip followed by the process name and enable; ipv6 router rip is a global command that enters the process configuration, and ip address takes no IPv6 prefix.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (161, 1, 'ipv6 router rip CORE', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (161, 2, 'ipv6 rip CORE enable', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (161, 3, 'ipv6 enable rip CORE', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (161, 4, 'ipv6 address 2001:DB8:1:1::/64 eui-64', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (161, 5, 'ip address 2001:DB8:1:1::/64 eui-64', 0);

-- Q168: IPv6 header
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (168, 7, 'Which two statements about the IPv6 header are true? (Choose two.)', 'M', 'NA', 'The IPv6 base header is always 40 bytes, and optional information goes into extension headers. Hop limit works like TTL. Routers do not fragment IPv6 packets (only the source does, after path MTU discovery), and the header has no checksum, which speeds up forwarding.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (168, 1, 'The hop limit field replaces the IPv4 TTL.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (168, 2, 'Routers fragment IPv6 packets on the way, as with IPv4.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (168, 3, 'It has a fixed length of 40 bytes.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (168, 4, 'It carries a 32-bit source address.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (168, 5, 'It includes a header checksum that every router recalculates.', 0);
