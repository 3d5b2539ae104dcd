/*
 * Turns a finished test into category percentages, scores and a verdict. gradeTest walks the
 * questions in category order and closes a category's row whenever the category changes. Judging,
 * flag writing and lookups go through the question bank, inside one transaction that is committed
 * after the verdict is formed. Credit is added up as fractions and rounded half to even when
 * scores are worked out.
 */
#include "Grading.h"

#include "bank/ConfigQueries.h"
#include "bank/ExamQueries.h"
#include "bank/TestQueries.h"

#include <cmath>
#include <unordered_map>

namespace quillor::grading {

using platform::db::Value;

int roundHalfEven(double v)
{
    double r = std::floor(v);
    double diff = v - r;
    // An exact half goes up only from an odd floor: 2.5 stays 2 and 3.5 becomes 4.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<int>(r);
}

namespace {

int percentOf(double part, double whole)
{
    // Avoids a division by zero when nothing was asked.
    if (whole <= 0) return 0;
    return roundHalfEven(part / whole * 100.0);
}

} // namespace

GradeOutcome gradeTest(Database& db, const GradeOptions& options, const Scores& stored)
{
    GradeOutcome out;
    platform::db::JoinedTransaction tx(db);

    // The questions of one category come together; within a category in test order.
    const auto list = bank::questionsByCategory(db);
    float totalCorrect = 0;
    int totalQuestions = 0;
    std::unordered_map<int, Judgement> judged;
    if (!list.empty()) {
        long long catInd = list.front().category;
        CategoryScore current{1, bank::categoryName(db, catInd), 0};
        int catQuestions = 0;
        int catCorrect = 0;
        auto emitCategory = [&] {
            current.percent = percentOf(catCorrect, catQuestions);
            out.categories.push_back(current);
        };
        for (const auto& q : list) {
            ++totalQuestions;
            if (q.category != catInd) {
                emitCategory();
                catCorrect = 0;
                catQuestions = 0;
                catInd = q.category;
                current = CategoryScore{current.row + 1, bank::categoryName(db, catInd), 0};
            }
            ++catQuestions;
            // A question listed twice is judged, and its flag written, once:
            // the flag update touches every row of the question.
            auto [seen, first] = judged.try_emplace(q.qid);
            if (first) seen->second = judgeQuestion(db, q.qid, q.kind);
            const Judgement& j = seen->second;
            // Such a question still counts in both totals, so it lowers the percentage, but it
            // gets no flag and no credit.
            if (!j.known) continue;
            // Every question judged wrong is flagged, whatever its kind, so
            // that "Review Incorrect questions" lists it.
            if (first) bank::setIncorrect(db, q.qid, !j.correct);
            if (j.partial) {
                // The category count is rounded after each partial credit while the overall total
                // keeps the fraction: 0.75 adds 1 here and 0.75 below.
                catCorrect = roundHalfEven(j.credit + catCorrect);
                totalCorrect += static_cast<float>(j.credit);
            } else if (j.correct) {
                ++catCorrect;
                totalCorrect += 1.0f;
            }
        }
        // The loop emits a row only on a change of category, so the last one is emitted here.
        emitCategory();
    }
    out.totalCorrect = totalCorrect;
    out.totalQuestions = totalQuestions;

    const auto rule = bank::passRule(db);
    out.haveConfig = rule.has_value();
    double maxScore = rule ? rule->maxScore : 0;
    double passPct = rule ? rule->passPercentage : 0;
    out.maxScore = static_cast<int>(maxScore);
    out.passPercentage = static_cast<int>(passPct);

    Scores& s = out.scores;
    if (options.savedResult) {
        s = stored;
        s.verdict.clear();
    } else if (options.examMode) {
        int points = roundHalfEven(totalCorrect);
        if (points > options.examQues) points = options.examQues;
        out.points = points;
        // The substitute 1 only avoids dividing by zero. With a maximum of 1000, 50 questions and
        // 40 points, the score is 800 and the percentage 80.
        double ques = options.examQues > 0 ? options.examQues : 1;
        s.scoreObtained = roundHalfEven(maxScore / ques * points);
        s.passScore = roundHalfEven(passPct / 100.0 * maxScore);
        s.maxScore = static_cast<int>(maxScore);
        s.percent = options.examQues > 0 ? roundHalfEven(points / ques * 100.0) : 0;
    } else {
        s.percent = percentOf(totalCorrect, totalQuestions);
        s.scoreObtained = s.percent * 10;
        s.passScore = roundHalfEven(passPct * 10.0);
        s.maxScore = 1000;
    }
    // The rounded percentage is compared, and one equal to the pass percentage passes.
    if (out.haveConfig) s.verdict = s.percent < passPct ? "Fail" : "Pass";
    tx.commit();
    return out;
}

} // namespace quillor::grading
