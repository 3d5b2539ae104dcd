#pragma once
// A lab file read into lines, and the small reading helpers the lab-file
// readers share: exact header search, record end lines, a line cursor that
// refuses to read past the end, and database values built from a line by the
// target column's declared kind.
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

struct ColumnInfo {
    std::string name;
};

// The columns of a table in their defined order.
std::vector<ColumnInfo> tableColumns(const Lab& lab, const std::string& table);

// The database value of a lab-file line for a column of that declared kind
// (Schema.h), the line already checked against the kind (checkMeaning): a
// truth value as 1 or 0, a number the column holds as one as that number (an
// empty value is 0), an address or a mask in its plain dotted form
// (192.168.001.1 is 192.168.1.1), anything else as text (textValue).
platform::db::Value fileValue(const std::string& value, const StoredKind& kind);

// A text value of a lab-file line: the line as written, a marker word in its
// declared spelling ("ua" is "UA").
platform::db::Value textValue(const std::string& value);

using platform::text::trimBlanks;

} // namespace kestrun
