#include "bank/ResultQueries.h"
#include "bank/SubQuestionQueries.h"

#include "bank/TestQueries.h"

namespace quillor::bank {

namespace {

std::vector<std::vector<Value>> rowsOf(Database& db, std::string_view sql, int qid)
{
    auto rs = db.query(sql, {qid});
    return rs.rows();
}

} // namespace

std::vector<std::vector<Value>> answerRows(Database& db, int qid, const std::string& kind)
{
    if (kind == "S" || kind == "M") return rowsOf(db, "SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY [Index], rowid", qid);
    if (kind == "DT")
        return rowsOf(db, "SELECT AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid", qid);
    if (kind == "DT1")
        return rowsOf(db, "SELECT AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid", qid);
    if (kind == "DT2")
        return rowsOf(db, "SELECT AnsSrNo, AnsSel FROM DragNDrop WHERE QId = ? AND Ansctlvisible = 1 ORDER BY AnsSrNo, rowid", qid);
    if (kind == "F1")
        return rowsOf(db, "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid", qid);
    if (kind == "F2")
        return rowsOf(db, "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid", qid);
    if (kind == "HS")
        return rowsOf(db, "SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord "
                          "WHERE QID = ? ORDER BY rowid", qid);
    if (kind == "TW") return rowsOf(db, "SELECT AnsId, LinkNodeid FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid", qid);
    if (kind == "TL") return rowsOf(db, "SELECT AnsId, SubQid, AnsSel FROM Testlet_ScAns WHERE Qid = ? ORDER BY rowid", qid);
    if (kind == "SML") return rowsOf(db, "SELECT AnsId, SubQid, AnsSel FROM Simlet_Ans WHERE Qid = ? ORDER BY rowid", qid);
    if (kind == "SIM")
        return rowsOf(db, "SELECT [Index] FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 ORDER BY [Index], rowid", qid);
    return {};
}

std::vector<Value> chosenOptions(Database& db, int qid)
{
    std::vector<Value> out;
    auto rs = db.query("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid", {qid});
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0]);
    return out;
}

void resetWorkingTables(Database& db)
{
    db.execute("DELETE FROM QuestIds");
    db.execute("DELETE FROM AnsIds");
    db.execute("DELETE FROM AnsSelected");
    db.execute("UPDATE dragdroptype SET AnsRnd = 0");
    db.execute("UPDATE DragDropType1 SET AnsRnd = 0");
    db.execute("UPDATE FillNBlankType1 SET AnsSel = NULL");
    db.execute("UPDATE FillNBlankType2 SET AnsSel = NULL");
    db.execute("DELETE FROM HsIconCoord");
    db.execute("DELETE FROM TvwAnsSelected");
    db.execute("UPDATE Simulator_commands SET CmdTyped = 0");
    db.execute("UPDATE Testlet_ScAns SET AnsSel = 0");
    db.execute("UPDATE Simlet_Ans SET AnsSel = 0");
    db.execute("UPDATE DragNDrop SET AnsSel = 0");
}

void markCommandTyped(Database& db, int qid, int commandIndex)
{
    db.execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND [Index] = ?", {qid, commandIndex});
}

void addChosenOption(Database& db, int qid, int option)
{
    db.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {qid, option});
}

void restoreDragOrder(Database& db, const std::string& kind, int qid, int ansSrNo, int order)
{
    if (kind == "DT") {
        db.execute("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?", {order, qid, ansSrNo});
    } else if (kind == "DT1") {
        db.execute("UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                   {order, qid, ansSrNo});
    }
}

void restoreAnswer(Database& db, const std::string& kind, int qid, int ansSrNo, int subQid, const Value& value)
{
    if (kind == "DT") {
        db.execute("UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?", {value, qid, ansSrNo});
    } else if (kind == "DT1") {
        db.execute("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                   {value, qid, ansSrNo});
    } else if (kind == "DT2") {
        db.execute("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ? AND Ansctlvisible = 1",
                   {value, qid, ansSrNo});
    } else if (kind == "F1") {
        db.execute("UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                   {value, qid, ansSrNo});
    } else if (kind == "F2") {
        db.execute("UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND CtlVisible = 1",
                   {value, qid, ansSrNo});
    } else if (kind == "TL") {
        db.execute("UPDATE Testlet_ScAns SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?",
                   {value, qid, subQid, ansSrNo});
    } else if (kind == "SML") {
        db.execute("UPDATE Simlet_Ans SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?",
                   {value, qid, subQid, ansSrNo});
    }
}

void addTreeLink(Database& db, int qid, int linkNodeId, int ansId)
{
    db.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)", {qid, linkNodeId, ansId});
}

void addHotspotMarker(Database& db, const SavedHotspotMarker& m)
{
    db.execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, COALESCE((SELECT CASE WHEN CtlLeft <= ?4 AND ?4 <= CtlWidth "
               "AND CtlTop <= ?3 AND ?3 <= CtlHeight THEN 1 ELSE 0 END FROM ImgCoord "
               "WHERE QID = ?7 AND CtlType = 'Image' ORDER BY rowid LIMIT 1), 0))",
               {m.name, m.type, m.top, m.left, m.width, m.height, m.qid, m.path});
}

void rescoreSubQuestions(Database& db)
{
    // The same rule as when the candidate answered (scoreOf), so a reopened
    // result gets back exactly the marks it was graded with.
    const std::pair<const char*, SubQuestionSet> kinds[] = {{"TL", SubQuestionSet::Testlet},
                                                             {"SML", SubQuestionSet::Simlet}};
    for (const auto& [kind, set] : kinds) {
        const char* const update = set == SubQuestionSet::Testlet
                                       ? "UPDATE Testlet_ScSubQus SET score = ? WHERE Qid = ? AND SubQid = ?"
                                       : "UPDATE Simlet_SubQus SET Score = ? WHERE Qid = ? AND SubQid = ?";
        for (const int qid : testQuestionsOfKind(db, kind))
            for (const SubQuestion& sub : subQuestions(db, set, qid))
                if (const auto score = scoreOf(db, set, qid, sub)) db.execute(update, {*score, qid, sub.subQid});
    }
}

std::vector<SavedResultRow> savedResultRows(Database& db, const std::string& userName)
{
    std::vector<SavedResultRow> out;
    auto rs = db.query("SELECT [Index], CandidateName, ExamName, ExDate, ExTime, Score, PassScore, MaxScore, "
                       "Percentage, Result, FileName, UserName FROM ResultsBrief WHERE UserName = ? ORDER BY [Index], rowid",
                       {userName});
    for (; !rs.eof(); rs.moveNext()) {
        SavedResultRow s;
        s.index = rs.integer(0);
        s.candidateName = rs.text(1);
        s.examName = rs.text(2);
        s.exDate = rs.text(3);
        s.exTime = rs.text(4);
        s.score = static_cast<int>(rs.integer(5));
        s.passScore = static_cast<int>(rs.integer(6));
        s.maxScore = static_cast<int>(rs.integer(7));
        s.percentage = static_cast<int>(rs.integer(8));
        s.result = rs.text(9);
        s.fileName = rs.text(10);
        s.userName = rs.text(11);
        out.push_back(std::move(s));
    }
    return out;
}

bool resultFileNameUsed(Database& db, const std::string& fileName)
{
    return db.scalar("SELECT COUNT(*) FROM ResultsBrief WHERE FileName = ?", {fileName}).toInt() != 0;
}

void addSavedResultRow(Database& db, const SavedResultRow& r)
{
    const long long index = db.scalar("SELECT COALESCE(MAX([Index]), 0) FROM ResultsBrief").toInt() + 1;
    db.execute("INSERT INTO ResultsBrief ([Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score, "
               "PassScore, MaxScore, Percentage, Result, FileName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {index, r.candidateName, r.userName, r.examName, r.exDate, r.exTime, r.score, r.passScore, r.maxScore,
                r.percentage, r.result, r.fileName});
}

void deleteSavedResultRows(Database& db, const std::string& fileName)
{
    db.execute("DELETE FROM ResultsBrief WHERE FileName = ?", {fileName});
}

} // namespace quillor::bank
