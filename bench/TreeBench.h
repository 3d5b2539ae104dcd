#pragma once
// What the benchmarks over the shipped command tree share: the default lab and
// the tree loaded once, and each case run over the tree in memory (what the
// control uses) or, as a baseline, over the tree tables queried step by step.
#include "LabAccess.h"
#include "CommandTree.h"
#include "Interpreter.h"
#include "LabData.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace treebench {

// The session and the lab the cases run on.
inline kestrun::SessionState& session()
{
    static kestrun::SessionState s;
    return s;
}
inline kestrun::Lab& lab()
{
    static kestrun::Lab l;
    return l;
}

inline void prepareShippedTree()
{
    static bool done = false;
    if (done) return;
    kestrun::initializeEngine(session(), lab(), QUILLOR_APP_DIR);
    kestrun::loadCommandTree(lab());
    done = true;
}

enum class Source { Memory, Database };

// Runs step(tree, case) for the case state.range(0) names, labelled with its
// name. After each step, with the clock stopped, settle(case) may take back
// what the step added, so that every step starts from the same lab.
template <class Case, std::size_t N, class Step, class Settle>
void runCase(benchmark::State& state, const Case (&cases)[N], Source source, Step step, Settle settle)
{
    prepareShippedTree();
    const Case& c = cases[state.range(0)];
    state.SetLabel(c.name);
    auto run = [&](kestrun::TreeSource& tree) {
        for (auto _ : state) {
            step(tree, c);
            state.PauseTiming();
            settle(c);
            state.ResumeTiming();
        }
    };
    if (source == Source::Memory) {
        run(kestrun::commandTreeOf(lab()));
    } else {
        kestrun::SqlTree tree(testDatabase(lab()));
        run(tree);
    }
}

template <class Case, std::size_t N, class Step>
void runCase(benchmark::State& state, const Case (&cases)[N], Source source, Step step)
{
    prepareShippedTree();
    const Case& c = cases[state.range(0)];
    state.SetLabel(c.name);
    if (source == Source::Memory) {
        kestrun::MemoryTree& tree = kestrun::commandTreeOf(lab());
        for (auto _ : state) step(tree, c);
    } else {
        kestrun::SqlTree tree(testDatabase(lab()));
        for (auto _ : state) step(tree, c);
    }
}

// One benchmark per case, five repetitions, medians in microseconds.
inline void everyCase(benchmark::internal::Benchmark* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) b->Arg(static_cast<int64_t>(i));
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

} // namespace treebench
