-- Sample questions of the interactive kinds, QIds 201 to 299, across the
-- categories: drag into blanks ('DT', rows in dragdroptype), fill in the blank
-- on text ('F1', FillNBlankType1) and on a picture ('F2', Type1ImagePath,
-- Coordinates1, FillNBlankType2), hotspot ('HS', ImgCoord), tree view ('TW',
-- NodeQus, NodeAns) and matching ('DT2', DragNDrop).
--
-- Row layouts the exam window relies on:
-- * DT: a blank is a run of fifteen asterisks; the rows are authored in order,
--   AnsSrNo 1..n; the row of blank k comes k-th, holds the text that belongs in
--   blank k and names that option in dispcoranssrno; further rows are
--   distractors (dispcoranssrno 0).
-- * F1: one row per blank, AnsSrNo in text order.
-- * F2: the TextBox rows of Coordinates1 and the FillNBlankType2 rows pair up
--   in authored order; places are twips inside the picture (15 per pixel).
-- * HS: the 'Image' row holds the correct area's left, top, RIGHT and BOTTOM
--   edges in CtlLeft, CtlTop, CtlWidth and CtlHeight.
-- * TW: a top-level node (Parentnodeid 0) comes before its children.
-- * DT2: the target rows come first and are the AnsCor = 1 rows; option rows
--   are numbered from 1; a row with Ansctlvisible = 0 is an extra option.
-- Pictures are drawn at build time from data/questionpictures.

-- ---------------------------------------------------------------- drag into blanks

-- Q201: what common network services do
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (201, 1,
 'Drag the protocol that provides each service into its blank.' || char(13) || char(10) ||
 'Turning a host name such as www.example.com into an IP address: ***************' || char(13) || char(10) ||
 'Sending an e-mail from a mail program to its mail server: ***************' || char(13) || char(10) ||
 'Keeping the clocks of routers and servers in step: ***************',
 'DT', 'NA', 'DNS resolves names to addresses, SMTP carries mail from a mail program to its server and between servers, and NTP synchronises clocks, which log messages and certificates rely on. SNMP reads and sets the counters and settings of managed devices, and TFTP copies files without logging in.', 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 1, 'DNS', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 2, 'SMTP', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 3, 'NTP', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 4, 'SNMP', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 5, 'TFTP', 1, 0);

-- Q202: port number ranges
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (202, 1,
 'Drag the numbers that complete the statements about TCP and UDP port numbers into the blanks.' || char(13) || char(10) ||
 'The well-known ports, on which common server applications listen, run from 0 to ***************.' || char(13) || char(10) ||
 'The dynamic ports, from which a client takes a temporary port for its end of a connection, run from *************** to ***************.',
 'DT', 'NA', 'A port number is a 16-bit value from 0 to 65535. The well-known ports 0 to 1023 belong to common server applications, the registered ports run from 1024 to 49151, and a client takes the temporary port of its end from the dynamic range 49152 to 65535 (some operating systems use a wider range). 8080 is a registered port often used by web proxies.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 1, '1023', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 2, '49152', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 3, '65535', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 4, '1024', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 5, '8080', 1, 0);

-- Q203: DHCP message order
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (203, 2,
 'A PC without an address leases one from a DHCP server. Drag the DHCP messages into the order in which they are sent.' || char(13) || char(10) ||
 'First the client broadcasts a *************** and the server answers with a ***************.' || char(13) || char(10) ||
 'The client then sends a *************** and the server confirms the lease with a ***************.',
 'DT', 'NA', 'DHCP leasing follows Discover, Offer, Request, Acknowledge (DORA). The client broadcasts Discover, servers reply with Offer, the client requests one offered address with Request, and the chosen server confirms it with ACK. A NAK refuses a request.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (203, 1, 'DHCPDISCOVER', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (203, 2, 'DHCPOFFER', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (203, 3, 'DHCPREQUEST', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (203, 4, 'DHCPACK', 1, 4);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (203, 5, 'DHCPNAK', 1, 0);

-- Q204: 802.1D port states (long text: the scroll bar appears)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (204, 3,
 'A switch port running classic 802.1D spanning tree comes up and becomes a designated port.' || char(13) || char(10) ||
 'Drag the port state into the blank that describes it.' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port drops user frames and only receives BPDUs; it sends none: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port sends and receives BPDUs and takes part in the election, but adds no MAC addresses to its table: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port adds the source MAC addresses of received frames to its table, but still passes no user frames: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port passes user frames and goes on adding the MAC addresses it sees to its table: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'Drag each state at most once; one state is left over.',
 'DT', 'NA', 'An 802.1D port that becomes designated moves from blocking through listening and learning to forwarding. A blocking port only receives BPDUs; a listening port also sends them and takes part in the election; a learning port fills the MAC address table; only a forwarding port passes user frames. Disabled is the state of a shut-down port.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 1, 'Blocking', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 2, 'Listening', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 3, 'Learning', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 4, 'Forwarding', 1, 4);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 5, 'Disabled', 1, 0);

-- Q205: default routing protocol timers
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (205, 4,
 'Drag the default timer of each routing protocol into its blank.' || char(13) || char(10) ||
 'OSPF on an Ethernet segment sends a hello every *************** seconds' || char(13) || char(10) ||
 'and declares a neighbour down after *************** seconds without one.' || char(13) || char(10) ||
 'RIP sends its routing updates every *************** seconds.',
 'DT', 'NA', 'On broadcast and point-to-point networks OSPF sends hellos every 10 seconds, and its dead interval is four times that, 40 seconds. RIP sends its whole table every 30 seconds and marks a route invalid after 180 seconds without an update. 60 seconds is none of these defaults.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 1, '10', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 2, '40', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 3, '30', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 4, '180', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 5, '60', 1, 0);

-- Q206: AAA protocols
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (206, 6,
 'Routers can check the logins of their administrators against a central server. Drag the name of the protocol that each sentence describes into its blank.' || char(13) || char(10) ||
 'It runs over TCP port 49, encrypts the whole body of its packets and keeps authorisation apart from authentication: ***************' || char(13) || char(10) ||
 'It is an open standard that runs over UDP and encrypts only the password in its requests: ***************',
 'DT', 'NA', 'TACACS+ runs over TCP port 49, encrypts the entire payload and handles authentication, authorisation and accounting separately, which suits the administration of devices. RADIUS runs over UDP (ports 1812 and 1813), hides only the password and combines authentication with authorisation; it is common for network access. SSH and SNMP do not check logins against a central server: SSH carries the administrator''s session itself, and SNMP reads and changes the settings of managed devices.', 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 1, 'TACACS+', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 2, 'RADIUS', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 3, 'SSH', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 4, 'SNMP', 1, 0);

-- ---------------------------------------------------------------- fill in the blank on text

-- Q207: the routing table command
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (207, 4,
 'The privileged EXEC command below displays the IPv4 routing table of a' || char(13) || char(10) ||
 'router. Type its missing keyword in full.' || char(13) || char(10) ||
 'Router# show ip ***************',
 'F1', 'NA', 'show ip route lists the routes the router uses, with their source code, administrative distance and metric, next hop and outgoing interface. It shows what a router can reach and by which path.', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (207, 1, 'route', 1);

-- Q208: masks of two prefixes
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (208, 2,
 'Type the dotted-decimal subnet mask of each prefix length.' || char(13) || char(10) ||
 '/26 = ***************' || char(13) || char(10) ||
 '/30 = ***************',
 'F1', 'NA', 'A prefix length counts the one-bits of the mask from the left, so the first three octets of both masks are all ones (255). A /26 leaves 6 host bits, and the last octet of its mask is 11000000 in binary; a /30 leaves 2 host bits, and the last octet is 11111100.', 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (208, 1, '255.255.255.192', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (208, 2, '255.255.255.252', 1);

-- Q209: access port
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (209, 3,
 'A switch port connects a single PC and must never become a trunk.' || char(13) || char(10) ||
 'Type the keyword that completes the interface command.' || char(13) || char(10) ||
 'Switch(config-if)# switchport mode ***************',
 'F1', 'NA', 'The keyword makes the port a permanent non-trunking access port: a port connected to an end host should not negotiate trunking. The other modes of the command would make the port a trunk or let it negotiate one.', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (209, 1, 'access', 1);

-- Q210: the shortest form of an IPv6 address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (210, 7,
 'Type the shortest form of this IPv6 address:' || char(13) || char(10) ||
 '2001:0DB8:0000:0000:0000:0000:0000:0100' || char(13) || char(10) ||
 '***************',
 'F1', 'NA', 'The leading zeros of every group may be left out (0DB8 becomes DB8 and 0100 becomes 100), and one run of all-zero groups may be replaced by "::", which gives 2001:DB8::100. Trailing zeros must stay: 0100 shortened to 01 would be another value.', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (210, 1, '2001:DB8::100', 1);

-- Q211: the standard Frame Relay framing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (211, 5,
 'The router at the far end of R1''s Frame Relay PVC expects the standard' || char(13) || char(10) ||
 'framing, not the default one. Type the keyword that completes the command.' || char(13) || char(10) ||
 'R1(config-if)# encapsulation frame-relay ***************',
 'F1', 'NA', 'encapsulation frame-relay ietf frames the data the way the IETF standard describes, which every Frame Relay router understands; without the keyword the interface uses its default framing. Both ends of a PVC must use the same framing.', 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (211, 1, 'ietf', 1);

-- Q212: PAT keyword
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (212, 6,
 'Inside hosts permitted by access list 1 must share the address of' || char(13) || char(10) ||
 'interface Serial0/0/0 to reach the Internet. Type the keyword that' || char(13) || char(10) ||
 'ends the command.' || char(13) || char(10) ||
 'R1(config)# ip nat inside source list 1 interface serial0/0/0 ***************',
 'F1', 'NA', 'The keyword overload lets all the inside hosts that list 1 permits share the one address of Serial0/0/0 at the same time. Without it, each inside host needs a public address of its own, and the interface has only one.', 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (212, 1, 'overload', 1);

-- ---------------------------------------------------------------- fill in the blank on a picture

-- Q213: gateway and mask of a host
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (213, 2,
 'Refer to the picture. Type the default gateway and the subnet mask that PC1 needs to reach other networks.',
 'F2', 'NA', 'A host''s default gateway is the address of the router interface on its own subnet, here 10.1.1.1 on G0/0. The /22 prefix of that subnet is the mask 255.255.252.0 (22 one-bits: 8 + 8 + 6), which the host must use too.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (213, 'pictures\f2-lan-gateway.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (213, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (213, 'TextBox', 1, 3240, 1200, 375, 1335);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (213, 'TextBox', 1, 3240, 3525, 375, 1500);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (213, 1, '10.1.1.1', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (213, 2, '255.255.252.0', 1);

-- Q214: the far end of a /29 link
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (214, 2,
 'Refer to the picture. R2 takes the highest usable address of the link. Type it and the broadcast address of the link.',
 'F2', 'NA', 'The /29 network 172.16.0.0 holds eight addresses: .0 is the network address and .7 the broadcast address, so .1 to .6 can be given to interfaces. R1 holds .1, and the highest usable address, 172.16.0.6, goes to R2.', 2);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (214, 'pictures\f2-lan-link.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (214, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (214, 'TextBox', 1, 1710, 5250, 375, 1335);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (214, 'TextBox', 1, 2760, 3450, 375, 1335);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (214, 1, '172.16.0.6', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (214, 2, '172.16.0.7', 1);

-- Q215: VLANs from subnets
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (215, 3,
 'Refer to the picture. Each VLAN uses its own subnet. Type the VLAN number each host''s access port must be assigned to.',
 'F2', 'NA', 'One VLAN is one broadcast domain and normally one IP subnet. 192.168.20.15 lies in 192.168.20.0/24, the subnet of VLAN 20; 192.168.10.7 lies in 192.168.10.0/24, the subnet of VLAN 10. A host in the wrong VLAN cannot reach its default gateway.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (215, 'pictures\f2-vlan-ports.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (215, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (215, 'TextBox', 1, 3210, 2400, 375, 900);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (215, 'TextBox', 1, 3210, 5625, 375, 900);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (215, 1, '20', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (215, 2, '10', 1);

-- Q216: a static route
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (216, 4,
 'Refer to the picture. Complete the static route on R1 to the LAN behind R2: type the destination network and the next-hop address.',
 'F2', 'NA', 'ip route takes the destination network, its mask and the next hop: ip route 192.168.20.0 255.255.255.128 10.0.0.2. The next hop is R2''s address on the link that R1 shares with it, not an address on the remote LAN.', 2);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (216, 'pictures\f2-static-route.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (216, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (216, 'TextBox', 1, 3150, 2325, 375, 1335);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (216, 'TextBox', 1, 3150, 5400, 375, 1335);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (216, 1, '192.168.20.0', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (216, 2, '10.0.0.2', 1);

-- Q217: the interface ID of an IPv6 LAN address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (217, 7,
 'Refer to the picture. Type the number of bits that the prefix of the link leaves for the interface ID of R1''s G0/0 address.',
 'F2', 'NA', 'The prefix 2001:db8:acad:1::/64 fixes the first 64 bits of the address of R1; every bit after the prefix belongs to the interface ID, which SLAAC builds from EUI-64 or at random.', 2);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (217, 'pictures\f2-ipv6-link-local.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (217, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (217, 'TextBox', 1, 2760, 4500, 375, 1500);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (217, 1, '64', 1);

-- Q218: NAT address names
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (218, 6,
 'Refer to the picture. R1 translates PC1''s address when it sends traffic to the Internet. Type the NAT term for each of PC1''s two addresses.',
 'F2', 'NA', 'In NAT terms the address a host has on the inside network is its inside local address (192.168.1.10), and the address that represents it on the outside is its inside global address (203.0.113.5). Outside local and outside global name the addresses of hosts on the outside.', 3);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (218, 'pictures\f2-nat-terms.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (218, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (218, 'TextBox', 1, 2700, 2100, 375, 1500);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (218, 'TextBox', 1, 3300, 2100, 375, 1500);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (218, 1, 'inside local', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (218, 2, 'inside global', 1);

-- ---------------------------------------------------------------- hotspot

-- Q219: the gateway router
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (219, 1,
 'Refer to the picture. Click the device that forwards packets between the office LAN and the ISP.',
 'HS', 'NA', 'Only a router (Layer 3) forwards packets between different networks, here the office LAN and the ISP. The switch forwards frames within the LAN, and the PCs are end hosts.', 1);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (219, 'PictureBox', 'pictures\hs-router.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (219, 'Image', 'NA', 4500, 1500, 5460, 2100);

-- Q220: the hub
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (220, 1,
 'Refer to the picture. Click the device whose ports all belong to one collision domain.',
 'HS', 'NA', 'A hub repeats every bit out of all its ports, so every device attached to it shares one collision domain: two of them sending at once collide. A switch and a router keep the frames of each port apart.', 1);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (220, 'PictureBox', 'pictures\hs-hub.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (220, 'Image', 'NA', 6300, 450, 7260, 1050);

-- Q221: the firewall
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (221, 6,
 'Refer to the picture. Click the device that inspects traffic statefully and enforces the policy between the outside and inside zones.',
 'HS', 'NA', 'The firewall sits between the outside and inside zones; it tracks connections and admits return traffic of sessions started inside while blocking unsolicited outside traffic. The edge router routes towards the Internet and the core switch forwards inside traffic.', 2);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (221, 'PictureBox', 'pictures\hs-firewall.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (221, 'Image', 'NA', 4200, 1500, 5160, 2100);

-- Q222: the root bridge
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (222, 3,
 'Refer to the picture, which shows each switch''s bridge priority and MAC address. Click the switch that becomes the root bridge.',
 'HS', 'NA', 'The root bridge has the lowest bridge ID: the priority is compared first and the MAC address only breaks ties. SW-B has priority 4096, lower than the 28672 of the other two, so it wins although SW-C has the lowest MAC address.', 3);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (222, 'PictureBox', 'pictures\hs-root-bridge.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (222, 'Image', 'NA', 6000, 450, 6960, 1050);

-- Q223: where the default route points
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (223, 4,
 'Refer to the picture. R1 needs a default route. Click the router that must be its next hop.',
 'HS', 'NA', 'R1 reaches the provider only through R2, so R1''s default route points at R2''s address on their shared link; R2 in turn sends default traffic to the provider.', 2);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (223, 'PictureBox', 'pictures\hs-default-route.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (223, 'Image', 'NA', 4500, 1500, 5460, 2100);

-- Q224: an address of a subnet (a picture taller than the frame)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (224, 7,
 'Refer to the list in the picture; scroll down to see all of it. Click the address that R1 uses in the subnet 2001:0DB8:ACAD:0020::/64.',
 'HS', 'NA', 'Without its leading zeros the prefix 2001:0DB8:ACAD:0020::/64 reads 2001:DB8:ACAD:20::/64, so R1''s address in it is 2001:DB8:ACAD:20::1 on GigabitEthernet0/1. 2001:DB8:ACAD:10::1, 2001:DB8:ACAD:11::1, 2001:DB8:ACAD:98::1, 2001:DB8:ACAD:99::1 and 2001:DB8:ACAD:FF::1 lie in other /64 subnets; 2001:DB8:AC:20::1 stands for 2001:0DB8:00AC:0020::1, and it and FD00:10::1 and FD00:FF::1 lie in other prefixes altogether.', 2);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (224, 'PictureBox', 'pictures\hs-ipv6-interfaces.jpg', 0, 0, 7950, 7500);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (224, 'Image', 'NA', 600, 3630, 3150, 3990);

-- ---------------------------------------------------------------- tree view

-- Q225: protocols by TCP/IP layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (225, 1,
 'Place each protocol under the TCP/IP layer it belongs to: click a layer, select a protocol and press "<<".',
 'TW', 'NA', 'HTTP and DNS are application-layer protocols; TCP and UDP are the transport protocols; IP and ICMP belong to the internet layer, ICMP carrying IP''s error and test messages.', 1);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (225, 0, 1, 'TCP/IP model');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (225, 1, 2, 'Application layer');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (225, 1, 3, 'Transport layer');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (225, 1, 4, 'Internet layer');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (225, 1, 2, 'HTTP');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (225, 2, 3, 'TCP');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (225, 3, 4, 'ICMP');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (225, 4, 2, 'DNS');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (225, 5, 3, 'UDP');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (225, 6, 4, 'IP');

-- Q226: addresses of one subnet
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (226, 2,
 'Place each IPv4 address under the role it has in the subnet 172.16.8.0/21.',
 'TW', 'NA', 'A /21 leaves 11 host bits, so the subnet 172.16.8.0/21 runs from 172.16.8.0 to 172.16.15.255: the first address is the network address and the last the broadcast address. Every address between them is a host address, including 172.16.12.0 and 172.16.9.255, which only look like network or broadcast addresses because of their last octet.', 2);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 0, 1, '172.16.8.0/21');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 1, 2, 'Network address');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 1, 3, 'Broadcast address');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 1, 4, 'Host address');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 1, 4, '172.16.12.0');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 2, 2, '172.16.8.0');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 3, 4, '172.16.9.255');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 4, 3, '172.16.15.255');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 5, 4, '172.16.14.7');

-- Q227: trunk or access
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (227, 3,
 'Place each statement under the kind of switch port it describes.',
 'TW', 'NA', 'A trunk carries frames of many VLANs between switches, tagging them with 802.1Q (except the native VLAN). An access port belongs to one VLAN, sends untagged frames and usually connects an end device such as a PC or printer.', 1);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (227, 0, 1, 'Switch ports');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (227, 1, 2, 'Trunk port');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (227, 1, 3, 'Access port');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (227, 1, 2, 'Carries several VLANs');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (227, 2, 3, 'Belongs to one VLAN');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (227, 3, 2, 'Tags frames with 802.1Q');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (227, 4, 3, 'Sends its frames untagged');

-- Q228: interior or exterior routing
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (228, 4,
 'Place each routing protocol under the kind of routing it is built for.',
 'TW', 'NA', 'RIPv2, EIGRP and OSPF are interior gateway protocols: they find the best paths inside one autonomous system, the network of one organisation. BGP is the exterior gateway protocol of the Internet: it exchanges routes between autonomous systems and chooses among them by policy and by the path of autonomous systems a route has crossed.', 2);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (228, 0, 1, 'Routing protocols');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (228, 1, 2, 'Within one autonomous system');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (228, 1, 3, 'Between autonomous systems');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 1, 2, 'OSPF');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 2, 2, 'RIPv2');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 3, 3, 'BGP');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 4, 2, 'EIGRP');

-- Q229: what the access lists of an interface do
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (229, 6,
 'An interface holds ip access-group 110 in and ip access-group 120 out. Place each packet under the list that checks it.',
 'TW', 'NA', 'An inbound list checks the packets that arrive on the interface, before the router routes them; an outbound list checks the packets the router forwards out of the interface. Packets that the router itself creates, such as its own routing updates and pings, pass no outbound list of the router.', 2);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (229, 0, 1, 'Access lists of the interface');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (229, 1, 2, 'List 110 (in)');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (229, 1, 3, 'List 120 (out)');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 1, 2, 'A packet arriving on it');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 2, 3, 'A packet routed out of it');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 3, 2, 'A reply coming back in on it');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 4, 3, 'A reply sent back out of it');

-- Q230: IPv6 notation (two top-level nodes)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (230, 7,
 'Place each IPv6 address, as written, under the node that describes it.',
 'TW', 'NA', 'An IPv6 address has eight groups of up to four hexadecimal digits. Leading zeros of a group may be left out, and one run of zero groups may be written as ::, once only. 2001:DB8::1:0:0:1 uses :: for two zero groups and FE80:0:0:0:A:B:C:D writes all eight groups. 2001:DB8::1::1 uses :: twice, so the length of each run is unknown; 2001:DB8:0:0:0:0:0:0:1 has nine groups; and G is no hexadecimal digit.', 3);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 0, 1, 'Valid');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 1, 2, 'Shortened with ::');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 1, 3, 'Written without ::');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 0, 4, 'Not valid');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 4, 5, 'Breaks a rule of the notation');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 1, 5, '2001:DB8::1::1');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 2, 2, '2001:DB8::1:0:0:1');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 3, 5, '2001:DB8:0:0:0:0:0:0:1');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 4, 3, 'FE80:0:0:0:A:B:C:D');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 5, 5, '2001:DB8::G1');

-- ---------------------------------------------------------------- matching

-- Q231: well-known ports
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (231, 1,
 'Drag each well-known port number onto the protocol that uses it.',
 'DT2', 'NA', 'SSH listens on port 22, Telnet on 23, SMTP on 25, DNS on 53 and HTTPS on 443.', 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '22', 'SSH', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '23', 'Telnet', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '53', 'DNS', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '25', 'SMTP', 4, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '443', 'HTTPS', 5, 1, 1, 1);

-- Q232: prefix lengths and host counts
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (232, 2,
 'Drag each prefix length onto the number of usable host addresses that a subnet of that length holds. One prefix length is left over.',
 'DT2', 'NA', 'A prefix of n bits leaves 32 - n host bits, which give 2^(32 - n) addresses, two of them (the network and the broadcast address) not usable: /22 holds 1022 hosts, /25 126, /28 14 and /29 6. The fifth prefix length fits none of the numbers listed.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/22', '1022', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/25', '126', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/28', '14', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/29', '6', 4, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/26', 'NA', 5, 1, 0, 0);

-- Q233: switch security features
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (233, 3,
 'Drag each switch feature onto the problem it addresses.',
 'DT2', 'NA', 'Port security limits and learns the MAC addresses allowed on a port; BPDU guard err-disables an access port that receives BPDUs (a rogue switch); DHCP snooping drops DHCP server messages on untrusted ports; Dynamic ARP Inspection checks ARP replies against the snooping table.', 3);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'Port security', 'Too many MAC addresses on a port', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'BPDU guard', 'A switch plugged into a PC port', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'DHCP snooping', 'A rogue DHCP server', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'Dynamic ARP Inspection', 'Spoofed ARP replies', 4, 1, 1, 1);

-- Q234: routing protocol commands
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (234, 4,
 'Drag each command of routing protocol configuration mode onto what it does.',
 'DT2', 'NA', 'default-information originate makes the router advertise its own default route to its neighbours; no auto-summary stops RIPv2 and EIGRP from summarising subnets to their classful network where they cross a network boundary; redistribute static passes the static routes of the router into the routing protocol.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (234, 'default-information originate', 'Advertises the default route of the router', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (234, 'no auto-summary', 'Keeps subnets apart at classful boundaries', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (234, 'redistribute static', 'Passes static routes into the protocol', 3, 1, 1, 1);

-- Q235: serial interface commands (an option text that fits two targets)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (235, 5,
 'Drag each command of a serial interface (or, for username, of global configuration) onto the statement that fits it. A command may fit more than one statement.',
 'DT2', 'NA', 'bandwidth takes its value in kbit/s and records the speed of the link for the router''s own use; the real clock of the line does not change. On this console it leaves the OSPF cost of the interface at the value of its interface type. keepalive sets the seconds between the messages that check the link. username R2 password s3cret stores the secret that this router shares with the peer whose host name is R2, which PPP authentication looks up by that name.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'bandwidth 128', 'Takes its value in kbit/s', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'keepalive 10', 'Sets how often the link is checked', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'username R2 password s3cret', 'Sets the secret this router shares with R2', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'bandwidth 128', 'Leaves the real speed of the line as it is', 4, 0, 1, 1);

-- Q236: IPv6 prefix lengths in use
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (236, 7,
 'Drag each IPv6 prefix length onto the use it usually has.',
 'DT2', 'NA', 'Hosts on a LAN use a /64, which SLAAC and EUI-64 need. Providers usually give a site a /48, which leaves 16 bits for 65536 LAN subnets, and receive at least a /32 from their regional registry. RFC 6164 recommends a /127 for a link between two routers.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, '/64', 'A LAN subnet', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, '/32', 'A provider''s block from its registry', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, '/48', 'A site from its provider', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, '/127', 'A link between two routers', 4, 1, 1, 1);
