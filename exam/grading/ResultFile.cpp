#include "ResultFile.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace quillor::grading {

using platform::db::Value;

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

class Writer {
public:
    explicit Writer(Database& db) : db_(db) {}

    void line(std::string_view key, const Value& v)
    {
        std::string value = v.toString();
        // A line break inside a value would split the item; it cannot be read back.
        for (char& c : value) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        out_.append(key);
        out_.append(value);
        out_.append("\r\n");
    }

    // Writes the rows of `sql` (bound to the question), one key per column.
    void rows(std::string_view sql, int qid, std::initializer_list<const char*> keys)
    {
        auto rs = db_.query(sql, {qid});
        for (; !rs.eof(); rs.moveNext()) {
            int i = 0;
            for (const char* k : keys) line(k, rs[i++]);
        }
    }

    std::string run()
    {
        auto list = db_.query("SELECT QuestIds.QId, Questions.QType FROM QuestIds "
                              "INNER JOIN Questions ON QuestIds.QId = Questions.QId "
                              "ORDER BY QuestIds.[Index], QuestIds.rowid");
        for (; !list.eof(); list.moveNext()) {
            int qid = static_cast<int>(list.integer(0));
            std::string kind = list.text(1);
            line("qid : ", list[0]);
            line("qtype : ", list[1]);
            if (kind == "S" || kind == "M") {
                rows("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY [Index], rowid", qid, {"ansid : "});
                rows("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid", qid, {"selansid : "});
            } else if (kind == "DT") {
                rows("SELECT AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
                     qid, {"ansid : ", "ansrand : ", "anssel : "});
            } else if (kind == "DT1") {
                rows("SELECT AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
                     qid, {"ansid:", "ansrand:", "anssel:"});
            } else if (kind == "DT2") {
                rows("SELECT AnsSrNo, AnsSel FROM DragNDrop WHERE QId = ? AND Ansctlvisible = 1 ORDER BY AnsSrNo, rowid",
                     qid, {"ansid:", "anssel:"});
            } else if (kind == "F1") {
                rows("SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
                     qid, {"ansid:", "answer:", "anssel:"});
            } else if (kind == "F2") {
                rows("SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid",
                     qid, {"ansid:", "answer:", "anssel:"});
            } else if (kind == "HS") {
                rows("SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord "
                     "WHERE QID = ? ORDER BY rowid",
                     qid, {"Name:", "Type:", "Top:", "Left:", "Width:", "Height:", "Path:"});
            } else if (kind == "TW") {
                rows("SELECT AnsId, LinkNodeid FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid", qid,
                     {"ansid:", "linknodeid:"});
            } else if (kind == "TL") {
                rows("SELECT AnsId, SubQid, AnsSel FROM Testlet_ScAns WHERE Qid = ? ORDER BY rowid", qid,
                     {"ansid:", "scsubqid:", "anssel:"});
            } else if (kind == "SML") {
                rows("SELECT AnsId, SubQid, AnsSel FROM Simlet_Ans WHERE Qid = ? ORDER BY rowid", qid,
                     {"ansid:", "simsubqid:", "anssel:"});
            } else if (kind == "SIM") {
                rows("SELECT [Index] FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 ORDER BY [Index], rowid", qid,
                     {"ansid : "});
            }
        }
        return std::move(out_);
    }

private:
    Database& db_;
    std::string out_;
};

} // namespace

std::string writeResultText(Database& db)
{
    return Writer(db).run();
}

// ---------------------------------------------------------------------------
// Reading

ResultFileError::ResultFileError(int line, const std::string& why)
    : std::runtime_error("line " + std::to_string(line) + ": " + why), line_(line)
{
}

void resetWorkingTables(Database& db)
{
    db.execute("DELETE FROM QuestIds");
    db.execute("DELETE FROM AnsIds");
    db.execute("DELETE FROM AnsSelected");
    db.execute("UPDATE dragdroptype SET AnsRnd = 0");
    db.execute("UPDATE DragDropType1 SET AnsRnd = 0");
    db.execute("UPDATE FillNBlankType1 SET AnsSel = NULL");
    db.execute("UPDATE FillNBlankType2 SET AnsSel = NULL");
    db.execute("DELETE FROM HsIconCoord");
    db.execute("DELETE FROM TvwAnsSelected");
    db.execute("UPDATE Simulator_commands SET CmdTyped = 0");
    db.execute("UPDATE Testlet_ScAns SET AnsSel = 0");
    db.execute("UPDATE Simlet_Ans SET AnsSel = 0");
    db.execute("UPDATE DragNDrop SET AnsSel = 0");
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

// The leading number of a text, 0 when it has none.
double leadingNumber(std::string_view s)
{
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { num += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { num += s[i++]; digits = true; }
    }
    if (!digits) return 0;
    return std::strtod(num.c_str(), nullptr);
}

int roundEven(double v)
{
    double r = std::nearbyint(v);   // default rounding: to nearest, halves to even
    return static_cast<int>(r);
}

class Reader {
public:
    explicit Reader(Database& db) : db_(db) {}

    void apply(int lineNo, std::string_view raw)
    {
        line_ = lineNo;
        std::string_view s = trimBlanks(raw);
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
            q_ = toInt16(value);
            db_.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {n_, q_});
        } else if (key == "qtype") {
            k_ = value;
        } else if (key == "ansid") {
            a_ = toInt16(value);
            ++m_;
            if (k_ == "S" || k_ == "M") {
                db_.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)", {m_, a_, q_});
            } else if (k_ == "SIM") {
                db_.execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND [Index] = ?", {q_, a_});
            }
        } else if (key == "selansid") {
            int v = toInt16(value);
            if (k_ == "S" || k_ == "M") db_.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {q_, v});
        } else if (key == "ansrand") {
            int v = toInt16(value);
            if (k_ == "DT") {
                db_.execute("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?", {v, q_, a_});
            } else if (k_ == "DT1") {
                db_.execute("UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                            {v, q_, a_});
            }
        } else if (key == "simsubqid") {
            u_ = toInt16(value);
        } else if (key == "scsubqid") {
            t_ = toInt16(value);
        } else if (key == "anssel") {
            applyAnsSel(value);
        } else if (key == "linknodeid") {
            int v = toInt16(value);
            if (k_ == "TW") db_.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)", {q_, v, a_});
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
            if (k_ == "HS") {
                // The file does not hold the marker's verdict: it is judged again
                // from the question's correct area, so the reopened test grades as saved.
                db_.execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, COALESCE((SELECT CASE WHEN CtlLeft <= ?4 AND ?4 <= CtlWidth "
                            "AND CtlTop <= ?3 AND ?3 <= CtlHeight THEN 1 ELSE 0 END FROM ImgCoord "
                            "WHERE QID = ?7 AND CtlType = 'Image' ORDER BY rowid LIMIT 1), 0))",
                            {name_, type_, top_, left_, width_, height_, q_, value});
            }
        }
    }

private:
    void applyAnsSel(const std::string& t)
    {
        double lead = leadingNumber(t);
        auto k = [&] { return checkRange(roundEven(lead), lead); };
        if (k_ == "DT") {
            db_.execute("UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?", {k(), q_, a_});
        } else if (k_ == "DT1") {
            db_.execute("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                        {k(), q_, a_});
        } else if (k_ == "DT2") {
            db_.execute("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ? AND Ansctlvisible = 1",
                        {k(), q_, a_});
        } else if (k_ == "F1") {
            db_.execute("UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                        {t, q_, a_});
        } else if (k_ == "F2") {
            db_.execute("UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND CtlVisible = 1",
                        {t, q_, a_});
        } else if (k_ == "TL") {
            db_.execute("UPDATE Testlet_ScAns SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?",
                        {k(), q_, t_, a_});
        } else if (k_ == "SML") {
            db_.execute("UPDATE Simlet_Ans SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?",
                        {k(), q_, u_, a_});
        }
    }

    int checkRange(int v, double raw)
    {
        if (raw < -32768.5 || raw > 32767.5) fail("the number is out of range");
        return v;
    }

    int toInt16(const std::string& value)
    {
        auto v = parseNumber(value);
        if (!v) fail("\"" + value + "\" is not a number");
        return checkRange(roundEven(*v), *v);
    }

    double toNumber(const std::string& value)
    {
        auto v = parseNumber(value);
        if (!v) fail("\"" + value + "\" is not a number");
        return *v;
    }

    [[noreturn]] void fail(const std::string& why) { throw ResultFileError(line_, why); }

    Database& db_;
    int line_ = 0;
    int q_ = 0, n_ = 0, m_ = 0, a_ = 0, t_ = 0, u_ = 0;
    std::string k_;
    std::string name_, type_;
    double top_ = 0, left_ = 0, width_ = 0, height_ = 0;
};

} // namespace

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
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
}

void rescoreSubQuestions(Database& db)
{
    struct Kind { const char* type; const char* subs; const char* answers; const char* score; };
    const Kind kinds[] = {
        {"TL", "SELECT SubQid, subqtype FROM Testlet_ScSubQus WHERE Qid = ?", "Testlet_ScAns", "Testlet_ScSubQus SET score"},
        {"SML", "SELECT SubQid, SQtype FROM Simlet_SubQus WHERE Qid = ?", "Simlet_Ans", "Simlet_SubQus SET Score"},
    };
    for (const Kind& k : kinds) {
        auto qs = db.query("SELECT QuestIds.QId FROM QuestIds INNER JOIN Questions ON QuestIds.QId = Questions.QId "
                           "WHERE Questions.QType = ?", {k.type});
        for (; !qs.eof(); qs.moveNext()) {
            const long long qid = qs.integer(0);
            auto subs = db.query(k.subs, {qid});
            for (; !subs.eof(); subs.moveNext()) {
                const long long sub = subs.integer(0);
                const std::string type = subs.text(1);
                const std::string table = k.answers;
                int v = 0;
                if (type == "S" || type == "s") {
                    auto first = db.query("SELECT AnsId, AnsSel FROM " + table +
                                              " WHERE Qid = ? AND SubQid = ? AND CorrectAns = 1 ORDER BY rowid LIMIT 1",
                                          {qid, sub});
                    v = (!first.eof() && first.integer(1) == first.integer(0)) ? 1 : 0;
                } else {
                    auto missed = db.scalar("SELECT COUNT(*) FROM " + table +
                                                " WHERE Qid = ? AND SubQid = ? AND CorrectAns = 1 AND AnsSel = 0",
                                            {qid, sub});
                    v = missed.toInt() == 0 ? 1 : 0;
                }
                db.execute(std::string("UPDATE ") + k.score + " = ? WHERE Qid = ? AND SubQid = ?", {v, qid, sub});
            }
        }
    }
}

} // namespace quillor::grading
