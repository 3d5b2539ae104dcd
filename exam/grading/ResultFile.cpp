/*
 * Formats and parses result dates and times, builds file names, and converts a test's answers to
 * and from lines of key, separator and value. Writing and reading both follow the question bank's
 * field tables, so a change there affects both directions. Reading goes line by line through a
 * Reader, which checks each item against the bank and the current question before restoring it.
 * The first bad line ends the reading with an exception.
 */
#include "ResultFile.h"

#include "bank/BankTables.h"
#include "bank/QuestionKind.h"
#include "bank/TestQueries.h"
#include "text/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace quillor::grading {

using platform::db::Value;
using platform::text::quoted;

namespace {
// Serves formatLongDate by index and parseDate by search, so the order must stay that of the
// calendar.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string two(int v)
{
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}
} // namespace

// Gives, for example, "5 Mar 2024", a form parseDate reads back. An invalid date gives an empty
// text.
std::string formatLongDate(const QDate& d)
{
    if (!d.isValid()) return {};
    return std::to_string(d.day()) + " " + kMonths[static_cast<std::size_t>(d.month() - 1)] + " " +
           std::to_string(d.year());
}

std::string formatClock(const QTime& t)
{
    if (!t.isValid()) return {};
    return two(t.hour()) + ":" + two(t.minute()) + ":" + two(t.second());
}

// Leaves out leading zeros: five minutes and seven seconds past nine is "9:5:7", where formatClock
// gives "09:05:07".
std::string formatShortClock(const QTime& t)
{
    if (!t.isValid()) return {};
    return std::to_string(t.hour()) + ":" + std::to_string(t.minute()) + ":" + std::to_string(t.second());
}

// Tries the ISO form, then day, month name and year, then month/day/year with slashes or dashes,
// so "3/4/2024" is the fourth of March. If no form fits, the date returned is invalid.
QDate parseDate(const std::string& text)
{
    QString s = QString::fromStdString(text).trimmed();
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (d.isValid()) return d;
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 3) {
        for (std::size_t m = 0; m < kMonths.size(); ++m) {
            if (parts[1].compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0) {
                // A day or year that is no number gives no valid date.
                const auto number = [](const QString& part) {
                    // Nine digits always fit an int. The fallback 0 is neither a valid day nor a
                    // valid year for QDate.
                    return static_cast<int>(platform::text::wholeNumber(part.toStdString(), {.mostDigits = 9}).value_or(0));
                };
                // A matching month name settles the form: an impossible day returns an invalid
                // date here without trying the numeric forms.
                return QDate(number(parts[2]), static_cast<int>(m) + 1, number(parts[0]));
            }
        }
    }
    d = QDate::fromString(s, QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("MM-dd-yyyy"));
    return d;
}

// The seconds may be missing; a text that fits neither form gives an invalid time.
QTime parseTime(const std::string& text)
{
    QString s = QString::fromStdString(text).trimmed();
    QTime t = QTime::fromString(s, QStringLiteral("H:m:s"));
    if (!t.isValid()) t = QTime::fromString(s, QStringLiteral("H:m"));
    return t;
}

// Works on bytes, so a letter that takes two bytes in UTF-8 becomes two underscores. An empty name
// becomes "user", which keeps the first part of the file name filled.
std::string fileNameUserPart(const std::string& userName)
{
    std::string out;
    for (unsigned char c : userName) {
        bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += safe ? static_cast<char>(c) : '_';
    }
    if (out.empty()) out = "user";
    return out;
}

// Month and day are not padded, while year, hour and minute take two digits: 5 March 2024 at 14:07
// for "user" gives "user_3524_1407".
std::string resultBaseName(const std::string& userName, const QDate& date, const QTime& time)
{
    std::string datePart = std::to_string(date.month()) + std::to_string(date.day()) + two(date.year() % 100);
    std::string timePart = two(time.hour()) + two(time.minute());
    return fileNameUserPart(userName) + "_" + datePart + "_" + timePart;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

void appendLine(std::string& out, const bank::ResultField& field, const Value& v)
{
    std::string value = v.toString();
    // A line break inside a value would split the item; it cannot be read back.
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    out.append(field.key);
    out.append(field.separator);
    out.append(value);
    out.append("\r\n");
}

} // namespace

// Each question starts with its two head lines, which rely on the id and the kind being the first
// two head fields. The rows of its kind follow, in the order the form lists them.
std::string writeResultText(Database& db)
{
    const auto& head = bank::resultHeadFields();
    std::string out;
    for (const auto& q : bank::testQuestionKinds(db)) {
        appendLine(out, head[0], q.qid);
        appendLine(out, head[1], q.kind);
        const bank::KindEntry* entry = bank::kindOfCode(q.kind);
        // A kind the bank's table does not know leaves just the two head lines.
        if (!entry) continue;
        for (const auto& rows : entry->form.rows) {
            for (auto rs = db.query(rows.sql, {q.qid}); !rs.eof(); rs.moveNext()) {
                // Column i of the query is written under key i, so a form's key list must keep the
                // order of its SQL columns, and each key must exist among the form's fields.
                for (std::size_t i = 0; i < rows.keys.size(); ++i)
                    appendLine(out, *entry->form.field(rows.keys[i]), rs[static_cast<int>(i)]);
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Reading

ResultFileError::ResultFileError(int line, const std::string& why)
    : std::runtime_error("line " + std::to_string(line) + ": " + why), line_(line)
{
}

namespace {

using bank::FieldKind;

// Strips spaces only; tabs stay and make a number unreadable later.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A whole text that is a decimal number (sign, digits, point, exponent) as
// the writer puts a value down; hexadecimal, "inf" and "nan" are not.
std::optional<double> parseNumber(std::string_view s)
{
    if (s.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    return platform::text::writtenReal(s);
}

// Every key a result line may begin with: the head's and every kind's.
const std::vector<std::string_view>& allKeys()
{
    // Built once, on first use. The views point into the bank's field tables, and a key shared by
    // several kinds is listed once.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> out;
        for (const auto& f : bank::resultHeadFields()) out.push_back(f.key);
        for (const auto& kind : bank::questionKinds())
            for (const auto& f : kind.form.fields)
                if (std::find(out.begin(), out.end(), f.key) == out.end()) out.push_back(f.key);
        return out;
    }();
    return keys;
}

// Bytes from 0x80 up pass, so UTF-8 letters are accepted, while a tab is refused like other
// control characters.
bool printable(std::string_view s)
{
    return std::none_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

std::size_t characterCount(std::string_view s)
{
    // UTF-8: every byte but a continuation byte starts a character.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Reads a result as a sequence of questions: an id line starts a question, and the lines after it
// are checked against what the bank holds for it and what it has named so far. Items are restored
// as they are read, so when a later line throws, earlier ones have already been applied; undoing
// them is up to the caller.
class Reader {
public:
    explicit Reader(Database& db) : db_(db), bankQuestions_(bank::questionCount(db)) {}

    // Handles one line without its line break. Blank lines and lines with no known key are
    // skipped, but before the first question any other text is refused.
    void apply(int lineNo, std::string_view raw)
    {
        line_ = lineNo;
        std::string_view s = trimBlanks(raw);
        // A result begins with its first question: text before that is not a result at all.
        if (questions_.empty() && !s.empty() && s.substr(0, 3) != "qid") fail("this is not a result file");
        std::string_view key;
        // The first key that the line begins with wins, so if one key were the start of another,
        // their order in the list would decide.
        for (auto k : allKeys()) {
            if (s.substr(0, k.size()) == k) { key = k; break; }
        }
        if (key.empty()) return;   // not an item the reader uses
        auto colon = s.find(':');
        if (colon == std::string_view::npos) fail("the item " + quoted(key) + " has no \":\"");
        const bank::ResultField* field = fieldOf(key);
        if (!field) fail("a question of the kind " + quoted(entry_ ? entry_->code : kind_) + " holds no " + quoted(key) + " item");

        std::string value;
        if (field->kind == FieldKind::Text) {
            // A text is kept exactly as written, blanks and ':' included: it
            // runs from the separator to the end of the line.
            std::string_view rest = raw.substr(static_cast<std::size_t>(s.data() - raw.data()) + colon + 1);
            if (field->separator.size() > 1 && field->separator.back() == ' ' && !rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
            value = std::string(rest);
        } else {
            std::string_view rest = s.substr(colon + 1);
            // Other values end at a second colon, if there is one: "12 : 3" is read as "12".
            value = std::string(trimBlanks(rest.substr(0, rest.find(':'))));
        }
        read(*field, value);
    }

    // After the last line: a result holds at least its first question, so an
    // emptied or blank file never reopens as a test of no questions.
    void finish(int lastLine)
    {
        line_ = std::max(lastLine, 1);
        if (questions_.empty()) fail("it holds no question");
    }

private:
    // Head fields are found at any time. Other keys need a current question whose kind is known,
    // and they are looked up in that kind's form, so the same key can behave differently from one
    // kind to another.
    const bank::ResultField* fieldOf(std::string_view key) const
    {
        for (const auto& f : bank::resultHeadFields())
            if (f.key == key) return &f;
        if (questions_.empty() || !entry_) return nullptr;
        return entry_->form.field(key);
    }

    // Checks the value by the field's kind, then stores it in the record and restores it at the
    // end. Question, kind code and unread items return early and skip that last step.
    void read(const bank::ResultField& field, const std::string& value)
    {
        bank::FieldValue v;
        v.text = value;
        const std::string q = std::to_string(record_.qid);
        switch (field.kind) {
        case FieldKind::Question:
            v.number = toInt16(value);
            startQuestion(v.number);
            return;
        case FieldKind::KindCode:
            // The kind was already taken from the bank at the id line, so this line only confirms
            // it. A difference throws the mismatch error, not the one for a damaged file.
            if (value != kind_)
                throw ResultBankMismatch(line_, "question " + q + " is of the kind " + quoted(kind_) +
                                                    " in the question bank, not " + quoted(value));
            return;
        case FieldKind::Option:
        case FieldKind::PartOption:
            v.number = toInt16(value);
            if (!holdings_.options.count(v.number))
                fail("question " + q + " has no option " + std::to_string(v.number));
            // Only a plain option is entered in the listed set, so a part option may occur again,
            // and choices can refer to plain options alone.
            if (field.kind == FieldKind::Option && !listed_.insert(v.number).second)
                fail("option " + std::to_string(v.number) + " of question " + q + " is listed twice");
            ++record_.position;
            break;
        case FieldKind::Choice:
        case FieldKind::OneChoice:
            v.number = toInt16(value);
            // A choice is one of the options the question lists above it,
            // and each is chosen once: anything else would reopen as answers
            // the candidate never gave.
            if (!listed_.count(v.number))
                fail("option " + std::to_string(v.number) + " is not an option of question " + q);
            if (!chosen_.insert(v.number).second)
                fail("option " + std::to_string(v.number) + " of question " + q + " is chosen twice");
            // The new choice is already in the set, so a size above 1 means a second one.
            if (field.kind == FieldKind::OneChoice && chosen_.size() > 1)
                fail("question " + q + " takes one choice, and this is its second");
            break;
        case FieldKind::Placement:
            // An empty value and 0 both mean that nothing is placed, and neither is looked up in
            // the bank.
            v.number = value.empty() ? 0 : toInt16(value);
            if (v.number != 0 && !holdings_.options.count(v.number))
                fail("question " + q + " has no option " + std::to_string(v.number) + " to place");
            break;
        case FieldKind::SubQuestion:
            v.number = toInt16(value);
            if (!holdings_.subQuestions.count(v.number))
                fail("question " + q + " has no sub-question " + std::to_string(v.number));
            // Stays in force for the sub-choice lines that follow, until another sub-question or
            // question begins.
            subQuestion_ = v.number;
            break;
        case FieldKind::SubChoice: {
            v.number = value.empty() ? 0 : toInt16(value);
            // The option is taken from the record, so its "ansid" line must come before this one.
            // The value is then 0 or empty for not chosen, or the option's own number: for option
            // 3, a 2 is refused.
            const int option = record_.number("ansid");
            if (!subQuestion_ || !holdings_.subOptions.count({*subQuestion_, option}))
                fail("question " + q + " has no option " + std::to_string(option) +
                     (subQuestion_ ? " in sub-question " + std::to_string(*subQuestion_) : " without a sub-question"));
            if (v.number != 0 && v.number != option)
                fail("option " + std::to_string(option) + " of question " + q + " is marked " + std::to_string(v.number));
            if (!subChoices_.insert({*subQuestion_, option}).second)
                fail("option " + std::to_string(option) + " of sub-question " + std::to_string(*subQuestion_) +
                     " of question " + q + " is listed twice");
            break;
        }
        case FieldKind::Node: {
            v.number = toInt16(value);
            if (!holdings_.nodes.count(v.number)) fail("question " + q + " has no node " + std::to_string(v.number));
            // The answer also comes from an earlier "ansid" line. It may stand under several
            // nodes, but only once under each.
            const int answer = record_.number("ansid");
            if (!links_.insert({answer, v.number}).second)
                fail("answer " + std::to_string(answer) + " of question " + q + " is placed under node " +
                     std::to_string(v.number) + " twice");
            break;
        }
        case FieldKind::Coordinate: {
            auto n = parseNumber(value);
            if (!n) fail(quoted(value) + " is not a number");
            if (std::fabs(*n) > bank::kCoordinateLimit) fail("the number is out of range");
            v.real = *n;
            break;
        }
        case FieldKind::Text:
            if (!printable(value)) fail("the text " + quoted(value) + " holds a control character");
            // The limit counts characters, not bytes, so accented letters do not use it up faster.
            if (characterCount(value) > bank::kTextLimit) fail("the text is longer than a box holds");
            break;
        // Accepted as a known item, but neither stored nor restored.
        case FieldKind::Unread:
            return;
        }
        // Stored before restoring, so the restore function finds this value in the record together
        // with the earlier ones. A repeated key replaces its previous value.
        record_.values[field.key] = v;
        if (field.restore) field.restore(db_, record_, v);
    }

    // Makes a question current: checks its id, loads its kind and holdings from the bank, clears
    // what the last question named and adds it to the test.
    void startQuestion(int qid)
    {
        // Nor does a test hold a question twice: a file naming one again
        // would reopen with it twice.
        if (!questions_.insert(qid).second) fail("question " + std::to_string(qid) + " is named twice");
        // A test never holds a question twice, so a result with more
        // questions than the bank has is damaged.
        if (static_cast<int>(questions_.size()) > bankQuestions_) fail("it holds more questions than the question bank has");
        // The bank's kind, not the file's, decides how the answers are read.
        auto kind = bank::questionKind(db_, qid);
        if (!kind) throw ResultBankMismatch(line_, "the question bank has no question " + std::to_string(qid));
        kind_ = *kind;
        entry_ = bank::kindOfCode(kind_);
        // An unknown kind gets empty holdings, so nothing from the last question can be matched by
        // mistake.
        holdings_ = entry_ ? bank::questionHoldings(db_, *entry_, qid) : bank::QuestionHoldings{};
        // The position runs on through the whole result, so it is carried over the reset of the
        // record.
        const int position = record_.position;
        record_ = bank::ReadRecord{};
        record_.qid = qid;
        record_.position = position;
        listed_.clear();
        chosen_.clear();
        subChoices_.clear();
        links_.clear();
        subQuestion_.reset();
        // The id is already in the set, so its size is the question's place in the test, counted
        // from 1.
        bank::addTestQuestion(db_, static_cast<int>(questions_.size()), qid);
    }

    // A number as a 16-bit integer; one outside that range is damage and
    // never reaches the conversion.
    int toInt16(const std::string& value)
    {
        auto v = parseNumber(value);
        if (!v) fail(quoted(value) + " is not a number");
        if (!(*v >= -32768.5 && *v <= 32767.5)) fail("the number is out of range");
        // Rounds to nearest, halves to even.
        return static_cast<int>(std::nearbyint(*v));
    }

    [[noreturn]] void fail(const std::string& why) { throw ResultFileError(line_, why); }

    Database& db_;
    const int bankQuestions_;
    int line_ = 0;
    std::set<int> questions_;
    std::string kind_;
    // Null when the bank's kind code of the current question is not in the table; fieldOf then
    // accepts head fields only.
    const bank::KindEntry* entry_ = nullptr;
    bank::QuestionHoldings holdings_;
    bank::ReadRecord record_;
    // What the current record has named so far.
    std::set<int> listed_, chosen_;
    // Pairs of sub-question and option, and of answer and node, in that order.
    std::set<std::pair<int, int>> subChoices_, links_;
    std::optional<int> subQuestion_;
};

} // namespace

// Splits the text at CR LF, a lone CR or a lone LF and numbers the lines from 1 for the error
// messages. A break at the very end adds no further line.
void applyResultText(Database& db, std::string_view text)
{
    Reader reader(db);
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        ++lineNo;
        reader.apply(lineNo, line);
        if (end == std::string_view::npos) break;
        pos = end + 1;
        // Takes both characters of a CR LF as one break; otherwise each would count as a line and
        // the reported numbers would run ahead.
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    reader.finish(lineNo);
}

} // namespace quillor::grading
