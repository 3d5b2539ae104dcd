#pragma once
// A lab file read into lines, and the small reading helpers the lab-file
// readers share: exact header search, record end lines, a line cursor that
// refuses to read past the end, and SQL values built from a line by the
// target column's declared type.
#include "Schema.h"
#include "db/Value.h"
#include "text/Text.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrun {

struct Lab;

// A lab file that cannot be read or whose content does not fit the tables.
class LabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LabText {
public:
    // Whether a file (not a folder) is there by that path.
    static bool isFile(const std::string& path);
    // Reads the file; lines end at CR LF, a lone CR or a lone LF. Throws
    // LabError naming the file when it cannot be opened (or is a folder).
    static LabText read(const std::string& path);
    // The file's bytes, unsplit; throws as read does.
    static std::string content(const std::string& path);
    static LabText fromString(std::string path, const std::string& content);

    const std::string& path() const { return path_; }
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }
    const std::string& operator[](std::size_t i) const { return lines_[i]; }

    // Index of the line after the first line equal to `header`, or npos.
    std::size_t after(const std::string& header) const;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::string path_;
    std::vector<std::string> lines_;
};

// Walks the lines of a LabText from a position, the way a sequential file is read.
class LineCursor {
public:
    LineCursor(const LabText& text, std::size_t pos) : text_(text), pos_(pos) {}
    bool eof() const { return pos_ >= text_.size(); }
    // The next line; throws LabError when the file has ended.
    const std::string& next();
    std::size_t position() const { return pos_; }

private:
    const LabText& text_;
    std::size_t pos_;
};

// kLongestValue and kLongestName (Schema.h): a lab-file value obeys the
// limits the console sets, so no value loads that a candidate could not type.

// Throws LabError when `value` is longer than `limit` characters or holds a
// control character: no value a candidate could not type loads (a NUL in an
// address would show in the brief yet never match a typed one).
void checkValue(const std::string& value, std::size_t limit);

using platform::text::quoted;

// The device number a record tag "number:name" begins with; LabError when
// it begins with anything else.
long tagDeviceNumber(const std::string& tag);

// How a lab-file value becomes a database value, by the column's declared type.
enum class ColumnKind { Boolean, Number, Text, Address };

struct ColumnInfo {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
};

// The columns of a table in their defined order, with their kinds.
std::vector<ColumnInfo> tableColumns(const Lab& lab, const std::string& table);

// The value of a lab-file line for a column: Boolean columns take "True",
// "False" (any letter case) or a number (0 false, anything else true) and
// refuse anything else; number columns take a value that is a number alone
// (blanks around it allowed, an empty value is 0) and refuse one with anything
// after it ("5x"); text columns take the line unchanged. Address columns take a dotted IPv4 address, kept in its
// normal form (192.168.001.1 is 192.168.1.1), or a marker for none such as
// "UA", which holds no digit; anything else is refused, since the lab would
// load with an address that no packet can reach. A value longer than
// kLongestValue is refused (LabError).
platform::db::Value sqlValue(const std::string& value, ColumnKind kind);

// A text value of a lab-file line: the line as written, a marker word in its
// declared spelling ("ua" is "UA").
platform::db::Value textValue(const std::string& value);

// A number of a lab-file line as a database value: a whole number as an
// integer, else as a real. The number columns hold 32-bit integers, so a
// number outside that range is damage and is refused (LabError naming `text`).
platform::db::Value labNumber(double number, const std::string& text);

using platform::text::trimBlanks;

} // namespace kestrun
