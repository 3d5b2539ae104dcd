-- Simulator database: every table, empty.
--
-- Conventions of this file:
--  * Column order is part of the lab-file format and of the positional readers:
--    never reorder columns, add new ones only at the end of a table and update
--    the lab files in data/userconf_files accordingly.
--  * Text columns compare without regard to letter case (COLLATE NOCASE), as
--    the lookups by device, interface and variable name expect.
--  * Yes/no columns are declared BOOLEAN and hold 0/1 (NUMERIC affinity).  The
--    lab readers treat the declared type BOOLEAN as a truth value ("True",
--    "False", numbers) and INTEGER/REAL as numbers.  Tests written "= yes" or
--    "= true" must be written "= 1" against these columns.
--  * Flags that the code tests with "= 1" and that also hold other numbers are
--    plain INTEGER columns (nat_status, nat_inside_int, nat_outside_int,
--    frame map broadcast).
--  * "UA" marks an unassigned value, "NA" a value that does not apply,
--    "Not Set" an unset interface parameter, "nill" an unset variable.
--  * Plain rowid tables only: the natural (insertion) order is the order that
--    every unsorted query returns, and several lookups rely on it.
--  * No table has a column named rec_index: the update-built lab readers add
--    and drop it while they run.

------------------------------------------------------------------------------
-- Lab table set: each kind exists twice, "_def" (the default lab, template and
-- working table at once) and plain (the lab loaded from a lab file).  Both
-- tables of a pair have the same columns in the same order.
------------------------------------------------------------------------------

-- Configuration variables of a loaded lab: one row per variable; the loader
-- drops and re-creates it and adds one column per device, named by the device.
CREATE TABLE routervariables (
    Config_Variable TEXT COLLATE NOCASE
);

-- Configuration variables of the default lab: per device a start-value column
-- (def_<device>) followed by the working column named by the device.  The
-- reset copies every start column into the working column after it.
CREATE TABLE routervariables_def (
    Config_Variable TEXT COLLATE NOCASE,
    def_R1 TEXT COLLATE NOCASE,
    R1 TEXT COLLATE NOCASE,
    def_R2 TEXT COLLATE NOCASE,
    R2 TEXT COLLATE NOCASE,
    def_R3 TEXT COLLATE NOCASE,
    R3 TEXT COLLATE NOCASE,
    def_SW1 TEXT COLLATE NOCASE,
    SW1 TEXT COLLATE NOCASE,
    def_WS1 TEXT COLLATE NOCASE,
    WS1 TEXT COLLATE NOCASE
);

-- Devices whose interfaces a loaded lab describes (routers, work stations and switches).
CREATE TABLE rout_dev (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- Devices whose interfaces the default lab describes.
CREATE TABLE rout_dev_def (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- Interfaces and ports of a loaded lab: address, cabling, status, protocol.
-- Positions 3 (ip), 5 (next_hop_devname) and 6 (next_hop_intname) are read by position.
CREATE TABLE route_ip (
    [index] INTEGER DEFAULT 0,
    ref INTEGER,
    int_name TEXT COLLATE NOCASE,
    ip TEXT COLLATE NOCASE DEFAULT 'UA',
    mask TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status BOOLEAN DEFAULT 0,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum TEXT COLLATE NOCASE DEFAULT 'UA',
    metric INTEGER DEFAULT 0,
    mac_addr TEXT COLLATE NOCASE DEFAULT 'UA',
    in_acl_num INTEGER DEFAULT -1,
    out_acl_num INTEGER DEFAULT -1,
    nat_inside_int INTEGER DEFAULT 0,
    nat_outside_int INTEGER DEFAULT 0,
    l2_isdn BOOLEAN DEFAULT 0,
    l2_frame BOOLEAN DEFAULT 0
);

-- Interfaces and ports of the default lab (its cabling lives in next_hop_devname/next_hop_intname).
CREATE TABLE route_ip_def (
    [index] INTEGER DEFAULT 0,
    ref INTEGER,
    int_name TEXT COLLATE NOCASE,
    ip TEXT COLLATE NOCASE DEFAULT 'UA',
    mask TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status BOOLEAN DEFAULT 0,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum TEXT COLLATE NOCASE DEFAULT 'UA',
    metric INTEGER DEFAULT 0,
    mac_addr TEXT COLLATE NOCASE DEFAULT 'UA',
    in_acl_num INTEGER DEFAULT -1,
    out_acl_num INTEGER DEFAULT -1,
    nat_inside_int INTEGER DEFAULT 0,
    nat_outside_int INTEGER DEFAULT 0,
    l2_isdn BOOLEAN DEFAULT 0,
    l2_frame BOOLEAN DEFAULT 0
);

-- OSPF routers of a loaded lab with their router id and virtual link.
CREATE TABLE ospf_dev (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE,
    device_id TEXT COLLATE NOCASE DEFAULT NULL,
    virtual_link BOOLEAN DEFAULT 0,
    transit_area INTEGER DEFAULT -1,
    vlink_to_router TEXT COLLATE NOCASE DEFAULT NULL
);

-- OSPF routers of the default lab.
CREATE TABLE ospf_dev_def (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE,
    device_id TEXT COLLATE NOCASE DEFAULT NULL,
    virtual_link BOOLEAN DEFAULT 0,
    transit_area INTEGER DEFAULT -1,
    vlink_to_router TEXT COLLATE NOCASE DEFAULT NULL
);

-- OSPF interfaces of a loaded lab: the interface columns of route_ip (same
-- positions up to metric) followed by the area columns.
CREATE TABLE ospf_ip (
    [index] INTEGER DEFAULT 0,
    ref INTEGER,
    int_name TEXT COLLATE NOCASE,
    ip TEXT COLLATE NOCASE DEFAULT 'UA',
    mask TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status BOOLEAN DEFAULT 0,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum TEXT COLLATE NOCASE DEFAULT 'UA',
    metric INTEGER DEFAULT 0,
    int_area_num INTEGER DEFAULT -1,
    int_area_type TEXT COLLATE NOCASE DEFAULT 'N',
    con_to_backbone BOOLEAN DEFAULT 0,
    nxt_int_area_num INTEGER DEFAULT -1,
    nxt_int_area_type TEXT COLLATE NOCASE DEFAULT 'N',
    nxt_con_to_backbone BOOLEAN DEFAULT 0,
    in_acl_num INTEGER DEFAULT -1,
    out_acl_num INTEGER DEFAULT -1,
    nat_inside_int INTEGER DEFAULT 0,
    nat_outside_int INTEGER DEFAULT 0,
    l2_isdn BOOLEAN DEFAULT 0,
    l2_frame BOOLEAN DEFAULT 0
);

-- OSPF interfaces of the default lab.
CREATE TABLE ospf_ip_def (
    [index] INTEGER DEFAULT 0,
    ref INTEGER,
    int_name TEXT COLLATE NOCASE,
    ip TEXT COLLATE NOCASE DEFAULT 'UA',
    mask TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status BOOLEAN DEFAULT 0,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum TEXT COLLATE NOCASE DEFAULT 'UA',
    metric INTEGER DEFAULT 0,
    int_area_num INTEGER DEFAULT -1,
    int_area_type TEXT COLLATE NOCASE DEFAULT 'N',
    con_to_backbone BOOLEAN DEFAULT 0,
    nxt_int_area_num INTEGER DEFAULT -1,
    nxt_int_area_type TEXT COLLATE NOCASE DEFAULT 'N',
    nxt_con_to_backbone BOOLEAN DEFAULT 0,
    in_acl_num INTEGER DEFAULT -1,
    out_acl_num INTEGER DEFAULT -1,
    nat_inside_int INTEGER DEFAULT 0,
    nat_outside_int INTEGER DEFAULT 0,
    l2_isdn BOOLEAN DEFAULT 0,
    l2_frame BOOLEAN DEFAULT 0
);

-- EIGRP routers of a loaded lab.
CREATE TABLE eigrp_dev (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- EIGRP routers of the default lab.
CREATE TABLE eigrp_dev_def (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- EIGRP interfaces of a loaded lab: the interface columns of route_ip (same
-- positions up to metric), without mac_addr and the OSPF area columns.
CREATE TABLE eigrp_ip (
    [index] INTEGER DEFAULT 0,
    ref INTEGER,
    int_name TEXT COLLATE NOCASE,
    ip TEXT COLLATE NOCASE DEFAULT 'UA',
    mask TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status BOOLEAN DEFAULT 0,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum TEXT COLLATE NOCASE DEFAULT 'UA',
    metric INTEGER DEFAULT 0,
    in_acl_num INTEGER DEFAULT -1,
    out_acl_num INTEGER DEFAULT -1,
    nat_inside_int INTEGER DEFAULT 0,
    nat_outside_int INTEGER DEFAULT 0,
    l2_isdn BOOLEAN DEFAULT 0,
    l2_frame BOOLEAN DEFAULT 0
);

-- EIGRP interfaces of the default lab.
CREATE TABLE eigrp_ip_def (
    [index] INTEGER DEFAULT 0,
    ref INTEGER,
    int_name TEXT COLLATE NOCASE,
    ip TEXT COLLATE NOCASE DEFAULT 'UA',
    mask TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status BOOLEAN DEFAULT 0,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum TEXT COLLATE NOCASE DEFAULT 'UA',
    metric INTEGER DEFAULT 0,
    in_acl_num INTEGER DEFAULT -1,
    out_acl_num INTEGER DEFAULT -1,
    nat_inside_int INTEGER DEFAULT 0,
    nat_outside_int INTEGER DEFAULT 0,
    l2_isdn BOOLEAN DEFAULT 0,
    l2_frame BOOLEAN DEFAULT 0
);

-- BGP routers of a loaded lab.
CREATE TABLE bgp_dev (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- BGP routers of the default lab (refilled from rout_dev_def at every initialisation).
CREATE TABLE bgp_dev_def (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- BGP interfaces of a loaded lab; the defaults are the reset state.
CREATE TABLE bgp_ip (
    int_name TEXT COLLATE NOCASE,
    ip_add TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_add TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    ref INTEGER,
    as_number INTEGER DEFAULT 0,
    local_pref INTEGER DEFAULT 100,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    metric INTEGER DEFAULT 0,
    int_status BOOLEAN DEFAULT 0
);

-- BGP interfaces of the default lab (refilled from route_ip_def at every initialisation).
CREATE TABLE bgp_ip_def (
    int_name TEXT COLLATE NOCASE,
    ip_add TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_add TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask TEXT COLLATE NOCASE DEFAULT 'UA',
    ref INTEGER,
    as_number INTEGER DEFAULT 0,
    local_pref INTEGER DEFAULT 100,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd',
    metric INTEGER DEFAULT 0,
    int_status BOOLEAN DEFAULT 0
);

-- NAT status per router of a loaded lab (nat_status 1 = NAT configured, tested "= 1").
CREATE TABLE nat_dev (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE,
    nat_status INTEGER DEFAULT 0
);

-- NAT status per router of the default lab.
CREATE TABLE nat_dev_def (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE,
    nat_status INTEGER DEFAULT 0
);

-- Static NAT mappings of a loaded lab; an address not given is NULL.
CREATE TABLE nat_inout (
    ref INTEGER,
    inside_local TEXT COLLATE NOCASE DEFAULT NULL,
    inside_global TEXT COLLATE NOCASE DEFAULT NULL,
    outside_local TEXT COLLATE NOCASE DEFAULT NULL,
    outside_global TEXT COLLATE NOCASE DEFAULT NULL,
    in_gl_rprot TEXT COLLATE NOCASE DEFAULT 'd',
    out_gl_rprot TEXT COLLATE NOCASE DEFAULT 'd',
    -- An overload rule ("list N interface TYPE NUMBER overload"): its list
    -- and interface as typed; 0 and NULL for a static mapping.
    source_list INTEGER DEFAULT 0,
    source_interface TEXT DEFAULT NULL
);

-- Static NAT mappings of the default lab (emptied by the reset).
CREATE TABLE nat_inout_def (
    ref INTEGER,
    inside_local TEXT COLLATE NOCASE DEFAULT NULL,
    inside_global TEXT COLLATE NOCASE DEFAULT NULL,
    outside_local TEXT COLLATE NOCASE DEFAULT NULL,
    outside_global TEXT COLLATE NOCASE DEFAULT NULL,
    in_gl_rprot TEXT COLLATE NOCASE DEFAULT 'd',
    out_gl_rprot TEXT COLLATE NOCASE DEFAULT 'd',
    -- An overload rule ("list N interface TYPE NUMBER overload"): its list
    -- and interface as typed; 0 and NULL for a static mapping.
    source_list INTEGER DEFAULT 0,
    source_interface TEXT DEFAULT NULL
);

-- Routers of a loaded lab that may carry frame-relay interfaces.
CREATE TABLE frame_device (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- Routers of the default lab that may carry frame-relay interfaces.
CREATE TABLE frame_device_def (
    dev_no INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- Frame-relay capable interfaces of a loaded lab ([index] = the route_ip [index]).
CREATE TABLE frame_ip (
    [index] INTEGER DEFAULT 0,
    int_name TEXT COLLATE NOCASE,
    ref INTEGER
);

-- Frame-relay capable interfaces of the default lab.
CREATE TABLE frame_ip_def (
    [index] INTEGER DEFAULT 0,
    int_name TEXT COLLATE NOCASE,
    ref INTEGER
);

-- Frame-relay maps and subinterfaces of a loaded lab (ref = frame_ip [index]).
-- subint_num: subinterface number, -1 for an interface-level map.
-- broadcast: 0/1 number.  shutdown: 1 while the subinterface is up.
-- dot1q_vlan: VLAN of "encapsulation dot1q".
CREATE TABLE frame_map (
    [index] INTEGER DEFAULT 0,
    subint_num INTEGER,
    subint_ip TEXT COLLATE NOCASE DEFAULT NULL,
    subint_mask TEXT COLLATE NOCASE DEFAULT NULL,
    protocol_name TEXT COLLATE NOCASE DEFAULT NULL,
    dest_ipadd TEXT COLLATE NOCASE DEFAULT NULL,
    dlci_num INTEGER DEFAULT 0,
    broadcast INTEGER DEFAULT 0,
    frame_type TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref INTEGER,
    encap_short TEXT COLLATE NOCASE DEFAULT 'Not Set',
    shutdown BOOLEAN DEFAULT 1,
    description TEXT COLLATE NOCASE,
    dot1q_vlan TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- Frame-relay maps and subinterfaces of the default lab (emptied by the reset).
CREATE TABLE frame_map_def (
    [index] INTEGER DEFAULT 0,
    subint_num INTEGER,
    subint_ip TEXT COLLATE NOCASE DEFAULT NULL,
    subint_mask TEXT COLLATE NOCASE DEFAULT NULL,
    protocol_name TEXT COLLATE NOCASE DEFAULT NULL,
    dest_ipadd TEXT COLLATE NOCASE DEFAULT NULL,
    dlci_num INTEGER DEFAULT 0,
    broadcast INTEGER DEFAULT 0,
    frame_type TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref INTEGER,
    encap_short TEXT COLLATE NOCASE DEFAULT 'Not Set',
    shutdown BOOLEAN DEFAULT 1,
    description TEXT COLLATE NOCASE,
    dot1q_vlan TEXT COLLATE NOCASE DEFAULT 'UA'
);

------------------------------------------------------------------------------
-- Lab tables shared by both sets (named directly) and their default-lab templates.
------------------------------------------------------------------------------

-- Devices of the lab in force: [index] = kind (1 router, 2 switch, 3 work station), model, name.
CREATE TABLE device (
    [index] INTEGER,
    Dev_cat TEXT COLLATE NOCASE,
    Device_Name TEXT COLLATE NOCASE
);

-- Devices of the default lab, copied into device by the reset.
CREATE TABLE device_def (
    [index] INTEGER,
    Dev_cat TEXT COLLATE NOCASE,
    Device_Name TEXT COLLATE NOCASE
);

-- Owners of interface detail rows (one per router): [index] = the router's dev_no.
-- Exactly these two columns: the int_device/int_det join is read by position.
CREATE TABLE int_device (
    [index] INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- Interface owners of the default lab, copied into int_device by the reset.
CREATE TABLE int_device_def (
    [index] INTEGER,
    dev_name TEXT COLLATE NOCASE
);

-- Interface details, one row per router interface (ref = int_device [index]).
-- Positions 1 int_name, 2 ip_address, 3 mask_address, 5 line, 6 prot,
-- 7 description and 24 ref are read by position.  The detail columns are
-- written by the interface commands, named by the command tree's parameters.
CREATE TABLE int_det (
    [index] INTEGER DEFAULT 0,
    int_name TEXT COLLATE NOCASE,
    ip_address TEXT COLLATE NOCASE DEFAULT NULL,
    mask_address TEXT COLLATE NOCASE DEFAULT NULL,
    shutdown TEXT COLLATE NOCASE DEFAULT 'down',
    line TEXT COLLATE NOCASE DEFAULT 'down',
    prot TEXT COLLATE NOCASE DEFAULT 'down',
    description TEXT COLLATE NOCASE,
    encap_short TEXT COLLATE NOCASE DEFAULT 'Not Set',
    lmi_type TEXT COLLATE NOCASE DEFAULT 'Not Set',
    frame_type TEXT COLLATE NOCASE DEFAULT 'Not Set',
    dailer_dest_ip TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_group_num TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_string TEXT COLLATE NOCASE,
    clock_rate TEXT COLLATE NOCASE DEFAULT 'Not Set',
    bandwidth TEXT COLLATE NOCASE DEFAULT 'Not Set',
    keepalive TEXT COLLATE NOCASE DEFAULT 'Not Set',
    cdp_enable TEXT COLLATE NOCASE DEFAULT 'enabled',
    dlci_num TEXT COLLATE NOCASE DEFAULT 'Not Set',
    mac_address TEXT COLLATE NOCASE DEFAULT 'Not Set',
    duplex TEXT COLLATE NOCASE DEFAULT 'Not Set',
    speed TEXT COLLATE NOCASE DEFAULT 'Not Set',
    isdn_spid TEXT COLLATE NOCASE DEFAULT 'Not Set',
    dialer_list TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref INTEGER,
    mtu TEXT COLLATE NOCASE DEFAULT 'Not Set',
    delay TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ppp_auth TEXT COLLATE NOCASE DEFAULT 'Not Set'
);

-- Interface details of the default lab; the reset copies [index], int_name
-- and ref (position 24) into int_det, the rest takes int_det's defaults.
CREATE TABLE int_det_def (
    [index] INTEGER DEFAULT 0,
    int_name TEXT COLLATE NOCASE,
    ip_address TEXT COLLATE NOCASE DEFAULT NULL,
    mask_address TEXT COLLATE NOCASE DEFAULT NULL,
    shutdown TEXT COLLATE NOCASE DEFAULT 'down',
    line TEXT COLLATE NOCASE DEFAULT 'down',
    prot TEXT COLLATE NOCASE DEFAULT 'down',
    description TEXT COLLATE NOCASE DEFAULT 'Not Set',
    encap_short TEXT COLLATE NOCASE DEFAULT 'Not Set',
    lmi_type TEXT COLLATE NOCASE DEFAULT 'Not Set',
    frame_type TEXT COLLATE NOCASE DEFAULT 'Not Set',
    dailer_dest_ip TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_group_num TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_string TEXT COLLATE NOCASE DEFAULT 'Not Set',
    clock_rate TEXT COLLATE NOCASE DEFAULT 'Not Set',
    bandwidth TEXT COLLATE NOCASE DEFAULT 'Not Set',
    keepalive TEXT COLLATE NOCASE DEFAULT 'Not Set',
    cdp_enable TEXT COLLATE NOCASE DEFAULT 'enabled',
    dlci_num TEXT COLLATE NOCASE DEFAULT 'Not Set',
    mac_address TEXT COLLATE NOCASE DEFAULT 'Not Set',
    duplex TEXT COLLATE NOCASE DEFAULT 'Not Set',
    speed TEXT COLLATE NOCASE DEFAULT 'Not Set',
    isdn_spid TEXT COLLATE NOCASE DEFAULT 'Not Set',
    dialer_list TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref INTEGER,
    mtu TEXT COLLATE NOCASE DEFAULT 'Not Set',
    delay TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ppp_auth TEXT COLLATE NOCASE DEFAULT 'Not Set'
);

------------------------------------------------------------------------------
-- Shipped data (never written at run time).
------------------------------------------------------------------------------

-- Variable rows that a new lab variables table starts with.
CREATE TABLE config_template (
    Config_Variable TEXT COLLATE NOCASE
);

-- Port keywords of the extended access lists (keyword in upper case).
CREATE TABLE Protocols (
    Prot_num INTEGER,
    Prot_name TEXT COLLATE NOCASE
);

-- Which protocol word carries which test traffic.
CREATE TABLE Protocol_match (
    trans_prot TEXT COLLATE NOCASE,
    prot_num INTEGER,
    command TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Command tree and syntax tables (filled from their own source).
------------------------------------------------------------------------------

-- Command tree level 0: one row per first word, mode and device kind.
-- ref = device kind (1, 2, 3); spare7, spare8 and spare16 are not read.
CREATE TABLE tblsublabcmds (
    [index] INTEGER,
    ref INTEGER,
    commandprompt TEXT COLLATE NOCASE,
    command TEXT COLLATE NOCASE,
    nextprompt TEXT COLLATE NOCASE,
    enabled BOOLEAN DEFAULT 0,
    hasparams BOOLEAN DEFAULT 0,
    spare7 TEXT COLLATE NOCASE,
    spare8 TEXT COLLATE NOCASE,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'nill',
    commanddesc TEXT COLLATE NOCASE,
    spare16 TEXT COLLATE NOCASE,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 1: words that may follow a level-0 row (ref = parent [index]).
CREATE TABLE tblsublabcmds1 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 2 (same layout as level 1).
CREATE TABLE tblsublabcmds2 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 3 (same layout as level 1).
CREATE TABLE tblsublabcmds3 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 4 (same layout as level 1).
CREATE TABLE tblsublabcmds4 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 5 (same layout as level 1).
CREATE TABLE tblsublabcmds5 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 6 (same layout as level 1).
CREATE TABLE tblsublabcmds6 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 7 (same layout as level 1).
CREATE TABLE tblsublabcmds7 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 8 (same layout as level 1).
CREATE TABLE tblsublabcmds8 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Command tree level 9 (same layout as level 1).
CREATE TABLE tblsublabcmds9 (
    [index] INTEGER,
    command TEXT COLLATE NOCASE,
    execute BOOLEAN DEFAULT 0,
    paramcount INTEGER DEFAULT 0,
    param1 TEXT COLLATE NOCASE,
    param2 TEXT COLLATE NOCASE,
    param3 TEXT COLLATE NOCASE,
    nextlevel BOOLEAN DEFAULT 0,
    message TEXT COLLATE NOCASE DEFAULT 'null',
    commanddesc TEXT COLLATE NOCASE,
    ref INTEGER,
    param4 TEXT COLLATE NOCASE
);

-- Placeholders the syntax evaluator knows; syntax holds the placeholder text
-- with its angle brackets.
CREATE TABLE tblevalsyntax (
    [index] INTEGER,
    syntax TEXT COLLATE NOCASE,
    description TEXT COLLATE NOCASE
);

-- The command handler of each tree row that has one: level 0 to 9 names the
-- table (tblsublabcmds, tblsublabcmds1 ...), [index] the row. A row's handler
-- runs when a command ends on it. The tree tables keep their column layout;
-- levels 1 to 9 have no spare column for it.
CREATE TABLE cmdhandlers (
    level INTEGER,
    [index] INTEGER,
    handler TEXT,
    PRIMARY KEY (level, [index])
);

-- The tree rows (level 0 to 9 and [index], as in cmdhandlers) whose
-- placeholder reads a subnet mask: a line is taken there only with a mask
-- whose bits are contiguous, and the row's handler reads it as the line's mask.
CREATE TABLE cmdmasks (
    level INTEGER,
    [index] INTEGER,
    PRIMARY KEY (level, [index])
);

-- The routing process of each first word (tblsublabcmds [index]) of a router
-- mode written per process ("rip", "ospf", "eigrp", "bgp", "ipv6"): the
-- router mode reads it only while it configures that process. A first word
-- without a row here is read whatever the process.
CREATE TABLE cmdprocesses (
    [index] INTEGER PRIMARY KEY,
    process TEXT
);

-- Privileged commands known to the "do" prefix, per device kind (devindex 1, 2, 3).
CREATE TABLE prevmodecmds (
    command TEXT COLLATE NOCASE,
    devindex INTEGER
);

------------------------------------------------------------------------------
-- Working tables (named directly, one copy for both labs).
------------------------------------------------------------------------------

-- Standard access-list entries (deny 1 = deny, 0 = permit).
CREATE TABLE access_list (
    accesslist_num INTEGER,
    ip TEXT COLLATE NOCASE,
    wildcard_mask TEXT COLLATE NOCASE,
    deny BOOLEAN DEFAULT 0,
    ref_devce INTEGER
);

-- Extended access-list entries.
-- soptr/sportno (source port operator and number) are kept but unused.
CREATE TABLE Ext_Aclist (
    acl_num INTEGER,
    acl_pmt BOOLEAN DEFAULT 0,
    acl_deny BOOLEAN DEFAULT 0,
    prot_type TEXT COLLATE NOCASE,
    saddr TEXT COLLATE NOCASE,
    swcmask TEXT COLLATE NOCASE,
    soptr TEXT COLLATE NOCASE DEFAULT 'UA',
    sportno INTEGER DEFAULT 0,
    daddr TEXT COLLATE NOCASE,
    dwcmask TEXT COLLATE NOCASE,
    doptr TEXT COLLATE NOCASE,
    dportno INTEGER DEFAULT 0,
    ref_device INTEGER
);

-- Named extended access lists and where they are applied.
CREATE TABLE Namd_Aclist (
    acl_name TEXT COLLATE NOCASE,
    ref_dev INTEGER,
    in_acl_name TEXT COLLATE NOCASE,
    out_acl_name TEXT COLLATE NOCASE,
    intname TEXT COLLATE NOCASE
);

-- Entries of named access lists.
-- soptr/sportno are kept but unused.
CREATE TABLE Namd_Aclist_Det (
    acl_pmt BOOLEAN DEFAULT 0,
    acl_deny BOOLEAN DEFAULT 0,
    prot_type TEXT COLLATE NOCASE,
    saddr TEXT COLLATE NOCASE,
    swcmask TEXT COLLATE NOCASE,
    soptr TEXT COLLATE NOCASE DEFAULT 'UA',
    sportno INTEGER DEFAULT 0,
    daddr TEXT COLLATE NOCASE,
    dwcmask TEXT COLLATE NOCASE,
    ref_dev INTEGER,
    doptr TEXT COLLATE NOCASE,
    dportno INTEGER DEFAULT 0
);

-- Router ARP entries; address in position 1, hardware address in position 2.
CREATE TABLE ARP (
    int_name TEXT COLLATE NOCASE,
    ip_addr TEXT COLLATE NOCASE,
    mac_addr TEXT COLLATE NOCASE,
    ref INTEGER
);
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
CREATE TABLE free_mac_addr (mac_addr TEXT COLLATE NOCASE PRIMARY KEY);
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

-- BGP neighbours and peer groups (ref = dev_no in the BGP device table).
CREATE TABLE bgp_negtbl (
    neg_ip TEXT COLLATE NOCASE,
    neg_asnum INTEGER DEFAULT 0,
    neg_pass TEXT COLLATE NOCASE,
    neg_conn BOOLEAN DEFAULT 0,
    weight INTEGER DEFAULT 0,
    peer_grpname TEXT COLLATE NOCASE,
    shutdown INTEGER DEFAULT 0,
    ref INTEGER
);

-- Device hit boxes on the network diagram: the name in position 1, top left in twips.
CREATE TABLE devicenames (
    dev_num INTEGER,
    dev_name TEXT COLLATE NOCASE,
    xpos INTEGER,
    ypos INTEGER
);

-- The default lab's hit boxes, copied into devicenames by its reset.
CREATE TABLE devicenames_def (
    dev_num INTEGER,
    dev_name TEXT COLLATE NOCASE,
    xpos INTEGER,
    ypos INTEGER
);

-- DHCP server pools and client bindings, one row per router interface.
CREATE TABLE dhcp_info_tbl (
    int_name TEXT COLLATE NOCASE,
    next_hop_dev TEXT COLLATE NOCASE,
    next_hop_intname TEXT COLLATE NOCASE,
    ref INTEGER,
    dhcp_type TEXT COLLATE NOCASE,
    pool_name TEXT COLLATE NOCASE,
    ip_add_range TEXT COLLATE NOCASE,
    mask_add TEXT COLLATE NOCASE,
    lease INTEGER DEFAULT 0,
    domain_name TEXT COLLATE NOCASE,
    dns_serv_addr TEXT COLLATE NOCASE,
    default_gate_addr TEXT COLLATE NOCASE,
    ip_add TEXT COLLATE NOCASE,
    mac_addr TEXT COLLATE NOCASE
);

-- EIGRP autonomous-system numbers per router; As_Num is read as position 1.
CREATE TABLE eigrp_asnum (
    dev_no INTEGER,
    As_Num INTEGER
);

-- Derived Ethernet segments: router address (0) and switch/work-station address (1).
CREATE TABLE eth_iplist (
    master_ip TEXT COLLATE NOCASE,
    sub_ip TEXT COLLATE NOCASE
);

-- EIGRP for IPv6 per interface (shut_down 1 after "no shutdown").
CREATE TABLE IPV6_eigrp_info (
    int_name TEXT COLLATE NOCASE,
    eigrp_num INTEGER,
    ref INTEGER,
    router_id TEXT COLLATE NOCASE DEFAULT 'UA',
    shut_down BOOLEAN DEFAULT 0
);

-- OSPFv3, one row per interface that runs it (its process and area).
CREATE TABLE IPV6_OSPF_Info (
    int_name TEXT COLLATE NOCASE,
    int_area_num INTEGER,
    proc_id INTEGER,
    ref INTEGER,
    router_id TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- RIPng per interface.
CREATE TABLE IPV6_rip_info (
    int_name TEXT COLLATE NOCASE,
    rip_name TEXT COLLATE NOCASE,
    ref INTEGER
);

-- RIPng processes; timers stay NULL until set (shown as nothing).
CREATE TABLE IPV6_riprouter_info (
    maximum_path INTEGER,
    update_timer INTEGER,
    time_outs INTEGER,
    hold_down INTEGER,
    garbage_collection INTEGER,
    rip_name TEXT COLLATE NOCASE,
    ref INTEGER
);

-- IPv6 interface data, one row per router interface.
CREATE TABLE IPV_Info (
    int_name TEXT COLLATE NOCASE,
    next_hop_dev TEXT COLLATE NOCASE DEFAULT NULL,
    next_hop_intname TEXT COLLATE NOCASE DEFAULT NULL,
    ref INTEGER,
    ip_fulladd TEXT COLLATE NOCASE DEFAULT NULL,
    ip_entadd TEXT COLLATE NOCASE DEFAULT NULL,
    subnet_mask TEXT COLLATE NOCASE DEFAULT NULL,
    interface_id TEXT COLLATE NOCASE DEFAULT NULL,
    int_index INTEGER DEFAULT 0,
    next_hopip TEXT COLLATE NOCASE DEFAULT NULL,
    next_hopmask TEXT COLLATE NOCASE DEFAULT NULL,
    ipv6_enable INTEGER DEFAULT 0,
    link_localaddr TEXT COLLATE NOCASE DEFAULT NULL,
    nw_protocol TEXT COLLATE NOCASE DEFAULT 'd'
);
CREATE INDEX IPV_Info_by_ref ON IPV_Info (ref);

-- Static and lab MAC address-table entries; read by position. dev_name is
-- the switch a typed entry belongs to; a lab file's entries have none and
-- belong to every switch.
CREATE TABLE mac_addr (
    vla_num INTEGER,
    mac_addr TEXT COLLATE NOCASE,
    type TEXT COLLATE NOCASE,
    ports TEXT COLLATE NOCASE,
    dev_name TEXT COLLATE NOCASE
);

-- NAT pools; positions 1 to 5 are read by position.
CREATE TABLE nat_pool (
    pool_name TEXT COLLATE NOCASE,
    beg_in_global TEXT COLLATE NOCASE DEFAULT NULL,
    end_in_global TEXT COLLATE NOCASE DEFAULT NULL,
    subnet_mask TEXT COLLATE NOCASE DEFAULT NULL,
    accesslist_num INTEGER DEFAULT 0,
    glob_port TEXT COLLATE NOCASE DEFAULT 'd',
    dev_ref INTEGER
);

-- Sticky secure MAC addresses per switch port; dev_name is the switch.
CREATE TABLE port_security (
    port TEXT COLLATE NOCASE,
    mac_addr TEXT COLLATE NOCASE,
    dev_name TEXT COLLATE NOCASE
);

-- Route redistribution facts; positions 1, 2, 4, 5, 7, 8 and 10 are read by position.
CREATE TABLE redist_tbl (
    nw_protocol TEXT COLLATE NOCASE,
    eigrptorip BOOLEAN DEFAULT 0,
    ospftorip BOOLEAN DEFAULT 0,
    statictorip BOOLEAN DEFAULT 0,
    riptoeigrp BOOLEAN DEFAULT 0,
    ospftoeigrp BOOLEAN DEFAULT 0,
    statictoeigrp BOOLEAN DEFAULT 0,
    riptoospf BOOLEAN DEFAULT 0,
    eigrptoospf BOOLEAN DEFAULT 0,
    statictoospf BOOLEAN DEFAULT 0,
    ref INTEGER
);

-- Addresses in use: given to an interface by "ip address", named by a DHCP
-- pool's default-router or dns-server, or leased to a client. An address may
-- be listed more than once; freeing it removes one listing. A reset and a lab
-- load empty the table.
CREATE TABLE used_address (
    address TEXT
);

-- Redistributions typed without a metric, waiting for "default-metric" on
-- the same router under the same protocol (its router-mode letter); each is
-- listed once.
CREATE TABLE pending_redistribution (
    router TEXT COLLATE NOCASE,
    protocol TEXT,
    source TEXT
);

-- The network statements typed under the routing processes, kept as typed
-- (RIP and EIGRP as the classful network they cover): the process lists
-- them, and an interface whose address comes into a statement's range later
-- starts running the protocol (protocol: "r", "e", "o", "b"; as_number of
-- EIGRP and BGP; wildcard and area of OSPF).
CREATE TABLE network_statement (
    router TEXT COLLATE NOCASE,
    protocol TEXT,
    as_number INTEGER DEFAULT 0,
    network TEXT,
    wildcard TEXT DEFAULT '',
    area INTEGER DEFAULT 0
);

-- The redistribute, default-metric and maximum-paths lines typed under the
-- routing processes, by their values (command: "redistribute",
-- "default-metric" or "maximum-paths"; as_number of EIGRP and BGP). A
-- redistribute line: its source word ("static", "rip", "ospf" ...) and the
-- source's process or AS number (NULL: none), the values after "metric" and
-- "subnets" (1) or not (0); a default-metric line: its one value in metric,
-- or EIGRP's five in metric, delay, reliability, load and mtu; a
-- maximum-paths line: paths. A value not given is NULL. Each process holds
-- one line per source and one of each other command; it lists them in full
-- words, and what the router redistributes (redist_tbl,
-- pending_redistribution) follows them.
CREATE TABLE process_line (
    router TEXT COLLATE NOCASE,
    protocol TEXT,
    as_number INTEGER DEFAULT 0,
    command TEXT,
    source TEXT DEFAULT '',
    source_number INTEGER,
    metric INTEGER,
    delay INTEGER,
    reliability INTEGER,
    load INTEGER,
    mtu INTEGER,
    subnets INTEGER DEFAULT 0,
    paths INTEGER
);

-- The OSPF stub areas a router holds ("area N stub", type "S"; with
-- "no-summary", "T"), whether or not an interface of it is in the area yet:
-- an interface that joins the area later takes the type.
CREATE TABLE ospf_stub_area (
    router TEXT COLLATE NOCASE,
    area INTEGER,
    area_type TEXT
);

-- The hours and minutes a router's DHCP pool lease holds beyond its days
-- ("lease D H M"); the days stay in the pool's own row.
CREATE TABLE dhcp_lease_time (
    router TEXT COLLATE NOCASE,
    hours INTEGER,
    minutes INTEGER
);

-- The NAT pools whose list's hosts share the pool's addresses
-- ("ip nat inside source list N pool NAME overload"); router as nat_pool's dev_ref.
-- The number each "dialer map" of a router's interface dials; the interface's
-- detail row holds the map's far address and, apart, its dialer string.
CREATE TABLE dialer_map (
    device TEXT COLLATE NOCASE,
    int_name TEXT COLLATE NOCASE,
    number TEXT
);

CREATE TABLE nat_pool_overload (
    router INTEGER,
    pool_name TEXT COLLATE NOCASE
);

-- The BGP processes a router typed a neighbour or a default local preference
-- in (which it holds with or without a network of theirs), and the default
-- local preference typed in each (NULL: none typed).
CREATE TABLE bgp_process (
    router TEXT COLLATE NOCASE,
    as_number INTEGER,
    local_pref INTEGER
);

-- OSPF virtual links configured on one side only, waiting for the other side:
-- the transit area and the neighbour's router identifier as the router typed them.
CREATE TABLE pending_virtual_link (
    router TEXT COLLATE NOCASE,
    area INTEGER,
    router_id TEXT
);

-- OSPFv3 virtual links as each router typed them under "ipv6 router ospf"
-- (ref = dev_no in the router device table): the transit area and the far
-- end's router ID. A link joins two routers once each names the other.
CREATE TABLE ipv6_ospf_virtual_link (
    ref INTEGER,
    area INTEGER,
    router_id TEXT
);

-- Route maps, one row per "route-map" command (ref = dev_no in the BGP device table).
CREATE TABLE rout_map_tbl (
    routmap_name TEXT COLLATE NOCASE,
    seq_num INTEGER DEFAULT 0,
    permit BOOLEAN DEFAULT 0,
    ref INTEGER,
    acclist_num INTEGER DEFAULT 0,
    metric INTEGER DEFAULT 0,
    nexthop_ipadd TEXT COLLATE NOCASE,
    int_name TEXT COLLATE NOCASE,
    intname_set TEXT COLLATE NOCASE,
    nexthop_ipaddset TEXT COLLATE NOCASE,
    metric_set TEXT COLLATE NOCASE,
    weight_set TEXT COLLATE NOCASE,
    localpref_set TEXT COLLATE NOCASE
);

-- Static routes; positions 0 to 2 are read by position.
CREATE TABLE staticroutedet (
    dest_ipadd TEXT COLLATE NOCASE,
    dest_mask TEXT COLLATE NOCASE,
    nexthop_ipadd TEXT COLLATE NOCASE,
    refdev INTEGER
);

-- Spanning-tree settings per device and VLAN: the lab gives every device of
-- the router device table its VLAN 1 row; a switch's row of another VLAN is
-- made by the first setting typed for that VLAN. A 0 timer means "not set"
-- (the standard value is shown).
CREATE TABLE stp_info (
    devnum INTEGER,
    devname TEXT COLLATE NOCASE,
    vlan_num INTEGER DEFAULT 1,
    sp_endis BOOLEAN DEFAULT 0,
    switch_priority INTEGER DEFAULT 32768,
    root_switch BOOLEAN DEFAULT 0,
    vlan_portpriority INTEGER DEFAULT 128,
    vlan_cost INTEGER DEFAULT 0,
    hello_time INTEGER DEFAULT 0,
    forward_time INTEGER DEFAULT 0,
    max_age INTEGER DEFAULT 0,
    diameter INTEGER DEFAULT 0
);

-- Switch ports registered by the port placeholder, with their cost and priority.
CREATE TABLE stp_portinfo (
    devnum INTEGER,
    devname TEXT COLLATE NOCASE,
    ports TEXT COLLATE NOCASE,
    port_cost INTEGER DEFAULT 19,
    port_priority INTEGER DEFAULT 128
);

-- Derived switch uplinks: device reached (0), router address (1), router interface (2), router (3).
CREATE TABLE sw_riplist (
    sub_dev TEXT COLLATE NOCASE,
    mast_ip TEXT COLLATE NOCASE,
    mast_int TEXT COLLATE NOCASE,
    mast_dev TEXT COLLATE NOCASE
);

-- Bridge MAC address of each switch (lowest wins the root election).
CREATE TABLE switch_macaddr (
    dev_name TEXT COLLATE NOCASE,
    mac_addr TEXT COLLATE NOCASE
);

-- The bridge addresses of the default lab's switches (the reset copies them
-- into switch_macaddr).
CREATE TABLE switch_macaddr_def (
    dev_name TEXT COLLATE NOCASE,
    mac_addr TEXT COLLATE NOCASE
);

-- VLANs of every switch (VLAN 1 never has a row); read by position.
CREATE TABLE vlan_info (
    vlan_num INTEGER,
    vlan_name TEXT COLLATE NOCASE,
    ref_dev INTEGER
);
