#include "bank/AnswerQueries.h"

#include <QString>

#include <string_view>

namespace quillor::bank {

namespace {

bool exists(Database& db, std::string_view sql, int qid)
{
    return !db.query(sql, {qid}).eof();
}

// Fill-in answers match without regard to letter case; blanks count.
bool fillInMatches(Database& db, std::string_view sql, int qid)
{
    auto rs = db.query(sql, {qid});
    for (; !rs.eof(); rs.moveNext()) {
        QString typed = QString::fromStdString(rs.text("AnsSel")).toUpper();
        QString right = QString::fromStdString(rs.text("Answer")).toUpper();
        if (typed != right) return false;
    }
    return true;
}

// Testlets and simlets earn the fraction of their sub-questions answered
// right; a missing or zero sub-question count earns nothing and is wrong.
Judgement subQuestions(Database& db, std::string_view countSql, std::string_view sumSql, int qid)
{
    Judgement j;
    j.known = true;
    j.partial = true;
    long long n = db.scalar(countSql, {qid}).toInt();
    long long s = db.scalar(sumSql, {qid}).toInt();
    if (n <= 0) return j;
    j.correct = (s == n);
    j.credit = static_cast<double>(s) / static_cast<double>(n);
    return j;
}

} // namespace

Judgement judgeQuestion(Database& db, int qid, const std::string& kind)
{
    Judgement j;
    j.known = true;
    if (kind == "S") {
        j.correct = isSingleChoiceCorrect(db, qid);
    } else if (kind == "M") {
        j.correct = isMultipleChoiceCorrect(db, qid);
    } else if (kind == "SIM") {
        auto rs = db.query("SELECT COUNT(*), COALESCE(SUM(CASE WHEN CmdTyped = 1 THEN 1 ELSE 0 END), 0) "
                           "FROM Simulator_commands WHERE QId = ? AND Command <> 'NA'", {qid});
        j.correct = rs.integer(0) == rs.integer(1);
    } else if (kind == "D") {
        j.correct = !exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsSel <> [Index] LIMIT 1", qid);
    } else if (kind == "DT") {
        j.correct = !exists(db, "SELECT 1 FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 "
                                "AND AnsSel <> dispcoranssrno LIMIT 1", qid);
    } else if (kind == "DT2") {
        j.correct = !exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsCor = 1 AND AnsSel <> AnsSrNo LIMIT 1", qid);
    } else if (kind == "DT1") {
        j.correct = !exists(db, "SELECT 1 FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 "
                                "AND AnsSel <> Dispcoranssrno LIMIT 1", qid);
    } else if (kind == "F1") {
        j.correct = fillInMatches(db, "SELECT Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1", qid);
    } else if (kind == "F2") {
        j.correct = fillInMatches(db, "SELECT Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1", qid);
    } else if (kind == "HS") {
        auto rs = db.query("SELECT AnsCor FROM HsIconCoord WHERE QID = ? ORDER BY rowid LIMIT 1", {qid});
        j.correct = !rs.eof() && rs[0].toBool();
    } else if (kind == "TL") {
        return subQuestions(db, "SELECT NoofQus FROM Testlet_ScmQus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                            "SELECT COALESCE(SUM(score), 0) FROM Testlet_ScSubQus WHERE Qid = ? AND score <> 0", qid);
    } else if (kind == "SML") {
        return subQuestions(db, "SELECT noofqus FROM Simlet_Mqus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                            "SELECT COALESCE(SUM(Score), 0) FROM Simlet_SubQus WHERE Qid = ? AND Score <> 0", qid);
    } else if (kind == "TW") {
        // Every correct placement made and no other: an answer under a node
        // it does not belong to makes the tree wrong.
        j.correct = !exists(db, "SELECT 1 FROM NodeAns n WHERE n.QId = ? AND NOT EXISTS "
                                "(SELECT 1 FROM TvwAnsSelected t WHERE t.Qid = n.QId AND t.LinkNodeid = n.LinkNodeId "
                                "AND t.AnsId = n.AnsId) LIMIT 1", qid) &&
                    !exists(db, "SELECT 1 FROM TvwAnsSelected t WHERE t.Qid = ? AND NOT EXISTS "
                                "(SELECT 1 FROM NodeAns n WHERE n.QId = t.Qid AND n.LinkNodeId = t.LinkNodeid "
                                "AND n.AnsId = t.AnsId) LIMIT 1", qid);
    } else {
        return Judgement{};
    }
    j.credit = j.correct ? 1.0 : 0.0;
    return j;
}

std::optional<bool> isAnswered(Database& db, int qid, const std::string& k)
{
    auto any = [&](std::string_view sql) { return !db.query(sql, {qid}).eof(); };
    if (k == "S" || k == "M") return any("SELECT 1 FROM AnsSelected WHERE QId = ? LIMIT 1");
    if (k == "D" || k == "DT2") return any("SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsSel <> 0 LIMIT 1");
    if (k == "DT") return any("SELECT 1 FROM dragdroptype WHERE QID = ? AND AnsSel <> 0 LIMIT 1");
    if (k == "DT1") return any("SELECT 1 FROM DragDropType1 WHERE QID = ? AND AnsSel <> 0 LIMIT 1");
    if (k == "F1" || k == "F2") {
        // The first box in use decides, whatever the others hold.
        auto rs = db.query(k == "F1" ? "SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid LIMIT 1"
                                     : "SELECT AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid LIMIT 1",
                           {qid});
        return !rs.eof() && !rs.text(0).empty();
    }
    if (k == "HS") return any("SELECT 1 FROM HsIconCoord WHERE QID = ? LIMIT 1");
    if (k == "TW") return any("SELECT 1 FROM TvwAnsSelected WHERE Qid = ? LIMIT 1");
    if (k == "TL") return any("SELECT 1 FROM Testlet_ScAns WHERE Qid = ? AND AnsSel <> 0 LIMIT 1");
    if (k == "SML") return any("SELECT 1 FROM Simlet_Ans WHERE Qid = ? AND AnsSel <> 0 LIMIT 1");
    if (k == "SIM") return any("SELECT 1 FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 LIMIT 1");
    return std::nullopt;
}

} // namespace quillor::bank
