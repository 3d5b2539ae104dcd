/*
 * Builds a test by picking question ids from a source table, writing them at consecutive test
 * positions and then writing a display order for their options. The block is checked against the
 * source before anything is written. Both random orders draw numbers between the lowest and
 * highest id and drop the misses, so they depend on id lists sorted in ascending order.
 */
#include "startup/TestAssembly.h"

#include "bank/RandomDraw.h"
#include "bank/TestQueries.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

using platform::db::Database;
using platform::db::JoinedTransaction;

namespace quillor::startup {

namespace {

// With 50 ids, start 45 and max 10, a normal block needs 44 + 10 = 54 and fails. The Final Exam
// needs only 10 and passes, although just 6 ids remain from there. The sum is taken in long long
// so that large inputs cannot overflow int.
bool fits(const std::vector<int>& qids, int max, int start, bool finalExam)
{
    long long n = static_cast<long long>(qids.size());
    if (max < 1 || start < 1 || start > n) return false;
    long long need = finalExam ? max : static_cast<long long>(start) - 1 + max;
    return need <= n;
}

void mark(const AssemblyProgress& progress, int v)
{
    if (progress) progress(v);
}

} // namespace

bool isTestSource(std::string_view source)
{
    return bank::testSourceTable(source).has_value();
}

int testSourceCount(Database& db, std::string_view source)
{
    return bank::sourceRowCount(db, source);
}

bool testBlockFits(Database& db, std::string_view source, int maxQuestions, int startPosition, bool finalExam)
{
    return fits(bank::sourceQuestionIds(db, source), maxQuestions, startPosition, finalExam);
}

int assembleTest(Database& db, std::string_view source, int maxQuestions, bool randomQuestions, bool randomAnswers,
               int startPosition, bool& finalExam, const AssemblyProgress& progress)
{
    if (randomQuestions) mark(progress, 2);
    std::vector<int> qids = bank::sourceQuestionIds(db, source);
    // The Final Exam widens only a random selection.
    bool widen = randomQuestions && finalExam;
    // Cleared before the fit test, so the caller's flag is reset even when 0 is returned; widen
    // keeps the earlier value for this run.
    if (randomQuestions) finalExam = false;
    if (!fits(qids, maxQuestions, startPosition, widen)) return 0;

    JoinedTransaction t(db);
    int position = bank::nextTestPosition(db);
    int placed = 0;
    if (randomQuestions) {
        auto first = qids.begin() + (startPosition - 1);
        auto last = widen ? qids.end() - 1 : first + (maxQuestions - 1);
        int lo = *first, hi = *last;
        mark(progress, 3);
        mark(progress, 4);
        mark(progress, 5);
        // Candidates are the source's questions between lo and hi; a source
        // that holds a QId twice cannot make the draw run forever.
        std::vector<int> candidates(first, last + 1);
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        // Repeated ids shrink the block: 3, 3, 5 with a maximum of 3 places two questions. A
        // widened block may also hold fewer ids than asked for.
        int want = std::min<int>(maxQuestions, static_cast<int>(candidates.size()));
        std::unordered_set<int> taken;
        while (placed < want) {
            int r = bank::drawBetween(lo, hi);
            if (!std::binary_search(candidates.begin(), candidates.end(), r)) continue;
            if (!taken.insert(r).second) continue;
            bank::addTestQuestion(db, position++, r);
            ++placed;
        }
    } else {
        std::unordered_set<int> taken;
        // Unlike the random branch, this one reads past the block to make up for repeats: 3, 3, 5,
        // 7 with a maximum of 3 places 3, 5 and 7.
        for (auto it = qids.begin() + (startPosition - 1); it != qids.end() && placed < maxQuestions; ++it) {
            if (!taken.insert(*it).second) continue;
            bank::addTestQuestion(db, position++, *it);
            ++placed;
        }
    }
    // Runs before the commit, because it reads back the test questions just added.
    orderAnswers(db, randomAnswers);
    t.commit();
    mark(progress, 9);
    return placed;
}

void orderAnswers(Database& db, bool randomAnswers)
{
    // Every test question's options in authored order, the questions in test order.
    const auto rows = bank::testOptions(db);
    JoinedTransaction t(db);
    int n = bank::nextAnswerPosition(db);
    std::unordered_set<long long> placedPairs;
    std::size_t row = 0;
    while (row < rows.size()) {
        const int q = rows[row].qid;
        std::vector<int> options;
        for (; row < rows.size() && rows[row].qid == q; ++row) options.push_back(rows[row].option);
        // The question id fills the upper 32 bits of the key and the option the lower. The
        // unsigned cast keeps a negative option from spreading its sign into the question's half.
        // The position n advances only for a new pair, so skipped repeats leave no gap.
        auto place = [&](int ansId) {
            // A question listed twice in the test gets its options once.
            long long key = (static_cast<long long>(q) << 32) ^ static_cast<unsigned>(ansId);
            if (!placedPairs.insert(key).second) return;
            bank::addAnswerPosition(db, n++, ansId, q);
        };
        if (!randomAnswers) {
            for (int a : options) place(a);
            continue;
        }
        // The first and last option serve as bounds, which relies on ascending options. For 1, 3,
        // 4 a drawn 2 is dropped and drawn again.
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
