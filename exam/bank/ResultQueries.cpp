/*
 * Readies the working tables for reading a saved result back and keeps the ResultsBrief rows that
 * list saved results. resetWorkingTables empties the test first; rescoreSubQuestions finds its
 * questions through QuestIds and scores them from the stored choices, so both must be filled in
 * again before it runs. The ResultsBrief functions share no state with those two and tie a row to
 * its result by FileName. testTranscriptNames again depends on QuestIds, which decides both which
 * simulations are listed and their order.
 */
#include "bank/ResultQueries.h"
#include "bank/QuestionKind.h"
#include "bank/SubQuestionQueries.h"

#include "bank/TestQueries.h"

namespace quillor::bank {

void resetWorkingTables(Database& db)
{
    db.execute("DELETE FROM QuestIds");
    resetAnswers(db, AnswerReset::Reopen);
}

void rescoreSubQuestions(Database& db)
{
    // The same rule as when the candidate answered (scoreOf), so a reopened
    // result gets back exactly the marks it was graded with.
    const std::pair<QuestionKind, SubQuestionSet> kinds[] = {{QuestionKind::Testlet, SubQuestionSet::Testlet},
                                                              {QuestionKind::Simlet, SubQuestionSet::Simlet}};
    for (const auto& [kind, set] : kinds) {
        // Each set keeps its scores in its own table. Only that score column is written here:
        // QuestIds.Incorrect stays as it is, because judgeSubQuestions is not called. A
        // sub-question for which scoreOf gives nullopt keeps its stored score.
        const char* const update = set == SubQuestionSet::Testlet
                                       ? "UPDATE Testlet_ScSubQus SET score = ? WHERE Qid = ? AND SubQid = ?"
                                       : "UPDATE Simlet_SubQus SET Score = ? WHERE Qid = ? AND SubQid = ?";
        for (const int qid : testQuestionsOfKind(db, std::string(kindEntry(kind).code)))
            for (const SubQuestion& sub : subQuestions(db, set, qid))
                if (const auto score = scoreOf(db, set, qid, sub)) db.execute(update, {*score, qid, sub.subQid});
    }
}

std::vector<SavedResultRow> savedResultRows(Database& db, const std::string& userName)
{
    std::vector<SavedResultRow> out;
    // The fields below are read by position, so the column list and the numbers must change
    // together; UserName comes last here but third in the INSERT of addSavedResultRow. rowid
    // settles the order of rows that share an Index.
    auto rs = db.query("SELECT [Index], CandidateName, ExamName, ExDate, ExTime, Score, PassScore, MaxScore, "
                       "Percentage, Result, FileName, UserName FROM ResultsBrief WHERE UserName = ? ORDER BY [Index], rowid",
                       {userName});
    for (; !rs.eof(); rs.moveNext()) {
        SavedResultRow s;
        s.index = rs.integer(0);
        s.candidateName = rs.text(1);
        s.examName = rs.text(2);
        s.exDate = rs.text(3);
        s.exTime = rs.text(4);
        s.score = static_cast<int>(rs.integer(5));
        s.passScore = static_cast<int>(rs.integer(6));
        s.maxScore = static_cast<int>(rs.integer(7));
        s.percentage = static_cast<int>(rs.integer(8));
        s.result = rs.text(9);
        s.fileName = rs.text(10);
        s.userName = rs.text(11);
        out.push_back(std::move(s));
    }
    return out;
}

bool resultFileNameUsed(Database& db, const std::string& fileName)
{
    return db.scalar("SELECT COUNT(*) FROM ResultsBrief WHERE FileName = ?", {fileName}).toInt() != 0;
}

void addSavedResultRow(Database& db, const SavedResultRow& r)
{
    // MAX over an empty table is Null, which COALESCE turns into 0, so the first row gets 1. With
    // rows 3 and 7 the next is 8: gaps are not refilled, but the number of a deleted last row is
    // given out again.
    const long long index = db.scalar("SELECT COALESCE(MAX([Index]), 0) FROM ResultsBrief").toInt() + 1;
    db.execute("INSERT INTO ResultsBrief ([Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score, "
               "PassScore, MaxScore, Percentage, Result, FileName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {index, r.candidateName, r.userName, r.examName, r.exDate, r.exTime, r.score, r.passScore, r.maxScore,
                r.percentage, r.result, r.fileName});
}

void deleteSavedResultRows(Database& db, const std::string& fileName)
{
    // Goes by file name alone, whatever the user name; a name that no row has deletes nothing.
    db.execute("DELETE FROM ResultsBrief WHERE FileName = ?", {fileName});
}

std::vector<std::pair<int, std::string>> testTranscriptNames(Database& db)
{
    std::vector<std::pair<int, std::string>> out;
    // The join keeps simulations of the current test only, so an empty QuestIds gives an empty
    // list. Null names are dropped here, and other text is passed on as stored.
    auto rs = db.query("SELECT c.Qid, c.Simuresfilename FROM Simulator_Confpath c INNER JOIN QuestIds q ON q.QId = c.Qid "
                       "WHERE c.Simuresfilename IS NOT NULL ORDER BY q.[Index]");
    for (; !rs.eof(); rs.moveNext()) out.emplace_back(static_cast<int>(rs.integer(0)), rs.text(1));
    return out;
}

} // namespace quillor::bank
