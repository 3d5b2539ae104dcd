#include "ReviewJudging.h"

#include "Grading.h"

namespace quillor::grading {

std::optional<bool> isAnswered(platform::db::Database& db, int qid, const std::string& k)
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

void refreshIncorrect(platform::db::Database& db, int qid, const std::string& k)
{
    static const char* const judged[] = {"S", "M", "TL", "SML", "SIM", "DT2", "DT1", "DT", "F2"};
    bool known = false;
    for (const char* j : judged) known = known || k == j;
    if (!known) return;
    Judgement j = judgeQuestion(db, qid, k);
    setIncorrect(db, qid, j.correct ? "n" : "y");
}

void markBookmarked(platform::db::Database& db, int qid, bool examMode)
{
    auto n = db.scalar(examMode ? "SELECT COUNT(*) FROM BookMarkExam WHERE QId = ?" : "SELECT COUNT(*) FROM BookMark WHERE QId = ?",
                       {qid}).toInt();
    if (n != 0) db.execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId = ?", {qid});
}

} // namespace quillor::grading
