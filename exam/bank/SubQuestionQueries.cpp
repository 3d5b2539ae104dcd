/*
 * Loads, stores and scores the sub-questions of testlets and simlets with one set of functions,
 * where tables() supplies the names that differ. subQuestions yields the SubQuestion that
 * saveSubAnswer and scoreOf need, with its kind already worked out. saveSubAnswer writes the
 * choice, lets scoreOf read it back from the table, stores the score, and has judgeSubQuestions
 * total the scores, so each step depends on the one before. A chosen option is stored as its own
 * AnsId in AnsSel, and 0 means not chosen.
 */
#include "bank/SubQuestionQueries.h"
#include "bank/NotApplicable.h"
#include "bank/QuestionKind.h"
#include "bank/ExamQueries.h"

namespace quillor::bank {

namespace {

// Table and column names cannot be bound as parameters, so they are pasted into the SQL from these
// constants. masterText and masterCount are columns of master, subKind and score are columns of
// sub, and answerOrder is a whole ORDER BY list for answers.
struct Tables {
    const char* master;
    const char* masterText;
    const char* masterCount;
    const char* sub;
    const char* subKind;
    const char* score;
    const char* answers;
    const char* answerOrder;
};

const Tables& tables(SubQuestionSet set)
{
    // Static, so the reference handed out stays valid after the call. The initialisers go by
    // position and must follow the member order of Tables.
    static const Tables testlet{"Testlet_ScmQus", "Scenario", "NoofQus", "Testlet_ScSubQus", "subqtype", "score",
                                "Testlet_ScAns", "AnsId, rowid"};
    static const Tables simlet{"Simlet_Mqus", "QName", "noofqus", "Simlet_SubQus", "SQtype", "Score", "Simlet_Ans",
                               "rowid"};
    return set == SubQuestionSet::Testlet ? testlet : simlet;
}

std::string str(const char* a, const char* b = "", const char* c = "", const char* d = "", const char* e = "")
{
    // Starts from a std::string because two plain character pointers cannot be added. Statements
    // of more than five parts go on with + at the call.
    return std::string(a) + b + c + d + e;
}

} // namespace

std::optional<SubQuestionMaster> subQuestionMaster(Database& db, SubQuestionSet set, int qid)
{
    const Tables& t = tables(set);
    // The third column is a picture for a testlet and a lab for a simlet; the member that does not
    // apply stays empty.
    const std::string extra = set == SubQuestionSet::Testlet ? "Exp_Path" : "Exp_Conf";
    auto rs = db.query(str("SELECT ", t.masterText, ", ", t.masterCount, ", ") + extra +
                           str(" FROM ", t.master, " WHERE Qid = ? ORDER BY rowid LIMIT 1"),
                       {qid});
    if (rs.eof()) return std::nullopt;
    SubQuestionMaster m;
    m.text = rs.text(0);
    m.subQuestionCount = static_cast<int>(rs.integer(1));
    (set == SubQuestionSet::Testlet ? m.picture : m.lab) = applicableText(rs[2]);
    return m;
}

SubQuestionKind subQuestionKindOf(std::string_view code)
{
    // A code that kindOfCode does not know gives a null entry, which ends up as Other just like a
    // known code of another kind.
    const KindEntry* entry = kindOfCode(code);
    if (!entry) return SubQuestionKind::Other;
    if (entry->kind == QuestionKind::SingleChoice) return SubQuestionKind::OneAnswer;
    if (entry->kind == QuestionKind::MultipleChoice) return SubQuestionKind::SeveralAnswers;
    return SubQuestionKind::Other;
}

std::vector<SubQuestion> subQuestions(Database& db, SubQuestionSet set, int qid)
{
    const Tables& t = tables(set);
    auto rs = db.query(str("SELECT SubQid, SubQname, ", t.subKind, " FROM ", t.sub) + " WHERE Qid = ? ORDER BY rowid",
                       {qid});
    std::vector<SubQuestion> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.integer(0)), rs.text(1), subQuestionKindOf(rs.text(2))});
    return out;
}

std::vector<SubAnswer> subAnswers(Database& db, SubQuestionSet set, int qid, int subQid)
{
    const Tables& t = tables(set);
    // AnsSel holds an AnsId rather than 1, so any value but 0 is read as chosen.
    auto rs = db.query(str("SELECT AnsId, Answer, AnsSel, CorrectAns FROM ", t.answers,
                           " WHERE Qid = ? AND SubQid = ? ORDER BY ", t.answerOrder),
                       {qid, subQid});
    std::vector<SubAnswer> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.integer(0)), rs.text(1), rs.integer(2) != 0, rs.integer(3) != 0});
    return out;
}

std::optional<int> scoreOf(Database& db, SubQuestionSet set, int qid, const SubQuestion& sub)
{
    const Tables& t = tables(set);
    // Reads the first correct option only and compares its AnsId with its AnsSel. If option 3 is
    // correct, choosing it stored 3, so 3 = 3 scores 1; left unchosen it holds 0 and scores 0.
    // Without a correct option the score is 0.
    if (sub.kind == SubQuestionKind::OneAnswer) {
        auto rs = db.query(str("SELECT AnsId, AnsSel FROM ", t.answers,
                               " WHERE Qid = ? AND SubQid = ? AND CorrectAns = 1 ORDER BY rowid LIMIT 1"),
                           {qid, sub.subQid});
        return !rs.eof() && rs.integer(0) == rs.integer(1) ? 1 : 0;
    }
    // Counts the options whose correct flag and tick disagree. With options 1 to 4, of which 1 and
    // 3 are correct and 1 and 4 ticked, rows 3 and 4 disagree, so the count is 2 and the score 0.
    if (sub.kind == SubQuestionKind::SeveralAnswers) {
        // Exactly the correct answers: one missing or one wrong answer ticked
        // besides them scores nothing, so ticking every box gains nothing.
        const auto wrong = db.scalar(str("SELECT count(*) FROM ", t.answers,
                                         " WHERE Qid = ? AND SubQid = ? AND (CorrectAns = 1) <> (AnsSel <> 0)"),
                                     {qid, sub.subQid});
        return wrong.toInt() == 0 ? 1 : 0;
    }
    // Not the same as 0: callers then leave the stored score untouched.
    return std::nullopt;
}

bool judgeSubQuestions(Database& db, SubQuestionSet set, int qid)
{
    const Tables& t = tables(set);
    const auto required =
        db.scalar(str("SELECT ", t.masterCount, " FROM ", t.master, " WHERE Qid = ? ORDER BY rowid LIMIT 1"), {qid});
    // total() gives 0.0 when no row matches, where sum() would give Null; it returns a real, hence
    // the cast below. With NoofQus 3 and scores 1, 1, 0 the total is 2 and the question is
    // incorrect; a third 1 makes it correct.
    const auto sum = db.scalar(str("SELECT total(", t.score, ") FROM ", t.sub, " WHERE Qid = ? AND ") + t.score +
                                   " <> 0",
                               {qid});
    const bool incorrect = static_cast<std::int64_t>(sum.toDouble()) != required.toInt();
    setIncorrect(db, qid, incorrect);
    return incorrect;
}

void saveSubAnswer(Database& db, SubQuestionSet set, int qid, const SubQuestion& sub, const std::vector<int>& chosen)
{
    const Tables& t = tables(set);
    platform::db::JoinedTransaction tx(db);
    if (sub.kind != SubQuestionKind::Other) {
        // Clears the earlier choice first, as the loop only sets ticks and never removes one. An
        // AnsId that the sub-question does not have changes nothing.
        db.execute(str("UPDATE ", t.answers, " SET AnsSel = 0 WHERE Qid = ? AND SubQid = ?"), {qid, sub.subQid});
        for (int ansId : chosen)
            db.execute(str("UPDATE ", t.answers, " SET AnsSel = AnsId WHERE Qid = ? AND SubQid = ? AND AnsId = ?"),
                       {qid, sub.subQid, ansId});
        // An empty choice does not withdraw an earlier attempted mark.
        if (!chosen.empty()) markAttempted(db, qid);
        // scoreOf reads AnsSel from the table, so it has to come after the updates above.
        if (auto score = scoreOf(db, set, qid, sub))
            db.execute(str("UPDATE ", t.sub, " SET ", t.score, " = ? WHERE Qid = ? AND SubQid = ?"),
                       {*score, qid, sub.subQid});
    }
    // Runs for kind Other as well, and only after the new score is stored, because it totals the
    // score column.
    judgeSubQuestions(db, set, qid);
    tx.commit();
}

void clearSubAnswer(Database& db, SubQuestionSet set, int qid, int subQid)
{
    db.execute(str("UPDATE ", tables(set).answers, " SET AnsSel = 0 WHERE Qid = ? AND SubQid = ?"), {qid, subQid});
}

void clearAllSubAnswers(Database& db, SubQuestionSet set, int qid)
{
    const Tables& t = tables(set);
    // Choices and scores go together, so no score outlives its choice. The Attempted and Incorrect
    // marks in QuestIds are not touched.
    platform::db::JoinedTransaction tx(db);
    db.execute(str("UPDATE ", t.answers, " SET AnsSel = 0 WHERE Qid = ?"), {qid});
    db.execute(str("UPDATE ", t.sub, " SET ", t.score, " = 0 WHERE Qid = ?"), {qid});
    tx.commit();
}

} // namespace quillor::bank
