#pragma once
// Builds the current test of a bank fixture from a list of questions: QIds
// 101, 102, ... in one category, options in authored order, QuestIds and
// AnsIds in list order. Shared by the session and the window tests.
#include "bank/testing/BankFixture.h"

#include <string>
#include <vector>

namespace examtest {

// One question of a fixture test.
struct Q {
    std::string kind;                 // "S", "M", "DT", ...
    std::vector<bool> correct;        // one entry per option, in authored order
    std::string text = {};
    std::string expln = "Because.";
};

// A single-choice question (option 2 right) and a multiple-choice one (options 1 and 2).
inline const Q kSingle{"S", {false, true, false, false}};
inline const Q kMulti{"M", {true, true, false, false, false}};

// Replaces the bank's questions by `qs` and makes them the current test.
inline std::vector<int> makeTest(quillor::bank::testing::BankFixture& fx, const std::vector<Q>& qs)
{
    fx.clearQuestions();
    fx.addCategory(1, "Cat");
    auto& db = fx.db();
    std::vector<int> ids;
    int ansIndex = 0;
    platform::db::Transaction t(db);
    for (std::size_t i = 0; i < qs.size(); ++i) {
        const int qid = 101 + static_cast<int>(i);
        const auto& q = qs[i];
        db.execute("INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln) VALUES (?, 1, ?, ?, 'NA', ?)",
                   {qid, q.text.empty() ? "Question " + std::to_string(qid) : q.text, q.kind, q.expln});
        for (std::size_t a = 0; a < q.correct.size(); ++a) {
            db.execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                       {qid, static_cast<int>(a + 1), "Option " + std::to_string(a + 1), q.correct[a] ? 1 : 0});
            db.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)", {++ansIndex, static_cast<int>(a + 1), qid});
        }
        db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {static_cast<int>(i + 1), qid});
        ids.push_back(qid);
    }
    t.commit();
    return ids;
}

} // namespace examtest
