/*
 * Checks the per-game record kept in the store: counts of starts, wins and hints, plus the best
 * move count and the best time, each with the day it was set. The record is written as one
 * comma-separated value under a key built from puzzle, level and an optional picture name. Each
 * fixture test writes a fresh store file, opens it, drives the counting calls and reads the record
 * back through Read, All and the raw string. Other tests cover key parsing, clock text, the
 * upgrade that merges a shipped store into the player's, and the play clock.
 */
#include <gtest/gtest.h>

#include "data/data_upgrade.h"
#include "data/game_records.h"
#include "engine/play_clock.h"
#include "tests/data/store_fixture.h"

using Records::TGameId;
using Records::TRecord;
using TestFiles::MarkerLine;
using TestFiles::TScratchDir;
using TestFiles::WriteStoreFile;

namespace {

// Every test gets its own scratch folder and a store holding only the marker line and one product
// key, so records from one test never reach another.
struct RecordsTest : ::testing::Test {
    RecordsTest() {
        WriteStoreFile(Dir.File("v.dat"), {MarkerLine(), "PRODUCT=Zelmorant"});
        Store = std::make_unique<TEncriptor>(Dir.File("v.dat"), true);
    }
    TScratchDir Dir;
    std::unique_ptr<TEncriptor> Store;
    // Puzzle 3, level 2, no picture; its key is REC_3_2.
    const TGameId Game{3, 2, ""};
};

}  // namespace

TEST_F(RecordsTest, WinsKeepTheFewestMovesAndShortestTimeEachWithItsDay) {
    Records::CountStarted(*Store, Game);
    Records::CountStarted(*Store, Game);
    Records::CountStarted(*Store, Game);
    Records::CountHint(*Store, Game);

    // The first win sets both bests because Before holds no earlier win to beat.
    const Records::TWin first = Records::CountWin(*Store, Game, 40, 300, "2026-01-02");
    EXPECT_TRUE(first.FewestMoves);
    EXPECT_TRUE(first.ShortestTime);
    EXPECT_FALSE(first.Before.HasWin());

    // Fewer moves but slower: only the moves are a new best.
    const Records::TWin second = Records::CountWin(*Store, Game, 30, 400, "2026-01-05");
    EXPECT_TRUE(second.FewestMoves);
    EXPECT_FALSE(second.ShortestTime);
    EXPECT_EQ(second.Before.BestMoves, 40);

    // Equal is no new best: the older day stays.
    const Records::TWin third = Records::CountWin(*Store, Game, 30, 300, "2026-02-01");
    EXPECT_FALSE(third.FewestMoves);
    EXPECT_FALSE(third.ShortestTime);

    // Three starts, three wins and one hint are counted, and each best keeps the day of the win
    // that set it.
    const TRecord r = Records::Read(*Store, Game);
    EXPECT_EQ(r.Started, 3);
    EXPECT_EQ(r.Won, 3);
    EXPECT_EQ(r.Hints, 1);
    EXPECT_EQ(r.BestMoves, 30);
    EXPECT_EQ(r.BestMovesDate, "2026-01-05");
    EXPECT_EQ(r.BestSeconds, 300);
    EXPECT_EQ(r.BestSecondsDate, "2026-01-02");
    // The stored value lists started, won, hints, best moves, its day, best seconds and its day,
    // in that order.
    EXPECT_EQ(Store->ReadString("REC_3_2"), "3,3,1,30,2026-01-05,300,2026-01-02");
}

TEST_F(RecordsTest, GamesAndPicturesAreKeptApart) {
    const TGameId picture{1, 3, "pic4.bmp"};
    const TGameId otherLevel{3, 1, ""};
    Records::CountStarted(*Store, Game);
    Records::CountStarted(*Store, picture);
    Records::CountWin(*Store, picture, 12, 61, "2026-03-04");
    Records::CountStarted(*Store, otherLevel);

    // A win counted for the picture game leaves the plain game in the same store untouched.
    EXPECT_EQ(Records::Read(*Store, Game).Won, 0);
    EXPECT_EQ(Records::Read(*Store, picture).Won, 1);
    // EverWon takes a puzzle number: puzzle 1 was won through its picture game, while puzzle 3 was
    // only started.
    EXPECT_TRUE(Records::EverWon(*Store, 1));
    EXPECT_FALSE(Records::EverWon(*Store, 3));
    EXPECT_TRUE(Records::EverWonAny(*Store));

    // All comes back ordered by puzzle, then level: the picture game of puzzle 1 first, then
    // levels 1 and 2 of puzzle 3.
    const auto all = Records::All(*Store);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Game.Picture, "pic4.bmp");
    EXPECT_EQ(all[1].Game.Puzzle, 3);
    EXPECT_EQ(all[1].Game.Level, 1);
    EXPECT_EQ(all[2].Game.Level, 2);

    // ResetAll drops only the record keys; the product key written by the fixture stays.
    Records::ResetAll(*Store);
    EXPECT_TRUE(Records::All(*Store).empty());
    EXPECT_FALSE(Records::EverWonAny(*Store));
    EXPECT_EQ(Store->ReadString("PRODUCT"), "Zelmorant");
}

// A damaged value reads as no record and is written anew by the next game;
// it is never half read.
TEST_F(RecordsTest, DamagedValuesReadAsEmpty) {
    // In order: empty, too few fields, a count that is no number, too many fields, more wins than
    // starts, a best without its day, a day of the wrong form, a negative count and a count too
    // large.
    const char* damaged[] = {"",
                             "1,0,0",
                             "a,0,0,0,,0,",
                             "1,0,0,0,,0,,9",
                             "1,2,0,5,2026-01-01,9,2026-01-01",  // more won than started
                             "1,1,0,5,2026-01-01,9,",            // one best without its day
                             "1,1,0,5,yesterday,9,2026-01-01",
                             "-1,0,0,0,,0,",
                             "99999999999,0,0,0,,0,"};
    for (const char* value : damaged) {
        SCOPED_TRACE(value);
        Store->WriteString("REC_3_2", value);
        TRecord record;
        EXPECT_FALSE(Records::Parse(value, record));
        EXPECT_EQ(Records::Read(*Store, Game).Started, 0);
        EXPECT_TRUE(Records::All(*Store).empty());
        // Counting a start over the damaged value begins from an empty record, so Started becomes
        // 1 rather than the damaged count plus one.
        Records::CountStarted(*Store, Game);
        EXPECT_EQ(Records::Read(*Store, Game).Started, 1);
    }
}

TEST(Records, KeysNameTheirGame) {
    struct TCase {
        std::string Key;
        bool Ok;
        TGameId Game;
    } cases[] = {
        {"REC_3_2", true, {3, 2, ""}},
        {"rec_12_1", true, {12, 1, ""}},
        {"REC_1_3_my_pic.bmp", true, {1, 3, "my_pic.bmp"}},
        {"REC_3", false, {}},
        {"REC_x_2", false, {}},
        {"REC_3_2_", false, {}},
        {"RECORD", false, {}},
        {"12_2", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        TGameId game;
        // A lower-case prefix still names its game, and the picture part may itself hold
        // underscores; a trailing underscore with no picture is refused.
        ASSERT_EQ(Records::GameOfKey(c.Key, game), c.Ok);
        if (!c.Ok) continue;
        EXPECT_EQ(game.Puzzle, c.Game.Puzzle);
        EXPECT_EQ(game.Level, c.Game.Level);
        EXPECT_EQ(game.Picture, c.Game.Picture);
    }
    // A picture name that would break the line is written without the breaking characters.
    EXPECT_EQ(Records::KeyOf({1, 1, "a=b\nc.bmp"}), "REC_1_1_abc.bmp");
}

TEST(Records, ClockText) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Records::ClockText(seconds), text) << seconds;
}

// An upgrade brings new shipped keys but leaves the player's records,
// kept game and settings alone, even where the shipped file has such keys.
TEST(Records, UpgradeKeepsThePlayersOwn) {
    TScratchDir dir;
    WriteStoreFile(dir.File("shipped.dat"),
                   {MarkerLine(), "REC_1_1=9,9,0,1,2026-01-01,1,2026-01-01", "KEPT_GAME=shipped", "SHOWTIMER=1",
                    "NEWKEY=new"});
    WriteStoreFile(dir.File("user.dat"), {MarkerLine(), "SHOWTIMER=0"});
    const TEncriptor shipped(dir.File("shipped.dat"), true);
    TEncriptor user(dir.File("user.dat"), true);
    Records::CountStarted(user, {2, 1, ""});
    // The shipped record and kept-game keys are not taken even though the player lacks them, the
    // player's own setting wins over the shipped one, and a key only the shipped file has is
    // added.
    Upgrade::Run(shipped, user);
    EXPECT_FALSE(user.HasKey("REC_1_1"));
    EXPECT_FALSE(user.HasKey("KEPT_GAME"));
    EXPECT_EQ(user.ReadString("SHOWTIMER"), "0");
    // A single counted start leaves zero bests and empty days.
    EXPECT_EQ(user.ReadString("REC_2_1"), "1,0,0,0,,0,");
    EXPECT_EQ(user.ReadString("NEWKEY"), "new");
}

TEST(PlayClock, CountsOnlyWhileRunning) {
    TPlayClock clock;
    // Reset with a time in milliseconds carries over play already done; the clock stays stopped.
    clock.Reset(5000);  // a resumed game
    EXPECT_EQ(clock.Seconds(100000), 5);
    clock.SetRunning(true, 1000);
    clock.SetRunning(true, 2000);  // already running: the start stays
    // 5000 carried plus 3500 minus the first start at 1000 gives 7500 ms, shown as 7 whole
    // seconds.
    EXPECT_EQ(clock.Seconds(3500), 7);
    clock.SetRunning(false, 4000);
    // Paused at 4000, the total stays fixed at 8000 ms whatever time is passed in.
    EXPECT_EQ(clock.Seconds(90000), 8);  // paused: nothing added
    clock.SetRunning(true, 90000);
    EXPECT_EQ(clock.PlayedMs(89000), 8000);  // a clock that went back adds nothing
    // 8000 plus 91999 minus 90000 is 9999 ms, still 9 whole seconds.
    EXPECT_EQ(clock.Seconds(91999), 9);
    clock.Reset();
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.Seconds(200000), 0);
}
