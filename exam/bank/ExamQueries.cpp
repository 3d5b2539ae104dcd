/*
 * Turns the steps of a running test into SQL on the question bank. The walk, the marks and the
 * filtered counts all work on QuestIds: filterCondition supplies the condition, positionFrom turns
 * the row found into a TestPosition, and step combines the two for a move in either direction. The
 * text spliced into a statement comes from fixed strings in this code, while question numbers and
 * indexes are bound. Nothing is cached between calls, so a mark written by one function counts in
 * the next filtered read.
 */
#include "bank/ExamQueries.h"
#include "bank/NotApplicable.h"

namespace quillor::bank {

namespace {

int count(Database& db, std::string_view sql, const platform::db::Params& params)
{
    return static_cast<int>(db.scalar(sql, params).toInt());
}

// The result stands right after WHERE, and step puts AND behind it, so each case must be a
// complete condition with no bare OR in it.
const char* filterCondition(QuestionFilter filter)
{
    switch (filter) {
    case QuestionFilter::Bookmarked: return "Bookmarked = 1";
    case QuestionFilter::Unanswered: return "Attempted = 0";
    case QuestionFilter::Incorrect: return "Incorrect = 1";
    // All leaves the switch for the condition "1", which SQLite takes as true for every row;
    // callers can then append AND without a special case.
    case QuestionFilter::All: break;
    }
    return "1";
}

std::optional<TestPosition> positionFrom(platform::db::Recordset rs)
{
    // No row is the normal end of a walk, so it becomes nullopt and not a position of zeros.
    if (rs.eof()) return std::nullopt;
    return TestPosition{static_cast<int>(rs.integer("Index")), static_cast<int>(rs.integer("QId"))};
}

// One filtered step through QuestIds: `comparison` is "[Index] > ?" or
// "[Index] < ?" and `order` the matching direction.
std::optional<TestPosition> step(Database& db, QuestionFilter filter, const char* comparison, const char* order,
                                 int index)
{
    // With bookmarks at 2, 7 and 9, a step forward from 4 takes the lowest index above it, 7. A
    // step back from 9 needs DESC to take 7; in ascending order LIMIT 1 would take 2.
    const std::string sql = std::string("SELECT QId, [Index] FROM QuestIds WHERE ") + filterCondition(filter) +
                            " AND " + comparison + " ORDER BY [Index] " + order + " LIMIT 1";
    return positionFrom(db.query(sql, {index}));
}

const char* bookmarkTableName(BookmarkTable table)
{
    return table == BookmarkTable::Exam ? "BookMarkExam" : "BookMark";
}

} // namespace

std::optional<QuestionHeader> questionHeader(Database& db, int qid)
{
    auto rs = db.query(
        "SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, Questions.QType, Questions.ExhibitPath, "
        "Questions.Expln FROM Categories INNER JOIN Questions ON Categories.[Index] = Questions.CatInd "
        "WHERE Questions.QId = ?",
        {qid});
    if (rs.eof()) return std::nullopt;
    QuestionHeader h;
    h.qid = qid;
    h.categoryName = rs.text("CatName");
    h.text = rs.text("QName");
    h.difficulty = rs.text("DiffLevel");
    h.kind = rs.text("QType");
    // These two are read by position, counted from 0 in the SELECT list above, so a column
    // inserted before them shifts both numbers.
    h.exhibitPath = applicableText(rs[4]);
    h.explanation = applicableText(rs[5]);
    return h;
}

std::optional<std::string> explanation(Database& db, int qid)
{
    auto rs = db.query("SELECT Expln FROM Questions WHERE QId = ?", {qid});
    if (rs.eof()) return std::nullopt;
    std::string text = applicableText(rs[0]);
    if (text.empty()) return std::nullopt;
    return text;
}

std::vector<ChoiceOption> choiceOptions(Database& db, int qid)
{
    // The subquery counts the stored choices instead of joining them, so an option stored twice
    // still comes out as one row. The question number is bound twice, once for the subquery and
    // once for the outer condition.
    auto rs = db.query(
        "SELECT Answers.[Index], Answers.Answer, "
        "(SELECT count(*) FROM AnsSelected WHERE AnsSelected.QId = ? AND AnsSelected.Answer = Answers.[Index]) "
        "FROM AnsIds INNER JOIN Answers ON Answers.[Index] = AnsIds.AnsId AND Answers.QId = AnsIds.Qid "
        "WHERE AnsIds.Qid = ? ORDER BY AnsIds.[Index]",
        {qid, qid});
    std::vector<ChoiceOption> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.integer(0)), rs.text(1), rs.integer(2) != 0});
    return out;
}

std::vector<int> correctOptions(Database& db, int qid)
{
    std::vector<int> out;
    auto rs = db.query("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = 1 ORDER BY [Index]", {qid});
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
    return out;
}

void storeChoice(Database& db, int qid, const std::vector<int>& indexes)
{
    // The old rows go first, so an empty `indexes` leaves the question with no stored choice.
    db.execute("DELETE FROM AnsSelected WHERE QId = ?", {qid});
    for (int index : indexes) db.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {qid, index});
}

void markAttempted(Database& db, int qid) { db.execute("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?", {qid}); }
void markBookmarked(Database& db, int qid) { db.execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId = ?", {qid}); }

void setIncorrect(Database& db, int qid, bool incorrect)
{
    db.execute("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?", {incorrect ? 1 : 0, qid});
}

std::optional<TestPosition> firstQuestion(Database& db, QuestionFilter filter)
{
    const std::string sql = std::string("SELECT QId, [Index] FROM QuestIds WHERE ") + filterCondition(filter) +
                            " ORDER BY [Index] LIMIT 1";
    return positionFrom(db.query(sql));
}

std::optional<TestPosition> nextQuestion(Database& db, QuestionFilter filter, int afterIndex)
{
    // The comparison is strict, so passing the current index does not return the same question
    // again.
    return step(db, filter, "[Index] > ?", "", afterIndex);
}

std::optional<TestPosition> previousQuestion(Database& db, QuestionFilter filter, int beforeIndex)
{
    return step(db, filter, "[Index] < ?", "DESC", beforeIndex);
}

std::optional<TestPosition> questionAt(Database& db, int index)
{
    return positionFrom(db.query("SELECT QId, [Index] FROM QuestIds WHERE [Index] = ? LIMIT 1", {index}));
}

int filteredCount(Database& db, QuestionFilter filter)
{
    return count(db, std::string("SELECT count(*) FROM QuestIds WHERE ") + filterCondition(filter), {});
}

int bookmarkRows(Database& db, BookmarkTable table, int qid)
{
    return count(db, std::string("SELECT count(*) FROM ") + bookmarkTableName(table) + " WHERE QId = ?", {qid});
}

void addBookmark(Database& db, BookmarkTable table, int qid)
{
    if (bookmarkRows(db, table, qid) == 0)
        db.execute(std::string("INSERT INTO ") + bookmarkTableName(table) + " (QId) VALUES (?)", {qid});
}

void removeBookmark(Database& db, BookmarkTable table, int qid)
{
    db.execute(std::string("DELETE FROM ") + bookmarkTableName(table) + " WHERE QId = ?", {qid});
}

void purgeBookmarksAtEnd(Database& db)
{
    db.execute("DELETE FROM BookMark WHERE Deleted = 1");
    db.execute("DELETE FROM BookMarkExam");
}

std::optional<int> storedFontSize(Database& db)
{
    auto rs = db.query("SELECT font_size FROM user_font");
    if (rs.eof()) return std::nullopt;
    return static_cast<int>(rs.integer(0));
}

// Without a row in user_font this changes nothing, and storedFontSize goes on returning nullopt.
void storeFontSize(Database& db, int size) { db.execute("UPDATE user_font SET font_size = ?", {size}); }

std::vector<std::string> transcriptNames(Database& db)
{
    std::vector<std::string> out;
    auto rs = db.query("SELECT Simuresfilename FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL");
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs.text(0));
    return out;
}

// Sets the names to NULL but keeps the rows with their other columns; transcriptNames skips NULL
// and so returns an empty list afterwards.
void clearTranscriptNames(Database& db) { db.execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL"); }

} // namespace quillor::bank
