#include "Vlans.h"

namespace kestrun {

std::vector<long long> definedVlans(const Lab& lab)
{
    std::vector<long long> out;
    for (auto rs = lab.db().query("SELECT DISTINCT vlan_num FROM vlan_info WHERE vlan_num IS NOT NULL ORDER BY vlan_num");
         !rs.eof(); rs.moveNext())
        out.push_back(rs.integer(0));
    return out;
}

} // namespace kestrun
