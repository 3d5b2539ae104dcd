// "show protocols" (every interface with its states) and "show ip protocols"
// (one block per routing protocol running on the router).
#include "ShowSupport.h"
#include "TableShows.h"

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

struct ProtocolBlock {
    const std::string& deviceTable;
    const std::string& interfaceTable;
    const char* protocol;
    std::string word;
    const char* interfaceHead;
    std::size_t rowWidth;
    const char* incomingFilter;
};

std::string protocolBlock(Lab& lab, const std::string& device, const ProtocolBlock& b)
{
    const std::string d = table(b.deviceTable), i = table(b.interfaceTable);
    auto rows = lab.db().query("SELECT " + i + ".int_name, " + i + ".ip, " + i + ".mask FROM " + i + " INNER JOIN " + d
                                   + " ON " + d + ".dev_no = " + i + ".ref WHERE " + d + ".dev_name = ? AND " + i
                                   + ".nw_protocol = ? ORDER BY " + i + ".rowid",
                               {device, b.protocol});
    if (rows.eof()) return {};
    std::string text = "Routing Protocol is " + b.word + kCr + "Sending updates every 30 seconds, next due in 2 seconds"
                       + kCr + "Invalid after 180 seconds, hold down 180, flushed after 240" + kCr
                       + "Outgoing update filter list for all interfaces is not set " + kCr + b.incomingFilter + kCr
                       + "Redistributing:" + b.word + kCr
                       + "Default version control: send version 2, receive version 2 " + kCr + b.interfaceHead
                       + "Send  Recv  Key-chain  ";
    for (; !rows.eof(); rows.moveNext()) text += kCr + pad(rows.text(0), b.rowWidth) + " 2    " + " 2    " + "trees ";
    text += kCr + "Routing for Networks:";
    // A row without a four-number address has no network and gives no line.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (auto network = networkOf(rows.text(1), rows.text(2))) text += kCr + *network;
    return text;
}

} // namespace

void writeProtocols(ShowRequest& r, ShowText& text)
{
    text.write("Global values:" + kCr + "Internet Protocol routing is enabled");
    for (auto rows = interfaceRows(r.lab, r.session.deviceName); !rows.eof(); rows.moveNext()) {
        r.session.interfaceName = rows.text(3);
        text.write(r.session.interfaceName + " is " + rows.text(7) + " , line protocol is " + rows.text(8));
    }
}

void writeIpProtocols(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const char* filter = "Incoming update filter list for all interfaces is not set";
    const char* ripFilter = "Incoming update filter list for all interfaces is not set ";
    const ProtocolBlock blocks[] = {
        {lab.eigrpDeviceTable, lab.eigrpInterfaceTable, "e", "eigrp", "Interface  ", 11, filter},
        {lab.routerDeviceTable, lab.routerInterfaceTable, "r", lab.ripVersionNumber == 2 ? "rip v2" : "rip",
         "Interface  ", 11, ripFilter},
        {lab.ospfDeviceTable, lab.ospfInterfaceTable, "o", "ospf", "Interface           ", 20, filter},
    };
    for (const auto& b : blocks) text.write(protocolBlock(lab, device, b));
}

} // namespace kestrun::show
