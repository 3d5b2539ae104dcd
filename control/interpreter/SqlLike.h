#pragma once
// Text matching exactly as the simulator database matches command words:
// LIKE with '%' (any run) and '_' (one character), letters compared without
// regard to case (ASCII only, as SQLite does); and the NOCASE equality of the
// tree's text columns.
#include <string>
#include <string_view>

namespace kestrun {

// The escape character of the walk's patterns: the database is given it with
// ESCAPE, the memory walk passes it to sqlLike.
inline constexpr char kLikeEscape = '\\';

// `pattern LIKE text`; with an escape character (0: none), the character after
// it stands for itself, as `LIKE ... ESCAPE` does.
bool sqlLike(std::string_view pattern, std::string_view text, char escape = 0);
// The text as a pattern that matches only itself: '%', '_' and the escape
// character are escaped with kLikeEscape.
std::string likeLiteral(std::string_view text);

} // namespace kestrun
