#pragma once
// Typed records of the question-bank tables that several windows share, and
// the queries they share. Every function runs on the database it is given
// (normally the bank of the windows' ExamContext); outside values are always
// bound parameters.
#include "db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

// The exam configuration (AdminConfig) or its defaults (AdminDef, the same
// columns with the suffix Def). Flags read back as true/false.
struct AdminConfigRow {
    std::string ExamName;
    std::string Etype;
    std::int64_t NofQues = 0;
    std::int64_t PassPercentage = 0;
    std::int64_t MaxScore = 0;
    std::int64_t MaxTime = 0;
    bool LearnMode = false;
    bool ExamMode = false;
    bool SimulatorMode = false;
    std::int64_t BeginScore = 0;
    std::int64_t IntScore = 0;
    std::int64_t ExpScore = 0;
    bool Previous = false;
    bool Review = false;
    std::int64_t Exams = 0;
};

// The AdminConfig row with Index 1, or (firstRow) the first row in stored order.
std::optional<AdminConfigRow> readAdminConfig(Database& db, bool firstRow = false);
// The AdminDef row with Index 1.
std::optional<AdminConfigRow> readAdminDef(Database& db);

// Questions per Exam Mode exam.
constexpr int kExamBlock = 60;

// SELECT count(*) FROM Questions.
int questionCount(Database& db);
// Recomputes the number of whole 60-question exams and writes it, with 60
// questions per exam, into AdminDef and AdminConfig. Returns that number.
int setExamCount(Database& db);

// Empties QuestIds and AnsIds before a test is assembled.
void clearTest(Database& db);

// Clears the candidate's side of every kind's answer table when a new exam
// starts (not for a reopened result or a review). One transaction.
void resetAnswerTables(Database& db);

// One row of QuestIds.
struct TestQuestion {
    int Index = 0;
    int QId = 0;
    bool Attempted = false;
    bool Bookmarked = false;
    bool Incorrect = false;
};
// The current test in test order.
std::vector<TestQuestion> testQuestions(Database& db);
// The display order of a question's options (AnsIds.AnsId by ascending Index).
std::vector<int> answerOrder(Database& db, int qid);

// Users (login and sign-up). Names compare without regard to case.
std::vector<std::string> userNames(Database& db);
int userCount(Database& db, const std::string& uname);
std::optional<std::string> candidateName(Database& db, const std::string& uname);
void addUser(Database& db, const std::string& uname, const std::string& name);

// Categories with the number of their questions, in ascending Index.
struct CategoryCount {
    int Index = 0;
    std::string CatName;
    int count = 0;
};
std::vector<CategoryCount> categoryCounts(Database& db);
// Refills Cust_Ques with the questions of the named categories (one transaction).
void saveCustQues(Database& db, const std::vector<std::string>& catNames);
// Refills Cust_Ques with every question that has a category.
void saveAllCustQues(Database& db);
int custQuesCount(Database& db);
int bookmarkCount(Database& db);

} // namespace quillor::bank
