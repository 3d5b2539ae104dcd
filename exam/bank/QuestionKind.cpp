/*
 * Builds the table that tells the rest of the program how to treat a question of each kind: how to
 * judge it, how to tell whether it was answered, which numbers its result file may name, how its
 * answer rows are written and read, and how its answers are cleared. The table is made once, on
 * first use, and found by enum value or by code. Judging works on the answer tables in the
 * database, so they must hold the current answers first. To reopen a result, resetAnswers clears
 * what the file will put back; then the restore functions, hung on single fields of a form, write
 * each value into the same tables. A restore takes its other column values from the ReadRecord, so
 * the order of the fields in a form matters.
 */
#include "bank/QuestionKind.h"

#include "bank/Judging.h"
#include "bank/NotApplicable.h"
#include "bank/TestQueries.h"

#include <QString>

namespace quillor::bank {

using platform::db::Value;

// A key the record has not met yet reads as 0 rather than failing. A restore that asks for "ansid"
// before that line was read would therefore address row 0, which is why "ansid" stands ahead of
// the fields that depend on it.
int ReadRecord::number(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second.number;
}

// Missing keys read as 0, as in number(). It reads the separate real member of the value, which is
// what the marker's coordinates are taken from.
double ReadRecord::real(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second.real;
}

// Returns a copy, so the text stays valid when the record moves on; a key not yet read gives the
// empty text.
std::string ReadRecord::text(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second.text;
}

// Matches the whole key, case-sensitively, and returns nullptr for a key the form does not have.
// The pointer leads into this form's own vector, so it lasts only as long as the form does and its
// fields are not changed.
const ResultField* ResultForm::field(std::string_view key) const
{
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

namespace {

// One row is enough, whatever its columns hold. The statement must take the question id as its
// single parameter.
bool exists(Database& db, std::string_view sql, int qid) { return !db.query(sql, {qid}).eof(); }

// For the kinds judged all or nothing: partial stays false and credit is 1 or 0. Kinds that earn
// fractions go through subQuestionCredit instead.
Judgement verdict(bool correct)
{
    Judgement j;
    j.known = true;
    j.correct = correct;
    j.credit = correct ? 1.0 : 0.0;
    return j;
}

// Fill-in answers match without regard to letter case; blanks count.
bool fillInMatches(Database& db, std::string_view sql, int qid)
{
    // The query has to deliver columns named AnsSel and Answer, since they are fetched by name.
    // One differing box settles the result, and a question for which the query finds no box counts
    // as matching.
    auto rs = db.query(sql, {qid});
    for (; !rs.eof(); rs.moveNext()) {
        // Upper-casing through QString folds letters beyond ASCII too, which a byte-wise
        // comparison of the stored UTF-8 would miss.
        QString typed = QString::fromStdString(rs.text("AnsSel")).toUpper();
        QString right = QString::fromStdString(rs.text("Answer")).toUpper();
        if (typed != right) return false;
    }
    return true;
}

// The first box in use decides whether a fill-in question is answered, whatever the others hold.
bool firstBoxFilled(Database& db, std::string_view sql, int qid)
{
    // The caller's SQL decides which box is first, through its ORDER BY; only the first row is
    // looked at.
    auto rs = db.query(sql, {qid});
    return !rs.eof() && !rs.text(0).empty();
}

// Testlets and simlets earn the fraction of their sub-questions answered
// right; a missing or zero sub-question count earns nothing and is wrong.
Judgement subQuestionCredit(Database& db, std::string_view countSql, std::string_view sumSql, int qid)
{
    // known and partial are set before the count is checked, so the early return still reports a
    // judged question, with credit 0 and correct false.
    Judgement j;
    j.known = true;
    j.partial = true;
    long long n = db.scalar(countSql, {qid}).toInt();
    long long s = db.scalar(sumSql, {qid}).toInt();
    if (n <= 0) return j;
    // Full marks are needed for correct, while credit is the share: 3 right of 4 gives correct
    // false and credit 0.75. The casts keep the division from being done in integers, which would
    // give 0 here.
    j.correct = (s == n);
    j.credit = static_cast<double>(s) / static_cast<double>(n);
    return j;
}

// ---- What reading a result line puts back

void restoreOptionPosition(Database& db, const ReadRecord& r, const FieldValue& v)
{
    // The position comes from the reader's running option counter, not from the line itself, so
    // the options come back in the order the file lists them across all its questions.
    addAnswerPosition(db, r.position, v.number, r.qid);
}

// Adds a row per chosen option. Insertion order counts, because single-choice judging and the
// writer both read AnsSelected by rowid; the table must have been emptied first or old choices
// would mix with the restored ones.
void restoreChoice(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {r.qid, v.number});
}

// The file lists only the commands that were typed, so this can only switch CmdTyped on. The
// others are 0 because the reopen reset cleared the whole column beforehand.
void restoreCommandTyped(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND [Index] = ?", {r.qid, v.number});
}

// Hangs on the "ansrand" line and finds its row by the "ansid" read just before it in the same
// answer row.
void restoreBlankOrder(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?", {v.number, r.qid, r.number("ansid")});
}

// Writes 0 as well as real placements, so an empty blank in the file also overwrites whatever the
// table held.
void restoreBlank(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?", {v.number, r.qid, r.number("ansid")});
}

// Limited to visible rows, matching the query that wrote them; a hidden row with the same AnsSrNo
// is left alone.
void restorePictureOrder(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
               {v.number, r.qid, r.number("ansid")});
}

void restorePicturePlacement(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
               {v.number, r.qid, r.number("ansid")});
}

// DragNDrop is also the table of the older drag kind; the question id keeps this update to the one
// matching question.
void restoreMatch(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ? AND Ansctlvisible = 1",
               {v.number, r.qid, r.number("ansid")});
}

// Stores the typed text as it was read. Letter case is kept here and evened out only when the
// answer is judged.
void restoreTextFill(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
               {v.text, r.qid, r.number("ansid")});
}

void restorePictureFill(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND CtlVisible = 1",
               {v.text, r.qid, r.number("ansid")});
}

// A row is known by sub-question and option together, since option numbers recur under each
// sub-question. Both lines come before "anssel" in the form, so both are in the record by now.
void restoreTestletChoice(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE Testlet_ScAns SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?",
               {v.number, r.qid, r.number("scsubqid"), r.number("ansid")});
}

void restoreSimletChoice(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("UPDATE Simlet_Ans SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?",
               {v.number, r.qid, r.number("simsubqid"), r.number("ansid")});
}

// Here the value read is the node and the record supplies the answer placed under it; each line
// adds one link.
void restoreTreeLink(Database& db, const ReadRecord& r, const FieldValue& v)
{
    db.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)", {r.qid, v.number, r.number("ansid")});
}

// The file does not hold whether the marker lies in the correct area: it is
// worked out again from ImgCoord.
void restoreMarker(Database& db, const ReadRecord& r, const FieldValue& v)
{
    // Hangs on "Path", the last line of a marker, when the other six values are in the record.
    // CtlWidth and CtlHeight of ImgCoord serve as the upper bounds of the position, not as sizes
    // added to it: with CtlLeft 100 and CtlWidth 300, a marker at Left 250 lies inside across, and
    // the edges count as inside. Only the first 'Image' row is tested; without one, COALESCE gives
    // 0.
    db.execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, COALESCE((SELECT CASE WHEN CtlLeft <= ?4 AND ?4 <= CtlWidth "
               "AND CtlTop <= ?3 AND ?3 <= CtlHeight THEN 1 ELSE 0 END FROM ImgCoord "
               "WHERE QID = ?7 AND CtlType = 'Image' ORDER BY rowid LIMIT 1), 0))",
               {r.text("Name"), r.text("Type"), r.real("Top"), r.real("Left"), r.real("Width"), r.real("Height"), r.qid,
                v.text});
}

// ---- The form of the kinds that share one

ResultForm choiceForm(FieldKind choice)
{
    // Two row queries make one record: all options in display order, then the choices. The choices
    // must follow, because a choice is checked against the options already listed in the record.
    // The parameter is the only difference between the two kinds: OneChoice or Choice.
    return {{{"ansid", " : ", FieldKind::Option, restoreOptionPosition},
             {"selansid", " : ", choice, restoreChoice}},
            {{"SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY [Index], rowid", {"ansid"}},
             {"SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid", {"selansid"}}}};
}

ResultForm fillForm(void (*restore)(Database&, const ReadRecord&, const FieldValue&), std::string_view sql)
{
    // "answer" has no restore and is Unread, so the correct text in the file cannot alter the
    // bank. The SQL must deliver its three columns in the order of the keys.
    return {{{"ansid", ":", FieldKind::Option},
             {"answer", ":", FieldKind::Unread},
             {"anssel", ":", FieldKind::Text, restore}},
            {{sql, {"ansid", "answer", "anssel"}}}};
}

// Entries must stand in the order of the enum, because kindEntry uses the enum value as the index.
// An entry left out would still compile, with the last element of the array empty and its function
// pointers null.
std::array<KindEntry, kQuestionKindCount> makeKinds()
{
    // Each entry is filled by position: kind, code, judge, answered, holding queries, result form,
    // new-test reset, reopen reset. The reopen reset may clear less than the new-test one where
    // the file itself writes a value for the column.
    return {{
        {QuestionKind::SingleChoice, "S",
         [](Database& db, int qid) { return verdict(isSingleChoiceCorrect(db, qid)); },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM AnsSelected WHERE QId = ? LIMIT 1", qid); },
         {"SELECT [Index] FROM Answers WHERE QId = ?", {}, {}},
         choiceForm(FieldKind::OneChoice),
         {"DELETE FROM AnsSelected"},
         {"DELETE FROM AnsIds", "DELETE FROM AnsSelected"}},
        {QuestionKind::MultipleChoice, "M",
         [](Database& db, int qid) { return verdict(isMultipleChoiceCorrect(db, qid)); },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM AnsSelected WHERE QId = ? LIMIT 1", qid); },
         {"SELECT [Index] FROM Answers WHERE QId = ?", {}, {}},
         choiceForm(FieldKind::Choice),
         {"DELETE FROM AnsSelected"},
         {"DELETE FROM AnsIds", "DELETE FROM AnsSelected"}},
        {QuestionKind::Simulation, "SIM",
         [](Database& db, int qid) {
             // Rows whose command is the "not applicable" word are left out of both numbers. With
             // 3 real commands and 2 typed, 3 and 2 differ and the answer is wrong; with none,
             // both are 0 and it is right. COALESCE is needed because SUM over no rows is Null.
             auto rs = db.query("SELECT COUNT(*), COALESCE(SUM(CASE WHEN CmdTyped = 1 THEN 1 ELSE 0 END), 0) "
                                "FROM Simulator_commands WHERE QId = ? AND Command <> ?", {qid, kNotApplicable});
             return verdict(rs.integer(0) == rs.integer(1));
         },
         [](Database& db, int qid) {
             return exists(db, "SELECT 1 FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 LIMIT 1", qid);
         },
         {"SELECT [Index] FROM Simulator_commands WHERE QId = ?", {}, {}},
         {{{"ansid", " : ", FieldKind::Option, restoreCommandTyped}},
          {{"SELECT [Index] FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 ORDER BY [Index], rowid", {"ansid"}}}},
         {"UPDATE Simulator_commands SET CmdTyped = 0"},
         {"UPDATE Simulator_commands SET CmdTyped = 0"}},
        {QuestionKind::OlderDrag, "D",
         [](Database& db, int qid) {
             // Looks for a counterexample: one row whose selection differs from its own Index
             // makes the question wrong. This kind has no holding queries and an empty form, so
             // its result record has no answer lines.
             return verdict(!exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsSel <> [Index] LIMIT 1", qid));
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsSel <> 0 LIMIT 1", qid); },
         {},
         {},
         {"UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0"},
         {"UPDATE DragNDrop SET AnsSel = 0"}},
        {QuestionKind::DragBlanks, "DT",
         [](Database& db, int qid) {
             // A row with dispcoranssrno 0 expects nothing particular and is skipped, whatever was
             // dropped there. Where 3 is expected, an AnsSel of 0 (left empty) is as wrong as a 2.
             return verdict(!exists(db, "SELECT 1 FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 "
                                        "AND AnsSel <> dispcoranssrno LIMIT 1", qid));
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM dragdroptype WHERE QID = ? AND AnsSel <> 0 LIMIT 1", qid); },
         {"SELECT AnsSrNo FROM dragdroptype WHERE QID = ?", {}, {}},
         {{{"ansid", " : ", FieldKind::Option},
           {"ansrand", " : ", FieldKind::Placement, restoreBlankOrder},
           {"anssel", " : ", FieldKind::Placement, restoreBlank}},
          {{"SELECT AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
            {"ansid", "ansrand", "anssel"}}}},
         {"UPDATE dragdroptype SET AnsRnd = 0, AnsSel = 0"},
         {"UPDATE dragdroptype SET AnsRnd = 0"}},
        {QuestionKind::Matching, "DT2",
         [](Database& db, int qid) { return verdict(isMatchingCorrect(db, qid)); },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM DragNDrop WHERE QId = ? AND AnsSel <> 0 LIMIT 1", qid); },
         {"SELECT AnsSrNo FROM DragNDrop WHERE QId = ?", {}, {}},
         {{{"ansid", ":", FieldKind::Option},
           {"anssel", ":", FieldKind::Placement, restoreMatch}},
          {{"SELECT AnsSrNo, AnsSel FROM DragNDrop WHERE QId = ? AND Ansctlvisible = 1 ORDER BY AnsSrNo, rowid",
            {"ansid", "anssel"}}}},
         {"UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0"},
         {"UPDATE DragNDrop SET AnsSel = 0"}},
        {QuestionKind::PictureDrag, "DT1",
         [](Database& db, int qid) {
             // Same rule as for the text blanks, on the picture table: only rows with an expected
             // number are judged.
             return verdict(!exists(db, "SELECT 1 FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 "
                                        "AND AnsSel <> Dispcoranssrno LIMIT 1", qid));
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM DragDropType1 WHERE QID = ? AND AnsSel <> 0 LIMIT 1", qid); },
         {"SELECT AnsSrNo FROM DragDropType1 WHERE QID = ?", {}, {}},
         {{{"ansid", ":", FieldKind::Option},
           {"ansrand", ":", FieldKind::Placement, restorePictureOrder},
           {"anssel", ":", FieldKind::Placement, restorePicturePlacement}},
          {{"SELECT AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
            {"ansid", "ansrand", "anssel"}}}},
         {"UPDATE DragDropType1 SET AnsRnd = 0, AnsSel = 0"},
         {"UPDATE DragDropType1 SET AnsRnd = 0"}},
        {QuestionKind::FillText, "F1",
         [](Database& db, int qid) {
             // Only visible boxes are compared, the same rows that the form writes and restores.
             return verdict(fillInMatches(db, "SELECT Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1", qid));
         },
         [](Database& db, int qid) {
             return firstBoxFilled(db, "SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid LIMIT 1", qid);
         },
         {"SELECT AnsSrNo FROM FillNBlankType1 WHERE QID = ?", {}, {}},
         fillForm(restoreTextFill,
                  "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid"),
         {"UPDATE FillNBlankType1 SET AnsSel = NULL"},
         {"UPDATE FillNBlankType1 SET AnsSel = NULL"}},
        {QuestionKind::FillPicture, "F2",
         [](Database& db, int qid) {
             return verdict(fillInMatches(db, "SELECT Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1", qid));
         },
         [](Database& db, int qid) {
             return firstBoxFilled(db, "SELECT AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid LIMIT 1", qid);
         },
         {"SELECT AnsSrNo FROM FillNBlankType2 WHERE QID = ?", {}, {}},
         fillForm(restorePictureFill,
                  "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid"),
         {"UPDATE FillNBlankType2 SET AnsSel = NULL"},
         {"UPDATE FillNBlankType2 SET AnsSel = NULL"}},
        {QuestionKind::Hotspot, "HS",
         [](Database& db, int qid) {
             // The oldest marker by rowid is the one judged, and no marker means wrong. AnsCor was
             // settled when the marker was stored, so moving the area in ImgCoord does not change
             // the verdict of an existing row.
             auto rs = db.query("SELECT AnsCor FROM HsIconCoord WHERE QID = ? ORDER BY rowid LIMIT 1", {qid});
             return verdict(!rs.eof() && rs[0].toBool());
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM HsIconCoord WHERE QID = ? LIMIT 1", qid); },
         {},
         {{{"Name", ":", FieldKind::Text},
           {"Type", ":", FieldKind::Text},
           {"Top", ":", FieldKind::Coordinate},
           {"Left", ":", FieldKind::Coordinate},
           {"Width", ":", FieldKind::Coordinate},
           {"Height", ":", FieldKind::Coordinate},
           {"Path", ":", FieldKind::Text, restoreMarker}},
          {{"SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ? ORDER BY rowid",
            {"Name", "Type", "Top", "Left", "Width", "Height", "Path"}}}},
         {"DELETE FROM HsIconCoord"},
         {"DELETE FROM HsIconCoord"}},
        {QuestionKind::Testlet, "TL",
         [](Database& db, int qid) {
             // Judges from the stored scores, not from AnsSel, so the sub-question scores must be
             // up to date before this is called.
             return subQuestionCredit(db, "SELECT NoofQus FROM Testlet_ScmQus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                                      "SELECT COALESCE(SUM(score), 0) FROM Testlet_ScSubQus WHERE Qid = ? AND score <> 0", qid);
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM Testlet_ScAns WHERE Qid = ? AND AnsSel <> 0 LIMIT 1", qid); },
         {"SELECT AnsId FROM Testlet_ScAns WHERE Qid = ?", "SELECT SubQid, AnsId FROM Testlet_ScAns WHERE Qid = ?", {}},
         {{{"ansid", ":", FieldKind::PartOption},
           {"scsubqid", ":", FieldKind::SubQuestion},
           {"anssel", ":", FieldKind::SubChoice, restoreTestletChoice}},
          {{"SELECT AnsId, SubQid, AnsSel FROM Testlet_ScAns WHERE Qid = ? ORDER BY rowid", {"ansid", "scsubqid", "anssel"}}}},
         {"UPDATE Testlet_ScAns SET AnsSel = 0", "UPDATE Testlet_ScSubQus SET score = 0"},
         {"UPDATE Testlet_ScAns SET AnsSel = 0"}},
        {QuestionKind::Simlet, "SML",
         [](Database& db, int qid) {
             return subQuestionCredit(db, "SELECT noofqus FROM Simlet_Mqus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                                      "SELECT COALESCE(SUM(Score), 0) FROM Simlet_SubQus WHERE Qid = ? AND Score <> 0", qid);
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM Simlet_Ans WHERE Qid = ? AND AnsSel <> 0 LIMIT 1", qid); },
         {"SELECT AnsId FROM Simlet_Ans WHERE Qid = ?", "SELECT SubQid, AnsId FROM Simlet_Ans WHERE Qid = ?", {}},
         {{{"ansid", ":", FieldKind::PartOption},
           {"simsubqid", ":", FieldKind::SubQuestion},
           {"anssel", ":", FieldKind::SubChoice, restoreSimletChoice}},
          {{"SELECT AnsId, SubQid, AnsSel FROM Simlet_Ans WHERE Qid = ? ORDER BY rowid", {"ansid", "simsubqid", "anssel"}}}},
         {"UPDATE Simlet_Ans SET AnsSel = 0", "UPDATE Simlet_SubQus SET Score = 0"},
         {"UPDATE Simlet_Ans SET AnsSel = 0"}},
        {QuestionKind::TreeView, "TW",
         // Every correct placement made and no other: an answer under a node
         // it does not belong to makes the tree wrong.
         [](Database& db, int qid) {
             // Two searches compare the sets of (node, answer) pairs both ways: the first finds a
             // required pair that was not made, the second a made pair that is not required. If
             // only (5, 2) is required and the candidate made (5, 2) and (7, 2), the first finds
             // nothing but the second finds (7, 2), so the tree is wrong.
             return verdict(!exists(db, "SELECT 1 FROM NodeAns n WHERE n.QId = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM TvwAnsSelected t WHERE t.Qid = n.QId AND t.LinkNodeid = n.LinkNodeId "
                                        "AND t.AnsId = n.AnsId) LIMIT 1", qid) &&
                            !exists(db, "SELECT 1 FROM TvwAnsSelected t WHERE t.Qid = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM NodeAns n WHERE n.QId = t.Qid AND n.LinkNodeId = t.LinkNodeid "
                                        "AND n.AnsId = t.AnsId) LIMIT 1", qid));
         },
         [](Database& db, int qid) { return exists(db, "SELECT 1 FROM TvwAnsSelected WHERE Qid = ? LIMIT 1", qid); },
         {"SELECT AnsId FROM NodeAns WHERE QId = ?", {},
          "SELECT Nodeid FROM NodeQus WHERE Qid = ?1 UNION SELECT LinkNodeId FROM NodeAns WHERE QId = ?1"},
         {{{"ansid", ":", FieldKind::PartOption},
           {"linknodeid", ":", FieldKind::Node, restoreTreeLink}},
          {{"SELECT AnsId, LinkNodeid FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid", {"ansid", "linknodeid"}}}},
         {"DELETE FROM TvwAnsSelected"},
         {"DELETE FROM TvwAnsSelected"}},
    }};
}

} // namespace

const std::array<KindEntry, kQuestionKindCount>& questionKinds()
{
    // Built on the first call and kept until the program ends, so references and pointers into the
    // table may be held.
    static const auto kinds = makeKinds();
    return kinds;
}

// The index is not checked; it relies on the table keeping the order of the enum.
const KindEntry& kindEntry(QuestionKind kind) { return questionKinds()[static_cast<std::size_t>(kind)]; }

const KindEntry* kindOfCode(std::string_view code)
{
    // Compares the whole code, so "DT" does not catch "DT1" or "DT2". Callers must allow for
    // nullptr when the code comes from outside the program.
    for (const auto& e : questionKinds())
        if (e.code == code) return &e;
    return nullptr;
}

const std::array<ResultField, 2>& resultHeadFields()
{
    // Neither field has a restore: they identify the record and put nothing back by themselves.
    static const std::array<ResultField, 2> head = {{{"qid", " : ", FieldKind::Question},
                                                     {"qtype", " : ", FieldKind::KindCode}}};
    return head;
}

void resetAnswers(Database& db, AnswerReset when)
{
    // Holds the statements already run, compared by their text. "DELETE FROM AnsSelected" stands
    // under both choice kinds but runs once; two wordings of the same statement would both run.
    std::set<std::string_view> done;
    // All the resets share one transaction, committed only after the last statement, so the answer
    // tables are cleared together.
    platform::db::JoinedTransaction tx(db);
    // The statements have no WHERE clause, so they touch every question in the table, not just
    // those of one test.
    for (const auto& entry : questionKinds())
        for (const auto sql : when == AnswerReset::NewTest ? entry.newTestReset : entry.reopenReset)
            if (done.insert(sql).second) db.execute(sql);
    tx.commit();
}

QuestionHoldings questionHoldings(Database& db, const KindEntry& entry, int qid)
{
    QuestionHoldings h;
    auto numbers = [&](std::string_view sql, std::set<int>& into) {
        // An empty query means the kind holds nothing of this sort, and the set stays empty.
        if (sql.empty()) return;
        // Null numbers are skipped, and the set folds duplicates, as when a testlet repeats option
        // 1 under several sub-questions.
        for (auto rs = db.query(sql, {qid}); !rs.eof(); rs.moveNext())
            if (!rs[0].isNull()) into.insert(static_cast<int>(rs.integer(0)));
    };
    numbers(entry.holds.options, h.options);
    // For a tree, the query unites the nodes of NodeQus with those named in NodeAns, so a node
    // known only from the answers is accepted too. It uses ?1 twice, which lets the single bound
    // id serve both halves.
    numbers(entry.holds.nodes, h.nodes);
    if (!entry.holds.subOptions.empty()) {
        // Sub-questions are gathered from the option rows. Rows (1, 1), (1, 2) and (2, 1) give
        // sub-questions 1 and 2 and three pairs; the pairs show that option 2 belongs to
        // sub-question 1 but not to 2, which the plain option set cannot.
        for (auto rs = db.query(entry.holds.subOptions, {qid}); !rs.eof(); rs.moveNext()) {
            const int sub = static_cast<int>(rs.integer(0));
            h.subQuestions.insert(sub);
            h.subOptions.emplace(sub, static_cast<int>(rs.integer(1)));
        }
    }
    return h;
}

} // namespace quillor::bank
