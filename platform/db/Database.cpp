#include "db/Database.h"
#include "files/FileStamp.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace platform::db {

namespace {
bool iequals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

Value columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
    case SQLITE_NULL: return Value();
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return Value(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
    }
    }
}

// Resets a cached statement when the scope ends, whatever happens in between.
struct StmtReset {
    sqlite3_stmt* st;
    ~StmtReset() { sqlite3_reset(st); sqlite3_clear_bindings(st); }
};
} // namespace

int Recordset::fieldIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (iequals(names_[i], name)) return static_cast<int>(i);
    return -1;
}

const Value& Recordset::operator[](int i) const
{
    if (eof()) throw DbError(SQLITE_ERROR, "No current record.");
    if (i < 0 || static_cast<std::size_t>(i) >= names_.size())
        throw DbError(SQLITE_RANGE, "Item not found in this collection: field " + std::to_string(i));
    return rows_[pos_][static_cast<std::size_t>(i)];
}

const Value& Recordset::operator[](std::string_view name) const
{
    int i = fieldIndex(name);
    if (i < 0) throw DbError(SQLITE_RANGE, "Item not found in this collection: " + std::string(name));
    return (*this)[i];
}

namespace {
// Whether this process may write the path now (its effective rights, as the
// file system will judge the write).
bool writable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Why a change could not be written, in words a user can act on; empty when
// the failure is not one of the file, its folder or the disk.
std::string writeFailure(int extendedCode, const std::string& path)
{
    const int primary = extendedCode & 0xff;
    const std::string file = "\"" + path + "\"";
    if (extendedCode == SQLITE_READONLY_ROLLBACK && !path.empty())
        return "The database " + file + " cannot be read as it stands: the file \"" + path
               + "-journal\" beside it holds a change that did not end, and a database opened only for reading "
                 "cannot roll that change back.";
    if (primary == SQLITE_FULL) return "The disk is full, so no change to the database " + file + " can be saved.";
    if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN) return {};
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!writable(path))
        return "The database file " + file + " cannot be written (it is read-only), so no change to it can be saved.";
    if (!writable(folder.empty() ? "." : folder))
        return "The folder \"" + folder + "\" cannot be written, so the database " + file
               + " in it cannot be used or changed.";
    if (primary == SQLITE_READONLY) return "The database " + file + " cannot be written, so no change to it can be saved.";
    return {};
}
// The database's name in a sentence: its file, or none for one in memory.
std::string databaseName(const std::string& path)
{
    if (path.empty() || path == ":memory:") return "The database";
    return "The database \"" + path + "\"";
}

// The name that follows a "no such table: " or "no such column: " report.
std::string reportedName(const std::string& msg, std::string_view lead)
{
    if (msg.rfind(lead, 0) != 0) return {};
    std::string name = msg.substr(lead.size());
    if (auto cut = name.find_first_of(" \t\r\n"); cut != std::string::npos) name.resize(cut);
    return name;
}

// What went wrong, in a sentence that names the database, for the SQLite
// result code and report `msg`. The statement and SQLite's own words stay out
// of it: a candidate can act on neither.
std::string failureSentence(int code, const std::string& msg, const std::string& path)
{
    const std::string db = databaseName(path);
    switch (code & 0xff) {
    case SQLITE_ERROR:
        if (auto t = reportedName(msg, "no such table: "); !t.empty())
            return db + " has no table " + t + ": it is damaged or belongs to another version of the program.";
        if (auto c = reportedName(msg, "no such column: "); !c.empty())
            return db + " has no column " + c + ": it is damaged or belongs to another version of the program.";
        // A request beyond one of the database's limits says nothing about the file.
        if (msg.rfind("too many columns", 0) == 0)
            return db + " cannot hold that many columns in one table (a limit of the database).";
        if (msg.rfind("too many ", 0) == 0 || msg == "parser stack overflow" || msg.rfind("Expression tree is too large", 0) == 0)
            return db + " could not carry out a request: it goes beyond a limit of the database.";
        return db + " could not carry out a request: it is damaged or belongs to another version of the program.";
    case SQLITE_CONSTRAINT:
        return db + " refused a change that would break its rules (a value missing or used twice).";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return db + " is in use by another program; try again when it is closed.";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return db + " is damaged or is not a database.";
    case SQLITE_FULL:
        return "The disk is full, so no change to " + (path.empty() ? std::string("the database") : "\"" + path + "\"")
               + " can be saved.";
    case SQLITE_NOMEM:
        return db + " could not be used: there is not enough memory.";
    case SQLITE_TOOBIG:
        return db + " could not take a value: it is too large.";
    case SQLITE_READONLY:
        return db + " cannot be written, so no change to it can be saved.";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return db + " cannot be opened.";
    case SQLITE_IOERR:
        return db + " could not be read or written: the disk reported an error.";
    default:
        return db + " could not be used (error " + std::to_string(code) + ").";
    }
}
} // namespace

namespace {
// How many written rows a database keeps told (rowChangesSince). Past it the
// oldest are let go: what was derived before them is derived again in full
// (reading that many rows costs as much), what was derived since is still
// brought up to date. A statement that writes more rows than that alone
// leaves the rows written unknown.
constexpr std::size_t kKeptRowChanges = 4096;

// The last generation handed out to any database of the process.
std::atomic<std::uint64_t> lastGeneration{0};

// The statement's first keyword, upper case.
std::string firstKeyword(const char* sql)
{
    std::string word;
    if (!sql) return word;
    while (*sql && std::isspace(static_cast<unsigned char>(*sql))) ++sql;
    for (; *sql && std::isalpha(static_cast<unsigned char>(*sql)); ++sql)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(*sql)));
    return word;
}

// Whether a statement that writes changes rows only: any other (CREATE,
// DROP, ALTER, PRAGMA, VACUUM ...) may change the schema or the content
// without counting changed rows.
bool changesRowsOnly(sqlite3_stmt* st)
{
    const std::string word = firstKeyword(sqlite3_sql(st));
    return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE" || word == "WITH"
           || word == "SELECT";
}

// Whether a statement may resolve a conflict by replacing rows ("REPLACE",
// "INSERT OR REPLACE", "UPDATE OR REPLACE"): the rows it removes so are told
// by no hook and counted in no change count. The word anywhere in its text
// counts, a replace() call or a literal too: such a statement only makes the
// rows written since unknown.
bool mayReplaceRows(sqlite3_stmt* st)
{
    const char* sql = sqlite3_sql(st);
    if (!sql) return true;
    std::string upper(sql);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper.find("REPLACE") != std::string::npos;
}
} // namespace

Database::Database(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), generation_(++lastGeneration), loudGeneration_(generation_)
{
    generationAtBegin_ = generation_;
    knownSince_ = loudGeneration_;
    // Every row a statement writes (its triggers' too), kept until the
    // statement ends: then filed under the generation it moved to.
    sqlite3_update_hook(
        db_,
        [](void* self, int op, const char* /*database*/, const char* table, sqlite3_int64 rowId) {
            auto* d = static_cast<Database*>(self);
            if (d->rowsOverflowed_) return;
            if (d->pendingRows_.size() >= kKeptRowChanges) {
                d->rowsOverflowed_ = true;
                d->pendingRows_.clear();
                return;
            }
            const RowOp rowOp = op == SQLITE_INSERT ? RowOp::Insert : op == SQLITE_DELETE ? RowOp::Delete : RowOp::Update;
            d->pendingRows_.push_back(KeptRow{0, d->tableNumber(table), rowOp, rowId});
        },
        this);
    // A rollback takes back what the transaction wrote: what was derived
    // from the content since it began no longer holds.
    sqlite3_rollback_hook(
        db_,
        [](void* self) {
            auto* d = static_cast<Database*>(self);
            if (d->generation_ != d->generationAtBegin_) d->noteChange();
        },
        this);
}

void Database::noteChange()
{
    loudGeneration_ = generation_ = ++lastGeneration;
    knownSince_ = loudGeneration_;
    rowChanges_.clear();
    pendingRows_.clear();
    rowsOverflowed_ = false;
}

void Database::noteRowChange()
{
    loudGeneration_ = generation_ = ++lastGeneration;
    for (KeptRow& row : pendingRows_) {
        row.generation = loudGeneration_;
        rowChanges_.push_back(row);
    }
    pendingRows_.clear();
    if (rowChanges_.size() <= kKeptRowChanges) return;
    // The oldest let go, a generation at a time, down to half the rows kept
    // (so that this happens once in many statements).
    std::size_t drop = rowChanges_.size() - kKeptRowChanges / 2;
    while (drop < rowChanges_.size() && rowChanges_[drop].generation == rowChanges_[drop - 1].generation) ++drop;
    knownSince_ = rowChanges_[drop - 1].generation;
    rowChanges_.erase(rowChanges_.begin(), rowChanges_.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::optional<std::vector<Database::RowChange>> Database::rowChangesSince(std::uint64_t generation) const
{
    if (generation < knownSince_ || generation > loudGeneration_) return std::nullopt;
    const auto first = std::upper_bound(rowChanges_.begin(), rowChanges_.end(), generation,
                                        [](std::uint64_t g, const KeptRow& row) { return g < row.generation; });
    std::vector<RowChange> rows;
    rows.reserve(static_cast<std::size_t>(rowChanges_.end() - first));
    for (auto row = first; row != rowChanges_.end(); ++row)
        rows.push_back(RowChange{row->generation, tableNames_[row->table], row->op, row->rowId});
    return rows;
}

void Database::noteTablesRead(sqlite3_stmt* st)
{
    const auto reads = statementReads_.find(st);
    if (reads == statementReads_.end()) return;
    for (TablesRead* gathering = tablesRead_; gathering; gathering = gathering->outer_)
        for (const std::size_t k : reads->second)
            if (std::find(gathering->read_.begin(), gathering->read_.end(), k) == gathering->read_.end())
                gathering->read_.push_back(k);
}

Database::TablesRead::TablesRead(Database& db) : db_(db), outer_(db.tablesRead_) { db_.tablesRead_ = this; }

Database::TablesRead::~TablesRead() { db_.tablesRead_ = outer_; }

void Database::noteTablesRead(const std::vector<std::string>& tables)
{
    if (!tablesRead_) return;
    for (const std::string& table : tables) {
        const std::size_t k = tableNumber(table.c_str());
        for (TablesRead* gathering = tablesRead_; gathering; gathering = gathering->outer_)
            if (std::find(gathering->read_.begin(), gathering->read_.end(), k) == gathering->read_.end())
                gathering->read_.push_back(k);
    }
}

std::vector<std::string> Database::TablesRead::tables() const
{
    std::vector<std::string> names;
    names.reserve(read_.size());
    for (const std::size_t k : read_) names.push_back(db_.tableNames_[k]);
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t Database::tableNumber(const char* table)
{
    const std::string_view name = table ? table : "";
    // A statement writes one table's rows after another: the last one first.
    for (std::size_t k = tableNames_.size(); k-- > 0;)
        if (tableNames_[k] == name) return k;
    tableNames_.emplace_back(name);
    return tableNames_.size() - 1;
}

std::int64_t Database::beforeStatement()
{
    if (sqlite3_get_autocommit(db_)) generationAtBegin_ = generation_;
    // Rows told by a statement that ended without changing any (it failed
    // and was taken back) are not kept.
    pendingRows_.clear();
    return sqlite3_total_changes64(db_);
}

void Database::afterStatement(sqlite3_stmt* st, std::int64_t changesBefore)
{
    const std::int64_t changed = sqlite3_total_changes64(db_) - changesBefore;
    if (!sqlite3_stmt_readonly(st) && !changesRowsOnly(st)) noteChange();
    else if (changed != 0) {
        // Rows changed under QuietWrites move the full generation only.
        if (quietDepth_ > 0) generation_ = ++lastGeneration;
        // Rows the hook did not tell of (a table without row ids, a delete
        // of a whole table at once) leave the written rows unknown.
        else if (rowsOverflowed_ || static_cast<std::int64_t>(pendingRows_.size()) < changed || mayReplaceRows(st))
            noteChange();
        else noteRowChange();
    }
    pendingRows_.clear();
}

namespace {

// Opens a connection. Each connection is used by one thread at a time, so it
// takes no lock of its own; and the library keeps no count of its memory,
// which would take a lock on every allocation of every statement.
int openConnection(const char* path, sqlite3** db, int flags)
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);   // refused harmlessly once the library has started
        return true;
    }();
    (void)configured;
    return sqlite3_open_v2(path, db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
}

} // namespace

std::shared_ptr<Database> Database::open(const std::string& path, Mode mode)
{
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
              : mode == Mode::Create   ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                                       : SQLITE_OPEN_READWRITE;
    sqlite3* db = nullptr;
    int rc = openConnection(path.c_str(), &db, flags);
    if (rc != SQLITE_OK) {
        std::string msg = failureSentence(rc, db ? sqlite3_errmsg(db) : "", path);
        if (std::string why = writeFailure(db ? sqlite3_extended_errcode(db) : rc, path); !why.empty()) msg = why;
        sqlite3_close(db);
        throw DbError(rc, msg);
    }
    // A change is written beside the file first (its journal), so a file
    // opened for changes in a folder that cannot be written could be read
    // but never changed: refused now, in the sentence its first change would get.
    if (mode == Mode::ReadWrite) {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (!writable(folder.empty() ? "." : folder))
            if (std::string why = writeFailure(SQLITE_CANTOPEN, path); !why.empty()) {
                sqlite3_close(db);
                throw DbError(SQLITE_CANTOPEN, why);
            }
    }
    std::shared_ptr<Database> d(new Database(db, path));
    sqlite3_busy_timeout(db, 2000);
    // A file that is not a database fails here rather than on the first query.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = failureSentence(rc, sqlite3_errmsg(db), path);
        if (std::string why = writeFailure(sqlite3_extended_errcode(db), path); !why.empty()) msg = why;
        throw DbError(rc, msg);
    }
    return d;
}

std::shared_ptr<Database> Database::memory()
{
    sqlite3* db = nullptr;
    int rc = openConnection(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(rc, "Cannot create an in-memory database");
    }
    return std::shared_ptr<Database>(new Database(db, ":memory:"));
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The stamp of a database file: the file's own, with the change counter and
// page count from its header, since a write in rollback-journal mode changes
// the counter even where the size and time stay. None when a write-ahead log
// lies beside the file (the file alone does not hold the content then) or the
// header cannot be read.
std::optional<platform::files::FileStamp> databaseStampOf(const std::string& path)
{
    auto stamp = platform::files::fileStampOf(path);
    std::error_code ec;
    if (!stamp || std::filesystem::exists(path + "-wal", ec) || ec) return std::nullopt;
    unsigned char header[32]{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof header)) return std::nullopt;
    stamp->extra = (std::uint64_t{bigEndian32(header + 24)} << 32) | bigEndian32(header + 28);
    return stamp;
}

} // namespace

std::shared_ptr<Database> Database::memoryCopyOf(const std::string& path) { return memoryCopyOf(path, {}, nullptr); }

std::shared_ptr<Database> Database::memoryCopyOf(const std::string& path, const std::string& preparedAs,
                                                 const std::function<void(Database&)>& prepare)
{
    // Many copies are taken of one file (every simulator start takes a fresh
    // one): the file is read into memory (and prepared) once while it is
    // unchanged, and each copy is taken from that image rather than by
    // opening and reading the file.
    static platform::files::StampedCache<Database> images(4);
    static std::mutex copying;
    const auto imageOf = [&] {
        auto image = memory();
        open(path, Mode::ReadOnly)->copyTo(*image);
        if (prepare) prepare(*image);
        return image;
    };
    auto copy = memory();
    if (auto stamp = databaseStampOf(path)) {
        auto held = images.get(preparedAs.empty() ? path : path + '\n' + preparedAs, *stamp, imageOf);
        std::lock_guard lock(copying);
        held->copyTo(*copy);
        copy->imageStamp_ = stamp;
    } else {
        imageOf()->copyTo(*copy);
    }
    copy->path_ = path;
    return copy;
}

Database::~Database()
{
    for (auto& [sql, st] : cache_) sqlite3_finalize(st);
    sqlite3_close(db_);
}


void Database::fail(int rc, std::string_view context) const
{
    const int extended = sqlite3_extended_errcode(db_);
    if (std::string why = writeFailure(extended, path_); !why.empty()) throw DbError(rc, why);
    (void)context;
    throw DbError(rc, failureSentence(rc, sqlite3_errmsg(db_), path_));
}

sqlite3_stmt* Database::prepare(std::string_view sql)
{
    if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
    std::string key(sql);
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The authorizer tells every table the statement reads while it is
    // prepared (a table counted without a column read comes with an empty
    // column name).
    std::vector<std::size_t> reads;
    struct Gathering {
        Database* db;
        std::vector<std::size_t>* reads;
    } gathering{this, &reads};
    sqlite3_set_authorizer(
        db_,
        [](void* data, int action, const char* table, const char*, const char*, const char*) {
            if (action == SQLITE_READ && table) {
                auto* g = static_cast<Gathering*>(data);
                const std::size_t k = g->db->tableNumber(table);
                if (std::find(g->reads->begin(), g->reads->end(), k) == g->reads->end()) g->reads->push_back(k);
            }
            return SQLITE_OK;
        },
        &gathering);
    int rc = sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    if (!st) throw DbError(SQLITE_MISUSE, "Empty statement");
    while (tail && *tail && std::isspace(static_cast<unsigned char>(*tail))) ++tail;
    if (tail && *tail && *tail != ';') {
        sqlite3_finalize(st);
        throw DbError(SQLITE_MISUSE, "Only one statement may be run at a time [" + key.substr(0, 300) + "]");
    }
    // Statements that change the schema invalidate others; keep the cache small and plain.
    if (cache_.size() > 512) {
        for (auto& [s, old] : cache_) sqlite3_finalize(old);
        cache_.clear();
        statementReads_.clear();
    }
    cache_.emplace(std::move(key), st);
    if (!reads.empty()) statementReads_.emplace(st, std::move(reads));
    return st;
}

void Database::bind(sqlite3_stmt* st, const Params& params)
{
    int expected = sqlite3_bind_parameter_count(st);
    if (expected != static_cast<int>(params.size()))
        throw DbError(SQLITE_RANGE, "Statement expects " + std::to_string(expected) + " parameters, got " +
                                        std::to_string(params.size()) + " [" + sqlite3_sql(st) + "]");
    for (std::size_t i = 0; i < params.size(); ++i) {
        int idx = static_cast<int>(i) + 1;
        const auto& r = params[i].raw();
        int rc = SQLITE_OK;
        if (auto p = std::get_if<std::int64_t>(&r)) rc = sqlite3_bind_int64(st, idx, *p);
        else if (auto p = std::get_if<double>(&r)) rc = sqlite3_bind_double(st, idx, *p);
        else if (auto p = std::get_if<std::string>(&r)) rc = sqlite3_bind_text(st, idx, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(st, idx);
        if (rc != SQLITE_OK) fail(rc, sqlite3_sql(st));
    }
}

int Database::execute(std::string_view sql, const Params& params)
{
    sqlite3_stmt* st = prepare(sql);
    if (tablesRead_) noteTablesRead(st);
    StmtReset guard{st};
    bind(st, params);
    const std::int64_t changesBefore = beforeStatement();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    afterStatement(st, changesBefore);
    if (rc != SQLITE_DONE) fail(rc, sql);
    // A schema change may leave other cached statements stale; SQLite re-prepares
    // them itself, so nothing more to do here.
    return sqlite3_changes(db_);
}

void Database::executeScript(std::string_view sql)
{
    std::string s(sql);
    char* err = nullptr;
    beforeStatement();
    int rc = sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &err);
    noteChange();
    if (rc != SQLITE_OK) {
        std::string msg = failureSentence(rc, err ? err : "", path_);
        sqlite3_free(err);
        if (std::string why = writeFailure(sqlite3_extended_errcode(db_), path_); !why.empty()) msg = why;
        throw DbError(rc, msg);
    }
}

Recordset Database::query(std::string_view sql, const Params& params)
{
    sqlite3_stmt* st = prepare(sql);
    if (tablesRead_) noteTablesRead(st);
    StmtReset guard{st};
    bind(st, params);
    const std::int64_t changesBefore = beforeStatement();
    // Step first: a cached statement whose tables changed shape since it was
    // prepared (a "SELECT *" after ADD/DROP COLUMN) is re-prepared by the first
    // step, and only then reports its current columns.
    int rc = sqlite3_step(st);
    int n = sqlite3_column_count(st);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) names.emplace_back(sqlite3_column_name(st, i));
    std::vector<std::vector<Value>> rows;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(columnValue(st, i));
        rows.push_back(std::move(row));
    }
    afterStatement(st, changesBefore);
    if (rc != SQLITE_DONE) fail(rc, sql);
    return Recordset(std::move(names), std::move(rows));
}

void Database::eachRow(std::string_view sql, const Params& params,
                       const std::function<void(const std::vector<Value>&)>& row)
{
    sqlite3_stmt* st = prepare(sql);
    if (tablesRead_) noteTablesRead(st);
    StmtReset guard{st};
    bind(st, params);
    const std::int64_t changesBefore = beforeStatement();
    int rc = sqlite3_step(st);
    const int n = sqlite3_column_count(st);
    std::vector<Value> values(static_cast<std::size_t>(n));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = columnValue(st, i);
        row(values);
    }
    afterStatement(st, changesBefore);
    if (rc != SQLITE_DONE) fail(rc, sql);
}

Value Database::scalar(std::string_view sql, const Params& params)
{
    sqlite3_stmt* st = prepare(sql);
    if (tablesRead_) noteTablesRead(st);
    StmtReset guard{st};
    bind(st, params);
    const std::int64_t changesBefore = beforeStatement();
    int rc = sqlite3_step(st);
    afterStatement(st, changesBefore);
    if (rc == SQLITE_ROW) return columnValue(st, 0);
    if (rc != SQLITE_DONE) fail(rc, sql);
    return Value();
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

void Database::begin() { execute("BEGIN"); }
void Database::commit() { execute("COMMIT"); }
void Database::rollback()
{
    if (!sqlite3_get_autocommit(db_)) execute("ROLLBACK");
}
bool Database::inTransaction() const { return !sqlite3_get_autocommit(db_); }

NestedTransaction::NestedTransaction(Database& db)
    : db_(db), nested_(db.inTransaction()), generationAtStart_(db.changeGeneration())
{
    if (nested_) db_.execute("SAVEPOINT nested_transaction");
    else db_.begin();
}

NestedTransaction::~NestedTransaction()
{
    if (done_) return;
    try {
        if (!nested_) {
            db_.rollback();
            return;
        }
        undo();
        db_.execute("RELEASE nested_transaction");
    } catch (...) {
    }
}

void NestedTransaction::undo()
{
    if (!nested_) {
        // The whole transaction goes back (the rollback hook moves the
        // generation when it wrote) and a new one begins.
        db_.rollback();
        db_.begin();
        return;
    }
    // A rollback to a savepoint is not a rollback of the transaction: no hook
    // tells of it, and the statement itself counts as writing nothing.
    db_.execute("ROLLBACK TO nested_transaction");
    if (db_.changeGeneration() != generationAtStart_) db_.noteChange();
    generationAtStart_ = db_.changeGeneration();
}

void NestedTransaction::commit()
{
    db_.execute(nested_ ? "RELEASE nested_transaction" : "COMMIT");
    done_ = true;
}

void Database::copyTo(Database& target) const
{
    sqlite3_backup* b = sqlite3_backup_init(target.db_, "main", db_, "main");
    if (!b) target.fail(sqlite3_errcode(target.db_), "backup");
    int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        // A failure to read this database is told of its file, not of the copy.
        if (rc == SQLITE_READONLY_ROLLBACK && !path_.empty()) throw DbError(rc, writeFailure(rc, path_));
        target.fail(rc, "backup");
    }
    for (auto& [s, st] : target.cache_) sqlite3_finalize(st);
    target.cache_.clear();
    target.statementReads_.clear();
    target.noteChange();
    // The target holds this database's version now.
    target.imageStamp_ = imageStamp_;
}

void Database::loadFrom(const std::string& path)
{
    auto source = open(path, Mode::ReadOnly);
    source->copyTo(*this);
}

void Database::readImage(const std::function<void(std::string_view)>& use) const
{
    // Copied page by page into a store in memory and read from there: asking
    // this connection (sqlite3_serialize) would parse its whole schema first.
    // One store serves every call, so its memory is taken once, not per call.
    static std::mutex guard;
    static sqlite3* store = nullptr;
    std::lock_guard lock(guard);
    int rc = SQLITE_OK;
    if (!store) {
        rc = openConnection(":memory:", &store, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (rc == SQLITE_OK)
            rc = sqlite3_deserialize(store, "main", nullptr, 0, 0,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK) {
            sqlite3_close(store);
            store = nullptr;
        }
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(store, "main", db_, "main");
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(store);
        if (b) sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_int64 size = 0;
    const unsigned char* bytes = rc == SQLITE_OK ? sqlite3_serialize(store, "main", &size, SQLITE_SERIALIZE_NOCOPY) : nullptr;
    if (!bytes) throw DbError(rc == SQLITE_OK ? SQLITE_NOMEM : rc, "The database cannot be read into memory");
    use(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
}

bool Database::sameContent(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // Header offsets: 24 file change counter, 40 schema cookie, 92 version-valid-for, 4 bytes each.
    constexpr std::size_t counters[] = {24, 40, 92};
    std::size_t from = 0;
    for (std::size_t at : counters) {
        if (a.size() < at + 4) return a.substr(from) == b.substr(from);
        if (a.substr(from, at - from) != b.substr(from, at - from)) return false;
        from = at + 4;
    }
    return a.substr(from) == b.substr(from);
}

std::string Database::image() const
{
    std::string out;
    readImage([&out](std::string_view bytes) { out.assign(bytes); });
    return out;
}

namespace {
// The sentence of a database whose content this program cannot work with.
DbError damagedError(const std::string& path, const std::string& what)
{
    return DbError(SQLITE_CORRUPT,
                   databaseName(path) + " " + what + ": it is damaged or belongs to another version of the program.");
}
} // namespace

DbError Database::emptyTableError(std::string_view table) const
{
    return damagedError(path_, "has an empty table " + std::string(table));
}

DbError Database::missingTableError(std::string_view table) const
{
    return damagedError(path_, "has no table " + std::string(table));
}

DbError Database::damagedTableError(std::string_view table, std::string_view row) const
{
    return damagedError(path_, "has a table " + std::string(table) + " with " + std::string(row));
}

bool Database::tableExists(std::string_view name)
{
    // The schema's own lookup (a table of the main database, letter case
    // ignored, a view not counting): no statement runs over the schema table.
    const std::string table(name);
    return sqlite3_table_column_metadata(db_, "main", table.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

std::vector<std::string> Database::columnNames(std::string_view table)
{
    std::vector<std::string> out;
    // A plain name: the columns of an empty select, whose statement stays in
    // the cache, cost next to nothing; the table-info pragma is parsed and run
    // each time. The step lets SQLite prepare the statement again after a
    // change of the table, so the names are never those of an older table.
    if (isSafeIdentifier(table) && cache_.size() < 512) {
        const std::string sql = "SELECT * FROM " + quoteIdentifier(table) + " LIMIT 0";
        sqlite3_stmt* st = nullptr;
        if (auto it = cache_.find(sql); it != cache_.end()) st = it->second;
        else if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                    nullptr) == SQLITE_OK && st)
            cache_.emplace(sql, st);
        else {
            sqlite3_finalize(st);
            st = nullptr;   // no such table: the pragma below answers none
        }
        if (st) {
            StmtReset guard{st};
            if (sqlite3_step(st) == SQLITE_DONE) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) out.emplace_back(sqlite3_column_name(st, c));
                return out;
            }
        }
    }
    auto rs = query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {Value(table)});
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs.text(0));
    return out;
}

bool isSafeIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 64) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

std::string quoteIdentifier(std::string_view name)
{
    if (!isSafeIdentifier(name))
        throw DbError(SQLITE_MISUSE, "Not a valid name: \"" + std::string(name) + "\"");
    return "\"" + std::string(name) + "\"";
}

} // namespace platform::db
