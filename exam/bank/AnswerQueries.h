#pragma once
// What a question's answer table says about the candidate's answer: whether
// there is one, and whether it is right. Grading and the review list read the
// same rules, so they never disagree about an answer.
#include "bank/Judging.h"
#include "db/Database.h"

#include <optional>
#include <string>

namespace quillor::bank {

using platform::db::Database;

// What judging one question found.
struct Judgement {
    bool known = false;     // the kind is one grading knows
    bool correct = false;
    bool partial = false;   // testlet or simlet: credit is a fraction
    double credit = 0;      // 1 or 0, or for a testlet/simlet the fraction of sub-questions right
};

// Judges one question of kind `kind` (exact, case-sensitive kind code) from
// the answer tables. Writes nothing.
Judgement judgeQuestion(Database& db, int qid, const std::string& kind);

// True when the question of kind `kind` has an answer in its answer table,
// false when it has none; nothing for a kind the review list does not know.
std::optional<bool> isAnswered(Database& db, int qid, const std::string& kind);

} // namespace quillor::bank
