/*
 * Carries the grading verdict and the bookmark tables over into one question's stored flags: the
 * incorrect flag is written either way, the bookmark flag is only ever set.
 */
#include "ReviewJudging.h"

#include "Grading.h"

#include "bank/ExamQueries.h"
#include "bank/TestQueries.h"

namespace quillor::grading {

void refreshIncorrect(platform::db::Database& db, int qid, const std::string& kind)
{
    const Judgement j = judgeQuestion(db, qid, kind);
    if (j.known) bank::setIncorrect(db, qid, !j.correct);
}

void markBookmarked(platform::db::Database& db, int qid, bool examMode)
{
    const auto table = examMode ? bank::BookmarkTable::Exam : bank::BookmarkTable::Learn;
    if (bank::bookmarkRows(db, table, qid) != 0) bank::markBookmarked(db, qid);
}

} // namespace quillor::grading
