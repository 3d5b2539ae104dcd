#include "db/Database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

using namespace platform::db;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() : path(fs::temp_directory_path() / ("qdb-" + std::to_string(::getpid()) + "-" + std::to_string(rand())))
    {
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(Database, BoundParametersKeepQuotesAsData)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE User (UserName TEXT COLLATE NOCASE, Pwd TEXT)");
    const std::string hostile = "x' OR '1'='1";
    db->execute("INSERT INTO User VALUES (?, ?)", {hostile, "p"});
    EXPECT_EQ(db->scalar("SELECT count(*) FROM User WHERE UserName = ?", {"X' or '1'='1"}).toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM User WHERE UserName = ?", {"x"}).toInt(), 0);
}

TEST(Database, RecordsetWalksInStoredOrderAndReadsByNameOrPosition)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t ([Index] INTEGER, Name TEXT)");
    for (int i : {3, 1, 2}) db->execute("INSERT INTO t VALUES (?, ?)", {i, "n" + std::to_string(i)});
    auto rs = db->query("SELECT * FROM t ORDER BY rowid");
    std::vector<long long> seen;
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text("name"), "n" + std::to_string(rs.integer(0)));
        seen.push_back(rs.integer("INDEX"));
    }
    EXPECT_EQ(seen, (std::vector<long long>{3, 1, 2}));
    EXPECT_THROW(rs[0], DbError);            // past the end
    rs.moveFirst();
    EXPECT_THROW(rs["missing"], DbError);
}

TEST(Database, ValueConversionsFollowLooseTyping)
{
    EXPECT_EQ(Value().toInt(), 0);
    EXPECT_EQ(Value().toString(), "");
    EXPECT_EQ(Value(" 42 ").toInt(), 42);
    EXPECT_EQ(Value("abc").toInt(), 0);
    EXPECT_EQ(Value(2.0).toString(), "2");
    EXPECT_EQ(Value(-1).toBool(), true);
    EXPECT_EQ(Value(0).toBool(), false);
}

TEST(Database, RealsBeyondTheIntegerRangeAreHeldAtItsEnds)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct { Value value; std::int64_t integer; } cases[] = {
        {Value(1e308), kMax}, {Value(-1e308), kMin}, {Value(9223372036854775808.0), kMax},
        {Value(std::numeric_limits<double>::infinity()), kMax}, {Value(std::nan("")), 0},
        {Value("1e300"), kMax}, {Value(" -1e19 "), kMin}, {Value(-2.9), -2}, {Value(9.2e18), 9200000000000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toInt(), c.integer) << c.value.toString();
    // A stored real read back as an integer or a truth value.
    auto db = Database::memory();
    db->execute("CREATE TABLE t (v INTEGER)");
    db->execute("INSERT INTO t VALUES (1e308)");
    EXPECT_EQ(db->scalar("SELECT v FROM t").toInt(), kMax);
    EXPECT_TRUE(db->scalar("SELECT v FROM t").toBool());
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t (v INTEGER)");
    {
        Transaction tx(*db);
        db->execute("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        Transaction tx(*db);
        db->execute("INSERT INTO t VALUES (1)");
        tx.commit();
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST(Database, JoinedTransactionLeavesTheOuterOneInControl)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t (v INTEGER)");
    {
        // Alone it is a transaction of its own: rolled back unless committed.
        JoinedTransaction tx(*db);
        EXPECT_TRUE(tx.ownsTransaction());
        db->execute("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        // Inside an open transaction its commit commits nothing and its end
        // rolls nothing back: the outer rollback takes both writes away.
        Transaction outer(*db);
        db->execute("INSERT INTO t VALUES (1)");
        {
            JoinedTransaction inner(*db);
            EXPECT_FALSE(inner.ownsTransaction());
            db->execute("INSERT INTO t VALUES (2)");
            inner.commit();
            EXPECT_TRUE(db->inTransaction());
        }
        {
            JoinedTransaction abandoned(*db);
            db->execute("INSERT INTO t VALUES (3)");
        }
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 3);
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 0);
}

// Inside an open transaction a nested one is a savepoint: it takes back only
// its own writes, the outer transaction goes on, and the generation moves on
// when writes were taken back (what was derived from them no longer holds)
// and stays when there were none. Alone it is a transaction of its own.
TEST(Database, NestedTransactionTakesBackOnlyItsOwnWrites)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t (v INTEGER)");
    auto count = [&] { return db->scalar("SELECT count(*) FROM t").toInt(); };
    {
        NestedTransaction alone(*db);
        db->execute("INSERT INTO t VALUES (1)");
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(), 0);
    {
        Transaction outer(*db);
        db->execute("INSERT INTO t VALUES (1)");
        {
            NestedTransaction refused(*db);
            db->execute("INSERT INTO t VALUES (2)");
            const auto written = db->changeGeneration();
            refused.undo();
            EXPECT_EQ(count(), 1);
            EXPECT_NE(db->changeGeneration(), written);
            // Still open after undo(): a later write is its own again.
            db->execute("INSERT INTO t VALUES (3)");
        }
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(count(), 1);
        const auto quiet = db->changeGeneration();
        {
            NestedTransaction readOnly(*db);
            db->scalar("SELECT count(*) FROM t");
        }
        EXPECT_EQ(db->changeGeneration(), quiet);
        {
            NestedTransaction kept(*db);
            db->execute("INSERT INTO t VALUES (4)");
            kept.commit();
        }
        EXPECT_EQ(count(), 2);
        outer.commit();
    }
    EXPECT_EQ(count(), 2);
}

// The change generation moves with every change of content or schema and with
// the rollback of a write, and stays for everything that changes nothing, so
// that what is derived from the content can be kept under it.
TEST(Database, ChangeGenerationMovesOnlyWithChanges)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t (a INTEGER, b TEXT)");
    db->execute("INSERT INTO t (a, b) VALUES (1, 'x')");
    struct Case {
        const char* what;
        std::function<void(Database&)> run;
        bool moves;
    };
    const Case cases[] = {
        {"query", [](Database& d) { d.query("SELECT * FROM t"); }, false},
        {"scalar", [](Database& d) { d.scalar("SELECT count(*) FROM t"); }, false},
        {"rows one by one", [](Database& d) { d.eachRow("SELECT a FROM t", {}, [](const std::vector<Value>&) {}); }, false},
        {"update of no row", [](Database& d) { d.execute("UPDATE t SET b = 'y' WHERE a = 99"); }, false},
        {"empty transaction", [](Database& d) { Transaction tx(d); tx.commit(); }, false},
        {"empty transaction rolled back", [](Database& d) { Transaction tx(d); }, false},
        {"insert", [](Database& d) { d.execute("INSERT INTO t (a, b) VALUES (2, 'z')"); }, true},
        {"update", [](Database& d) { d.execute("UPDATE t SET b = 'w' WHERE a = 1"); }, true},
        {"delete of every row", [](Database& d) { d.execute("DELETE FROM t"); }, true},
        {"new column", [](Database& d) { d.execute("ALTER TABLE t ADD COLUMN c TEXT"); }, true},
        {"new table", [](Database& d) { d.execute("CREATE TABLE u (x)"); }, true},
        {"script", [](Database& d) { d.executeScript("CREATE TABLE v (x); INSERT INTO v VALUES (1);"); }, true},
        {"copy into it", [](Database& d) { Database::memory()->copyTo(d); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = db->changeGeneration();
        c.run(*db);
        EXPECT_EQ(db->changeGeneration() != before, c.moves);
    }
    // A write rolled back: the generation moves on (never back to the one
    // before the write), as the content is not the written one any more.
    auto fresh = Database::memory();
    fresh->execute("CREATE TABLE t (a)");
    const auto before = fresh->changeGeneration();
    std::uint64_t written = 0;
    {
        Transaction tx(*fresh);
        fresh->execute("INSERT INTO t VALUES (1)");
        written = fresh->changeGeneration();
        EXPECT_NE(written, before);
    }
    EXPECT_EQ(fresh->scalar("SELECT count(*) FROM t").toInt(), 0);
    EXPECT_NE(fresh->changeGeneration(), written);
    EXPECT_NE(fresh->changeGeneration(), before);
    // Two databases never share a generation.
    EXPECT_NE(Database::memory()->changeGeneration(), Database::memory()->changeGeneration());
}

// Rows changed under QuietWrites move the full generation only; anything the
// quiet scope cannot vouch for (schema, script, a rollback of what it wrote)
// moves both, as does every change made outside it.
TEST(Database, QuietWritesMoveOnlyTheFullGeneration)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t (a INTEGER, b TEXT)");
    db->execute("INSERT INTO t (a, b) VALUES (1, 'x')");
    struct Case {
        const char* what;
        std::function<void(Database&)> run;
        bool quiet;  // under QuietWrites
        bool fullMoves, besidesQuietMoves;
    };
    const Case cases[] = {
        {"quiet update", [](Database& d) { d.execute("UPDATE t SET b = 'q' WHERE a = 1"); }, true, true, false},
        {"quiet insert", [](Database& d) { d.execute("INSERT INTO t (a, b) VALUES (5, 'q')"); }, true, true, false},
        {"quiet update of no row", [](Database& d) { d.execute("UPDATE t SET b = 'q' WHERE a = 99"); }, true, false, false},
        {"quiet query", [](Database& d) { d.scalar("SELECT count(*) FROM t"); }, true, false, false},
        {"quiet new column", [](Database& d) { d.execute("ALTER TABLE t ADD COLUMN c TEXT"); }, true, true, true},
        {"quiet script", [](Database& d) { d.executeScript("INSERT INTO t (a) VALUES (7);"); }, true, true, true},
        {"quiet write rolled back", [](Database& d) { Transaction tx(d); d.execute("DELETE FROM t WHERE a = 7"); }, true, true, true},
        {"update", [](Database& d) { d.execute("UPDATE t SET b = 'w' WHERE a = 1"); }, false, true, true},
        {"quiet scope ended, then an update", [](Database& d) {
             { Database::QuietWrites quiet(d); d.execute("UPDATE t SET b = 'v' WHERE a = 1"); }
             d.execute("UPDATE t SET b = 'u' WHERE a = 1");
         }, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto full = db->changeGeneration(), besidesQuiet = db->changeGenerationBesidesQuiet();
        if (c.quiet) {
            Database::QuietWrites quiet(*db);
            c.run(*db);
        } else {
            c.run(*db);
        }
        EXPECT_EQ(db->changeGeneration() != full, c.fullMoves);
        EXPECT_EQ(db->changeGenerationBesidesQuiet() != besidesQuiet, c.besidesQuietMoves);
    }
}

// The rows each statement wrote are told from any generation since the last
// change that was not rows alone; a reader that missed one (a schema change,
// a script, a rollback, a whole table emptied at once) is told nothing.
TEST(Database, RowChangesAreToldUntilSomethingElseChanged)
{
    auto db = Database::memory();
    db->executeScript(
        "CREATE TABLE t (a INTEGER, b TEXT); CREATE TABLE log (x); CREATE UNIQUE INDEX log_x ON log (x);"
        "CREATE TRIGGER t_logged AFTER UPDATE ON t BEGIN INSERT INTO log VALUES (new.a); END;");
    db->execute("INSERT INTO t (a, b) VALUES (1, 'x')");
    db->execute("INSERT INTO t (a, b) VALUES (2, 'y')");
    const auto told = [](const std::vector<Database::RowChange>& rows) {
        std::string text;
        for (const auto& row : rows)
            text += row.table + (row.op == Database::RowOp::Insert ? " I " : row.op == Database::RowOp::Update ? " U " : " D ")
                    + std::to_string(row.rowId) + ";";
        return text;
    };
    struct Case {
        const char* what;
        std::function<void(Database&)> run;
        std::optional<std::string> rows;  // none: nothing is told
    };
    const Case cases[] = {
        {"query", [](Database& d) { d.query("SELECT * FROM t"); }, ""},
        {"update of one row, with its trigger", [](Database& d) { d.execute("UPDATE t SET b = 'w' WHERE a = 2"); },
         "t U 2;log I 1;"},
        {"insert then delete", [](Database& d) {
             d.execute("INSERT INTO t (a, b) VALUES (3, 'z')");
             d.execute("DELETE FROM t WHERE a = 1");
         }, "t I 3;t D 1;"},
        {"transaction committed", [](Database& d) {
             Transaction tx(d);
             d.execute("INSERT INTO log VALUES (9)");
             tx.commit();
         }, "log I 2;"},
        {"quiet update", [](Database& d) {
             Database::QuietWrites quiet(d);
             d.execute("UPDATE log SET x = 8 WHERE x = 9");
         }, ""},
        {"failed statement taken back", [](Database& d) { EXPECT_THROW(d.execute("UPDATE log SET x = 1"), DbError); }, ""},
        {"update after it", [](Database& d) { d.execute("UPDATE t SET b = 'v' WHERE a = 3"); }, "t U 3;log I 3;"},
        // The row a conflict resolved by replacing it removes is told by no
        // hook and counted nowhere: the rows written are unknown then.
        {"row replaced on a conflict", [](Database& d) { d.execute("INSERT OR REPLACE INTO log VALUES (3)"); },
         std::nullopt},
        {"update replacing another row", [](Database& d) { d.execute("UPDATE OR REPLACE log SET x = 1 WHERE x = 8"); },
         std::nullopt},
        {"transaction rolled back", [](Database& d) {
             Transaction tx(d);
             d.execute("INSERT INTO log VALUES (10)");
         }, std::nullopt},
        {"savepoint taken back", [](Database& d) {
             Transaction tx(d);
             {
                 NestedTransaction nested(d);
                 d.execute("INSERT INTO log VALUES (20)");
             }
             tx.commit();
         }, std::nullopt},
        {"whole table emptied", [](Database& d) { d.execute("DELETE FROM log"); }, std::nullopt},
        {"script", [](Database& d) { d.executeScript("INSERT INTO t (a) VALUES (7);"); }, std::nullopt},
        {"copy into it", [](Database& d) { Database::memory()->copyTo(d); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = db->changeGenerationBesidesQuiet();
        c.run(*db);
        const auto rows = db->rowChangesSince(before);
        ASSERT_EQ(rows.has_value(), c.rows.has_value());
        if (rows) EXPECT_EQ(told(*rows), *c.rows);
        // From now on nothing more is told.
        EXPECT_EQ(told(db->rowChangesSince(db->changeGenerationBesidesQuiet()).value()), "");
    }
    // Rows are told from an earlier generation too, each under its statement's.
    auto fresh = Database::memory();
    fresh->execute("CREATE TABLE t (a)");
    const auto start = fresh->changeGenerationBesidesQuiet();
    fresh->execute("INSERT INTO t VALUES (1)");
    const auto middle = fresh->changeGenerationBesidesQuiet();
    fresh->execute("INSERT INTO t VALUES (2)");
    EXPECT_EQ(told(fresh->rowChangesSince(start).value()), "t I 1;t I 2;");
    EXPECT_EQ(told(fresh->rowChangesSince(middle).value()), "t I 2;");
    EXPECT_FALSE(fresh->rowChangesSince(start - 1).has_value()) << "before the database was opened";

    // A long session of writes: the rows written lately are still told, however
    // many were written before them; those of long ago are not.
    std::vector<std::uint64_t> generations;
    for (int k = 0; k < 10000; ++k) {
        generations.push_back(fresh->changeGenerationBesidesQuiet());
        fresh->execute("UPDATE t SET a = ? WHERE rowid = ?", {k, 1 + k % 2});
    }
    EXPECT_EQ(told(fresh->rowChangesSince(generations[9998]).value()), "t U 1;t U 2;");
    EXPECT_EQ(fresh->rowChangesSince(generations[9000]).value().size(), 1000u);
    EXPECT_FALSE(fresh->rowChangesSince(generations[0]).has_value()) << "more rows since than are kept";
    EXPECT_FALSE(fresh->rowChangesSince(start).has_value());
    // One statement writing more rows than are kept leaves them unknown.
    const auto beforeMany = fresh->changeGenerationBesidesQuiet();
    fresh->execute("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 5000) "
                   "INSERT INTO t SELECT k FROM n");
    EXPECT_FALSE(fresh->rowChangesSince(beforeMany).has_value());
}

// What a gathering of the tables read tells: every table a statement run in
// its time reads (joins, subqueries, a count that reads no column), whether
// the statement was prepared then or before, and nothing a write only
// writes. One inside another tells its own, the outer one both.
TEST(Database, TablesReadAreThoseTheStatementsRead)
{
    auto db = Database::memory();
    db->executeScript("CREATE TABLE a (x, y); CREATE TABLE b (x); CREATE TABLE c (x); CREATE TABLE d (x);");
    const auto join = [](const std::vector<std::string>& tables) {
        std::string text;
        for (const auto& table : tables) text += table + ";";
        return text;
    };
    struct Case {
        const char* what;
        std::function<void(Database&)> run;
        const char* tables;
    };
    const Case cases[] = {
        {"nothing run", [](Database&) {}, ""},
        {"one column of one table", [](Database& d) { d.query("SELECT y FROM a"); }, "a;"},
        {"a join", [](Database& d) { d.query("SELECT a.x FROM a JOIN b ON a.x = b.x"); }, "a;b;"},
        {"a subquery", [](Database& d) { d.scalar("SELECT (SELECT count(*) FROM c) FROM d"); }, "c;d;"},
        {"a count reading no column", [](Database& d) { d.scalar("SELECT count(*) FROM c"); }, "c;"},
        {"rows handed one by one", [](Database& d) { d.eachRow("SELECT x FROM d", {}, [](const auto&) {}); }, "d;"},
        {"a statement prepared before, run again", [](Database& d) { d.query("SELECT y FROM a"); }, "a;"},
        {"a write reading no table", [](Database& d) { d.execute("INSERT INTO b VALUES (1)"); }, ""},
        {"a write reading another", [](Database& d) { d.execute("INSERT INTO b SELECT x FROM c"); }, "c;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Database::TablesRead reading(*db);
        c.run(*db);
        EXPECT_EQ(join(reading.tables()), c.tables);
    }
    // Nested: each tells what ran in its time; a value kept from an earlier
    // read stands for the tables it was read from.
    Database::TablesRead outer(*db);
    db->query("SELECT x FROM b");
    {
        Database::TablesRead inner(*db);
        db->query("SELECT x FROM c");
        db->noteTablesRead({"d"});
        EXPECT_EQ(join(inner.tables()), "c;d;");
    }
    db->query("SELECT y FROM a");
    EXPECT_EQ(join(outer.tables()), "a;b;c;d;");
}

TEST(Database, MemoryCopyNeverWritesTheFile)
{
    TempDir dir;
    auto file = (dir.path / "shipped.db").string();
    {
        auto db = Database::open(file, Database::Mode::Create);
        db->execute("CREATE TABLE t (v INTEGER)");
        db->execute("INSERT INTO t VALUES (7)");
    }
    auto before = fs::last_write_time(file);
    auto copy = Database::memoryCopyOf(file);
    copy->execute("DELETE FROM t");
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM t").toInt(), 0);
    auto again = Database::open(file, Database::Mode::ReadOnly);
    EXPECT_EQ(again->scalar("SELECT v FROM t").toInt(), 7);
    EXPECT_EQ(fs::last_write_time(file), before);
}

// A journal left beside a read-only database is a change that did not end:
// SQLite must roll it back before the file can be read, which a copy taken
// for reading cannot do. Said so, naming the journal, not as a file that
// cannot be written.
TEST(Database, AJournalBesideADatabaseCopiedForReadingIsNamed)
{
    TempDir dir;
    auto file = (dir.path / "shipped.db").string();
    {
        auto db = Database::open(file, Database::Mode::Create);
        db->execute("CREATE TABLE t (v INTEGER)");
    }
    std::ofstream(file + "-journal", std::ios::binary) << std::string(200, 'j');
    try {
        Database::memoryCopyOf(file);
        ADD_FAILURE() << "copied";
    } catch (const DbError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"" + file + "-journal\" beside it holds a change that did not end"), std::string::npos)
            << what;
        EXPECT_EQ(what.find("cannot be written"), std::string::npos) << what;
    }
    EXPECT_TRUE(fs::exists(file + "-journal"));
}

// Copies of one file are taken from an image of it read once: each copy must
// still be its own, and must follow the file when it changes on disk (also
// when a quick edit keeps its size and time).
TEST(Database, MemoryCopiesAreIndependentAndFollowTheFile)
{
    auto makeFile = [](const std::string& path, int value) {
        auto db = Database::open(path, Database::Mode::Create);
        db->execute("CREATE TABLE t (v INTEGER)");
        db->execute("INSERT INTO t VALUES (?)", {value});
    };
    TempDir dir;
    auto file = (dir.path / "shipped.db").string();
    makeFile(file, 7);
    auto first = Database::memoryCopyOf(file);
    first->execute("UPDATE t SET v = 1");
    auto second = Database::memoryCopyOf(file);
    EXPECT_EQ(second->scalar("SELECT v FROM t").toInt(), 7);
    EXPECT_EQ(first->scalar("SELECT v FROM t").toInt(), 1);

    Database::open(file)->execute("UPDATE t SET v = 8");
    EXPECT_EQ(Database::memoryCopyOf(file)->scalar("SELECT v FROM t").toInt(), 8);

    auto other = (dir.path / "other.db").string();
    makeFile(other, 9);
    fs::rename(other, file);
    EXPECT_EQ(Database::memoryCopyOf(file)->scalar("SELECT v FROM t").toInt(), 9);

    std::ofstream(file, std::ios::trunc) << "this is not a database, just some text long enough to fill a header......";
    try {
        Database::memoryCopyOf(file);
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("shipped.db"), std::string::npos);
    }
}

// A prepared image is prepared once per version of the file, and copies of
// it are kept apart from plain copies of the same file.
TEST(Database, APreparedImageIsPreparedOncePerVersionOfTheFile)
{
    TempDir dir;
    auto file = (dir.path / "shipped.db").string();
    auto write = [&](int value) {
        auto db = Database::open(file, Database::Mode::Create);
        db->execute("CREATE TABLE IF NOT EXISTS t (v INTEGER)");
        db->execute("DELETE FROM t");
        db->execute("INSERT INTO t VALUES (?)", {value});
    };
    write(7);
    int prepared = 0;
    const auto doubled = [&](Database& image) {
        ++prepared;
        image.execute("UPDATE t SET v = v * 2");
    };
    EXPECT_EQ(Database::memoryCopyOf(file, "doubled", doubled)->scalar("SELECT v FROM t").toInt(), 14);
    auto copy = Database::memoryCopyOf(file, "doubled", doubled);
    copy->execute("UPDATE t SET v = 0");
    EXPECT_EQ(Database::memoryCopyOf(file, "doubled", doubled)->scalar("SELECT v FROM t").toInt(), 14);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(Database::memoryCopyOf(file)->scalar("SELECT v FROM t").toInt(), 7);
    EXPECT_EQ(Database::memoryCopyOf(file, "doubled", doubled)->scalar("SELECT v FROM t").toInt(), 14);

    write(8);
    EXPECT_EQ(Database::memoryCopyOf(file, "doubled", doubled)->scalar("SELECT v FROM t").toInt(), 16);
    EXPECT_EQ(prepared, 2);
}

// An image tells contents apart: two connections written alike give images of
// the same content, however often and in whichever order they are read, and one
// changed value or an added table does not; the image is a database file again.
TEST(Database, ImagesTellContentsApart)
{
    auto build = [] {
        auto db = Database::memory();
        db->execute("CREATE TABLE t (v INTEGER, s TEXT)");
        for (int i = 0; i < 300; ++i) db->execute("INSERT INTO t VALUES (?, ?)", {i, std::string(40, 'a' + i % 26)});
        return db;
    };
    auto a = build();
    auto b = build();
    const std::string imageA = a->image();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Database::sameContent(imageA, b->image()));
    b->execute("UPDATE t SET v = 7 WHERE v = 250");
    EXPECT_FALSE(Database::sameContent(imageA, b->image()));
    auto c = build();
    c->execute("CREATE TABLE added (x)");
    EXPECT_FALSE(Database::sameContent(imageA, c->image()));
    EXPECT_TRUE(Database::sameContent(imageA, build()->image()));

    TempDir dir;
    const auto file = (dir.path / "image.db").string();
    std::ofstream(file, std::ios::binary) << imageA;
    EXPECT_EQ(Database::open(file)->scalar("SELECT sum(v) FROM t").toInt(), 299 * 300 / 2);
}

TEST(Database, OpeningSomethingThatIsNotADatabaseFailsWithTheFileName)
{
    TempDir dir;
    auto file = (dir.path / "junk.mdb").string();
    std::ofstream(file) << "this is not a database, just some text long enough to fill a header......";
    try {
        Database::open(file);
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("junk.mdb"), std::string::npos);
    }
    EXPECT_THROW(Database::open((dir.path / "missing.mdb").string()), DbError);
}

// A request beyond a limit of the database is said as a limit: a user told
// the file is damaged might delete a healthy one.
TEST(Database, ALimitOfTheDatabaseIsNeverWordedAsDamage)
{
    auto db = Database::memory();
    std::string columns = "c0";
    for (int i = 1; i < 2001; ++i) columns += ", c" + std::to_string(i);
    std::string terms = "SELECT 1";
    for (int i = 0; i < 1000; ++i) terms += " UNION ALL SELECT 1";
    const struct { std::string sql; const char* says; } cases[] = {
        {"CREATE TABLE t (" + columns + ")", "cannot hold that many columns in one table (a limit of the database)"},
        {terms, "goes beyond a limit of the database"},
    };
    for (const auto& c : cases) {
        try {
            db->execute(c.sql);
            ADD_FAILURE() << "executed";
        } catch (const DbError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find("damaged"), std::string::npos) << what;
        }
    }
}

TEST(Database, OnlyOneStatementPerCallAndParameterCountChecked)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE t (v INTEGER)");
    EXPECT_THROW(db->execute("DELETE FROM t; DROP TABLE t"), DbError);
    EXPECT_THROW(db->execute("INSERT INTO t VALUES (?)"), DbError);
    EXPECT_TRUE(db->tableExists("T"));
}

// A table of the main database counts whatever its letter case; a view, a
// temporary table, a dropped or never made table do not.
TEST(Database, TableExistsForTablesOfTheMainDatabaseOnly)
{
    auto db = Database::memory();
    db->execute("CREATE TABLE RouterInterface (v INTEGER)");
    db->execute("CREATE TABLE gone (v INTEGER)");
    db->execute("DROP TABLE gone");
    db->execute("CREATE VIEW shown AS SELECT v FROM RouterInterface");
    db->execute("CREATE TEMP TABLE scratch (v INTEGER)");
    const struct { const char* name; bool exists; } cases[] = {
        {"RouterInterface", true}, {"routerinterface", true}, {"ROUTERINTERFACE", true}, {"gone", false},
        {"shown", false},          {"scratch", false},        {"never", false},          {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(db->tableExists(c.name), c.exists) << c.name;
}

TEST(Database, IdentifiersFromDataAreCheckedAndQuoted)
{
    struct Case { const char* name; bool ok; } cases[] = {
        {"R1", true}, {"Router_2", true}, {"SW1", true}, {"", false}, {"1R", false},
        {"R1\"; DROP TABLE t; --", false}, {"R 1", false}, {"R-1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSafeIdentifier(c.name), c.ok) << c.name;
        if (c.ok) EXPECT_EQ(quoteIdentifier(c.name), std::string("\"") + c.name + "\"");
        else EXPECT_THROW(quoteIdentifier(c.name), DbError) << c.name;
    }
}
