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
