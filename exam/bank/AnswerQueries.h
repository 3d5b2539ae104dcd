#pragma once
// What a question's answer table says about the candidate's answer: whether
// there is one, and whether it is right, by the rules of the question's kind
// (QuestionKind). Grading and the review list read the same rules, so they
// never disagree about an answer.
#include "bank/QuestionKind.h"
#include "db/Database.h"

#include <optional>
#include <string>

namespace quillor::bank {

using platform::db::Database;

// Judges one question of kind `kind` (exact, case-sensitive kind code) from
// the answer tables. Writes nothing. A code of no kind is not known.
Judgement judgeQuestion(Database& db, int qid, const std::string& kind);

// True when the question of kind `kind` has an answer in its answer table,
// false when it has none; nothing for a code of no kind.
std::optional<bool> isAnswered(Database& db, int qid, const std::string& kind);

} // namespace quillor::bank
