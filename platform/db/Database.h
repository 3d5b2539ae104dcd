#pragma once
// The program's database layer: one SQLite connection, statements whose outside
// values are always bound parameters, materialised recordsets that are read by
// column name or position, and transactions. Failures throw DbError; the windows
// catch it at their event handlers and report it.
#include "db/Value.h"
#include "files/FileStamp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

using Params = std::vector<Value>;

class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
private:
    int code_;
};

// A snapshot of a query's rows with a cursor, in the spirit of a static
// recordset: eof()/moveNext() walking, field access by name (without regard to
// case) or by position.
class Recordset {
public:
    Recordset() = default;
    Recordset(std::vector<std::string> names, std::vector<std::vector<Value>> rows)
        : names_(std::move(names)), rows_(std::move(rows)) {}

    bool eof() const { return pos_ >= rows_.size(); }
    bool bof() const { return rows_.empty(); }
    bool empty() const { return rows_.empty(); }
    void moveNext() { if (pos_ < rows_.size()) ++pos_; }
    void movePrevious() { if (pos_ > 0) --pos_; }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
    void move(std::size_t row) { pos_ = row; }
    std::size_t position() const { return pos_; }
    int recordCount() const { return static_cast<int>(rows_.size()); }

    int fieldCount() const { return static_cast<int>(names_.size()); }
    const std::string& fieldName(int i) const { return names_.at(static_cast<std::size_t>(i)); }
    int fieldIndex(std::string_view name) const;   // -1 when absent

    // Current row. Throw DbError past the end or on an unknown column.
    const Value& operator[](int i) const;
    const Value& operator[](std::string_view name) const;
    std::string text(std::string_view name) const { return (*this)[name].toString(); }
    std::string text(int i) const { return (*this)[i].toString(); }
    std::int64_t integer(std::string_view name) const { return (*this)[name].toInt(); }
    std::int64_t integer(int i) const { return (*this)[i].toInt(); }

    const std::vector<std::vector<Value>>& rows() const { return rows_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
    std::size_t pos_ = 0;
};

class Database {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    // Opens a database file. Throws DbError naming the file when it cannot be
    // opened or is not a database.
    static std::shared_ptr<Database> open(const std::string& path, Mode mode = Mode::ReadWrite);
    // A private in-memory copy of a database file: writes never reach the file.
    // The file is read once while its stamp stays the same; the copy keeps
    // that stamp (imageStamp), read before the file was.
    static std::shared_ptr<Database> memoryCopyOf(const std::string& path);
    // The same, of the file's image as `prepare` leaves it: `prepare` runs
    // once on each image read, and images prepared under another name (or
    // none) are kept apart from it.
    static std::shared_ptr<Database> memoryCopyOf(const std::string& path, const std::string& preparedAs,
                                                  const std::function<void(Database&)>& prepare);
    // An empty in-memory database.
    static std::shared_ptr<Database> memory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with bound parameters (? placeholders); returns the
    // number of changed rows.
    int execute(std::string_view sql, const Params& params = {});
    // Runs a script of several statements without parameters (schema text).
    void executeScript(std::string_view sql);
    Recordset query(std::string_view sql, const Params& params = {});
    // Runs a query and hands its rows to `row` one at a time, as they are
    // read (the values are valid during the call only): a large result is
    // never held whole.
    void eachRow(std::string_view sql, const Params& params, const std::function<void(const std::vector<Value>&)>& row);
    // First column of the first row, or NULL when there is none.
    Value scalar(std::string_view sql, const Params& params = {});
    std::int64_t lastInsertRowId() const;

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Copies this database's content into another open database (backup API).
    void copyTo(Database& target) const;
    // Replaces this database's content with a copy of the given file.
    void loadFrom(const std::string& path);
    // The whole content as the bytes of a database file: two databases whose
    // images are sameContent hold the same schema and rows, stored alike.
    std::string image() const;
    // Calls `use` with the image; the bytes are valid during the call only
    // (which must not read another image). Spares a copy where a look is enough.
    void readImage(const std::function<void(std::string_view)>& use) const;
    // Whether two images are equal but for the header's counters that every
    // write changes (file change counter, schema cookie, version-valid-for):
    // they tell when, not what, and differ between equal copies.
    static bool sameContent(std::string_view a, std::string_view b);

    // A number that changes whenever the content or the schema may have
    // changed: a statement that changed rows or the schema, a script, a copy
    // into this database, a rollback of changes. A statement that changes
    // nothing (a query, an UPDATE that matches no row, a transaction begun
    // and rolled back without writes) leaves it. Numbers are unique in the
    // process and never come back, so what is derived from the content can
    // be kept under the number it was derived at.
    std::uint64_t changeGeneration() const { return generation_; }
    // Like changeGeneration, but a write made while a QuietWrites of this
    // database lives leaves it: what is derived from the content may be kept
    // under this number when the writes it ignores never feed it.
    std::uint64_t changeGenerationBesidesQuiet() const { return loudGeneration_; }

    // While one lives, the rows its database's statements change move
    // changeGeneration only (a write of text nothing is derived from). Any
    // change it cannot vouch for (a schema change, a script, a rollback)
    // still moves both numbers.
    // One row written by a statement (its own or a trigger's), with the
    // generation (changeGenerationBesidesQuiet) its statement moved to.
    enum class RowOp { Insert, Update, Delete };
    struct RowChange {
        std::uint64_t generation = 0;
        std::string table;  // as the database names it
        RowOp op = RowOp::Update;
        std::int64_t rowId = 0;
    };
    // Every row written since the generation (changeGenerationBesidesQuiet)
    // given, oldest first; none when this database cannot say: the number
    // is older than what it keeps, or something changed since that is not
    // a row (a schema change, a script, a copy into it, a rollback) or that
    // it could not follow row by row (a delete of a whole table at once, rows
    // a conflict resolved by replacing them). Writes under QuietWrites are left out,
    // as they are from that generation. What is derived from the content at
    // one generation may be brought up to date from this list; without one
    // it is derived again in full.
    std::optional<std::vector<RowChange>> rowChangesSince(std::uint64_t generation) const;

    class QuietWrites {
    public:
        explicit QuietWrites(Database& db) : db_(db) { ++db_.quietDepth_; }
        ~QuietWrites() { --db_.quietDepth_; }
        QuietWrites(const QuietWrites&) = delete;
        QuietWrites& operator=(const QuietWrites&) = delete;

    private:
        Database& db_;
    };

    // While one lives, the names of the tables the statements run on its
    // database read are gathered (as SQLite tells them when it prepares a
    // statement: every table a query, a subquery or a join reads, a table
    // counted without its columns read included). What is derived from
    // those tables alone holds while no row of them is written, whatever
    // else changes. Several may live at once, one inside another: each
    // gathers what ran while it lived.
    class TablesRead {
    public:
        explicit TablesRead(Database& db);
        ~TablesRead();
        TablesRead(const TablesRead&) = delete;
        TablesRead& operator=(const TablesRead&) = delete;
        // The tables read so far, each once, sorted.
        std::vector<std::string> tables() const;

    private:
        friend class Database;
        Database& db_;
        TablesRead* outer_;
        std::vector<std::size_t> read_;  // places in the database's tableNames_
    };

    // Counts the tables as read by the TablesRead in force (and those
    // around it), as if a statement reading them had run: what a value kept
    // from an earlier read stands for. Nothing while none lives.
    void noteTablesRead(const std::vector<std::string>& tables);

    bool tableExists(std::string_view name);
    // The error for a table this program cannot work without that holds no
    // row, in the sentence a missing table gets.
    DbError emptyTableError(std::string_view table) const;
    // The error for such a table that is missing.
    DbError missingTableError(std::string_view table) const;
    // The same for a table holding a row this program cannot work with;
    // `row` says which and why ("a row whose command is empty").
    DbError damagedTableError(std::string_view table, std::string_view row) const;
    std::vector<std::string> columnNames(std::string_view table);

    const std::string& path() const { return path_; }
    // The stamp of the file image this copy was taken from (memoryCopyOf),
    // so that what is derived from the copy's tables is keyed on the version
    // it holds; none for a database that was opened, loaded or copied into
    // otherwise, or whose file could not be stamped.
    const std::optional<platform::files::FileStamp>& imageStamp() const { return imageStamp_; }
    sqlite3* handle() const { return db_; }

private:
    Database(sqlite3* db, std::string path);
    sqlite3_stmt* prepare(std::string_view sql);
    void bind(sqlite3_stmt* st, const Params& params);
    [[noreturn]] void fail(int rc, std::string_view context) const;
    // Before a statement runs: the count of changed rows so far (and, outside
    // a transaction, the generation a transaction it begins starts from).
    std::int64_t beforeStatement();
    // After it ran: a new generation when it changed rows or the schema.
    void afterStatement(sqlite3_stmt* st, std::int64_t changesBefore);
    // A change of the content or schema: both generations move on, and the
    // rows written before it are no longer told (rowChangesSince).
    void noteChange();
    // A write of rows told by the update hook: both generations move on.
    void noteRowChange();
    friend class NestedTransaction;
    friend class TablesRead;
    // Tells the TablesRead in force (and those around it) the tables the
    // statement reads.
    void noteTablesRead(sqlite3_stmt* st);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::optional<platform::files::FileStamp> imageStamp_;
    // Prepared statements by their text, looked up by a view of the text: a
    // statement run again costs no copy of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> cache_;
    // The tables each cached statement reads, by their places in tableNames_,
    // as its authorizer calls told them when it was prepared.
    std::unordered_map<sqlite3_stmt*, std::vector<std::size_t>> statementReads_;
    TablesRead* tablesRead_ = nullptr;
    std::uint64_t generation_ = 0;
    std::uint64_t loudGeneration_ = 0;
    int quietDepth_ = 0;
    // The generation when the open transaction began: its rollback changes
    // the generation only when something was written in it.
    std::uint64_t generationAtBegin_ = 0;
    // The rows written by loud statements since knownSince_ (their
    // generations after it), and those the running statement has written.
    // Each row by its table's place in tableNames_: telling a row costs no
    // copy of its table's name.
    struct KeptRow {
        std::uint64_t generation = 0;
        std::size_t table = 0;
        RowOp op = RowOp::Update;
        std::int64_t rowId = 0;
    };
    std::size_t tableNumber(const char* table);
    std::vector<std::string> tableNames_;
    std::vector<KeptRow> rowChanges_;
    std::vector<KeptRow> pendingRows_;
    std::uint64_t knownSince_ = 0;
    bool rowsOverflowed_ = false;
};

// Rolls back unless committed: a multi-step write either lands whole or not at all.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() { if (!done_) { try { db_.rollback(); } catch (...) {} } }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Database& db_;
    bool done_ = false;
};

// A transaction that joins one already open on the connection: when none is
// open it begins one and rolls it back unless committed; inside an open one it
// does nothing, so several writes land together and the caller that opened the
// outer transaction keeps control of commit and rollback.
class JoinedTransaction {
public:
    explicit JoinedTransaction(Database& db) : db_(db), own_(!db.inTransaction())
    {
        if (own_) db_.begin();
    }
    ~JoinedTransaction()
    {
        if (own_ && !done_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit()
    {
        if (own_ && !done_) db_.commit();
        done_ = true;
    }
    bool ownsTransaction() const { return own_; }
    JoinedTransaction(const JoinedTransaction&) = delete;
    JoinedTransaction& operator=(const JoinedTransaction&) = delete;
private:
    Database& db_;
    bool own_;
    bool done_ = false;
};

// A transaction of its own when none is open on the connection, else a
// savepoint inside the open one. Either way undo() and a destruction before
// commit() take back only what was written since it began, and an enclosing
// transaction goes on with what it wrote before. What was derived from the
// writes taken back no longer holds: the change generation moves on when
// there were any.
class NestedTransaction {
public:
    explicit NestedTransaction(Database& db);
    ~NestedTransaction();
    // Takes back what was written since it began; it stays open.
    void undo();
    void commit();
    NestedTransaction(const NestedTransaction&) = delete;
    NestedTransaction& operator=(const NestedTransaction&) = delete;
private:
    Database& db_;
    bool nested_;
    bool done_ = false;
    std::uint64_t generationAtStart_;
};

// Quotes an identifier that was built from data (a device name that is a
// column, say) after checking it against a strict pattern: letters, digits and
// '_', not starting with a digit, at most 64 characters. Throws DbError otherwise.
std::string quoteIdentifier(std::string_view name);
bool isSafeIdentifier(std::string_view name);

} // namespace platform::db
