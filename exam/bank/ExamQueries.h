#pragma once
// The queries a running test issues against the question bank: the shown
// question's header and options, the stored choice, the walk through QuestIds
// with its filters, bookmarks, the attempted and incorrect marks, the stored
// font size and the transcript names of simulation tasks. The exam window, the
// grade window and the review list share them. Every value is a bound
// parameter.
#include "db/Database.h"

#include <optional>
#include <string>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

// The header of one question: its row of Questions joined to its category
// (a question whose category row is missing is not found).
struct QuestionHeader {
    int qid = 0;
    std::string categoryName;
    std::string text;          // QName
    std::string difficulty;    // DiffLevel
    std::string kind;          // QType: "S", "M", "DT", ...
    std::string exhibitPath;   // empty: none
    std::string explanation;   // Expln; empty: none
};
std::optional<QuestionHeader> questionHeader(Database& db, int qid);

// The explanation of a question; nullopt when the question is missing or has none.
std::optional<std::string> explanation(Database& db, int qid);

// One option of a choice question in the order the test shows it (AnsIds),
// with whether the candidate's stored choice (AnsSelected) holds it. An order
// row without its option is left out.
struct ChoiceOption {
    int index = 0;   // Answers.[Index]
    std::string text;
    bool chosen = false;
};
std::vector<ChoiceOption> choiceOptions(Database& db, int qid);

// The question's correct options (Answers.[Index] with CorrectAns = 1), ascending.
std::vector<int> correctOptions(Database& db, int qid);

// Replaces the candidate's stored choice of a question by `indexes`
// (AnsSelected rows in the given order).
void storeChoice(Database& db, int qid, const std::vector<int>& indexes);

// The QuestIds marks of a question.
void markAttempted(Database& db, int qid);
void markBookmarked(Database& db, int qid);
void setIncorrect(Database& db, int qid, bool incorrect);

// Which questions a walk through the test visits.
enum class QuestionFilter { All, Bookmarked, Unanswered, Incorrect };

// A question's place in the test (QuestIds.[Index]) and its QId.
struct TestPosition {
    int index = 0;
    int qid = 0;
};
// The first question of the filter in test order.
std::optional<TestPosition> firstQuestion(Database& db, QuestionFilter filter);
// The nearest question of the filter after (or before) the given index.
std::optional<TestPosition> nextQuestion(Database& db, QuestionFilter filter, int afterIndex);
std::optional<TestPosition> previousQuestion(Database& db, QuestionFilter filter, int beforeIndex);
// The question at a place in the test.
std::optional<TestPosition> questionAt(Database& db, int index);
// The number of questions of the filter.
int filteredCount(Database& db, QuestionFilter filter);

// The two bookmark tables: Learn Mode's BookMark (kept from test to test) and
// Exam Mode's BookMarkExam (emptied when the test ends).
enum class BookmarkTable { Learn, Exam };
// Rows of the table for the question.
int bookmarkRows(Database& db, BookmarkTable table, int qid);
// Inserts a row for the question unless it has one.
void addBookmark(Database& db, BookmarkTable table, int qid);
// Deletes the question's rows.
void removeBookmark(Database& db, BookmarkTable table, int qid);
// At the end of a test: the Learn Mode rows marked deleted and every Exam
// Mode row go.
void purgeBookmarksAtEnd(Database& db);

// The font size of the question texts (user_font); nullopt when the table is empty.
std::optional<int> storedFontSize(Database& db);
void storeFontSize(Database& db, int size);

// The transcript names that Simulator_Confpath holds, and clearing them all.
std::vector<std::string> transcriptNames(Database& db);
void clearTranscriptNames(Database& db);

} // namespace quillor::bank
