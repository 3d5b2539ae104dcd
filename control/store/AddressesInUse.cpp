#include "AddressesInUse.h"

namespace kestrun {

using platform::db::quoteIdentifier;

bool addressInUse(const Lab& lab, const std::string& address)
{
    return !address.empty()
           && !lab.db().scalar("SELECT 1 FROM used_address WHERE address = ? LIMIT 1", {address}).isNull();
}

bool macAddressTaken(const Lab& lab, const std::string& mac)
{
    if (lab.db().scalar("SELECT 1 FROM free_mac_addr WHERE mac_addr = ?", {mac}).isNull()) return true;
    return !lab.db()
                .scalar("SELECT 1 FROM " + quoteIdentifier(lab.routerInterfaceTable) + " WHERE mac_addr = ? LIMIT 1",
                        {mac})
                .isNull();
}

std::optional<std::string> firstFreeMacAddress(const Lab& lab, const std::string& from, const std::string& to)
{
    const auto mac = lab.db().scalar(
        "SELECT min(f.mac_addr) FROM free_mac_addr f WHERE f.mac_addr >= ? AND f.mac_addr < ? AND NOT EXISTS "
        "(SELECT 1 FROM " + quoteIdentifier(lab.routerInterfaceTable) + " i WHERE i.mac_addr = f.mac_addr)",
        {from, to});
    if (mac.isNull()) return std::nullopt;
    return mac.toString();
}

} // namespace kestrun
