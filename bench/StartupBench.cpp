// Assembling a 60-question test (assembleTest + orderAnswers) from a bank of 10,000
// four-option questions: the sequential block, a random block and the Final
// Exam drawn from the whole bank with shuffled answers.
#include "startup/TestAssembly.h"

#include "bank/BankTables.h"
#include "bank/testing/BankFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
using namespace quillor::startup;

namespace {

// Built on the first call and then kept for the process, so the four cases share one bank. The
// first call comes before the timed loop in assemble, which leaves the adding of 10,000 questions
// out of the timings.
quillor::bank::testing::BankFixture& bigBank()
{
    static std::unique_ptr<quillor::bank::testing::BankFixture> fx = [] {
        auto f = std::make_unique<quillor::bank::testing::BankFixture>(false);
        f->clearQuestions();
        f->addQuestions(10000, 4);
        return f;
    }();
    return *fx;
}

void assemble(benchmark::State& state, bool randQuest, bool randAns, bool finalExam, int start)
{
    auto& db = bigBank().db();
    for (auto _ : state) {
        // Each pass has to start without the test placed by the pass before it; clearing that away
        // is not part of the measured cost.
        state.PauseTiming();
        quillor::bank::clearTest(db);
        state.ResumeTiming();
        // A new copy for each pass, so a change made to the argument during assembly cannot reach
        // the next pass.
        bool flag = finalExam;
        int placed = assembleTest(db, "Questions", 60, randQuest, randAns, start, flag);
        if (placed != 60) state.SkipWithError("test not assembled");
        benchmark::DoNotOptimize(placed);
    }
}

// The start 4801 is 80 x 60 + 1, the first position after eighty blocks of sixty.
void BM_SequentialBlock(benchmark::State& s) { assemble(s, false, false, false, 4801); }
void BM_RandomBlock(benchmark::State& s) { assemble(s, true, false, false, 4801); }
void BM_RandomBlockShuffledAnswers(benchmark::State& s) { assemble(s, true, true, false, 4801); }
void BM_FinalExam(benchmark::State& s) { assemble(s, true, false, true, 1); }

} // namespace

BENCHMARK(BM_SequentialBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomBlockShuffledAnswers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalExam)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
