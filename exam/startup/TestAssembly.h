#pragma once
// Test assembly: assembleTest puts a block of questions of a source table into
// QuestIds (in ascending QId order or in random order) and orderAnswers fills AnsIds
// with the display order of each choice question's options. Random orders are
// drawn by rejection: a drawn number that names no candidate or one already
// placed is drawn again.
#include "db/Database.h"

#include <functional>
#include <string>
#include <string_view>

namespace quillor::startup {

// Progress marks for the mode window's progress bar (2, 3, 4, 5, 9).
using AssemblyProgress = std::function<void(int)>;

// Source tables a test can be drawn from ("Questions", "BookMark", "cust_ques").
bool isTestSource(std::string_view source);
// Number of rows of a source table.
int testSourceCount(platform::db::Database& db, std::string_view source);
// True when the block (maxQuestions questions from position startPosition, or
// from there to the end of the source for the Final Exam) lies inside the source.
bool testBlockFits(platform::db::Database& db, std::string_view source, int maxQuestions, int startPosition,
                   bool finalExam);

// Fills QuestIds and AnsIds. finalExam (random selection only) widens the
// block to the end of the source and is cleared. Returns the number of
// questions placed; a block that does not lie inside the source places none and
// changes nothing. Expects QuestIds and AnsIds to be empty.
int assembleTest(platform::db::Database& db, std::string_view source, int maxQuestions, bool randomQuestions,
               bool randomAnswers, int startPosition, bool& finalExam, const AssemblyProgress& progress = {});

// Fills AnsIds for every question of QuestIds: the authored order, or each
// question's options shuffled.
void orderAnswers(platform::db::Database& db, bool randomAnswers);

} // namespace quillor::startup
