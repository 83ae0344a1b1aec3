#pragma once
// Boards, the eight built-in board families, user boards, the board factory
// and the puzzle catalogue.

#include <array>
#include <memory>
#include <string>

#include "engine/cells.h"

namespace Levels {
inline constexpr int MaxGrid = 20;
inline int CurrentPuzzle = 0;  // the puzzle and level last asked of CreateBoard
inline int CurrentLevel = 0;
inline int PuzzleCount = 8;    // highest puzzle number the puzzle lists look at
inline bool PictureMode = false;  // chooses the solved rule; set by the board view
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

    int Rows = 0;
    int Cols = 0;
    int Level = 0;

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
    std::array<std::array<TPnt*, MaxGrid + 1>, MaxGrid + 1> TileGrid{};
    std::array<std::array<TBtn*, MaxGrid + 1>, MaxGrid + 1> ButtonGrid{};
};
