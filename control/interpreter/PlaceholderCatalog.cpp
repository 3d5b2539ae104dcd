#include "PlaceholderCatalog.h"

namespace kestrun {

const std::vector<PlaceholderInfo>& placeholderCatalog()
{
    static const std::vector<PlaceholderInfo> list = {
        // numbers and ranges
        {"<NUMBER>", "Number 1200"},
        {"<PROC_ID>", "Process ID (1)"},
        {"<NUMBER1>", "Number of paths <1-64>"},
        {"<Metric>", "Metric value <0-4294967295>"},
        {"<Delay>", "Delay metric <0-4294967295>"},
        {"<MTU>", "Maximum transmission unit <0-4294967295>"},
        {"<local_preference>", "Local preference value <0-4294967295>"},
        {"<Bandwidth1>", "Bandwidth metric in Kbits per second <1-4294967295>"},
        {"<Load>", "Effective bandwidth metric (Loading) <1-255>"},
        {"<Dist_Metric>", "Default metric <1-255>"},
        {"<Reliability>", "Reliability metric <0-255>"},
        {"<Port_Priority>", "Port priority <0-255>"},
        {"<SECONDS>", "Timeout in seconds <0-3599>"},
        {"<SECONDS1>", "Seconds <0-3599>"},
        {"<MINUTES>", "Timeout in minutes <0-59>"},
        {"<HOURS>", "Hours <0-23>"},
        {"<ANUM>", "IP standard access list <1-99>"},
        {"<AGROUP>", "IP standard access list <1-99>"},
        {"<ANUM1>", "IP extended access list <100-199>"},
        {"<AGROUP1>", "IP extended access list <100-199>"},
        {"<PROTOCOL_PNUM>", "Port number <0-65535>"},
        {"<weight>", "Weight <0-65535>"},
        {"<sequence-number>", "Sequence to insert to/delete from existing route-map entry <0-65535>"},
        {"<PROC_ID1>", "Process ID <0-65535>"},
        {"<AS_NUMBER>", "Autonomous system number <0-65535>"},
        {"<Cost>", "Port path cost <1-65535>"},
        {"<AREA_ID>", "OSPF area ID as a decimal value <0-65535>"},
        {"<VLAN_NUM>", "VLAN ID <1-1005>"},
        {"<MAX_MACADD>", "Maximum addresses <1-132>"},
        {"<DAY>", "Day of the month <1-31>"},
        {"<MONTH>", "Month of the year <1-12>"},
        {"<YEAR>", "Year <2004-2050>"},
        {"<HELLO_TIME>", "Number of seconds between generation of config BPDUs <1-10>"},
        {"<Forward_Time>", "Number of seconds for the forward delay timer <10-200>"},
        {"<Max_Age>", "Maximum number of seconds the information in a BPDU is valid <6-200>"},
        {"<Diameter>", "Maximum number of bridges between any two end nodes <2-7>"},
        {"<CLOCK_RATE>", "Choose clockrate from list above <300-8000000>"},
        {"<BANDWIDTH>", "Bandwidth in kilobits <0-44736>"},
        {"<DLCI_NUM>", "DLCI <16-1007>"},
        {"<SPEED>", "Port speed: 10, 100 or auto"},
        // keywords
        {"<PPP/HDLC>", "Encapsulation: PPP or hdlc"},
        {"<PERMIT/DENY>", "permit or deny"},
        {"<DUPLEX_TYPE>", "Duplex: auto, full or half"},
        {"<VIOLAT_MODE>", "Security violation mode: shutdown, restrict or protect"},
        {"<LMI_TYPE>", "LMI type: cisco, ansi or q933a"},
        {"<PROTOCOL_NAME>", "Protocol: ip"},
        {"<PROT_TYPE>", "Protocol: tcp, udp, icmp or ip"},
        {"<OPRTR>", "Port operator: lt, gt or eq"},
        {"<PROTOCOL_PORT>", "Port name: telnet, ftp, tftp, pop3 or http"},
        {"<ipv6>", "IPv6 information"},
        // addresses, names and text
        {"<A.B.C.D>", "IP address or mask A.B.C.D"},
        {"<WORD>", "Name of up to 40 letters and digits"},
        {"<Pool_Name>", "Pool name"},
        {"<peer-group-name>", "Neighbor tag"},
        {"<Domain_Name>", "Domain name"},
        {"<WORD1>", "Name of up to 40 letters"},
        {"<map-tag>", "Route map tag"},
        {"<LINE>", "Text of up to 255 characters"},
        {"<ENCRYPTED_SECRET>", "Secret hashed as $1$salt$hash"},
        {"<BANNER>", "c banner-text c, where 'c' is a delimiting character"},
        {"<HH:MM:SS>", "Current time hh:mm:ss"},
        {"<MAC_ADDR>", "48 bit hardware address H.H.H"},
        {"<Switch_Priority>", "Bridge priority in increments of 4096 <0-61440>"},
        {"<PNUM>", "FastEthernet interface number 0/1-12"},
        {"<PNUM1>", "Last port of the range <1-12>"},
        {"<AGNUM>", "Access list number in use"},
        {"<TELNET_ID>", "The number of an active telnet session"},
        {"<ipv6-prefix/prefixlength>", "IPv6 prefix X:X:X:X::X/<0-128>"},
        {"<ipv6-address>", "IPv6 address X:X:X:X::X"},
        // interfaces, ISDN, links
        {"<PORT_NUMBER>.<SUBINT_NUM>", "Interface and subinterface number"},
        {"<PORT_NUMBER>", "Interface number"},
        {"<SLOT_NUMBER>/<PORT_NUMBER>", "Slot and port number"},
        {"<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>", "Slot, port and subinterface number"},
        {"<SWITCH_TYPE>", "ISDN switch type"},
        {"<SPID_NUM>", "SPID number of up to 9 characters"},
        {"<DEST_PHONE>", "Dialing sequence of up to 10 digits"},
        {"<BROADCAST>", "Broadcasts should be forwarded to this address"},
        {"<D_LIST_NUM>", "Dialer group number <1-99>"},
        {"<PERMIT_DENY>", "permit or deny"},
        {"<D_GROUP_NUM>", "Dialer list number <1-99>"},
        {"<LOOPBACK_NUM>", "Loopback interface number <0-9>"},
        {"<AUT_SYS>", "Autonomous system number <0-65535>"},
        {"<AUT_SYSNUM>", "Autonomous system number <1-64511>"},
        {"<dotlq>", "IEEE 802.1Q virtual LAN"},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", "Slot, port and subinterface number"},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>", "Slot and port number"},
        {"<PORT1>", "Interface number"},
    };
    return list;
}

bool isKnownPlaceholder(std::string_view name)
{
    for (const auto& p : placeholderCatalog())
        if (p.name == name) return true;
    return false;
}

} // namespace kestrun
