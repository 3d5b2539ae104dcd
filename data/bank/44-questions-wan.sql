-- Sample questions: WAN Technologies (category 5).

-- Q6: Default serial encapsulation
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (6, 5, 'Which encapsulation runs on a router''s serial interface when none is configured?', 'S', 'NA', 'A serial interface runs HDLC until the encapsulation command sets another one. PPP, Frame Relay and ATM run only where they are configured explicitly.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (6, 1, 'ATM', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (6, 2, 'Frame Relay', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (6, 3, 'HDLC', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (6, 4, 'PPP', 0);

-- Q13: Enabling PPP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (13, 5, 'Which interface command changes a serial interface to PPP?', 'S', 'NA', 'encapsulation ppp is entered in interface configuration mode, and the router at the other end of the link must use PPP as well. There is no ppp enable or protocol command, and an interface runs only one encapsulation at a time.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (13, 1, 'ppp enable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (13, 2, 'encapsulation hdlc ppp', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (13, 3, 'encapsulation ppp', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (13, 4, 'protocol ppp', 0);

-- Q23: PPP authentication protocols
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (23, 5, 'Which two authentication protocols can PPP use? (Choose two.)', 'M', 'NA', 'PPP authenticates peers with PAP or CHAP, configured with ppp authentication pap or ppp authentication chap. LCP, HDLC and DLCI are not authentication protocols: LCP is another part of PPP, HDLC another serial encapsulation and a DLCI belongs to Frame Relay.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (23, 1, 'HDLC', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (23, 2, 'DLCI', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (23, 3, 'CHAP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (23, 4, 'PAP', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (23, 5, 'LCP', 0);

-- Q33: CHAP versus PAP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (33, 5, 'Two routers authenticate each other over a PPP link. One method sends the password across the link in clear text. What does the other, challenge-based method send instead?', 'S', 'NA', 'With the challenge-based method the authenticator sends a random challenge, the peer answers with an MD5 hash of the challenge and the shared secret, and the authenticator compares it with the hash it computes itself; the secret never crosses the link, and the challenge can be repeated during the session. No public keys are involved, and a challenge alone proves nothing without the answer.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (33, 1, 'The password, encrypted with a public key that the other router holds', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (33, 2, 'A hash computed from the challenge and the shared secret', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (33, 3, 'The password in clear text, repeated at intervals', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (33, 4, 'Nothing: the challenge alone proves the router', 0);

-- Q42: PPP LCP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (42, 5, 'Which PPP component establishes, configures and tests the data-link connection?', 'S', 'NA', 'LCP brings the link up, negotiates options such as authentication, compression and multilink, and tests link quality. After that, an NCP such as IPCP negotiates the settings of each Layer 3 protocol carried over the link. HDLC is a different serial encapsulation, not a part of PPP.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (42, 1, 'Network Control Protocol (NCP)', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (42, 2, 'IP Control Protocol (IPCP)', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (42, 3, 'Link Control Protocol (LCP)', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (42, 4, 'High-Level Data Link Control (HDLC)', 0);

-- Q51: Frame Relay DLCI
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (51, 5, 'In a Frame Relay network, what identifies a virtual circuit on the local link between a router and the Frame Relay switch?', 'S', 'NA', 'The data-link connection identifier (DLCI) is a number that identifies a virtual circuit and has only local significance: the routers at each end of a PVC may use different DLCIs for the same circuit.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (51, 1, 'LMI', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (51, 2, 'CIR', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (51, 3, 'DLCI', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (51, 4, 'MAC address', 0);

-- Q60: Inverse ARP
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (60, 5, 'What does Inverse ARP do in a Frame Relay network?', 'S', 'NA', 'A router knows which DLCIs it has but not which IP address lies at the far end of each. Inverse ARP asks over each DLCI for the remote router''s Layer 3 address and maps that address to the DLCI, so static frame-relay map statements are not needed.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (60, 1, 'It assigns DLCI numbers to the router''s subinterfaces as soon as they are created.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (60, 2, 'It converts the IPv4 address of each remote router into the matching IPv6 address.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (60, 3, 'It learns the remote router''s IP address on each DLCI and maps that address to the DLCI.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (60, 4, 'It learns the remote router''s MAC address on each DLCI so that frames can be addressed.', 0);

-- Q69: Frame Relay LMI
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (69, 5, 'What is the purpose of the Local Management Interface (LMI) in Frame Relay?', 'S', 'NA', 'LMI messages flow between the DTE (the router) and the DCE (the Frame Relay switch). They confirm that the link is alive and report which DLCIs are configured and whether each PVC is active, inactive or deleted. The router learns the LMI type the switch speaks unless one is configured.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (69, 1, 'It encrypts the traffic of each virtual circuit with a key that is agreed for every DLCI.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (69, 2, 'It sets the committed information rate of each PVC and marks the frames that exceed it.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (69, 3, 'It carries routing updates between the routers at the two ends of each permanent virtual circuit.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (69, 4, 'It exchanges keepalive and PVC status messages between the router and the Frame Relay switch.', 1);

-- Q78: Frame Relay subinterfaces
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (78, 5, 'Which two statements about Frame Relay point-to-point subinterfaces are true? (Choose two.)', 'M', 'NA', 'A point-to-point subinterface behaves like a leased line: one DLCI, one subnet, two routers. Because each PVC gets its own logical interface, a hub router can pass routing updates learned from one spoke on to the others, which a single multipoint interface would not allow for distance-vector protocols.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (78, 1, 'Each point-to-point subinterface is its own IP subnet.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (78, 2, 'Several DLCIs must be mapped to each point-to-point subinterface.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (78, 3, 'They are configured with a frame-relay map statement for every DLCI.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (78, 4, 'Each subinterface needs its own physical serial link.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (78, 5, 'They let a hub router relay routes between spokes on one interface.', 1);

-- Q88: Assigning a DLCI
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (88, 5, 'Which command, entered on the point-to-point subinterface Serial0/0.102, assigns DLCI 102 to it?', 'S', 'NA', 'frame-relay interface-dlci ties a DLCI to a subinterface. Frame Relay encapsulation itself is configured on the physical interface with encapsulation frame-relay, and frame-relay map statements are used on multipoint interfaces.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (88, 1, 'frame-relay map ip 102', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (88, 2, 'encapsulation frame-relay 102', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (88, 3, 'frame-relay interface-dlci 102', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (88, 4, 'dlci 102', 0);

-- Q97: Frame Relay map statement
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (97, 5, 'Which two statements describe the effect of frame-relay map ip 10.1.1.2 102 broadcast? (Choose two.)', 'M', 'NA', 'A static map binds a remote Layer 3 address to a local DLCI, and the broadcast keyword lets the router replicate broadcasts and multicasts onto that PVC. The remote router may use a different number for the same circuit.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (97, 1, 'Routing updates and other broadcasts may be sent over the circuit.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (97, 2, 'The local router''s own address on the circuit is set to 10.1.1.2.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (97, 3, 'The remote router must use DLCI 102 for its end of the same circuit.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (97, 4, 'The LMI type of the interface is changed.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (97, 5, 'Packets for the next hop 10.1.1.2 are sent on the local DLCI 102.', 1);

-- Q106: Clocking on a serial link
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (106, 5, 'Two routers are connected back to back with a serial cable in a lab. Which end must be configured with a clock rate?', 'S', 'NA', 'In production the CSU/DSU (DCE) provides the clock. In a back-to-back lab the router on the DCE end of the cable takes this role and needs the clock rate command, while the DTE end takes its timing from the line.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (106, 1, 'Both routers, with the same value', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (106, 2, 'The router connected to the DTE end of the cable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (106, 3, 'Neither router: serial links clock themselves', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (106, 4, 'The router connected to the DCE end of the cable', 1);

-- Q115: clock rate command
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (115, 5, 'Which interface command makes a router clock its serial link at 64 kbps?', 'S', 'NA', 'clock rate takes its value in bits per second, so 64 kbps is clock rate 64000. The bandwidth command takes kbps, but it only records a figure for the router''s own use and does not clock the line.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (115, 1, 'clockrate dce 64000', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (115, 2, 'bandwidth 64', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (115, 3, 'clock rate 64000', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (115, 4, 'clock rate 64', 0);

-- Q124: LMI types
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (124, 5, 'Besides frame-relay lmi-type cisco, which two LMI types can a Frame Relay interface of these routers be set to? (Choose two.)', 'M', 'NA', 'frame-relay lmi-type chooses one of three LMI variants: frame-relay lmi-type cisco, frame-relay lmi-type ansi (ANSI T1.617 Annex D) or frame-relay lmi-type q933a (ITU-T Q.933 Annex A); the console accepts exactly these three, and both ends of the access link must agree. ietf, dot1q and ppp name no LMI type.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (124, 1, 'ietf', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (124, 2, 'ansi', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (124, 3, 'dot1q', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (124, 4, 'q933a', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (124, 5, 'ppp', 0);

-- Q133: show controllers
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (133, 5, 'Which command shows the kind of cable attached to serial interface 0/0 and the clock rate set on it?', 'S', 'NA', 'show controllers serial reports the hardware state, including the kind of cable attached and the configured clock rate. show interfaces shows the encapsulation, the line state and counters, but not the cable type.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (133, 1, 'show interfaces serial 0/0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (133, 2, 'show controllers serial 0/0', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (133, 3, 'show ip interface brief', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (133, 4, 'show running-config interface serial 0/0', 0);

-- Q142: Up, line protocol down
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (142, 5, 'Serial0/0/0 reports "Serial0/0/0 is up, line protocol is down". What is the most likely cause?', 'S', 'NA', '"Up" means Layer 1 is working, so the cable and the carrier are fine; a Layer 2 problem such as mismatched encapsulation, a missing clock or failed keepalives keeps the line protocol down. An unplugged cable gives down/down, and an IP address error does not affect the line protocol. A shut interface shows administratively down/down on a real router; this console gives it the status "down".', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (142, 1, 'The serial cable has been unplugged from the interface at this end.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (142, 2, 'The two ends use different encapsulations, such as PPP and HDLC.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (142, 3, 'The interface has been administratively shut down with shutdown.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (142, 4, 'The interface has an IP address from the wrong subnet for the link.', 0);

-- Q152: Frame Relay congestion bits
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (152, 5, 'Which two bits of the Frame Relay header notify devices of congestion in the network? (Choose two.)', 'M', 'NA', 'The Forward and Backward Explicit Congestion Notification bits are set by switches that experience congestion: FECN travels toward the receiver and BECN back toward the sender, which can slow down. The Discard Eligible (DE) bit does not report congestion; it marks frames that may be dropped first. and neither the CIR nor the DLCI is a congestion bit.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (152, 1, 'FECN', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (152, 2, 'CIR', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (152, 3, 'BECN', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (152, 4, 'DLCI', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (152, 5, 'DE', 0);

-- Q162: Committed information rate
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (162, 5, 'What is the committed information rate (CIR) of a Frame Relay PVC?', 'S', 'NA', 'The CIR is the contracted average rate for a PVC. Traffic above the CIR may be carried when capacity allows but can be marked Discard Eligible and dropped first during congestion; the access rate is the physical speed of the local loop.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (162, 1, 'The average rate that the provider agrees to carry on the virtual circuit', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (162, 2, 'The maximum physical speed of the access link between the router and the switch', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (162, 3, 'The number of frames that the router may buffer for each virtual circuit', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (162, 4, 'The peak rate that the router may burst to whenever the network is idle', 0);

-- Q169: PPP multilink
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (169, 5, 'What does PPP multilink (MLP) provide?', 'S', 'NA', 'Multilink PPP splits and resequences frames across the member links so they act as one logical interface with the sum of their bandwidth; HDLC has no such feature. VLAN tags belong to Ethernet trunks, and PPP itself neither encrypts frames nor skips its own link negotiation.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (169, 1, 'It lets one serial link carry the traffic of several VLANs, each one with its own tag.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (169, 2, 'It replaces the link negotiation with static settings so that links come up faster.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (169, 3, 'It encrypts each PPP frame with a key that both routers agree on as the link comes up.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (169, 4, 'It bundles several serial links into one logical link with their combined bandwidth.', 1);
