#include "LaterChecks.h"
#include "PathTables.h"

namespace kestrun {

bool checkStandardAcl(const PathTables&, const std::string&, const std::string&, AclDirection) { return true; }

bool checkExtendedAcl(const PathTables&, const std::string&, const std::string&, const std::string&, AclDirection)
{
    return true;
}

bool checkNamedAcl(const PathTables&, const std::string&, const std::string&, const std::string&, AclDirection)
{
    return true;
}

bool natEnabled(const PathTables&, const std::string&) { return false; }

std::vector<std::string> natInsideTranslate(const PathTables&, const std::string&) { return {}; }

bool isInsideGlobal(const PathTables&, const std::string&, const std::string&) { return false; }

NatHop natOutsideCheck(const PathTables&, const std::string&, const std::string&) { return {}; }

bool natOutsideLocal(const PathTables&, const std::string&, const std::string&, const std::string&, const std::string&)
{
    return false;
}

long eigrpAsOf(const PathTables& tables, const std::string& device) { return tables.eigrpAs(device); }

} // namespace kestrun
