// The move history: undo and redo walk the line exactly, a new move drops
// what was undone, and the scramble with the line always leads back to a
// solved board when reversed.

#include <gtest/gtest.h>

#include "engine/levels.h"
#include "engine/move_history.h"
#include "engine/random.h"
#include "engine/solver.h"
#include "engine_fixture.h"

namespace {

TMove Left(int row, int col) { return TMove::Turn(row, col, TMouse::Left); }
TMove Right(int row, int col) { return TMove::Turn(row, col, TMouse::Right); }

}  // namespace

TEST(MoveHistory, UndoRedoAndNewMoves) {
    TMoveHistory history;
    history.Reset();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.Record(Left(1, 1));
    history.Record(Right(2, 3));
    history.Record(TMove::Swap(1, 1, 2, 2));
    EXPECT_EQ(history.Length(), 3);

    EXPECT_EQ(history.Undo(), TMove::Swap(1, 1, 2, 2));  // a swap undoes itself
    EXPECT_EQ(history.Undo(), Left(2, 3));                // a turn, with the other button
    EXPECT_EQ(history.Length(), 1);
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.Redo(), Right(2, 3));
    EXPECT_EQ(history.Length(), 2);

    // A new move after an undo drops the moves that were undone.
    history.Undo();
    history.Record(Left(3, 3));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Line(), (std::vector<TMove>{Left(1, 1), Left(3, 3)}));

    history.Reset({Right(1, 1)});
    EXPECT_EQ(history.Length(), 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.FromSolved(), std::vector<TMove>{Right(1, 1)});
}

using MoveHistoryOnBoard = EngineTest;

TEST_F(MoveHistoryOnBoard, ReversedHistorySolvesTheBoard) {
    Rnd::SetFixedSeed(3);
    auto board = Levels::CreateBoard(5, 2, true);
    TMoveHistory history;
    history.Reset(board->ScrambleClicks);
    // The player turns a few groups and takes one turn back.
    for (const TMove& move : {Left(2, 2), Right(3, 4), Left(4, 4)}) {
        if (ApplyMove(*board, move)) history.Record(move);
    }
    ASSERT_GE(history.Length(), 2);
    ASSERT_TRUE(ApplyMove(*board, history.Undo()));

    const TGeometry geometry = TGeometry::ForTurns(*board);
    for (const TMove& move : Solver::Reversed(geometry, history.FromSolved())) ApplyMove(*board, move);
    EXPECT_TRUE(board->IsSolved());
}
