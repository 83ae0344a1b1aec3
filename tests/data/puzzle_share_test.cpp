/*
 * Tests sharing puzzles as text files: names normalised as the player types them, the share format
 * parsed and formatted, user puzzles exported from the store and imported under a free number, and
 * the rule for which board group may be mixed. The PuzzleFiles fixture writes a store file from
 * given lines, makes it Cat::Store, names built-in puzzles 1 to 8 and sets Levels::PuzzleCount.
 * Its TProgramValuesGuard restores those program-wide values after each test. Tests check either
 * Cat::Store's lines or a fresh read of the file to see what an import wrote.
 */
#include <gtest/gtest.h>

#include "data/puzzle_names.h"
#include "data/puzzle_share.h"
#include "engine/levels.h"
#include "engine/mixing.h"
#include "tests/data/store_fixture.h"

using PuzzleShare::TError;
using TestFiles::MarkerLine;
using TestFiles::ReadFile;
using TestFiles::TProgramValuesGuard;
using TestFiles::TScratchDir;
using TestFiles::WriteFile;
using TestFiles::WriteStoreFile;

namespace {

using TLines = std::vector<std::string>;

// A store with user puzzles as Cat::Store, and the built-in names loaded.
class PuzzleFiles : public ::testing::Test {
protected:
    // The marker line is put first, ahead of the given entries. Built-ins take "Category~Name"
    // form, like stored user puzzles. PuzzleCount is at least 8, or the highest user puzzle
    // ScanHighestPuzzle finds, so numbers already in the store count as taken.
    void Open(const TLines& entries) {
        TLines lines{MarkerLine()};
        lines.insert(lines.end(), entries.begin(), entries.end());
        File = Dir.File("Verra.dat");
        WriteStoreFile(File, lines);
        Cat::Store = std::make_unique<TEncriptor>(File, true);
        for (int p = 1; p <= 8; ++p) Cat::PUZZLE[p] = "Classic~Builtin" + std::to_string(p);
        Levels::PuzzleCount = std::max(8, Cat::ScanHighestPuzzle(*Cat::Store, 0));
    }

    // Reads through a new TEncriptor on the file, so it sees only what was flushed to disk, and ""
    // for an absent key.
    std::string Stored(const std::string& key) const { return TEncriptor(File, true).ReadString(key); }

    // A text the parser refuses fails the test with its line and detail, but the partly filled
    // puzzle is still returned.
    PuzzleShare::TPuzzle Parsed(const std::string& text) {
        PuzzleShare::TPuzzle puzzle;
        const PuzzleShare::TOutcome outcome = PuzzleShare::ParsePuzzle(text, puzzle);
        EXPECT_TRUE(outcome.Ok()) << outcome.Line << ": " << outcome.Detail;
        return puzzle;
    }

    // Declared first, so it saves the program-wide values before Open replaces them and is
    // destroyed after the other members.
    TProgramValuesGuard Guard;
    TScratchDir Dir;
    std::string File;
};

// The blank line and the "#" line are skipped. The padded name is trimmed to "SUNSET". Each group
// line gives a cell, a colon and the group's cells as row,column.
const std::string Sunset =
    "Zelmorant puzzle 1\n"
    "Category: nature\n"
    "Name:  SUNSET \n"
    "\n"
    "# two boards\n"
    "Level: 6x6\n"
    "2,2: 1,2 1,3 2,3 2,2\n"
    "Level: 4x6\n"
    "1,1: 1,1 1,2 2,2 2,1\n"
    "3,5: 3,5 3,6 4,6\n";

}  // namespace

// The typed text is trimmed of spaces only, then gets a capital first letter and lower-case for
// the rest. Multi-byte letters such as É change case too.
TEST(PuzzleNames, Normalised) {
    const std::pair<std::string, std::string> cases[] = {
        {" OLD mill ", "Old mill"}, {"", ""}, {"   ", ""}, {"ÉTÉ", "Été"},
        {"straße", "Straße"},       {"\tx", "\tx"},  // only spaces are trimmed
    };
    for (const auto& [typed, normalised] : cases) EXPECT_EQ(PuzzleNames::Normalised(typed), normalised) << typed;
    EXPECT_EQ(PuzzleNames::Upper("Été"), "ÉTÉ");
}

TEST_F(PuzzleFiles, FormatReadsBackTheSame) {
    Open({});
    const PuzzleShare::TPuzzle puzzle = Parsed(Sunset);
    EXPECT_EQ(puzzle.Category, "nature");
    EXPECT_EQ(puzzle.Name, "SUNSET");
    ASSERT_EQ(puzzle.Levels.size(), 2u);
    // The 4x6 board is level 1, whatever its position in the file.
    EXPECT_EQ(puzzle.Levels[1].Level, 1);
    EXPECT_EQ(puzzle.Levels[1].Groups[1].Cells, (std::vector<PuzzleShare::TCell>{{3, 5}, {3, 6}, {4, 6}}));
    // Formatting, parsing and formatting again gives the same text, so the format reads back
    // without loss.
    const PuzzleShare::TPuzzle again = Parsed(PuzzleShare::FormatPuzzle(puzzle));
    EXPECT_EQ(PuzzleShare::FormatPuzzle(again), PuzzleShare::FormatPuzzle(puzzle));
    // Files written on other systems: CR LF line ends and a byte-order mark.
    std::string windows = "\xEF\xBB\xBF";
    // Every LF becomes CR LF and a UTF-8 byte-order mark goes in front. The parser must accept
    // both and give the same puzzle.
    for (char c : Sunset) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(PuzzleShare::FormatPuzzle(Parsed(windows)), PuzzleShare::FormatPuzzle(puzzle));
}

TEST_F(PuzzleFiles, MalformedFilesNameTheLine) {
    Open({});
    const std::string head = "Zelmorant puzzle 1\nCategory: A\nName: B\n";
    struct TCase {
        std::string Text;
        int Line;
        std::string Detail;
    };
    const TCase cases[] = {
        {"Zelmorant puzzle 2\n", 1, "first line"},
        {"", 1, "first line"},
        {head + "Level: 5x5\n", 4, "not a board size"},
        {head + "Level: 4x6\n1,1: 1,1 5,1\n", 5, "outside"},
        {head + "Level: 4x6\n4,1: 1,1 1,2\n", 5, "does not stand"},
        {head + "Level: 6x8\n1,8: 1,1 1,2\n", 5, "does not stand"},
        {head + "Level: 4x6\n1,1: 1,1 1,1\n", 5, "twice in one group"},
        {head + "Level: 4x6\n1,1: 1,1\n1,1: 1,2\n", 6, "given twice"},
        {head + "Level: 4x6\n1,1:\n", 5, "no cells"},
        {head + "Level: 4x6\n1,1: 11 12\n", 5, "not a cell"},
        {head + "Level: 4x6\nLevel: 4x6\n", 5, "given twice"},
        {head + "Name: C\n", 4, "name is given twice"},
        {head + "Level: 4x6\nCategory: C\n", 5, "before the first level"},
        {head + "1,1: 1,1 1,2\n", 4, "expected"},
        {"Zelmorant puzzle 1\nName: B\nLevel: 4x6\n", 3, "no category"},
        {"Zelmorant puzzle 1\nCategory: A\nLevel: 4x6\n", 3, "no name"},
        {head, 3, "no board"},
    };
    for (const TCase& c : cases) {
        PuzzleShare::TPuzzle puzzle;
        const PuzzleShare::TOutcome outcome = PuzzleShare::ParsePuzzle(c.Text, puzzle);
        EXPECT_EQ(outcome.Error, TError::Malformed) << c.Text;
        EXPECT_EQ(outcome.Line, c.Line) << c.Text;
        EXPECT_NE(outcome.Detail.find(c.Detail), std::string::npos) << outcome.Detail;
    }
}

TEST_F(PuzzleFiles, ExportThenImportFilesUnderAFreeNumber) {
    // Keys take the form number_level for a board and number_level_group for its cells, with each
    // cell written as row digit then column digit.
    Open({"9_1=Nature~Sunset", "9_1_11=11,12,22,21", "9_2=Nature~Sunset", "9_2_22=12,13,23,22",
          "10_1=Sea~Wave"});
    const std::string file = Dir.File("sunset.zelpuzzle");
    ASSERT_TRUE(PuzzleShare::ExportFile(9, file).Ok());
    EXPECT_EQ(ReadFile(file).rfind("Zelmorant puzzle 1\n", 0), 0u);

    // The same file again would replace boards: refused, nothing written.
    const TLines before = Cat::Store->Lines();
    // Puzzle 9 already has both levels of the file, so the import is refused with the clashing
    // number, and the store lines stay the same.
    const PuzzleShare::TOutcome again = PuzzleShare::ImportFile(file);
    EXPECT_EQ(again.Error, TError::LevelTaken);
    EXPECT_EQ(again.Number, 9);
    EXPECT_EQ(Cat::Store->Lines(), before);

    // Under another name it goes to the lowest free number, groups and all.
    std::string text = ReadFile(file);
    // The first "Sunset" in the exported text is the Name line.
    text.replace(text.find("Sunset"), 6, "dawn");
    WriteFile(file, text);
    const PuzzleShare::TOutcome imported = PuzzleShare::ImportFile(file);
    ASSERT_TRUE(imported.Ok());
    // Numbers 9 and 10 are taken, so 11 is the lowest free one. The typed "dawn" is stored
    // normalised, and PuzzleCount rises to the new number.
    EXPECT_EQ(imported.Number, 11);
    EXPECT_EQ(imported.Name, "Dawn");
    EXPECT_EQ(Stored("11_2"), "Nature~Dawn");
    EXPECT_EQ(Stored("11_2_22"), "12,13,23,22");
    EXPECT_EQ(Stored("11_1_11"), "11,12,22,21");
    EXPECT_EQ(Levels::PuzzleCount, 11);
}

TEST_F(PuzzleFiles, ImportJoinsThePuzzleOfTheSameName) {
    // An old group left without its level must not join the imported board.
    Open({"9_1=Nature~Sunset", "9_2_33=11,12"});
    const PuzzleShare::TPuzzle puzzle = Parsed("Zelmorant puzzle 1\nCategory: Nature\nName: sunset\nLevel: 6x6\n"
                                               "2,2: 1,2 1,3 2,3\n");
    const PuzzleShare::TOutcome outcome = PuzzleShare::ImportPuzzle(puzzle);
    ASSERT_TRUE(outcome.Ok());
    EXPECT_EQ(outcome.Number, 9);
    EXPECT_EQ(Stored("9_2"), "Nature~Sunset");
    EXPECT_EQ(Stored("9_2_22"), "12,13,23");
    EXPECT_EQ(Stored("9_2_33"), "");
}

TEST_F(PuzzleFiles, ImportAppliesTheDialogsRules) {
    Open({"9_2=Sea~Wave"});
    const std::string head = "Zelmorant puzzle 1\n";
    // Names are compared after normalising and across categories, built-ins included, but only at
    // the same board size. "~" is refused in a category, and "," or ";" in a name.
    const std::pair<std::string, TError> cases[] = {
        {head + "Category: Other\nName: WAVE\nLevel: 6x6\n", TError::NameTaken},
        {head + "Category: Other\nName: builtin3\nLevel: 4x6\n", TError::NameTaken},
        {head + "Category: Na~ture\nName: Pond\nLevel: 4x6\n", TError::Separator},
        {head + "Category: Nature\nName: Pond, small\nLevel: 4x6\n", TError::Separator},
        {head + "Category: Nature\nName: Pond;small\nLevel: 4x6\n", TError::Separator},
    };
    const TLines before = Cat::Store->Lines();
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(PuzzleShare::ImportPuzzle(Parsed(text)).Error, error) << text;
        EXPECT_EQ(Cat::Store->Lines(), before);
    }
    // The name is free at another size.
    EXPECT_TRUE(PuzzleShare::ImportPuzzle(Parsed(head + "Category: Other\nName: Wave\nLevel: 4x6\n")).Ok());
}

TEST_F(PuzzleFiles, ImportRefusedWhenEveryNumberIsTaken) {
    TLines full;
    // Numbers 9 through 100 all hold a board, so no free number is left and the search does not go
    // past 100.
    for (int n = 9; n <= 100; ++n) full.push_back(std::to_string(n) + "_2=Full~Board" + std::to_string(n));
    Open(full);
    const PuzzleShare::TOutcome outcome =
        PuzzleShare::ImportPuzzle(Parsed("Zelmorant puzzle 1\nCategory: New\nName: One\nLevel: 4x6\n"));
    EXPECT_EQ(outcome.Error, TError::NoFreeNumber);
    // A refused import writes nothing, not even under number 0.
    EXPECT_EQ(Stored("0_1"), "");
}

TEST_F(PuzzleFiles, ExportRefusals) {
    Open({"9_1=Nature~Sunset"});
    // Number 10 has no stored puzzle and 3 is built in; neither can be exported.
    EXPECT_EQ(PuzzleShare::ExportFile(10, Dir.File("none")).Error, TError::NoPuzzle);
    EXPECT_EQ(PuzzleShare::ExportFile(3, Dir.File("builtin")).Error, TError::NoPuzzle);
    const PuzzleShare::TOutcome outcome = PuzzleShare::ExportFile(9, Dir.File("missing-folder/x.zelpuzzle"));
    EXPECT_EQ(outcome.Error, TError::Unreadable);
    EXPECT_FALSE(outcome.Detail.empty());
    EXPECT_EQ(PuzzleShare::ImportFile(Dir.File("absent")).Error, TError::Unreadable);
    // A file one byte over LargestFile is refused as Malformed, not read as a puzzle.
    WriteFile(Dir.File("huge"), std::string(PuzzleShare::LargestFile + 1, 'x'));
    EXPECT_EQ(PuzzleShare::ImportFile(Dir.File("huge")).Error, TError::Malformed);
}

TEST(Mixing, OnlyAGroupOfThreeAcrossRowsCanMix) {
    struct TCase {
        std::vector<std::pair<int, int>> Cells;
        bool Pictures;
        bool Mixes;
    };
    const TCase cases[] = {
        {{{1, 1}, {1, 2}, {1, 3}}, false, false},  // one row
        {{{1, 1}, {1, 2}, {1, 3}}, true, true},    // but every piece has its own cell
        {{{1, 1}, {2, 1}}, true, false},           // two cells: a scramble move turns them back
        {{{1, 1}, {2, 1}, {2, 2}}, false, true},
        {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}, false, true},
    };
    for (const TCase& c : cases) {
        // Every button's tiles are cleared, then the listed cells go under button (1,1), so the
        // board has this one group alone.
        TBoard board(1, false);  // built with groups of its own; replaced below
        for (int r = 1; r <= board.Rows; ++r)
            for (int col = 1; col <= board.Cols; ++col) board.Button(r, col)->Tiles.clear();
        for (const auto& [r, col] : c.Cells) board.Button(1, 1)->Tiles.push_back(board.Tile(r, col));
        Levels::PictureMode = c.Pictures;
        EXPECT_EQ(Levels::CanBeMixed(board), c.Mixes);
        // MixingGroup returns the mixable group's button, or nullptr when CanBeMixed is false.
        EXPECT_EQ(Levels::MixingGroup(board), c.Mixes ? board.Button(1, 1) : nullptr);
        // PictureMode is program-wide, so it is reset before the next case and later tests.
        Levels::PictureMode = false;
    }
}
