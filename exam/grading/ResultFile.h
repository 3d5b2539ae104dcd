#pragma once
// The ".erf" result file: a plain-text snapshot of a test (its questions in
// test order and every answer given, per question kind), written from the
// working tables of the question bank and read back into them. Also the date
// and time texts that the result's name and its summary row are made of.
#include "db/Database.h"

#include <QDate>
#include <QTime>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillor::grading {

using platform::db::Database;

// "7 Mar 2009": day without leading zero, English month abbreviation, four-digit year.
std::string formatLongDate(const QDate& d);
// "14:05:09".
std::string formatClock(const QTime& t);
// "14:5:9": no leading zeros.
std::string formatShortClock(const QTime& t);
// Reads a date given as "d mmm yyyy", "yyyy-mm-dd", "m/d/yyyy" or "mm-dd-yyyy"; invalid when none fits.
QDate parseDate(const std::string& text);
// Reads a time given as "h:m:s" or "h:m"; invalid when none fits.
QTime parseTime(const std::string& text);

// The login name as it may appear in a file name: letters, digits, '-' and
// '_' only, every other character replaced by '_'; "user" when nothing is left.
std::string fileNameUserPart(const std::string& userName);
// The base name of a result: user, "_", the date as m/d/yy without the
// slashes, "_", hours and minutes (user1, 7 Mar 2009 14:05:09 -> user1_3709_1405).
std::string resultBaseName(const std::string& userName, const QDate& date, const QTime& time);

// The whole file text (CR LF line ends) of the test in the working tables.
std::string writeResultText(Database& db);

// A result file that cannot be applied: the line (1-based) and why.
class ResultFileError : public std::runtime_error {
public:
    ResultFileError(int line, const std::string& why);
    int line() const { return line_; }
private:
    int line_;
};

// A result that names what the question bank does not hold: a question it
// has not, or a question as a kind other than the bank's.
class ResultBankMismatch : public ResultFileError {
public:
    using ResultFileError::ResultFileError;
};

// Applies a result file's lines to the working tables, checking each line
// against the bank it is read into: every value has the kind its kind's
// result form declares (a number in its range, an option, sub-question or
// node the question holds and names once, a printable text kept exactly as
// written). Throws ResultBankMismatch for a question the bank has not, or
// has as another kind; ResultFileError for any other line it cannot apply,
// when its first line is not a question's "qid" line (the text is not a
// result), when it names a question twice, holds more questions than the
// bank has, or holds no question at all (an empty or blank file). The
// caller's transaction then keeps the tables as they were. Values a message
// quotes are shown escaped and shortened.
void applyResultText(Database& db, std::string_view text);

} // namespace quillor::grading
