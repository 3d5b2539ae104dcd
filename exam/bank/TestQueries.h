#pragma once
// The queries on the current test's working tables (QuestIds, AnsIds) that
// test assembly, grading and the review list run besides those of a running
// test (ExamQueries): which questions a source offers, placing questions and
// option orders, the test's questions by kind and by category, and what the
// review list shows of a question.
#include "db/Database.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

// The table a test is drawn from, by the name the windows use ("Questions",
// "BookMark", "cust_ques", in any letter case); nothing for any other name.
std::optional<std::string> testSourceTable(std::string_view sourceName);
// The QIds of a source in ascending order. Throws DbError for an unknown source.
std::vector<int> sourceQuestionIds(Database& db, std::string_view sourceName);
// Rows of a source. Throws DbError for an unknown source.
int sourceRowCount(Database& db, std::string_view sourceName);

// The next free position of QuestIds and of AnsIds (1 when empty).
int nextTestPosition(Database& db);
int nextAnswerPosition(Database& db);
// Places a question at a test position, and an option at a display position.
void addTestQuestion(Database& db, int position, int qid);
// The kind (QType) of a question of the bank, or nothing when the bank has no such question.
std::optional<std::string> questionKind(Database& db, int qid);
void addAnswerPosition(Database& db, int position, int ansId, int qid);

// A test question's option (Answers.[Index]), the questions in test order and
// each question's options in authored order.
struct TestOption {
    int qid = 0;
    int option = 0;
};
std::vector<TestOption> testOptions(Database& db);

// QuestIds in test order (position, QId); rows of the same position keep their stored order.
struct TestEntry {
    int position = 0;
    int qid = 0;
};
std::vector<TestEntry> testEntries(Database& db);
// The test's questions with their kind (Questions.QType), in test order.
struct TestQuestionKind {
    int qid = 0;
    std::string kind;
};
std::vector<TestQuestionKind> testQuestionKinds(Database& db);
// The test's questions of one kind, in stored order.
std::vector<int> testQuestionsOfKind(Database& db, const std::string& kind);

// The test's questions grouped by category (ascending Questions.CatInd),
// within a category in test order.
struct GradedQuestion {
    std::string kind;
    long long category = 0;
    int qid = 0;
};
std::vector<GradedQuestion> questionsByCategory(Database& db);

// True when a question of the test is marked incorrect.
bool anyIncorrect(Database& db);

// Empties BookMarkExam (the end of an Exam Mode test).
void clearExamBookmarks(Database& db);

// What the review list shows of a question that has a category.
struct ListedQuestion {
    std::string text;   // Questions.QName
    std::string kind;   // Questions.QType
};
std::optional<ListedQuestion> listedQuestion(Database& db, int qid);

} // namespace quillor::bank
