// resultchurn BANK RESULTS churn: saves and deletes results of the user
//   "churn" in the question bank BANK and the folder RESULTS until killed.
// resultchurn BANK RESULTS check: starts as the program starts (the copies of
//   killed saves and the files no row names are removed; the churn that wrote
//   them is dead, so any age will do) and checks what is left: the bank passes
//   its integrity check, every listed result has its file and reopens (each
//   answer it holds names what its question holds in the bank), and no
//   temporary copy or unlisted result or transcripts file is left, and the
//   transcripts a result keeps are whole and its own. Prints one line per fault and the number of
//   listed results; exit status 1 on any fault.
#include "SavedResults.h"

#include "bank/BankTables.h"
#include "bank/TestQueries.h"
#include "db/Database.h"
#include "files/Files.h"

#include <QCoreApplication>
#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace quillor;

namespace {

int churn(platform::db::Database& db, const fs::path& results)
{
    if (db.scalar("SELECT count(*) FROM QuestIds").toInt() == 0) {
        platform::db::Transaction tx(db);
        int position = 0;
        for (auto q = db.query("SELECT QId FROM Questions ORDER BY QId LIMIT 40"); !q.eof(); q.moveNext())
            bank::addTestQuestion(db, ++position, static_cast<int>(q.integer(0)));
        tx.commit();
    }
    std::mt19937 pick{std::random_device{}()};
    QDateTime moment(QDate(2010, 1, 1), QTime(8, 0));
    for (;;) {
        moment = moment.addSecs(61);
        grading::ResultRecord record{"Churn", "churn", "Tarvex Exam 1", moment.date(), moment.time(),
                                     grading::Scores{700, 70, 1000, 800, "Fail"}};
        // Every other result keeps a transcript of its simulation, of a size that varies.
        if (moment.time().minute() % 2 == 0)
            record.transcripts[321] = "R1>enable\r\n" + std::string(pick() % 70000, 'x') + "\r\n";
        const auto saved = grading::saveResult(db, results, record);
        if (!saved.saved) {
            std::fprintf(stderr, "save failed: %s\n", saved.error.c_str());
            return 1;
        }
        const auto listed = grading::listResults(db, "churn");
        if (listed.size() > 5) grading::deleteResult(db, results, listed[pick() % listed.size()].fileName);
    }
}

int check(platform::db::Database& db, const fs::path& results)
{
    int faults = 0;
    grading::removeSaveLeftovers(results);
    grading::removeUnlistedResults(db, results, std::chrono::seconds(0));
    const std::string integrity = db.scalar("PRAGMA integrity_check").toString();
    if (integrity != "ok") {
        std::printf("the bank fails its integrity check: %s\n", integrity.c_str());
        ++faults;
    }
    const auto listed = grading::listResults(db, "churn");
    for (const auto& row : listed) {
        if (const std::string why = grading::reopenResult(db, results, row.fileName); !why.empty()) {
            std::printf("listed result %s: %s\n", row.fileName.c_str(), why.c_str());
            ++faults;
        }
        // A result's transcripts are whole and its own when it has them, as
        // the saved-results window reads them.
        if (const auto transcripts = grading::readResultTranscripts(results, row.fileName); !transcripts.problem.empty()) {
            std::printf("listed result %s: %s\n", row.fileName.c_str(), transcripts.problem.c_str());
            ++faults;
        }
    }
    std::error_code ec;
    for (fs::directory_iterator it(results, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool copy = name.find(".erf.tmp") != std::string::npos || name.find(".transcripts.tmp") != std::string::npos;
        const bool ours = it->path().extension() == ".erf" || it->path().extension() == ".transcripts";
        if (copy) {
            std::printf("temporary copy left: %s\n", it->path().filename().c_str());
            ++faults;
        } else if (ours && !bank::resultFileNameUsed(db, it->path().stem().string())) {
            std::printf("result file no row names left: %s\n", it->path().filename().c_str());
            ++faults;
        }
    }
    std::printf("%zu results listed\n", listed.size());
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 || (std::string(argv[3]) != "churn" && std::string(argv[3]) != "check")) {
        std::fprintf(stderr, "usage: resultchurn BANK RESULTS churn|check\n");
        return 2;
    }
    try {
        auto db = platform::db::Database::open(argv[1]);
        return std::string(argv[3]) == "churn" ? churn(*db, argv[2]) : check(*db, argv[2]);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
}
