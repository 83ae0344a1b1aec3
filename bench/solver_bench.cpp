// Solver figures: for every family and level, 200 seeded scrambles solved
// with the hint budget, each answer replayed to prove it. Reports, per
// family and level, the answer's length against the scramble's own move
// count (median, 95th percentile, largest), how many answers were longer
// than the known reverse of the scramble (must be 0), and the solve times.
//
// ZEL_SOLVE_SEEDS=n runs fewer scrambles for a quick look.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/shipped_tuning.h"
#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/position.h"
#include "engine/random.h"
#include "engine/solver.h"

namespace {

int SeedCount() {
    const char* text = std::getenv("ZEL_SOLVE_SEEDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

// The value at share q (0..1) of the sorted list.
double Quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Every ratio of symbol mode, for the figure over all families and levels.
std::vector<double>& AllSymbolRatios() {
    static std::vector<double> ratios;
    return ratios;
}

void BM_Solve(benchmark::State& state) {
    const int puzzle = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const bool pictures = state.range(2) != 0;
    const Solver::TGoal goal = pictures ? Solver::TGoal::Pictures : Solver::TGoal::Symbols;
    Cat::RNDPERCENT = Shipped::Percent;
    Cat::RNDCOEFICIENT = Shipped::Coefficient;

    std::vector<double> ratios, knownRatios, millis;
    int solved = 0, longerThanKnown = 0, longerThanScramble = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= SeedCount(); ++seed) {
            Rnd::SetFixedSeed(static_cast<std::uint64_t>(seed));
            const auto board = Levels::CreateBoard(puzzle, level, true);
            const TGeometry geometry = TGeometry::ForTurns(*board);
            const TPosition start = TPosition::FromBoard(*board);
            const std::vector<TMove> known = Solver::Reversed(geometry, board->ScrambleClicks);

            const auto begin = std::chrono::steady_clock::now();
            const Solver::TAnswer answer = Solver::Solve(geometry, start, goal, known);
            const auto end = std::chrono::steady_clock::now();
            millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());

            TPosition replay = start;
            bool played = true;
            for (const TMove& move : answer.Moves)
                played = ApplyMove(geometry, replay, move) && played;
            solved += played && replay.IsSolved(pictures);
            const auto length = static_cast<double>(answer.Moves.size());
            ratios.push_back(length / board->ScrambleMoves);
            knownRatios.push_back(known.empty() ? 0 : length / static_cast<double>(known.size()));
            longerThanKnown += answer.Moves.size() > known.size();
            longerThanScramble += length > board->ScrambleMoves;
            if (!pictures)
                AllSymbolRatios().push_back(length / board->ScrambleMoves);
        }
    }
    const double n = static_cast<double>(ratios.size());
    state.counters["solved"] = solved / n;
    state.counters["median"] = Quantile(ratios, 0.5);
    state.counters["p95"] = Quantile(ratios, 0.95);
    state.counters["max"] = Quantile(ratios, 1.0);
    state.counters["vsKnown"] = Quantile(knownRatios, 0.5);
    state.counters["overKnown"] = longerThanKnown;
    state.counters["overScr"] = longerThanScramble;
    state.counters["ms50"] = Quantile(millis, 0.5);
    state.counters["ms99"] = Quantile(millis, 0.99);
}
BENCHMARK(BM_Solve)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3}, {0}})
    ->ArgNames({"puzzle", "level", "pictures"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Picture mode is played on the first five families only.
BENCHMARK(BM_Solve)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 2, 3}, {1}})
    ->ArgNames({"puzzle", "level", "pictures"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Symbol mode over all families and levels together (after the runs above).
void BM_SolveSymbolsOverall(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.counters["median"] = Quantile(AllSymbolRatios(), 0.5);
    state.counters["p95"] = Quantile(AllSymbolRatios(), 0.95);
    state.counters["max"] = Quantile(AllSymbolRatios(), 1.0);
}
BENCHMARK(BM_SolveSymbolsOverall)->Iterations(1);

}  // namespace
