#pragma once
// A position as a plain value, the moves that change it, and the board's
// geometry as the list of moves it allows. Undo, hints and the solver work on
// these values; a TBoard is one view of them and never needs to be touched
// to try a move.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBoard;

// Which mouse button makes a turn: the left one turns the group back, the
// right one forward, as the main window maps them.
enum class TMouse : std::uint8_t { Left, Right };

// One player move: a click on the button at (Row, Col), or in swap play an
// exchange of the cell (Row, Col) with the cell (ToRow, ToCol). Positions are
// 1-based, row first, as everywhere on the board.
struct TMove {
    enum class TKind : std::uint8_t { Turn, Swap };
    TKind Kind = TKind::Turn;
    int Row = 0;
    int Col = 0;
    TMouse Button = TMouse::Left;
    int ToRow = 0;
    int ToCol = 0;

    static TMove Turn(int row, int col, TMouse button) { return {TKind::Turn, row, col, button, 0, 0}; }
    static TMove Swap(int row, int col, int toRow, int toCol) {
        return {TKind::Swap, row, col, TMouse::Left, toRow, toCol};
    }
    // The move that takes this one back: the other mouse button, or the same swap.
    TMove Undone() const;
    friend bool operator==(const TMove&, const TMove&) = default;
};

// "R,C left" or "R,C right" for a turn; "R,C swap R,C" for a swap.
std::string MoveText(const TMove& move);

// Each cell's content named by its home cell. Cells are numbered row by row
// from 0: cell (r, c) is (r - 1) x Cols + (c - 1).
class TPosition {
public:
    static constexpr int MaxCells = 48;  // the largest board, 6x8

    TPosition() = default;
    // The solved position of a board of that size; an empty one when the size
    // does not fit.
    TPosition(int rows, int cols);
    static TPosition FromBoard(const TBoard& board);

    int Rows() const { return Rows_; }
    int Cols() const { return Cols_; }
    int Size() const { return Rows_ * Cols_; }
    int Cell(int row, int col) const { return (row - 1) * Cols_ + (col - 1); }

    // The home cell of the content now in cell `cell`.
    int Home(int cell) const { return Home_[static_cast<std::size_t>(cell)]; }
    void SetHome(int cell, int home) { Home_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(home); }
    int HomeRow(int cell) const { return Home(cell) / Cols_ + 1; }
    int HomeCol(int cell) const { return Home(cell) % Cols_ + 1; }

    // Every piece home (pictures), or every row holding only its own
    // contents in any order (symbols).
    bool IsSolved(bool pictures) const;

    std::size_t Hash() const;
    friend bool operator==(const TPosition&, const TPosition&) = default;

private:
    std::uint8_t Rows_ = 0;
    std::uint8_t Cols_ = 0;
    std::array<std::uint8_t, MaxCells> Home_{};
};

struct TPositionHash {
    std::size_t operator()(const TPosition& p) const { return p.Hash(); }
};

// One move the board allows, as what it does: after it, cell To[k] holds what
// cell From[k] held. Only the cells that change are listed.
struct TMoveEffect {
    TMove Move;
    std::vector<std::uint8_t> From;
    std::vector<std::uint8_t> To;
};

// The moves of a board: both clicks of every button with a group (turn play),
// or every exchange the swap pattern allows (swap play).
class TGeometry {
public:
    TGeometry() = default;
    // Turn play on the board's buttons.
    static TGeometry ForTurns(const TBoard& board);
    // Swap play: every pair of cells the pattern (as stored under SWP_0)
    // lets the first swap with the second, each pair once.
    static TGeometry ForSwaps(const TBoard& board, const std::string& pattern);

    int Rows() const { return Rows_; }
    int Cols() const { return Cols_; }
    bool Swaps() const { return Swaps_; }
    const std::vector<TMoveEffect>& Moves() const { return Moves_; }

    // The effect of a move, or null when the board has no such move.
    const TMoveEffect* Find(const TMove& move) const;

private:
    int Rows_ = 0;
    int Cols_ = 0;
    bool Swaps_ = false;
    std::vector<TMoveEffect> Moves_;
};

// Applies a move; false (and the position unchanged) when the geometry has
// no such move or the position is of another size.
bool ApplyMove(const TGeometry& geometry, TPosition& position, const TMove& move);
void ApplyEffect(const TMoveEffect& effect, TPosition& position);

// Makes the move on a board as the player would; false when the board has no
// such button group or cell.
bool ApplyMove(TBoard& board, const TMove& move);
