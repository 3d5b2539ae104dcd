#include "Grading.h"

#include "bank/Judging.h"

#include <QString>

#include <cmath>

namespace quillor::grading {

using platform::db::Value;

int roundHalfEven(double v)
{
    double r = std::floor(v);
    double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<int>(r);
}

namespace {

bool exists(Database& db, std::string_view sql, int qid)
{
    return !db.query(sql, {qid}).eof();
}

// Fill-in answers match without regard to letter case; blanks count.
bool fillInMatches(Database& db, std::string_view sql, int qid)
{
    auto rs = db.query(sql, {qid});
    for (; !rs.eof(); rs.moveNext()) {
        QString typed = QString::fromStdString(rs.text("AnsSel")).toUpper();
        QString right = QString::fromStdString(rs.text("Answer")).toUpper();
        if (typed != right) return false;
    }
    return true;
}

// Testlets and simlets earn the fraction of their sub-questions answered
// right; a missing or zero sub-question count earns nothing and is wrong.
Judgement subQuestions(Database& db, std::string_view countSql, std::string_view sumSql, int qid)
{
    Judgement j;
    j.known = true;
    j.flagged = true;
    j.partial = true;
    long long n = db.scalar(countSql, {qid}).toInt();
    long long s = db.scalar(sumSql, {qid}).toInt();
    if (n <= 0) return j;
    j.correct = (s == n);
    j.credit = static_cast<double>(s) / static_cast<double>(n);
    return j;
}

} // namespace

Judgement judgeQuestion(Database& db, int qid, const std::string& kind)
{
    Judgement j;
    j.known = true;
    j.flagged = true;
    if (kind == "S") {
        j.correct = bank::isSingleChoiceCorrect(db, qid);
    } else if (kind == "M") {
        j.correct = bank::isMultipleChoiceCorrect(db, qid);
    } else if (kind == "SIM") {
        auto rs = db.query("SELECT COUNT(*), COALESCE(SUM(CASE WHEN CmdTyped = 1 THEN 1 ELSE 0 END), 0) "
                           "FROM Simulator_commands WHERE QId = ? AND Command <> 'NA'", {qid});
        j.correct = rs.integer(0) == rs.integer(1);
    } else if (kind == "D") {
        j.flagged = false;
        j.correct = !exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsSel <> [Index] LIMIT 1", qid);
    } else if (kind == "DT") {
        j.correct = !exists(db, "SELECT 1 FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 "
                                "AND AnsSel <> dispcoranssrno LIMIT 1", qid);
    } else if (kind == "DT2") {
        j.correct = !exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsCor = 1 AND AnsSel <> AnsSrNo LIMIT 1", qid);
    } else if (kind == "DT1") {
        j.correct = !exists(db, "SELECT 1 FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 "
                                "AND AnsSel <> Dispcoranssrno LIMIT 1", qid);
    } else if (kind == "F1") {
        j.flagged = false;
        j.correct = fillInMatches(db, "SELECT Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1", qid);
    } else if (kind == "F2") {
        j.correct = fillInMatches(db, "SELECT Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1", qid);
    } else if (kind == "HS") {
        j.flagged = false;
        auto rs = db.query("SELECT AnsCor FROM HsIconCoord WHERE QID = ? ORDER BY rowid LIMIT 1", {qid});
        j.correct = !rs.eof() && rs[0].toBool();
    } else if (kind == "TL") {
        return subQuestions(db, "SELECT NoofQus FROM Testlet_ScmQus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                            "SELECT COALESCE(SUM(score), 0) FROM Testlet_ScSubQus WHERE Qid = ? AND score <> 0", qid);
    } else if (kind == "SML") {
        return subQuestions(db, "SELECT noofqus FROM Simlet_Mqus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                            "SELECT COALESCE(SUM(Score), 0) FROM Simlet_SubQus WHERE Qid = ? AND Score <> 0", qid);
    } else if (kind == "TW") {
        j.flagged = false;
        j.correct = !exists(db, "SELECT 1 FROM NodeAns n WHERE n.QId = ? AND NOT EXISTS "
                                "(SELECT 1 FROM TvwAnsSelected t WHERE t.Qid = n.QId AND t.LinkNodeid = n.LinkNodeId "
                                "AND t.AnsId = n.AnsId) LIMIT 1", qid);
    } else {
        return Judgement{};
    }
    j.credit = j.correct ? 1.0 : 0.0;
    return j;
}

void setIncorrect(Database& db, int qid, const std::string& flag)
{
    if (flag == "y") db.execute("UPDATE QuestIds SET Incorrect = 1 WHERE QId = ?", {qid});
    else if (flag == "n") db.execute("UPDATE QuestIds SET Incorrect = 0 WHERE QId = ?", {qid});
}

namespace {

std::string categoryName(Database& db, long long catInd)
{
    return db.scalar("SELECT CatName FROM Categories WHERE [Index] = ?", {catInd}).toString();
}

int percentOf(double part, double whole)
{
    if (whole <= 0) return 0;
    return roundHalfEven(part / whole * 100.0);
}

} // namespace

GradeOutcome gradeTest(Database& db, const GradeOptions& options, const Scores& stored)
{
    GradeOutcome out;
    platform::db::JoinedTransaction tx(db);

    // The questions of one category come together; within a category in test order.
    auto list = db.query("SELECT Questions.QType, Questions.CatInd, QuestIds.QId FROM QuestIds "
                         "INNER JOIN Questions ON QuestIds.QId = Questions.QId "
                         "ORDER BY Questions.CatInd, QuestIds.[Index], QuestIds.rowid");
    float totalCorrect = 0;
    int totalQuestions = 0;
    if (!list.eof()) {
        long long catInd = list.integer(1);
        CategoryScore current{1, categoryName(db, catInd), 0};
        int catQuestions = 0;
        int catCorrect = 0;
        auto emitCategory = [&] {
            current.percent = percentOf(catCorrect, catQuestions);
            out.categories.push_back(current);
        };
        for (; !list.eof(); list.moveNext()) {
            ++totalQuestions;
            long long rowCat = list.integer(1);
            if (rowCat != catInd) {
                emitCategory();
                catCorrect = 0;
                catQuestions = 0;
                catInd = rowCat;
                current = CategoryScore{current.row + 1, categoryName(db, catInd), 0};
            }
            ++catQuestions;
            int qid = static_cast<int>(list.integer(2));
            Judgement j = judgeQuestion(db, qid, list.text(0));
            if (!j.known) continue;
            if (j.partial) {
                setIncorrect(db, qid, j.correct ? "n" : "y");
                catCorrect = roundHalfEven(j.credit + catCorrect);
                totalCorrect += static_cast<float>(j.credit);
            } else {
                if (j.correct) {
                    ++catCorrect;
                    totalCorrect += 1.0f;
                }
                if (j.flagged) setIncorrect(db, qid, j.correct ? "n" : "y");
            }
        }
        emitCategory();
    }
    out.totalCorrect = totalCorrect;
    out.totalQuestions = totalQuestions;

    auto cfg = db.query("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE [Index] = 1");
    out.haveConfig = !cfg.eof();
    double maxScore = out.haveConfig ? cfg[0].toDouble() : 0;
    double passPct = out.haveConfig ? cfg[1].toDouble() : 0;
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
    if (out.haveConfig) s.verdict = s.percent < passPct ? "Fail" : "Pass";
    tx.commit();
    return out;
}

} // namespace quillor::grading
