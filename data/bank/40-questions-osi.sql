-- Sample questions: Network Models and Fundamentals (category 1).

-- Q4: OSI network layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (4, 1, 'Which layer of the OSI model provides logical addressing and chooses the path that data takes between networks?', 'S', 'NA', 'The network layer (Layer 3) defines logical addresses such as IPv4 and IPv6 addresses and selects the best path to a destination network. Routers make their forwarding decisions at this layer. The data link layer only delivers frames between devices on the same segment.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (4, 1, 'Session layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (4, 2, 'Data link layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (4, 3, 'Transport layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (4, 4, 'Network layer', 1);

-- Q11: Ethernet MTU
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (11, 1, 'What is the largest payload that a standard Ethernet frame carries (the MTU of an Ethernet link)?', 'S', 'NA', 'A standard Ethernet frame carries at most 1500 bytes of data, the IP MTU of Ethernet links; with the 14-byte header and the 4-byte FCS the whole frame is at most 1518 bytes. 64 bytes is the smallest frame, and 9000-byte jumbo frames are an extension outside the standard.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (11, 1, '1200 bytes', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (11, 2, '1500 bytes', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (11, 3, '64 bytes', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (11, 4, '9000 bytes', 0);

-- Q18: OSI transport layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (18, 1, 'Which OSI layer is responsible for segmenting data and, when required, providing reliable end-to-end delivery with flow control?', 'S', 'NA', 'The transport layer (Layer 4) segments application data and, with a protocol such as TCP, makes delivery reliable and controls the flow of data. It also multiplexes conversations by means of port numbers.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (18, 1, 'Network layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (18, 2, 'Presentation layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (18, 3, 'Session layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (18, 4, 'Transport layer', 1);

-- Q25: Layer 2 device
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (25, 1, 'Which device forwards traffic based on destination MAC addresses and therefore operates at Layer 2 of the OSI model?', 'S', 'NA', 'A switch learns MAC addresses and forwards frames only to the port where the destination MAC address was learned. Hubs and repeaters work at Layer 1 and simply repeat bits, while routers forward packets based on Layer 3 addresses.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (25, 1, 'Switch', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (25, 2, 'Repeater', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (25, 3, 'Hub', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (25, 4, 'Router', 0);

-- Q30: fields of the TCP and UDP headers
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (30, 1, 'Which two of these fields does the UDP header share with the TCP header? (Choose two.)', 'M', 'NA', 'Both transport protocols name the sending application by a source port (and the receiving one by a destination port), and both carry a checksum over the header and the data. The other three fields exist only in the TCP header.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (30, 1, 'Source port', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (30, 2, 'Sequence number', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (30, 3, 'Window size', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (30, 4, 'Checksum', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (30, 5, 'Acknowledgment number', 0);

-- Q39: TCP/IP application layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (39, 1, 'Which layer of the TCP/IP model covers the functions of the OSI session, presentation and application layers?', 'S', 'NA', 'The TCP/IP model merges OSI Layers 5, 6 and 7 into a single application layer, the layer of the programs'' own protocols.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (39, 1, 'Network access layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (39, 2, 'Application layer', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (39, 3, 'Transport layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (39, 4, 'Internet layer', 0);

-- Q46: TCP/IP network access layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (46, 1, 'Which two OSI layers correspond to the network access layer of the TCP/IP model? (Choose two.)', 'M', 'NA', 'The network access layer (also called the link layer) of the TCP/IP model combines the OSI physical and data link layers. The OSI network layer corresponds to the TCP/IP internet layer.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (46, 1, 'Transport layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (46, 2, 'Physical layer', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (46, 3, 'Session layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (46, 4, 'Data link layer', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (46, 5, 'Network layer', 0);

-- Q52: TCP reliability
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (52, 1, 'Which mechanism does TCP use to put received segments back in order and to detect missing data?', 'S', 'NA', 'Every TCP segment carries a sequence number, and the receiver acknowledges the next byte it expects. Gaps in the sequence show missing data, which the sender retransmits. The TTL belongs to the IP header and the FCS to the Layer 2 trailer.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (52, 1, 'The frame check sequence in the trailer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (52, 2, 'Source and destination port numbers', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (52, 3, 'Sequence and acknowledgment numbers', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (52, 4, 'The time-to-live and checksum fields', 0);

-- Q59: TCP three-way handshake
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (59, 1, 'In which order are the segments of the TCP three-way handshake exchanged?', 'S', 'NA', 'The client sends a SYN, the server answers with a SYN-ACK that acknowledges the client and carries its own SYN, and the client completes the session with an ACK. FIN segments are used to close a connection, not to open it.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (59, 1, 'SYN, SYN-ACK, ACK', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (59, 2, 'SYN, ACK, SYN-ACK', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (59, 3, 'SYN, FIN, ACK', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (59, 4, 'ACK, SYN, FIN', 0);

-- Q66: UDP characteristics
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (66, 1, 'Which two statements describe UDP? (Choose two.)', 'M', 'NA', 'UDP sends datagrams without setting up a session, acknowledging them or retransmitting them, so its header is only 8 bytes long. Applications such as DNS queries, VoIP and streaming use it when speed matters more than guaranteed delivery. Handshakes, ordering and retransmission are features of TCP.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (66, 1, 'It opens a session with a three-way handshake before it sends any data.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (66, 2, 'It has low overhead, as it neither acknowledges nor retransmits data.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (66, 3, 'It numbers its segments so that the data arrives in the order sent.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (66, 4, 'It is connectionless: it sends data without setting up a session.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (66, 5, 'It resends any datagram the receiver reports lost.', 0);

-- Q75: HTTP port
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (75, 1, 'Which well-known TCP port does unencrypted web traffic (HTTP) use by default?', 'S', 'NA', 'HTTP uses TCP port 80. The other numbers belong to other services, and 8080 is only an alternative that proxies and test servers often choose instead of the default.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (75, 1, '443', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (75, 2, '110', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (75, 3, '8080', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (75, 4, '80', 1);

-- Q81: TCP-based applications
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (81, 1, 'Which three application protocols use TCP as their transport protocol? (Choose three.)', 'M', 'NA', 'FTP, Telnet and SMTP need every byte delivered in order, so they rely on TCP. NTP and syslog send short, self-contained messages over UDP instead.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (81, 1, 'Syslog', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (81, 2, 'FTP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (81, 3, 'NTP', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (81, 4, 'SMTP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (81, 5, 'Telnet', 1);

-- Q87: UDP-based applications
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (87, 1, 'Which two protocols normally use UDP as their transport protocol? (Choose two.)', 'M', 'NA', 'DHCP uses UDP ports 67 (server) and 68 (client), and TFTP uses UDP port 69, because both exchange short messages and handle lost ones themselves. SSH, HTTP and POP3 all use TCP.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (87, 1, 'HTTP', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (87, 2, 'POP3', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (87, 3, 'DHCP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (87, 4, 'TFTP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (87, 5, 'SSH', 0);

-- Q94: TCP window
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (94, 1, 'What is the purpose of the TCP window size?', 'S', 'NA', 'The window size advertised by the receiver limits how many bytes the sender may transmit without waiting for an acknowledgment. Adjusting the window is how TCP performs flow control. Hop limits belong to IP, frame size to the data link layer and applications are identified by port numbers.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (94, 1, 'It tells the sender how much data it may send before waiting for an acknowledgment.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (94, 2, 'It sets the maximum number of routers a segment may cross before it is discarded.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (94, 3, 'It defines the largest frame size that the data link layer may send on the link.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (94, 4, 'It tells the receiver which application process the data in the segment belongs to.', 0);

-- Q100: OSI physical layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (100, 1, 'Which OSI layer defines voltage levels, connectors, cable specifications and the encoding of bits on the medium?', 'S', 'NA', 'The physical layer (Layer 1) describes the electrical, mechanical and signalling characteristics of the medium. Cables, connectors, hubs and repeaters are Layer 1 components.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (100, 1, 'Network layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (100, 2, 'Presentation layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (100, 3, 'Data link layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (100, 4, 'Physical layer', 1);

-- Q109: OSI presentation layer
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (109, 1, 'Which OSI layer is concerned with data formatting, compression and encryption so that the receiving application can read the data?', 'S', 'NA', 'The presentation layer (Layer 6) translates data into a common format and can compress or encrypt it. The session layer manages dialogues between applications, and the application layer provides network services to the user''s programs.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (109, 1, 'Transport layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (109, 2, 'Presentation layer', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (109, 3, 'Session layer', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (109, 4, 'Application layer', 0);

-- Q116: Encapsulation
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (116, 1, 'What is the process called in which each layer adds its own header (and sometimes a trailer) as data moves down the protocol stack?', 'S', 'NA', 'On the sending host each layer wraps the data from the layer above with its own control information; this is encapsulation. The receiving host removes the headers layer by layer, which is de-encapsulation.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (116, 1, 'Multiplexing', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (116, 2, 'Encapsulation', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (116, 3, 'De-encapsulation', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (116, 4, 'Fragmentation', 0);

-- Q123: Ethernet frame fields
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (123, 1, 'Which two fields are part of an Ethernet II frame header? (Choose two.)', 'M', 'NA', 'An Ethernet II header holds the destination MAC address, the source MAC address and the EtherType field, which names the payload protocol (0x0800 for IPv4, 0x86DD for IPv6). TTL and IP addresses are in the IP header, and sequence numbers are in the TCP header.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (123, 1, 'Destination MAC address', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (123, 2, 'Type (EtherType)', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (123, 3, 'Sequence number', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (123, 4, 'Time to live', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (123, 5, 'Source IPv4 address', 0);

-- Q129: ARP request
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (129, 1, 'A host needs the MAC address that belongs to an IPv4 address on its own subnet. How does it send its ARP request?', 'S', 'NA', 'The host does not know the MAC address yet, so it sends the ARP request to the broadcast MAC address FFFF.FFFF.FFFF, and every host on the segment receives it. Only the owner of the IPv4 address answers, with a unicast reply, and both hosts cache the mapping. The DNS server of the last option plays no part in this.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (129, 1, 'As a broadcast to every host on the local segment', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (129, 2, 'As a unicast to its default gateway, which answers for the subnet', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (129, 3, 'As a multicast to the group of all routers on the link', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (129, 4, 'As a unicast to the DNS server that holds the address records', 0);

-- Q136: Destination MAC for remote host
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (136, 1, 'Host A sends a packet to a host on a different IP subnet. Which destination MAC address does Host A place in the frame?', 'S', 'NA', 'MAC addresses only matter on the local link, so a host sends traffic for another subnet to its default gateway, resolving the gateway''s MAC address with ARP. The destination IP address stays that of the remote host, while every router rewrites the Layer 2 header on each hop.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (136, 1, 'The MAC address of the remote host', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (136, 2, 'The MAC address of Host A''s default gateway', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (136, 3, 'The broadcast MAC address FFFF.FFFF.FFFF', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (136, 4, 'The MAC address of the router interface closest to the remote host', 0);

-- Q145: Broadcast domains
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (145, 1, 'Which two statements about broadcast domains are true? (Choose two.)', 'M', 'NA', 'A router does not forward Layer 2 broadcasts, so each of its interfaces ends a broadcast domain. A switch forwards a broadcast out of every port of the VLAN it arrived in, so the switches that carry one VLAN share one broadcast domain, which grows with every switch and host added to that VLAN; only a router or another VLAN splits it.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (145, 1, 'A router forwards Layer 2 broadcasts between its interfaces by default.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (145, 2, 'Each router interface bounds a broadcast domain of its own.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (145, 3, 'A switch gives each of its ports a broadcast domain of its own.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (145, 4, 'A broadcast domain never holds more than one switch.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (145, 5, 'Adding switches to one VLAN makes its broadcast domain larger.', 1);

-- Q150: Crossover cable
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (150, 1, 'Two PCs are to be connected directly NIC to NIC with copper cabling, and neither NIC supports auto-MDIX. Which cable is required?', 'S', 'NA', 'Like devices such as PC to PC, switch to switch or router to router (Ethernet) need a crossover cable unless auto-MDIX corrects the pinout. Straight-through cables connect unlike devices such as a PC to a switch, and the other two cables offered are not used between two Ethernet NICs at all.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (150, 1, 'Rollover cable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (150, 2, 'Straight-through cable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (150, 3, 'Crossover cable', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (150, 4, 'Serial DCE cable', 0);

-- Q157: Rollover cable
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (157, 1, 'Which cable connects a PC''s serial port (through an adapter if needed) to the console port of a switch for initial configuration?', 'S', 'NA', 'A console (rollover) cable reverses all eight pins and connects a terminal to the RJ-45 console port. A terminal program at 9600 bps, 8 data bits, no parity and 1 stop bit is then used to reach the command line.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (157, 1, 'Straight-through cable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (157, 2, 'Crossover cable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (157, 3, 'Coaxial cable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (157, 4, 'Rollover cable', 1);

-- Q164: Half and full duplex
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (164, 1, 'Which two statements about full-duplex Ethernet are true? (Choose two.)', 'M', 'NA', 'In full duplex a device sends and receives at the same time, so no collisions occur and CSMA/CD is turned off. Full duplex needs a point-to-point link such as a switch port, and it works over straight-through as well as crossover cabling. It doubles rather than halves the possible throughput.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (164, 1, 'Collision detection (CSMA/CD) is not used.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (164, 2, 'It halves the usable bandwidth of the link.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (164, 3, 'It works on a hub as long as all devices support it.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (164, 4, 'Devices can send and receive at the same time.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (164, 5, 'It requires a crossover cable on every link.', 0);

-- Q171: ICMP ping
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (171, 1, 'Which protocol and message types does the ping command use?', 'S', 'NA', 'Ping sends ICMP echo request messages and waits for ICMP echo replies, measuring the round-trip time. Although it may trigger ARP to resolve a next-hop MAC address first, the test itself is carried by ICMP.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (171, 1, 'ARP request and ARP reply messages', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (171, 2, 'TCP segments that open and close a session', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (171, 3, 'ICMP echo request and echo reply', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (171, 4, 'UDP datagrams to the echo port 7', 0);
