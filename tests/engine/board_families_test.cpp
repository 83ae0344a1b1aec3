// The board families: which buttons have groups, and the exact cells and
// turning order of every fixed table; user boards; the board factory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/levels.h"
#include "tests/engine/engine_fixture.h"

namespace {

using FamilyTest = EngineTest;

// Counts the buttons whose group is non-empty, walking the 1-based grid of Rows by Cols. A board
// with zero rows gives 0 without touching any button. For the base board at level 1 (4x6) the
// result is 15, because the last row and column hold no groups.
int ButtonsWithGroups(const TBoard& board) {
    int count = 0;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c)
            count += !board.Button(r, c)->Tiles.empty();
    return count;
}

// Writes the group's cells as "row,col" in list order, which is the turning order, joined by
// single spaces. An empty group gives an empty string, which the samples below use to say that a
// button has no group.
std::string Cells(const TBtn& button) {
    std::string text;
    for (const TPnt* cell : button.Tiles)
        text += (text.empty() ? "" : " ") + std::to_string(cell->Row) + "," + std::to_string(cell->Col);
    return text;
}

// Puzzles 1 and 3 give a group to every button outside the last row and column. That makes 3x5=15,
// 5x5=25 and 5x7=35 on the 4x6, 6x6 and 6x8 grids. At level 1, puzzles 2 and 4 keep only the 8 of
// those 15 buttons whose row plus column is even, as the whole-board texts below show.
TEST_F(FamilyTest, ButtonsWithGroupsByKindAndLevel) {
    // Puzzles 1..8, levels 1..3.
    const int expected[8][3] = {
        {15, 25, 35}, {8, 13, 18}, {15, 25, 35}, {8, 13, 18},
        {6, 8, 11},   {5, 7, 8},   {5, 11, 7},   {5, 9, 9},
    };
    for (int puzzle = 1; puzzle <= 8; ++puzzle)
        for (int level = 1; level <= 3; ++level) {
            const auto board = Levels::CreateBoard(puzzle, level, false);
            // The streamed text names the failing case, since one loop covers all 24 boards.
            EXPECT_EQ(ButtonsWithGroups(*board), expected[puzzle - 1][level - 1])
                << "puzzle " << puzzle << ", level " << level;
        }
}

TEST_F(FamilyTest, EveryGroupIsAClosedRingOfDistinctCells) {
    // Each group is a square or a ring of eight whose neighbours in turning
    // order (the last and the first too) touch, at least corner to corner.
    for (int puzzle = 1; puzzle <= 8; ++puzzle)
        for (int level = 1; level <= 3; ++level) {
            const auto board = Levels::CreateBoard(puzzle, level, false);
            for (int r = 1; r <= board->Rows; ++r)
                for (int c = 1; c <= board->Cols; ++c) {
                    const TBtn& button = *board->Button(r, c);
                    if (button.Tiles.empty())
                        continue;
                    SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " level " + std::to_string(level) +
                                 " button " + std::to_string(r) + "," + std::to_string(c));
                    // A button with a group is never in the last row or column, just as on the
                    // base grid.
                    EXPECT_LT(r, board->Rows);
                    EXPECT_LT(c, board->Cols);
                    const std::size_t n = button.Tiles.size();
                    EXPECT_TRUE(n == 4 || n == 8) << n;
                    // The set holds pointers, so a cell listed twice in one group makes the set
                    // smaller than n.
                    std::set<const TPnt*> distinct(button.Tiles.begin(), button.Tiles.end());
                    EXPECT_EQ(distinct.size(), n);
                    for (std::size_t i = 0; i < n; ++i) {
                        const TPnt& a = *button.Tiles[i];
                        // The index (i + 1) % n wraps the last cell back to the first, so the
                        // closing step of the ring is checked too. For n = 8, i = 7 pairs cell 7
                        // with cell 0.
                        const TPnt& b = *button.Tiles[(i + 1) % n];
                        // Each group entry must be the board's own cell at its recorded Row and
                        // Col, not a separate object with the same coordinates.
                        EXPECT_EQ(board->Tile(a.Row, a.Col), &a);
                        // The larger of the row and column distances is 1 for side and corner
                        // neighbours alike. For example, 1,3 to 2,4 gives 1, while 1,2 to 1,4
                        // gives 2 and fails.
                        const int step = std::max(std::abs(a.Row - b.Row), std::abs(a.Col - b.Col));
                        EXPECT_EQ(step, 1) << Cells(button);
                    }
                }
        }
}

TEST_F(FamilyTest, FixedTablesCellForCell) {
    struct Case {
        int Puzzle, Level;
        // There is one line per button that has a group, in row then column order, written as
        // "row,col: " followed by its cells in turning order. Every line, the last one too, ends
        // in a newline, which is why each raw string closes on an empty line.
        const char* Groups;
    };
    // Puzzles 5 to 8 use fixed tables per level, and squares of four and rings of eight can share
    // cells. In puzzle 5 level 1, the ring at 2,2 passes through 1,2 and 2,1, which are also cells
    // of the square at 1,1.
    const Case cases[] = {
        {5, 1, R"(1,1: 1,1 1,2 2,2 2,1
1,5: 1,5 1,6 2,6 2,5
2,2: 1,2 1,3 2,4 3,4 4,3 4,2 3,1 2,1
2,4: 1,4 1,5 2,6 3,6 4,5 4,4 3,3 2,3
3,1: 3,1 3,2 4,2 4,1
3,5: 3,5 3,6 4,6 4,5
)"},
        {5, 2, R"(1,1: 1,1 1,2 2,2 2,1
1,5: 1,5 1,6 2,6 2,5
2,2: 1,2 1,3 2,4 3,4 4,3 4,2 3,1 2,1
2,4: 1,4 1,5 2,6 3,6 4,5 4,4 3,3 2,3
4,2: 3,2 3,3 4,4 5,4 6,3 6,2 5,1 4,1
4,4: 3,4 3,5 4,6 5,6 6,5 6,4 5,3 4,3
5,1: 5,1 5,2 6,2 6,1
5,5: 5,5 5,6 6,6 6,5
)"},
        {5, 3, R"(1,1: 1,1 1,2 2,2 2,1
1,4: 1,4 1,5 2,5 2,4
1,7: 1,7 1,8 2,8 2,7
2,2: 1,2 1,3 2,4 3,4 4,3 4,2 3,1 2,1
2,6: 1,6 1,7 2,8 3,8 4,7 4,6 3,5 2,5
3,4: 2,4 2,5 3,6 4,6 5,5 5,4 4,3 3,3
4,2: 3,2 3,3 4,4 5,4 6,3 6,2 5,1 4,1
4,6: 3,6 3,7 4,8 5,8 6,7 6,6 5,5 4,5
5,1: 5,1 5,2 6,2 6,1
5,4: 5,4 5,5 6,5 6,4
5,7: 5,7 5,8 6,8 6,7
)"},
        {6, 1, R"(1,2: 1,1 1,2 1,3 1,4 2,4 2,3 2,2 2,1
1,4: 1,3 1,4 1,5 1,6 2,6 2,5 2,4 2,3
2,3: 1,3 1,4 2,4 3,4 4,4 4,3 3,3 2,3
3,2: 3,1 3,2 3,3 3,4 4,4 4,3 4,2 4,1
3,4: 3,3 3,4 3,5 3,6 4,6 4,5 4,4 4,3
)"},
        {6, 2, R"(1,3: 1,2 1,3 1,4 1,5 2,5 2,4 2,3 2,2
2,1: 1,1 1,2 2,2 3,2 4,2 4,1 3,1 2,1
2,5: 1,5 1,6 2,6 3,6 4,6 4,5 3,5 2,5
3,3: 2,3 2,4 3,4 4,4 5,4 5,3 4,3 3,3
4,1: 3,1 3,2 4,2 5,2 6,2 6,1 5,1 4,1
4,5: 3,5 3,6 4,6 5,6 6,6 6,5 5,5 4,5
5,3: 5,2 5,3 5,4 5,5 6,5 6,4 6,3 6,2
)"},
        {6, 3, R"(1,2: 1,1 1,2 1,3 1,4 2,4 2,3 2,2 2,1
1,6: 1,5 1,6 1,7 1,8 2,8 2,7 2,6 2,5
2,4: 1,4 1,5 2,5 3,5 4,5 4,4 3,4 2,4
3,2: 3,1 3,2 3,3 3,4 4,4 4,3 4,2 4,1
3,6: 3,5 3,6 3,7 3,8 4,8 4,7 4,6 4,5
4,4: 3,4 3,5 4,5 5,5 6,5 6,4 5,4 4,4
5,2: 5,1 5,2 5,3 5,4 6,4 6,3 6,2 6,1
5,6: 5,5 5,6 5,7 5,8 6,8 6,7 6,6 6,5
)"},
        {7, 1, R"(1,2: 1,1 1,2 1,3 1,4 2,4 2,3 2,2 2,1
1,4: 1,3 1,4 1,5 1,6 2,6 2,5 2,4 2,3
2,3: 1,3 1,4 2,5 3,5 4,4 4,3 3,2 2,2
3,2: 3,1 3,2 3,3 3,4 4,4 4,3 4,2 4,1
3,4: 3,3 3,4 3,5 3,6 4,6 4,5 4,4 4,3
)"},
        {7, 2, R"(1,1: 1,1 1,2 2,2 2,1
1,5: 1,5 1,6 2,6 2,5
2,2: 1,2 1,3 2,3 3,3 4,3 4,2 3,2 2,2
2,4: 1,4 1,5 2,5 3,5 4,5 4,4 3,4 2,4
3,1: 2,1 2,2 3,2 4,2 5,2 5,1 4,1 3,1
3,3: 2,3 2,4 3,5 4,5 5,4 5,3 4,2 3,2
3,5: 2,5 2,6 3,6 4,6 5,6 5,5 4,5 3,5
4,2: 3,2 3,3 4,3 5,3 6,3 6,2 5,2 4,2
4,4: 3,4 3,5 4,5 5,5 6,5 6,4 5,4 4,4
5,1: 5,1 5,2 6,2 6,1
5,5: 5,5 5,6 6,6 6,5
)"},
        {7, 3, R"(1,2: 1,1 1,2 1,3 1,4 2,4 2,3 2,2 2,1
1,6: 1,5 1,6 1,7 1,8 2,8 2,7 2,6 2,5
3,2: 3,1 3,2 3,3 3,4 4,4 4,3 4,2 4,1
3,4: 2,4 2,5 3,6 4,6 5,5 5,4 4,3 3,3
3,6: 3,5 3,6 3,7 3,8 4,8 4,7 4,6 4,5
5,2: 5,1 5,2 5,3 5,4 6,4 6,3 6,2 6,1
5,6: 5,5 5,6 5,7 5,8 6,8 6,7 6,6 6,5
)"},
        {8, 1, R"(2,1: 1,1 1,2 2,2 3,2 4,2 4,1 3,1 2,1
2,2: 1,3 1,4 2,4 3,3 4,2 4,1 3,1 2,2
2,3: 1,3 1,4 2,5 3,5 4,4 4,3 3,2 2,2
2,4: 1,3 1,4 2,5 3,6 4,6 4,5 3,4 2,3
2,5: 1,5 1,6 2,6 3,6 4,6 4,5 3,5 2,5
)"},
        {8, 2, R"(1,3: 1,2 1,3 1,4 1,5 2,5 2,4 2,3 2,2
2,2: 1,1 1,2 2,3 3,4 4,4 4,3 3,2 2,1
2,4: 1,5 1,6 2,6 3,5 4,4 4,3 3,3 2,4
3,1: 2,1 2,2 3,2 4,2 5,2 5,1 4,1 3,1
3,3: 2,3 2,4 3,5 4,5 5,4 5,3 4,2 3,2
3,5: 2,5 2,6 3,6 4,6 5,6 5,5 4,5 3,5
4,2: 3,3 3,4 4,4 5,3 6,2 6,1 5,1 4,2
4,4: 3,3 3,4 4,5 5,6 6,6 6,5 5,4 4,3
5,3: 5,2 5,3 5,4 5,5 6,5 6,4 6,3 6,2
)"},
        {8, 3, R"(1,4: 1,3 1,4 1,5 1,6 2,6 2,5 2,4 2,3
2,2: 1,1 1,2 2,3 3,4 4,4 4,3 3,2 2,1
2,6: 1,7 1,8 2,8 3,7 4,6 4,5 3,5 2,6
3,1: 2,1 2,2 3,2 4,2 5,2 5,1 4,1 3,1
3,4: 2,4 2,5 3,6 4,6 5,5 5,4 4,3 3,3
3,7: 2,7 2,8 3,8 4,8 5,8 5,7 4,7 3,7
4,2: 3,3 3,4 4,4 5,3 6,2 6,1 5,1 4,2
4,6: 3,5 3,6 4,7 5,8 6,8 6,7 5,6 4,5
5,4: 5,3 5,4 5,5 5,6 6,6 6,5 6,4 6,3
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("puzzle " + std::to_string(c.Puzzle) + ", level " + std::to_string(c.Level));
        // The whole text is compared at once, so one extra, missing or reordered cell fails the
        // case, and the trace names the puzzle and level.
        EXPECT_EQ(GroupsText(*Levels::CreateBoard(c.Puzzle, c.Level, false)), c.Groups);
    }
}

TEST_F(FamilyTest, RuleKindsSquaresAndOrders) {
    struct Case {
        int Puzzle, Level;
        const char* Groups;
    };
    // At level 1, puzzles 2 and 4 group the same even-sum buttons but turn them in different
    // orders. Puzzle 2 turns clockwise (top-left, top-right, bottom-right, bottom-left), while
    // puzzle 4 turns along a Z (top-left, top-right, bottom-left, bottom-right).
    const Case wholeBoards[] = {
        {2, 1, R"(1,1: 1,1 1,2 2,2 2,1
1,3: 1,3 1,4 2,4 2,3
1,5: 1,5 1,6 2,6 2,5
2,2: 2,2 2,3 3,3 3,2
2,4: 2,4 2,5 3,5 3,4
3,1: 3,1 3,2 4,2 4,1
3,3: 3,3 3,4 4,4 4,3
3,5: 3,5 3,6 4,6 4,5
)"},
        {4, 1, R"(1,1: 1,1 1,2 2,1 2,2
1,3: 1,3 1,4 2,3 2,4
1,5: 1,5 1,6 2,5 2,6
2,2: 2,2 2,3 3,2 3,3
2,4: 2,4 2,5 3,4 3,5
3,1: 3,1 3,2 4,1 4,2
3,3: 3,3 3,4 4,3 4,4
3,5: 3,5 3,6 4,5 4,6
)"},
    };
    for (const Case& c : wholeBoards) {
        SCOPED_TRACE("puzzle " + std::to_string(c.Puzzle));
        EXPECT_EQ(GroupsText(*Levels::CreateBoard(c.Puzzle, c.Level, false)), c.Groups);
    }

    struct Sample {
        int Puzzle, Level, Row, Col;
        const char* Cells;
    };
    // Puzzle 1 samples turn clockwise and puzzle 3 samples turn along a Z. Puzzle 3 gives a group
    // to 1,2, whose row plus column is odd, while puzzle 2 at 5,6 and puzzle 4 at 1,2 give none.
    // Puzzles 2 and 4 at level 3 still group the even-sum buttons 4,6 and 5,7.
    const Sample samples[] = {
        {1, 1, 1, 1, "1,1 1,2 2,2 2,1"},
        {1, 3, 5, 7, "5,7 5,8 6,8 6,7"},
        {1, 2, 2, 3, "2,3 2,4 3,4 3,3"},
        {2, 3, 5, 6, ""},
        {2, 3, 4, 6, "4,6 4,7 5,7 5,6"},
        {3, 1, 1, 2, "1,2 1,3 2,2 2,3"},
        {3, 2, 4, 3, "4,3 4,4 5,3 5,4"},
        {3, 3, 5, 7, "5,7 5,8 6,7 6,8"},
        {4, 2, 1, 2, ""},
        {4, 3, 5, 7, "5,7 5,8 6,7 6,8"},
    };
    for (const Sample& s : samples) {
        const auto board = Levels::CreateBoard(s.Puzzle, s.Level, false);
        // The message names the sample, since one loop checks them all.
        EXPECT_EQ(Cells(*board->Button(s.Row, s.Col)), s.Cells)
            << "puzzle " << s.Puzzle << " level " << s.Level << " button " << s.Row << "," << s.Col;
    }
}

TEST_F(FamilyTest, SwapOrderTurnsAlongAZ) {
    // Contents P Q R S in list order; forward twice gives R S P Q.
    TSwapBoard board(1, false);
    // Button 2,3 of the level-1 swap board has a Z-ordered group of four. The marks 10 to 13 label
    // its list positions 0 to 3, overwriting whatever marks the board gave those cells.
    TBtn& button = *board.Button(2, 3);
    for (int i = 0; i < 4; ++i)
        button.Tile(i)->Mark = 10 + i;
    // Each forward turn moves the content at list position i to i + 1, and the last content to 0.
    // After two turns, position 0 therefore holds what position 2 held, which is 12.
    button.TurnForward();
    button.TurnForward();
    EXPECT_EQ(button.Tile(0)->Mark, 12);
    EXPECT_EQ(button.Tile(1)->Mark, 13);
    EXPECT_EQ(button.Tile(2)->Mark, 10);
    EXPECT_EQ(button.Tile(3)->Mark, 11);
    // On the board: top-left went to top-right after one step.
    TSwapBoard fresh(1, false);
    // One forward turn moves the content of position 0 (1,1) to position 1 (1,2), and the content
    // of position 1 to position 2. On a Z, position 2 is 2,1 rather than the clockwise 2,2.
    fresh.Button(1, 1)->TurnForward();
    EXPECT_EQ(fresh.Tile(1, 2)->HomeCol, 1);
    EXPECT_EQ(fresh.Tile(1, 2)->HomeRow, 1);
    EXPECT_EQ(fresh.Tile(2, 1)->HomeCol, 2);  // top-right to bottom-left
    EXPECT_EQ(fresh.Tile(2, 1)->HomeRow, 1);
}

TEST_F(FamilyTest, HexagonRingsComeBackAfterAFullCircle) {
    // Picture mode makes IsSolved reject contents exchanged within a row, which symbol mode
    // accepts as the SolvedRules test shows. This way no intermediate step can pass as solved just
    // because contents with equal marks traded places.
    Levels::PictureMode = true;
    THexagonBoard board(1, false);
    struct Case {
        int Row, Col, Steps;
    };
    // The ring of eight at 2,2 and the square at 1,1 each need as many forward turns as they have
    // cells to come back. After 1 to Steps-1 turns the board is unsolved, and after Steps turns it
    // is solved again, so the second case also starts from a solved board.
    for (const Case c : {Case{2, 2, 8}, Case{1, 1, 4}}) {
        TBtn& button = *board.Button(c.Row, c.Col);
        ASSERT_EQ(button.Tiles.size(), static_cast<std::size_t>(c.Steps));
        for (int i = 1; i < c.Steps; ++i) {
            button.TurnForward();
            EXPECT_FALSE(board.IsSolved());
        }
        button.TurnForward();
        EXPECT_TRUE(board.IsSolved());
    }
    // Square (1,1) and ring (2,2) share (1,2) and (2,1); a turn of one moves
    // only its own cells.
    board.Button(1, 1)->TurnForward();
    // Cell 1,3 belongs to the ring but not the square, so it keeps home column 3. Cell 2,1 is the
    // square's last cell and receives the content of 2,2, with home column 2.
    EXPECT_EQ(board.Tile(1, 3)->HomeCol, 3);
    EXPECT_EQ(board.Tile(2, 1)->HomeCol, 2);
}

TEST_F(FamilyTest, FixedKindsOutsideTheLevelsHaveNoGroups) {
    for (int puzzle = 5; puzzle <= 8; ++puzzle) {
        // Level 4 lies outside the fixed tables and yields a board with zero rows, so
        // ButtonsWithGroups visits no button at all.
        const auto board = Levels::CreateBoard(puzzle, 4, false);
        EXPECT_EQ(board->Rows, 0);
        EXPECT_EQ(ButtonsWithGroups(*board), 0);
    }
}

TEST_F(FamilyTest, FactoryRemembersThePuzzleAndLevel) {
    // The fixture sets the remembered puzzle and level to 0, so zeros here fall back to puzzle 1,
    // level 1, which is the 4x6 base board. The factory then records those values.
    auto board = Levels::CreateBoard(0, 0, false);
    EXPECT_EQ(typeid(*board), typeid(TBoard));
    EXPECT_EQ(board->Rows, 4);
    EXPECT_EQ(board->Cols, 6);
    EXPECT_EQ(Levels::CurrentPuzzle, 1);
    EXPECT_EQ(Levels::CurrentLevel, 1);

    // The first call stores puzzle 7 and level 3. The second call, with zeros and false, rebuilds
    // that kind and level, solved and with no scramble moves.
    board = Levels::CreateBoard(7, 3, true);
    board = Levels::CreateBoard(0, 0, false);
    EXPECT_NE(dynamic_cast<TMiscBoard*>(board.get()), nullptr);
    EXPECT_EQ(board->Level, 3);
    EXPECT_TRUE(board->IsSolved());
    EXPECT_EQ(board->ScrambleMoves, 0);

    board = Levels::CreateBoard(0, 2, false);  // keeps the puzzle, takes the level
    EXPECT_NE(dynamic_cast<TMiscBoard*>(board.get()), nullptr);
    EXPECT_EQ(board->Level, 2);
    board = Levels::CreateBoard(5, 0, false);  // keeps the level
    EXPECT_NE(dynamic_cast<THexagonBoard*>(board.get()), nullptr);
    EXPECT_EQ(board->Level, 2);

    struct Kind {
        int Puzzle;
        const std::type_info& Type;
    };
    // Puzzles 1 to 8 each map to their own board type, while 9 and 100 both give a user board.
    const Kind kinds[] = {{1, typeid(TBoard)},       {2, typeid(TSquareBoard)}, {3, typeid(TSwapBoard)},
                          {4, typeid(TSemiswapBoard)}, {5, typeid(THexagonBoard)}, {6, typeid(TRectBoard)},
                          {7, typeid(TMiscBoard)},   {8, typeid(TDiagBoard)},   {9, typeid(TUserBoard)},
                          {100, typeid(TUserBoard)}};
    for (const Kind& k : kinds) {
        board = Levels::CreateBoard(k.Puzzle, 1, false);
        EXPECT_EQ(typeid(*board), k.Type) << k.Puzzle;
    }
    // release takes the board out of its unique_ptr so that the cast can keep a raw pointer; the
    // delete below frees it.
    auto* user = dynamic_cast<TUserBoard*>(Levels::CreateBoard(9, 1, false).release());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->PuzzleNumber, 9);
    // SetUp moved the store out of Cat::Store and left it empty, and the user board is then built
    // with no groups.
    EXPECT_EQ(ButtonsWithGroups(*user), 0);  // nothing stored, no store at all
    delete user;
}

TEST_F(FamilyTest, UserBoardReadsItsGroupsFromTheStore) {
    TEncriptor& store = UseEmptyStore();
    // Group keys have the form puzzle_level_button, and the button and each cell are written as
    // two digits, row then column, so 35 means row 3, column 5.
    store.WriteString("12_2", "Mine~Wheel");
    store.WriteString("12_2_35", "35,36,46,45");
    store.WriteString("12_2_11", "11,12,13,23,33,32,31,21");
    store.WriteString("12_3_35", "35,36");  // another level
    store.WriteString("13_2_22", "22,23");  // another puzzle
    // Level 2 is the 6x6 grid, and only group keys under 12_2 are used. The groups come out in
    // button order, 1,1 then 3,5, whatever order they were written in.
    const auto board = Levels::CreateBoard(12, 2, false);
    EXPECT_EQ(GroupsText(*board), "1,1: 1,1 1,2 1,3 2,3 3,3 3,2 3,1 2,1\n3,5: 3,5 3,6 4,6 4,5\n");
    // Stored groups turn like any other.
    board->Button(3, 5)->TurnForward();
    // The square's last cell, 4,5, hands its content to the first cell, 3,5, so that cell now
    // holds home row 4, column 5.
    EXPECT_EQ(board->Tile(3, 5)->HomeCol, 5);
    EXPECT_EQ(board->Tile(3, 5)->HomeRow, 4);
}

TEST_F(FamilyTest, UserBoardSkipsWordsThatNameNoCell) {
    struct Case {
        const char* Stored;
        const char* Cells;
    };
    // Fields are split at commas and trimmed, and a field counts only if it is exactly two digits
    // naming a cell of the 6x6 board. So 07 (column 0), 70 (row 7) and 29 (column 9) drop out, and
    // the text 22;23 is one five-character field that yields nothing. A failing field is skipped
    // without spoiling the rest.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"22,23,33", "2,2 2,3 3,3"},
        {" 22 , 23 ,,33,", "2,2 2,3 3,3"},  // spaces and empty fields
        {"22,2,223,ab,2x,-2,23", "2,2 2,3"},  // not two digits
        {"22,07,70,29,91,00,66", "2,2 6,6"},  // off a 6x6 board
        {"22;23", ""},
        {"~,~~,22", "2,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.Stored + "'");
        // Each case gets a fresh store, so no entry from an earlier case reaches this board.
        TEncriptor& store = UseEmptyStore();
        store.WriteString("12_2_33", c.Stored);
        const auto board = Levels::CreateBoard(12, 2, false);
        EXPECT_EQ(Cells(*board->Button(3, 3)), c.Cells);
    }
    // Entries for the last row or column never make a group.
    TEncriptor& store = UseEmptyStore();
    // Row 6 and column 6 are the last on the 6x6 grid, so the keys for buttons 6,1 and 1,6 are
    // ignored, even though their cells lie on the board.
    store.WriteString("12_2_61", "61,62");
    store.WriteString("12_2_16", "16,26");
    EXPECT_EQ(ButtonsWithGroups(*Levels::CreateBoard(12, 2, false)), 0);
}

}  // namespace
