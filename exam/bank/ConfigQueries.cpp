#include "bank/ConfigQueries.h"

#include <algorithm>

namespace quillor::bank {

using platform::db::Value;

void saveExamConfig(Database& db, const ExamConfigChoice& c)
{
    auto flag = [](bool on) { return on ? 1 : 0; };
    db.execute("UPDATE AdminConfig SET Etype = 'B', NofQues = ?, PassPercentage = ?, MaxScore = ?, MaxTime = ?, "
               "LearnMode = ?, ExamMode = ?, SimulatorMode = ?, Previous = ?, Review = ?, Exams = ?",
               {c.questionsPerExam, c.passPercentage, c.maxScore, c.maxMinutes, flag(c.learnMode), flag(c.examMode),
                flag(c.simulatorMode), flag(c.previousButton), flag(c.reviewButton), c.exams});
}

std::vector<ConfigOutOfRange> configOutOfRange(Database& db)
{
    std::vector<ConfigOutOfRange> out;
    const auto defaults = readAdminDef(db);
    // Every row is checked: the readers take the row with Index 1, or the
    // first row whatever its Index.
    for (auto rs = db.query("SELECT * FROM AdminConfig ORDER BY rowid"); !rs.eof(); rs.moveNext())
        for (const ConfigNumber& number : kConfigNumbers) {
            const Value& stored = rs[number.column];
            ConfigOutOfRange bad{&number, stored.toInt(), std::nullopt, std::nullopt};
            if (stored.isInteger()) {
                if (bad.value >= number.min && bad.value <= number.max) continue;
            } else {
                bad.written = stored.toString();
            }
            const bool listed = std::any_of(out.begin(), out.end(), [&](const ConfigOutOfRange& o) {
                return o.number == bad.number && o.value == bad.value && o.written == bad.written;
            });
            if (listed) continue;
            if (defaults) {
                const std::int64_t fallback = (*defaults).*number.value;
                if (fallback >= number.min && fallback <= number.max) bad.defaultValue = fallback;
            }
            out.push_back(bad);
        }
    return out;
}

void putDefaultsInPlace(Database& db, const std::vector<ConfigOutOfRange>& values)
{
    platform::db::JoinedTransaction t(db);
    for (const ConfigOutOfRange& v : values) {
        // The column is one of the declared numbers above, never an outside value.
        db.execute(std::string("UPDATE AdminConfig SET ") + v.number->column + " = ?", {*v.defaultValue});
    }
    t.commit();
}

std::vector<MissingConfigRow> missingConfigRows(Database& db)
{
    std::vector<MissingConfigRow> out;
    for (const char* table : {"AdminConfig", "AdminDef"}) {
        const std::string name(table);
        if (db.scalar("SELECT count(*) FROM " + name + " WHERE [Index] = 1").toInt() > 0) continue;
        auto rs = db.query("SELECT [Index] FROM " + name + " ORDER BY rowid LIMIT 1");
        out.push_back({table, rs.eof() ? std::nullopt : std::optional<std::string>(rs[0].toString())});
    }
    return out;
}

void putConfigRowsInPlace(Database& db, const std::vector<MissingConfigRow>& rows)
{
    platform::db::JoinedTransaction t(db);
    bool configEmpty = false;
    for (const MissingConfigRow& row : rows) {
        const std::string name(row.table);
        if (row.firstIndex)
            db.execute("UPDATE " + name + " SET [Index] = 1 WHERE rowid = (SELECT min(rowid) FROM " + name + ")");
        else if (name == "AdminConfig")
            configEmpty = true;
    }
    // The defaults as OK writes them: the exam type both.
    if (configEmpty)
        db.execute("INSERT INTO AdminConfig ([Index], ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime, "
                   "LearnMode, ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore, Previous, Review, Exams) "
                   "SELECT 1, ExamNameDef, 'B', NofQuesDef, PassPercentageDef, MaxScoreDef, MaxTimeDef, LearnModeDef, "
                   "ExamModeDef, SimulatorModeDef, BeginScoreDef, IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, "
                   "ExamsDef FROM AdminDef WHERE [Index] = 1 ORDER BY rowid LIMIT 1");
    t.commit();
}

std::optional<PassRule> passRule(Database& db)
{
    auto rs = db.query("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE [Index] = 1");
    if (rs.eof()) return std::nullopt;
    return PassRule{rs[0].toDouble(), rs[1].toDouble()};
}

std::string categoryName(Database& db, long long categoryIndex)
{
    return db.scalar("SELECT CatName FROM Categories WHERE [Index] = ?", {categoryIndex}).toString();
}

} // namespace quillor::bank
