/*
 * Tests the UserPuzzles functions that file, delete, renumber and look up user levels in the
 * program's key=value data file. A level is stored as "P_L=Category~Name", and each group of cells
 * turned by an inner corner is stored as "P_L_cell=cells". Numbers up to 8 are built in, and user
 * numbers run from 9 to 100. Each test opens a fresh file through the fixture, which also sets
 * Levels::PuzzleCount to 8, and then compares the store in memory, the file reread from disk and
 * the count. A refused call must leave all three as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "data/user_puzzles.h"
#include "engine/levels.h"
#include "tests/data/store_fixture.h"

using TestFiles::MarkerLine;
using TestFiles::ReadFile;
using TestFiles::TProgramValuesGuard;
using TestFiles::TScratchDir;
using TestFiles::WriteStoreFile;
using UserPuzzles::TResult;

namespace {

using TLines = std::vector<std::string>;

class UserPuzzleStore : public ::testing::Test {
protected:
    // A data file holding the marker and these entries, opened as the store.
    void Open(const TLines& entries) {
        // The marker line comes first; OnDisk drops it again before comparing.
        TLines lines{MarkerLine()};
        lines.insert(lines.end(), entries.begin(), entries.end());
        File = Dir.File("Verra.dat");
        WriteStoreFile(File, lines);
        Store = std::make_unique<TEncriptor>(File, true);
        // Open may run several times in one test, and each call rebuilds the store and sets the
        // count back to 8, so every case starts from the same count.
        Levels::PuzzleCount = 8;
    }

    // The entries with the marker left out, as they are now on disk.
    TLines OnDisk() const {
        // A second reader of the file, so the result shows what has reached the disk, not what
        // Store holds in memory.
        TLines lines = TEncriptor(File, true).Lines();
        lines.erase(lines.begin());
        return lines;
    }

    TLines KeysWithPrefix(const std::string& prefix) const {
        TLines keys;
        // Reads the store's lines in memory. rfind from position 0 matches only at the start of a
        // line, and the key is cut at the first '='.
        for (const std::string& line : Store->Lines())
            if (line.rfind(prefix, 0) == 0)
                keys.push_back(line.substr(0, line.find('=')));
        return keys;
    }

    TProgramValuesGuard Guard;
    TScratchDir Dir;
    std::string File;
    std::unique_ptr<TEncriptor> Store;
};

// Every user number from 9 to 100 holds a level 2.
TLines AllNumbersTaken() {
    TLines lines;
    // One level per number is enough, since any filed level makes the number taken.
    for (int n = 9; n <= 100; ++n)
        lines.push_back(std::to_string(n) + "_2=Full~Board" + std::to_string(n));
    return lines;
}

}  // namespace

TEST_F(UserPuzzleStore, SaveFilesTheLevelAndEveryGroupInTurningOrder) {
    Open({"OKTTL=OK"});
    const TBoard board(1, false);  // 4x6, every inner corner turns its four cells
    ASSERT_EQ(UserPuzzles::SaveLevel(*Store, 12, 1, "Mine", "Star", board), TResult::Done);

    const TEncriptor reread(File, true);  // flushed at once
    EXPECT_EQ(reread.ReadString("12_1"), "Mine~Star");
    // Each group is keyed by its top-left cell and lists its four cells round the corner: 11, 12,
    // 22, 21.
    EXPECT_EQ(reread.ReadString("12_1_11"), "11,12,22,21");
    EXPECT_EQ(reread.ReadString("12_1_35"), "35,36,46,45");
    EXPECT_EQ(KeysWithPrefix("12_1_").size(), 3u * 5u);  // the last row and column have no groups
    // Saving number 12 raises the count from the 8 that Open set.
    EXPECT_EQ(Levels::PuzzleCount, 12);
}

TEST_F(UserPuzzleStore, SaveDropsGroupsClearedSinceTheLastSave) {
    Open({"12_1=Mine~Star", "12_1_11=11,12", "12_2=Old~Name", "12_2_35=35,36,46,45", "12_2_66=11,12",
          "12_3=Mine~Star"});
    TBoard board(2, false);
    // Clearing the tiles of button 3,5 removes group 35 from the saved board, so its entry must
    // go, and 12_2_66 goes as well.
    board.Button(3, 5)->Tiles.clear();
    ASSERT_EQ(UserPuzzles::SaveLevel(*Store, 12, 2, "Mine", "Star", board), TResult::Done);

    EXPECT_FALSE(Store->HasKey("12_2_35"));
    EXPECT_FALSE(Store->HasKey("12_2_66"));
    EXPECT_EQ(Store->ReadString("12_2"), "Mine~Star");
    EXPECT_EQ(Store->ReadString("12_1_11"), "11,12");  // other levels stay
    EXPECT_EQ(Store->ReadString("12_3"), "Mine~Star");
}

TEST_F(UserPuzzleStore, FailedSaveLeavesNoLevelForALaterSave) {
    // The caller is told the level was not filed: the store forgets it, so
    // the next save, once the disk takes it, does not file it after all.
    Open({});
    // The hook fails only the step named write.
    StoreFaults::FailStep = [](const char* step) { return std::string_view(step) == "write"; };
    const TBoard board(1, false);
    EXPECT_THROW(UserPuzzles::SaveLevel(*Store, 30, 1, "Mine", "Star", board), TStoreIOError);
    // The hook is cleared before the checks, so the forced flush below can reach the disk.
    StoreFaults::FailStep = nullptr;
    EXPECT_EQ(Store->ReadString("30_1"), "");
    // Even a forced flush after the failure must not write the level that the failed save began.
    Store->Flush(true);
    EXPECT_FALSE(TEncriptor(Store->FileName(), true).HasKey("30_1"));
}

TEST_F(UserPuzzleStore, SaveRefusesWhatCannotBeFiled) {
    const TLines entries = {"9_1=Mine~Star", "9_1_11=11,12"};
    Open(entries);
    const TBoard board(1, false);
    // The tilde divides category from name and the comma divides cells, so either in the text
    // would break the stored value. The CR LF case would start a separate OKTTL line in the file.
    const struct {
        int P, L;
        const char* Category;
        const char* Name;
        TResult Result;
    } cases[] = {
        {0, 1, "Mine", "Star", TResult::BadNumber},  // no free number was found
        {8, 1, "Mine", "Star", TResult::BadNumber},  // built in
        {101, 1, "Mine", "Star", TResult::BadNumber},
        {9, 0, "Mine", "Star", TResult::BadNumber},
        {9, 4, "Mine", "Star", TResult::BadNumber},
        {9, 1, "Mi~ne", "Star", TResult::BadText},
        {9, 1, "Mine", "St~ar", TResult::BadText},
        {9, 1, "Mi,ne", "Star", TResult::BadText},
        {9, 1, "Mine", "Star\r\nOKTTL=x", TResult::BadText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserPuzzles::SaveLevel(*Store, c.P, c.L, c.Category, c.Name, board), c.Result)
            << c.P << "_" << c.L << " " << c.Category << "~" << c.Name;
        // Modified stays false, so nothing is left waiting to be flushed either.
        EXPECT_FALSE(Store->Modified());
    }
    EXPECT_EQ(OnDisk(), entries);
    EXPECT_EQ(Levels::PuzzleCount, 8);
}

TEST_F(UserPuzzleStore, DeleteTakesOneLevelOfOnePuzzle) {
    Open({"9_1=Mine~Star", "9_1_12=12,13,23,22", "19_1=Mine~Moon", "19_1_12=12,13", "9_2=Mine~Star",
          "9_2_35=35,36", "9_3=Mine~Star"});
    ASSERT_EQ(UserPuzzles::DeleteLevel(*Store, 9, 1), TResult::Done);
    // Only level 1 of puzzle 9 and its group go. 19_1 contains the text 9_1 but has another
    // number, and the remaining lines keep their order.
    EXPECT_EQ(OnDisk(), (TLines{"19_1=Mine~Moon", "19_1_12=12,13", "9_2=Mine~Star", "9_2_35=35,36", "9_3=Mine~Star"}));
    EXPECT_FALSE(UserPuzzles::PuzzleBoardExists(*Store, 9, 1));
    EXPECT_TRUE(UserPuzzles::PuzzleBoardExists(*Store, 9, 2));
    // Number 3 is built in, so it cannot be deleted.
    EXPECT_EQ(UserPuzzles::DeleteLevel(*Store, 3, 1), TResult::BadNumber);
}

TEST_F(UserPuzzleStore, FreeNumberIsTheLowestWithoutAnyLevel) {
    const struct {
        TLines Entries;
        int Free;
    } cases[] = {
        {{}, 9},
        {{"9_2=Mine~Star"}, 10},
        {{"9_3=Mine~Star", "10_1=Mine~Moon"}, 11},
        {{"9_1=   "}, 9},                   // blank after trimming: free
        {{"9_1_12=12,13"}, 9},              // groups without their level do not count
        {{"10_1=Mine~Moon"}, 9},
        {AllNumbersTaken(), 0},
    };
    for (const auto& c : cases) {
        // Each case reopens the store, replacing the one before.
        Open(c.Entries);
        EXPECT_EQ(UserPuzzles::FindFreePuzzleNumber(*Store), c.Free)
            << (c.Entries.empty() ? "" : c.Entries.front());
    }
}

TEST_F(UserPuzzleStore, BoardExistsForBuiltInsAndFiledLevels) {
    // 9_3 holds only spaces, which count as no level.
    Open({"9_1=Mine~Star", "9_3=  "});
    const struct {
        int P, L;
        bool Exists;
    } cases[] = {{1, 1, true}, {8, 3, true}, {0, 2, true}, {9, 1, true}, {9, 2, false}, {9, 3, false}, {99, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(UserPuzzles::PuzzleBoardExists(*Store, c.P, c.L), c.Exists) << c.P << "_" << c.L;
}

TEST_F(UserPuzzleStore, RenameMovesTheLevelToTheLowestFreeNumber) {
    Open({"9_1=Mine~Star", "9_1_11=11,12,22,21", "9_1_12=12,13", "9_2=Mine~Star", "10_2=Other~Moon"});
    // Number 0 asks RenameLevel to pick the lowest free number itself.
    const auto outcome = UserPuzzles::RenameLevel(*Store, 9, 1, "Mine", "Comet", 0);
    ASSERT_EQ(outcome.Result, TResult::Done);
    EXPECT_EQ(outcome.Number, 11);  // 9 still held the level while the number was sought
    // The groups move with their level and keep their cell parts and values, and the moved lines
    // stay where the old ones stood.
    EXPECT_EQ(OnDisk(), (TLines{"11_1=Mine~Comet", "11_1_11=11,12,22,21", "11_1_12=12,13", "9_2=Mine~Star",
                                "10_2=Other~Moon"}));
    // The count rises to the new number, 11.
    EXPECT_EQ(Levels::PuzzleCount, 11);
}

TEST_F(UserPuzzleStore, RenameJoinsAnExistingPuzzleWhereTheLevelIsFree) {
    Open({"9_1=Mine~Star", "9_1_11=11,12", "10_2=Other~Moon", "10_1_11=55,56"});
    // Number 10 holds only level 2, so its level 1 is free and the renamed level joins puzzle 10.
    const auto outcome = UserPuzzles::RenameLevel(*Store, 9, 1, "Other", "Moon", 10);
    ASSERT_EQ(outcome.Result, TResult::Done);
    EXPECT_EQ(outcome.Number, 10);
    EXPECT_EQ(Store->ReadString("10_1"), "Other~Moon");
    // The stale group that sat under 10_1 without its level is gone, so the
    // moved group is the one read.
    EXPECT_EQ(Store->ReadString("10_1_11"), "11,12");
    EXPECT_EQ(KeysWithPrefix("10_1_").size(), 1u);
    // Puzzle 9 had only this level, so nothing of it is left.
    EXPECT_TRUE(KeysWithPrefix("9_").empty());
}

TEST_F(UserPuzzleStore, RenameInPlaceOnlyChangesTheName) {
    Open({"9_1=Mine~Star", "9_1_11=11,12"});
    // Keeping number 9 rewrites only the level's value; its groups stay as they are.
    const auto outcome = UserPuzzles::RenameLevel(*Store, 9, 1, "Mine", "STAR", 9);
    ASSERT_EQ(outcome.Result, TResult::Done);
    EXPECT_EQ(OnDisk(), (TLines{"9_1=Mine~STAR", "9_1_11=11,12"}));
}

TEST_F(UserPuzzleStore, RenameIsRefusedWithoutTouchingTheStore) {
    TLines full = AllNumbersTaken();
    // Every number from 9 to 100 is taken, and 9 also holds the level 1 to be renamed.
    full.insert(full.begin(), {"9_1=Mine~Star", "9_1_11=11,12"});
    const struct {
        const char* Why;
        TLines Entries;
        int P, L, Number;
        TResult Result;
    } cases[] = {
        {"target holds the level", {"9_1=Mine~Star", "9_1_11=11,12", "10_1=Other~Moon", "10_1_11=33,34"}, 9, 1, 10, TResult::LevelTaken},
        {"no free number left", full, 9, 1, 0, TResult::BadNumber},
        {"level does not exist", {"9_1=Mine~Star"}, 9, 2, 0, TResult::NoSuchLevel},
        {"target above 100", {"9_1=Mine~Star"}, 9, 1, 101, TResult::BadNumber},
        {"built-in source", {"9_1=Mine~Star"}, 3, 1, 0, TResult::BadNumber},
    };
    for (const auto& c : cases) {
        // Each refusal is checked three ways: in memory through Modified, on disk through OnDisk,
        // and in the count.
        Open(c.Entries);
        EXPECT_EQ(UserPuzzles::RenameLevel(*Store, c.P, c.L, "Mine", "Comet", c.Number).Result, c.Result) << c.Why;
        EXPECT_FALSE(Store->Modified()) << c.Why;
        EXPECT_EQ(OnDisk(), c.Entries) << c.Why;
        EXPECT_EQ(Levels::PuzzleCount, 8) << c.Why;
    }
}

TEST_F(UserPuzzleStore, OverloadsActOnTheProgramStore) {
    Open({"9_2=Mine~Star"});
    // Overloads without a store act on Cat::Store, which is empty here, so they give 0 and false.
    EXPECT_EQ(UserPuzzles::FindFreePuzzleNumber(), 0);  // no program store yet
    EXPECT_FALSE(UserPuzzles::PuzzleBoardExists(9, 2));
    // Moving the fixture's store into Cat::Store leaves Store null, so only the overloads are used
    // from here on.
    Cat::Store = std::move(Store);
    EXPECT_EQ(UserPuzzles::FindFreePuzzleNumber(), 10);
    EXPECT_TRUE(UserPuzzles::PuzzleBoardExists(9, 2));
    EXPECT_EQ(UserPuzzles::DeleteLevel(9, 2), TResult::Done);
    // With 9_2 gone, number 9 holds no level and is free again.
    EXPECT_EQ(UserPuzzles::FindFreePuzzleNumber(), 9);
}
