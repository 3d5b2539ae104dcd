/*
 * Checks that a finished test can be stored as text and reopened with the same questions, answers
 * and grade. The text cases fill a bank, turn its working tables into text with writeResultText,
 * or clear them with resetWorkingTables and feed text to applyResultText, then compare what the
 * tables hold. The reset comes before the reading, because the questions and options of the
 * reopened test are taken from the text. A refused text must throw a ResultFileError carrying the
 * number of the offending line. The remaining cases cover file names, dates and clock texts, and
 * the clearing of answers for a new test.
 */
#include "BankFixture.h"
#include "Grading.h"
#include "ResultFile.h"
#include "bank/BankTables.h"
#include "bank/QuestionKind.h"
#include "bank/ResultQueries.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

using namespace quillor::grading;
using quillor::grading::testing::BankFixture;

namespace {

// Every answer the working tables hold, in a form that two states can be compared by.
std::string answerState(platform::db::Database& db)
{
    // The ORDER BY clauses make the dumps comparable, since SQL promises no row order without
    // them. AnsIds is compared by its order alone, not by its Index values. Selecting AnsSel IS
    // NULL beside AnsSel keeps a blank never saved apart from one saved as empty text. The
    // Incorrect flag is left out, because grading writes it and it is not an answer.
    const char* queries[] = {
        "SELECT [Index], QId FROM QuestIds ORDER BY [Index]",
        "SELECT Qid, AnsId FROM AnsIds ORDER BY [Index]",
        "SELECT QId, Answer FROM AnsSelected ORDER BY QId, Answer",
        "SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 ORDER BY QID, AnsSrNo",
        "SELECT QId, AnsSrNo, AnsSel FROM DragNDrop ORDER BY QId, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsSel IS NULL, AnsSel FROM FillNBlankType1 ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsSel IS NULL, AnsSel FROM FillNBlankType2 ORDER BY QID, AnsSrNo",
        "SELECT QID, CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath, AnsCor FROM HsIconCoord ORDER BY QID",
        "SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY Qid, LinkNodeid, AnsId",
        "SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY Qid, SubQid, AnsId",
        "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY Qid, SubQid, AnsId",
        "SELECT QId, [Index], CmdTyped FROM Simulator_commands ORDER BY QId, [Index]",
    };
    std::string out;
    for (const char* q : queries) {
        auto rs = db.query(q);
        // The heading is cut at 40 characters, so the two FillNBlank tables get the same one; the
        // fixed order of the queries is what tells their sections apart.
        out += std::string(q).substr(0, 40) + "\n";
        for (; !rs.eof(); rs.moveNext()) {
            // The bar after each value keeps neighbours apart: 1 and 23 give "1|23|", while 12 and
            // 3 give "12|3|".
            for (int i = 0; i < rs.fieldCount(); ++i) out += rs.text(i) + "|";
            out += "\n";
        }
    }
    return out;
}

// What a new test does to the answer tables that reopening does not empty.
void scrambleAnswers(platform::db::Database& db)
{
    // A row that neither the reset nor the reader restores keeps its 9 or 'zz', and so shows up as
    // a difference between two answerState dumps.
    db.execute("UPDATE dragdroptype SET AnsSel = 9, AnsRnd = 9");
    db.execute("UPDATE DragDropType1 SET AnsSel = 9, AnsRnd = 9");
    db.execute("UPDATE DragNDrop SET AnsSel = 9");
    db.execute("UPDATE FillNBlankType1 SET AnsSel = 'zz'");
    db.execute("UPDATE FillNBlankType2 SET AnsSel = 'zz'");
    db.execute("UPDATE Testlet_ScAns SET AnsSel = 9");
    db.execute("UPDATE Simlet_Ans SET AnsSel = 9");
    // Marks even the commands not typed, so a wrongly answered simulation returns to its saved
    // state only if these flags are cleared again.
    db.execute("UPDATE Simulator_commands SET CmdTyped = 1");
    // Question 1 is a single-choice question in the round trip, so no line of the text accounts
    // for this placement; it has to be gone after reopening.
    db.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (1, 1, 1)");
}

} // namespace

TEST(ResultFileNames, BaseNameAndDisplayTexts)
{
    // The date part is month, day and two-digit year without padding, here 3, 7 and 09; the time
    // part is hour and minute, and the seconds are dropped. Without padding, 12 January and 2
    // November both become 11209.
    EXPECT_EQ(resultBaseName("user1", QDate(2009, 3, 7), QTime(14, 5, 9)), "user1_3709_1405");
    // Two different dates give the same date part: the saver makes the name unique.
    EXPECT_EQ(resultBaseName("u", QDate(2009, 1, 12), QTime(9, 1)), resultBaseName("u", QDate(2009, 11, 2), QTime(9, 1)));
    // Only safe characters come from a login name: no folder can be reached through it.
    EXPECT_EQ(fileNameUserPart("../a b\\c:d"), "___a_b_c_d");
    // An empty login name is replaced, so the base name still starts with a user part.
    EXPECT_EQ(fileNameUserPart(""), "user");
    EXPECT_EQ(formatLongDate(QDate(2011, 1, 3)), "3 Jan 2011");
    EXPECT_EQ(formatClock(QTime(9, 5, 7)), "09:05:07");
    // Unlike formatClock, this form does not pad: 5 minutes and 9 seconds stay "5" and "9".
    EXPECT_EQ(formatShortClock(QTime(14, 5, 9)), "14:5:9");
    EXPECT_EQ(parseDate("7 Mar 2009"), QDate(2009, 3, 7));
    EXPECT_EQ(parseDate("2009-03-07"), QDate(2009, 3, 7));
    // The all-digit form with the year last is read month first, so 03-07 is 7 March and not 3
    // July.
    EXPECT_EQ(parseDate("03-07-2009"), QDate(2009, 3, 7));
    EXPECT_EQ(parseTime("14:05:09"), QTime(14, 5, 9));
}

TEST(ResultFileText, ExactBytesOfASmallTest)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    bank.addAnswered(2, "F1", true);
    // A NULL blank is written as "anssel:" with nothing after it, the same line an empty text
    // gives, so the text does not carry the difference.
    db.execute("UPDATE FillNBlankType1 SET AnsSel = NULL WHERE QID = 2 AND AnsSrNo = 2");
    bank.addAnswered(3, "HS", true);
    bank.addAnswered(4, "SIM", false);
    bank.addAnswered(5, "DT2", true);
    bank.addQuestion(6, "TW");
    db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (7, 999)");   // no Questions row: not written
    const std::string expected =
        "qid : 1\r\nqtype : S\r\nansid : 4\r\nansid : 3\r\nansid : 2\r\nansid : 1\r\nselansid : 2\r\n"
        "qid : 2\r\nqtype : F1\r\nansid:1\r\nanswer:ip route\r\nanssel:IP Route\r\nansid:2\r\nanswer:enable\r\nanssel:\r\n"
        "qid : 3\r\nqtype : HS\r\nName:Pichsicon\r\nType:PictureBox\r\nTop:1200\r\nLeft:2400.5\r\nWidth:240\r\n"
        "Height:240\r\nPath:hsicon.gif\r\n"
        "qid : 4\r\nqtype : SIM\r\nansid : 1\r\n"
        "qid : 5\r\nqtype : DT2\r\nansid:1\r\nanssel:1\r\nansid:2\r\nanssel:2\r\nansid:3\r\nanssel:3\r\n"
        "qid : 6\r\nqtype : TW\r\n";
    // Pins the separators as well as the order: the head lines and the options of a choice
    // question use " : ", while the fill-in, hotspot and DT2 lines use a bare ":". Question 6 has
    // no placements and is written as its two head lines alone.
    EXPECT_EQ(writeResultText(db), expected);

    db.execute("DELETE FROM QuestIds");
    EXPECT_EQ(writeResultText(db), "");
}

// Saves, spoils, clears and reopens one right and one wrong question of each listed kind. State,
// text and grade are taken before the scrambling, since afterwards the tables no longer hold them.
TEST(ResultFileText, RoundTripOfEveryKindGivesTheSameAnswersAndGrade)
{
    BankFixture bank;
    auto& db = bank.db();
    int qid = 0;
    for (const char* kind : {"S", "M", "SIM", "DT", "DT2", "DT1", "F1", "F2", "HS", "TL", "SML", "TW"}) {
        bank.addAnswered(++qid, kind, true, 1 + qid % 3);
        bank.addAnswered(++qid, kind, false, 1 + qid % 3);
    }
    auto before = gradeTest(db, GradeOptions{});
    const std::string state = answerState(db);
    const std::string text = writeResultText(db);

    // Without this step the old answers would still stand in the tables that the reset does not
    // empty, and a reader that restored nothing there could pass.
    scrambleAnswers(db);
    quillor::bank::resetWorkingTables(db);
    applyResultText(db, text);
    EXPECT_EQ(answerState(db), state);
    auto after = gradeTest(db, GradeOptions{});
    EXPECT_FLOAT_EQ(after.totalCorrect, before.totalCorrect);
    EXPECT_EQ(after.scores.percent, before.scores.percent);
    ASSERT_EQ(after.categories.size(), before.categories.size());
    for (std::size_t i = 0; i < after.categories.size(); ++i) EXPECT_EQ(after.categories[i].percent, before.categories[i].percent);
    // Writing the reopened test again must give the same bytes, so saving it repeatedly does not
    // drift.
    EXPECT_EQ(writeResultText(db), text);
}

TEST(ResultFileText, ReaderMatchesKeysAndCutsValuesAsTheFormatSays)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "F1", true);
    bank.addAnswered(2, "S", true);
    // The text below fills blanks 1 to 3, while the small test above writes only 1 and 2 for this
    // kind, so all the rows are marked visible first.
    db.execute("UPDATE FillNBlankType1 SET AnsCtlVisible = 1");
    quillor::bank::resetWorkingTables(db);
    // Blanks before a key and around a number are ignored, and a key needs only to begin with the
    // known word, so "qidx : 2" opens question 2. The skipped "Qid : 77" must not end question 1,
    // whose blanks follow it.
    applyResultText(db,
                    "  qid : 1  \r\n"
                    "qtype : F1\r\n"
                    "Qid : 77\r\n"                       // capital Q: no key, skipped
                    "ansid:1\r\n"
                    "anssel: a::b \r\n"                  // a typed text is kept as written, ':' and blanks included
                    "ansid:2\r\n"
                    "anssel:\r\n"                        // empty text, not NULL
                    "ansid:3\r\n"
                    "anssel:  padded \r\n"
                    "qidx : 2\r\n"                       // begins with "qid"
                    "qtype : S\r\n"
                    "ansid : 3\r\n"
                    "ansid : 1\r\n"
                    "selansid : 3 : 9\n");               // cut at its second ':'; a bare LF ends a line too
    auto qs = db.query("SELECT [Index], QId FROM QuestIds ORDER BY [Index]");
    // Two rows, not three: 77 came from a skipped line.
    ASSERT_EQ(qs.recordCount(), 2);
    EXPECT_EQ(qs.integer(1), 1);
    qs.moveNext();
    EXPECT_EQ(qs.integer(1), 2);
    EXPECT_EQ(db.scalar("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 1 AND AnsSrNo = 1").toString(), " a::b ");
    auto blank = db.scalar("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 1 AND AnsSrNo = 2");
    EXPECT_FALSE(blank.isNull());
    EXPECT_EQ(blank.toString(), "");
    EXPECT_EQ(db.scalar("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 1 AND AnsSrNo = 3").toString(), "  padded ");
    // The option counter runs over every "ansid" line: 4 and 5 here, in file order.
    auto ans = db.query("SELECT [Index], AnsId FROM AnsIds ORDER BY [Index]");
    // The three "ansid" lines of question 1 used up 1 to 3 although they name blanks, so the first
    // option of question 2, AnsId 3, gets Index 4.
    ASSERT_EQ(ans.recordCount(), 2);
    EXPECT_EQ(ans.integer(0), 4);
    EXPECT_EQ(ans.integer(1), 3);
    EXPECT_EQ(db.scalar("SELECT Answer FROM AnsSelected WHERE QId = 2").toInt(), 3);
}

TEST(ResultFileText, MalformedLinesAreReportedWithTheirLineNumber)
{
    // Question 1 is of the case's kind, question 2 a single-choice question.
    struct Case { const char* kind; std::string text; int line; };
    // A number of 400 digits is beyond the range of a double, which ends near 1.8e308, so
    // converting it cannot give a usable value.
    const std::string digits400(400, '9');
    // Lines are counted from 1 over the whole text, not per question. In the second "M" case the
    // seventh line is refused because option 1 was listed for question 1, while question 2 has
    // listed none.
    const Case cases[] = {
        {"S", "qid : 1\r\nqtype : S\r\nansid\r\n", 3},          // a key without ':'
        {"S", "qid : one\r\n", 1},                              // not a number
        {"S", "qid : 1\r\nqtype : S\r\nansid : 40000\r\n", 3},  // outside 16 bits
        {"HS", "qid : 1\r\nqtype : HS\r\nTop:abc\r\n", 3},
        // Numbers far out of range are refused before any conversion.
        {"S", "qid : 1e300\r\n", 1},
        {"S", "qid : -1e300\r\n", 1},
        {"S", "qid : 1\r\nqtype : S\r\nselansid : 1e19\r\n", 3},
        {"DT", "qid : 1\r\nqtype : DT\r\nansid : 1\r\nanssel : 99999999999999999999\r\n", 4},
        {"TL", "qid : 1\r\nqtype : TL\r\nansid:1\r\nscsubqid:1\r\nanssel:" + digits400 + " chosen\r\n", 5},
        {"S", "qid : " + digits400 + "\r\n", 1},
        {"HS", "qid : 1\r\nqtype : HS\r\nTop:1e300\r\n", 3},
        {"HS", "qid : 1\r\nqtype : HS\r\nWidth:-1e39\r\n", 3},
        // A choice is an option the question lists, chosen once.
        {"S", "qid : 1\r\nqtype : S\r\nansid : 2\r\nansid : 1\r\nselansid : 3\r\n", 5},
        {"M", "qid : 1\r\nqtype : M\r\nansid : 1\r\nansid : 2\r\nselansid : 1\r\nselansid : 2\r\nselansid : 1\r\n", 7},
        {"M", "qid : 1\r\nqtype : M\r\nansid : 1\r\nselansid : 1\r\nqid : 2\r\nqtype : S\r\nselansid : 1\r\n", 7},
        // A placement is a whole number: nothing or an option.
        {"DT", "qid : 1\r\nqtype : DT\r\nansid : 1\r\nanssel : 2 boxes\r\n", 4},
        // A line that belongs to another kind.
        {"S", "qid : 1\r\nqtype : S\r\nansid : 1\r\nlinknodeid:10\r\n", 4},
    };
    for (const auto& c : cases) {
        // A new bank for each case keeps whatever a refused text left behind out of the next one.
        BankFixture bank;
        bank.addAnswered(1, c.kind, true);
        bank.addAnswered(2, "S", true);
        quillor::bank::resetWorkingTables(bank.db());
        try {
            applyResultText(bank.db(), c.text);
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ResultFileError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
        }
    }
}

namespace {

// A value that the field's declared kind does not admit for the fixture's
// questions (every option, sub-question and node of them lies below 100).
std::optional<std::string> valueOutside(quillor::bank::FieldKind kind)
{
    using quillor::bank::FieldKind;
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a field kind is added.
    switch (kind) {
    case FieldKind::Question: return "999";
    case FieldKind::KindCode: return "X";
    case FieldKind::Option:
    case FieldKind::PartOption:
    case FieldKind::Choice:
    case FieldKind::OneChoice:
    case FieldKind::Placement:
    case FieldKind::SubQuestion:
    case FieldKind::SubChoice:
    case FieldKind::Node: return "999";
    case FieldKind::Coordinate: return "1e7";
    case FieldKind::Text: return "a\x01z";
    // No value is wrong for a line that is not read back; the empty optional tells the caller to
    // expect acceptance instead of an error.
    case FieldKind::Unread: return std::nullopt;
    }
    return "?";
}

} // namespace

// Every line a result file holds, of every kind, has a declared kind, and a
// value outside that kind is refused at its line; a line that is never read
// back changes nothing.
TEST(ResultFileText, EveryDeclaredFieldRefusesAValueOutsideItsKind)
{
    using namespace quillor::bank;
    for (const KindEntry& entry : questionKinds()) {
        SCOPED_TRACE(std::string(entry.code));
        BankFixture bank;
        auto& db = bank.db();
        bank.addAnswered(1, std::string(entry.code), true);
        const std::string text = writeResultText(db);
        const std::string state = answerState(db);

        // Split into lines and find each line's declared field.
        std::vector<std::string> lines;
        // Relies on the text ending in "\r\n": each step moves past the line end just found, and
        // the loop stops exactly at the end of the text.
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t end = text.find("\r\n", pos);
            lines.push_back(text.substr(pos, end - pos));
            pos = end + 2;
        }
        std::set<std::string_view> written;
        // Matches key and separator together, because "ansid : " and "ansid:" are different
        // fields. The head fields shared by all kinds are tried before those of the kind itself.
        auto fieldOf = [&](const std::string& line) -> const ResultField* {
            for (const auto& f : resultHeadFields())
                if (line.rfind(std::string(f.key) + std::string(f.separator), 0) == 0) return &f;
            for (const auto& f : entry.form.fields)
                if (line.rfind(std::string(f.key) + std::string(f.separator), 0) == 0) return &f;
            return nullptr;
        };
        for (const auto& line : lines) {
            const ResultField* f = fieldOf(line);
            ASSERT_NE(f, nullptr) << "a line without a declared kind: " << line;
            written.insert(f->key);
        }
        // The fixture's answer writes every field the kind declares.
        for (const auto& f : entry.form.fields) EXPECT_TRUE(written.count(f.key)) << f.key << " is never written";

        // Damages one line at a time and leaves the others as written, so the reported line can
        // only be the damaged one.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Cannot be null here, since the ASSERT above has already ended the test for a line
            // without a field.
            const ResultField* f = fieldOf(lines[i]);
            std::vector<std::string> damaged = lines;
            const auto bad = valueOutside(f->kind);
            damaged[i] = std::string(f->key) + std::string(f->separator) + bad.value_or("anything at all");
            std::string damagedText;
            for (const auto& l : damaged) damagedText += l + "\r\n";
            // Clears what the previous round read, including the part taken in before a refusal.
            quillor::bank::resetWorkingTables(db);
            if (!bad) {
                applyResultText(db, damagedText);
                EXPECT_EQ(answerState(db), state) << damaged[i];
                continue;
            }
            try {
                applyResultText(db, damagedText);
                ADD_FAILURE() << "accepted: " << damaged[i];
            } catch (const ResultFileError& e) {
                EXPECT_EQ(e.line(), static_cast<int>(i) + 1) << damaged[i] << ": " << e.what();
            }
        }
    }
}

// A new test starts with no answer of any kind.
TEST(ResultFileText, EveryKindsAnswersGoAtANewTest)
{
    using namespace quillor::bank;
    BankFixture bank;
    auto& db = bank.db();
    int qid = 0;
    for (const KindEntry& entry : questionKinds()) {
        bank.addAnswered(++qid, std::string(entry.code), true);
        // Proves that an answer is there before the reset; otherwise a check that always said "not
        // answered" would pass below.
        EXPECT_TRUE(entry.answered(db, qid)) << entry.code;
    }
    resetAnswerTables(db);
    // Restarted so that the second pass pairs each kind with the question number it got in the
    // first; both passes follow the order of questionKinds.
    qid = 0;
    for (const KindEntry& entry : questionKinds()) EXPECT_FALSE(entry.answered(db, ++qid)) << entry.code;
}
