/*
 * Turns a lab file into lines, and single lines into database values. The bytes are read whole and
 * split once, after which a header search gives the position where a cursor can start walking the
 * records. Values are checked for length and control characters separately from their conversion,
 * which follows the declared kind of the column and does not throw for a malformed number or
 * address itself. Unreadable files, early ends, bad tags and unknown tables are reported as
 * LabError.
 */
#include "LabText.h"

#include "Lab.h"
#include "LabTables.h"
#include "Ipv4.h"
#include "StoredText.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace kestrun {

using platform::db::Value;

std::string LabText::content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A folder opens as a stream that reads nothing.
    if (!in || !isFile(path))
        throw LabError("The lab file \"" + path + "\" cannot be opened");
    std::ostringstream ss;
    // An empty file sets only the fail state of `ss`, which is not tested, so its content is an
    // empty string and not an error.
    ss << in.rdbuf();
    return std::move(ss).str();
}

bool LabText::isFile(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

LabText LabText::read(const std::string& path) { return fromString(path, content(path)); }

LabText LabText::fromString(std::string path, const std::string& content)
{
    LabText t;
    t.path_ = std::move(path);
    t.lines_ = platform::text::lines(content);
    return t;
}

std::size_t LabText::after(const std::string& header) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i] == header) return i + 1;
    return npos;
}

const std::string& LineCursor::next()
{
    if (eof()) throw LabError("The lab file \"" + text_.path() + "\" ends too early");
    // The reference points into the LabText, so it is valid only as long as that text lives.
    return text_[pos_++];
}

std::vector<ColumnInfo> tableColumns(const Lab& lab, const std::string& table)
{
    std::vector<ColumnInfo> cols;
    for (const DeclaredColumn& declared : declaredColumns(lab, table)) cols.push_back({declared.name});
    if (cols.empty()) throw LabError("The simulator database has no table " + table);
    return cols;
}

void checkValue(const std::string& value, std::size_t limit)
{
    if (value.size() > limit)
        throw LabError("the value is " + std::to_string(value.size()) + " characters long (at most "
                       + std::to_string(limit) + " are allowed)");
    if (platform::text::holdsControlCharacter(value))
        throw LabError("the value " + quoted(value) + " holds a control character");
}

long tagDeviceNumber(const std::string& tag)
{
    // Without a colon, find gives npos and the whole tag is read as the number: "1:R1" and "1"
    // both give 1.
    const auto n = platform::text::wholeNumber(std::string_view(tag).substr(0, tag.find(':')));
    if (!n || *n < -32768 || *n > 32767)
        throw LabError("the device tag " + quoted(tag) + " does not begin with a device number");
    return static_cast<long>(*n);
}

Value fileValue(const std::string& value, const StoredKind& declared)
{
    const StoredKind& kind = referencedKind(declared);
    const std::string t = trimBlanks(value);
    switch (kind.kind) {
    case StoredKind::Truth:
        if (platform::text::iequals(t, "True")) return Value(1);
        if (platform::text::iequals(t, "False")) return Value(0);
        // Any other number than 0 is true, so "2" gives 1; empty or unreadable text gives 0.
        return Value(platform::text::wholeNumber(t).value_or(0) != 0 ? 1 : 0);
    case StoredKind::Number:
        // A number kept as text leaves the switch and is stored as written, untrimmed.
        if (kind.numberAsText) break;
        // An empty value is 0, as the files write an unset count.
        return Value(platform::text::wholeNumber(t).value_or(0));
    case StoredKind::Address:
    case StoredKind::Mask:
        // An unset marker or an address that cannot be normalised falls through to textValue, so
        // it is kept as text.
        if (!isUnsetMarker(value))
            if (const auto address = ipv4::normalised(value)) return Value(*address);
        break;
    default:
        break;
    }
    return textValue(value);
}

Value textValue(const std::string& value)
{
    // A marker word is kept in its declared spelling, whatever case the file wrote it in.
    if (const auto word = markerWord(value)) return Value(std::string(*word));
    return Value(value);
}

} // namespace kestrun
