-- Sample questions: Switching and VLANs (category 3).

-- Q3: Unknown unicast flooding
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (3, 3, 'What happens to a frame whose destination MAC address is missing from the MAC address table of the device that receives it?', 'S', 'NA', 'An unknown unicast frame is flooded to all other ports of the VLAN. When the destination host replies, the device adds that host to its table, and later frames to it go out only one port.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (3, 1, 'It holds the frame in its buffer until the destination sends a frame and is learned.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (3, 2, 'It sends an ARP request for the destination and forwards the frame once it gets a reply.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (3, 3, 'It returns the frame out the port it arrived on so that the sender can try another path.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (3, 4, 'It floods the frame out every port in the same VLAN except the port it arrived on.', 1);

-- Q10: MAC learning
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (10, 3, 'How does a switch build its MAC address table?', 'S', 'NA', 'A switch learns passively: it reads the source MAC address of every incoming frame and ties it to the ingress port and VLAN. It never learns from destination addresses, and it needs no help from ARP or from the default gateway.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (10, 1, 'It copies the table from the default gateway, which learns the MAC addresses through ARP.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (10, 2, 'It sends ARP requests to every host on startup and stores the MAC addresses that reply.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (10, 3, 'It records the destination MAC address of each frame it forwards together with the outgoing port.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (10, 4, 'It records the source MAC address of each received frame together with the port it arrived on.', 1);

-- Q17: Store-and-forward
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (17, 3, 'Which switching method receives the entire frame and checks its FCS before it sends the frame on?', 'S', 'NA', 'Store-and-forward switching buffers the whole frame and discards it if the frame check sequence shows an error. Cut-through starts forwarding after reading the destination MAC address, and fragment-free after the first 64 bytes, so neither can drop every corrupted frame.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (17, 1, 'Store-and-forward switching', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (17, 2, 'Fragment-free switching', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (17, 3, 'Cut-through switching', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (17, 4, 'Fast-forward switching', 0);

-- Q22: Purpose of STP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (22, 3, 'Which protocol prevents Layer 2 loops when redundant links connect switches?', 'S', 'NA', 'STP builds a loop-free logical topology by placing some redundant ports in the blocking state. Without it, broadcasts would circulate endlessly (a broadcast storm) and MAC address tables would become unstable.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (22, 1, 'Spanning Tree Protocol', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (22, 2, 'Dynamic Trunking Protocol', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (22, 3, 'Link Aggregation Control Protocol', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (22, 4, 'VLAN Trunking Protocol', 0);

-- Q29: Designated port
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (29, 3, 'Two switches running spanning tree share a segment, and both reach the root bridge at the same cost. Which of their two ports on that segment becomes its designated port?', 'S', 'NA', 'On a segment whose two ports offer the same cost to the root bridge, the switch with the lower bridge ID wins, and its port becomes the designated port that forwards onto the segment; only between equal bridge IDs does the lower port ID decide. A higher priority value loses, and port numbers on their own and the order in which ports came up decide nothing.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (29, 1, 'The port of the switch with the lower bridge ID', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (29, 2, 'The port of the switch with the higher bridge priority value of the two', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (29, 3, 'The port that has the higher port number of the two', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (29, 4, 'The port that was the first of the two to come up', 0);

-- Q36: Default bridge priority
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (36, 3, 'What is the default bridge priority of a switch running IEEE 802.1D spanning tree?', 'S', 'NA', 'The default priority is 32768, the middle of its 16-bit range, which leaves room to move a switch''s priority in either direction when an administrator wants to influence the root election.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (36, 1, '0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (36, 2, '32768', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (36, 3, '65535', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (36, 4, '4096', 0);

-- Q41: switch virtual interfaces
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (41, 3, 'Which two statements about a switch virtual interface (interface vlan 10) are true? (Choose two.)', 'M', 'NA', 'A switch virtual interface is the Layer 3 interface of a VLAN inside the switch: its address lets administrators reach the switch in that VLAN, and on a multilayer switch it is the gateway that routes for the VLAN. It needs no cable of its own, carries no frames of other VLANs, and can be made for any VLAN. On a real switch it comes up only while its VLAN exists and at least one port of that VLAN is up; this console lists it as up once it has an address and no shutdown.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (41, 1, 'It needs its own physical cable to a router port in that VLAN.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (41, 2, 'It gives the switch an IP address in that VLAN, so administrators can reach it.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (41, 3, 'It carries the frames of every VLAN of the switch, like a trunk.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (41, 4, 'On a multilayer switch it can route, acting as the default gateway of its VLAN.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (41, 5, 'It can be created only for the native VLAN of a trunk, never for an access VLAN.', 0);

-- Q47: 802.1Q tag size
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (47, 3, 'How many bytes does an 802.1Q tag add to each tagged Ethernet frame?', 'S', 'NA', 'The 802.1Q tag is inserted after the source MAC address and adds 4 bytes: a 2-byte tag protocol identifier (0x8100) and 2 bytes of tag control information that hold the priority and the VLAN ID. This is why the links that carry tagged frames must accept frames slightly larger than the usual maximum. ISL, an older trunking protocol, wraps the whole frame in a 30-byte header and trailer instead.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (47, 1, '2 bytes', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (47, 2, '4 bytes', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (47, 3, '8 bytes', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (47, 4, '12 bytes', 0);

-- Q53: Native VLAN
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (53, 3, 'On an 802.1Q trunk, which frames are sent without a VLAN tag?', 'S', 'NA', '802.1Q sends the native VLAN untagged, and untagged frames received on a trunk are placed in the native VLAN. The native VLAN should match on both ends of the trunk, otherwise traffic leaks between VLANs and CDP reports a native VLAN mismatch.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (53, 1, 'Frames of the management VLAN, which carries the switch''s own traffic', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (53, 2, 'Frames of every VLAN, because only routers add VLAN tags', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (53, 3, 'Frames of the VLAN configured as the trunk''s native VLAN', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (53, 4, 'Frames of the voice VLAN, so that IP phones can read them', 0);

-- Q58: Access port VLAN
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (58, 3, 'Which interface command places an access port into VLAN 20?', 'S', 'NA', 'In interface configuration mode, switchport access vlan 20 assigns the access port to VLAN 20. The VLAN must exist first: on this console a switch without VLAN 20 answers "This Vlan number doesn''t exist,so you cant assign this no. to a port" and leaves the port where it was. switchport trunk native vlan sets the untagged VLAN of a trunk, and neither switchport mode vlan nor vlan 20 access is a command.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (58, 1, 'switchport mode vlan 20', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (58, 2, 'switchport trunk native vlan 20', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (58, 3, 'vlan 20 access', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (58, 4, 'switchport access vlan 20', 1);

-- Q65: Benefits of VLANs
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (65, 3, 'Which two are benefits of using VLANs? (Choose two.)', 'M', 'NA', 'Each VLAN is its own broadcast domain, so broadcasts stay within the group of ports that needs them, and users can be grouped by function rather than by location. The other three options are not effects of VLANs.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (65, 1, 'They group users logically, independent of their physical location.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (65, 2, 'They remove the need for spanning tree.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (65, 3, 'They reduce the size of broadcast domains.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (65, 4, 'They make every port part of the same collision domain.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (65, 5, 'They remove the need for routing between departments.', 0);

-- Q71: Inter-VLAN routing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (71, 3, 'Hosts in VLAN 10 and VLAN 20 are connected to the same switch but cannot communicate with each other. What is required?', 'S', 'NA', 'Different VLANs are different IP subnets and broadcast domains, so traffic between them must be routed. Common designs are router-on-a-stick with 802.1Q subinterfaces, or switched virtual interfaces (SVIs) on a multilayer switch.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (71, 1, 'An 802.1Q trunk that carries both VLANs between their ports', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (71, 2, 'Both VLANs placed in the same VTP domain with the same revision', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (71, 3, 'A crossover cable that links one access port of each VLAN', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (71, 4, 'A router or a multilayer switch that routes between the VLANs', 1);

-- Q77: Router-on-a-stick
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (77, 3, 'On a router subinterface FastEthernet0/0.10 that routes for VLAN 10 over an 802.1Q trunk, which command ties the subinterface to VLAN 10?', 'S', 'NA', 'On a router, each subinterface is assigned to a VLAN with encapsulation dot1q followed by the VLAN ID, and then given an IP address that acts as the default gateway for that VLAN. The switch port facing the router must be a trunk.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (77, 1, 'vlan 10', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (77, 2, 'switchport access vlan 10', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (77, 3, 'encapsulation dot1q 10', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (77, 4, 'ip vlan 10 dot1q', 0);

-- Q84: Trunk configuration
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (84, 3, 'Which two interface commands configure a switch port as a static 802.1Q trunk on a switch that supports both ISL and 802.1Q? (Choose two.)', 'M', 'NA', 'On switches that support both trunking protocols, the encapsulation must be chosen before the port can be set to trunk mode. encapsulation dot1q without the switchport keyword is not a switch port command, switchport trunk encapsulation isl chooses the other trunking protocol, and vlan database is an old way of creating VLANs.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (84, 1, 'switchport trunk encapsulation isl', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (84, 2, 'encapsulation dot1q', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (84, 3, 'switchport trunk encapsulation dot1q', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (84, 4, 'vlan database', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (84, 5, 'switchport mode trunk', 1);

-- Q91: VTP transparent mode
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (91, 3, 'Which VTP mode lets a switch create, change and delete VLANs that stay local to it, while it still forwards VTP advertisements to other switches?', 'S', 'NA', 'Only a transparent switch keeps the VLANs it creates to itself: it does not advertise its own VLANs and does not synchronise to the advertisements it receives. It still relays those advertisements out its trunks, in VTP version 1 only when their domain name and version match its own, in version 2 whatever their domain. A server or client synchronises its VLAN database with the rest of the domain, and a switch in off mode (VTP version 3) relays no advertisements at all.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (91, 1, 'Server', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (91, 2, 'Transparent', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (91, 3, 'Off (VTP version 3)', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (91, 4, 'Client', 0);

-- Q98: VTP client mode
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (98, 3, 'In which VTP mode can a switch not create, change or delete VLANs?', 'S', 'NA', 'A VTP client takes its VLAN list from the advertisements of a server in its domain and refuses local VLAN changes. VLANs are created on a server, which advertises them to the domain. Primary is not a mode of its own: in VTP version 3 it marks the one server that may change the domain''s VLANs.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (98, 1, 'Client', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (98, 2, 'Primary', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (98, 3, 'Transparent', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (98, 4, 'Server', 0);

-- Q104: MAC address table
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (104, 3, 'Which two statements about the MAC address table of a switch are true? (Choose two.)', 'M', 'NA', 'The table ties each MAC address to the port and VLAN where it was seen. Dynamic entries are removed after the aging time, 300 seconds by default, unless traffic refreshes them, while static entries never age out. Mapping IP addresses to MAC addresses is the job of the ARP cache, and broadcasts are flooded to all ports of the VLAN.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (104, 1, 'Each entry ties a MAC address to a port within a VLAN.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (104, 2, 'Dynamic entries age out after 300 seconds of inactivity by default.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (104, 3, 'Static entries are removed when the aging time expires.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (104, 4, 'The table maps IP addresses to MAC addresses.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (104, 5, 'Broadcast frames are forwarded only to ports listed in the table.', 0);

-- Q110: Root port selection
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (110, 3, 'How does a non-root switch choose its root port?', 'S', 'NA', 'Each non-root switch has exactly one root port, the port with the lowest cumulative cost to the root bridge. Remaining ties are broken by the sender''s bridge ID, then by the sender''s port priority and port number.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (110, 1, 'It picks the port with the highest bandwidth regardless of cost.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (110, 2, 'It picks the port with the highest port priority.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (110, 3, 'It picks the port on which the most BPDUs arrive.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (110, 4, 'It picks the port with the lowest total path cost to the root bridge.', 1);

-- Q117: STP port cost
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (117, 3, 'What is the default IEEE 802.1D (short method) spanning-tree cost of a 100 Mbps link?', 'S', 'NA', 'The short-method costs are 100 for 10 Mbps, 19 for 100 Mbps, 4 for 1 Gbps and 2 for 10 Gbps. The root path cost is the sum of the costs of the links on the way to the root bridge.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (117, 1, '100', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (117, 2, '10', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (117, 3, '4', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (117, 4, '19', 1);

-- Q122: PortFast
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (122, 3, 'What does the spanning-tree PortFast feature do?', 'S', 'NA', 'PortFast lets a port that connects an end device forward at once instead of waiting twice the forward delay (30 seconds) before it forwards. It should be enabled only on ports to hosts, servers or printers, because a loop through a PortFast port forms before STP can block it; BPDU Guard is often added as a safeguard.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (122, 1, 'It raises the speed and duplex of the port to the highest values that both ends support.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (122, 2, 'It disables spanning tree on every trunk port of the switch so that trunks come up at once.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (122, 3, 'It lets an access port forward at once instead of waiting through the forward delay.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (122, 4, 'It makes the switch the root bridge for the VLAN of the port on which it is enabled.', 0);

-- Q128: Rapid STP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (128, 3, 'Which two statements about Rapid Spanning Tree Protocol (IEEE 802.1w) are true? (Choose two.)', 'M', 'NA', 'RSTP reaches a stable topology in a few seconds by using a handshake on point-to-point links instead of timers. It needs only three port states instead of five and adds the alternate and backup roles for ready replacement paths. It is an IEEE standard and falls back to 802.1D behaviour on ports that talk to legacy switches.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (128, 1, 'It cannot interoperate with IEEE 802.1D switches.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (128, 2, 'It works only on ports that connect end hosts.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (128, 3, 'It uses five port states, the same as IEEE 802.1D.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (128, 4, 'It converges much faster than IEEE 802.1D.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (128, 5, 'It defines the alternate and backup port roles.', 1);

-- Q134: show vlan brief
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (134, 3, 'Which command shows the VLANs configured on a switch together with the access ports assigned to each?', 'S', 'NA', 'show vlan brief lists each VLAN''s number, name, status and access ports. Trunk ports do not appear in it; show interfaces trunk lists them.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (134, 1, 'show mac address-table', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (134, 2, 'show spanning-tree', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (134, 3, 'show vlan brief', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (134, 4, 'show interfaces trunk', 0);

-- Q139: Extended system ID
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (139, 3, 'Which two statements about a switch that uses the spanning-tree extended system ID are true? (Choose two.)', 'M', 'NA', 'The extended system ID splits the 16 priority bits of the bridge ID into a 4-bit priority and a 12-bit field that holds the VLAN number. The switch can therefore use one MAC address for all VLANs and still send a different bridge ID in each: the priority it shows is the configured value plus the VLAN number, and the configurable part moves in steps of 4096. The MAC address remains the tie-breaker.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (139, 1, 'It uses a different MAC address in the bridge ID of every VLAN.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (139, 2, 'It adds the VLAN number to its bridge priority for each VLAN.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (139, 3, 'It shows the same bridge priority value in every VLAN.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (139, 4, 'Its bridge priority can be set only in multiples of 4096.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (139, 5, 'It breaks ties with its management IP address instead of its MAC address.', 0);

-- Q146: Default VLAN
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (146, 3, 'To which VLAN do all ports of a switch belong in its factory default configuration?', 'S', 'NA', 'Every port is an access port in VLAN 1 by default, and VLAN 1 is also the default native and management VLAN. VLAN 1 cannot be deleted; VLANs 1002 to 1005 are reserved for legacy Token Ring and FDDI.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (146, 1, 'VLAN 0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (146, 2, 'VLAN 1002', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (146, 3, 'VLAN 99', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (146, 4, 'VLAN 1', 1);

-- Q153: STP convergence time
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (153, 3, 'With default 802.1D timers, about how long does it take a blocking port to start forwarding after an indirect link failure, when the switch simply stops receiving the root bridge''s BPDUs?', 'S', 'NA', 'The switch first waits for the max age timer (20 seconds) to expire, then spends the forward delay (15 seconds) twice, once in each of the two transitional states before forwarding. That totals 50 seconds, one of the reasons Rapid STP was developed.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (153, 1, '50 seconds', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (153, 2, '30 seconds', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (153, 3, '15 seconds', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (153, 4, '2 seconds', 0);

-- Q158: Creating a named VLAN
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (158, 3, 'Which commands create VLAN 40 and name it Labs in global configuration mode?', 'S', 'NA', 'On a real switch the global command vlan 40 opens VLAN configuration mode (the prompt ends in (config-vlan)#), where name Labs gives the VLAN its name. interface vlan 40 creates a Layer 3 switched virtual interface instead, switchport access vlan only assigns a port to a VLAN, and name vlan is no command. This console has no vlan command in global configuration mode: after configure terminal, vlan 40 answers "Command Not Found". Here a VLAN is made in VLAN database mode instead: vlan database in privileged mode, then vlan 40 name Labs.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (158, 1, 'interface vlan 40, then description Labs', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (158, 2, 'switchport access vlan 40 Labs', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (158, 3, 'vlan 40, then name Labs', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (158, 4, 'name vlan 40 Labs, then exit', 0);

-- Q165: Trunk not forming
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (165, 3, 'Two switches are connected by a link on which both ends are configured with switchport mode dynamic auto. Which two statements are true? (Choose two.)', 'M', 'NA', 'A port in dynamic auto only agrees to trunk when the other side asks, so two dynamic auto ports stay access ports. If one side is set to trunk or dynamic desirable, DTP negotiation forms the trunk.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (165, 1, 'The link will become a trunk immediately.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (165, 2, 'The link becomes an ISL trunk by default.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (165, 3, 'Setting one end to switchport mode trunk would form a trunk.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (165, 4, 'Dynamic auto actively sends DTP messages asking to trunk.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (165, 5, 'The link will not become a trunk.', 1);

-- Q172: EtherChannel
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (172, 3, 'What is the main benefit of bundling several parallel switch links into an EtherChannel?', 'S', 'NA', 'Without EtherChannel, STP blocks all but one of the parallel links. As one logical port, the bundle uses all members for load sharing, and losing a single member link does not change the spanning-tree topology. LACP (802.3ad) or PAgP negotiates the bundle.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (172, 1, 'All links carry traffic as one logical port, and losing one does not change the STP topology.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (172, 2, 'It removes the need to configure trunking on the links, because the bundle trunks by itself.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (172, 3, 'Each link of the bundle becomes a separate VLAN, which keeps the traffic types apart.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (172, 4, 'It increases the maximum frame size on the links so that fewer frames need to be sent.', 0);
