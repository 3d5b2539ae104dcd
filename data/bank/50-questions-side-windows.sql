-- Sample questions answered with sub-questions, in the router simulator or by
-- placing labels on a picture (QIds 301-399): testlets ('TL'), simlets ('SML'),
-- router simulations ('SIM') and picture drag-and-drop questions ('DT1'),
-- with exhibits on some questions. Pictures are drawn from data/questionpictures.

------------------------------------------------------------------------------
-- Testlets
------------------------------------------------------------------------------

-- Q301: branch office addressing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (301, 2, 'Read the scenario and answer the questions about the branch office addressing plan.', 'TL', 'pictures/exhibit-branch.jpg', 'A /26 mask (255.255.255.192) leaves 6 host bits, which gives 2^6 - 2 = 62 usable addresses per subnet. The /26 subnets of 192.168.10.0/24 start at .0, .64, .128 and .192; the first usable host of the second subnet is 192.168.10.65 and its broadcast address is 192.168.10.127. A default gateway must lie in the same subnet as the host.', 2);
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
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (302, 3, 'Read the scenario about the campus switches and answer the questions.', 'TL', 'pictures/exhibit-campus.jpg', 'Hosts in different VLANs are in different broadcast domains and need a router or Layer 3 switch to talk to each other. A link that carries several VLANs must be a trunk; 802.1Q tags every frame except those of the native VLAN, which is VLAN 1 unless configured otherwise.', 2);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (302, 'Switches ASW1 and ASW2 each have ports in VLAN 10 (Accounting) and VLAN 20 (Engineering). They are joined by one cable that must carry both VLANs. No router is connected yet.', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'How must the port mode of the link between ASW1 and ASW2 be set?', 'S', 302, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'An Accounting PC on ASW1 cannot reach an Engineering PC on ASW2. Which two statements explain it? (Choose two.)', 'M', 302, 0);
INSERT INTO Testlet_ScAns VALUES (302, 1, 1, 'Access port in VLAN 10', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 1, 2, 'Trunk port', 0, 1);
INSERT INTO Testlet_ScAns VALUES (302, 1, 3, 'Access port in VLAN 1', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 1, 4, 'Routed port', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 2, 1, 'The hosts are in different broadcast domains', 0, 1);
INSERT INTO Testlet_ScAns VALUES (302, 2, 2, 'Inter-VLAN routing is not configured', 0, 1);
INSERT INTO Testlet_ScAns VALUES (302, 2, 3, 'The PCs use the same subnet mask', 0, 0);
INSERT INTO Testlet_ScAns VALUES (302, 2, 4, 'Spanning tree blocks all VLAN 20 ports', 0, 0);

-- Q303: OSPF neighbours
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (303, 4, 'Read the scenario about the OSPF routers and answer the questions.', 'TL', 'NA', 'A network command of OSPF matches interface addresses with a wildcard mask, the inverse of the subnet mask: the /30 mask 255.255.255.252 gives the wildcard 0.0.0.3, so network 10.0.12.0 0.0.0.3 area 0 matches exactly the four addresses of the link. OSPF neighbours must agree on the area ID of their shared link, the hello and dead intervals, the subnet and the authentication, so a link placed in area 0 at one end and in area 1 at the other forms no adjacency.', 3);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (303, 'Routers HQ and WH are joined by a point-to-point link 10.0.12.0/30, on which HQ has the address 10.0.12.1; HQ also serves the LAN 172.16.5.0/24. HQ places the link in area 0, WH places it in area 1.', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'Which wildcard mask must the network command of HQ use to match exactly the addresses of the link?', 'S', 303, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'Why do HQ and WH not become neighbours?', 'S', 303, 0);
INSERT INTO Testlet_ScAns VALUES (303, 1, 1, '0.0.0.4', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 1, 2, '0.0.0.3', 0, 1);
INSERT INTO Testlet_ScAns VALUES (303, 1, 3, '0.0.0.252', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 1, 4, '0.0.0.255', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 2, 1, 'The area IDs differ', 0, 1);
INSERT INTO Testlet_ScAns VALUES (303, 2, 2, 'The link uses a /30 mask', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 2, 3, 'HQ also serves a LAN', 0, 0);
INSERT INTO Testlet_ScAns VALUES (303, 2, 4, 'OSPF needs a DR on serial links', 0, 0);

-- Q304: access list placement
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (304, 6, 'Read the scenario about the access lists and answer the questions.', 'TL', 'pictures/exhibit-acl.jpg', 'Standard access lists (numbers 1-99 and 1300-1999) match only the source address, so they are placed close to the destination; extended lists (100-199 and 2000-2699) match source, destination, protocol and ports and are placed close to the source. Every access list ends with an implicit deny any, so list 110 as written would block all traffic; a last statement access-list 110 permit ip any any lets the rest through. permit tcp any any would still drop UDP and ICMP, access-list 110 permit any is the form of a standard list and is refused for an extended one, and a statement of list 10 does not belong to list 110.', 2);
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (304, 'The security policy says that hosts of 10.1.1.0/24 must not reach the web server 10.3.3.10 by HTTP, while all other traffic is allowed. The administrator writes access-list 110 deny tcp 10.1.1.0 0.0.0.255 host 10.3.3.10 eq 80 and nothing else.', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'Which statement must follow the deny statement so that the list allows all other traffic?', 'S', 304, 0);
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (2, 'Which two statements about list 110 are true? (Choose two.)', 'M', 304, 0);
INSERT INTO Testlet_ScAns VALUES (304, 1, 1, 'access-list 110 permit tcp any any', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 1, 2, 'access-list 110 permit ip any any', 0, 1);
INSERT INTO Testlet_ScAns VALUES (304, 1, 3, 'access-list 110 permit any', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 1, 4, 'access-list 10 permit any', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 2, 1, 'It is an extended list', 0, 1);
INSERT INTO Testlet_ScAns VALUES (304, 2, 2, 'It is best placed near the source', 0, 1);
INSERT INTO Testlet_ScAns VALUES (304, 2, 3, 'It matches only source addresses', 0, 0);
INSERT INTO Testlet_ScAns VALUES (304, 2, 4, 'It needs a number below 100', 0, 0);

------------------------------------------------------------------------------
-- Simlets (labs in "userconf_files")
------------------------------------------------------------------------------

-- Q311: the OSPF lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (311, 4, 'Which facts about the lab routers can you read from their consoles?', 'SML', 'NA', 'show ip interface brief on R2 lists Serial0 10.1.1.2 and Serial1 10.2.2.1, and on R3 Serial0 10.2.2.2. Serial1 of R2 thus shares the subnet 10.2.2.0/30 with R3 and leads to R3. show running-config on R1 lists the vty lines with "line vty 0 4" and "password tvlab", the password telnet users give; tvpwd is the enable password of R1. The routing protocol is OSPF: show running-config lists router ospf with its network statements, and show ip route marks the routes learned from the other routers with O.', 2);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (311, 'Three routers R1, R2 and R3 are joined by serial links. Use show commands on the routers to answer the questions. The enable password of R1 is tvpwd.', 'lab-ospf.con', 3);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (311, 1, 'Which interface of R2 leads to R3?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (311, 2, 'Which password do telnet users give to reach R1 over its vty lines?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (311, 3, 'Which routing protocol runs between the routers?', 'S', 0);
INSERT INTO Simlet_Ans VALUES (311, 1, 1, 'Serial0', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 1, 2, 'Serial1', 0, 1);
INSERT INTO Simlet_Ans VALUES (311, 1, 3, 'Ethernet0', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 1, 4, 'Serial2', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 1, 'tvpwd', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 2, 'tvlab', 0, 1);
INSERT INTO Simlet_Ans VALUES (311, 2, 3, 'vtpkey', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 2, 4, 'console', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 3, 1, 'RIP', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 3, 2, 'EIGRP', 0, 0);
INSERT INTO Simlet_Ans VALUES (311, 3, 3, 'OSPF', 0, 1);
INSERT INTO Simlet_Ans VALUES (311, 3, 4, 'BGP', 0, 0);

-- Q312: the VLAN lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (312, 3, 'Inspect the switched VLAN lab through the console and answer.', 'SML', 'NA', 'R1 routes between the VLANs on a stick: its subinterface FastEthernet0/0.10 uses 802.1Q encapsulation for VLAN 10 with the address 192.168.10.1/24. The link between SW1 and SW2 is a trunk, so it carries the frames of VLAN 10 and VLAN 20.', 2);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (312, 'Router R1 connects the VLANs of switches SW1 and SW2. Inspect the devices to answer the questions.', 'lab-vlan.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (312, 1, 'Which address is the gateway of the hosts in VLAN 10?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (312, 2, 'Which two statements describe the lab? (Choose two.)', 'M', 0);
INSERT INTO Simlet_Ans VALUES (312, 1, 1, '192.168.20.1', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 1, 2, '192.168.1.1', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 1, 3, '192.168.10.1', 0, 1);
INSERT INTO Simlet_Ans VALUES (312, 1, 4, '192.168.10.254', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 2, 1, 'R1 uses 802.1Q subinterfaces', 0, 1);
INSERT INTO Simlet_Ans VALUES (312, 2, 2, 'SW1 and SW2 are joined by a trunk', 0, 1);
INSERT INTO Simlet_Ans VALUES (312, 2, 3, 'Every switch port is an access port in VLAN 1', 0, 0);
INSERT INTO Simlet_Ans VALUES (312, 2, 4, 'R1 and SW2 exchange their routes with OSPF', 0, 0);

-- Q313: the NAT lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (313, 6, 'Examine how R1 translates its private LAN in the NAT lab.', 'SML', 'NA', 'R1 translates its LAN 192.168.1.0/24 on Ethernet0 (the inside) to addresses of 200.1.1.0/29 on Serial0 (200.1.1.1/29), its link to the provider router R2: show ip route on R1 reaches the provider''s networks through 200.1.1.2 on Serial0, and show ip nat translations lists WS1 (inside local 192.168.1.10) with its static inside global address 200.1.1.5. The routers exchange routes with EIGRP: show running-config lists router eigrp 10, and show ip route marks the EIGRP routes with D.', 3);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (313, 'Router R1 connects a private LAN to the provider router R2. Inspect the configuration to answer the questions. The console password is console, and R1 asks for tvsecret to enter privileged mode.', 'lab-nat.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (313, 1, 'Which interface of R1 faces the provider?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (313, 2, 'Which EIGRP autonomous system do the routers use?', 'S', 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 1, 'Ethernet0', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 2, 'Serial0', 0, 1);
INSERT INTO Simlet_Ans VALUES (313, 1, 3, 'Serial1', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 1, 4, 'Loopback0', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 2, 1, '1', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 2, 2, '100', 0, 0);
INSERT INTO Simlet_Ans VALUES (313, 2, 3, '10', 0, 1);
INSERT INTO Simlet_Ans VALUES (313, 2, 4, '110', 0, 0);

-- Q314: the OSPF lab's LANs
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (314, 2, 'Inspect the lab routers and answer the questions about their LANs.', 'SML', 'pictures/exhibit-ospf-lab.jpg', 'R1 serves 192.168.1.0/24 on Ethernet0 (192.168.1.1) and R3 serves 192.168.3.0/24 on Ethernet0 (192.168.3.1); R2 has no LAN address. A /24 LAN has 254 usable host addresses.', 2);
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (314, 'Find the LAN interfaces of R1, R2 and R3 in the lab. The enable password of R1 is tvpwd.', 'lab-ospf.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (314, 1, 'Which network does R1 serve on its Ethernet0?', 'S', 0);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (314, 2, 'How many hosts can the LAN of R3 address?', 'S', 0);
INSERT INTO Simlet_Ans VALUES (314, 1, 1, '192.168.1.0/24', 0, 1);
INSERT INTO Simlet_Ans VALUES (314, 1, 2, '192.168.3.0/24', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 1, 3, '10.1.1.0/30', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 1, 4, '192.168.2.0/24', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 1, '126', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 2, '254', 0, 1);
INSERT INTO Simlet_Ans VALUES (314, 2, 3, '256', 0, 0);
INSERT INTO Simlet_Ans VALUES (314, 2, 4, '510', 0, 0);

------------------------------------------------------------------------------
-- Router simulations ('NA' = the default lab: R1, R2, R3, SW1 and WS1)
------------------------------------------------------------------------------

-- Q321: an interface address on the default lab
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (321, 2, 'Router simulation: give R1''s Ethernet0 an address and bring it up.', 'SIM', 'NA', 'From privileged mode (enable) enter global configuration (configure terminal), select the interface (interface ethernet 0), set the address with ip address 192.168.1.1 255.255.255.0 and enable the interface with no shutdown: until then the interface stays shut, and show ip interface brief on this console lists it with the status "down" (a real router shows administratively down for a shut interface).', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (321, 'Configure R1''s interface Ethernet 0 with the address 192.168.1.1 and the mask 255.255.255.0, and enable the interface.', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 1, 'enable', '>', 'R1', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 2, 'configure terminal', '#', 'R1', 'NA', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 3, 'interface ethernet <number>', '(config)#', 'R1', '0', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 4, 'ip address <ip> <mask>', '(config-if)#', 'R1', '192.168.1.1', '255.255.255.0');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1, CmdVal2) VALUES (321, 5, 'no shutdown', '(config-if)#', 'R1', 'NA', 'NA');

-- Q322: host name and enable secret
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (322, 6, 'Router simulation: rename R2 and protect privileged mode.', 'SIM', 'NA', 'hostname changes the prompt at once, so the next command is typed at Branch(config)#. enable secret stores the privileged-mode password as a hash, unlike enable password; when both are set the secret wins.', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (322, 'On R2 (choose it in the Exhibit diagram), set the host name to Branch, then protect privileged mode with the password Tarv3x, stored as a hash.', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 1, 'enable', '>', 'R2', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 2, 'configure terminal', '#', 'R2', 'NA');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 3, 'hostname <name>', '(config)#', 'R2', 'Branch');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES (322, 4, 'enable secret <password>', '(config)#', 'Branch', 'Tarv3x');

-- Q323: RIP on R3
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (323, 4, 'Router simulation: start RIP version 2 on R3 for the 10.0.0.0 network.', 'SIM', 'pictures/exhibit-ospf-lab.jpg', 'router rip enters the routing process, version 2 makes RIP send the subnet mask with each route (classless), and network 10.0.0.0 enables RIP on every interface whose address lies in the classful network 10.0.0.0: on R3 that is Serial0 (10.2.2.2/30), its link to R2, while Ethernet0 (192.168.3.1) stays out. show ip protocols on this console then lists "Routing Protocol is rip v2" with "Default version control: send version 2, receive version 2", Serial0 among its interfaces and, under "Routing for Networks:", "10.2.2.0", the subnet of the interface the statement matched. A real router lists the classful network there instead. The OSPF process of the lab keeps running beside it.', 2);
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
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (326, 3, 'Router simulation: add a VLAN on switch SW1.', 'SIM', 'NA', 'vlan database is the older way to create VLANs: from privileged mode it opens VLAN database mode, where vlan 30 name Sales creates VLAN 30 with the name Sales; show vlan lists it at once, and exit leaves the mode. Current switches create VLANs in global configuration mode instead, with vlan 30 followed by name Sales.', 2);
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

-- Q333: addresses in the OSPF lab (with its console)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (333, 2, 'Use the console to find the addresses and drag them onto the links of the diagram.', 'DT1', 'NA', 'show ip interface brief on each router gives the addresses: R1 Serial0 10.1.1.1, R3 Serial0 10.2.2.2 and R3 Ethernet0 192.168.3.1.', 2);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (333, 'pictures/drag-ospf-lab.jpg', 'Use the console to find the addresses and drag them onto the links of the diagram.', 'lab-ospf.con');
INSERT INTO coordinates VALUES (333, 'Label', 1, 360, 1500, 300, 1300);
INSERT INTO coordinates VALUES (333, 'Label', 1, 360, 4500, 300, 1300);
INSERT INTO coordinates VALUES (333, 'Label', 1, 1950, 6300, 300, 1300);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 1, '10.1.1.1', 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 2, '10.2.2.2', 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 3, '192.168.3.1', 3);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 4, '192.168.2.1', 0);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (333, 5, '10.1.1.3', 0);

-- Q334: Ethernet standards
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (334, 1, 'Drag each Ethernet standard onto the speed and medium it uses.', 'DT1', 'NA', 'The number in the name is the speed in Mbit/s and BASE stands for baseband signalling. T and TX mean twisted-pair copper: 10BASE-T and 100BASE-TX use two of the pairs, one for each direction, and 1000BASE-T sends and receives on all four. SX means short-wavelength light on multimode fibre. 10BASE5 is the old thick coaxial cable and fits none of the places.', 1);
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
