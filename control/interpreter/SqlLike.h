#pragma once
// Text matching exactly as the simulator database matches command words:
// LIKE with '%' (any run) and '_' (one character), letters compared without
// regard to case (ASCII only, as SQLite does), no escape character; and the
// NOCASE equality of the tree's text columns.
#include <string_view>

namespace kestrun {

bool sqlLike(std::string_view pattern, std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace kestrun
