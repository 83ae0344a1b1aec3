// The eight built-in board kinds, user boards and the board factory.

#include <cctype>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/words.h"

namespace {

// A row and column counted from 1, as in the tables below.
struct TPos {
    int Row;
    int Col;
};

// One button of a fixed table: its position and its cells in turning order.
struct TGroupRow {
    TPos Button;
    std::vector<TPos> Cells;
};
using TGroupTable = std::vector<TGroupRow>;

// The tables of one kind, for levels 1, 2 and 3.
using TKindTables = std::array<TGroupTable, 3>;

// Buttons or cells the board does not have are skipped, so a table entry beyond the board adds
// nothing.
void AddTable(TBoard& board, const TGroupTable& table) {
    for (const TGroupRow& row : table) {
        TBtn* button = board.Button(row.Button.Row, row.Button.Col);
        if (!button)
            continue;
        for (const TPos& cell : row.Cells)
            if (TPnt* tile = board.Tile(cell.Row, cell.Col))
                button->Tiles.push_back(tile);
    }
}

// Levels outside 1 to 3 get no groups at all.
void AddTableForLevel(TBoard& board, const TKindTables& tables) {
    if (board.Level >= 1 && board.Level <= 3)
        AddTable(board, tables[board.Level - 1]);
}

enum class SquareOrder { Ring, Swap };
enum class Corners { All, EvenSum };

// Squares by rule: every corner, or the corners whose row + column is even.
void AddSquares(TBoard& board, SquareOrder order, Corners corners) {
    // Corners run to Rows - 1 and Cols - 1 because each square also takes the next row and column.
    // A 4x6 board has 3 x 5 = 15 corners.
    for (int i = 1; i < board.Rows; ++i)
        for (int j = 1; j < board.Cols; ++j) {
            // On a 4x6 board this keeps 8 of the 15 corners, such as (1,1), (1,3) and (2,2).
            if (corners == Corners::EvenSum && (i + j) % 2 != 0)
                continue;
            TPnt* topLeft = board.Tile(i, j);
            TPnt* topRight = board.Tile(i, j + 1);
            TPnt* bottomLeft = board.Tile(i + 1, j);
            TPnt* bottomRight = board.Tile(i + 1, j + 1);
            // Ring lists the square's cells round its edge (top-left, top-right, bottom-right,
            // bottom-left). Swap lists them row by row (top-left, top-right, bottom-left,
            // bottom-right).
            board.Button(i, j)->Tiles = order == SquareOrder::Ring
                ? std::vector<TPnt*>{topLeft, topRight, bottomRight, bottomLeft}
                : std::vector<TPnt*>{topLeft, topRight, bottomLeft, bottomRight};
        }
}

// ---- fixed tables: one row per button, cells in turning order ---------------

const TKindTables HexagonTables = {{
    {   // 4x6
        {{1, 1}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
        {{1, 5}, {{1, 5}, {1, 6}, {2, 6}, {2, 5}}},
        {{2, 2}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 3}, {4, 2}, {3, 1}, {2, 1}}},
        {{2, 4}, {{1, 4}, {1, 5}, {2, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {2, 3}}},
        {{3, 1}, {{3, 1}, {3, 2}, {4, 2}, {4, 1}}},
        {{3, 5}, {{3, 5}, {3, 6}, {4, 6}, {4, 5}}},
    },
    {   // 6x6
        {{1, 1}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
        {{1, 5}, {{1, 5}, {1, 6}, {2, 6}, {2, 5}}},
        {{2, 2}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 3}, {4, 2}, {3, 1}, {2, 1}}},
        {{2, 4}, {{1, 4}, {1, 5}, {2, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {2, 3}}},
        {{4, 2}, {{3, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 3}, {6, 2}, {5, 1}, {4, 1}}},
        {{4, 4}, {{3, 4}, {3, 5}, {4, 6}, {5, 6}, {6, 5}, {6, 4}, {5, 3}, {4, 3}}},
        {{5, 1}, {{5, 1}, {5, 2}, {6, 2}, {6, 1}}},
        {{5, 5}, {{5, 5}, {5, 6}, {6, 6}, {6, 5}}},
    },
    {   // 6x8
        {{1, 1}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
        {{1, 4}, {{1, 4}, {1, 5}, {2, 5}, {2, 4}}},
        {{1, 7}, {{1, 7}, {1, 8}, {2, 8}, {2, 7}}},
        {{2, 2}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 3}, {4, 2}, {3, 1}, {2, 1}}},
        {{2, 6}, {{1, 6}, {1, 7}, {2, 8}, {3, 8}, {4, 7}, {4, 6}, {3, 5}, {2, 5}}},
        {{3, 4}, {{2, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {5, 4}, {4, 3}, {3, 3}}},
        {{4, 2}, {{3, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 3}, {6, 2}, {5, 1}, {4, 1}}},
        {{4, 6}, {{3, 6}, {3, 7}, {4, 8}, {5, 8}, {6, 7}, {6, 6}, {5, 5}, {4, 5}}},
        {{5, 1}, {{5, 1}, {5, 2}, {6, 2}, {6, 1}}},
        {{5, 4}, {{5, 4}, {5, 5}, {6, 5}, {6, 4}}},
        {{5, 7}, {{5, 7}, {5, 8}, {6, 8}, {6, 7}}},
    },
}};

// Each row is a button and the cells it cycles. For example, the 4x6 button at (1,2) moves the
// eight cells round the border of the 2x4 block at rows 1-2, columns 1-4.
const TKindTables RectTables = {{
    {   // 4x6
        {{1, 2}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {{1, 4}, {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {{2, 3}, {{1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {3, 3}, {2, 3}}},
        {{3, 2}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}}},
        {{3, 4}, {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 6}, {4, 5}, {4, 4}, {4, 3}}},
    },
    {   // 6x6
        {{1, 3}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {{2, 1}, {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}, {3, 1}, {2, 1}}},
        {{2, 5}, {{1, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {4, 5}, {3, 5}, {2, 5}}},
        {{3, 3}, {{2, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {5, 3}, {4, 3}, {3, 3}}},
        {{4, 1}, {{3, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 1}, {5, 1}, {4, 1}}},
        {{4, 5}, {{3, 5}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {6, 5}, {5, 5}, {4, 5}}},
        {{5, 3}, {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 5}, {6, 4}, {6, 3}, {6, 2}}},
    },
    {   // 6x8
        {{1, 2}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {{1, 6}, {{1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 8}, {2, 7}, {2, 6}, {2, 5}}},
        {{2, 4}, {{1, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {4, 4}, {3, 4}, {2, 4}}},
        {{3, 2}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}}},
        {{3, 6}, {{3, 5}, {3, 6}, {3, 7}, {3, 8}, {4, 8}, {4, 7}, {4, 6}, {4, 5}}},
        {{4, 4}, {{3, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {6, 4}, {5, 4}, {4, 4}}},
        {{5, 2}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 4}, {6, 3}, {6, 2}, {6, 1}}},
        {{5, 6}, {{5, 5}, {5, 6}, {5, 7}, {5, 8}, {6, 8}, {6, 7}, {6, 6}, {6, 5}}},
    },
}};

// Mixes four-cell corner squares, 2x4 blocks and rings that step sideways, such as the six-by-six
// ring at (3,3), which spans columns 2 to 5.
const TKindTables MiscTables = {{
    {   // 4x6
        {{1, 2}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {{1, 4}, {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {{2, 3}, {{1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 4}, {4, 3}, {3, 2}, {2, 2}}},
        {{3, 2}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}}},
        {{3, 4}, {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 6}, {4, 5}, {4, 4}, {4, 3}}},
    },
    {   // 6x6
        {{1, 1}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
        {{1, 5}, {{1, 5}, {1, 6}, {2, 6}, {2, 5}}},
        {{2, 2}, {{1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {3, 2}, {2, 2}}},
        {{2, 4}, {{1, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {4, 4}, {3, 4}, {2, 4}}},
        {{3, 1}, {{2, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 1}, {4, 1}, {3, 1}}},
        {{3, 3}, {{2, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 4}, {5, 3}, {4, 2}, {3, 2}}},
        {{3, 5}, {{2, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {5, 5}, {4, 5}, {3, 5}}},
        {{4, 2}, {{3, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 2}, {5, 2}, {4, 2}}},
        {{4, 4}, {{3, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {6, 4}, {5, 4}, {4, 4}}},
        {{5, 1}, {{5, 1}, {5, 2}, {6, 2}, {6, 1}}},
        {{5, 5}, {{5, 5}, {5, 6}, {6, 6}, {6, 5}}},
    },
    {   // 6x8
        {{1, 2}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {{1, 6}, {{1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 8}, {2, 7}, {2, 6}, {2, 5}}},
        {{3, 2}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}}},
        {{3, 4}, {{2, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {5, 4}, {4, 3}, {3, 3}}},
        {{3, 6}, {{3, 5}, {3, 6}, {3, 7}, {3, 8}, {4, 8}, {4, 7}, {4, 6}, {4, 5}}},
        {{5, 2}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 4}, {6, 3}, {6, 2}, {6, 1}}},
        {{5, 6}, {{5, 5}, {5, 6}, {5, 7}, {5, 8}, {6, 8}, {6, 7}, {6, 6}, {6, 5}}},
    },
}};

// Some rings here are skewed. The 4x6 button at (2,2) runs from columns 3-4 of the top row down to
// columns 1-2 of the bottom row.
const TKindTables DiagTables = {{
    {   // 4x6
        {{2, 1}, {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}, {3, 1}, {2, 1}}},
        {{2, 2}, {{1, 3}, {1, 4}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {3, 1}, {2, 2}}},
        {{2, 3}, {{1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 4}, {4, 3}, {3, 2}, {2, 2}}},
        {{2, 4}, {{1, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 6}, {4, 5}, {3, 4}, {2, 3}}},
        {{2, 5}, {{1, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {4, 5}, {3, 5}, {2, 5}}},
    },
    {   // 6x6
        {{1, 3}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {{2, 2}, {{1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {4, 3}, {3, 2}, {2, 1}}},
        {{2, 4}, {{1, 5}, {1, 6}, {2, 6}, {3, 5}, {4, 4}, {4, 3}, {3, 3}, {2, 4}}},
        {{3, 1}, {{2, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 1}, {4, 1}, {3, 1}}},
        {{3, 3}, {{2, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 4}, {5, 3}, {4, 2}, {3, 2}}},
        {{3, 5}, {{2, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {5, 5}, {4, 5}, {3, 5}}},
        {{4, 2}, {{3, 3}, {3, 4}, {4, 4}, {5, 3}, {6, 2}, {6, 1}, {5, 1}, {4, 2}}},
        {{4, 4}, {{3, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 6}, {6, 5}, {5, 4}, {4, 3}}},
        {{5, 3}, {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 5}, {6, 4}, {6, 3}, {6, 2}}},
    },
    {   // 6x8
        {{1, 4}, {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {{2, 2}, {{1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {4, 3}, {3, 2}, {2, 1}}},
        {{2, 6}, {{1, 7}, {1, 8}, {2, 8}, {3, 7}, {4, 6}, {4, 5}, {3, 5}, {2, 6}}},
        {{3, 1}, {{2, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 1}, {4, 1}, {3, 1}}},
        {{3, 4}, {{2, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {5, 4}, {4, 3}, {3, 3}}},
        {{3, 7}, {{2, 7}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {5, 7}, {4, 7}, {3, 7}}},
        {{4, 2}, {{3, 3}, {3, 4}, {4, 4}, {5, 3}, {6, 2}, {6, 1}, {5, 1}, {4, 2}}},
        {{4, 6}, {{3, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 8}, {6, 7}, {5, 6}, {4, 5}}},
        {{5, 4}, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 6}, {6, 5}, {6, 4}, {6, 3}}},
    },
}};

// A stored cell word: exactly a row digit and a column digit, spaces around
// allowed. Anything else, or a cell off the board, names no cell.
TPnt* StoredCell(const TBoard& board, const std::string& word) {
    // The word is trimmed first, so " 23 " reads as row 2, column 3.
    const std::string cell = Words::Trim(word);
    // The word must be exactly two characters and both must be digits, so "123" and "2a" name no
    // cell.
    if (cell.size() != 2 || !std::isdigit(static_cast<unsigned char>(cell[0])) ||
        !std::isdigit(static_cast<unsigned char>(cell[1])))
        return nullptr;
    // Subtracting '0' turns the digits into numbers: "36" gives row 3, column 6, and Tile decides
    // whether that cell exists.
    return board.Tile(cell[0] - '0', cell[1] - '0');
}

}  // namespace

// ---- the kinds --------------------------------------------------------------

// Puzzle 1, the base kind: every corner, squares turning clockwise.
void TBoard::BuildGroups() { AddSquares(*this, SquareOrder::Ring, Corners::All); }

// Construct runs in the derived constructor's body, after the base part exists, so any calls it
// makes to overridden members reach this class.
TSquareBoard::TSquareBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
// Squares only at corners whose row plus column is even, each turning clockwise.
void TSquareBoard::BuildGroups() { AddSquares(*this, SquareOrder::Ring, Corners::EvenSum); }

TSwapBoard::TSwapBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
// Every corner, with each square's cells listed row by row instead of round the ring.
void TSwapBoard::BuildGroups() { AddSquares(*this, SquareOrder::Swap, Corners::All); }

TSemiswapBoard::TSemiswapBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
// Only the even-sum corners, with cells listed row by row.
void TSemiswapBoard::BuildGroups() { AddSquares(*this, SquareOrder::Swap, Corners::EvenSum); }

THexagonBoard::THexagonBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
// Groups come from the fixed table for the board's level.
void THexagonBoard::BuildGroups() { AddTableForLevel(*this, HexagonTables); }

TRectBoard::TRectBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
void TRectBoard::BuildGroups() { AddTableForLevel(*this, RectTables); }

TMiscBoard::TMiscBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
void TMiscBoard::BuildGroups() { AddTableForLevel(*this, MiscTables); }

TDiagBoard::TDiagBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }
void TDiagBoard::BuildGroups() { AddTableForLevel(*this, DiagTables); }

TUserBoard::TUserBoard(int puzzleNumber, int level, bool shuffle)
    : TBoard(Deferred{}, level), PuzzleNumber(puzzleNumber) {
    // PuzzleNumber is set in the initialiser list before Construct runs, because BuildGroups reads
    // it.
    Construct(shuffle);
}

void TUserBoard::BuildGroups() {
    // With no store there are no stored groups, and every button stays without tiles.
    if (!Cat::Store)
        return;
    // A key joins the puzzle, the level and the button's row and column digits. Puzzle 12, level
    // 2, button (3,4) reads "12_2_34".
    const std::string levelKey = std::to_string(PuzzleNumber) + "_" + std::to_string(Level) + "_";
    for (int i = 1; i < Rows; ++i)
        for (int j = 1; j < Cols; ++j) {
            const std::string value = Cat::Store->ReadString(levelKey + std::to_string(i) + std::to_string(j));
            TBtn& button = *Button(i, j);
            // The data file may have been edited by hand: words that name no
            // cell of this board are passed over.
            for (const std::string& word : Words::Split(value, ','))
                if (TPnt* cell = StoredCell(*this, word))
                    button.Tiles.push_back(cell);
        }
}

// ---- the factory ------------------------------------------------------------

std::unique_ptr<TBoard> Levels::CreateBoard(int puzzle, int level, bool shuffle) {
    // A zero keeps the current puzzle or level, so CreateBoard(0, 0, shuffle) rebuilds the board
    // in play.
    if (puzzle != 0)
        CurrentPuzzle = puzzle;
    if (level != 0)
        CurrentLevel = level;
    // When no puzzle or level has been chosen yet, each defaults to 1.
    if (CurrentPuzzle == 0)
        CurrentPuzzle = 1;
    if (CurrentLevel == 0)
        CurrentLevel = 1;

    const int l = CurrentLevel;
    // Numbers 1 to 8 are the built-in kinds. Any other number, negatives included, is built as a
    // user puzzle from the store.
    switch (CurrentPuzzle) {
    case 1: return std::make_unique<TBoard>(l, shuffle);
    case 2: return std::make_unique<TSquareBoard>(l, shuffle);
    case 3: return std::make_unique<TSwapBoard>(l, shuffle);
    case 4: return std::make_unique<TSemiswapBoard>(l, shuffle);
    case 5: return std::make_unique<THexagonBoard>(l, shuffle);
    case 6: return std::make_unique<TRectBoard>(l, shuffle);
    case 7: return std::make_unique<TMiscBoard>(l, shuffle);
    case 8: return std::make_unique<TDiagBoard>(l, shuffle);
    default: return std::make_unique<TUserBoard>(CurrentPuzzle, l, shuffle);
    }
}
