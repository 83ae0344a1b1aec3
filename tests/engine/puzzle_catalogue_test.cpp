// The puzzle catalogue: descriptions, and the group and level lists the game
// menu is built from.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/puzzle_catalogue.h"
#include "engine/words.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Tests here overwrite entries of Cat::PUZZLE, so SetUp writes the built-in "Group~Name" entries
// for puzzles 1 to 8 back before each test.
class CatalogueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Entry 0 stays unused: the loop starts at puzzle 1.
        const char* builtIn[9] = {"",
                                  "Classic~Squares",
                                  "Classic~Checkers",
                                  "Classic~Swaps",
                                  "Classic~Half swaps",
                                  "Shapes~Hexagons",
                                  "Shapes~Rectangles",
                                  "Shapes~Mixture",
                                  "Slants~Diagonals"};
        for (int p = 1; p <= 8; ++p)
            Cat::PUZZLE[p] = builtIn[p];
    }
};

TEST(SizeNameTest, EveryLevel) {
    struct Case {
        int Level;
        const char* Name;
    };
    // Levels 1 to 3 have their own sizes; every other level, such as 0, 4 or -2, gets the 4x6 of
    // level 1.
    for (const Case c : {Case{1, "4x6"}, Case{2, "6x6"}, Case{3, "6x8"}, Case{0, "4x6"}, Case{4, "4x6"},
                         Case{-2, "4x6"}})
        EXPECT_EQ(Levels::SizeName(c.Level), c.Name) << c.Level;
}

TEST(WordsTest, SplittingSkipsEmptyFieldsAndTrimmingOnlySpaces) {
    struct Case {
        const char* Text;
        int N;
        const char* Word;
    };
    // Empty fields are skipped when counting, so word 2 of "Group~~Name" is "Name". A count of 0
    // or past the last word gives "". Word keeps the spaces around a field, so word 2 of " a ~ b "
    // is " b ".
    const Case cases[] = {
        {"Group~Name", 1, "Group"}, {"Group~Name", 2, "Name"}, {"Group~Name", 3, ""},
        {"~Name", 1, "Name"},       {"~Name", 2, ""},          {"Group~~Name", 2, "Name"},
        {"", 1, ""},                {"~~~", 1, ""},            {" a ~ b ", 2, " b "},
        {"Group~Name", 0, ""},      {"a~b~c", 3, "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Words::Word(c.Text, c.N, '~'), c.Word) << '"' << c.Text << "\" word " << c.N;
    EXPECT_EQ(Words::Split(",11,,12,", ','), (std::vector<std::string>{"11", "12"}));
    // Trim strips spaces only: the tab at the end and the tab in front both stay.
    EXPECT_EQ(Words::Trim("  a b\t "), "a b\t");
    EXPECT_EQ(Words::Trim("\tx"), "\tx");
    EXPECT_EQ(Words::Trim("   "), "");
}

TEST_F(CatalogueTest, DescribeBuiltInPuzzles) {
    struct Case {
        int Puzzle, Level;
        bool Exists;
        const char* Group;
        const char* Name;
        const char* Title;
    };
    // The title is the name, a space and the level's size. A level outside 1 to 3 does not exist
    // and has an empty title, but its group and name are still filled in.
    const Case cases[] = {
        {3, 2, true, "Classic", "Swaps", "Swaps 6x6"},
        {1, 1, true, "Classic", "Squares", "Squares 4x6"},
        {8, 3, true, "Slants", "Diagonals", "Diagonals 6x8"},
        {3, 4, false, "Classic", "Swaps", ""},
        {3, 0, false, "Classic", "Swaps", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Puzzle) + "," + std::to_string(c.Level));
        const TLevel d = Levels::DescribeLevel(c.Puzzle, c.Level);
        EXPECT_EQ(d.Exists, c.Exists);
        EXPECT_EQ(d.Group, c.Group);
        EXPECT_EQ(d.Name, c.Name);
        EXPECT_EQ(d.Title, c.Title);
    }
    // A built-in puzzle exists even when its name is missing.
    Cat::PUZZLE[4] = "";
    // The title is built the same way, so an empty name leaves " 4x6" with its leading space.
    const TLevel nameless = Levels::DescribeLevel(4, 1);
    EXPECT_TRUE(nameless.Exists);
    EXPECT_EQ(nameless.Title, " 4x6");
}

TEST_F(CatalogueTest, DescribeUserPuzzles) {
    // A user level is stored under the key "puzzle_level", and its text is trimmed before it is
    // split. A blank text makes no level. A key with a third part, like 13_1_11, holds groups, not
    // a description.
    TEncriptor& store = UseEmptyStore();
    store.WriteString("12_2", "  Mine~Wheel  ");
    store.WriteString("12_3", "   ");
    store.WriteString("13_1_11", "11,12,22,21");  // groups alone make no level
    const TLevel wheel = Levels::DescribeLevel(12, 2);
    EXPECT_TRUE(wheel.Exists);
    EXPECT_EQ(wheel.Group, "Mine");
    EXPECT_EQ(wheel.Name, "Wheel");
    EXPECT_EQ(wheel.Title, "Wheel 6x6");
    EXPECT_FALSE(Levels::DescribeLevel(12, 1).Exists);
    EXPECT_FALSE(Levels::DescribeLevel(12, 3).Exists);
    EXPECT_FALSE(Levels::DescribeLevel(13, 1).Exists);
    EXPECT_EQ(Levels::DescribeLevel(12, 1).Title, "");

    // Without a store, user puzzles vanish while built-in ones still exist.
    Cat::Store.reset();
    EXPECT_FALSE(Levels::DescribeLevel(12, 2).Exists);
    EXPECT_TRUE(Levels::DescribeLevel(2, 2).Exists);
}

TEST_F(CatalogueTest, GroupsInOrderOfFirstAppearanceEachOnce) {
    EXPECT_EQ(Levels::ListGroups(), "Classic,Shapes,Slants");

    // Whole entries are compared, letter case counts: Art after Smart, art
    // after Art are new groups.
    Cat::PUZZLE[2] = "Smart~One";
    Cat::PUZZLE[3] = "Art~Two";
    Cat::PUZZLE[4] = "art~Three";
    Cat::PUZZLE[6] = "Classic~Four";
    Cat::PUZZLE[7] = "~Five";   // no group word: the name is word 1
    Cat::PUZZLE[8] = "";        // no group at all
    // Trace: 1 Classic, 2 Smart, 3 Art, 4 art, 5 Shapes, 6 Classic again (not repeated), 7 Five, 8
    // nothing.
    EXPECT_EQ(Levels::ListGroups(), "Classic,Smart,Art,art,Shapes,Five");
}

TEST_F(CatalogueTest, UserPuzzlesJoinTheLists) {
    TEncriptor& store = UseEmptyStore();
    store.WriteString("12_2", "Mine~Wheel");
    store.WriteString("10_1", "Shapes~Stars");
    store.WriteString("10_3", "Shapes~Stars");
    store.WriteString("11_1", "Mine~Cross");
    // PuzzleCount bounds the scan, so it must reach 12 for puzzles 10 to 12 to be seen.
    Levels::PuzzleCount = 12;
    EXPECT_EQ(Levels::ListGroups(), "Classic,Shapes,Slants,Mine");
    // Entries are "puzzle,level", joined by ';' in puzzle then level order. Group names must match
    // exactly, so "mine" finds nothing.
    EXPECT_EQ(Levels::ListLevels("Mine"), "11,1;12,2");
    // Built-in puzzles list all three levels; user puzzle 10 lists only its stored levels 1 and 3.
    EXPECT_EQ(Levels::ListLevels("Shapes"), "5,1;5,2;5,3;6,1;6,2;6,3;7,1;7,2;7,3;10,1;10,3");
    EXPECT_EQ(Levels::ListLevels("mine"), "");
    EXPECT_EQ(Levels::ListLevels("Nothing"), "");
    EXPECT_EQ(Levels::LevelList("Mine"), (std::vector<std::pair<int, int>>{{11, 1}, {12, 2}}));

    // Puzzles above PuzzleCount are not looked at.
    Levels::PuzzleCount = 11;
    EXPECT_EQ(Levels::ListLevels("Mine"), "11,1");
}

// ListGroups lowers PuzzleCount to the highest puzzle that still has an entry, never below the
// eight built-ins: 20, then 12, then 8.
TEST_F(CatalogueTest, ListingGroupsLowersPuzzleCountToTheLastPuzzle) {
    TEncriptor& store = UseEmptyStore();
    store.WriteString("12_1", "Mine~Wheel");
    store.WriteString("20_2", "Mine~Last");
    Levels::PuzzleCount = 20;
    Levels::ListGroups();
    EXPECT_EQ(Levels::PuzzleCount, 20);

    store.DeleteKeysWithPrefix("20_2");  // the last user puzzle goes
    Levels::ListGroups();
    EXPECT_EQ(Levels::PuzzleCount, 12);

    store.DeleteKeysWithPrefix("12_1");
    Levels::ListGroups();
    EXPECT_EQ(Levels::PuzzleCount, 8);
}

// With the count at INT_MAX, the listing still ends, and PuzzleCount drops to the highest stored
// puzzle, 2000000000.
TEST_F(CatalogueTest, HugePuzzleCountStillListsQuickly) {
    TEncriptor& store = UseEmptyStore();
    store.WriteString("12_1", "Mine~Wheel");
    store.WriteString("2000000000_1", "Far~Away");
    Levels::PuzzleCount = INT_MAX;
    EXPECT_EQ(Levels::ListGroups(), "Classic,Shapes,Slants,Mine,Far");
    EXPECT_EQ(Levels::PuzzleCount, 2000000000);
    EXPECT_EQ(Levels::ListLevels("Far"), "2000000000,1");
}

}  // namespace
