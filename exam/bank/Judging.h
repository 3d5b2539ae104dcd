#pragma once
// The judging rules that more than one window applies to the same answer
// tables. Keeping them in one place means the exam window, the review list and
// the grade window can never disagree about whether an answer is right.
#include "db/Database.h"

#include <algorithm>
#include <set>

namespace quillor::bank {

// A multiple-choice question is answered correctly when the options the
// candidate ticked (AnsSelected) are exactly its correct options
// (Answers.CorrectAns = 1): every correct option ticked and nothing else.
// A question without correct options is correct only when nothing is ticked.
inline bool isMultipleChoiceCorrect(platform::db::Database& db, int qid)
{
    std::set<long long> correct;
    auto rc = db.query("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = 1", {qid});
    for (; !rc.eof(); rc.moveNext()) correct.insert(rc.integer(0));
    std::set<long long> chosen;
    auto rs = db.query("SELECT Answer FROM AnsSelected WHERE QId = ?", {qid});
    for (; !rs.eof(); rs.moveNext()) chosen.insert(rs.integer(0));
    return correct == chosen;
}

// A single-choice question is answered correctly when the first option the
// candidate chose is the question's first correct option. Nothing chosen is
// wrong; a question without a correct option cannot be answered correctly.
inline bool isSingleChoiceCorrect(platform::db::Database& db, int qid)
{
    auto sel = db.query("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid LIMIT 1", {qid});
    if (sel.eof()) return false;
    auto cor = db.query("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = 1 ORDER BY [Index] LIMIT 1", {qid});
    if (cor.eof()) return false;
    return sel.integer(0) == cor.integer(0);
}

// A matching question is answered correctly when every judged row (AnsCor = 1)
// holds its own option (AnsSel = AnsSrNo). A question without judged rows is right.
inline bool isMatchingCorrect(platform::db::Database& db, int qid)
{
    return db.query("SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsCor = 1 AND AnsSel <> AnsSrNo LIMIT 1", {qid}).eof();
}

} // namespace quillor::bank
