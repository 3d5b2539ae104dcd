#include "ConsoleServices.h"

namespace kestrun {

std::string defaultRemoveExtraSpaces(const std::string& line)
{
    if (line.empty()) return {};
    // Split at single blanks: the first part is kept as it is (an empty first
    // part keeps a leading blank), every further non-empty part follows one blank.
    std::string out;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        std::size_t pos = line.find(' ', start);
        std::string part = line.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (first) {
            out = part;
            first = false;
        } else if (!part.empty()) {
            out += ' ';
            out += part;
        }
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return out;
}

} // namespace kestrun
