#pragma once
// A question bank of its own for each test: the template bank copied into a
// temporary folder, its sample questions removed, and helpers that add
// questions of every kind with the candidate's answer right or wrong.
#include "db/Database.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace quillor::grading::testing {

class BankFixture {
public:
    BankFixture();

    platform::db::Database& db() { return *db_; }
    std::shared_ptr<platform::db::Database> shared() { return db_; }
    std::filesystem::path folder() const { return dir_.path().toStdString(); }
    std::filesystem::path results() const { return folder() / "results"; }

    // Adds a question to the bank and to the current test (next Index).
    void addQuestion(int qid, const std::string& kind, int catInd = 1);
    // Adds a question of `kind` whose answer is right (or wrong), with the
    // rows that kind's answer tables need.
    void addAnswered(int qid, const std::string& kind, bool right, int catInd = 1);
    // A testlet (or simlet when `simlet`) of n sub-questions, s of them right.
    void addSubQuestions(int qid, bool simlet, int n, int s, int catInd = 1);
    void setConfig(int maxScore, int passPercentage);

    int incorrectFlag(int qid);

private:
    QTemporaryDir dir_;
    std::shared_ptr<platform::db::Database> db_;
    int nextIndex_ = 1;
};

} // namespace quillor::grading::testing
