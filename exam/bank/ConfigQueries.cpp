#include "bank/ConfigQueries.h"

namespace quillor::bank {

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
    const auto row = readAdminConfig(db);
    if (!row) return out;
    const auto defaults = readAdminDef(db);
    for (const ConfigNumber& number : kConfigNumbers) {
        const std::int64_t value = (*row).*number.value;
        if (value >= number.min && value <= number.max) continue;
        ConfigOutOfRange bad{&number, value, std::nullopt};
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
