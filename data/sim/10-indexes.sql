-- Simulator database: the indexes and triggers of its tables, and the free
-- hardware addresses. The tables themselves, their columns, types, letter-case
-- comparison and defaults, are made from the store's declaration of them
-- (control/store/Schema.cpp, written out by tools/schemasql) before this file
-- runs.
--
--  * Plain rowid tables only: the natural (insertion) order is the order that
--    every unsorted query returns, and several lookups rely on it.
--  * No table has a column named rec_index: the update-built lab readers add
--    and drop it while they run.

-- A new interface address takes a hardware address that no row holds yet.
CREATE INDEX ARP_mac_addr ON ARP (mac_addr);
-- An address written on a router's interface replaces that router's entry:
-- the router's own rows are looked at, not every row of the lab.
CREATE INDEX ARP_by_ref ON ARP (ref);

-- A device's interface rows are read by its name and number: a show of one
-- router reads its own rows, not every row of the lab.
CREATE INDEX rout_dev_by_name ON rout_dev (dev_name);
CREATE INDEX rout_dev_def_by_name ON rout_dev_def (dev_name);
CREATE INDEX ospf_dev_by_name ON ospf_dev (dev_name);
CREATE INDEX ospf_dev_def_by_name ON ospf_dev_def (dev_name);
CREATE INDEX eigrp_dev_by_name ON eigrp_dev (dev_name);
CREATE INDEX eigrp_dev_def_by_name ON eigrp_dev_def (dev_name);
CREATE INDEX bgp_dev_by_name ON bgp_dev (dev_name);
CREATE INDEX bgp_dev_def_by_name ON bgp_dev_def (dev_name);
CREATE INDEX nat_dev_by_name ON nat_dev (dev_name);
CREATE INDEX nat_dev_def_by_name ON nat_dev_def (dev_name);
CREATE INDEX frame_device_by_name ON frame_device (dev_name);
CREATE INDEX frame_device_def_by_name ON frame_device_def (dev_name);
CREATE INDEX int_device_by_name ON int_device (dev_name);
CREATE INDEX int_device_def_by_name ON int_device_def (dev_name);
-- One interface of a device is found by its number and name, whatever the
-- number of rows the device holds; a new hardware address is checked against
-- the rows without reading them all.
CREATE INDEX route_ip_by_ref ON route_ip (ref, int_name);
CREATE INDEX route_ip_def_by_ref ON route_ip_def (ref, int_name);
CREATE INDEX route_ip_by_mac ON route_ip (mac_addr);
CREATE INDEX route_ip_def_by_mac ON route_ip_def (mac_addr);
-- A new address is checked against the interfaces that hold it alone.
CREATE INDEX route_ip_by_ip ON route_ip (ip);
CREATE INDEX route_ip_def_by_ip ON route_ip_def (ip);
CREATE INDEX ospf_ip_by_ref ON ospf_ip (ref);
CREATE INDEX ospf_ip_def_by_ref ON ospf_ip_def (ref);
-- An OSPF interface of a loaded lab is found by its address, and the rows of
-- one area (its own or its far end's) by the area, when a network statement
-- or an address puts an interface in an area: the rows of other areas are
-- not read. The area indexes hold the rows in an area alone (-1 is no area),
-- so a lab's many interfaces outside OSPF cost nothing to write; a query by
-- area names that condition to use them. The default lab's table holds a
-- handful of rows: it is read whole and keeps its writes cheap.
CREATE INDEX ospf_ip_by_ip ON ospf_ip (ip);
CREATE INDEX ospf_ip_by_area ON ospf_ip (int_area_num) WHERE int_area_num <> -1;
CREATE INDEX ospf_ip_by_far_area ON ospf_ip (nxt_int_area_num) WHERE nxt_int_area_num <> -1;
CREATE INDEX eigrp_ip_by_ref ON eigrp_ip (ref);
CREATE INDEX eigrp_ip_def_by_ref ON eigrp_ip_def (ref);
CREATE INDEX bgp_ip_by_ref ON bgp_ip (ref);
CREATE INDEX bgp_ip_def_by_ref ON bgp_ip_def (ref);
CREATE INDEX nat_inout_by_ref ON nat_inout (ref);
CREATE INDEX nat_inout_def_by_ref ON nat_inout_def (ref);
CREATE INDEX frame_ip_by_ref ON frame_ip (ref);
CREATE INDEX frame_ip_def_by_ref ON frame_ip_def (ref);
CREATE INDEX frame_map_by_ref ON frame_map (ref);
CREATE INDEX frame_map_def_by_ref ON frame_map_def (ref);
CREATE INDEX int_det_by_ref ON int_det (ref, int_name);
CREATE INDEX int_det_def_by_ref ON int_det_def (ref, int_name);

-- The generated hardware addresses ("02A0.c914." and a letter a-f, a digit, a
-- letter and a digit: 3600, in that order) that no ARP row holds. ARP gains a
-- row with every interface address given, so a long session would make a new
-- address read more and more of it; these triggers keep the free ones at hand.
INSERT INTO free_mac_addr (mac_addr)
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3599)
SELECT '02A0.c914.' || substr('abcdef', i / 600 + 1, 1) || (i / 60 % 10) || substr('abcdef', i / 10 % 6 + 1, 1) || (i % 10)
FROM n;
CREATE TRIGGER ARP_takes_mac_addr AFTER INSERT ON ARP BEGIN
    DELETE FROM free_mac_addr WHERE mac_addr = NEW.mac_addr;
END;
CREATE TRIGGER ARP_frees_mac_addr AFTER DELETE ON ARP BEGIN
    INSERT OR IGNORE INTO free_mac_addr (mac_addr)
    SELECT '02A0.c914.' || lower(substr(OLD.mac_addr, 11))
    WHERE lower(OLD.mac_addr) GLOB '02a0.c914.[a-f][0-9][a-f][0-9]'
      AND NOT EXISTS (SELECT 1 FROM ARP WHERE mac_addr = OLD.mac_addr);
END;
CREATE TRIGGER ARP_moves_mac_addr AFTER UPDATE OF mac_addr ON ARP BEGIN
    DELETE FROM free_mac_addr WHERE mac_addr = NEW.mac_addr;
    INSERT OR IGNORE INTO free_mac_addr (mac_addr)
    SELECT '02A0.c914.' || lower(substr(OLD.mac_addr, 11))
    WHERE lower(OLD.mac_addr) GLOB '02a0.c914.[a-f][0-9][a-f][0-9]'
      AND NOT EXISTS (SELECT 1 FROM ARP WHERE mac_addr = OLD.mac_addr);
END;

-- The IPv6 rows of one device are read by its number.
CREATE INDEX IPV_Info_by_ref ON IPV_Info (ref);

