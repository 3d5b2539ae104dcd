/*
 * Holds the table that ties each placeholder name to its family and its help text, and answers
 * whether a name is in it. Both functions work on one list, which is built on first use and never
 * changes afterwards, so a lookup and a walk over the catalog cannot disagree. The list only
 * describes: the checks that accept or refuse a typed word are the rules registered under the same
 * names in a RuleTable. A placeholder therefore needs its entry here and its rule there, with the
 * name spelled identically in both, since nothing in this code links the two.
 */
#include "PlaceholderCatalog.h"

namespace kestrun {

// Returns a reference to the one shared list, which lives until the program ends, so callers may
// keep the reference or pointers to its entries. The names and descriptions are views of string
// literals, so they stay valid as well and nothing has to be freed. A name or description built at
// run time must not be put in here unless its text outlives the list, because a string_view does
// not own its characters.
const std::vector<PlaceholderInfo>& placeholderCatalog()
{
    // The ranges in the help texts are typed by hand and must be changed together with the rule's
    // bounds: <VLAN_NUM> says <1-1005> because its rule is range(1, 1005, true), and <SECONDS>
    // says <0-3599> because its rule takes numbers below 3600. The family field tells an entry's
    // kind, not the group it stands in: <Switch_Priority> stands among the addresses but is a
    // Number, with its rule among the number rules. <SPEED> is a Number too, although it also
    // takes the word "auto". Initialization of the static runs once, even if several threads make
    // the first call together.
    static const std::vector<PlaceholderInfo> list = {
        // numbers and ranges
        {"<NUMBER>", PlaceholderFamily::Number, "Number 1200"},
        {"<PROC_ID>", PlaceholderFamily::Number, "Process ID (1)"},
        {"<NUMBER1>", PlaceholderFamily::Number, "Number of paths <1-64>"},
        {"<Metric>", PlaceholderFamily::Number, "Metric value <0-4294967295>"},
        {"<Delay>", PlaceholderFamily::Number, "Delay metric <0-4294967295>"},
        {"<MTU>", PlaceholderFamily::Number, "Maximum transmission unit <0-4294967295>"},
        {"<local_preference>", PlaceholderFamily::Number, "Local preference value <0-4294967295>"},
        {"<Bandwidth1>", PlaceholderFamily::Number, "Bandwidth metric in Kbits per second <1-4294967295>"},
        {"<Load>", PlaceholderFamily::Number, "Effective bandwidth metric (Loading) <1-255>"},
        {"<Dist_Metric>", PlaceholderFamily::Number, "Default metric <1-255>"},
        {"<Reliability>", PlaceholderFamily::Number, "Reliability metric <0-255>"},
        {"<Port_Priority>", PlaceholderFamily::Number, "Port priority <0-255>"},
        {"<SECONDS>", PlaceholderFamily::Number, "Timeout in seconds <0-3599>"},
        {"<SECONDS1>", PlaceholderFamily::Number, "Seconds <0-3599>"},
        {"<MINUTES>", PlaceholderFamily::Number, "Timeout in minutes <0-59>"},
        {"<HOURS>", PlaceholderFamily::Number, "Hours <0-23>"},
        {"<ANUM>", PlaceholderFamily::Number, "IP standard access list <1-99>"},
        {"<AGROUP>", PlaceholderFamily::Number, "IP standard access list <1-99>"},
        {"<ANUM1>", PlaceholderFamily::Number, "IP extended access list <100-199>"},
        {"<AGROUP1>", PlaceholderFamily::Number, "IP extended access list <100-199>"},
        {"<PROTOCOL_PNUM>", PlaceholderFamily::Number, "Port number <0-65535>"},
        {"<weight>", PlaceholderFamily::Number, "Weight <0-65535>"},
        {"<sequence-number>", PlaceholderFamily::Number, "Sequence to insert to/delete from existing route-map entry <0-65535>"},
        {"<PROC_ID1>", PlaceholderFamily::Number, "Process ID <0-65535>"},
        {"<AS_NUMBER>", PlaceholderFamily::Number, "Autonomous system number <0-65535>"},
        {"<Cost>", PlaceholderFamily::Number, "Port path cost <1-65535>"},
        {"<AREA_ID>", PlaceholderFamily::Number, "OSPF area ID as a decimal value <0-65535>"},
        {"<VLAN_NUM>", PlaceholderFamily::Number, "VLAN ID <1-1005>"},
        {"<MAX_MACADD>", PlaceholderFamily::Number, "Maximum addresses <1-132>"},
        {"<DAY>", PlaceholderFamily::Number, "Day of the month <1-31>"},
        {"<MONTH>", PlaceholderFamily::Number, "Month of the year <1-12>"},
        {"<YEAR>", PlaceholderFamily::Number, "Year <2004-2050>"},
        {"<HELLO_TIME>", PlaceholderFamily::Number, "Number of seconds between generation of config BPDUs <1-10>"},
        {"<Forward_Time>", PlaceholderFamily::Number, "Number of seconds for the forward delay timer <10-200>"},
        {"<Max_Age>", PlaceholderFamily::Number, "Maximum number of seconds the information in a BPDU is valid <6-200>"},
        {"<Diameter>", PlaceholderFamily::Number, "Maximum number of bridges between any two end nodes <2-7>"},
        {"<CLOCK_RATE>", PlaceholderFamily::Number, "Choose clockrate from list above <300-8000000>"},
        {"<BANDWIDTH>", PlaceholderFamily::Number, "Bandwidth in kilobits <0-44736>"},
        {"<DLCI_NUM>", PlaceholderFamily::Number, "DLCI <16-1007>"},
        {"<SPEED>", PlaceholderFamily::Number, "Port speed: 10, 100 or auto"},
        // keywords
        {"<PPP/HDLC>", PlaceholderFamily::Keyword, "Encapsulation: PPP or hdlc"},
        {"<PERMIT/DENY>", PlaceholderFamily::Keyword, "permit or deny"},
        {"<DUPLEX_TYPE>", PlaceholderFamily::Keyword, "Duplex: auto, full or half"},
        {"<VIOLAT_MODE>", PlaceholderFamily::Keyword, "Security violation mode: shutdown, restrict or protect"},
        {"<LMI_TYPE>", PlaceholderFamily::Keyword, "LMI type: cisco, ansi or q933a"},
        {"<PROTOCOL_NAME>", PlaceholderFamily::Keyword, "Protocol: ip"},
        {"<PROT_TYPE>", PlaceholderFamily::Keyword, "Protocol: tcp, udp, icmp or ip"},
        {"<OPRTR>", PlaceholderFamily::Keyword, "Port operator: lt, gt or eq"},
        {"<PROTOCOL_PORT>", PlaceholderFamily::Keyword, "Port name: telnet, ftp, tftp, pop3 or http"},
        {"<ipv6>", PlaceholderFamily::Keyword, "IPv6 information"},
        // addresses, names and text
        {"<A.B.C.D>", PlaceholderFamily::Address, "IP address or mask A.B.C.D"},
        {"<WORD>", PlaceholderFamily::Name, "Name of up to 40 letters and digits"},
        {"<Pool_Name>", PlaceholderFamily::Name, "Pool name"},
        {"<peer-group-name>", PlaceholderFamily::Name, "Neighbor tag"},
        {"<Domain_Name>", PlaceholderFamily::Name, "Domain name"},
        {"<WORD1>", PlaceholderFamily::Name, "Name of up to 40 letters"},
        {"<map-tag>", PlaceholderFamily::Name, "Route map tag"},
        {"<LINE>", PlaceholderFamily::Name, "Text of up to 255 characters"},
        {"<ENCRYPTED_SECRET>", PlaceholderFamily::Name, "Secret hashed as $1$salt$hash"},
        {"<BANNER>", PlaceholderFamily::Name, "c banner-text c, where 'c' is a delimiting character"},
        {"<HH:MM:SS>", PlaceholderFamily::Name, "Current time hh:mm:ss"},
        {"<MAC_ADDR>", PlaceholderFamily::Address, "48 bit hardware address H.H.H"},
        {"<Switch_Priority>", PlaceholderFamily::Number, "Bridge priority in increments of 4096 <0-61440>"},
        {"<PNUM>", PlaceholderFamily::Interface, "FastEthernet interface number 0/1-12"},
        {"<PNUM1>", PlaceholderFamily::Interface, "Last port of the range <1-12>"},
        {"<AGNUM>", PlaceholderFamily::LabValue, "Access list number in use"},
        {"<TELNET_ID>", PlaceholderFamily::LabValue, "The number of an active telnet session"},
        {"<ipv6-prefix/prefixlength>", PlaceholderFamily::Address, "IPv6 prefix X:X:X:X::X/<0-128>"},
        {"<ipv6-address>", PlaceholderFamily::Address, "IPv6 address X:X:X:X::X"},
        // interfaces, ISDN, links
        {"<PORT_NUMBER>.<SUBINT_NUM>", PlaceholderFamily::Interface, "Interface and subinterface number"},
        {"<PORT_NUMBER>", PlaceholderFamily::Interface, "Interface number"},
        {"<SLOT_NUMBER>/<PORT_NUMBER>", PlaceholderFamily::Interface, "Slot and port number"},
        {"<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>", PlaceholderFamily::Interface, "Slot, port and subinterface number"},
        {"<SWITCH_TYPE>", PlaceholderFamily::Keyword, "ISDN switch type"},
        {"<SPID_NUM>", PlaceholderFamily::Name, "SPID number of up to 9 characters"},
        {"<DEST_PHONE>", PlaceholderFamily::Name, "Dialing sequence of up to 10 digits"},
        {"<BROADCAST>", PlaceholderFamily::Keyword, "Broadcasts should be forwarded to this address"},
        {"<D_LIST_NUM>", PlaceholderFamily::Number, "Dialer group number <1-99>"},
        {"<PERMIT_DENY>", PlaceholderFamily::Keyword, "permit or deny"},
        {"<D_GROUP_NUM>", PlaceholderFamily::Number, "Dialer list number <1-99>"},
        {"<LOOPBACK_NUM>", PlaceholderFamily::Interface, "Loopback interface number <0-9>"},
        {"<AUT_SYS>", PlaceholderFamily::Number, "Autonomous system number <0-65535>"},
        {"<AUT_SYSNUM>", PlaceholderFamily::Number, "Autonomous system number <1-64511>"},
        {"<dotlq>", PlaceholderFamily::Keyword, "IEEE 802.1Q virtual LAN"},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", PlaceholderFamily::Interface, "Slot, port and subinterface number"},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>", PlaceholderFamily::Interface, "Slot and port number"},
        {"<PORT1>", PlaceholderFamily::Interface, "Interface number"},
    };
    // Handing out the static by const reference avoids copying the vector on each call, and
    // callers cannot alter the entries through it.
    return list;
}

// The name has to be the whole placeholder with its brackets, in the same letter case: "<WORD>" is
// known, "WORD" and "<word>" are not. A compound such as "<SLOT_NUMBER>/<PORT_NUMBER>" is one
// name, so its first half alone, "<SLOT_NUMBER>", is unknown even though the compound is listed.
bool isKnownPlaceholder(std::string_view name)
{
    // A linear search that stops at the first equal name, so its result does not depend on the
    // order of the entries, and that order can serve other readers of the list.
    for (const auto& p : placeholderCatalog())
        if (p.name == name) return true;
    // An empty name ends up here too, as no entry has one.
    return false;
}

} // namespace kestrun
