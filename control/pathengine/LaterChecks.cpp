#include "LaterChecks.h"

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

int eigrpAsOf(const PathTables&, const std::string&) { return 0; }

} // namespace kestrun
