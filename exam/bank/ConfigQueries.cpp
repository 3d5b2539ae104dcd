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
