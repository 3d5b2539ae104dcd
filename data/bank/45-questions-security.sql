-- Sample questions: Network Security (category 6).

-- Q5: Standard ACL numbers
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (5, 6, 'Which number range identifies standard IPv4 access lists?', 'S', 'NA', 'Numbered standard ACLs use 1-99 and 1300-1999, and numbered extended ACLs use 100-199 and 2000-2699. Named ACLs can be either kind and are often easier to read and edit.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (5, 1, '600 to 699', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (5, 2, '200 to 299', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (5, 3, '1 to 99, and the expanded range 1300 to 1999', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (5, 4, '100 to 199, and the expanded range 2000 to 2699', 0);

-- Q12: Extended ACL criteria
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (12, 6, 'Which criteria can an extended IPv4 access list match that a standard access list cannot?', 'S', 'NA', 'A standard ACL matches the source address only. An extended ACL can also match the protocol, the destination address and, for TCP and UDP, the source and destination ports, which allows precise filtering of individual services. Neither kind matches MAC addresses, VLANs or host names, and the direction is chosen when either kind is applied to an interface.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (12, 1, 'Source MAC address, VLAN ID and the interface the frame arrives on', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (12, 2, 'Source address, wildcard mask and the direction the list is applied in', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (12, 3, 'DNS names of the source and destination hosts and the application', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (12, 4, 'Destination address, protocol, and TCP or UDP source and destination ports', 1);

-- Q19: Implicit deny
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (19, 6, 'A router compares a packet with the statements of an access list. How does it go through the list?', 'S', 'NA', 'A router reads an access list from the top down and stops at the first statement that matches: that statement permits or denies the packet, and the statements after it are not read. This is why a more specific statement must be entered before a broader one that would also match it.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (19, 1, 'It checks every statement and acts on the most specific one that matches.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (19, 2, 'It checks the statements from the top down and acts on the first one that matches.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (19, 3, 'It checks the deny statements first, then the permit statements.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (19, 4, 'It checks the statements from the bottom up, so the statement entered last wins.', 0);

-- Q26: Placing a standard ACL
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (26, 6, 'Where should a standard access list normally be placed?', 'S', 'NA', 'Because a standard ACL can only match the source, applying it near the source would block that source from every destination. Placing it near the destination limits the effect to the intended traffic.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (26, 1, 'As close to the destination as possible', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (26, 2, 'Only on the console line', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (26, 3, 'On the router with the most interfaces', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (26, 4, 'As close to the source as possible', 0);

-- Q34: Reading an extended ACL
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (34, 6, 'What does the statement access-list 101 permit tcp 192.168.1.0 0.0.0.255 any eq 80 permit?', 'S', 'NA', 'The statement reads: protocol tcp, source 192.168.1.0 with wildcard 0.0.0.255 (the whole /24), destination any, destination port equal to 80. Any other traffic checked by ACL 101 is left to the statements that follow.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (34, 1, 'TCP traffic from 192.168.1.0/24 to port 80 of any destination', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (34, 2, 'All TCP traffic from any host to port 80 in 192.168.1.0/24', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (34, 3, 'TCP traffic from any source to port 80 of the host 192.168.1.0', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (34, 4, 'All traffic from 192.168.1.0/24 except TCP port 80', 0);

-- Q40: Wildcard for a /20
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (40, 6, 'Which wildcard mask matches all addresses in the subnet 172.16.16.0/20?', 'S', 'NA', 'A wildcard mask is the inverse of the subnet mask: 255.255.255.255 minus 255.255.240.0 gives 0.0.15.255. It matches 172.16.16.0 through 172.16.31.255, exactly the /20 subnet.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (40, 1, '0.0.16.255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (40, 2, '0.0.15.255', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (40, 3, '0.0.31.255', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (40, 4, '255.255.240.0', 0);

-- Q48: Applying ACLs
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (48, 6, 'Which two commands correctly apply access list 10? (Choose two.)', 'M', 'NA', 'ip access-group applies an ACL to traffic passing through an interface, in or out. access-class applies a list to the vty lines and so controls who can open Telnet or SSH sessions to the device itself.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (48, 1, 'ip access-list 10 in, in interface configuration mode', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (48, 2, 'access-group 10 vty, in global configuration mode', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (48, 3, 'ip access-class 10 out, in global configuration mode', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (48, 4, 'ip access-group 10 in, in interface configuration mode', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (48, 5, 'access-class 10 in, in line vty configuration mode', 1);

-- Q55: host keyword
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (55, 6, 'Which keyword can replace the wildcard mask 0.0.0.0 in an access-list statement, as in 10.1.1.5 0.0.0.0?', 'S', 'NA', 'host 10.1.1.5 is shorthand for 10.1.1.5 0.0.0.0 and matches that single address. The keyword any is shorthand for 0.0.0.0 255.255.255.255 and matches every address.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (55, 1, 'any, written before the address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (55, 2, 'eq, written after the address', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (55, 3, 'host, written before the address', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (55, 4, 'exact, written after the address', 0);

-- Q99: Password encryption
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (99, 6, 'Which global command encrypts the plain-text passwords, such as line passwords, that are stored in the configuration?', 'S', 'NA', 'service password-encryption applies a weak reversible (type 7) encryption to passwords shown in the configuration so that they cannot be read over someone''s shoulder. It does not affect enable secret, which is already stored as a hash.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (99, 1, 'crypto key generate rsa', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (99, 2, 'enable secret', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (99, 3, 'service password-encryption', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (99, 4, 'security passwords min-length', 0);

-- Q105: enable secret versus enable password
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (105, 6, 'A router is configured with both enable password and enable secret, with different values. Which one opens privileged EXEC mode?', 'S', 'NA', 'When both are configured, the router ignores the enable password and uses the enable secret, which is stored as a hash. The enable password remains only for compatibility with very old software.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (105, 1, 'The enable secret', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (105, 2, 'Neither, until one is removed', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (105, 3, 'Either of them', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (105, 4, 'The enable password', 0);

-- Q112: Telnet login
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (112, 6, 'Which two commands in line vty 0 4 configuration mode make remote users log in with a line password? (Choose two.)', 'M', 'NA', 'password sets the line password and login makes the line ask for it. Without login no password is requested; without a password and with login, vty connections are refused. transport input none would block Telnet and SSH altogether.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (112, 1, 'password Tr4veX9', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (112, 2, 'service telnet', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (112, 3, 'transport input none', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (112, 4, 'login', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (112, 5, 'enable secret Tr4veX9', 0);

-- Q120: Port security default violation
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (120, 6, 'What is the default violation mode of port security on a switch port?', 'S', 'NA', 'In shutdown mode the port is put into the err-disabled state as soon as a violation occurs and an SNMP trap and log message are sent. The port stays disabled until an administrator shuts and re-enables it, or error-disable recovery is configured.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (120, 1, 'Restrict', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (120, 2, 'Shutdown', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (120, 3, 'Log only', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (120, 4, 'Protect', 0);

-- Q127: Port security violation modes
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (127, 6, 'Which two port-security violation modes drop frames from unauthorised MAC addresses but keep the port up? (Choose two.)', 'M', 'NA', 'Protect silently drops frames from unknown MAC addresses, and restrict drops them while also counting violations and sending log messages and SNMP traps; in both modes the port stays up. Shutdown err-disables the whole port, and disable and block are not violation modes.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (127, 1, 'Disable', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (127, 2, 'Block', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (127, 3, 'Shutdown', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (127, 4, 'Restrict', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (127, 5, 'Protect', 1);

-- Q135: Sticky MAC addresses
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (135, 6, 'What does the command switchport port-security mac-address sticky do?', 'S', 'NA', 'Sticky learning saves the administrator from typing MAC addresses: the switch learns them and writes them into the running configuration. They survive a reload only after the running configuration has been copied to the startup configuration.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (135, 1, 'The switch saves the whole MAC address table to flash so that it survives a reload.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (135, 2, 'The port learns its secure MAC addresses and writes them into the running configuration.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (135, 3, 'The port accepts any MAC address and keeps each one in the table without aging it out.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (135, 4, 'The port stays disabled until an administrator enters its allowed MAC addresses by hand.', 0);

-- Q141: SSH requirements
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (141, 6, 'Which three steps are required to let administrators reach a router with SSH and a local user account? (Choose three.)', 'M', 'NA', 'The RSA key pair is named after the hostname and domain name, so both must be set first, and the key modulus should be at least 768 bits for SSH version 2. The vty lines then authenticate against the local user database with login local, and transport input ssh can exclude Telnet. Password encryption and console passwords are good practice but not needed for SSH.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (141, 1, 'Configure a login banner that warns users before they log in.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (141, 2, 'Configure a hostname and an IP domain name.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (141, 3, 'Configure a password on the console line.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (141, 4, 'Generate RSA keys with crypto key generate rsa.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (141, 5, 'Create a local user and configure login local on the vty lines.', 1);

-- Q149: Unused switch ports
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (149, 6, 'What is a recommended practice for unused ports of a switch?', 'S', 'NA', 'Disabling unused ports stops anyone from plugging in an unauthorised device, and placing them in an unused VLAN limits the damage if one is enabled by mistake. Trunking or DTP on unused ports would invite VLAN hopping attacks.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (149, 1, 'Configure them as trunks so they are ready for new switches.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (149, 2, 'Enable dynamic desirable so they can negotiate trunking.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (149, 3, 'Shut them down and assign them to an unused VLAN.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (149, 4, 'Leave them in their default VLAN with PortFast enabled.', 0);

-- Q156: Named access-list sequence numbers
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (156, 6, 'Which two statements about the sequence numbers of a named IPv4 access list are true? (Choose two.)', 'M', 'NA', 'The router numbers a statement entered without a number 10 higher than the highest one so far, so a new list runs 10, 20, 30 and leaves room in between: a statement entered as 15 is placed between 10 and 20. The list is still checked from the lowest number up. In access-list configuration mode, no followed by a sequence number removes that single statement, and numbering works for standard and extended lists alike.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (156, 1, 'A statement entered without a number is numbered 10 higher than the highest one so far.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (156, 2, 'The router checks the statements from the highest sequence number down to the lowest.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (156, 3, 'A single statement can be removed only by deleting and re-entering the whole list.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (156, 4, 'A statement numbered 15 is placed between the statements numbered 10 and 20.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (156, 5, 'Sequence numbers can be given only in extended lists, not in standard ones.', 0);

-- Q163: ACL with only a deny
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (163, 6, 'Only this statement is configured, and the list is applied inbound on a LAN interface: access-list 1 deny 10.1.1.0 0.0.0.255. What is the result?', 'S', 'NA', 'Packets from 10.1.1.0/24 match the deny statement, and every other packet reaches the implicit deny any at the end of the list. An ACL meant to block one network needs a final access-list 1 permit any.', 3);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (163, 1, 'Traffic from 10.1.1.0/24 is denied and all other traffic is permitted.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (163, 2, 'The list has no effect because it lacks a permit statement.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (163, 3, 'All IPv4 traffic arriving on that interface is denied.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (163, 4, 'Only traffic to 10.1.1.0/24 is denied.', 0);

-- Q170: Telnet versus SSH
INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln, DiffLevel) VALUES (170, 6, 'Why should SSH be preferred over Telnet for managing network devices?', 'S', 'NA', 'Telnet sends usernames, passwords and commands in clear text that anyone capturing the traffic can read. SSH encrypts and authenticates the whole session.', 2);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (170, 1, 'SSH runs over UDP, which avoids the delays of TCP retransmission on busy management links.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (170, 2, 'SSH encrypts the whole session, while Telnet sends even the password in clear text.', 1);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (170, 3, 'Telnet works only over IPv4, while SSH also works with the IPv6 addresses of the devices.', 0);
INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (170, 4, 'Telnet encrypts only the password, while SSH also encrypts the commands and their output.', 0);
