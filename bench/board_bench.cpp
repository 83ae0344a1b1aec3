// Making boards for new games. A new game builds and scrambles its board
// between two clicks, so even a board that never mixes (the full 12001 moves
// on 6x8) should stay within 16 ms.

#include <benchmark/benchmark.h>

#include <optional>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "bench/shipped_tuning.h"

namespace {

void Scramble(benchmark::State& state, int percent, int coefficient) {
    const int puzzle = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    Cat::RNDPERCENT = percent;
    Cat::RNDCOEFICIENT = coefficient;
    Rnd::SetFixedSeed(std::nullopt);
    double moves = 0;
    for (auto _ : state) {
        auto board = Levels::CreateBoard(puzzle, level, true);
        moves += board->ScrambleMoves;
        benchmark::DoNotOptimize(board.get());
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
}

// Every family at every level with the shipped values.
void BM_NewGame(benchmark::State& state) { Scramble(state, Shipped::Percent, Shipped::Coefficient); }
BENCHMARK(BM_NewGame)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3}})
    ->ArgNames({"puzzle", "level"})
    ->Unit(benchmark::kMicrosecond);

// The worst case: coefficient 10 never passes, so every scramble makes the
// full 12001 moves; 6x8 is the largest board.
void BM_NeverMixes6x8(benchmark::State& state) { Scramble(state, Shipped::Percent, 10); }
BENCHMARK(BM_NeverMixes6x8)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {3}})
    ->ArgNames({"puzzle", "level"})
    ->Unit(benchmark::kMillisecond);

// An unscrambled board, as every idle set-up builds.
void BM_SolvedBoard(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Levels::CreateBoard(static_cast<int>(state.range(0)), 3, false).get());
}
BENCHMARK(BM_SolvedBoard)->DenseRange(1, 8)->ArgName("puzzle")->Unit(benchmark::kMicrosecond);

}  // namespace
