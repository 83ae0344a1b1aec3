// Solver figures: for every family and level, in symbol and picture mode,
// 100 seeded positions solved with the hint budget, each answer replayed to
// prove it. Three kinds of position:
//   known - a game's scramble, the solver told its reverse (as the game does);
//   blind - the same scramble, the solver told nothing;
//   walk  - 2000 random clicks from solved, the solver told nothing.
// Per case: the share solved, the answer's length against the clicks that
// undo the position (the simplified reverse of the clicks that made it:
// median and 95th percentile), how often the answer is that reverse itself,
// and the solve times (median, 99th percentile), on the clock and as the
// thread's own processor time (which a busy machine does not inflate).
//
// BM_FirstHint times the first answer on a board the solver has never seen
// (what it learns of a board is dropped before each), with the known answer,
// as the first hint of a new game.
//
// ZEL_SOLVE_SEEDS=n runs fewer positions for a quick look; ZEL_SOLVE_WORK=n
// gives every solve a fixed work budget instead of the hint's time, for
// figures that do not depend on the machine's load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "bench/shipped_tuning.h"
#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/position.h"
#include "engine/random.h"
#include "engine/solver.h"

namespace {

enum TKind { Known, Blind, Walk };
constexpr int WalkClicks = 2000;

int SeedCount() {
    const char* text = std::getenv("ZEL_SOLVE_SEEDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 100;
}

Solver::TLimits Limits() {
    Solver::TLimits limits;
    if (const char* text = std::getenv("ZEL_SOLVE_WORK"); text && std::atoll(text) > 0) {
        limits.Work = std::atoll(text);
        limits.Time = std::chrono::milliseconds{0};
    }
    return limits;
}

// The value at share q (0..1) of the sorted list.
double Quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

struct TCase {
    std::unique_ptr<TBoard> Board;
    TGeometry Geometry;
    TPosition Start;
    std::vector<TMove> Undo;  // the simplified reverse of the clicks that made Start
};

double ThreadMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One timed solve: its answer, with its clock and processor milliseconds.
Solver::TAnswer TimedSolve(const TCase& c, Solver::TGoal goal, const std::vector<TMove>& known,
                           std::vector<double>& millis, std::vector<double>& cpu) {
    const double cpuBegin = ThreadMillis();
    const auto begin = std::chrono::steady_clock::now();
    Solver::TAnswer answer = Solver::Solve(c.Geometry, c.Start, goal, known, Limits());
    const auto end = std::chrono::steady_clock::now();
    cpu.push_back(ThreadMillis() - cpuBegin);
    millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    return answer;
}

void TimeCounters(benchmark::State& state, const std::vector<double>& millis, const std::vector<double>& cpu) {
    state.counters["ms50"] = Quantile(millis, 0.5);
    state.counters["ms99"] = Quantile(millis, 0.99);
    state.counters["cpu50"] = Quantile(cpu, 0.5);
    state.counters["cpu99"] = Quantile(cpu, 0.99);
}

TCase MakeCase(int puzzle, int level, TKind kind, int seed) {
    TCase c;
    Rnd::SetFixedSeed(static_cast<std::uint64_t>(seed));
    c.Board = Levels::CreateBoard(puzzle, level, kind != Walk);
    c.Geometry = TGeometry::ForTurns(*c.Board);
    std::vector<TMove> made = c.Board->ScrambleClicks;
    if (kind == Walk) {
        std::mt19937 draw(static_cast<unsigned>(seed));
        made.clear();
        for (int k = 0; k < WalkClicks; ++k)
            made.push_back(c.Geometry.Moves()[draw() % c.Geometry.Moves().size()].Move);
        for (const TMove& move : made)
            ApplyMove(*c.Board, move);
    }
    c.Start = TPosition::FromBoard(*c.Board);
    c.Undo = Solver::Reversed(c.Geometry, made);
    return c;
}

void BM_Solve(benchmark::State& state) {
    const int puzzle = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const bool pictures = state.range(2) != 0;
    const auto kind = static_cast<TKind>(state.range(3));
    const Solver::TGoal goal = pictures ? Solver::TGoal::Pictures : Solver::TGoal::Symbols;
    Cat::RNDPERCENT = Shipped::Percent;
    Cat::RNDCOEFICIENT = Shipped::Coefficient;

    std::vector<double> ratios, millis, cpu;
    int solved = 0, reversed = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= SeedCount(); ++seed) {
            const TCase c = MakeCase(puzzle, level, kind, seed);
            const std::vector<TMove> known = kind == Known ? c.Undo : std::vector<TMove>{};
            const Solver::TAnswer answer = TimedSolve(c, goal, known, millis, cpu);
            TPosition replay = c.Start;
            bool played = answer.Solved;
            for (const TMove& move : answer.Moves)
                played = ApplyMove(c.Geometry, replay, move) && played;
            solved += played && replay.IsSolved(pictures);
            reversed += answer.Moves == c.Undo;
            if (!c.Undo.empty())
                ratios.push_back(static_cast<double>(answer.Moves.size()) / static_cast<double>(c.Undo.size()));
        }
    }
    const double n = static_cast<double>(millis.size());
    state.counters["solved"] = solved / n;
    state.counters["median"] = Quantile(ratios, 0.5);
    state.counters["p95"] = Quantile(ratios, 0.95);
    state.counters["reversed"] = reversed / n;
    TimeCounters(state, millis, cpu);
}
BENCHMARK(BM_Solve)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3}, {0, 1}, {Known, Blind, Walk}})
    ->ArgNames({"puzzle", "level", "pictures", "kind"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_FirstHint(benchmark::State& state) {
    const int puzzle = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const bool pictures = state.range(2) != 0;
    const Solver::TGoal goal = pictures ? Solver::TGoal::Pictures : Solver::TGoal::Symbols;
    Cat::RNDPERCENT = Shipped::Percent;
    Cat::RNDCOEFICIENT = Shipped::Coefficient;
    std::vector<double> millis, cpu;
    for (auto _ : state) {
        for (int seed = 1; seed <= SeedCount(); ++seed) {
            const TCase c = MakeCase(puzzle, level, Known, seed);
            Solver::ForgetBoards();
            benchmark::DoNotOptimize(TimedSolve(c, goal, c.Undo, millis, cpu));
        }
    }
    TimeCounters(state, millis, cpu);
}
BENCHMARK(BM_FirstHint)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3}, {0, 1}})
    ->ArgNames({"puzzle", "level", "pictures"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
