/*
 * Reads and writes the bank rows behind the interactive question kinds. The readers select the
 * rows of one question and copy them into plain structs, mostly by column position, so a SELECT
 * list and the numbers in rs[...] must change together. A single row that is not found comes back
 * as nullopt, a list without rows as an empty vector. Selections kept beside the question's own
 * data are updated in place, while the hotspot marker and the tree answers have tables of their
 * own, where a question's rows are deleted and inserted anew in one transaction.
 */
#include "bank/InteractiveQueries.h"

namespace quillor::bank {

namespace {

int toInt(const platform::db::Value& v) { return static_cast<int>(v.toInt()); }

// Reads by column name from the current row and does not advance; each query passed here must
// select all four columns, and the caller moves on to the next row.
ControlPlace placeFrom(const platform::db::Recordset& rs)
{
    return ControlPlace{rs["CtlLeft"].toDouble(), rs["CtlTop"].toDouble(), rs["CtlWidth"].toDouble(),
                        rs["CtlHeight"].toDouble()};
}

} // namespace

// ---- Drag into blanks ----------------------------------------------------

std::vector<BlankRow> blankRows(Database& db, int qid)
{
    auto rs = db.query("SELECT AnsSrNo, Answer, AnsCtlVisible, AnsRnd, AnsSel, dispcoranssrno FROM dragdroptype "
                       "WHERE QID = ? ORDER BY rowid",
                       {qid});
    std::vector<BlankRow> out;
    // Only the value 1 makes a row an option, the same test storeBlankOrder applies in its UPDATE,
    // so both agree on which rows can hold a place.
    for (; !rs.eof(); rs.moveNext())
        out.push_back(BlankRow{toInt(rs[0]), rs.text(1), rs.integer(2) == 1, toInt(rs[3]), toInt(rs[4]), toInt(rs[5])});
    return out;
}

void storeBlankOrder(Database& db, int qid, int place, int option)
{
    // For place 3 and option 5, the option row numbered 3 gets AnsRnd 5: option 5 is shown at the
    // third place, while the row's own text stays where it is. A place without an option row
    // changes nothing.
    db.execute("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
               {option, qid, place});
}

void clearAllBlankOrders(Database& db) { db.execute("UPDATE dragdroptype SET AnsRnd = 0"); }

void storeBlankSelection(Database& db, int qid, int blank, int option)
{
    // There is no test of AnsCtlVisible here, unlike in storeBlankOrder: the row is found by the
    // blank's number, whether or not it is also an option.
    db.execute("UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?", {option, qid, blank});
}

// ---- Fill in the blank -------------------------------------------------

std::vector<FillRow> fillRows(Database& db, FillKind kind, int qid)
{
    // The two tables name their visibility column differently, hence two full statements. Both
    // return the same three columns in the same order, which lets one loop read either.
    auto rs = db.query(kind == FillKind::OnText
                           ? "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 "
                             "ORDER BY rowid"
                           : "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 "
                             "ORDER BY rowid",
                       {qid});
    std::vector<FillRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        FillRow row{toInt(rs[0]), rs.text(1), std::nullopt};
        // NULL means nothing was saved yet and stays nullopt; an empty text is a saved answer and
        // must remain distinct from it.
        if (!rs[2].isNull()) row.typed = rs.text(2);
        out.push_back(std::move(row));
    }
    return out;
}

void storeFillText(Database& db, FillKind kind, int qid, int number, const std::string& text)
{
    // Both statements take text, question and number in that order, so one parameter list serves
    // them. The visibility condition matches the one in fillRows, so only rows that it returns can
    // receive text.
    db.execute(kind == FillKind::OnText
                   ? "UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = ? AND AnsCtlVisible = 1 AND AnsSrNo = ?"
                   : "UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = ? AND CtlVisible = 1 AND AnsSrNo = ?",
               {text, qid, number});
}

std::optional<std::string> fillPicturePath(Database& db, int qid)
{
    auto rs = db.query("SELECT ImgPathType1 FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid LIMIT 1", {qid});
    if (rs.eof()) return std::nullopt;
    return rs.text(0);
}

std::vector<ControlPlace> fillBoxPlaces(Database& db, int qid)
{
    auto rs = db.query("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 "
                       "WHERE Qid = ? AND Ctltype = 'TextBox' AND CtlVisible = 1 ORDER BY rowid",
                       {qid});
    std::vector<ControlPlace> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(placeFrom(rs));
    return out;
}

std::optional<ControlPlace> fillPictureBox(Database& db, int qid)
{
    auto rs = db.query("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 "
                       "WHERE Qid = ? AND Ctltype = 'PictureBox' AND CtlVisible = 1 ORDER BY rowid LIMIT 1",
                       {qid});
    if (rs.eof()) return std::nullopt;
    return placeFrom(rs);
}

// ---- Hotspot ---------------------------------------------------------------

std::optional<HotspotPicture> hotspotPicture(Database& db, int qid)
{
    auto rs = db.query("SELECT CtlPath, CtlWidth, CtlHeight FROM ImgCoord WHERE QID = ? AND CtlType = 'PictureBox' "
                       "ORDER BY rowid LIMIT 1",
                       {qid});
    if (rs.eof()) return std::nullopt;
    return HotspotPicture{rs.text(0), rs[1].toDouble(), rs[2].toDouble()};
}

std::optional<HotspotArea> hotspotArea(Database& db, int qid)
{
    auto rs = db.query("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord WHERE QID = ? AND CtlType = 'Image' "
                       "ORDER BY rowid LIMIT 1",
                       {qid});
    if (rs.eof()) return std::nullopt;
    // The last two values go into right and bottom unchanged because this row stores edges. A row
    // of 1000, 500, 1800, 900 accepts x from 1000 to 1800 and y from 500 to 900; adding left to
    // the third value would stretch the area to 2800.
    return HotspotArea{rs[0].toDouble(), rs[1].toDouble(), rs[2].toDouble(), rs[3].toDouble()};
}

std::optional<HotspotMarker> storedMarker(Database& db, int qid)
{
    auto rs = db.query("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ? "
                       "ORDER BY rowid LIMIT 1",
                       {qid});
    if (rs.eof()) return std::nullopt;
    return HotspotMarker{rs[0].toDouble(), rs[1].toDouble(), rs[2].toDouble(), rs[3].toDouble(), rs.text(4)};
}

void storeMarker(Database& db, int qid, const std::optional<HotspotMarker>& marker, bool correct)
{
    // Delete and insert belong to one transaction; otherwise a failed insert would leave the
    // question with its earlier marker already gone.
    platform::db::JoinedTransaction t(db);
    db.execute("DELETE FROM HsIconCoord WHERE QID = ?", {qid});
    // The column list has CtlTop before CtlLeft, so top is bound first, while storedMarker selects
    // left first. With no marker there is no row, and `correct` is not stored anywhere.
    if (marker)
        db.execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
                   "VALUES ('Pichsicon', 'PictureBox', ?, ?, ?, ?, ?, ?, ?)",
                   {marker->top, marker->left, marker->width, marker->height, qid, marker->picture, correct ? 1 : 0});
    t.commit();
}

// ---- Tree view -------------------------------------------------------------

std::vector<TreeNodeRow> treeNodes(Database& db, int qid)
{
    // Rows come in stored order, which does not by itself promise that a parent precedes its
    // children.
    auto rs = db.query("SELECT Parentnodeid, Nodeid, NodeName FROM NodeQus WHERE Qid = ? ORDER BY rowid", {qid});
    std::vector<TreeNodeRow> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(TreeNodeRow{toInt(rs[0]), toInt(rs[1]), rs.text(2)});
    return out;
}

std::vector<TreeAnswerRow> treeAnswers(Database& db, int qid)
{
    auto rs = db.query("SELECT AnsId, LinkNodeId, NodeAnswer FROM NodeAns WHERE QId = ? ORDER BY rowid", {qid});
    std::vector<TreeAnswerRow> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(TreeAnswerRow{toInt(rs[0]), toInt(rs[1]), rs.text(2)});
    return out;
}

std::vector<PlacedAnswer> placedTreeAnswers(Database& db, int qid)
{
    auto rs = db.query("SELECT LinkNodeid, AnsId FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid", {qid});
    std::vector<PlacedAnswer> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(PlacedAnswer{toInt(rs[0]), toInt(rs[1])});
    return out;
}

void storePlacedTreeAnswers(Database& db, int qid, const std::vector<PlacedAnswer>& placed)
{
    platform::db::JoinedTransaction t(db);
    // Deleting everything first also removes answers the candidate has taken back. The inserts
    // follow the order of `placed`, and placedTreeAnswers reads them by rowid.
    db.execute("DELETE FROM TvwAnsSelected WHERE Qid = ?", {qid});
    for (const auto& p : placed)
        db.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)", {qid, p.node, p.answer});
    t.commit();
}

// ---- Matching ---------------------------------------------------------------

std::vector<MatchRow> matchRows(Database& db, int qid)
{
    // AnsSrNo decides the order here, and rowid only settles ties, so rows sharing a number still
    // come out in a fixed order.
    auto rs = db.query("SELECT AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor, AnsSel, AnsRand "
                       "FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo, rowid",
                       {qid});
    std::vector<MatchRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(MatchRow{toInt(rs[0]), rs.text(1), rs.text(2), rs.integer(3) == 1, rs.integer(4) == 1,
                               rs.integer(5) == 1, toInt(rs[6]), toInt(rs[7])});
    return out;
}

void storeMatchOrder(Database& db, int qid, int place, int option)
{
    // Writes only to a row whose option side is visible: place 2 with option 4 sets AnsRand to 4
    // in the row numbered 2.
    db.execute("UPDATE DragNDrop SET AnsRand = ? WHERE QId = ? AND AnsSrNo = ? AND Quesctlvisible = 1",
               {option, qid, place});
}

void storeMatchSelection(Database& db, int qid, int number, int option)
{
    db.execute("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ?", {option, qid, number});
}

// Resets AnsSel alone; AnsRand keeps its value, so the stored option order survives.
void clearMatchSelections(Database& db, int qid) { db.execute("UPDATE DragNDrop SET AnsSel = 0 WHERE QId = ?", {qid}); }

} // namespace quillor::bank
