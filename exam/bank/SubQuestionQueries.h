#pragma once
// The queries of the two question kinds made of sub-questions: testlets
// ("TL": Testlet_ScmQus, Testlet_ScSubQus, Testlet_ScAns) and simlets ("SML":
// Simlet_Mqus, Simlet_SubQus, Simlet_Ans). Both keep the same shape of rows,
// so every query takes the set it works on. Every value is a bound parameter.
#include "db/Database.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

enum class SubQuestionSet { Testlet, Simlet };

// The master row of a testlet or simlet.
struct SubQuestionMaster {
    std::string text;      // testlet: the scenario; simlet: the task (QName)
    int subQuestionCount = 0;  // NoofQus / noofqus
    std::string picture;   // testlet: Exp_Path; empty: none
    std::string lab;       // simlet: Exp_Conf (the lab file); empty: none
};
std::optional<SubQuestionMaster> subQuestionMaster(Database& db, SubQuestionSet set, int qid);

// How a sub-question is answered: its kind column holds the code of a
// single-choice (one answer) or multiple-choice (several) question; any other
// code is neither, and such a sub-question is not scored.
enum class SubQuestionKind { OneAnswer, SeveralAnswers, Other };
SubQuestionKind subQuestionKindOf(std::string_view code);

// One sub-question, in the order the table holds them (sub-question 1 first).
struct SubQuestion {
    int subQid = 0;
    std::string text;
    SubQuestionKind kind = SubQuestionKind::Other;
};
std::vector<SubQuestion> subQuestions(Database& db, SubQuestionSet set, int qid);

// One answer option of a sub-question: testlet options in ascending AnsId,
// simlet options in the order the table holds them.
struct SubAnswer {
    int ansId = 0;
    std::string text;
    bool chosen = false;   // AnsSel <> 0
    bool correct = false;
};
std::vector<SubAnswer> subAnswers(Database& db, SubQuestionSet set, int qid, int subQid);

// Replaces the stored choice of one sub-question by `chosen` (AnsIds), marks
// the question attempted when anything is chosen, scores the sub-question
// (one of one or several answers) and judges the whole question: one
// transaction, so a changed answer never leaves the old one scoring.
void saveSubAnswer(Database& db, SubQuestionSet set, int qid, const SubQuestion& sub, const std::vector<int>& chosen);

// The score of a sub-question from its stored choice: one answer, 1 when the
// first correct option is chosen; several, 1 when the chosen options are exactly the
// correct ones (a tick on a wrong option scores 0; no correct option and
// nothing chosen scores 1); nullopt for another kind, which is not scored.
std::optional<int> scoreOf(Database& db, SubQuestionSet set, int qid, const SubQuestion& sub);
// Writes QuestIds.Incorrect: correct when the sub-questions scoring 1 number
// exactly NoofQus (0 without a master row). Returns whether it is incorrect.
bool judgeSubQuestions(Database& db, SubQuestionSet set, int qid);

// Reset: the stored choice of one sub-question goes (scores and marks stay).
void clearSubAnswer(Database& db, SubQuestionSet set, int qid, int subQid);
// Show Ans off: every stored choice and score of the question goes.
void clearAllSubAnswers(Database& db, SubQuestionSet set, int qid);

} // namespace quillor::bank
