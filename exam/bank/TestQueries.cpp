/*
 * Runs the queries that build the current test and list it for grading and review. Assembly reads
 * QIds from a source table, then appends to QuestIds and AnsIds at positions taken from
 * nextTestPosition and nextAnswerPosition. The listing functions read QuestIds back, mostly joined
 * with Questions, and differ in order and in which rows the join drops. Source names reach the SQL
 * only through testSourceTable, which maps them to fixed table names.
 */
#include "bank/TestQueries.h"

#include "text/Text.h"

namespace quillor::bank {

using platform::db::DbError;

namespace {

// A table name cannot be a bound parameter, so it is pasted into the statement. An unknown name
// throws here, before any query runs.
std::string sourceTableOrThrow(std::string_view name)
{
    if (auto t = testSourceTable(name)) return *t;
    throw DbError(1, "Unknown question source \"" + std::string(name) + "\"");
}

// An empty table gives Null, read as 0, so the first position is 1; a highest Index of 7 gives 8.
// Nothing is reserved: two calls without an insert between them return the same number.
int nextPosition(Database& db, const char* table)
{
    return static_cast<int>(db.scalar(std::string("SELECT coalesce(max([Index]), 0) FROM ") + table).toInt()) + 1;
}

} // namespace

std::optional<std::string> testSourceTable(std::string_view name)
{
    using platform::text::iequals;
    // Returns the literal, never the caller's spelling, so "QUESTIONS" also comes back as
    // "Questions".
    if (iequals(name, "Questions")) return "Questions";
    if (iequals(name, "BookMark")) return "BookMark";
    if (iequals(name, "cust_ques")) return "Cust_Ques";
    return std::nullopt;
}

std::vector<int> sourceQuestionIds(Database& db, std::string_view sourceName)
{
    std::vector<int> out;
    // A QId that the source holds twice is returned twice, which keeps the length in step with
    // sourceRowCount.
    auto rs = db.query("SELECT QId FROM " + sourceTableOrThrow(sourceName) + " ORDER BY QId");
    out.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
    return out;
}

int sourceRowCount(Database& db, std::string_view sourceName)
{
    return static_cast<int>(db.scalar("SELECT count(*) FROM " + sourceTableOrThrow(sourceName)).toInt());
}

int nextTestPosition(Database& db) { return nextPosition(db, "QuestIds"); }
int nextAnswerPosition(Database& db) { return nextPosition(db, "AnsIds"); }

void addTestQuestion(Database& db, int position, int qid)
{
    // The columns not named here start at their table defaults.
    db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {position, qid});
}

std::optional<std::string> questionKind(Database& db, int qid)
{
    auto q = db.query("SELECT QType FROM Questions WHERE QId = ?", {qid});
    if (q.eof()) return std::nullopt;
    return q.text(0);
}

void addAnswerPosition(Database& db, int position, int ansId, int qid)
{
    db.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)", {position, ansId, qid});
}

std::vector<TestOption> testOptions(Database& db)
{
    std::vector<TestOption> out;
    // The inner join drops questions without rows in Answers, so a question of the test can be
    // absent from the list.
    auto rs = db.query("SELECT q.QId, a.[Index] FROM QuestIds q INNER JOIN Answers a ON a.QId = q.QId "
                       "ORDER BY q.[Index], a.[Index]");
    out.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (const auto& row : rs.rows()) out.push_back({static_cast<int>(row[0].toInt()), static_cast<int>(row[1].toInt())});
    return out;
}

std::vector<TestEntry> testEntries(Database& db)
{
    std::vector<TestEntry> out;
    // Reads QuestIds alone, so a question that is missing from Questions is still listed here,
    // while the joined queries below leave it out.
    auto rs = db.query("SELECT [Index], QId FROM QuestIds ORDER BY [Index], rowid");
    for (; !rs.eof(); rs.moveNext()) out.push_back({static_cast<int>(rs.integer(0)), static_cast<int>(rs.integer(1))});
    return out;
}

std::vector<TestQuestionKind> testQuestionKinds(Database& db)
{
    std::vector<TestQuestionKind> out;
    auto rs = db.query("SELECT QuestIds.QId, Questions.QType FROM QuestIds "
                       "INNER JOIN Questions ON QuestIds.QId = Questions.QId "
                       "ORDER BY QuestIds.[Index], QuestIds.rowid");
    for (; !rs.eof(); rs.moveNext()) out.push_back({static_cast<int>(rs.integer(0)), rs.text(1)});
    return out;
}

std::vector<int> testQuestionsOfKind(Database& db, const std::string& kind)
{
    std::vector<int> out;
    auto rs = db.query("SELECT QuestIds.QId FROM QuestIds INNER JOIN Questions ON QuestIds.QId = Questions.QId "
                       "WHERE Questions.QType = ?",
                       {kind});
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
    return out;
}

std::vector<GradedQuestion> questionsByCategory(Database& db)
{
    std::vector<GradedQuestion> out;
    // Sorting by CatInd first keeps each category in one unbroken run, so a reader can total it in
    // a single pass. If the test order is question 5 (category 2), 9 (category 1), 4 (category 2),
    // the result is 9, 5, 4.
    auto rs = db.query("SELECT Questions.QType, Questions.CatInd, QuestIds.QId FROM QuestIds "
                       "INNER JOIN Questions ON QuestIds.QId = Questions.QId "
                       "ORDER BY Questions.CatInd, QuestIds.[Index], QuestIds.rowid");
    for (; !rs.eof(); rs.moveNext()) out.push_back({rs.text(0), rs.integer(1), static_cast<int>(rs.integer(2))});
    return out;
}

bool anyIncorrect(Database& db)
{
    // One matching row settles the answer, so the search stops there. The marks must be up to date
    // beforehand; for testlets and simlets judgeSubQuestions sets them.
    return !db.query("SELECT 1 FROM QuestIds WHERE Incorrect = 1 LIMIT 1").eof();
}

void clearExamBookmarks(Database& db) { db.execute("DELETE FROM BookMarkExam"); }

std::optional<ListedQuestion> listedQuestion(Database& db, int qid)
{
    // Categories adds no column and serves only as a condition: a question whose CatInd matches no
    // category gives nullopt, although questionKind would still find it.
    auto q = db.query("SELECT Questions.QName, Questions.QType FROM Categories INNER JOIN Questions "
                      "ON Categories.[Index] = Questions.CatInd WHERE Questions.QId = ?",
                      {qid});
    if (q.eof()) return std::nullopt;
    return ListedQuestion{q.text(0), q.text(1)};
}

} // namespace quillor::bank
