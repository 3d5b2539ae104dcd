#pragma once
// The marker words of the lab files and the simulator database's start rows,
// declared once here, where both are read (StoredText.h). They are compared
// without letter case, as the tables compare their text ("ua" is "UA"); the
// empty value is a marker too.
#include <string_view>

namespace kestrun {

// "nill" is also what a command tree row holds for no reply line.
inline constexpr std::string_view kNoValueWord = "nill";
inline constexpr std::string_view kMarkerWords[] = {"UA", "NA", kNoValueWord, "Not Set", "Unassigned"};

} // namespace kestrun
