#include "ResultFile.h"

#include "bank/BankTables.h"
#include "bank/ResultQueries.h"
#include "bank/TestQueries.h"
#include "text/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace quillor::grading {

using platform::db::Value;
using platform::text::quoted;

namespace {
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string two(int v)
{
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}
} // namespace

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

std::string formatShortClock(const QTime& t)
{
    if (!t.isValid()) return {};
    return std::to_string(t.hour()) + ":" + std::to_string(t.minute()) + ":" + std::to_string(t.second());
}

QDate parseDate(const std::string& text)
{
    QString s = QString::fromStdString(text).trimmed();
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (d.isValid()) return d;
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 3) {
        for (std::size_t m = 0; m < kMonths.size(); ++m) {
            if (parts[1].compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0) {
                return QDate(parts[2].toInt(), static_cast<int>(m) + 1, parts[0].toInt());
            }
        }
    }
    d = QDate::fromString(s, QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("MM-dd-yyyy"));
    return d;
}

QTime parseTime(const std::string& text)
{
    QString s = QString::fromStdString(text).trimmed();
    QTime t = QTime::fromString(s, QStringLiteral("H:m:s"));
    if (!t.isValid()) t = QTime::fromString(s, QStringLiteral("H:m"));
    return t;
}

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

std::string resultBaseName(const std::string& userName, const QDate& date, const QTime& time)
{
    std::string datePart = std::to_string(date.month()) + std::to_string(date.day()) + two(date.year() % 100);
    std::string timePart = two(time.hour()) + two(time.minute());
    return fileNameUserPart(userName) + "_" + datePart + "_" + timePart;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// The keys of one answer row per kind, in the column order of bank::answerRows.
const std::vector<const char*>* answerKeys(const std::string& kind)
{
    static const std::map<std::string, std::vector<const char*>> keys = {
        {"S", {"ansid : "}}, {"M", {"ansid : "}},
        {"DT", {"ansid : ", "ansrand : ", "anssel : "}},
        {"DT1", {"ansid:", "ansrand:", "anssel:"}},
        {"DT2", {"ansid:", "anssel:"}},
        {"F1", {"ansid:", "answer:", "anssel:"}},
        {"F2", {"ansid:", "answer:", "anssel:"}},
        {"HS", {"Name:", "Type:", "Top:", "Left:", "Width:", "Height:", "Path:"}},
        {"TW", {"ansid:", "linknodeid:"}},
        {"TL", {"ansid:", "scsubqid:", "anssel:"}},
        {"SML", {"ansid:", "simsubqid:", "anssel:"}},
        {"SIM", {"ansid : "}},
    };
    auto it = keys.find(kind);
    return it == keys.end() ? nullptr : &it->second;
}

void appendLine(std::string& out, std::string_view key, const Value& v)
{
    std::string value = v.toString();
    // A line break inside a value would split the item; it cannot be read back.
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    out.append(key);
    out.append(value);
    out.append("\r\n");
}

} // namespace

std::string writeResultText(Database& db)
{
    std::string out;
    for (const auto& q : bank::testQuestionKinds(db)) {
        appendLine(out, "qid : ", q.qid);
        appendLine(out, "qtype : ", q.kind);
        const auto* keys = answerKeys(q.kind);
        if (!keys) continue;
        for (const auto& row : bank::answerRows(db, q.qid, q.kind)) {
            for (std::size_t i = 0; i < keys->size() && i < row.size(); ++i) appendLine(out, (*keys)[i], row[i]);
        }
        if (q.kind == "S" || q.kind == "M") {
            for (const auto& chosen : bank::chosenOptions(db, q.qid)) appendLine(out, "selansid : ", chosen);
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

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A whole text that is a decimal number (sign, digits, point, exponent).
std::optional<double> parseNumber(std::string_view s)
{
    if (s.empty()) return std::nullopt;
    std::string buf(s);
    char* end = nullptr;
    double v = std::strtod(buf.c_str(), &end);
    if (end == buf.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    // strtod also takes hexadecimal, "inf" and "nan": allow plain decimals only.
    for (char c : buf) {
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return std::nullopt;
    }
    return v;
}

// Rounds to nearest, halves to even; only called for values inside the 16-bit range.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

class Reader {
public:
    Reader(Database& db, ResultCheck check)
        : db_(db), againstBank_(check == ResultCheck::AgainstBank), bankQuestions_(againstBank_ ? bank::questionCount(db) : 0)
    {
    }

    void apply(int lineNo, std::string_view raw)
    {
        line_ = lineNo;
        std::string_view s = trimBlanks(raw);
        // A result begins with its first question: text before that is not a result at all.
        if (n_ == 0 && !s.empty() && s.substr(0, 3) != "qid") fail("this is not a result file");
        static constexpr std::array<std::string_view, 16> keys = {
            "qid", "qtype", "ansid", "selansid", "ansrand", "simsubqid", "scsubqid", "anssel",
            "linknodeid", "Name", "Type", "Top", "Left", "Width", "Height", "Path"};
        std::string_view key;
        for (auto k : keys) {
            if (s.substr(0, k.size()) == k) { key = k; break; }
        }
        if (key.empty()) return;   // not an item the reader uses ("answer:" lines among them)
        auto colon = s.find(':');
        if (colon == std::string_view::npos) fail("the item \"" + std::string(key) + "\" has no \":\"");
        std::string_view rest = s.substr(colon + 1);
        auto next = rest.find(':');
        // A selection may be a typed text, which can hold ':' itself (an IPv6
        // address): it runs to the end of the line. Other values end at a ':'.
        if (key == "anssel") next = std::string_view::npos;
        std::string value(trimBlanks(next == std::string_view::npos ? rest : rest.substr(0, next)));

        if (key == "qid") {
            ++n_;
            // A test never holds a question twice, so a result with more
            // questions than the bank has is damaged.
            q_ = toInt16(value);
            // Nor does a test hold a question twice: a file naming one
            // again would reopen with it twice.
            if (!questions_.insert(q_).second) fail("question " + std::to_string(q_) + " is named twice");
            options_.clear();
            chosen_.clear();
            if (againstBank_ && n_ > bankQuestions_) fail("it holds more questions than the question bank has");
            if (againstBank_) {
                // The bank's kind, not the file's, decides how the answers are read.
                auto kind = bank::questionKind(db_, q_);
                if (!kind) throw ResultBankMismatch(line_, "the question bank has no question " + std::to_string(q_));
                k_ = *kind;
            }
            bank::addTestQuestion(db_, n_, q_);
        } else if (key == "qtype") {
            if (againstBank_ && value != k_)
                throw ResultBankMismatch(line_, "question " + std::to_string(q_) + " is of the kind " + quoted(k_)
                                                    + " in the question bank, not " + quoted(value));
            k_ = value;
        } else if (key == "ansid") {
            a_ = toInt16(value);
            ++m_;
            if (k_ == "S" || k_ == "M") {
                bank::addAnswerPosition(db_, m_, a_, q_);
                options_.insert(a_);
            } else if (k_ == "SIM") bank::markCommandTyped(db_, q_, a_);
        } else if (key == "selansid") {
            int v = toInt16(value);
            if (k_ == "S" || k_ == "M") {
                // A choice is one of the options the question lists above it,
                // and each is chosen once: anything else would reopen as
                // answers the candidate never gave.
                if (!options_.count(v))
                    fail("option " + std::to_string(v) + " is not an option of question " + std::to_string(q_));
                if (!chosen_.insert(v).second)
                    fail("option " + std::to_string(v) + " of question " + std::to_string(q_) + " is chosen twice");
                bank::addChosenOption(db_, q_, v);
            }
        } else if (key == "ansrand") {
            int v = toInt16(value);
            bank::restoreDragOrder(db_, k_, q_, a_, v);
        } else if (key == "simsubqid") {
            u_ = toInt16(value);
        } else if (key == "scsubqid") {
            t_ = toInt16(value);
        } else if (key == "anssel") {
            applyAnsSel(value);
        } else if (key == "linknodeid") {
            int v = toInt16(value);
            if (k_ == "TW") bank::addTreeLink(db_, q_, v, a_);
        } else if (key == "Name") {
            name_ = value;
        } else if (key == "Type") {
            type_ = value;
        } else if (key == "Top") {
            top_ = toNumber(value);
        } else if (key == "Left") {
            left_ = toNumber(value);
        } else if (key == "Width") {
            width_ = toNumber(value);
        } else if (key == "Height") {
            height_ = toNumber(value);
        } else if (key == "Path") {
            if (k_ == "HS") bank::addHotspotMarker(db_, {q_, name_, type_, value, top_, left_, width_, height_});
        }
    }

    // After the last line: a result holds at least its first question, so an
    // emptied or blank file never reopens as a test of no questions.
    void finish(int lastLine)
    {
        line_ = std::max(lastLine, 1);
        if (n_ == 0) fail("it holds no question");
    }

private:
    void applyAnsSel(const std::string& t)
    {
        // The number the text begins with (no blanks before it); 0 when none.
        double lead = platform::text::scanNumber(t).value;
        auto k = [&] { return toInt16(lead); };
        if (k_ == "F1" || k_ == "F2") {
            bank::restoreAnswer(db_, k_, q_, a_, 0, t);
        } else if (k_ == "DT" || k_ == "DT1" || k_ == "DT2" || k_ == "TL" || k_ == "SML") {
            bank::restoreAnswer(db_, k_, q_, a_, k_ == "TL" ? t_ : u_, k());
        }
    }

    // A number as a 16-bit integer; one outside that range is damage and
    // never reaches the conversion.
    int toInt16(double v)
    {
        if (!(v >= -32768.5 && v <= 32767.5)) fail("the number is out of range");
        return roundEven(v);
    }

    int toInt16(const std::string& value)
    {
        auto v = parseNumber(value);
        if (!v) fail(quoted(value) + " is not a number");
        return toInt16(*v);
    }

    // A marker coordinate: a single-precision number.
    double toNumber(const std::string& value)
    {
        auto v = parseNumber(value);
        if (!v) fail(quoted(value) + " is not a number");
        if (std::fabs(*v) > std::numeric_limits<float>::max()) fail("the number is out of range");
        return *v;
    }

    [[noreturn]] void fail(const std::string& why) { throw ResultFileError(line_, why); }

    Database& db_;
    const bool againstBank_;
    const int bankQuestions_;
    int line_ = 0;
    int q_ = 0, n_ = 0, m_ = 0, a_ = 0, t_ = 0, u_ = 0;
    std::set<int> questions_;
    // The options the current question lists, and those chosen of them.
    std::set<int> options_, chosen_;
    std::string k_;
    std::string name_, type_;
    double top_ = 0, left_ = 0, width_ = 0, height_ = 0;
};

} // namespace

void applyResultText(Database& db, std::string_view text, ResultCheck check)
{
    Reader reader(db, check);
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        ++lineNo;
        reader.apply(lineNo, line);
        if (end == std::string_view::npos) break;
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    reader.finish(lineNo);
}

} // namespace quillor::grading
