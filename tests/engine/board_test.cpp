// Cells, turns, the grid and the solved rules.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/levels.h"
#include "tests/engine/engine_fixture.h"

namespace {

// A screen control that counts how often it is deleted.
struct TCountedControl : TBoardControl {
    // The control registers itself with count 0 at construction, so a control that is never
    // deleted still appears in the map and can be checked for zero. The destructor adds one per
    // deletion.
    explicit TCountedControl(std::map<const TBoardControl*, int>& deletions) : Deletions(deletions) {
        Deletions[this] = 0;
    }
    ~TCountedControl() override { ++Deletions[this]; }
    // This is a reference, so the map belongs to the test and must outlive every control.
    std::map<const TBoardControl*, int>& Deletions;
};

// Lists the cells' marks in list order, separated by spaces; an empty list gives an empty string.
std::string Marks(const std::vector<TPnt*>& cells) {
    std::string text;
    for (const TPnt* cell : cells)
        text += (text.empty() ? "" : " ") + std::to_string(cell->Mark);
    return text;
}

// A loose group of n cells holding the contents 1..n in list order.
struct TLooseGroup {
    // Cell i+1 sits at column i+1 of row 1 with mark i+1, so its home column equals its mark until
    // a turn moves contents.
    explicit TLooseGroup(int n) : Button(1, 1) {
        for (int i = 0; i < n; ++i)
            Cells.emplace_back(i + 1, 1, i + 1);
        // Pointers are taken only after all cells are emplaced, because growing the vector could
        // move earlier cells and leave their pointers dangling.
        for (TPnt& cell : Cells)
            Button.Tiles.push_back(&cell);
    }
    std::vector<TPnt> Cells;
    TBtn Button;
};

TEST(CellTest, ConstructionSetsHomeFromPosition) {
    // A default cell has zero coordinates, mark and home, and no picture. The three-argument form
    // takes column, row and mark, and sets home to its own place, so TPnt(5, 3, 3) is column 5,
    // row 3, home 5,3.
    const TPnt blank;
    EXPECT_EQ(blank.Mark, 0);
    EXPECT_EQ(blank.Col, 0);
    EXPECT_EQ(blank.HomeRow, 0);
    EXPECT_EQ(blank.Image, nullptr);

    const TPnt cell(5, 3, 3);
    EXPECT_EQ(cell.Col, 5);
    EXPECT_EQ(cell.Row, 3);
    EXPECT_EQ(cell.Mark, 3);
    EXPECT_EQ(cell.HomeCol, 5);
    EXPECT_EQ(cell.HomeRow, 3);
    EXPECT_EQ(cell.Image, nullptr);
    EXPECT_EQ(cell.Frame, nullptr);
}

TEST(CellTest, SwapMovesContentOnly) {
    TBoardControl imageA, imageB, frameA, frameB;
    TPnt a(1, 2, 2), b(4, 3, 3);
    a.Image = &imageA;
    a.Frame = &frameA;
    b.Image = &imageB;
    b.Frame = &frameB;

    // Exchanges mark, home and picture, but each cell keeps its place and frame.
    SwapContents(a, b);

    EXPECT_EQ(a.Mark, 3);
    EXPECT_EQ(a.HomeCol, 4);
    EXPECT_EQ(a.HomeRow, 3);
    EXPECT_EQ(a.Image, &imageB);
    EXPECT_EQ(b.Mark, 2);
    EXPECT_EQ(b.HomeCol, 1);
    EXPECT_EQ(b.HomeRow, 2);
    EXPECT_EQ(b.Image, &imageA);
    // The cells' own places and frames stay.
    EXPECT_EQ(a.Col, 1);
    EXPECT_EQ(a.Row, 2);
    EXPECT_EQ(a.Frame, &frameA);
    EXPECT_EQ(b.Col, 4);
    EXPECT_EQ(b.Row, 3);
    EXPECT_EQ(b.Frame, &frameB);

    // Swapping a cell with itself leaves it unchanged.
    SwapContents(a, a);
    EXPECT_EQ(a.Mark, 3);
    EXPECT_EQ(a.Image, &imageB);
}

TEST(TurnTest, OneTurnMovesEveryContentOnePlace) {
    struct Case {
        int Size;
        bool Forward;
        const char* After;
    };
    // Forward moves the content at position i to i + 1 and the last content to 0, so 1 2 3 4
    // becomes 4 1 2 3. Back moves it the other way, giving 2 3 4 1. Empty and single-cell groups
    // are unchanged, and for two cells both directions agree.
    const Case cases[] = {
        {0, true, ""},
        {0, false, ""},
        {1, true, "1"},
        {1, false, "1"},
        {2, true, "2 1"},
        {2, false, "2 1"},
        {3, true, "3 1 2"},
        {3, false, "2 3 1"},
        {4, true, "4 1 2 3"},
        {4, false, "2 3 4 1"},
        {8, true, "8 1 2 3 4 5 6 7"},
        {8, false, "2 3 4 5 6 7 8 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.Size) + (c.Forward ? " forward" : " back"));
        TLooseGroup group(c.Size);
        if (c.Forward)
            group.Button.TurnForward();
        else
            group.Button.TurnBack();
        EXPECT_EQ(Marks(group.Button.Tiles), c.After);
        // Tile returns nullptr for an index below 0, or at or beyond the group's size.
        EXPECT_EQ(group.Button.Tile(-1), nullptr);
        EXPECT_EQ(group.Button.Tile(c.Size), nullptr);
        // Home positions travel with the marks; the cells' own columns stay.
        for (std::size_t i = 0; i < group.Cells.size(); ++i) {
            // Every cell started with its home column equal to its mark, so after a turn they
            // agree only if the home moved with the mark.
            EXPECT_EQ(group.Cells[i].HomeCol, group.Cells[i].Mark);
            EXPECT_EQ(group.Cells[i].Col, static_cast<int>(i) + 1);
        }
    }
}

TEST(TurnTest, FullCircleAndBackAndForthRestore) {
    for (int n : {2, 3, 4, 8}) {
        SCOPED_TRACE("size " + std::to_string(n));
        TLooseGroup group(n);
        const std::string start = Marks(group.Button.Tiles);
        for (int i = 0; i < n; ++i)
            group.Button.TurnForward();
        EXPECT_EQ(Marks(group.Button.Tiles), start);
        for (int i = 0; i < n; ++i)
            group.Button.TurnBack();
        EXPECT_EQ(Marks(group.Button.Tiles), start);
        // For each k below n, k forward turns change the order because all marks differ, and k
        // back turns undo them.
        for (int k = 1; k < n; ++k) {
            for (int i = 0; i < k; ++i)
                group.Button.TurnForward();
            EXPECT_NE(Marks(group.Button.Tiles), start);
            for (int i = 0; i < k; ++i)
                group.Button.TurnBack();
            EXPECT_EQ(Marks(group.Button.Tiles), start);
        }
    }
}

TEST(TurnTest, CellsSharedByTwoGroupsMoveOnlyWithTheTurnedOne) {
    // At level 1 each square runs clockwise from its button. So 1,1 holds 1,1 1,2 2,2 2,1, and 1,2
    // holds 1,2 1,3 2,3 2,2.
    TBoard board(1, false);
    // Buttons (1,1) and (1,2) share cells (1,2) and (2,2).
    board.Button(1, 1)->TurnForward();
    EXPECT_EQ(board.Tile(1, 2)->HomeCol, 1);  // came from (1,1)
    EXPECT_EQ(board.Tile(1, 3)->HomeCol, 3);  // untouched
    // A back turn followed by a forward turn of the same button cancels out, and then turning 1,1
    // back undoes the first turn.
    board.Button(1, 2)->TurnBack();
    board.Button(1, 2)->TurnForward();
    board.Button(1, 1)->TurnBack();
    EXPECT_TRUE(board.IsSolved());
}

using BoardTest = EngineTest;

TEST_F(BoardTest, GridBySize) {
    struct Case {
        int Level, Rows, Cols;
    };
    // Level 1 is 4x6, level 2 is 6x6 and level 3 is 6x8. Any other level gives an empty 0x0 grid
    // where every lookup returns nullptr.
    for (const Case c : {Case{1, 4, 6}, Case{2, 6, 6}, Case{3, 6, 8}, Case{0, 0, 0}, Case{4, 0, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        TBoard board(c.Level, false);
        EXPECT_EQ(board.Level, c.Level);
        EXPECT_EQ(board.Rows, c.Rows);
        EXPECT_EQ(board.Cols, c.Cols);
        // Lookups are 1-based, so row or column 0, or one past the last, returns nullptr.
        EXPECT_EQ(board.Tile(1, 1) == nullptr, c.Rows == 0);
        EXPECT_EQ(board.Tile(c.Rows + 1, 1), nullptr);
        EXPECT_EQ(board.Tile(1, c.Cols + 1), nullptr);
        EXPECT_EQ(board.Tile(0, 1), nullptr);
        EXPECT_EQ(board.Button(1, 0), nullptr);
        EXPECT_EQ(board.Button(c.Rows + 1, 1), nullptr);
        for (int r = 1; r <= c.Rows; ++r)
            for (int col = 1; col <= c.Cols; ++col) {
                const TPnt& cell = *board.Tile(r, col);
                ASSERT_EQ(cell.Row, r);
                ASSERT_EQ(cell.Col, col);
                // A fresh cell's mark is its row number, so every cell of a row starts with the
                // same mark.
                ASSERT_EQ(cell.Mark, r);
                ASSERT_EQ(cell.HomeRow, r);
                ASSERT_EQ(cell.HomeCol, col);
                const TBtn& button = *board.Button(r, col);
                ASSERT_EQ(button.Row, r);
                ASSERT_EQ(button.Col, col);
                // The last row and column hold buttons without groups.
                ASSERT_EQ(button.Tiles.empty(), r == c.Rows || col == c.Cols);
            }
        EXPECT_TRUE(board.IsSolved());
    }
}

TEST_F(BoardTest, BaseGroupsAreClockwiseSquares) {
    TBoard board(3, false);
    const TBtn& button = *board.Button(2, 5);
    ASSERT_EQ(button.Tiles.size(), 4u);
    // The order runs clockwise from the button's own cell: top-left, top-right, bottom-right,
    // bottom-left.
    const int expected[4][2] = {{2, 5}, {2, 6}, {3, 6}, {3, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button.Tile(i)->Row, expected[i][0]);
        EXPECT_EQ(button.Tile(i)->Col, expected[i][1]);
    }
}

TEST_F(BoardTest, RowPercentTruncates) {
    struct Case {
        int Level, Own, Percent;
    };
    // RowPercent is the share of the row's cells that still hold the row's mark, truncated. So 1
    // of 6 is 16, 2 of 6 is 33, 3 of 8 is 37 and 5 of 6 is 83.
    for (const Case c : {Case{1, 6, 100}, Case{1, 1, 16}, Case{1, 2, 33}, Case{1, 0, 0}, Case{3, 1, 12},
                         Case{3, 3, 37}, Case{3, 4, 50}, Case{2, 5, 83}}) {
        SCOPED_TRACE(std::to_string(c.Level) + ": " + std::to_string(c.Own));
        TBoard board(c.Level, false);
        // Cells after the first Own are given mark 3, which differs from row 2's mark. With Own
        // equal to Cols no cell changes and the row scores 100.
        for (int col = c.Own + 1; col <= board.Cols; ++col)
            board.Tile(2, col)->Mark = 3;
        EXPECT_EQ(board.RowPercent(2), c.Percent);
    }
    TBoard board(1, false);
    // Rows outside 1 to Rows, here 0 and 5 on a 4-row board, give 0.
    EXPECT_EQ(board.RowPercent(0), 0);
    EXPECT_EQ(board.RowPercent(5), 0);
}

TEST_F(BoardTest, SolvedRules) {
    struct Case {
        const char* What;
        int Row1, Col1, Row2, Col2;
        bool SymbolSolved, PictureSolved;
    };
    // Symbol mode accepts two cells of one row exchanged, because they hold the same mark, but
    // picture mode does not. Exchanging across rows, here rows 1 and 4, changes the marks and
    // fails in both modes.
    const Case cases[] = {
        {"untouched", 1, 1, 1, 1, true, true},
        {"two cells of one row exchanged", 3, 2, 3, 6, true, false},
        {"two cells of one column exchanged", 1, 4, 4, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TBoard board(1, false);
        SwapContents(*board.Tile(c.Row1, c.Col1), *board.Tile(c.Row2, c.Col2));
        Levels::PictureMode = false;
        EXPECT_EQ(board.IsSolved(), c.SymbolSolved);
        Levels::PictureMode = true;
        EXPECT_EQ(board.IsSolved(), c.PictureSolved);
    }
}

TEST_F(BoardTest, TurnedBoardIsSolvedOnlyWhenTurnedBack) {
    for (bool picture : {false, true}) {
        Levels::PictureMode = picture;
        TBoard board(2, false);
        // A back turn and then a forward turn of 3,3 restore the board, which then counts as
        // solved in either mode.
        board.Button(3, 3)->TurnBack();
        EXPECT_FALSE(board.IsSolved());
        board.Button(3, 3)->TurnForward();
        EXPECT_TRUE(board.IsSolved());
    }
}

TEST_F(BoardTest, DestructionDeletesEveryPictureAndFrameOnce) {
    std::map<const TBoardControl*, int> deletions;
    // Declared outside the block so that the frame can be checked and freed after the board is
    // gone.
    TBoardControl* takenFrame = nullptr;
    {
        TBoard board(3, false);
        for (int r = 1; r <= board.Rows; ++r)
            for (int c = 1; c <= board.Cols; ++c) {
                board.Tile(r, c)->Image = new TCountedControl(deletions);
                board.Tile(r, c)->Frame = new TCountedControl(deletions);
            }
        // Pictures wander with their contents; frames stay with their cells.
        board.Button(1, 1)->TurnForward();
        board.Button(2, 2)->TurnBack();
        board.Button(5, 7)->TurnForward();
        SwapContents(*board.Tile(1, 1), *board.Tile(6, 8));
        // A cell without a frame is fine too.
        takenFrame = board.Tile(4, 4)->Frame;
        board.Tile(4, 4)->Frame = nullptr;
    }
    // Checked before the delete below, which raises its count to 1 for the loop that follows.
    EXPECT_EQ(deletions[takenFrame], 0);
    delete takenFrame;
    // A level-3 board has 6x8 = 48 cells, each with one picture and one frame, so 96 controls
    // registered themselves.
    ASSERT_EQ(deletions.size(), 2u * 48u);
    for (const auto& [control, count] : deletions)
        EXPECT_EQ(count, 1);
}

}  // namespace
