/*
 * Reads and writes what the side windows show and store for one question, identified by its qid.
 * For a simulation, simulationTask and expectedCommands load the task, markCommandsTyped records
 * progress in CmdTyped, and allCommandsTyped judges from that same column. For a picture question,
 * dragRows returns what storeDisplayOrder and storePlacement wrote to DragDropType1, addressed by
 * row number counted from 1. Optional text columns pass through applicableText, and a missing main
 * row comes back as nullopt.
 */
#include "bank/SideWindowQueries.h"
#include "bank/ExamQueries.h"
#include "bank/NotApplicable.h"

#include <cmath>

namespace quillor::bank {

std::optional<SimulationTask> simulationTask(Database& db, int qid)
{
    // Should a question have several rows, the one stored first counts. setTranscriptName updates
    // all of them, so this row always shows the name last set.
    auto rs = db.query("SELECT Simuqname, Exp_Conf, Simuresfilename FROM Simulator_Confpath WHERE Qid = ? "
                       "ORDER BY rowid LIMIT 1",
                       {qid});
    if (rs.eof()) return std::nullopt;
    SimulationTask t;
    t.taskText = rs.text(0);
    t.lab = applicableText(rs[1]);
    std::string name = applicableText(rs[2]);
    // An empty name leaves transcriptName at nullopt, so callers need to test for one kind of
    // "none" only.
    if (!name.empty()) t.transcriptName = std::move(name);
    return t;
}

std::vector<ExpectedCommand> expectedCommands(Database& db, int qid)
{
    // A row whose Command is Null is left out too, since comparing Null with <> is not true in
    // SQL. allCommandsTyped uses the same condition, so both look at the same commands; change
    // them together.
    auto rs = db.query("SELECT [Index], Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2, CmdVal3, CmdVal4, "
                       "CmdTyped FROM Simulator_commands WHERE QId = ? AND Command <> ? ORDER BY [Index], rowid",
                       {qid, kNotApplicable});
    std::vector<ExpectedCommand> out;
    for (; !rs.eof(); rs.moveNext()) {
        ExpectedCommand c;
        c.index = static_cast<int>(rs.integer(0));
        c.command = rs.text(1);
        c.prompt = rs.text(2);
        c.device = rs.text(3);
        c.response = applicableText(rs[4]);
        // Columns 5 to 8 are CmdVal1 to CmdVal4, which puts CmdTyped at 9.
        for (int i = 0; i < 4; ++i) c.values[static_cast<std::size_t>(i)] = applicableText(rs[5 + i]);
        c.typed = rs.integer(9) != 0;
        out.push_back(std::move(c));
    }
    return out;
}

void setTranscriptName(Database& db, int qid, const std::optional<std::string>& name)
{
    db.execute("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = ?",
               {name ? platform::db::Value(*name) : platform::db::Value(), qid});
}

void markCommandsTyped(Database& db, int qid, const std::vector<int>& indexes)
{
    // An index without a row changes nothing, and an index shared by several rows marks them all.
    // An empty list just commits.
    platform::db::JoinedTransaction tx(db);
    for (int index : indexes)
        db.execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND [Index] = ?", {qid, index});
    tx.commit();
}

void clearCommandsTyped(Database& db, int qid)
{
    db.execute("UPDATE Simulator_commands SET CmdTyped = 0 WHERE QId = ?", {qid});
}

void markNotAttempted(Database& db, int qid) { db.execute("UPDATE QuestIds SET Attempted = 0 WHERE QId = ?", {qid}); }

bool allCommandsTyped(Database& db, int qid)
{
    // Counts the commands still untyped: with three commands and two typed the count is 1 and the
    // answer false; with no commands it is 0 and the answer true.
    return db.scalar("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND Command <> ? AND CmdTyped = 0",
                     {qid, kNotApplicable})
               .toInt() == 0;
}

std::optional<PictureQuestion> pictureQuestion(Database& db, int qid)
{
    auto rs = db.query("SELECT ImgPathType1, QName, conf_filepath FROM Type1ImagePath WHERE Qid = ? "
                       "ORDER BY rowid LIMIT 1",
                       {qid});
    if (rs.eof()) return std::nullopt;
    return PictureQuestion{rs.text(0), rs.text(1), applicableText(rs[2])};
}

std::vector<Placeholder> placeholders(Database& db, int qid)
{
    auto rs = db.query("SELECT CtlTop, CtlLeft, CtlHeight, CtlWidth FROM coordinates "
                       "WHERE Qid = ? AND Ctltype = 'Label' AND CtlVisible = 1 ORDER BY rowid",
                       {qid});
    std::vector<Placeholder> out;
    // Reads the current row of rs through the reference, so it follows moveNext. Fractions are
    // rounded to the nearest whole number, halves away from zero: 1234.5 becomes 1235.
    auto twips = [&](int i) { return static_cast<int>(std::lround(rs[i].toDouble())); };
    for (; !rs.eof(); rs.moveNext()) out.push_back({twips(0), twips(1), twips(2), twips(3)});
    return out;
}

std::vector<DragRow> dragRows(Database& db, int qid)
{
    // The column order matches the member order of DragRow, which the braces below fill by
    // position.
    auto rs = db.query("SELECT AnsSrNo, Answer, AnsCtlVisible, AnsRnd, AnsSel, Dispcoranssrno FROM DragDropType1 "
                       "WHERE QID = ? ORDER BY AnsSrNo, rowid",
                       {qid});
    std::vector<DragRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.integer(0)), rs.text(1), rs.integer(2) == 1, static_cast<int>(rs.integer(3)),
                       static_cast<int>(rs.integer(4)), static_cast<int>(rs.integer(5))});
    return out;
}

void storeDisplayOrder(Database& db, int qid, const std::vector<int>& order)
{
    // An order of {3, 1, 2} gives rows 1, 2 and 3 the AnsRnd values 3, 1 and 2. The number is
    // AnsSrNo itself, not a count of offered rows, so an entry that falls on a row not offered is
    // not stored.
    platform::db::JoinedTransaction tx(db);
    for (std::size_t i = 0; i < order.size(); ++i)
        db.execute("UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                   {order[i], qid, static_cast<int>(i + 1)});
    tx.commit();
}

void clearDisplayOrders(Database& db) { db.execute("UPDATE DragDropType1 SET AnsRnd = 0"); }

void storePlacement(Database& db, int qid, const std::vector<int>& placed)
{
    // For {0, 4, 0}, placeholder 2 gets option 4 and the others are emptied, and the question
    // counts as attempted. All zeros empties every placeholder listed but leaves an earlier
    // attempted mark standing. Rows beyond placed.size() keep their AnsSel.
    platform::db::JoinedTransaction tx(db);
    bool any = false;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        db.execute("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?",
                   {placed[k], qid, static_cast<int>(k + 1)});
        any = any || placed[k] != 0;
    }
    // Marked before the commit, so the mark and the placements are stored together.
    if (any) markAttempted(db, qid);
    tx.commit();
}

std::optional<std::string> exhibitPath(Database& db, int qid)
{
    auto rs = db.query("SELECT ExhibitPath FROM Questions WHERE QId = ?", {qid});
    if (rs.eof()) return std::nullopt;
    std::string path = applicableText(rs[0]);
    if (path.empty()) return std::nullopt;
    return path;
}

} // namespace quillor::bank
