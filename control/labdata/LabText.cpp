#include "LabText.h"

#include "Lab.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kestrun {

using platform::db::Value;

namespace {

std::vector<std::string> splitLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c == '\r') {
            lines.push_back(cur);
            cur.clear();
            if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

} // namespace

std::string LabText::content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LabError("The lab file \"" + path + "\" cannot be opened");
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}

LabText LabText::read(const std::string& path) { return fromString(path, content(path)); }

LabText LabText::fromString(std::string path, const std::string& content)
{
    LabText t;
    t.path_ = std::move(path);
    t.lines_ = splitLines(content);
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
    auto rs = lab.db().query("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table});
    std::vector<ColumnInfo> cols;
    for (const auto& row : rs.rows()) {
        ColumnInfo c;
        c.name = row[0].toString();
        std::string type = row[1].toString();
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

bool sameNameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

// The number at the start of the text: optional sign, digits, an optional
// fraction; leading blanks are skipped. No number gives 0.
Value leadingNumber(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    bool intDigits = i > digits;
    bool fraction = false;
    if (i < s.size() && s[i] == '.') {
        std::size_t f = i + 1;
        while (f < s.size() && std::isdigit(static_cast<unsigned char>(s[f]))) ++f;
        if (f > i + 1) { fraction = true; i = f; }
    }
    if (!intDigits && !fraction) return Value(0);
    return labNumber(std::strtod(s.substr(start, i - start).c_str(), nullptr), s);
}

bool equalsNoCase(const std::string& a, const char* b)
{
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

void checkValueLength(const std::string& value, std::size_t limit)
{
    if (value.size() > limit)
        throw LabError("the value is " + std::to_string(value.size()) + " characters long (at most "
                       + std::to_string(limit) + " are allowed)");
}

Value sqlValue(const std::string& value, ColumnKind kind)
{
    checkValueLength(value, kLongestValue);
    switch (kind) {
    case ColumnKind::Boolean: {
        std::string t = trimBlanks(value);
        if (equalsNoCase(t, "True")) return Value(1);
        if (equalsNoCase(t, "False")) return Value(0);
        char* end = nullptr;
        double d = t.empty() ? 0 : std::strtod(t.c_str(), &end);
        if (t.empty() || end == nullptr || *end != '\0')
            throw LabError("\"" + value + "\" is not a truth value (True, False or a number)");
        return Value(d != 0 ? 1 : 0);
    }
    case ColumnKind::Number:
        return leadingNumber(value);
    case ColumnKind::Text:
        break;
    }
    return Value(value);
}

Value labNumber(double number, const std::string& text)
{
    // Checked before any conversion: the limits themselves are exact doubles.
    if (!(number >= -2147483648.0 && number <= 2147483647.0))
        throw LabError("\"" + text + "\" is out of range (a number from -2147483648 to 2147483647)");
    const auto whole = static_cast<long long>(number);
    if (static_cast<double>(whole) == number) return Value(whole);
    return Value(number);
}

Value bareOrText(const std::string& value)
{
    checkValueLength(value, kLongestValue);
    if (value == "True") return Value(1);
    if (value == "False") return Value(0);
    return Value(value);
}

} // namespace kestrun
