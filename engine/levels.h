#pragma once
// Boards, the eight built-in board families, user boards and the board
// factory. The puzzle catalogue (names, groups, lists) is in puzzle_catalogue.h.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/position.h"

namespace Levels {
inline constexpr int MaxGrid = 20;
inline int CurrentPuzzle = 0;  // the puzzle and level last asked of CreateBoard
inline int CurrentLevel = 0;
inline int PuzzleCount = 8;    // highest puzzle number the puzzle lists look at
inline bool PictureMode = false;  // chooses the solved rule; set by the board view

// Share (percent, truncated) of a line of `length` cells that `count` cells make.
int LinePercent(int count, int length);

// The highest share one mark may take of a line of `length` cells before the
// line counts as crowded: trunc((100 / length) x (9 / coefficient)), each step
// rounded as 64-bit-mantissa extended arithmetic rounds it, capped at 50. The
// rounding is emulated so every platform agrees (5 and 6 give 29, not 30).
// A coefficient or length of 0 or less gives the cap.
int CrowdingLimit(int length, int coefficient);
}  // namespace Levels

class TBoard {
public:
    TBoard(int level, bool shuffle);
    virtual ~TBoard();
    TBoard(const TBoard&) = delete;
    TBoard& operator=(const TBoard&) = delete;

    TPnt* Tile(int row, int col) const;   // null outside the board
    TBtn* Button(int row, int col) const; // null outside the board
    int RowPercent(int row) const;
    bool IsSolved() const;
    // Some button has a group to turn: only then can the board be scrambled.
    bool HasGroups() const;

    // Mixing tests of one line against the catalogue's RNDCOEFICIENT.
    bool RowCrowded(int row) const;
    bool ColumnCrowded(int col) const;

    // Signed number of turns for one scrambling move of the button: 1 to n - 1
    // steps' worth, backward twice as often as forward; never 0.
    static int RandomTurn(const TBtn& button);

    int Rows = 0;
    int Cols = 0;
    int Level = 0;
    int ScrambleMoves = 0;  // moves the last scramble made; 0 when never scrambled
    // Every single click of the last scramble, in order: a move of k steps is
    // k clicks. Its reverse is the one solution the game always knows.
    std::vector<TMove> ScrambleClicks;

protected:
    // Two-phase construction: kinds need their own BuildGroups to run, so each
    // descendant's constructor calls Construct once its fields are set.
    struct Deferred {};
    TBoard(Deferred, int level);
    void Construct(bool shuffle);

    virtual void BuildGrid();
    virtual void BuildGroups();
    void Shuffle();

    // Cells [row][col] and buttons, 1-based; only 1..Rows x 1..Cols are used.
    std::array<std::array<std::unique_ptr<TPnt>, Levels::MaxGrid + 1>, Levels::MaxGrid + 1> TileGrid{};
    std::array<std::array<std::unique_ptr<TBtn>, Levels::MaxGrid + 1>, Levels::MaxGrid + 1> ButtonGrid{};

private:
    TBtn& DrawButton() const;
    // One scrambling move: |turn| + 1 steps, each kept in ScrambleClicks.
    void ScrambleMove(TBtn& button, int turn);
    // Extra moves that take a solved board out of the solved position when a
    // group can; returns how many it made.
    int Unsettle();
    bool Mixed(int rowLimit, int colLimit, int percentLimit) const;
    // The line tests against a limit worked out by the caller.
    bool RowOverLimit(int row, int limit) const;
    bool ColumnOverLimit(int col, int limit) const;
};

// Puzzle 2: every other corner, squares turning clockwise.
class TSquareBoard final : public TBoard {
public:
    TSquareBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzle 3: every corner, squares turning along a Z path.
class TSwapBoard final : public TBoard {
public:
    TSwapBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzle 4: every other corner, squares turning along a Z path.
class TSemiswapBoard final : public TBoard {
public:
    TSemiswapBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzle 5: squares and octagon rings from a fixed table.
class THexagonBoard final : public TBoard {
public:
    THexagonBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzle 6: rectangular rings of eight from a fixed table.
class TRectBoard final : public TBoard {
public:
    TRectBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzle 7: squares and rings of several shapes from a fixed table.
class TMiscBoard final : public TBoard {
public:
    TMiscBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzle 8: rings of eight, many of them slanted, from a fixed table.
class TDiagBoard final : public TBoard {
public:
    TDiagBoard(int level, bool shuffle);
protected:
    void BuildGroups() override;
};

// Puzzles 9 and above: groups read from the user puzzle store (Cat::Store).
class TUserBoard final : public TBoard {
public:
    TUserBoard(int puzzleNumber, int level, bool shuffle);
    int PuzzleNumber = 0;
protected:
    void BuildGroups() override;
};

namespace Levels {
// A new board of the puzzle's kind at the level, scrambled when asked. 0 for
// the puzzle or level means the one last asked for (1 on a first start).
std::unique_ptr<TBoard> CreateBoard(int puzzle, int level, bool shuffle);

// The board's geometry as text: one line "r,c: r,c r,c ..." per button with a
// group, by button row then column, cells in turning order.
std::string GroupsText(const TBoard& board);
}  // namespace Levels
