#pragma once
// What the review list reads and refreshes for each question it lists:
// whether the question has an answer, and its Incorrect flag.
#include "db/Database.h"

#include <string>

namespace quillor::grading {

// Writes QuestIds.Incorrect of the question from its answer, by the same rules
// as grading, for every kind grading knows; the flag of a question of an
// unknown kind is left as it is.
void refreshIncorrect(platform::db::Database& db, int qid, const std::string& kind);

// Sets QuestIds.Bookmarked when the question is in the bookmark table of the
// mode (BookMarkExam in Exam Mode, BookMark in Learn Mode); never clears it.
void markBookmarked(platform::db::Database& db, int qid, bool examMode);

} // namespace quillor::grading
