-- Default lab: three KR-11 routers R1, R2 and R3, a KS-12 switch SW1 on their
-- Ethernet0 ports and a work station WS1 on the switch, unconfigured.
--
-- Device numbers (dev_no, ref, int_device [index]): R1 1, R2 2, R3 3, WS1 4,
-- SW1 5.  The reset brings the interfaces of device 4 up, so the work
-- station's Ethernet0 is up and every router interface starts shut down.
--
-- Cabling (next_hop_devname/next_hop_intname, never touched by the reset):
--   R1 Serial0      <-> R2 Serial0        (R1 is the DCE end)
--   R2 Serial1      <-> R3 Serial0        (R2 is the DCE end)
--   R1 Ethernet0    <-> SW1 FastEthernet0/1
--   WS1 Ethernet0   <-> SW1 FastEthernet0/2
--   R2 Ethernet0    <-> SW1 FastEthernet0/3
--   R3 Ethernet0    <-> SW1 FastEthernet0/4
-- Every other interface or port is not cabled ("UA").

-- The devices (device_def) and the variables table's columns, a start column
-- (def_<device>) and a working column per device in device_def's order, are
-- made with the tables from the store's declaration of them.

-- Devices that own interface rows (routers first, then the work station and the switch).
INSERT INTO rout_dev_def (dev_no, dev_name) VALUES
    (1, 'R1'),
    (2, 'R2'),
    (3, 'R3'),
    (4, 'WS1'),
    (5, 'SW1');

-- The switch's bridge address (locally administered), which the spanning
-- tree compares after the priority.
INSERT INTO switch_macaddr_def (dev_name, mac_addr) VALUES
    ('SW1', '0200.5e00.0105');

-- Places on the network diagram (twips, top left of each device's hit box and
-- image): the routers in a row, the switch under R1, the work station under it.
INSERT INTO devicenames_def (dev_num, dev_name, xpos, ypos) VALUES
    (1, 'R1', 600, 900),
    (2, 'R2', 3420, 900),
    (3, 'R3', 6240, 900),
    (5, 'SW1', 600, 2700),
    (4, 'WS1', 600, 4350);

-- Interfaces and switch ports with their cabling: no addresses, no protocol,
-- no access lists; [index] is unique within the lab and never 0 (the reset
-- deletes the rows with [index] 0, which are the ones added at run time).
INSERT INTO route_ip_def ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, int_status, nw_protocol, nwnum, metric, mac_addr, in_acl_num, out_acl_num, nat_inside_int, nat_outside_int, l2_isdn, l2_frame) VALUES
    (1, 1, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/1', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (2, 1, 'Serial0', 'UA', 'UA', 'R2', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (3, 1, 'Serial1', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (4, 2, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/3', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (5, 2, 'Serial0', 'UA', 'UA', 'R1', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (6, 2, 'Serial1', 'UA', 'UA', 'R3', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (7, 3, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/4', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (8, 3, 'Serial0', 'UA', 'UA', 'R2', 'Serial1', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (9, 3, 'Serial1', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (10, 4, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/2', 'UA', 'UA', 1, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (11, 5, 'FastEthernet0/1', 'UA', 'UA', 'R1', 'Ethernet0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (12, 5, 'FastEthernet0/2', 'UA', 'UA', 'WS1', 'Ethernet0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (13, 5, 'FastEthernet0/3', 'UA', 'UA', 'R2', 'Ethernet0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (14, 5, 'FastEthernet0/4', 'UA', 'UA', 'R3', 'Ethernet0', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (15, 5, 'FastEthernet0/5', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (16, 5, 'FastEthernet0/6', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (17, 5, 'FastEthernet0/7', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (18, 5, 'FastEthernet0/8', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (19, 5, 'FastEthernet0/9', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (20, 5, 'FastEthernet0/10', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (21, 5, 'FastEthernet0/11', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0),
    (22, 5, 'FastEthernet0/12', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, 'UA', -1, -1, 0, 0, 0, 0);

-- OSPF and EIGRP run on the routers only: their router interfaces, same cabling.
INSERT INTO ospf_dev_def (dev_no, dev_name, device_id, virtual_link, transit_area, vlink_to_router) VALUES
    (1, 'R1', 'UA', 0, -1, 'UA'),
    (2, 'R2', 'UA', 0, -1, 'UA'),
    (3, 'R3', 'UA', 0, -1, 'UA');
INSERT INTO ospf_ip_def ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, int_status, nw_protocol, nwnum, metric, int_area_num, int_area_type, con_to_backbone, nxt_int_area_num, nxt_int_area_type, nxt_con_to_backbone, in_acl_num, out_acl_num, nat_inside_int, nat_outside_int, l2_isdn, l2_frame) VALUES
    (1, 1, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/1', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (2, 1, 'Serial0', 'UA', 'UA', 'R2', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (3, 1, 'Serial1', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (4, 2, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/3', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (5, 2, 'Serial0', 'UA', 'UA', 'R1', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (6, 2, 'Serial1', 'UA', 'UA', 'R3', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (7, 3, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/4', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (8, 3, 'Serial0', 'UA', 'UA', 'R2', 'Serial1', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0),
    (9, 3, 'Serial1', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, -1, 'N', 0, -1, 'N', 0, -1, -1, 0, 0, 0, 0);

INSERT INTO eigrp_dev_def (dev_no, dev_name) VALUES
    (1, 'R1'),
    (2, 'R2'),
    (3, 'R3');
INSERT INTO eigrp_ip_def ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, int_status, nw_protocol, nwnum, metric, in_acl_num, out_acl_num, nat_inside_int, nat_outside_int, l2_isdn, l2_frame) VALUES
    (1, 1, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/1', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (2, 1, 'Serial0', 'UA', 'UA', 'R2', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (3, 1, 'Serial1', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (4, 2, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/3', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (5, 2, 'Serial0', 'UA', 'UA', 'R1', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (6, 2, 'Serial1', 'UA', 'UA', 'R3', 'Serial0', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (7, 3, 'Ethernet0', 'UA', 'UA', 'SW1', 'FastEthernet0/4', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (8, 3, 'Serial0', 'UA', 'UA', 'R2', 'Serial1', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0),
    (9, 3, 'Serial1', 'UA', 'UA', 'UA', 'UA', 'UA', 'UA', 0, 'd', 'UA', 0, -1, -1, 0, 0, 0, 0);

-- BGP tables as the initialisation refills them from the router tables.
INSERT INTO bgp_dev_def (dev_no, dev_name) SELECT dev_no, dev_name FROM rout_dev_def ORDER BY rowid;
INSERT INTO bgp_ip_def (int_name, ip_add, mask_add, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, ref)
    SELECT int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, ref FROM route_ip_def ORDER BY rowid;

-- NAT and frame-relay device rows of the routers.
INSERT INTO nat_dev_def (dev_no, dev_name, nat_status) VALUES
    (1, 'R1', 0),
    (2, 'R2', 0),
    (3, 'R3', 0);
INSERT INTO frame_device_def (dev_no, dev_name) VALUES
    (1, 'R1'),
    (2, 'R2'),
    (3, 'R3');
INSERT INTO frame_ip_def ([index], int_name, ref) VALUES
    (1, 'Ethernet0', 1),
    (2, 'Serial0', 1),
    (3, 'Serial1', 1),
    (4, 'Ethernet0', 2),
    (5, 'Serial0', 2),
    (6, 'Serial1', 2),
    (7, 'Ethernet0', 3),
    (8, 'Serial0', 3),
    (9, 'Serial1', 3);

-- Interface detail templates: the reset copies [index], int_name and ref.
INSERT INTO int_device_def ([index], dev_name) VALUES
    (1, 'R1'),
    (2, 'R2'),
    (3, 'R3');
INSERT INTO int_det_def ([index], int_name, ref) VALUES
    (1, 'Ethernet0', 1),
    (2, 'Serial0', 1),
    (3, 'Serial1', 1),
    (4, 'Ethernet0', 2),
    (5, 'Serial0', 2),
    (6, 'Serial1', 2),
    (7, 'Ethernet0', 3),
    (8, 'Serial0', 3),
    (9, 'Serial1', 3);

-- Configuration variables: the variable, then its start value for each device
-- in device_def's order (R1, R2, R3, SW1, WS1); the view made with the tables
-- writes each value to the device's start column (def_<device>) and its
-- working column (<device>). The host names (each device's own name) come
-- with the tables.
-- "nill" = not set, "NA" = does not apply to this kind of device.
INSERT INTO default_lab_variables VALUES
    ('enable_password', 'nill', 'nill', 'nill', 'nill', 'NA'),
    ('secret_password', 'nill', 'nill', 'nill', 'nill', 'NA'),
    ('lineconsole_pass', 'nill', 'nill', 'nill', 'nill', 'NA'),
    ('lineaux_pass', 'nill', 'nill', 'nill', 'nill', 'NA'),
    ('linevty_pass', 'nill', 'nill', 'nill', 'nill', 'NA'),
    ('startup-config', '%% Non-volatile configuration memory is not present', '%% Non-volatile configuration memory is not present', '%% Non-volatile configuration memory is not present', '%% Non-volatile configuration memory is not present', 'NA'),
    ('default_gateway', 'UA', 'UA', 'UA', 'UA', 'UA'),
    ('unicast_routing', 'nill', 'nill', 'nill', 'NA', 'NA'),
    ('cdp_holdtime', '180', '180', '180', '180', 'NA'),
    ('loopback_int', 'nill', 'nill', 'nill', 'NA', 'NA'),
    ('accesslist_num', 'nill', 'nill', 'nill', 'NA', 'NA'),
    ('isdn_switch_type', 'Not Set', 'Not Set', 'Not Set', 'NA', 'NA'),
    ('dlist_type', 'Not Set', 'Not Set', 'Not Set', 'NA', 'NA'),
    ('telnetsession_id', 'nill', 'nill', 'nill', 'nill', 'nill'),
    ('telneted_host1', 'nill', 'nill', 'nill', 'nill', 'nill'),
    ('telneted_host2', 'nill', 'nill', 'nill', 'nill', 'nill'),
    ('telneted_host3', 'nill', 'nill', 'nill', 'nill', 'nill'),
    ('ethernet0_ip_address', 'NA', 'NA', 'NA', 'NA', 'UA'),
    ('ethernet0_dec_mask', 'NA', 'NA', 'NA', 'NA', 'UA'),
    ('vtp_mode', 'NA', 'NA', 'NA', 'server', 'NA'),
    ('vtp_domain', 'NA', 'NA', 'NA', 'nill', 'NA'),
    ('vtp_pass', 'NA', 'NA', 'NA', 'nill', 'NA'),
    ('vtp_prun', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet1_ip_address', 'NA', 'NA', 'NA', 'Unassigned', 'NA'),
    ('FastEthernet1_dec_mask', 'NA', 'NA', 'NA', 'Unassigned', 'NA'),
    ('FastEthernet1_line', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet1_prot', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet1_shutdown', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet1_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/1_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/1_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/1_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/1_line', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/1_prot', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/1_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/1_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/1_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/2_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/2_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/2_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/2_line', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/2_prot', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/2_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/2_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/2_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/3_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/3_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/3_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/3_line', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/3_prot', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/3_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/3_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/3_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/4_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/4_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/4_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/4_line', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/4_prot', 'NA', 'NA', 'NA', 'up', 'NA'),
    ('FastEthernet0/4_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/4_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/4_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/5_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/5_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/5_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/5_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/5_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/5_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/5_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/5_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/6_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/6_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/6_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/6_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/6_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/6_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/6_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/6_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/7_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/7_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/7_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/7_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/7_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/7_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/7_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/7_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/8_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/8_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/8_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/8_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/8_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/8_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/8_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/8_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/9_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/9_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/9_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/9_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/9_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/9_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/9_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/9_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/10_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/10_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/10_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/10_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/10_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/10_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/10_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/10_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/11_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/11_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/11_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/11_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/11_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/11_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/11_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/11_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA'),
    ('FastEthernet0/12_vlan', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/12_trunk_opmode', 'NA', 'NA', 'NA', 'access', 'NA'),
    ('FastEthernet0/12_trunk_admode', 'NA', 'NA', 'NA', 'dynamic desirable', 'NA'),
    ('FastEthernet0/12_line', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/12_prot', 'NA', 'NA', 'NA', 'down', 'NA'),
    ('FastEthernet0/12_security', 'NA', 'NA', 'NA', 'disable', 'NA'),
    ('FastEthernet0/12_secmax', 'NA', 'NA', 'NA', '1', 'NA'),
    ('FastEthernet0/12_secviolatmode', 'NA', 'NA', 'NA', 'shutdown', 'NA');
