// Grading a 60-question test of every question kind, and saving its result
// and reopening it, on a question bank file as the program uses it.
#include "../exam/grading/tests/BankFixture.h"
#include "Grading.h"
#include "bank/Connection.h"
#include "SavedResults.h"

#include <benchmark/benchmark.h>

using namespace quillor::grading;
using quillor::grading::testing::BankFixture;

namespace {

// 60 questions: five of each of the twelve kinds, right and wrong in turn, over three categories.
void sixtyQuestions(BankFixture& bank)
{
    static const char* kinds[] = {"S", "M", "SIM", "DT", "DT2", "DT1", "F1", "F2", "HS", "TL", "SML", "TW"};
    int qid = 0;
    // Question ids run from 1 to 60. Twelve is a multiple of both 2 and 3, so a kind keeps its
    // right-or-wrong flag and its category in all five rounds: "S" gets ids 1, 13, 25, 37 and 49,
    // which are odd (false) and give category 1 + 1 = 2.
    for (int round = 0; round < 5; ++round)
        for (const char* k : kinds) {
            ++qid;
            bank.addAnswered(qid, k, qid % 2 == 0, 1 + qid % 3);
        }
    quillor::bank::applyConnectionSettings(bank.db());   // as the program opens its bank
}

void BM_GradeSixtyQuestions(benchmark::State& state)
{
    // The bank is built outside the timed loop, and every call of the benchmark function starts
    // with a fresh one.
    BankFixture bank;
    sixtyQuestions(bank);
    for (auto _ : state) {
        // Grades the same answered questions in each iteration; the score goes to DoNotOptimize so
        // the compiler can't drop the work.
        auto out = gradeTest(bank.db(), GradeOptions{true, false, 60});
        benchmark::DoNotOptimize(out.scores.scoreObtained);
    }
}
BENCHMARK(BM_GradeSixtyQuestions)->Unit(benchmark::kMillisecond);

void BM_SaveAndReopenResult(benchmark::State& state)
{
    BankFixture bank;
    sixtyQuestions(bank);
    // Date, time and scores are fixed, so the saved record doesn't depend on the clock or on
    // gradeTest.
    ResultRecord rec{"Candidate", "user1", "Tarvex Practice Tests", QDate(2009, 3, 7), QTime(14, 5, 9),
                     Scores{800, 80, 1000, 800, "Pass"}};
    for (auto _ : state) {
        auto saved = saveResult(bank.db(), bank.results(), rec);
        auto why = reopenResult(bank.db(), bank.results(), saved.fileName);
        // reopenResult answers with a text that is empty on success, so a non-empty one counts as
        // a failure.
        if (!saved.saved || !why.empty()) state.SkipWithError("save or reopen failed");
        // The result is deleted with the clock stopped, which keeps saved results from piling up
        // over the iterations without adding the deletion to the measured time.
        state.PauseTiming();
        deleteResult(bank.db(), bank.results(), saved.fileName);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveAndReopenResult)->Unit(benchmark::kMillisecond);

// Times the save half of BM_SaveAndReopenResult alone, with the same record and the same untimed
// deletion.
void BM_SaveResult(benchmark::State& state)
{
    BankFixture bank;
    sixtyQuestions(bank);
    ResultRecord rec{"Candidate", "user1", "Tarvex Practice Tests", QDate(2009, 3, 7), QTime(14, 5, 9),
                     Scores{800, 80, 1000, 800, "Pass"}};
    for (auto _ : state) {
        auto saved = saveResult(bank.db(), bank.results(), rec);
        if (!saved.saved) state.SkipWithError("save failed");
        state.PauseTiming();
        deleteResult(bank.db(), bank.results(), saved.fileName);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveResult)->Unit(benchmark::kMillisecond);

void BM_ReopenResult(benchmark::State& state)
{
    BankFixture bank;
    sixtyQuestions(bank);
    ResultRecord rec{"Candidate", "user1", "Tarvex Practice Tests", QDate(2009, 3, 7), QTime(14, 5, 9),
                     Scores{800, 80, 1000, 800, "Pass"}};
    // Saved once before the loop, so only reopening is timed, and each iteration reopens this one
    // result by its file name.
    auto saved = saveResult(bank.db(), bank.results(), rec);
    for (auto _ : state) {
        if (!reopenResult(bank.db(), bank.results(), saved.fileName).empty()) state.SkipWithError("reopen failed");
    }
}
BENCHMARK(BM_ReopenResult)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
