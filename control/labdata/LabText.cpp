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
    return text_[pos_++];
}

std::vector<ColumnInfo> tableColumns(const Lab& lab, const std::string& table)
{
    std::vector<ColumnInfo> cols;
    for (const DeclaredColumn& declared : declaredColumns(lab, table)) {
        ColumnInfo c;
        c.name = declared.name;
        std::string type = declared.type;
        for (auto& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (type.find("BOOL") != std::string::npos)
            c.kind = ColumnKind::Boolean;
        else if (type.find("INT") != std::string::npos || type.find("REAL") != std::string::npos
                 || type.find("NUM") != std::string::npos || type.find("DOUB") != std::string::npos
                 || type.find("FLOA") != std::string::npos)
            c.kind = ColumnKind::Number;
        else
            c.kind = ColumnKind::Text;
        cols.push_back(std::move(c));
    }
    if (cols.empty()) throw LabError("The simulator database has no table " + table);
    return cols;
}

namespace {

// The number a lab-file value holds alone, blanks around it allowed: a sign,
// digits and a fraction. An empty value is 0, as the files write an unset
// count; anything else (a trailing letter, hexadecimal, an exponent) is damage.
Value fileNumber(const std::string& s)
{
    const std::string t = trimBlanks(s);
    if (t.empty()) return Value(0);
    const auto n = platform::text::decimalNumber(t);
    if (!n) throw LabError(quoted(s) + " is not a number");
    return labNumber(*n, s);
}

} // namespace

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
    const auto n = platform::text::wholeNumber(std::string_view(tag).substr(0, tag.find(':')));
    if (!n || *n < -32768 || *n > 32767)
        throw LabError("the device tag " + quoted(tag) + " does not begin with a device number");
    return static_cast<long>(*n);
}

Value sqlValue(const std::string& value, ColumnKind kind)
{
    checkValue(value, kLongestValue);
    switch (kind) {
    case ColumnKind::Boolean: {
        std::string t = trimBlanks(value);
        if (platform::text::iequals(t, "True")) return Value(1);
        if (platform::text::iequals(t, "False")) return Value(0);
        const auto n = platform::text::decimalNumber(t);
        if (!n) throw LabError(quoted(value) + " is not a truth value (True, False or a number)");
        return Value(*n != 0 ? 1 : 0);
    }
    case ColumnKind::Number:
        return fileNumber(value);
    case ColumnKind::Address: {
        if (std::none_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return textValue(value);
        if (const auto address = ipv4::normalised(value)) return Value(*address);
        throw LabError("the value " + quoted(value) + " is not an address");
    }
    case ColumnKind::Text:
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

Value labNumber(double number, const std::string& text)
{
    // Checked before any conversion: the limits themselves are exact doubles.
    if (!(number >= -2147483648.0 && number <= 2147483647.0))
        throw LabError(quoted(text) + " is out of range (a number from -2147483648 to 2147483647)");
    const auto whole = static_cast<long long>(number);
    if (static_cast<double>(whole) == number) return Value(whole);
    return Value(number);
}

} // namespace kestrun
