/*
 * Runs the shared SQL on the question bank and turns the rows into plain structs, vectors and
 * counts. Nothing is kept between calls, so each result shows the tables as they were when read.
 * The functions that write several tables, or empty Cust_Ques and fill it again, put their
 * statements in one JoinedTransaction and finish with commit. User and category names are compared
 * by the database with NOCASE, which folds ASCII letters only.
 */
#include "bank/BankTables.h"
#include "bank/QuestionKind.h"

namespace quillor::bank {

using platform::db::Params;
using platform::db::Recordset;
using platform::db::JoinedTransaction;
using platform::db::Value;

namespace {

// Serves both configuration tables: with the suffix "Def" the field NofQues is read from the
// column NofQuesDef, with an empty suffix from NofQues. The Index column is not carried over, so a
// caller cannot tell from the result which row it got.
AdminConfigRow rowFrom(const Recordset& rs, const std::string& suffix)
{
    auto i = [&](const char* c) { return rs.integer(std::string(c) + suffix); };
    auto b = [&](const char* c) { return rs[std::string(c) + suffix].toBool(); };
    AdminConfigRow r;
    r.ExamName = rs.text("ExamName" + suffix);
    r.Etype = rs.text("Etype" + suffix);
    r.NofQues = i("NofQues");
    r.PassPercentage = i("PassPercentage");
    r.MaxScore = i("MaxScore");
    r.MaxTime = i("MaxTime");
    r.LearnMode = b("LearnMode");
    r.ExamMode = b("ExamMode");
    r.SimulatorMode = b("SimulatorMode");
    r.BeginScore = i("BeginScore");
    r.IntScore = i("IntScore");
    r.ExpScore = i("ExpScore");
    r.Previous = b("Previous");
    r.Review = b("Review");
    r.Exams = i("Exams");
    return r;
}

int count(Database& db, std::string_view sql, const Params& params = {})
{
    return static_cast<int>(db.scalar(sql, params).toInt());
}

} // namespace

// The two choices can give different rows: if the stored rows have Index 2 and then 1, firstRow
// takes the one with Index 2 and the default takes the other.
std::optional<AdminConfigRow> readAdminConfig(Database& db, bool firstRow)
{
    auto rs = db.query(firstRow ? "SELECT * FROM AdminConfig ORDER BY rowid LIMIT 1"
                                : "SELECT * FROM AdminConfig WHERE [Index] = 1 ORDER BY rowid LIMIT 1");
    if (rs.eof()) return std::nullopt;
    return rowFrom(rs, "");
}

std::optional<AdminConfigRow> readAdminDef(Database& db)
{
    auto rs = db.query("SELECT * FROM AdminDef WHERE [Index] = 1 ORDER BY rowid LIMIT 1");
    if (rs.eof()) return std::nullopt;
    return rowFrom(rs, "Def");
}

int questionCount(Database& db) { return count(db, "SELECT count(*) FROM Questions"); }

int setExamCount(Database& db)
{
    // Integer division drops the remainder: 150 questions give 2 exams and leave 30 over, and
    // fewer than 60 give 0.
    int k = questionCount(db) / kExamBlock;
    JoinedTransaction t(db);
    // Without a WHERE clause both updates reach every row of their table, whatever its Index.
    db.execute("UPDATE AdminDef SET NofQuesDef = ?, ExamsDef = ?", {kExamBlock, k});
    db.execute("UPDATE AdminConfig SET NofQues = ?, Exams = ?", {kExamBlock, k});
    t.commit();
    return k;
}

void clearTest(Database& db)
{
    JoinedTransaction t(db);
    db.execute("DELETE FROM QuestIds");
    db.execute("DELETE FROM AnsIds");
    t.commit();
}

void resetAnswerTables(Database& db)
{
    resetAnswers(db, AnswerReset::NewTest);
}

std::vector<TestQuestion> testQuestions(Database& db)
{
    std::vector<TestQuestion> out;
    auto rs = db.query("SELECT [Index], QId, Attempted, Bookmarked, Incorrect FROM QuestIds ORDER BY [Index]");
    for (; !rs.eof(); rs.moveNext()) {
        TestQuestion q;
        // Columns are read by position here, so the numbers must follow the order of the SELECT
        // list.
        q.Index = static_cast<int>(rs.integer(0));
        q.QId = static_cast<int>(rs.integer(1));
        q.Attempted = rs[2].toBool();
        q.Bookmarked = rs[3].toBool();
        q.Incorrect = rs[4].toBool();
        out.push_back(q);
    }
    return out;
}

std::vector<int> answerOrder(Database& db, int qid)
{
    std::vector<int> out;
    auto rs = db.query("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY [Index]", {qid});
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
    return out;
}

std::vector<std::string> userNames(Database& db)
{
    std::vector<std::string> out;
    auto rs = db.query("SELECT Uname FROM [User] ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs.text(0));
    return out;
}

int userCount(Database& db, const std::string& uname)
{
    return count(db, "SELECT count(*) FROM [User] WHERE Uname = ? COLLATE NOCASE", {uname});
}

// Where several stored names differ only in case, the row stored first wins; nullopt means that no
// user matches.
std::optional<std::string> candidateName(Database& db, const std::string& uname)
{
    auto rs = db.query("SELECT Name FROM [User] WHERE Uname = ? COLLATE NOCASE ORDER BY rowid LIMIT 1", {uname});
    if (rs.eof()) return std::nullopt;
    return rs.text(0);
}

// Does not look for an existing user of that name; userCount answers that beforehand.
void addUser(Database& db, const std::string& uname, const std::string& name)
{
    db.execute("INSERT INTO [User] (Uname, Name, Email, Phone) VALUES (?, ?, 'NA', 'NA')", {uname, name});
}

std::vector<CategoryCount> categoryCounts(Database& db)
{
    std::vector<CategoryCount> out;
    // The count is a subquery for each category, so a category without questions is still listed,
    // with 0; an inner join would drop it.
    auto rs = db.query("SELECT c.[Index], c.CatName, "
                       "(SELECT count(QId) FROM Questions q WHERE q.CatInd = c.[Index]) "
                       "FROM Categories c ORDER BY c.[Index]");
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.integer(0)), rs.text(1), static_cast<int>(rs.integer(2))});
    return out;
}

void saveCustQues(Database& db, const std::vector<std::string>& catNames)
{
    JoinedTransaction t(db);
    db.execute("DELETE FROM Cust_Ques");
    // Questions go in category by category in the order of the names given, and by stored order
    // within each. A name that matches no category adds nothing, and an empty list leaves
    // Cust_Ques empty.
    for (const auto& name : catNames) {
        db.execute("INSERT INTO Cust_Ques (Qid, catind) "
                   "SELECT q.QId, c.[Index] FROM Questions q INNER JOIN Categories c ON c.[Index] = q.CatInd "
                   "WHERE c.CatName = ? COLLATE NOCASE ORDER BY q.rowid",
                   {name});
    }
    t.commit();
}

void saveAllCustQues(Database& db)
{
    JoinedTransaction t(db);
    db.execute("DELETE FROM Cust_Ques");
    // The inner join leaves out questions whose CatInd matches no category. Unlike saveCustQues,
    // the rows follow the stored order of the questions across all categories.
    db.execute("INSERT INTO Cust_Ques (Qid, catind) "
               "SELECT q.QId, c.[Index] FROM Questions q INNER JOIN Categories c ON c.[Index] = q.CatInd "
               "ORDER BY q.rowid");
    t.commit();
}

int custQuesCount(Database& db) { return count(db, "SELECT count(Qid) FROM Cust_Ques"); }
int bookmarkCount(Database& db) { return count(db, "SELECT count(*) FROM BookMark"); }

} // namespace quillor::bank
