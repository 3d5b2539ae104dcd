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

-- Q201: OSI layers of common functions
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (201, 1,
 'Drag the OSI layer that performs each function into its blank.' || char(13) || char(10) ||
 'Choosing the best path between networks: ***************' || char(13) || char(10) ||
 'Delivering frames between devices on the same segment: ***************' || char(13) || char(10) ||
 'Segmenting data and multiplexing conversations by port number: ***************',
 'DT', 'NA', 'The network layer (Layer 3) routes packets between networks, the data link layer (Layer 2) frames data for delivery on one segment, and the transport layer (Layer 4) segments data and keeps conversations apart with port numbers. The session and physical layers do none of these.', 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 1, 'Network', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 2, 'Data link', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 3, 'Transport', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 4, 'Session', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (201, 5, 'Physical', 1, 0);

-- Q202: TCP three-way handshake
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (202, 1,
 'A client opens a TCP connection to a web server. Drag the segment sent at each step of the handshake into its blank.' || char(13) || char(10) ||
 'Step 1, client to server: ***************' || char(13) || char(10) ||
 'Step 2, server to client: ***************' || char(13) || char(10) ||
 'Step 3, client to server: ***************',
 'DT', 'NA', 'TCP sets up a connection with a three-way handshake: the client sends SYN with its initial sequence number, the server answers SYN-ACK (its own SYN plus the acknowledgement of the client''s), and the client completes it with ACK. FIN closes a connection and RST aborts one.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 1, 'SYN', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 2, 'SYN-ACK', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 3, 'ACK', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 4, 'FIN', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (202, 5, 'RST', 1, 0);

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
 'The port discards frames and only listens to BPDUs: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port sends and receives BPDUs but learns no addresses: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port fills the MAC address table but still forwards no frames: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'The port forwards frames and learns addresses: ***************' || char(13) || char(10) ||
 '' || char(13) || char(10) ||
 'With the default timers the port needs about 30 seconds (two forward delays) before it passes user traffic.',
 'DT', 'NA', 'An 802.1D port moves from blocking through listening and learning to forwarding. Blocking ports only receive BPDUs; listening ports take part in the election; learning ports add MAC addresses to the table; only forwarding ports pass user frames. Disabled is the state of a shut-down port.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 1, 'Blocking', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 2, 'Listening', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 3, 'Learning', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 4, 'Forwarding', 1, 4);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (204, 5, 'Disabled', 1, 0);

-- Q205: default administrative distances
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (205, 4,
 'Drag the default administrative distance of each route source into its blank.' || char(13) || char(10) ||
 'Static route: ***************   Internal EIGRP: ***************' || char(13) || char(10) ||
 'OSPF: ***************   RIP: ***************',
 'DT', 'NA', 'A router prefers the route source with the lowest administrative distance: connected 0, static 1, internal EIGRP 90, OSPF 110 and RIP 120. External EIGRP routes get 170, so 170 belongs to none of the sources listed.', 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 1, '1', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 2, '90', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 3, '110', 1, 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 4, '120', 1, 4);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 5, '0', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (205, 6, '170', 1, 0);

-- Q206: where access lists go
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (206, 6,
 'Complete the rule of thumb for placing access lists by dragging the right words into the blanks.' || char(13) || char(10) ||
 'Place a standard ACL as close as possible to the ***************, because it matches only the address a packet comes from.' || char(13) || char(10) ||
 'Place an extended ACL as close as possible to the ***************, so that unwanted traffic is dropped early.',
 'DT', 'NA', 'A standard ACL filters on the source address alone, so placed near the source it would also block that source from every other destination; it goes near the destination. An extended ACL can name source, destination and ports exactly, so it goes near the source and saves bandwidth.', 3);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 1, 'destination', 1, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 2, 'source', 1, 2);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 3, 'core layer', 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (206, 4, 'default gateway', 1, 0);

-- ---------------------------------------------------------------- fill in the blank on text

-- Q207: the routing table command
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (207, 4,
 'The privileged EXEC command below displays the IPv4 routing table of a' || char(13) || char(10) ||
 'router. Type its missing keyword in full.' || char(13) || char(10) ||
 'Router# show ip ***************',
 'F1', 'NA', 'show ip route lists the routes the router uses, with their source code (C, L, S, R, O, D), administrative distance and metric, next hop and outgoing interface. show ip interface brief only lists interfaces and their addresses.', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (207, 1, 'route', 1);

-- Q208: masks of two prefixes
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (208, 2,
 'Type the dotted-decimal subnet mask of each prefix length.' || char(13) || char(10) ||
 '/26 = ***************' || char(13) || char(10) ||
 '/30 = ***************',
 'F1', 'NA', 'A /26 leaves 6 host bits: the last octet of the mask is 11000000 = 192, so the mask is 255.255.255.192 (64 addresses per subnet). A /30 leaves 2 host bits: 11111100 = 252, giving 255.255.255.252, the usual mask of point-to-point links with two usable addresses.', 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (208, 1, '255.255.255.192', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (208, 2, '255.255.255.252', 1);

-- Q209: access port
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (209, 3,
 'A switch port connects a single PC and must never become a trunk.' || char(13) || char(10) ||
 'Type the keyword that completes the interface command.' || char(13) || char(10) ||
 'Switch(config-if)# switchport mode ***************',
 'F1', 'NA', 'switchport mode access makes the port a permanent non-trunking access port: a port connected to an end host should not negotiate trunking. switchport mode trunk would make it a trunk, and dynamic auto or dynamic desirable let it negotiate one.', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (209, 1, 'access', 1);

-- Q210: the shortest form of an IPv6 address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (210, 7,
 'Type the shortest form of this IPv6 address:' || char(13) || char(10) ||
 '2001:0DB8:0000:0000:0000:0000:0000:0100' || char(13) || char(10) ||
 '***************',
 'F1', 'NA', 'The leading zeros of every group may be left out (0DB8 becomes DB8 and 0100 becomes 100), and one run of all-zero groups may be replaced by "::", which gives 2001:DB8::100. Trailing zeros must stay: 0100 shortened to 01 would be another value.', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (210, 1, '2001:DB8::100', 1);

-- Q211: PPP authentication
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (211, 5,
 'Two routers on a PPP link must authenticate each other without sending' || char(13) || char(10) ||
 'the password across the link. Type the keyword that does it.' || char(13) || char(10) ||
 'Router(config-if)# ppp authentication ***************',
 'F1', 'NA', 'CHAP uses a three-way handshake: the authenticator sends a challenge and the peer answers with an MD5 hash of the challenge and the shared secret, so the password never crosses the link, and challenges repeat during the session. PAP sends the password in clear text.', 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (211, 1, 'chap', 1);

-- Q212: PAT keyword
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (212, 6,
 'Inside hosts permitted by access list 1 must share the address of' || char(13) || char(10) ||
 'interface Serial0/0/0 to reach the Internet. Type the keyword that' || char(13) || char(10) ||
 'ends the command.' || char(13) || char(10) ||
 'R1(config)# ip nat inside source list 1 interface serial0/0/0 ***************',
 'F1', 'NA', 'The keyword overload turns on Port Address Translation: many inside local addresses share one inside global address, told apart by their port numbers. Without it, each inside host needs its own global address.', 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (212, 1, 'overload', 1);

-- ---------------------------------------------------------------- fill in the blank on a picture

-- Q213: gateway and mask of a host
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (213, 2,
 'Refer to the picture. Type the default gateway and the subnet mask that PC1 needs to reach other networks.',
 'F2', 'NA', 'A host''s default gateway is the address of the router interface on its own subnet, here 10.1.1.1 on G0/0. The /24 prefix of that subnet is the mask 255.255.255.0, which the host must use too.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (213, 'pictures\f2-lan-gateway.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (213, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (213, 'TextBox', 1, 3240, 1200, 375, 1335);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (213, 'TextBox', 1, 3240, 3525, 375, 1500);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (213, 1, '10.1.1.1', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (213, 2, '255.255.255.0', 1);

-- Q214: the far end of a /30 link
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (214, 2,
 'Refer to the picture. Type the only address left for R2''s serial interface, and the broadcast address of the link.',
 'F2', 'NA', 'The /30 network 172.16.0.0 has four addresses: .0 is the network address, .1 and .2 are the usable host addresses and .3 is the broadcast address. R1 holds .1, so R2 must use 172.16.0.2.', 2);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (214, 'pictures\f2-serial-link.jpg');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (214, 'PictureBox', 1, 0, 0, 3750, 7050);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (214, 'TextBox', 1, 1710, 5250, 375, 1335);
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (214, 'TextBox', 1, 2760, 3450, 375, 1335);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (214, 1, '172.16.0.2', 1);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (214, 2, '172.16.0.3', 1);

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
 'F2', 'NA', 'The prefix 2001:db8:acad:1::/64 takes the first 64 of the 128 bits of an IPv6 address, which leaves 128 - 64 = 64 bits for the interface ID. /64 is the prefix length of IPv6 LANs: SLAAC builds a 64-bit interface ID, from EUI-64 or at random.', 2);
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
 'HS', 'NA', 'A hub repeats every bit out of all its ports, so every device attached to it shares one collision domain. Each port of a switch is its own collision domain, and a router also separates broadcast domains.', 1);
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
 'HS', 'NA', 'The root bridge has the lowest bridge ID: the priority is compared first and the MAC address only breaks ties. SW-B has priority 4096, lower than the default 32768 of the other two, so it wins although SW-C has the lowest MAC address.', 3);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (222, 'PictureBox', 'pictures\hs-root-bridge.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (222, 'Image', 'NA', 6000, 450, 6960, 1050);

-- Q223: where the default route points
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (223, 4,
 'Refer to the picture. R1 needs a default route. Click the router that must be its next hop.',
 'HS', 'NA', 'R1 reaches the provider only through R2, so R1''s default route (0.0.0.0/0) points at R2''s address on their shared link; R2 in turn sends default traffic to the provider.', 2);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (223, 'PictureBox', 'pictures\hs-default-route.jpg', 0, 0, 7950, 3750);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (223, 'Image', 'NA', 4500, 1500, 5460, 2100);

-- Q224: the link-local address (a picture taller than the frame)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (224, 7,
 'Refer to the output in the picture; scroll down to see all of it. Click the link-local address of interface Serial0/0/0.',
 'HS', 'NA', 'Every IPv6 interface has a link-local address, listed first under the interface; link-local addresses begin with FE80::/10, so FE80::1 is the one of Serial0/0/0. 2001:DB8:: addresses are global unicast (documentation range) and FD00:10::1 is a unique local address.', 2);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (224, 'PictureBox', 'pictures\hs-ipv6-link-local.jpg', 0, 0, 7950, 7500);
INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (224, 'Image', 'NA', 600, 4680, 1800, 5040);

-- ---------------------------------------------------------------- tree view

-- Q225: protocols by TCP/IP layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (225, 1,
 'Place each protocol under the TCP/IP layer it belongs to: click a layer, select a protocol and press "<<".',
 'TW', 'NA', 'HTTP and DNS are application-layer protocols; TCP and UDP are the transport protocols; IP and ICMP belong to the internet layer, ICMP carrying IP''s error and test messages such as echo request.', 1);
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

-- Q226: private or public
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (226, 2,
 'Sort the IPv4 addresses: place each under "Private" or "Public".',
 'TW', 'NA', 'The private ranges are 10.0.0.0/8, 172.16.0.0/12 (172.16.0.0 to 172.31.255.255) and 192.168.0.0/16. 172.32.0.1 lies just outside the second range, so it is public like 8.8.8.8.', 2);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 0, 1, 'IPv4 addresses');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 1, 2, 'Private');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (226, 1, 3, 'Public');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 1, 2, '10.4.4.4');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 2, 3, '8.8.8.8');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 3, 2, '172.20.1.1');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 4, 3, '172.32.0.1');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (226, 5, 2, '192.168.50.9');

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
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (227, 4, 3, 'Connects a PC');

-- Q228: distance vector or link state
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (228, 4,
 'Place each routing protocol under the kind of algorithm it uses.',
 'TW', 'NA', 'RIP and EIGRP are distance-vector protocols (EIGRP an advanced one with DUAL): routers learn routes from their neighbours'' tables. OSPF and IS-IS are link-state protocols: each router floods link-state information and runs SPF over the whole topology.', 2);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (228, 0, 1, 'Interior gateway protocols');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (228, 1, 2, 'Distance vector');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (228, 1, 3, 'Link state');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 1, 3, 'OSPF');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 2, 2, 'RIPv2');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 3, 3, 'IS-IS');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (228, 4, 2, 'EIGRP');

-- Q229: standard or extended ACL
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (229, 6,
 'Place each property under the kind of numbered IPv4 access list it belongs to.',
 'TW', 'NA', 'Standard access lists (numbers 1 to 99 and 1300 to 1999) match only the source address. Extended access lists (100 to 199 and 2000 to 2699) can match the protocol, source and destination addresses and ports.', 2);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (229, 0, 1, 'Numbered access lists');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (229, 1, 2, 'Standard');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (229, 1, 3, 'Extended');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 1, 2, 'Numbers 1 to 99');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 2, 3, 'Numbers 100 to 199');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 3, 2, 'Matches the source address only');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (229, 4, 3, 'Can match a destination port');

-- Q230: IPv6 address kinds (two top-level nodes)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (230, 7,
 'Place each IPv6 address under its kind of address.',
 'TW', 'NA', '2001:DB8:1::10 is global unicast (2000::/3), FE80::2 link-local (FE80::/10), FD12:3456::1 unique local (FC00::/7) and FF02::2, all routers on the link, a multicast address (FF00::/8). Multicast addresses are never unicast.', 3);
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 0, 1, 'Unicast');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 1, 2, 'Global unicast');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 1, 3, 'Link-local');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 1, 4, 'Unique local');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 0, 5, 'Not unicast');
INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (230, 5, 6, 'Multicast');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 1, 3, 'FE80::2');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 2, 6, 'FF02::2');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 3, 2, '2001:DB8:1::10');
INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (230, 4, 4, 'FD12:3456::1');

-- ---------------------------------------------------------------- matching

-- Q231: well-known ports
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (231, 1,
 'Drag each well-known port number onto the protocol that uses it.',
 'DT2', 'NA', 'SSH listens on TCP 22, Telnet on TCP 23, DNS on port 53 (UDP, and TCP for zone transfers), HTTP on TCP 80 and HTTPS on TCP 443.', 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '22', 'SSH', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '23', 'Telnet', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '53', 'DNS', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '80', 'HTTP', 4, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (231, '443', 'HTTPS', 5, 1, 1, 1);

-- Q232: prefix lengths and masks
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (232, 2,
 'Drag each prefix length onto its dotted-decimal mask. One prefix length is left over.',
 'DT2', 'NA', '/8 is 255.0.0.0, /16 is 255.255.0.0, /27 is 255.255.255.224 (three more network bits in the last octet: 128 + 64 + 32) and /30 is 255.255.255.252. /24 (255.255.255.0) has no mask listed.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/8', '255.0.0.0', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/16', '255.255.0.0', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/27', '255.255.255.224', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/30', '255.255.255.252', 4, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (232, '/24', 'NA', 5, 1, 0, 0);

-- Q233: switch security features
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (233, 3,
 'Drag each switch feature onto the problem it addresses.',
 'DT2', 'NA', 'Port security limits and learns the MAC addresses allowed on a port; BPDU guard err-disables an access port that receives BPDUs (a rogue switch); DHCP snooping drops DHCP server messages on untrusted ports; Dynamic ARP Inspection checks ARP replies against the snooping table.', 3);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'Port security', 'Too many MAC addresses on a port', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'BPDU guard', 'A switch plugged into a PC port', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'DHCP snooping', 'A rogue DHCP server', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (233, 'Dynamic ARP Inspection', 'Spoofed ARP replies', 4, 1, 1, 1);

-- Q234: routing metrics
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (234, 4,
 'Drag each routing protocol onto the metric it uses by default.',
 'DT2', 'NA', 'RIP counts hops (at most 15), OSPF sums interface costs derived from bandwidth, and EIGRP computes a composite metric from the slowest bandwidth and the total delay of the path.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (234, 'RIP', 'Hop count', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (234, 'OSPF', 'Cost based on bandwidth', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (234, 'EIGRP', 'Bandwidth and delay', 3, 1, 1, 1);

-- Q235: WAN encapsulations (an option text that fits two targets)
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (235, 5,
 'Drag each serial-link encapsulation onto the statement that fits it. An encapsulation may fit more than one statement.',
 'DT2', 'NA', 'HDLC is the default encapsulation of serial interfaces on these routers. PPP supports PAP and CHAP authentication and can bundle links (multilink). Frame Relay identifies virtual circuits by DLCI numbers.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'HDLC', 'Default on serial interfaces', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'PPP', 'Supports CHAP authentication', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'Frame Relay', 'Circuits identified by DLCI', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (235, 'PPP', 'Can bundle links as multilink', 4, 0, 1, 1);

-- Q236: kinds of IPv6 addresses
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (236, 7,
 'Drag each IPv6 address onto the kind of address it is.',
 'DT2', 'NA', '2600:3C::25 begins with 2, inside 2000::/3, which holds the global unicast addresses; FE80::9 lies in FE80::/10, the link-local addresses; FD00:12::1 lies in FC00::/7, the unique local addresses (in practice FD00::/8); and FF02::5 lies in FF00::/8, the multicast addresses.', 2);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, '2600:3C::25', 'Global unicast', 1, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, 'FE80::9', 'Link-local', 2, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, 'FD00:12::1', 'Unique local', 3, 1, 1, 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES (236, 'FF02::5', 'Multicast', 4, 1, 1, 1);
