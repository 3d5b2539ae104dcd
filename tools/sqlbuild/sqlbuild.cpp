// Build-time tool: compiles SQL text files into a fresh SQLite database.
//   sqlbuild <out.db> <file.sql>...
// The files run in the order given, each as one script. The database is
// written to a temporary file and renamed into place only when every script
// ran, so a failed build never leaves a half-made database behind.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sqlbuild <out.db> <file.sql>...\n");
        return 2;
    }
    std::string out = argv[1];
    std::string tmp = out + ".building";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "sqlbuild: cannot create %s\n", tmp.c_str());
        return 1;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "sqlbuild: cannot read %s\n", argv[i]);
            sqlite3_close(db);
            std::remove(tmp.c_str());
            return 1;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string sql = ss.str();
        // Run statement by statement so an error can name its line.
        const char* p = sql.c_str();
        while (*p) {
            const char* tail = nullptr;
            sqlite3_stmt* st = nullptr;
            int rc = sqlite3_prepare_v2(db, p, -1, &st, &tail);
            if (rc == SQLITE_OK && st) {
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
                if (rc == SQLITE_DONE) rc = SQLITE_OK;
            }
            if (rc != SQLITE_OK) {
                int line = 1;
                for (const char* q = sql.c_str(); q < p; ++q) line += *q == '\n';
                while (*p == '\n' || *p == ' ' || *p == '\r' || *p == '\t') { line += *p == '\n'; ++p; }
                std::fprintf(stderr, "%s:%d: error: %s\n", argv[i], line, sqlite3_errmsg(db));
                sqlite3_finalize(st);
                sqlite3_close(db);
                std::remove(tmp.c_str());
                return 1;
            }
            sqlite3_finalize(st);
            if (!tail || tail == p) break;
            p = tail;
        }
    }
    if (sqlite3_exec(db, "COMMIT; VACUUM;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlbuild: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        std::remove(tmp.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "sqlbuild: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
