/*
 * Stateless helpers that read the lab without changing it: they quote names, split out words
 * safely and match typed interface and column names against what the lab holds.
 */
#include "ConfigSupport.h"
#include "SyntaxEvaluator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace kestrun::config {

using platform::db::quoteIdentifier;


std::string tbl(const std::string& name) { return quoteIdentifier(name); }

std::string wordAt(const std::vector<std::string>& words, std::size_t i)
{
    return i < words.size() ? words[i] : std::string();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string storedInterfaceName(const Lab& lab, const std::string& devName, const std::string& intName)
{
    const auto stored = interfaceDetail(lab, devName, intName);
    // The fallback hides a miss, so the result is no proof that the device has the interface.
    return stored ? stored->name : intName;
}

bool hasColumn(const Lab& lab, const std::string& table, const std::string& column)
{
    // Tested before the columns are read, so a column the table does have still answers false when
    // its name is unsafe.
    if (!platform::db::isSafeIdentifier(column)) return false;
    for (const auto& c : columnsOf(lab, table))
        if (iequals(c, column)) return true;
    return false;
}

} // namespace kestrun::config
