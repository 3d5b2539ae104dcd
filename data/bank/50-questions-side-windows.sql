-- Sample questions answered with sub-questions, in the router simulator or by
-- placing labels on a picture (QIds 301-399): testlets ('TL'), simlets ('SML'),
-- router simulations ('SIM') and picture drag-and-drop questions ('DT1'),
-- with exhibits on some questions. Pictures are drawn from data/questionpictures.

------------------------------------------------------------------------------
-- Testlets
------------------------------------------------------------------------------

-- Q301: branch office addressing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (301, 2, 'Read the scenario and answer the questions about the branch office addressing plan.', 'TL', 'pictures/exhibit-branch.jpg', 'A /26 prefix leaves 6 host bits, which gives 2^6 - 2 = 62 usable addresses per subnet. The /26 subnets of 192.168.10.0/24 start at .0, .64, .128 and .192; the first usable host of the second subnet is 192.168.10.65 and its broadcast address is 192.168.10.127. A default gateway must lie in the same subnet as the host.', 2);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (301, 'The branch office received the block 192.168.10.0/24. The administrator divides it into /26 subnets: the first subnet for the staff LAN, the second for the guest LAN, the third for servers. Router BR1 takes the first usable address of every subnet as its interface address.', 3, 'pictures/testlet-branch.jpg');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'How many usable host addresses does each /26 subnet provide?', 'S', 301, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'Which address does BR1 use on the guest LAN?', 'S', 301, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (3, 'Which two addresses can a guest laptop use with BR1 as its gateway? (Choose two.)', 'M', 301, 0);
INSERT INTO Testlet_ScAns VALUES (301, 1, 1, '30', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 1, 2, '62', 0, 1);
INSERT INTO Testlet_ScAns VALUES (301, 1, 3, '64', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 1, 4, '126', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 2, 1, '192.168.10.1', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 2, 2, '192.168.10.65', 0, 1);
INSERT INTO Testlet_ScAns VALUES (301, 2, 3, '192.168.10.64', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 2, 4, '192.168.10.129', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 3, 1, '192.168.10.70', 0, 1);
INSERT INTO Testlet_ScAns VALUES (301, 3, 2, '192.168.10.127', 0, 0);
INSERT INTO Testlet_ScAns VALUES (301, 3, 3, '192.168.10.126', 0, 1);
INSERT INTO Testlet_ScAns VALUES (301, 3, 4, '192.168.10.130', 0, 0);

-- Q302: campus switching
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (302, 3, 'Read the scenario about the campus switches and answer the questions.', 'TL', 'pictures/exhibit-campus.jpg', 'switchport trunk allowed vlan 10 on the port of the link limits the VLANs that the link carries to VLAN 10: the VLAN 20 frames of ASW1 stay on ASW1, while the Accounting PCs keep reaching each other across the link. VLAN 20 itself stays in the VLAN database of ASW1. switchport trunk native vlan 10 does not limit the VLANs of the link, switchport access vlan 10 would turn the port into an access port, and no vlan 20 would delete the VLAN for the Engineering ports of ASW1 as well.', 2);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (302, 'Switches ASW1 and ASW2 each have ports in VLAN 10 (Accounting) and VLAN 20 (Engineering), and they are joined by one link that carries both VLANs. The Engineering PCs of ASW2 move to another building, so ASW1 is to stop sending VLAN 20 frames across the link, without touching its own Engineering ports.', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'Which command, entered on the port of ASW1 that leads to ASW2, does it?', 'S', 302, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'Which two statements are true once the command is in place? (Choose two.)', 'M', 302, 0);
INSERT INTO Testlet_ScAns VALUES (302, 1, 1, 'switchport trunk native vlan 10', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 1, 2, 'switchport trunk allowed vlan 10', 0, 1);
INSERT INTO Testlet_ScAns VALUES (302, 1, 3, 'switchport access vlan 10', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 1, 4, 'no vlan 20', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 2, 1, 'The Accounting PCs of both switches still reach each other', 0, 1);
INSERT INTO Testlet_ScAns VALUES (302, 2, 2, 'VLAN 20 frames from ASW1 no longer cross the link', 0, 1);
INSERT INTO Testlet_ScAns VALUES (302, 2, 3, 'VLAN 20 is deleted from the VLAN database of ASW1', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 2, 4, 'The Engineering PCs of ASW1 lose their VLAN', 0, 0);

-- Q303: OSPF on a shared segment
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (303, 4, 'Read the scenario about the OSPF routers and answer the questions.', 'TL', 'NA', 'A network command of OSPF matches interface addresses with a wildcard mask, the inverse of the subnet mask: the /29 mask 255.255.255.248 gives the wildcard 0.0.0.7, so network 10.0.12.0 0.0.0.7 area 0 matches exactly the eight addresses of the segment. OSPF runs only on the interfaces that a network command matches and advertises only their networks: with that one statement HQ forms its adjacency with WH on the segment, but its LAN 172.16.5.0/24 stays out of OSPF, so WH has no route to it.', 3);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (303, 'Routers HQ and WH share the Ethernet segment 10.0.12.0/29, on which HQ has the address 10.0.12.1 and WH the address 10.0.12.2; HQ also serves the LAN 172.16.5.0/24. Both routers run OSPF in area 0, and HQ is to be given a single network command for the segment.', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'Which wildcard mask must the network command of HQ use to match exactly the addresses of the segment?', 'S', 303, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'HQ has no other network command. What does WH learn about 172.16.5.0/24?', 'S', 303, 0);
INSERT INTO Testlet_ScAns VALUES (303, 1, 1, '0.0.0.8', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 1, 2, '0.0.0.7', 0, 1);
INSERT INTO Testlet_ScAns VALUES (303, 1, 3, '0.0.0.248', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 1, 4, '0.0.0.255', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 2, 1, 'Nothing: the LAN is not in OSPF', 0, 1);
INSERT INTO Testlet_ScAns VALUES (303, 2, 2, 'A route marked O through 10.0.12.1', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 2, 3, 'A default route through HQ', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 2, 4, 'A connected route marked C', 0, 0);

-- Q304: where an access list acts
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (304, 6, 'Read the scenario about the access lists and answer the questions.', 'TL', 'pictures/exhibit-acl.jpg', 'An extended list belongs close to the source: inbound on RA''s interface toward 10.1.1.0/24 it drops the unwanted packets before they cross the link to RB, while the other traffic of the LAN goes on as before. An interface takes one IPv4 list per direction, so a second ip access-group ... in on the same interface replaces list 110 with list 120; a list is never appended to another. To filter both services, the statements belong in one list.', 2);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (304, 'The hosts of 10.1.1.0/24 must not reach the web server 10.3.3.10 by web traffic; the rest of their traffic must pass. The administrator writes extended list 110 for it and applies it on RA with ip access-group 110 in on the interface toward 10.1.1.0/24. Later a second extended list, 120, is written that denies the same hosts Telnet sessions to RB and permits all other traffic.', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'Why does list 110 belong on RA, inbound from the LAN, rather than on RB?', 'S', 304, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'The administrator then enters ip access-group 120 in on the same interface of RA. Which two statements are true? (Choose two.)', 'M', 304, 0);
INSERT INTO Testlet_ScAns VALUES (304, 1, 1, 'It drops the packets before they cross the RA-RB link', 0, 1);
INSERT INTO Testlet_ScAns VALUES (304, 1, 2, 'An extended list may only be applied inbound', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 1, 3, 'RB cannot filter the packets of a remote LAN', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 1, 4, 'On RB it would also block all replies of the server', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 2, 1, 'List 120 replaces list 110 on the interface', 0, 1);
INSERT INTO Testlet_ScAns VALUES (304, 2, 2, 'Web traffic to the server is no longer filtered', 0, 1);
INSERT INTO Testlet_ScAns VALUES (304, 2, 3, 'RA checks list 110 first and then list 120 as well', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 2, 4, 'List 120 is added to the end of list 110 on RA', 0, 0);

------------------------------------------------------------------------------
-- Simlets (labs in "userconf_files")
------------------------------------------------------------------------------

-- Q311: the OSPF lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (311, 4, 'Which facts about the lab routers can you read from their consoles?', 'SML', 'NA', 'show running-config on R1 lists "redistribute static metric 20 subnets" under router ospf 1, which names the kind of routes R1 redistributes. It also lists the vty lines with "line vty 0 4" and "password tvlab", the password telnet users give; tvpwd is the enable password of R1. The routing protocol is OSPF: show running-config lists router ospf with its network statements, and the routing table marks the routes learned from the other routers with O.', 2);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (311, 'Three routers R1, R2 and R3 are joined by serial links. Use show commands on the routers to answer the questions. The enable password of R1 is tvpwd.', 'lab-ospf.con', 3);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (311, 1, 'Which kind of routes does R1 redistribute into its routing protocol?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (311, 2, 'Which password do telnet users give to reach R1 over its vty lines?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (311, 3, 'Which routing protocol runs between the routers?', 'S', 0);
INSERT INTO Simlet_Ans VALUES (311, 1, 1, 'Connected', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 1, 2, 'Static', 0, 1);
INSERT INTO Simlet_Ans VALUES (311, 1, 3, 'RIP', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 1, 4, 'EIGRP', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 1, 'tvpwd', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 2, 'console', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 3, 'vtpkey', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 4, 'tvlab', 0, 1);
INSERT INTO Simlet_Ans VALUES (311, 3, 1, 'RIP', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 3, 2, 'EIGRP', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 3, 3, 'OSPF', 0, 1);
INSERT INTO Simlet_Ans VALUES (311, 3, 4, 'BGP', 0, 0);

-- Q312: the VLAN lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (312, 3, 'Inspect the switched VLAN lab through the console and answer.', 'SML', 'NA', 'The VLAN list of SW1 shows fa0/2 under VLAN 10, SALES, and no port under VLAN 20, ENGINEERING. R1''s subinterface FastEthernet0/0.10 serves VLAN 10 over 802.1Q. show interfaces trunk on SW1 lists its ports fa0/1 and fa0/12 with the encapsulation "802.1q" and the status "trunking": one leads to R1, the other to SW2, so SW1 and SW2 are joined by a trunk.', 2);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (312, 'Router R1 connects the VLANs of switches SW1 and SW2. Inspect the devices to answer the questions.', 'lab-vlan.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (312, 1, 'Which VLAN, by its name, is port FastEthernet0/2 of SW1 in?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (312, 2, 'Which two statements describe the lab? (Choose two.)', 'M', 0);
INSERT INTO Simlet_Ans VALUES (312, 1, 1, 'default', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 1, 2, 'ENGINEERING', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 1, 3, 'SALES', 0, 1);
INSERT INTO Simlet_Ans VALUES (312, 1, 4, 'MGMT', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 2, 1, 'R1 uses 802.1Q subinterfaces', 0, 1);
INSERT INTO Simlet_Ans VALUES (312, 2, 2, 'SW1 and SW2 are joined by a trunk', 0, 1);
INSERT INTO Simlet_Ans VALUES (312, 2, 3, 'Every switch port is an access port in VLAN 10', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 2, 4, 'R1 and SW2 exchange their routes with OSPF', 0, 0);

-- Q313: the NAT lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (313, 6, 'Examine how R1 translates its private LAN in the NAT lab.', 'SML', 'NA', 'show ip nat translations on R1 lists the address of WS1, 192.168.1.10, beside 200.1.1.5, the public address that a fixed entry of the configuration of R1 keeps for it. The pool POOL1 begins at 200.1.1.3; R1 lends its addresses to the other hosts of its LAN only while they send. R1''s Serial0 holds 200.1.1.1, and 200.1.1.2 is the provider router R2. show ip protocols lists "eigrp 10": both routers run EIGRP with the autonomous system number 10.', 3);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (313, 'Router R1 connects a private LAN to the provider router R2. Inspect the configuration to answer the questions. The console password is console, and R1 asks for tvsecret to enter privileged mode.', 'lab-nat.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (313, 1, 'Which public address stands for WS1 at all times?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (313, 2, 'Which EIGRP autonomous system do the routers use?', 'S', 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 1, '200.1.1.1', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 2, '200.1.1.3', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 3, '200.1.1.2', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 4, '200.1.1.5', 0, 1);
INSERT INTO Simlet_Ans VALUES (313, 2, 1, '1', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 2, 2, '100', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 2, 3, '10', 0, 1);
INSERT INTO Simlet_Ans VALUES (313, 2, 4, '110', 0, 0);

-- Q314: R1 of the OSPF lab: its interfaces and routes (the IPv6 address, which the diagram does not list)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (314, 2, 'Inspect R1 in the lab and answer the questions about its interfaces and routes.', 'SML', 'pictures/exhibit-ospf-lab.jpg', 'show running-config on R1 lists the IPv6 address 2001:0db8:0000:0001:0000:0000:0000:0001 under interface Ethernet0, which is 2001:DB8:0:1::1 written short; show ipv6 interface ethernet 0 gives the same address as its global unicast address. The network diagram lists only the IPv4 addresses of R1. The routing table of R1 says that its gateway of last resort is not set: R1 has no default route, and its other routes all lead to the networks of the lab.', 2);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (314, 'Use show commands on R1 to answer the questions. The enable password of R1 is tvpwd.', 'lab-ospf.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (314, 1, 'Which IPv6 address does Ethernet0 of R1 hold?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (314, 2, 'What does the routing table of R1 give as its gateway of last resort?', 'S', 0);
INSERT INTO Simlet_Ans VALUES (314, 1, 1, '2001:DB8:0:3::1', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 1, 2, '2001:DB8:0:1::1', 0, 1);
INSERT INTO Simlet_Ans VALUES (314, 1, 3, '2001:DB8:1::1', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 1, 4, 'None: Ethernet0 has no IPv6 address', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 1, '10.1.1.2', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 2, '192.168.1.1', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 3, '10.2.2.2', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 4, 'Not set', 0, 1);

------------------------------------------------------------------------------
-- Router simulations ('NA' = the default lab: R1, R2, R3, SW1 and WS1)
------------------------------------------------------------------------------

-- Q321: an interface address on the default lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (321, 2, 'Router simulation: give R1''s Ethernet0 an address and bring it up.', 'SIM', 'NA', 'From privileged mode (enable) enter global configuration (configure terminal), select the interface (interface ethernet 0), set the address with ip address 192.168.50.1 255.255.255.0 and enable the interface with no shutdown: until then the interface stays shut, which this console shows with the status "down" (a real router shows administratively down for a shut interface).', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (321, 'Configure R1''s interface Ethernet 0 with the address 192.168.50.1 and the mask 255.255.255.0, and enable the interface.', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 1, 'enable', '>', 'R1', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 2, 'configure terminal', '#', 'R1', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 3, 'interface ethernet <number>', '(config)#', 'R1', '0', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 4, 'ip address <ip> <mask>', '(config-if)#', 'R1', '192.168.50.1', '255.255.255.0');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 5, 'no shutdown', '(config-if)#', 'R1', 'NA', 'NA');

-- Q322: host name and enable secret
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (322, 6, 'Router simulation: rename R2 and protect privileged mode.', 'SIM', 'NA', 'hostname changes the prompt at once, so the next command is typed at Branch(config)#. enable secret stores the privileged-mode password as a hash, unlike enable password.', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (322, 'On R2 (choose it in the Exhibit diagram), set the host name to Branch, then protect privileged mode with the password Tarv3x, stored as a hash.', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 1, 'enable', '>', 'R2', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 2, 'configure terminal', '#', 'R2', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 3, 'hostname <name>', '(config)#', 'R2', 'Branch');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 4, 'enable secret <password>', '(config)#', 'Branch', 'Tarv3x');

-- Q323: RIP on R3
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (323, 4, 'Router simulation: start RIP version 2 on R3 for the 10.0.0.0 network.', 'SIM', 'pictures/exhibit-ospf-lab.jpg', 'router rip enters the routing process, version 2 switches the process to RIP version 2, and network 10.0.0.0 enables RIP on every interface of R3 whose address lies in the classful network 10.0.0.0: its serial link to R2, while its LAN interface stays out. show ip protocols on this console then lists "Routing Protocol is rip v2" with "Default version control: send version 2, receive version 2", Serial0 among its interfaces and, under "Routing for Networks:", "10.2.2.0", the subnet of the interface the statement matched. A real router lists the classful network there instead. The routing process the lab already runs keeps running beside RIP.', 2);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (323, 'On R3 (choose it in the Exhibit diagram), start RIP, switch it to version 2 and advertise the classful network 10.0.0.0.', 'lab-ospf.con');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (323, 1, 'enable', '>', 'R3', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (323, 2, 'configure terminal', '#', 'R3', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (323, 3, 'router rip', '(config)#', 'R3', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (323, 4, 'version 2', '(config-router)#', 'R3', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (323, 5, 'network <network>', '(config-router)#', 'R3', '10.0.0.0');

-- Q324: an interface description
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (324, 5, 'Router simulation: document R1''s serial link to R2.', 'SIM', 'NA', 'An interface description is free text that the running configuration lists under its interface (show running-config); it changes nothing in the forwarding. In the default lab R1''s Serial 0 is the link to R2.', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (324, 'Give R1''s interface Serial 0 the description Link-to-R2.', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (324, 1, 'enable', '>', 'R1', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (324, 2, 'configure terminal', '#', 'R1', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (324, 3, 'interface serial <number>', '(config)#', 'R1', '0', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (324, 4, 'description <text>', '(config-if)#', 'R1', 'Link-to-R2', 'NA');

-- Q325: saving the configuration
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (325, 1, 'Router simulation: keep R1''s configuration across a reload.', 'SIM', 'NA', 'The running configuration lives in RAM and is lost at a reload. copy running-config startup-config (copy run start for short) writes it to NVRAM as the startup configuration, which the router loads when it starts; the console saves it at once and shows the prompt again. write memory is the older command that saves it the same way.', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (325, 'Look at R1''s running configuration, then save it with the copy command so that it survives a reload.', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response) VALUES (325, 1, 'enable', '>', 'R1', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response) VALUES (325, 2, 'show running-config', '#', 'R1', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response) VALUES (325, 3, 'copy running-config startup-config', '#', 'R1', 'NA');

-- Q326: a VLAN on SW1
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (326, 3, 'Router simulation: add a VLAN on switch SW1.', 'SIM', 'NA', 'vlan database is the older way to create VLANs: from privileged mode it opens VLAN database mode, where vlan 30 name Sales creates VLAN 30 with the name Sales; show vlan lists it at once, and exit leaves the mode.', 2);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (326, 'Create VLAN 30 named Sales on SW1 with the older VLAN database method (choose SW1 in the Exhibit diagram).', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2) VALUES (326, 1, 'enable', '>', 'SW1', 'NA', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2) VALUES (326, 2, 'vlan database', '#', 'SW1', 'NA', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2) VALUES (326, 3, 'vlan 30 name <name>', '(vlan)#', 'SW1', 'VLAN  30  added', 'Sales', 'NA');

------------------------------------------------------------------------------
-- Picture drag-and-drop
------------------------------------------------------------------------------

-- Q331: OSI layers
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (331, 1, 'Drag each protocol data unit onto the OSI layer that uses it.', 'DT1', 'NA', 'The transport layer carries segments, the network layer packets, the data link layer frames and the physical layer bits. Data is the name used above the transport layer.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (331, 'pictures/drag-osi.jpg', 'Drag each protocol data unit onto the OSI layer that uses it.', 'NA');
INSERT INTO coordinates VALUES (331, 'Label', 1, 240, 2700, 300, 1200);
INSERT INTO coordinates VALUES (331, 'Label', 1, 840, 2700, 300, 1200);
INSERT INTO coordinates VALUES (331, 'Label', 1, 1440, 2700, 300, 1200);
INSERT INTO coordinates VALUES (331, 'Label', 1, 2040, 2700, 300, 1200);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (331, 1, 'Segment', 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (331, 2, 'Packet', 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (331, 3, 'Frame', 3);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (331, 4, 'Bit', 4);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (331, 5, 'Datagram header', 0);

-- Q332: devices of a small network
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (332, 1, 'Drag the device names onto the symbols of the diagram.', 'DT1', 'NA', 'The router joins the LAN to the WAN cloud, the switch connects the hosts of the LAN, and the work station is an end device attached to a switch port.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (332, 'pictures/drag-devices.jpg', 'Drag the device names onto the symbols of the diagram.', 'NA');
INSERT INTO coordinates VALUES (332, 'Label', 1, 1380, 600, 300, 1100);
INSERT INTO coordinates VALUES (332, 'Label', 1, 1380, 3300, 300, 1100);
INSERT INTO coordinates VALUES (332, 'Label', 1, 1380, 6000, 300, 1100);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (332, 1, 'Router', 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (332, 2, 'Switch', 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (332, 3, 'Work station', 3);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (332, 4, 'Hub', 0);

-- Q333: the routing table of R1 in the OSPF lab (with its console)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (333, 2, 'Use the console to find how the routing table of R1 lists each network of the diagram, and drag the entry onto the network.', 'DT1', 'NA', 'The routing table of R1 lists its link to R2 as directly connected (C), and the link between R2 and R3 and the LAN of R3 as learned routes with the administrative distance 110 and their metrics: [110/128] for the link, two serial links of cost 64, and [110/138] for the LAN, which adds the cost 10 of the Ethernet0 of R3.', 2);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (333, 'pictures/drag-ospf-lab.jpg', 'Use the console to find how the routing table of R1 lists each network of the diagram, and drag the entry onto the network.', 'lab-ospf.con');
INSERT INTO coordinates VALUES (333, 'Label', 1, 360, 1500, 300, 1300);
INSERT INTO coordinates VALUES (333, 'Label', 1, 360, 4500, 300, 1300);
INSERT INTO coordinates VALUES (333, 'Label', 1, 1950, 6300, 300, 1300);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 1, 'Directly connected', 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 2, '[110/128]', 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 3, '[110/138]', 3);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 4, '[110/64]', 0);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 5, '[120/2]', 0);

-- Q334: Ethernet standards
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (334, 1, 'Drag each Ethernet standard onto the speed and medium it uses.', 'DT1', 'pictures/exhibit-ethernet.jpg', 'The number in the name is the speed in Mbit/s and BASE stands for baseband signalling. T and TX mean twisted-pair copper: 10BASE-T and 100BASE-TX use two of the pairs, one for each direction, and 1000BASE-T sends and receives on all four. SX means short-wavelength light on multimode fibre. 10BASE5 is the old thick coaxial cable and fits none of the places.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (334, 'pictures/drag-ethernet.jpg', 'Drag each Ethernet standard onto the speed and medium it uses.', 'NA');
INSERT INTO coordinates VALUES (334, 'Label', 1, 240, 3300, 300, 1500);
INSERT INTO coordinates VALUES (334, 'Label', 1, 840, 3300, 300, 1500);
INSERT INTO coordinates VALUES (334, 'Label', 1, 1440, 3300, 300, 1500);
INSERT INTO coordinates VALUES (334, 'Label', 1, 2040, 3300, 300, 1500);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (334, 1, '10BASE-T', 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (334, 2, '100BASE-TX', 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (334, 3, '1000BASE-T', 3);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (334, 4, '1000BASE-SX', 4);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (334, 5, '10BASE5', 0);
