// Positions as values, moves on them, shortening a history, and the solver
// on every family and level, user boards and swap play.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "engine/cycle_solver.h"
#include "engine/levels.h"
#include "engine/position.h"
#include "engine/random.h"
#include "engine/solver.h"
#include "tests/engine/engine_fixture.h"

namespace {

using Solver::TGoal;

// A small fixed budget: the same answers on every machine, and fast.
Solver::TLimits TestLimits(std::int64_t work = 150000) {
    Solver::TLimits limits;
    limits.Time = std::chrono::milliseconds{0};
    limits.Work = work;
    return limits;
}

// Whether the moves, made one by one on the position, solve it.
bool Solves(const TGeometry& geometry, TPosition position, const std::vector<TMove>& moves, TGoal goal) {
    for (const TMove& move : moves)
        if (!ApplyMove(geometry, position, move))
            return false;
    return position.IsSolved(goal == TGoal::Pictures);
}

// `count` random clicks of the geometry's moves from the solved position.
std::vector<TMove> RandomClicks(const TGeometry& geometry, int count, unsigned seed) {
    std::mt19937 draw(seed);
    std::vector<TMove> clicks;
    for (int k = 0; k < count; ++k)
        clicks.push_back(geometry.Moves()[draw() % geometry.Moves().size()].Move);
    return clicks;
}

// User puzzle 9 at level 1 with these groups: (button row and column as two
// digits, its cells as the builder writes them).
void UseUserGroups(TEncriptor& store, const std::vector<std::pair<std::string, std::string>>& groups) {
    store.WriteString("9_1", "User~Groups");
    for (const auto& [button, cells] : groups)
        store.WriteString("9_1_" + button, cells);
}

using TLabels = std::array<std::uint8_t, TPosition::MaxCells>;

using PositionTest = EngineTest;

TEST_F(PositionTest, MovesOnTheValueMatchTheBoardForEveryFamily) {
    for (int puzzle = 1; puzzle <= 8; ++puzzle) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle));
        auto board = Levels::CreateBoard(puzzle, 3, false);
        const TGeometry geometry = TGeometry::ForTurns(*board);
        TPosition position = TPosition::FromBoard(*board);
        EXPECT_EQ(position, TPosition(6, 8));
        for (const TMove& move : RandomClicks(geometry, 60, static_cast<unsigned>(puzzle))) {
            ASSERT_TRUE(ApplyMove(geometry, position, move));
            ASSERT_TRUE(ApplyMove(*board, move));
        }
        EXPECT_EQ(position, TPosition::FromBoard(*board));
        EXPECT_EQ(position.Hash(), TPosition::FromBoard(*board).Hash());
        EXPECT_NE(position, TPosition(6, 8));
    }
}

TEST_F(PositionTest, LeftTurnsBackAndRightTurnsForward) {
    // The square of button (1,1) holds P Q R S in list order: (1,1) (1,2) (2,2) (2,1).
    const auto board = Levels::CreateBoard(1, 1, false);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    const TPosition solved(4, 6);
    const auto homes = [&](const TPosition& p) {
        return std::vector<int>{p.Home(p.Cell(1, 1)), p.Home(p.Cell(1, 2)), p.Home(p.Cell(2, 2)), p.Home(p.Cell(2, 1))};
    };
    const int P = solved.Cell(1, 1), Q = solved.Cell(1, 2), R = solved.Cell(2, 2), S = solved.Cell(2, 1);

    TPosition left = solved;
    ASSERT_TRUE(ApplyMove(geometry, left, TMove::Turn(1, 1, TMouse::Left)));
    EXPECT_EQ(homes(left), (std::vector<int>{Q, R, S, P}));
    TPosition right = solved;
    ASSERT_TRUE(ApplyMove(geometry, right, TMove::Turn(1, 1, TMouse::Right)));
    EXPECT_EQ(homes(right), (std::vector<int>{S, P, Q, R}));
    EXPECT_EQ(MoveText(TMove::Turn(1, 1, TMouse::Left)), "1,1 left");
    EXPECT_EQ(MoveText(TMove::Turn(2, 5, TMouse::Right)), "2,5 right");
}

TEST_F(PositionTest, MovesTheBoardDoesNotHaveChangeNothing) {
    const auto board = Levels::CreateBoard(2, 1, false);  // squares on every other corner
    const TGeometry geometry = TGeometry::ForTurns(*board);
    const TMove refused[] = {
        TMove::Turn(1, 2, TMouse::Left),   // a corner without a group
        TMove::Turn(4, 6, TMouse::Right),  // the last row never has one
        TMove::Turn(9, 9, TMouse::Left),   // off the board
        TMove::Swap(1, 1, 1, 2),           // no exchanges in turn play
    };
    for (const TMove& move : refused) {
        SCOPED_TRACE(MoveText(move));
        TPosition position(4, 6);
        EXPECT_FALSE(ApplyMove(geometry, position, move));
        EXPECT_EQ(position, TPosition(4, 6));
    }
    TPosition wrongSize(6, 6);
    EXPECT_FALSE(ApplyMove(geometry, wrongSize, TMove::Turn(1, 1, TMouse::Left)));
    EXPECT_EQ(TPosition(7, 8).Size(), 0);  // larger than any board
}

using SimplifyTest = EngineTest;

TEST_F(SimplifyTest, ShortensWithoutChangingWhereMovesLead) {
    const auto board = Levels::CreateBoard(1, 1, false);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    const TMove a = TMove::Turn(1, 1, TMouse::Right), aBack = a.Undone();
    const TMove b = TMove::Turn(3, 5, TMouse::Right);     // shares no cell with a
    const TMove near = TMove::Turn(1, 2, TMouse::Right);  // shares two cells with a
    struct Case {
        const char* Name;
        std::vector<TMove> Moves;
        std::size_t Length;
    };
    const Case cases[] = {
        {"a click and its undoing", {a, aBack}, 0},
        {"a whole turn round the square", {a, a, a, a}, 0},
        {"three clicks one way are one the other way", {a, a, a}, 1},
        {"clicks gathered past a group apart", {a, b, a, b, aBack, aBack, aBack}, 3},
        {"a group that shares cells keeps them apart", {a, near, aBack}, 3},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TMove> shorter = Solver::Simplify(geometry, c.Moves);
        EXPECT_EQ(shorter.size(), c.Length);
        TPosition longWay(4, 6), shortWay(4, 6);
        for (const TMove& move : c.Moves)
            ApplyMove(geometry, longWay, move);
        for (const TMove& move : shorter)
            ApplyMove(geometry, shortWay, move);
        EXPECT_EQ(longWay, shortWay);
    }
}

TEST_F(SimplifyTest, ReversedHistoryTakesTheScrambleBack) {
    Rnd::SetFixedSeed(11);
    for (int puzzle : {1, 5, 8}) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle));
        const auto board = Levels::CreateBoard(puzzle, 2, true);
        const TGeometry geometry = TGeometry::ForTurns(*board);
        const std::vector<TMove> back = Solver::Reversed(geometry, board->ScrambleClicks);
        EXPECT_TRUE(Solves(geometry, TPosition::FromBoard(*board), back, TGoal::Pictures));
        EXPECT_LE(back.size(), board->ScrambleClicks.size());
        EXPECT_GE(board->ScrambleClicks.size(), static_cast<std::size_t>(2 * board->ScrambleMoves));
    }
}

using SolverTest = EngineTest;

TEST_F(SolverTest, SolvesSeededScramblesOfEveryFamilyAndLevel) {
    int shorter = 0, squareCases = 0;
    for (TGoal goal : {TGoal::Symbols, TGoal::Pictures})
        for (int puzzle = 1; puzzle <= 8; ++puzzle)
            for (int level = 1; level <= 3; ++level)
                for (std::uint64_t seed : {3u, 4u}) {
                    SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " level " + std::to_string(level) + " seed " +
                                 std::to_string(seed) + (goal == TGoal::Pictures ? " pictures" : " symbols"));
                    Rnd::SetFixedSeed(seed);
                    const auto board = Levels::CreateBoard(puzzle, level, true);
                    const TGeometry geometry = TGeometry::ForTurns(*board);
                    const TPosition start = TPosition::FromBoard(*board);
                    const std::vector<TMove> known = Solver::Reversed(geometry, board->ScrambleClicks);
                    const Solver::TAnswer answer = Solver::Solve(geometry, start, goal, known, TestLimits());
                    EXPECT_TRUE(answer.Solved);
                    EXPECT_LE(answer.Moves.size(), known.size());
                    EXPECT_TRUE(Solves(geometry, start, answer.Moves, goal));
                    if (puzzle <= 4 && goal == TGoal::Symbols) {
                        shorter += answer.Moves.size() < known.size();
                        ++squareCases;
                    }
                    // The same moves on the board itself, as the player makes them.
                    for (const TMove& move : answer.Moves)
                        ASSERT_TRUE(ApplyMove(*board, move));
                    Levels::PictureMode = goal == TGoal::Pictures;
                    EXPECT_TRUE(board->IsSolved());
                    Levels::PictureMode = false;
                }
    // The search itself must pay: in symbol mode on the square families,
    // whose scrambles go the long way round, the known answer would not do.
    EXPECT_GE(shorter, squareCases * 9 / 10);
}

TEST_F(SolverTest, SolvesEveryFamilyAndLevelWithoutItsHistory) {
    // Random clicks from solved, and a game's scramble kept from the solver:
    // either way the answer comes from the position alone.
    for (TGoal goal : {TGoal::Symbols, TGoal::Pictures})
        for (int puzzle = 1; puzzle <= 8; ++puzzle)
            for (int level = 1; level <= 3; ++level)
                for (const bool walk : {true, false}) {
                    SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " level " + std::to_string(level) +
                                 (walk ? " walk" : " scramble") + (goal == TGoal::Pictures ? " pictures" : " symbols"));
                    Rnd::SetFixedSeed(static_cast<std::uint64_t>(puzzle * 10 + level));
                    const auto board = Levels::CreateBoard(puzzle, level, !walk);
                    const TGeometry geometry = TGeometry::ForTurns(*board);
                    TPosition start = TPosition::FromBoard(*board);
                    if (walk)
                        for (const TMove& move : RandomClicks(geometry, 2000, static_cast<unsigned>(puzzle + level)))
                            ApplyMove(geometry, start, move);
                    const Solver::TAnswer answer = Solver::Solve(geometry, start, goal, {}, TestLimits(20000));
                    EXPECT_TRUE(answer.Solved);
                    EXPECT_EQ(answer.Reason, Solver::TReason::None);
                    EXPECT_TRUE(Solves(geometry, start, answer.Moves, goal));
                }
}

TEST_F(SolverTest, PositionsTheGroupsCannotSolveAreToldApart) {
    // Three-cell groups only: every move is an even permutation. The cell
    // (4,6) belongs to no group.
    UseUserGroups(UseEmptyStore(), {{"11", "11,12,22"}, {"12", "12,13,23"}, {"21", "21,22,31"}, {"33", "33,34,44"}});
    const auto board = Levels::CreateBoard(9, 1, false);
    const TGeometry threes = TGeometry::ForTurns(*board);
    const auto swapped = [](int r1, int c1, int r2, int c2) {
        TPosition p(4, 6);
        p.SetHome(p.Cell(r1, c1), p.Cell(r2, c2));
        p.SetHome(p.Cell(r2, c2), p.Cell(r1, c1));
        return p;
    };
    const auto rowsOnly = TGeometry::ForSwaps(*Levels::CreateBoard(1, 1, false), "22~21,23");
    struct Case {
        const char* Name;
        const TGeometry& Geometry;
        TPosition Start;
        TGoal Goal;
        Solver::TReason Reason;
    };
    const Case cases[] = {
        {"two pieces exchanged, only even moves", threes, swapped(1, 1, 1, 2), TGoal::Pictures, Solver::TReason::Parity},
        {"a cell no group touches", threes, swapped(4, 6, 1, 1), TGoal::Symbols, Solver::TReason::Untouched},
        {"groups that never meet", threes, swapped(1, 1, 4, 4), TGoal::Pictures, Solver::TReason::Unreachable},
        {"exchanges along rows only", rowsOnly, swapped(1, 1, 2, 1), TGoal::Symbols, Solver::TReason::Unreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // No budget at all: the answer must come from knowing, not from
        // searching until the time runs out.
        const Solver::TAnswer answer = Solver::Solve(c.Geometry, c.Start, c.Goal, {}, TestLimits(0));
        EXPECT_FALSE(answer.Solved);
        EXPECT_TRUE(answer.Moves.empty());
        EXPECT_EQ(answer.Reason, c.Reason);
    }
    // The same board solves what its groups can reach: a cycle of three.
    TPosition turned(4, 6);
    ApplyMove(threes, turned, TMove::Turn(1, 2, TMouse::Right));
    ApplyMove(threes, turned, TMove::Turn(1, 1, TMouse::Left));
    const Solver::TAnswer answer = Solver::Solve(threes, turned, TGoal::Pictures, {}, TestLimits(0));
    EXPECT_TRUE(answer.Solved);
    EXPECT_TRUE(Solves(threes, turned, answer.Moves, TGoal::Pictures));
}

TEST_F(SolverTest, TheBoardsOwnAnswerMendsTheParityOfEachPart) {
    // The hexagon board at level 1 falls into two parts no group joins; in
    // about one scramble in four both parts are odd and the whole is even.
    // Each part needs its own odd move before three-cycles can finish it.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rnd::SetFixedSeed(seed);
        const auto board = Levels::CreateBoard(5, 1, true);
        const TGeometry geometry = TGeometry::ForTurns(*board);
        const TPosition start = TPosition::FromBoard(*board);
        TLabels homes{};
        for (int cell = 0; cell < start.Size(); ++cell)
            homes[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(start.Home(cell));
        const Solver::TBuilt built = Solver::BuildByCycles(geometry, homes.data(), TGoal::Pictures);
        ASSERT_EQ(built.Reason, Solver::TReason::None);
        std::vector<TMove> moves;
        for (int m : built.Moves)
            moves.push_back(geometry.Moves()[static_cast<std::size_t>(m)].Move);
        EXPECT_TRUE(Solves(geometry, start, moves, TGoal::Pictures));
    }
}

TEST_F(SolverTest, BeatsTheReverseOfAScrambleThatWentTheLongWay) {
    // Forty clicks of one square, then three of another: the known answer is
    // three clicks back, whatever the history says.
    const auto board = Levels::CreateBoard(1, 3, false);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    std::vector<TMove> history(41, TMove::Turn(2, 2, TMouse::Left));
    history.insert(history.end(), 3, TMove::Turn(4, 6, TMouse::Right));
    TPosition position(6, 8);
    for (const TMove& move : history)
        ApplyMove(geometry, position, move);
    const Solver::TAnswer answer =
        Solver::Solve(geometry, position, TGoal::Pictures, Solver::Reversed(geometry, history), TestLimits());
    EXPECT_EQ(answer.Moves.size(), 2u);  // one click back on each
    EXPECT_TRUE(Solves(geometry, position, answer.Moves, TGoal::Pictures));
}

TEST_F(SolverTest, SymbolModeNeedsOnlyTheRows) {
    // Two contents of row 1 exchanged: solved for symbols already, not home
    // for pictures.
    const auto board = Levels::CreateBoard(1, 1, false);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    TPosition position(4, 6);
    position.SetHome(position.Cell(1, 1), position.Cell(1, 2));
    position.SetHome(position.Cell(1, 2), position.Cell(1, 1));
    const Solver::TAnswer symbols = Solver::Solve(geometry, position, TGoal::Symbols, {}, TestLimits());
    EXPECT_TRUE(symbols.Solved);
    EXPECT_TRUE(symbols.Moves.empty());
    const Solver::TAnswer pictures = Solver::Solve(geometry, position, TGoal::Pictures, {}, TestLimits());
    EXPECT_TRUE(pictures.Solved);
    EXPECT_FALSE(pictures.Moves.empty());
    EXPECT_TRUE(Solves(geometry, position, pictures.Moves, TGoal::Pictures));
}

TEST_F(SolverTest, UserPuzzleWithOddGroupShapes) {
    // A three-cell bend, a five-cell snake across rows, a two-cell pair and a
    // group naming a cell twice, as a hand-edited store might hold them.
    UseUserGroups(UseEmptyStore(), {{"11", "11,12,22"},
                                    {"13", "13,14,24,34,33"},
                                    {"21", "21,31"},
                                    {"25", "15,16,26,25,15"},
                                    {"32", "32,42,43,44,45,46,36,35"},
                                    {"31", "41,42"},
                                    {"22", "23,22,32,31,21"}});
    Rnd::SetFixedSeed(5);
    auto board = Levels::CreateBoard(9, 1, true);
    ASSERT_GT(board->ScrambleMoves, 0);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    const TPosition start = TPosition::FromBoard(*board);
    const std::vector<TMove> known = Solver::Reversed(geometry, board->ScrambleClicks);
    EXPECT_TRUE(Solves(geometry, start, known, TGoal::Pictures));
    for (TGoal goal : {TGoal::Symbols, TGoal::Pictures}) {
        const Solver::TAnswer answer = Solver::Solve(geometry, start, goal, known, TestLimits());
        EXPECT_TRUE(answer.Solved);
        EXPECT_LE(answer.Moves.size(), known.size());
        EXPECT_TRUE(Solves(geometry, start, answer.Moves, goal));
        // Without the history, and from a long walk.
        TPosition walked(4, 6);
        for (const TMove& move : RandomClicks(geometry, 2000, 17))
            ApplyMove(geometry, walked, move);
        for (const TPosition& position : {start, walked}) {
            const Solver::TAnswer blind = Solver::Solve(geometry, position, goal, {}, TestLimits(20000));
            EXPECT_TRUE(blind.Solved);
            EXPECT_TRUE(Solves(geometry, position, blind.Moves, goal));
        }
    }
}

TEST_F(SolverTest, AKnownAnswerThatDoesNotSolveIsIgnored) {
    const auto board = Levels::CreateBoard(1, 1, false);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    TPosition position(4, 6);
    ApplyMove(geometry, position, TMove::Turn(2, 3, TMouse::Right));
    const std::vector<TMove> wrong = {TMove::Turn(2, 3, TMouse::Right), TMove::Turn(7, 7, TMouse::Left)};
    const Solver::TAnswer answer = Solver::Solve(geometry, position, TGoal::Pictures, wrong, TestLimits());
    EXPECT_TRUE(answer.Solved);
    EXPECT_EQ(answer.Moves, (std::vector<TMove>{TMove::Turn(2, 3, TMouse::Left)}));

    // A position of another size has no answer, and says so.
    const Solver::TAnswer other = Solver::Solve(geometry, TPosition(6, 6), TGoal::Pictures, {}, TestLimits());
    EXPECT_FALSE(other.Solved);
    EXPECT_TRUE(other.Moves.empty());
}

TEST_F(SolverTest, ACancelledSearchStillGivesTheKnownAnswer) {
    Rnd::SetFixedSeed(2);
    const auto board = Levels::CreateBoard(1, 3, true);
    const TGeometry geometry = TGeometry::ForTurns(*board);
    const TPosition start = TPosition::FromBoard(*board);
    const std::vector<TMove> known = Solver::Reversed(geometry, board->ScrambleClicks);
    const std::atomic<bool> cancel{true};
    Solver::TLimits limits = TestLimits(0);
    limits.Cancel = &cancel;
    const Solver::TAnswer answer = Solver::Solve(geometry, start, TGoal::Pictures, known, limits);
    EXPECT_TRUE(answer.Cancelled);
    EXPECT_EQ(answer.Moves, known);
    EXPECT_TRUE(answer.Solved);
}

TEST_F(SolverTest, SwapPlayExchangesNeighbours) {
    const auto board = Levels::CreateBoard(1, 2, false);
    const TGeometry geometry = TGeometry::ForSwaps(*board, "22~12,21,23,32");
    // Each inner edge of the 6x6 grid once: 2 x 6 x 5.
    EXPECT_EQ(geometry.Moves().size(), 60u);
    for (const TMoveEffect& effect : geometry.Moves()) {
        const TMove& m = effect.Move;
        ASSERT_EQ(m.Kind, TMove::TKind::Swap);
        EXPECT_EQ(std::abs(m.Row - m.ToRow) + std::abs(m.Col - m.ToCol), 1) << MoveText(m);
    }
    TPosition start(6, 6);
    for (const TMove& move : RandomClicks(geometry, 300, 9))
        ApplyMove(geometry, start, move);
    for (TGoal goal : {TGoal::Symbols, TGoal::Pictures}) {
        // No history: swap play builds an answer of its own.
        const Solver::TAnswer answer = Solver::Solve(geometry, start, goal, {}, TestLimits());
        EXPECT_TRUE(answer.Solved);
        EXPECT_TRUE(Solves(geometry, start, answer.Moves, goal));
    }
}

TEST_F(SolverTest, SwapPlayAfterATurnedScramble) {
    // Swap boards are still scrambled by turns, which swap play cannot make:
    // the reversed history is no answer there, and exchanges must do.
    Rnd::SetFixedSeed(6);
    const auto board = Levels::CreateBoard(3, 3, true);
    const TGeometry geometry = TGeometry::ForSwaps(*board, "22~12,21,23,32");
    const TPosition start = TPosition::FromBoard(*board);
    const std::vector<TMove> history = Solver::Reversed(geometry, board->ScrambleClicks);
    for (TGoal goal : {TGoal::Symbols, TGoal::Pictures}) {
        const Solver::TAnswer answer = Solver::Solve(geometry, start, goal, history, TestLimits());
        EXPECT_TRUE(answer.Solved);
        EXPECT_TRUE(Solves(geometry, start, answer.Moves, goal));
    }
}

TEST_F(SolverTest, SwapPlayThatCannotReachTheGoalSaysSo) {
    // Exchanges along rows only: no content can ever change its row.
    const auto board = Levels::CreateBoard(1, 1, false);
    const TGeometry across = TGeometry::ForSwaps(*board, "22~21,23");
    const TGeometry everyWay = TGeometry::ForSwaps(*board, "22~12,21,23,32");
    TPosition start(4, 6);
    ApplyMove(everyWay, start, TMove::Swap(1, 1, 2, 1));
    const Solver::TAnswer answer = Solver::Solve(across, start, TGoal::Symbols, {}, TestLimits(20000));
    EXPECT_FALSE(answer.Solved);
    EXPECT_TRUE(answer.Moves.empty());
    EXPECT_EQ(answer.Reason, Solver::TReason::Unreachable);
    // A pattern that cannot be read allows nothing at all.
    EXPECT_TRUE(TGeometry::ForSwaps(*board, "x~12").Moves().empty());
}

}  // namespace
