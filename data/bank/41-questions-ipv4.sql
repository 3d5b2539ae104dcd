-- Sample questions: IPv4 Addressing and Subnetting (category 2).

-- Q1: Hosts in a /27
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (1, 2, 'How many usable host addresses does a subnet with a /27 prefix provide?', 'S', 'NA', 'A /27 prefix leaves 5 host bits, giving 2^5 = 32 addresses. The all-zeros address is the subnet address and the all-ones address is the broadcast address, so 32 - 2 = 30 addresses can be assigned to hosts.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 1, '62', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 2, '14', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 3, '32', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 4, '30', 1);

-- Q8: /27 mask
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (8, 2, 'Which dotted-decimal subnet mask corresponds to the prefix length /27?', 'S', 'NA', 'A /27 mask has 27 one-bits: three full octets (24 bits) plus three bits in the fourth octet. The three high-order bits have the values 128 + 64 + 32 = 224, so the mask is 255.255.255.224.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (8, 1, '255.255.255.128', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (8, 2, '255.255.255.240', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (8, 3, '255.255.255.224', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (8, 4, '255.255.255.192', 0);

-- Q14: Network address of a /25 host
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (14, 2, 'A host is configured with the address 172.16.45.130/25. What is the address of the subnet it belongs to?', 'S', 'NA', 'A /25 mask (255.255.255.128) splits the fourth octet into two blocks of 128: 0-127 and 128-255. The value 130 falls into the second block, so the subnet address is 172.16.45.128 and its broadcast address is 172.16.45.255.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (14, 1, '172.16.45.127', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (14, 2, '172.16.0.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (14, 3, '172.16.45.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (14, 4, '172.16.45.128', 1);

-- Q20: Broadcast of a /28
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (20, 2, 'What is the broadcast address of the subnet that contains the host 192.168.10.77/28?', 'S', 'NA', 'A /28 prefix gives blocks of 16 addresses in the fourth octet: 64-79 contains the host 77. The subnet address is 192.168.10.64 and the last address of the block, 192.168.10.79, is the broadcast address. The usable hosts are .65 to .78.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (20, 1, '192.168.10.63', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (20, 2, '192.168.10.255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (20, 3, '192.168.10.79', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (20, 4, '192.168.10.80', 0);

-- Q27: Private address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (27, 2, 'Which of these IPv4 addresses is a private address defined in RFC 1918?', 'S', 'NA', 'The RFC 1918 private ranges are 10.0.0.0/8, 172.16.0.0/12 (172.16.0.0 to 172.31.255.255) and 192.168.0.0/16. 172.20.14.5 lies inside 172.16.0.0/12, whereas 172.32.1.1, 192.169.1.1 and 11.0.0.1 are public addresses.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (27, 1, '172.32.1.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (27, 2, '192.169.1.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (27, 3, '11.0.0.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (27, 4, '172.20.14.5', 1);

-- Q31: RFC 1918 private addresses
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (31, 2, 'Which three statements about the private IPv4 address blocks of RFC 1918 are true? (Choose three.)', 'M', 'NA', 'RFC 1918 sets aside three blocks that any organisation may use inside its own network without asking a registry, so the same addresses are in use in many networks at once. Because they are not unique, Internet routers do not route them, and traffic that leaves for the Internet is translated to a public address, usually by NAT. Like any other addresses they can be subnetted with any mask.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (31, 1, 'Private addresses can be used only with classful masks, so they cannot be subnetted.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (31, 2, 'Any organisation may use them inside its own network without registering them.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (31, 3, 'Internet routers do not route them, so traffic to the Internet must be translated.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (31, 4, 'Each private block is assigned to one organisation by a regional Internet registry.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (31, 5, 'Many organisations can use the same private addresses at the same time.', 1);

-- Q37: Address class
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (37, 2, 'To which classful address class does the address 191.5.6.7 belong?', 'S', 'NA', 'The first octet decides the class: 1-126 is Class A, 128-191 Class B, 192-223 Class C and 224-239 Class D (multicast). 191 is the last first-octet value of Class B, whose default mask is 255.255.0.0.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (37, 1, 'Class B', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (37, 2, 'Class C', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (37, 3, 'Class A', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (37, 4, 'Class D', 0);

-- Q43: Mask for ten subnets
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (43, 2, 'The network 192.168.1.0/24 must be divided into at least 10 subnets, each with as many host addresses as possible. Which subnet mask should be used?', 'S', 'NA', 'Borrowing 3 bits gives only 8 subnets, so 4 bits are needed: 2^4 = 16 subnets. That is the mask 255.255.255.240, which still leaves 4 host bits for the hosts of each subnet. Borrowing more bits would meet the subnet requirement but waste host addresses.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (43, 1, '255.255.255.252', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (43, 2, '255.255.255.248', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (43, 3, '255.255.255.224', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (43, 4, '255.255.255.240', 1);

-- Q49: Point-to-point mask
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (49, 2, 'Which of these masks is the most efficient for a serial point-to-point link between two routers?', 'S', 'NA', 'Of the masks offered, 255.255.255.252 fits best. It gives four addresses: the subnet address, the broadcast address and exactly two usable addresses for the two router interfaces, whereas the other masks give 6, 14 or 30 usable addresses and leave most of them unused. Even this mask spends two of its four addresses on the subnet and broadcast addresses; where both routers support it, a /31 (255.255.255.254) numbers a point-to-point link with just two addresses (RFC 3021).', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (49, 1, '255.255.255.252', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (49, 2, '255.255.255.248', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (49, 3, '255.255.255.224', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (49, 4, '255.255.255.240', 0);

-- Q56: First host of a /22
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (56, 2, 'What is the first usable host address of the subnet 10.1.4.0/22?', 'S', 'NA', 'A /22 prefix makes the third octet count in blocks of 4, so 10.1.4.0/22 covers 10.1.4.0 to 10.1.7.255. The first address, 10.1.4.0, identifies the subnet, so 10.1.4.1 is the first usable host address.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (56, 1, '10.1.5.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (56, 2, '10.1.4.1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (56, 3, '10.1.4.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (56, 4, '10.1.0.1', 0);

-- Q61: Last host of a /22
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (61, 2, 'A router interface must get the highest usable host address of the subnet 172.20.8.0/22. Which address is that?', 'S', 'NA', 'A /22 prefix makes the third octet count in blocks of 4, so 172.20.8.0/22 spans 172.20.8.0 to 172.20.11.255. The last address of the block is the broadcast address, so the highest usable host address is 172.20.11.254. 172.20.8.254 is only the end of the first /24 inside the block, and 172.20.15.254 would belong to a /21.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (61, 1, '172.20.8.254', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (61, 2, '172.20.11.255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (61, 3, '172.20.11.254', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (61, 4, '172.20.15.254', 0);

-- Q63: NAT outside global
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (63, 2, 'In NAT terminology, what is an outside global address?', 'S', 'NA', 'Outside global is the address an outside host really has, valid on the outside network; outside local is the address under which the inside hosts see that outside host, the same one unless NAT translates outside addresses too.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (63, 1, 'The address configured on an inside host itself, usually a private address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (63, 2, 'The address of an outside host as seen by the hosts on the inside network', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (63, 3, 'The address an outside host really has, as it is known on the Internet', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (63, 4, 'The address of the NAT router''s inside interface, which the inside hosts use as gateway', 0);

-- Q67: Valid hosts in a /20
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (67, 2, 'Which two addresses are valid host addresses in the subnet 172.16.32.0/20? (Choose two.)', 'M', 'NA', 'A /20 mask (255.255.240.0) gives blocks of 16 in the third octet, so the subnet covers 172.16.32.0 to 172.16.47.255. 172.16.40.255 and 172.16.47.254 are inside that range and are neither its first nor its last address. 172.16.32.0 is the subnet address, 172.16.47.255 the broadcast address and 172.16.48.1 belongs to the next subnet.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (67, 1, '172.16.47.254', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (67, 2, '172.16.32.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (67, 3, '172.16.47.255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (67, 4, '172.16.48.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (67, 5, '172.16.40.255', 1);

-- Q70: PAT
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (70, 2, 'With Port Address Translation, how does the router tell apart the sessions of many inside hosts that are translated to a single public address?', 'S', 'NA', 'PAT records each inside host''s address and source port in its translation table and gives every session its own source port on the shared public address. Replies come back to that port, which tells the router which inside host they belong to. MAC addresses and VLAN tags do not survive past the router, and TCP sequence numbers start at random values.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (70, 1, 'By the MAC addresses of the inside hosts, which it keeps in its ARP cache', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (70, 2, 'By the VLAN tags that the inside frames carry when they reach the router', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (70, 3, 'By the sequence numbers of the TCP segments that each session sends', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (70, 4, 'By the source port numbers it keeps in the translation table', 1);

-- Q72: Route summarisation
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (72, 2, 'Which single summary route covers exactly the networks 192.168.16.0/24, 192.168.17.0/24, 192.168.18.0/24 and 192.168.19.0/24?', 'S', 'NA', 'In binary the third octets 16 to 19 are 00010000 to 00010011: the first 6 bits are the same, so the summary has 16 + 6 = 22 prefix bits. 192.168.16.0/22 covers exactly 16.0 to 19.255; a /21 would also include 192.168.20.0 to 192.168.23.255.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (72, 1, '192.168.16.0/21', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (72, 2, '192.168.0.0/16', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (72, 3, '192.168.16.0/22', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (72, 4, '192.168.16.0/23', 0);

-- Q76: PAT configuration
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (76, 2, 'Access list 1 matches the inside hosts, and the NAT pool PUB holds six public addresses. Which command translates each inside host to an address of its own from the pool?', 'S', 'NA', 'ip nat inside source list 1 pool PUB makes dynamic translations: each inside host that list 1 permits gets a free public address from the pool PUB for as long as the translation lasts. ip nat outside source translates the addresses of outside hosts, ip nat pool only defines the addresses of a pool, and a static entry maps one fixed pair of addresses.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (76, 1, 'ip nat outside source list 1 pool PUB', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (76, 2, 'ip nat pool PUB list 1 inside', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (76, 3, 'ip nat inside source static list 1 PUB', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (76, 4, 'ip nat inside source list 1 pool PUB', 1);

-- Q79: Loopback range
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (79, 2, 'Which address block is reserved for loopback, so that a host can test its own TCP/IP stack?', 'S', 'NA', 'Addresses in 127.0.0.0/8, usually 127.0.0.1, loop back inside the host and never reach the network. A successful ping to 127.0.0.1 shows that TCP/IP is installed and working on the host.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (79, 1, '224.0.0.0/4', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (79, 2, '0.0.0.0/8', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (79, 3, '127.0.0.0/8', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (79, 4, '169.254.0.0/16', 0);

-- Q83: NAT interface roles
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (83, 2, 'Which two interface commands are required for NAT to translate traffic between a LAN and the Internet? (Choose two.)', 'M', 'NA', 'The router only translates packets that travel between an interface marked ip nat inside and one marked ip nat outside. The pool, static or list statements are entered in configuration mode, not on an interface, and say what is translated and to which addresses.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (83, 1, 'ip nat outside on the Internet-facing interface', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (83, 2, 'nat enable on the Internet-facing interface', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (83, 3, 'ip nat pool on the LAN interface', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (83, 4, 'ip access-group 1 out on the LAN interface', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (83, 5, 'ip nat inside on the LAN interface', 1);

-- Q85: APIPA address
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (85, 2, 'A PC that should use DHCP shows the address 169.254.23.7. What is the most likely cause?', 'S', 'NA', 'When a DHCP client receives no offer it can assign itself an address from 169.254.0.0/16 (IPv4 link-local addressing). Such a host can only talk to other link-local hosts on the same segment, so the path to the DHCP server should be checked.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (85, 1, 'The PC could not reach a DHCP server and assigned itself a link-local address.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (85, 2, 'The default gateway translated the PC''s private address with NAT on the way.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (85, 3, 'The DHCP server ran out of private addresses and gave out one from its spare pool.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (85, 4, 'The PC keeps a static address from a previous network that it was connected to.', 0);

-- Q89: Host settings for remote access
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (89, 2, 'Which two settings must a host have so that it can communicate with hosts on other IP networks by IP address? (Choose two.)', 'M', 'NA', 'The address and mask let the host decide whether a destination is on its own subnet, and the gateway setting is what it needs for every other network. Static ARP entries and remote MAC addresses are no part of a host''s IP settings, and a WINS server only maps NetBIOS names to addresses, which does not help in reaching a host by its IP address.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (89, 1, 'The MAC address of the remote host', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (89, 2, 'A static ARP entry for every remote host', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (89, 3, 'A default gateway address', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (89, 4, 'A WINS server address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (89, 5, 'An IP address with its subnet mask', 1);

-- Q92: Static NAT
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (92, 2, 'Which command creates a permanent one-to-one translation of the inside server 10.1.1.10 to the public address 203.0.113.10?', 'S', 'NA', 'The static form names the inside server''s own address first and the public address that represents it second. Because the mapping is permanent, outside hosts can open connections to the server at 203.0.113.10, which dynamic NAT or PAT would not allow.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (92, 1, 'ip nat inside source static 10.1.1.10 203.0.113.10', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (92, 2, 'ip nat pool static 10.1.1.10 203.0.113.10', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (92, 3, 'ip nat static 10.1.1.10 203.0.113.10 overload', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (92, 4, 'ip nat outside source static 203.0.113.10 10.1.1.10', 0);

-- Q95: Subnets and hosts of a /24 in class B
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (95, 2, 'The Class B network 172.16.0.0 is subnetted with the mask 255.255.255.0. How many subnets and how many usable hosts per subnet does this give?', 'S', 'NA', 'The default Class B mask is /16, so a /24 mask borrows 8 bits: 2^8 = 256 subnets (subnet zero included, as modern devices allow). Eight host bits remain, giving 2^8 - 2 = 254 usable hosts per subnet.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (95, 1, '256 subnets with 254 hosts each', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (95, 2, '256 subnets with 256 hosts each', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (95, 3, '254 subnets with 254 hosts each', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (95, 4, '128 subnets with 510 hosts each', 0);

-- Q101: /20 mask
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (101, 2, 'A route is written as 10.20.128.0/17. Which mask must be entered for it in a command that expects dotted-decimal notation?', 'S', 'NA', 'Seventeen one-bits are two full octets (16 bits) plus the first bit of the third octet, which is worth 128. The mask is therefore 255.255.128.0.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (101, 1, '255.255.255.128', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (101, 2, '255.255.128.0', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (101, 3, '255.255.192.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (101, 4, '255.128.0.0', 0);

-- Q107: Subnet of a /19 host
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (107, 2, 'To which subnet does the host 10.10.100.200/19 belong?', 'S', 'NA', 'A /19 mask is 255.255.224.0, so the third octet counts in blocks of 32: 0, 32, 64, 96, 128 and so on. The value 100 lies in the block 96-127, so the host is in subnet 10.10.96.0/19, whose broadcast address is 10.10.127.255.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (107, 1, '10.10.64.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (107, 2, '10.10.128.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (107, 3, '10.10.100.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (107, 4, '10.10.96.0', 1);

-- Q113: VLSM allocation
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (113, 2, 'The network 192.168.5.0/24 is subnetted with VLSM, and a LAN of 100 hosts already uses 192.168.5.0/25. Which two subnets can be given to a LAN of 50 hosts and a LAN of 20 hosts without overlapping any subnet in use? (Choose two.)', 'M', 'NA', '50 hosts need a /26 and 20 hosts a /27, the smallest blocks that hold them. 192.168.5.0/25 uses .0 to .127, so 192.168.5.64/26 and 192.168.5.96/27 overlap it. 192.168.5.128/26 covers .128 to .191, which leaves 192.168.5.192/27 (.192 to .223) free, while 192.168.5.160/27 would overlap the /26.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (113, 1, '192.168.5.160/27', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (113, 2, '192.168.5.192/27', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (113, 3, '192.168.5.64/26', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (113, 4, '192.168.5.96/27', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (113, 5, '192.168.5.128/26', 1);

-- Q118: IPv4 address size
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (118, 2, 'What is the length of an IPv4 address in bits?', 'S', 'NA', 'An IPv4 address is 32 bits, written as four 8-bit octets in dotted-decimal notation, which is why each octet lies between 0 and 255. A MAC address is 48 bits long.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (118, 1, '32', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (118, 2, '128', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (118, 3, '48', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (118, 4, '16', 0);

-- Q130: Same subnet test
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (130, 2, 'Host A has the address 192.168.1.65/26 and Host B has 192.168.1.130/26. What is needed for them to communicate?', 'S', 'NA', 'With a /26 mask the fourth octet is divided into blocks of 64: Host A is in 192.168.1.64/26 (.64 to .127) and Host B in 192.168.1.128/26 (.128 to .191). Hosts in different subnets can reach each other only through a router.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (130, 1, 'A router, because they are in different subnets.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (130, 2, 'Nothing, because both addresses are in the same subnet.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (130, 3, 'A crossover cable between the two hosts.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (130, 4, 'A change of Host B''s mask to /25.', 0);

-- Q137: Directed broadcast addresses
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (137, 2, 'Which two addresses are the broadcast addresses of the subnets they belong to? (Choose two.)', 'M', 'NA', '10.0.15.255/20 is the last address of 10.0.0.0/20 (10.0.0.0 to 10.0.15.255), and 192.168.1.127/26 is the last address of 192.168.1.64/26. 192.168.1.95 is a host in 192.168.1.64/26, 172.16.16.255 is a host in 172.16.0.0/19 (which ends at 172.16.31.255) and 10.1.2.255 is a host in 10.1.2.0/23 (which ends at 10.1.3.255).', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (137, 1, '172.16.16.255/19', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (137, 2, '10.1.2.255/23', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (137, 3, '192.168.1.127/26', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (137, 4, '10.0.15.255/20', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (137, 5, '192.168.1.95/26', 0);

-- Q143: Class A default mask
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (143, 2, 'What is the default subnet mask of a Class A network?', 'S', 'NA', 'Class A uses 255.0.0.0 (/8), Class B 255.255.0.0 (/16) and Class C 255.255.255.0 (/24) by default. A Class A network therefore leaves 24 host bits, 16777214 usable host addresses without subnetting.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (143, 1, '255.255.0.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (143, 2, '255.0.0.0', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (143, 3, '255.255.255.255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (143, 4, '255.255.255.0', 0);

-- Q147: Mask for 500 hosts
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (147, 2, 'The network 172.16.0.0/16 must be subnetted so that each subnet holds at least 500 hosts, with as many subnets as possible. Which mask should be used?', 'S', 'NA', '500 hosts need 9 host bits, because 2^9 - 2 = 510 while 2^8 - 2 = 254 is too few. Keeping exactly 9 host bits gives a /23 mask, 255.255.254.0, and 2^7 = 128 subnets. Masks with more host bits would meet the host requirement but give fewer subnets.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (147, 1, '255.255.254.0', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (147, 2, '255.255.255.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (147, 3, '255.255.248.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (147, 4, '255.255.252.0', 0);

-- Q154: Facts about a /21
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (154, 2, 'Which three statements about the subnet 10.5.48.0/21 are true? (Choose three.)', 'M', 'NA', 'A /21 mask is 255.255.248.0, so the third octet counts in blocks of 8: 10.5.48.0/21 spans 10.5.48.0 to 10.5.55.255, and the next subnet of that size is 10.5.56.0. With 11 host bits there are 2^11 - 2 = 2046 usable addresses, and 10.5.50.1 lies inside the range.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (154, 1, 'Its broadcast address is 10.5.55.255.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (154, 2, 'The next subnet of the same size starts at 10.5.64.0.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (154, 3, 'It provides 2046 usable host addresses.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (154, 4, '10.5.50.1 is a valid host address in it.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (154, 5, 'Its mask is 255.255.240.0.', 0);

-- Q159: Purpose of the subnet mask
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (159, 2, 'What is the purpose of a subnet mask?', 'S', 'NA', 'The one-bits of the mask mark the network (and subnet) portion and the zero-bits the host portion. A host compares the network portion of a destination with its own to decide whether to deliver locally or hand the packet to a router.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (159, 1, 'It resolves the IP address of a host to the MAC address used on the local segment.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (159, 2, 'It marks which bits of an IP address are the network portion and which are the host part.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (159, 3, 'It encrypts the IP header so that only the destination network can read the addresses.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (159, 4, 'It hides the host''s private IP address from the hosts on the Internet behind the router.', 0);

-- Q166: DHCP pool commands
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (166, 2, 'A router must lease addresses of its LAN 192.168.1.0/24 to the hosts on it. Which two commands belong in its DHCP pool configuration mode? (Choose two.)', 'M', 'NA', 'In DHCP pool mode (ip dhcp pool NAME), network 192.168.1.0 255.255.255.0 names the addresses the pool leases and default-router 192.168.1.1 the gateway the hosts receive. ip dhcp excluded-address is a global command that keeps addresses such as the router''s own out of the pool, ip address dhcp makes an interface a DHCP client, and ip default-gateway sets the gateway of a device that does not route.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (166, 1, 'ip dhcp excluded-address 192.168.1.1', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (166, 2, 'network 192.168.1.0 255.255.255.0', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (166, 3, 'ip address dhcp', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (166, 4, 'default-router 192.168.1.1', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (166, 5, 'ip default-gateway 192.168.1.1', 0);

-- Q173: DHCP relay
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (173, 2, 'Hosts in a VLAN cannot get addresses from a DHCP server that sits on another subnet. Which command, configured on the router interface facing the hosts, solves this?', 'S', 'NA', 'A DHCP client looks for a server with broadcasts, which routers do not forward. The ip helper-address command makes the router relay these broadcasts as unicasts to the named server, so one DHCP server can serve many subnets.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (173, 1, 'ip helper-address followed by the server''s IP address', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (173, 2, 'ip dhcp pool followed by the server''s IP address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (173, 3, 'ip default-gateway followed by the server''s IP address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (173, 4, 'ip forward-protocol dhcp', 0);
