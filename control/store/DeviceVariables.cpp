#include "DeviceVariables.h"

#include "text/Md5Crypt.h"

#include <sqlite3.h>

namespace kestrun {

void storeRouterVariable(Lab& lab, const std::string& configVariable, const std::string& deviceName,
                         const std::string& value)
{
    for (const auto& c : lab.db().columnNames(lab.variablesTable))
        if (sqlite3_stricmp(c.c_str(), deviceName.c_str()) == 0) {
            lab.db().execute("UPDATE " + platform::db::quoteIdentifier(lab.variablesTable) + " SET "
                                 + platform::db::quoteIdentifier(c) + " = ? WHERE Config_Variable = ?",
                             {value, configVariable});
            return;
        }
}

std::vector<std::pair<std::string, std::string>> savedConfigurations(const Lab& lab)
{
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& device : deviceColumns(lab)) {
        const std::string text = routerVariable(lab, "startup-config", device);
        if (!text.empty() && text != "nill" && !text.starts_with("%%")) saved.emplace_back(device, text);
    }
    return saved;
}

bool passwordMatches(const std::string& typed, const std::string& stored)
{
    if (stored.starts_with(kEncryptedSecretPrefix))
        return platform::text::md5CryptMatches(typed, std::string_view(stored).substr(kEncryptedSecretPrefix.size()));
    return typed == stored;
}

void clearListedSettings(Lab& lab, const std::string& deviceName)
{
    std::vector<std::string> variables = {"enable_password", "secret_password", "lineconsole_pass", "lineaux_pass",
                                          "linevty_pass",    "lineconsole_login", "lineaux_login",  "linevty_login",
                                          "description"};
    for (const char* line : {"lineconsole", "lineaux", "linevty"})
        for (const char* part : {"_exectimeout_min", "_exectimeout_sec"}) variables.push_back(line + std::string(part));
    for (int port = 1; port <= 12; ++port) variables.push_back("FastEthernet0/" + std::to_string(port) + "_description");
    for (const auto& variable : variables) {
        const std::string value = routerVariable(lab, variable, deviceName);
        if (!value.empty() && value != "NA") storeRouterVariable(lab, variable, deviceName, "nill");
    }
    // The services the listing names only when set otherwise go back to their start.
    for (const auto& [variable, start] : {std::pair{"cdp_run", "enable"}, {"domain_lookup", "enable"},
                                          {"ipx_routing", "disable"}, {"snmp_traps_vtp", "disable"},
                                          {"dlist_num", "Not Set"}, {"dlist_protocol", "Not Set"},
                                          {"dlist_type", "Not Set"}})
        if (const std::string value = routerVariable(lab, variable, deviceName); !value.empty() && value != "NA")
            storeRouterVariable(lab, variable, deviceName, start);
    // A port's security is listed while it differs from the port's start.
    for (int port = 1; port <= 12; ++port) {
        const std::string name = "FastEthernet0/" + std::to_string(port);
        for (const auto& [suffix, start] : {std::pair{"_security", "disable"}, {"_secmax", "1"}, {"_secviolatmode", "shutdown"}})
            if (const std::string value = routerVariable(lab, name + suffix, deviceName); !value.empty() && value != "NA")
                storeRouterVariable(lab, name + suffix, deviceName, start);
    }
    auto& db = lab.db();
    const auto q = platform::db::quoteIdentifier;
    const auto router = db.scalar("SELECT dev_no FROM " + q(lab.routerDeviceTable) + " WHERE dev_name = ? ORDER BY rowid",
                                  {deviceName});
    if (!router.isNull()) {
        const long long n = router.toInt();
        for (const char* rows : {"DELETE FROM access_list WHERE ref_devce = ?", "DELETE FROM Ext_Aclist WHERE ref_device = ?",
                                 "DELETE FROM Namd_Aclist WHERE ref_dev = ?", "DELETE FROM Namd_Aclist_Det WHERE ref_dev = ?",
                                 "DELETE FROM staticroutedet WHERE refdev = ?", "DELETE FROM nat_pool WHERE dev_ref = ?",
                                 "DELETE FROM IPV6_riprouter_info WHERE ref = ?"})
            db.execute(rows, {n});
        db.execute("DELETE FROM " + q(lab.natInOutTable) + " WHERE ref = ?", {n});
        for (const auto* table : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
            db.execute("UPDATE " + q(*table)
                           + " SET in_acl_num = -1, out_acl_num = -1, nat_inside_int = 0, nat_outside_int = 0 WHERE ref = ?",
                       {n});
    }
    db.execute("DELETE FROM mac_addr WHERE dev_name = ?", {deviceName});
    db.execute("DELETE FROM port_security WHERE dev_name = ?", {deviceName});
    db.execute("DELETE FROM network_statement WHERE router = ?", {deviceName});
    const auto bgpRouter = db.scalar("SELECT dev_no FROM " + q(lab.bgpDeviceTable) + " WHERE dev_name = ? ORDER BY rowid",
                                     {deviceName});
    if (!bgpRouter.isNull())
        for (const char* rows : {"DELETE FROM bgp_negtbl WHERE ref = ?", "DELETE FROM rout_map_tbl WHERE ref = ?"})
            db.execute(rows, {bgpRouter.toInt()});
    db.execute("UPDATE int_det SET description = 'Not Set', bandwidth = 'Not Set', clock_rate = 'Not Set', "
               "keepalive = 'Not Set' WHERE ref IN (SELECT [index] FROM int_device WHERE dev_name = ?)",
               {deviceName});
}

} // namespace kestrun
