-- Sample questions: IP Routing (category 4).

-- Q2: AD of static routes
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (2, 4, 'What is the default administrative distance of a static route that points to a next-hop IP address?', 'S', 'NA', 'Static routes to a next-hop address have an administrative distance of 1; only directly connected networks (0) are more trusted. The administrative distance decides which source a router believes when several sources offer a route to the same prefix.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (2, 1, '110', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (2, 2, '0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (2, 3, '1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (2, 4, '90', 0);

-- Q9: AD of OSPF
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (9, 4, 'What administrative distance does a router give by default to routes learned from an external BGP peer?', 'S', 'NA', 'External BGP routes have an administrative distance of 20, lower than that of every interior routing protocol, so they win over the same prefix learned from an interior protocol. The routing table shows the distance as the first number in the brackets, for example [20/0].', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (9, 1, '20', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (9, 2, '110', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (9, 3, '120', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (9, 4, '90', 0);

-- Q15: AD of EIGRP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (15, 4, 'What is the default administrative distance of internal EIGRP routes?', 'S', 'NA', 'Internal EIGRP routes have an administrative distance of 90 and external EIGRP routes (redistributed into EIGRP) 170. The low value for internal routes reflects the trust in EIGRP''s composite metric.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (15, 1, '110', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (15, 2, '170', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (15, 3, '90', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (15, 4, '100', 0);

-- Q21: RIP versus OSPF
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (21, 4, 'A router learns 10.1.1.0/24 from both RIP and OSPF. Which route is placed in the routing table, and why?', 'S', 'NA', 'When different routing protocols offer the same prefix, the router compares their administrative distances, not their metrics, because the metrics of different protocols cannot be compared. OSPF''s default administrative distance is lower than RIP''s, so only the OSPF route is installed. Routes from two different sources are never installed side by side for one prefix, and the order in which routes were learned plays no part.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (21, 1, 'Both routes, so that the router can share the load between them', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (21, 2, 'The route that was learned first, until that route is withdrawn', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (21, 3, 'The OSPF route, because OSPF has the lower administrative distance', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (21, 4, 'The RIP route, because its metric is lower than the one that OSPF reports', 0);

-- Q28: Longest prefix match
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (28, 4, 'A routing table holds routes to 10.0.0.0/8, 10.1.0.0/16 and 10.1.1.0/24. Which route is used for a packet to 10.1.1.50?', 'S', 'NA', 'All three routes match 10.1.1.50, and the router always chooses the most specific match, the one with the longest prefix. Administrative distance and metric only decide between routes to the same prefix.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (28, 1, 'The default route', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (28, 2, '10.1.1.0/24', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (28, 3, '10.1.0.0/16', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (28, 4, '10.0.0.0/8', 0);

-- Q32: Static default route
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (32, 4, 'Which command configures a static default route that sends all unknown traffic to the next hop 192.168.1.1?', 'S', 'NA', 'A default route matches every destination: network 0.0.0.0 with mask 0.0.0.0, followed by the next hop. It appears as S* in the routing table and sets its gateway of last resort. The mask 255.255.255.255 would make a route to the single address 0.0.0.0, and 255.255.255.255 0.0.0.0 is refused because the address has bits outside its mask. ip default-route is not a command at all; the similar ip default-gateway is a command of switches that do not route.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (32, 1, 'ip route 0.0.0.0 0.0.0.0 192.168.1.1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (32, 2, 'ip route 0.0.0.0 255.255.255.255 192.168.1.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (32, 3, 'ip route 255.255.255.255 0.0.0.0 192.168.1.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (32, 4, 'ip default-route 192.168.1.1', 0);

-- Q38: RIP metric
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (38, 4, 'Which metric does RIP use, and what is its maximum valid value?', 'S', 'NA', 'RIP counts the routers between the source and the destination network. A hop count of 16 means the network is unreachable, which limits RIP to small networks.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (38, 1, 'Delay, with a maximum of 255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (38, 2, 'Bandwidth, with a maximum of 1 Gbps', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (38, 3, 'Cost, with a maximum of 65535', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (38, 4, 'Hop count, with a maximum of 15', 1);

-- Q44: RIPv2 versus RIPv1
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (44, 4, 'Which two statements describe differences between RIPv2 and RIPv1? (Choose two.)', 'M', 'NA', 'RIPv1 is classful: it sends no masks and broadcasts its updates. RIPv2 is classless, sends its updates to a multicast group address and supports authentication. The metric and its limit are the same in both versions.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (44, 1, 'RIPv2 sends its updates over TCP to make them reliable.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (44, 2, 'RIPv2 sends updates to the multicast address 224.0.0.9.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (44, 3, 'Only RIPv1 can authenticate the updates it receives from neighbours.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (44, 4, 'RIPv2 uses bandwidth instead of hop count as its metric.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (44, 5, 'RIPv2 sends the subnet mask in its updates, so it supports VLSM.', 1);

-- Q50: OSPF protocol type
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (50, 4, 'Which type of routing protocol is OSPF?', 'S', 'NA', 'OSPF routers flood link-state advertisements so that every router in an area holds the same database, then run the SPF (Dijkstra) algorithm to compute their own shortest-path tree. BGP is a path-vector protocol and RIP a distance-vector protocol.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (50, 1, 'Distance-vector', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (50, 2, 'Path-vector', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (50, 3, 'Link-state', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (50, 4, 'Hybrid', 0);

-- Q57: OSPF cost of a T1
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (57, 4, 'With the default reference bandwidth of 100 Mbps, what OSPF cost does a router give to a serial interface with a bandwidth of 1544 kbps?', 'S', 'NA', 'The OSPF cost is the reference bandwidth divided by the interface bandwidth: 100,000,000 / 1,544,000 = 64.77, truncated to 64. FastEthernet gets 1 and 10 Mbps Ethernet 10. On networks with links faster than 100 Mbps the reference bandwidth should be raised on every router.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (57, 1, '64', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (57, 2, '1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (57, 3, '100', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (57, 4, '10', 0);

-- Q62: OSPF router ID
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (62, 4, 'An OSPF router has no router-id command. How does it choose its router ID?', 'S', 'NA', 'A manually set router ID always wins. Without it, the router uses the highest IPv4 address on a loopback interface that is up, and otherwise the highest address of its active interfaces. Loopbacks are preferred because they never go down.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (62, 1, 'The MAC address of its first Ethernet interface, written in dotted-decimal form', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (62, 2, 'The highest address on an up loopback, or else the highest address on an active interface', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (62, 3, 'The address of the interface on which OSPF was enabled first, even if it later goes down', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (62, 4, 'The lowest address on an up loopback, or else the lowest address on an active interface', 0);

-- Q68: OSPF adjacency requirements
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (68, 4, 'Which three parameters must match for two directly connected OSPF routers to become neighbours? (Choose three.)', 'M', 'NA', 'Neighbours must agree on the area, the hello and dead timers, the subnet of the link, the authentication settings and the stub flag. Router IDs must be different, and the process ID is local to each router, so it does not have to match.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (68, 1, 'Hello and dead intervals', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (68, 2, 'Area ID', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (68, 3, 'Subnet and mask of the link', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (68, 4, 'OSPF process ID on both routers', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (68, 5, 'Router ID of both routers', 0);

-- Q73: OSPF multicast address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (73, 4, 'To which multicast address do OSPF routers send hello packets on a broadcast multi-access network?', 'S', 'NA', '224.0.0.5 reaches all OSPF routers, while 224.0.0.6 reaches only the DR and BDR. The other two groups belong to other routing protocols.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (73, 1, '224.0.0.5', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (73, 2, '224.0.0.9', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (73, 3, '224.0.0.6', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (73, 4, '224.0.0.10', 0);

-- Q80: OSPF DR election
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (80, 4, 'How is the designated router (DR) elected on an Ethernet segment running OSPF?', 'S', 'NA', 'The OSPF interface priority (default 1) is compared first, and the highest router ID breaks ties. A priority of 0 means the router never becomes DR or BDR. The election is not pre-emptive: a better router joining later does not replace the current DR.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (80, 1, 'The router with the lowest router ID wins, and the next lowest becomes the BDR.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (80, 2, 'The first router to boot always becomes the DR and cannot be replaced.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (80, 3, 'The router with the lowest interface cost to the backbone area wins the election.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (80, 4, 'The highest interface priority wins, and on a tie the highest router ID wins.', 1);

-- Q86: OSPF backbone area
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (86, 4, 'In a multi-area OSPF design, to which area must every other area connect?', 'S', 'NA', 'Area 0 is the backbone, and all inter-area traffic passes through it. Area border routers connect the other areas to area 0; where that is impossible, a virtual link is a temporary workaround.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (86, 1, 'Area 0', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (86, 2, 'Any stub area', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (86, 3, 'Area 1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (86, 4, 'The area with the most routers', 0);

-- Q90: OSPF network statement
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (90, 4, 'A router is configured with network 172.16.8.0 0.0.3.255 area 0. Which interface address is placed in area 0 by this statement?', 'S', 'NA', 'The wildcard mask 0.0.3.255 means the first 22 bits must match, so the statement covers 172.16.8.0 to 172.16.11.255. Of the addresses given only 172.16.10.1 is in that range.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (90, 1, '172.16.7.254', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (90, 2, '172.16.12.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (90, 3, '172.16.10.1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (90, 4, '172.16.4.1', 0);

-- Q96: EIGRP feasible successor
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (96, 4, 'What is an EIGRP feasible successor?', 'S', 'NA', 'The successor is the best loop-free route and is installed in the routing table. A feasible successor is a loop-free backup that EIGRP keeps in its topology table, so it can switch to it at once without querying its neighbours.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (96, 1, 'The best loop-free route to a destination, which is the one placed in the routing table', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (96, 2, 'A backup route kept in the topology table, ready to replace the successor at once', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (96, 3, 'A neighbour that has not yet replied to a query sent during route recomputation', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (96, 4, 'A route to the same destination that was learned from a different routing protocol', 0);

-- Q102: EIGRP metric
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (102, 4, 'Which two values does EIGRP use in its composite metric by default? (Choose two.)', 'M', 'NA', 'With the default K-values (K1 = K3 = 1, the others 0), EIGRP uses the lowest bandwidth along the path and the cumulative delay. Reliability and load can be added by changing the K-values, and MTU is never part of the metric.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (102, 1, 'Reliability', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (102, 2, 'Delay', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (102, 3, 'MTU', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (102, 4, 'Load', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (102, 5, 'Bandwidth', 1);

-- Q108: EIGRP feasibility condition
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (108, 4, 'Which condition must a route meet to become an EIGRP feasible successor?', 'S', 'NA', 'If the neighbour is closer to the destination than this router''s current best path, the path through that neighbour cannot loop back through this router. This feasibility condition guarantees loop-free backup routes.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (108, 1, 'The route through the neighbour must have exactly the same metric as the successor route.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (108, 2, 'The neighbour must have a higher router ID than the neighbour that is the current successor.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (108, 3, 'The neighbour''s reported distance must be higher than the feasible distance of the successor route.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (108, 4, 'The neighbour''s reported distance must be lower than the feasible distance of the successor.', 1);

-- Q114: Enabling EIGRP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (114, 4, 'Which command starts EIGRP for autonomous system 100 on a router?', 'S', 'NA', 'router eigrp followed by the autonomous system number enters EIGRP configuration mode, where network statements select the interfaces. Neighbours form only when both routers use the same AS number.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (114, 1, 'router eigrp as 100', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (114, 2, 'ip routing eigrp 100', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (114, 3, 'eigrp 100 enable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (114, 4, 'router eigrp 100', 1);

-- Q119: EIGRP characteristics
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (119, 4, 'Which two statements about EIGRP are true? (Choose two.)', 'M', 'NA', 'EIGRP is an advanced distance-vector protocol that uses DUAL to find successors and feasible successors. After the initial exchange it sends updates only about changed routes and only to the neighbours that need them. Periodic full updates are typical of distance-vector protocols such as RIP.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (119, 1, 'It sends its complete routing table to its neighbours at fixed intervals.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (119, 2, 'It uses the DUAL algorithm to calculate loop-free paths.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (119, 3, 'It sends partial, bounded updates only when a change occurs.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (119, 4, 'It uses hop count as its only metric.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (119, 5, 'It is a pure link-state protocol.', 0);

-- Q125: TTL expiry
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (125, 4, 'What does a router do with an IPv4 packet whose TTL reaches 0 after the router decrements it?', 'S', 'NA', 'Each router decrements the TTL by one, and a packet whose TTL reaches 0 is discarded so that it cannot loop forever. The router reports this to the source with an ICMP Time Exceeded message, which is also how traceroute discovers each hop.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (125, 1, 'It forwards the packet anyway and resets the TTL to 255 for the next router.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (125, 2, 'It returns the packet unchanged to the sender so that the sender can resend it.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (125, 3, 'It drops the packet silently, without telling the source anything.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (125, 4, 'It discards the packet and sends an ICMP Time Exceeded message to the source.', 1);

-- Q126: show ip interface brief
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (126, 4, 'Which command lists every interface of a router with its IP address, its status and the state of its line protocol?', 'S', 'NA', 'show ip interface brief prints one line per interface with its IP address, its status and the state of its line protocol. The status is up or "down"; this console shows a shut interface as "down" too, where a real router shows administratively down. show interfaces status, on switches, lists ports with their VLAN, duplex and speed but no IP addresses; show ip nat translations lists the address translations of NAT, and show ip protocols shows the settings of the running routing protocols.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (126, 1, 'show ip nat translations', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (126, 2, 'show interfaces status', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (126, 3, 'show ip protocols', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (126, 4, 'show ip interface brief', 1);

-- Q131: Routing table codes
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (131, 4, 'In a router''s IPv4 routing table, which route source does the code D mark?', 'S', 'NA', 'The routing table begins with its codes, among them C - connected, S - static, R - RIP, O - OSPF and D - EIGRP. A default route is marked with an asterisk, for example S*, and DHCP is not a route source.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (131, 1, 'DHCP', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (131, 2, 'Default route', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (131, 3, 'EIGRP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (131, 4, 'Directly connected network', 0);

-- Q138: Floating static route
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (138, 4, 'A router learns 10.0.0.0/8 through RIP. Which command adds a static backup route through 192.168.2.1 that is used only when the RIP route is lost?', 'S', 'NA', 'A floating static route is given an administrative distance higher than that of the route it backs up, so it stays out of the routing table while that route exists. RIP routes have a distance of 120, and only 125 lies above it. The other commands, including the one that keeps the default distance of a static route, give the static route a lower distance than RIP''s, so it would replace the RIP route at once.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (138, 1, 'ip route 10.0.0.0 255.0.0.0 192.168.2.1 110', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (138, 2, 'ip route 10.0.0.0 255.0.0.0 192.168.2.1 100', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (138, 3, 'ip route 10.0.0.0 255.0.0.0 192.168.2.1 125', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (138, 4, 'ip route 10.0.0.0 255.0.0.0 192.168.2.1', 0);

-- Q144: Distance-vector loop prevention
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (144, 4, 'Which three mechanisms help prevent routing loops in distance-vector routing protocols? (Choose three.)', 'M', 'NA', 'Split horizon stops a router from advertising a route back out the interface it was learned on, route poisoning advertises a failed route with an unreachable metric, and hold-down timers ignore less attractive news about a failed route for a while. DR election and the SPF calculation are not loop-prevention features of distance-vector protocols; they belong to protocols in which every router holds a full map of its area.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (144, 1, 'Route poisoning', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (144, 2, 'Designated router election', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (144, 3, 'The SPF algorithm', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (144, 4, 'Split horizon', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (144, 5, 'Hold-down timers', 1);

-- Q148: RIP passive interface
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (148, 4, 'What is the effect of the command passive-interface GigabitEthernet0/1 under router rip?', 'S', 'NA', 'A passive interface sends no RIP updates, which is useful toward LANs without routers. Its network is still included in the updates sent out the other interfaces, and RIP updates received on it are still processed.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (148, 1, 'RIP ignores all updates received on that interface but keeps sending its own there.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (148, 2, 'The interface is taken out of routing and no longer forwards any IP packets.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (148, 3, 'RIP stops advertising the network of that interface to every one of its other neighbours.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (148, 4, 'RIP sends no updates out that interface but still advertises its network on the others.', 1);

-- Q155: No matching route
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (155, 4, 'A router receives a packet for which it has no matching route and no default route. What does it do?', 'S', 'NA', 'A router never floods or holds packets it cannot route. Without a matching route or a default route it discards the packet and tells the source with an ICMP Destination Unreachable message; a Redirect only points the source to a better router on its own segment.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (155, 1, 'It holds the packet in a buffer until a routing protocol learns a matching route.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (155, 2, 'It drops the packet and sends an ICMP Redirect message to the source.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (155, 3, 'It drops the packet and sends an ICMP Destination Unreachable message to the source.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (155, 4, 'It sends the packet back to the previous hop so that that router can try another path.', 0);

-- Q160: Static routing traits
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (160, 4, 'Which two statements describe static routing compared with dynamic routing? (Choose two.)', 'M', 'NA', 'Static routes are predictable and cost no overhead, which suits small networks and stub networks with one exit. Each change must be configured by hand, so they scale poorly and do not re-route around failures unless backup (floating) static routes are configured.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (160, 1, 'It does not adapt automatically when the topology changes.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (160, 2, 'It finds alternate paths automatically as soon as a link fails.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (160, 3, 'It has a default administrative distance of 120.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (160, 4, 'It scales better than dynamic routing in large networks.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (160, 5, 'It uses no bandwidth or CPU time for exchanging routing updates.', 1);

-- Q167: Routing table entries
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (167, 4, 'Which two pieces of information does a router need at least to forward a packet toward a remote network? (Choose two.)', 'M', 'NA', 'Every route consists of a destination prefix and a way to reach it, either a next-hop IP address or an exit interface (or both). The router resolves the next hop''s MAC address itself, and the destination host''s MAC address or ports play no part in routing.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (167, 1, 'The router ID of every router along the whole path', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (167, 2, 'The next-hop address or the exit interface', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (167, 3, 'The MAC address of the destination host', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (167, 4, 'The destination host''s TCP port', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (167, 5, 'The destination network and its prefix length', 1);

-- Q174: Equal-cost load balancing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (174, 4, 'OSPF finds two paths to the same network with the same cost. What does the router do by default?', 'S', 'NA', 'By default a router installs up to four equal-cost paths for OSPF (maximum-paths changes the number) and shares the traffic between them. Unequal-cost load balancing is only possible with EIGRP, using the variance command.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (174, 1, 'It installs only the path through the neighbour with the highest router ID.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (174, 2, 'It installs only the path that was learned first.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (174, 3, 'It installs neither route until the costs differ.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (174, 4, 'It installs both routes and load-balances across them.', 1);
