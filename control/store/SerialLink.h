#pragma once
// What one end of a serial link runs, by the encapsulation its interface
// detail row stores: the two ends of a link must agree on it.
#include "text/Text.h"

#include <string>

namespace kestrun {

// "framerelay", "ppp" (typed in any case) or "hdlc", the serial default, for
// anything else (unset included).
inline std::string serialEncapsulation(const std::string& stored)
{
    if (stored == "framerelay") return stored;
    return platform::text::iequals(stored, "ppp") ? "ppp" : "hdlc";
}

} // namespace kestrun
