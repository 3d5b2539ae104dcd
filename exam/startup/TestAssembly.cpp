#include "startup/TestAssembly.h"
#include "startup/Program.h"

#include "bank/Connection.h"
#include "bank/RandomDraw.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

using platform::db::Database;
using platform::db::DbError;
using platform::db::JoinedTransaction;

namespace quillor::startup {

namespace {

// The source's table name as it is written in the statements.
std::string sourceTable(std::string_view name)
{
    QString n = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    if (n.compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) return "Questions";
    if (n.compare(QLatin1String("BookMark"), Qt::CaseInsensitive) == 0) return "BookMark";
    if (n.compare(QLatin1String("cust_ques"), Qt::CaseInsensitive) == 0) return "Cust_Ques";
    throw DbError(1, "Unknown question source \"" + std::string(name) + "\"");
}

std::vector<int> sourceQIds(Database& db, std::string_view name)
{
    std::vector<int> out;
    auto rs = db.query("SELECT QId FROM " + sourceTable(name) + " ORDER BY QId");
    out.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
    return out;
}

bool fits(const std::vector<int>& qids, int max, int start, bool finalExam)
{
    long long n = static_cast<long long>(qids.size());
    if (max < 1 || start < 1 || start > n) return false;
    long long need = finalExam ? max : static_cast<long long>(start) - 1 + max;
    return need <= n;
}

int nextIndex(Database& db, const char* table)
{
    return static_cast<int>(db.scalar(std::string("SELECT coalesce(max([Index]), 0) FROM ") + table).toInt()) + 1;
}

void mark(const AssemblyProgress& progress, int v)
{
    if (progress) progress(v);
}

} // namespace

bool isTestSource(std::string_view strTblName)
{
    try {
        sourceTable(strTblName);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

int testSourceCount(Database& db, std::string_view strTblName)
{
    return static_cast<int>(db.scalar("SELECT count(*) FROM " + sourceTable(strTblName)).toInt());
}

bool testBlockFits(Database& db, std::string_view strTblName, int intMaxQuests, int intStartInd, bool finalExam)
{
    return fits(sourceQIds(db, strTblName), intMaxQuests, intStartInd, finalExam);
}

int assembleTest(Database& db, std::string_view strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns,
               int intStartInd, bool& finalExam, const AssemblyProgress& progress)
{
    if (blnRandQuest) mark(progress, 2);
    std::vector<int> qids = sourceQIds(db, strTblName);
    // The Final Exam widens only a random selection.
    bool widen = blnRandQuest && finalExam;
    if (blnRandQuest) finalExam = false;
    if (!fits(qids, intMaxQuests, intStartInd, widen)) return 0;

    JoinedTransaction t(db);
    int position = nextIndex(db, "QuestIds");
    int placed = 0;
    if (blnRandQuest) {
        auto first = qids.begin() + (intStartInd - 1);
        auto last = widen ? qids.end() - 1 : first + (intMaxQuests - 1);
        int lo = *first, hi = *last;
        mark(progress, 3);
        mark(progress, 4);
        mark(progress, 5);
        // Candidates are the source's questions between lo and hi; a source
        // that holds a QId twice cannot make the draw run forever.
        std::vector<int> candidates(first, last + 1);
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        int want = std::min<int>(intMaxQuests, static_cast<int>(candidates.size()));
        std::unordered_set<int> taken;
        while (placed < want) {
            int r = bank::drawBetween(lo, hi);
            if (!std::binary_search(candidates.begin(), candidates.end(), r)) continue;
            if (!taken.insert(r).second) continue;
            db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {position++, r});
            ++placed;
        }
    } else {
        std::unordered_set<int> taken;
        for (auto it = qids.begin() + (intStartInd - 1); it != qids.end() && placed < intMaxQuests; ++it) {
            if (!taken.insert(*it).second) continue;
            db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {position++, *it});
            ++placed;
        }
    }
    orderAnswers(db, blnRandAns);
    t.commit();
    mark(progress, 9);
    return placed;
}

int assembleTest(std::string_view strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd,
               const AssemblyProgress& progress)
{
    return assembleTest(bank::db(), strTblName, intMaxQuests, blnRandQuest, blnRandAns, intStartInd,
                      appState().finalExam, progress);
}

void orderAnswers(Database& db, bool blnRandAns)
{
    // Every test question's options in authored order, the questions in test order.
    auto rs = db.query("SELECT q.QId, a.[Index] FROM QuestIds q INNER JOIN Answers a ON a.QId = q.QId "
                       "ORDER BY q.[Index], a.[Index]");
    JoinedTransaction t(db);
    int n = nextIndex(db, "AnsIds");
    std::unordered_set<long long> placedPairs;
    std::size_t row = 0;
    const auto& rows = rs.rows();
    while (row < rows.size()) {
        int q = static_cast<int>(rows[row][0].toInt());
        std::vector<int> options;
        for (; row < rows.size() && rows[row][0].toInt() == q; ++row) options.push_back(static_cast<int>(rows[row][1].toInt()));
        auto place = [&](int ansId) {
            // A question listed twice in the test gets its options once.
            long long key = (static_cast<long long>(q) << 32) ^ static_cast<unsigned>(ansId);
            if (!placedPairs.insert(key).second) return;
            db.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)", {n++, ansId, q});
        };
        if (!blnRandAns) {
            for (int a : options) place(a);
            continue;
        }
        int lo = options.front(), hi = options.back();
        std::unordered_set<int> taken;
        while (taken.size() < options.size()) {
            int r = bank::drawBetween(lo, hi);
            if (!std::binary_search(options.begin(), options.end(), r)) continue;
            if (!taken.insert(r).second) continue;
            place(r);
        }
    }
    t.commit();
}

} // namespace quillor::startup
