// A kept game: written and read back whole, replayed from its start, and
// refused when a value is damaged or the board no longer fits its moves.

#include <gtest/gtest.h>

#include "data/kept_game.h"
#include "engine/levels.h"
#include "engine/move_history.h"
#include "engine/random.h"
#include "engine_fixture.h"

using KeptGameTest = EngineTest;

namespace {

// A scrambled board of puzzle 5 at 6x6, played a little, one move undone.
struct TPlayed {
    std::unique_ptr<TBoard> Board;
    TMoveHistory History;
    Kept::TKeptGame Game;
};

TPlayed Play() {
    TPlayed p;
    Rnd::SetFixedSeed(3);
    p.Board = Levels::CreateBoard(5, 2, true);
    p.History.Reset(p.Board->ScrambleClicks);
    p.Game.Start = TPosition::FromBoard(*p.Board);
    for (const TMove& move : {TMove::Turn(2, 2, TMouse::Left), TMove::Turn(3, 4, TMouse::Right),
                              TMove::Turn(4, 4, TMouse::Left)})
        if (ApplyMove(*p.Board, move)) p.History.Record(move);
    ApplyMove(*p.Board, p.History.Undo());
    p.Game.Puzzle = 5;
    p.Game.Level = 2;
    p.Game.Scramble = p.History.Scramble();
    p.Game.Moves = p.History.Moves();
    p.Game.Length = p.History.Length();
    p.Game.PlayedMs = 123456;
    p.Game.Position = TPosition::FromBoard(*p.Board);
    return p;
}

}  // namespace

TEST_F(KeptGameTest, RoundTripAndReplay) {
    TEncriptor& store = UseEmptyStore();
    const TPlayed p = Play();
    ASSERT_GE(p.Game.Length, 1);
    ASSERT_GT(p.Game.Moves.size(), static_cast<std::size_t>(p.Game.Length));  // one undone move kept for redo

    Kept::Write(store, p.Game);
    Kept::TKeptGame back;
    ASSERT_TRUE(Kept::Read(store, back));
    EXPECT_EQ(back.Puzzle, 5);
    EXPECT_EQ(back.Level, 2);
    EXPECT_EQ(back.Mode, Kept::TMode::Symbols);
    EXPECT_EQ(back.Start, p.Game.Start);
    EXPECT_EQ(back.Position, p.Game.Position);
    EXPECT_EQ(back.Scramble, p.Game.Scramble);
    EXPECT_EQ(back.Moves, p.Game.Moves);
    EXPECT_EQ(back.Length, p.Game.Length);
    EXPECT_EQ(back.PlayedMs, 123456);
    const TGeometry turns = TGeometry::ForTurns(*p.Board);
    EXPECT_TRUE(Kept::Replays(back, turns, turns));

    // A position the moves do not lead to, or a board of other buttons, is refused.
    Kept::TKeptGame moved = back;
    moved.Position = moved.Start;
    EXPECT_FALSE(Kept::Replays(moved, turns, turns));
    const auto other = Levels::CreateBoard(1, 2, false);
    const TGeometry otherTurns = TGeometry::ForTurns(*other);
    EXPECT_FALSE(Kept::Replays(back, otherTurns, otherTurns));

    Kept::Drop(store);
    EXPECT_FALSE(Kept::HasKept(store));
    EXPECT_FALSE(Kept::Read(store, back));
}

TEST_F(KeptGameTest, DamagedValuesAreRefused) {
    TEncriptor& store = UseEmptyStore();
    const TPlayed p = Play();
    const std::pair<const char*, const char*> damage[] = {
        {"KEPT_GAME", "5,2,symbols,6"},
        {"KEPT_GAME", "5,4,symbols,6,6"},
        {"KEPT_GAME", "5,2,drawings,6,6"},
        {"KEPT_GAME", "5,2,pictures,6,6"},  // a picture game without its picture
        {"KEPT_START", "0,1,2"},
        {"KEPT_POSITION", "x"},
        {"KEPT_MOVES", "22L,,34R"},
        {"KEPT_MOVES", "99Q"},
        {"KEPT_SCRAMBLE", "2"},
        {"KEPT_LENGTH", "999"},
        {"KEPT_LENGTH", "-1"},
        {"KEPT_PLAYEDMS", "soon"},
    };
    for (const auto& [key, value] : damage) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        Kept::Write(store, p.Game);
        store.WriteString(key, value);
        Kept::TKeptGame back;
        EXPECT_FALSE(Kept::Read(store, back));
    }
    // A start that holds one piece twice is no arrangement.
    std::string twice = Kept::PositionText(p.Game.Start);
    twice.replace(0, twice.find(','), std::to_string(p.Game.Start.Home(1)));
    TPosition position;
    EXPECT_FALSE(Kept::ParsePosition(twice, 6, 6, position));
}

TEST(KeptGame, MovesText) {
    const std::vector<TMove> moves = {TMove::Turn(2, 3, TMouse::Left), TMove::Turn(5, 7, TMouse::Right),
                                      TMove::Swap(1, 2, 4, 6)};
    EXPECT_EQ(Kept::MovesText(moves), "23L,57R,12S46");
    std::vector<TMove> back;
    ASSERT_TRUE(Kept::ParseMoves("23L,57R,12S46", back));
    EXPECT_EQ(back, moves);
    EXPECT_TRUE(Kept::ParseMoves("", back));
    EXPECT_TRUE(back.empty());
    for (const char* bad : {"23", "03L", "23L,", "23X", "12S4"}) EXPECT_FALSE(Kept::ParseMoves(bad, back)) << bad;
}
