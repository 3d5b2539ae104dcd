/*
 * Builds a throw-away question bank for grading tests and fills it with questions whose stored
 * answers are right or wrong on request. The constructor copies a template and empties the
 * question, answer and result tables, so a test sees only the rows it adds. addAnswered writes the
 * tables that belong to one kind of question, passing kinds with sub-questions on to
 * addSubQuestions; both register the question through addQuestion, which numbers it from the
 * shared nextIndex_. A test then sets the scoring limits with setConfig and reads the outcome for
 * a question with incorrectFlag.
 */
#include "BankFixture.h"

#include <string>


namespace quillor::grading::testing {

BankFixture::BankFixture()
{
    std::filesystem::path bank = folder() / "Tarvex-Prelo.mdb";
    // copy_file without options throws when the target exists, so the fixture needs a fresh folder
    // and cannot pick up an old bank.
    std::filesystem::copy_file(std::filesystem::path(QUILLOR_BUILD_DIR) / "data" / "Tarvex-Prelo.template.mdb", bank);
    std::filesystem::create_directories(results());
    db_ = platform::db::Database::open(bank.string());
    db_->execute("PRAGMA synchronous = OFF");   // a throw-away bank need not wait for the disk
    // Rows are deleted and the tables kept, so the template's schema stays in force. AdminConfig
    // is not in the list because setConfig updates its row and would find nothing to change in an
    // empty table.
    for (const char* t : {"Questions", "Answers", "QuestIds", "AnsIds", "AnsSelected", "ResultsBrief", "dragdroptype",
                          "DragDropType1", "DragNDrop", "FillNBlankType1", "FillNBlankType2", "HsIconCoord", "NodeAns",
                          "TvwAnsSelected", "ImgCoord", "Testlet_ScmQus", "Testlet_ScSubQus", "Testlet_ScAns", "Simlet_Mqus",
                          "Simlet_SubQus", "Simlet_Ans", "Simulator_commands", "BookMark", "BookMarkExam"}) {
        db_->execute(std::string("DELETE FROM ") + t);
    }
}

void BankFixture::addQuestion(int qid, const std::string& kind, int catInd)
{
    db_->execute("INSERT INTO Questions (QId, CatInd, QName, QType) VALUES (?, ?, ?, ?)",
                 {qid, catInd, "Question " + std::to_string(qid), kind});
    // Index gives the question's place in the test and runs on over successive calls, whatever the
    // qid is.
    db_->execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {nextIndex_++, qid});
}

// A kind that no branch below matches gets its question rows and no answer data.
void BankFixture::addAnswered(int qid, const std::string& k, bool right, int catInd)
{
    auto& d = *db_;
    addQuestion(qid, k, catInd);
    if (k == "S" || k == "M") {
        for (int i = 1; i <= 4; ++i) {
            // Option 2 is correct for "S", options 2 and 3 for "M".
            bool correct = (k == "S") ? i == 2 : (i == 2 || i == 3);
            d.execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                      {qid, i, "Option " + std::to_string(i), correct ? 1 : 0});
            // The options are listed in reverse, 4, 3, 2, 1, so a position within the question
            // never equals its option number and mixing the two up shows. Index runs on over all
            // questions: the second one gets 5 to 8.
            d.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES ((SELECT COUNT(*) + 1 FROM AnsIds), ?, ?)",
                      {5 - i, qid});
        }
        // Option 2 is chosen first in each case. "M" then adds 3 when right or 4 when wrong, so a
        // wrong answer is still half correct; a wrong "S" is changed to option 1.
        d.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, 2)", {qid});
        if (k == "M") d.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {qid, right ? 3 : 4});
        if (k == "S" && !right) d.execute("UPDATE AnsSelected SET Answer = 1 WHERE QId = ?", {qid});
    } else if (k == "SIM") {
        // CmdTyped is 1, 1, 1 for a right answer and 1, 0, 0 for a wrong one, so a wrong answer
        // still has one command typed.
        for (int i = 1; i <= 3; ++i) {
            d.execute("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdTyped) "
                      "VALUES (?, ?, ?, '#', 'R1', ?)",
                      {qid, i, i == 3 ? "NA" : "show run", (i == 1 || right) ? 1 : 0});
        }
    } else if (k == "D" || k == "DT2") {
        for (int i = 1; i <= 3; ++i) {
            // Right gives the selections 1, 2, 3; wrong gives 1, 2, 1, with only the last item
            // misplaced.
            int sel = (right || i < 3) ? i : 1;
            d.execute("INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsCor, AnsSel, AnsRand, [Index]) "
                      "VALUES (?, 'q', 'a', ?, 1, ?, ?, ?)",
                      {qid, i, sel, 4 - i, i});
        }
    } else if (k == "DT" || k == "DT1") {
        const char* table = k == "DT" ? "dragdroptype" : "DragDropType1";
        for (int i = 1; i <= 4; ++i) {
            int cor = i <= 2 ? i : 0;   // two blanks, four options
            // The selections are 1, 2, 0, 0 when right and 1, 4, 0, 0 when wrong: the first blank
            // is correct either way and only the second decides.
            int sel = cor == 0 ? 0 : (right || i == 1) ? cor : 4;
            d.execute(std::string("INSERT INTO ") + table +
                          " (QID, AnsSrNo, Answer, AnsCtlVisible, AnsRnd, AnsSel, " +
                          (k == "DT" ? "dispcoranssrno" : "Dispcoranssrno") + ") VALUES (?, ?, 'opt', 1, ?, ?, ?)",
                      {qid, i, 5 - i, sel, cor});
        }
    } else if (k == "F1" || k == "F2") {
        const char* table = k == "F1" ? "FillNBlankType1" : "FillNBlankType2";
        const char* vis = k == "F1" ? "AnsCtlVisible" : "CtlVisible";
        // Typed in another letter case than the stored answer, as is "ENABLE" below, so a right
        // answer counts as right only if the comparison ignores case.
        d.execute(std::string("INSERT INTO ") + table + " (QID, AnsSrNo, Answer, AnsSel, " + vis +
                      ") VALUES (?, 1, 'ip route', 'IP Route', 1)", {qid});
        d.execute(std::string("INSERT INTO ") + table + " (QID, AnsSrNo, Answer, AnsSel, " + vis +
                      ") VALUES (?, 2, 'enable', ?, 1)", {qid, right ? "ENABLE" : "enabel"});
        // A hidden blank with nothing typed; it must not make a right answer wrong.
        d.execute(std::string("INSERT INTO ") + table + " (QID, AnsSrNo, Answer, AnsSel, " + vis +
                      ") VALUES (?, 3, 'unused', NULL, 0)", {qid});
    } else if (k == "HS") {
        d.execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
                  "VALUES ('Pichsicon', 'PictureBox', 1200, 2400.5, 240, 240, ?, 'hsicon.gif', ?)",
                  {qid, right ? 1 : 0});
        // The correct area (left, top, right edge, bottom edge) holds the marker's corner only when right.
        d.execute("INSERT INTO ImgCoord (QID, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (?, 'Image', ?, 1000, 3000, 1500)",
                  {qid, right ? 2000 : 2500});
    } else if (k == "TW") {
        d.execute("INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (?, 1, 10, 'a')", {qid});
        d.execute("INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (?, 2, 11, 'b')", {qid});
        d.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, 10, 1)", {qid});
        // Answer 2 belongs to node 11; the wrong case puts it on node 10, beside answer 1.
        d.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, 2)", {qid, right ? 11 : 10});
    } else if (k == "TL" || k == "SML") {
        // rows added by addSubQuestions
        d.execute("DELETE FROM QuestIds WHERE QId = ?", {qid});
        // Takes back what addQuestion did at the top, including the number it used, because
        // addSubQuestions registers the question itself. Otherwise the qid would appear twice and
        // the numbering would have a gap.
        d.execute("DELETE FROM Questions WHERE QId = ?", {qid});
        --nextIndex_;
        addSubQuestions(qid, k == "SML", 2, right ? 2 : 1, catInd);
    }
}

void BankFixture::addSubQuestions(int qid, bool simlet, int n, int s, int catInd)
{
    auto& d = *db_;
    addQuestion(qid, simlet ? "SML" : "TL", catInd);
    if (simlet) d.execute("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (?, 'lab', 'lab.con', ?)", {qid, n});
    else d.execute("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus) VALUES (?, 'scenario', ?)", {qid, n});
    for (int i = 1; i <= n; ++i) {
        // The first s of the n sub-questions are right: with n = 2 and s = 1 the scores are 1 and
        // 0.
        int score = i <= s ? 1 : 0;
        if (simlet) {
            d.execute("INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (?, ?, 'sub', 'S', ?)",
                      {qid, i, score});
        } else {
            d.execute("INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (?, 'sub', 'S', ?, ?)",
                      {i, qid, score});
        }
        for (int a = 1; a <= 2; ++a) {
            // Answer 1 is the correct one. AnsSel holds the answer's own number when chosen and 0
            // when not, so a right sub-question stores 1, 0 and a wrong one 0, 2.
            d.execute(std::string("INSERT INTO ") + (simlet ? "Simlet_Ans" : "Testlet_ScAns") +
                          " (Qid, SubQid, AnsId, Answer, AnsSel, CorrectAns) VALUES (?, ?, ?, 'x', ?, ?)",
                      {qid, i, a, a == 1 ? (score ? 1 : 0) : (score ? 0 : 2), a == 1 ? 1 : 0});
        }
    }
}

void BankFixture::setConfig(int maxScore, int passPercentage)
{
    db_->execute("UPDATE AdminConfig SET MaxScore = ?, PassPercentage = ? WHERE [Index] = 1", {maxScore, passPercentage});
}

int BankFixture::incorrectFlag(int qid)
{
    // The fixture does not write Incorrect itself, so the value comes from the column's default or
    // from the code under test.
    return static_cast<int>(db_->scalar("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}).toInt());
}

} // namespace quillor::grading::testing
