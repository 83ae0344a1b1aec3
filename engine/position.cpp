/*
 * Turns a board into a compact position value, builds the board's list of allowed moves with their
 * cell-by-cell effects, and applies moves either to such a value or to the board itself.
 * TGeometry::ForTurns and ForSwaps build the move list once per board. Find maps a player's move
 * to its entry, and ApplyEffect rewrites a position from that entry. ApplyMove on a TBoard acts
 * through the board's own tiles and buttons instead, so no geometry is needed there.
 */
#include "engine/position.h"

#include <algorithm>
#include <numeric>

#include "data/swap_pattern.h"
#include "engine/levels.h"

// A swap is its own inverse, so only a turn's button is flipped. Every other field is kept, so the
// result still equals the geometry's entry for the opposite click.
TMove TMove::Undone() const {
    TMove back = *this;
    if (Kind == TKind::Turn)
        back.Button = Button == TMouse::Left ? TMouse::Right : TMouse::Left;
    return back;
}

// Coordinates are printed as stored, 1-based row then column: a right click on row 2, column 3
// gives "2,3 right".
std::string MoveText(const TMove& move) {
    const std::string at = std::to_string(move.Row) + "," + std::to_string(move.Col);
    if (move.Kind == TMove::TKind::Swap)
        return at + " swap " + std::to_string(move.ToRow) + "," + std::to_string(move.ToCol);
    return at + (move.Button == TMouse::Left ? " left" : " right");
}

// ---- positions --------------------------------------------------------------

TPosition::TPosition(int rows, int cols) {
    // On a bad size Rows_ and Cols_ stay 0, so Size() is 0 and every loop over cells does nothing.
    if (rows <= 0 || cols <= 0 || rows * cols > MaxCells)
        return;
    Rows_ = static_cast<std::uint8_t>(rows);
    Cols_ = static_cast<std::uint8_t>(cols);
    // Each cell holding its own content is the solved position.
    for (int cell = 0; cell < rows * cols; ++cell)
        SetHome(cell, cell);
}

// A board too large or empty yields a 0x0 position, and the loops then read no tiles. Otherwise
// each cell records the home cell stored on the tile it holds.
TPosition TPosition::FromBoard(const TBoard& board) {
    TPosition position(board.Rows, board.Cols);
    for (int r = 1; r <= position.Rows(); ++r)
        for (int c = 1; c <= position.Cols(); ++c) {
            const TPnt& cell = *board.Tile(r, c);
            position.SetHome(position.Cell(r, c), position.Cell(cell.HomeRow, cell.HomeCol));
        }
    return position;
}

// In symbol mode only rows are compared. With 6 columns, cell 7 holding home 10 counts as placed,
// since both divide to row 1.
bool TPosition::IsSolved(bool pictures) const {
    for (int cell = 0; cell < Size(); ++cell)
        if (pictures ? Home(cell) != cell : Home(cell) / Cols_ != cell / Cols_)
            return false;
    return true;
}

std::size_t TPosition::Hash() const {
    // FNV-1a over the used cells: cheap, and the sizes take part.
    std::uint64_t hash = 1469598103934665603ULL ^ (Rows_ * 64u + Cols_);
    for (int cell = 0; cell < Size(); ++cell) {
        hash ^= Home_[static_cast<std::size_t>(cell)];
        hash *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(hash);
}

// ---- geometry ---------------------------------------------------------------

namespace {

// What one click does to the cells, worked out by making it on cell numbers:
// user groups may name a cell twice, and the board's swap sequence decides
// what that means, so the effect is taken from the sequence itself.
TMoveEffect ClickEffect(const TBoard& board, const TBtn& button, TMouse mouse) {
    // content[x] names the starting cell whose content now sits in cell x. It begins as the
    // identity, and the group's swaps are replayed on it.
    std::vector<int> content(static_cast<std::size_t>(board.Rows * board.Cols));
    std::iota(content.begin(), content.end(), 0);
    std::vector<int> cells;
    for (const TPnt* tile : button.Tiles)
        cells.push_back((tile->Row - 1) * board.Cols + (tile->Col - 1));
    const std::size_t n = cells.size();
    // Right swaps neighbours from back to front, left from front to back. For a group a, b, c:
    // left leaves a holding b's content, b holding c's and c holding a's; right leaves a holding
    // c's, b holding a's and c holding b's.
    if (mouse == TMouse::Right)
        for (std::size_t b = n; b > 1; --b)
            std::swap(content[static_cast<std::size_t>(cells[b - 1])], content[static_cast<std::size_t>(cells[b - 2])]);
    else
        for (std::size_t i = 0; i + 1 < n; ++i)
            std::swap(content[static_cast<std::size_t>(cells[i])], content[static_cast<std::size_t>(cells[i + 1])]);

    // Only changed cells are listed, in cell-number order, so a one-cell group or a cell named
    // twice can give an empty effect.
    TMoveEffect effect{TMove::Turn(button.Row, button.Col, mouse), {}, {}};
    for (std::size_t cell = 0; cell < content.size(); ++cell)
        if (content[cell] != static_cast<int>(cell)) {
            effect.From.push_back(static_cast<std::uint8_t>(content[cell]));
            effect.To.push_back(static_cast<std::uint8_t>(cell));
        }
    return effect;
}

// This is the same bound as the TPosition constructor, so no geometry is built for a board a
// position cannot hold.
bool FitsPosition(const TBoard& board) {
    return board.Rows > 0 && board.Cols > 0 && board.Rows * board.Cols <= TPosition::MaxCells;
}

}  // namespace

TGeometry TGeometry::ForTurns(const TBoard& board) {
    TGeometry geometry;
    if (!FitsPosition(board))
        return geometry;
    geometry.Rows_ = board.Rows;
    geometry.Cols_ = board.Cols;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c)
            for (TMouse mouse : {TMouse::Left, TMouse::Right}) {
                // Each button contributes a left entry, then a right entry, scanned row by row.
                TMoveEffect effect = ClickEffect(board, *board.Button(r, c), mouse);
                // A group of one cell, or one that turns into itself, is no move.
                if (!effect.To.empty())
                    geometry.Moves_.push_back(std::move(effect));
            }
    return geometry;
}

TGeometry TGeometry::ForSwaps(const TBoard& board, const std::string& pattern) {
    TGeometry geometry;
    if (!FitsPosition(board))
        return geometry;
    geometry.Rows_ = board.Rows;
    geometry.Cols_ = board.Cols;
    geometry.Swaps_ = true;
    const int size = board.Rows * board.Cols;
    // Ordered pairs are tried in cell order, and the pattern judges each direction separately. A
    // pair therefore enters the list in the first direction the pattern allows.
    for (int a = 0; a < size; ++a)
        for (int b = 0; b < size; ++b) {
            const int ar = a / board.Cols + 1, ac = a % board.Cols + 1;
            const int br = b / board.Cols + 1, bc = b % board.Cols + 1;
            if (a == b || !SwapPattern::MaySwap(pattern, ac, ar, br, bc))
                continue;
            const TMove move = TMove::Swap(ar, ac, br, bc);
            if (geometry.Find(move))
                continue;  // already there the other way round
            // Cell b receives a's content and cell a receives b's.
            geometry.Moves_.push_back({move,
                                       {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)},
                                       {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)}});
        }
    return geometry;
}

// A linear scan returns the first entry that matches the move, or that matches the same exchange
// with its ends reversed.
const TMoveEffect* TGeometry::Find(const TMove& move) const {
    for (const TMoveEffect& effect : Moves_) {
        if (effect.Move == move)
            return &effect;
        // An exchange does the same whichever cell the player dragged.
        if (move.Kind == TMove::TKind::Swap &&
            effect.Move == TMove::Swap(move.ToRow, move.ToCol, move.Row, move.Col))
            return &effect;
    }
    return nullptr;
}

void ApplyEffect(const TMoveEffect& effect, TPosition& position) {
    // Old contents are copied first because a cycle's cells appear in both lists. Writing in place
    // would let a later step read a value already overwritten.
    std::array<std::uint8_t, TPosition::MaxCells> before{};
    for (std::size_t k = 0; k < effect.From.size(); ++k)
        before[k] = static_cast<std::uint8_t>(position.Home(effect.From[k]));
    for (std::size_t k = 0; k < effect.To.size(); ++k)
        position.SetHome(effect.To[k], before[k]);
}

bool ApplyMove(const TGeometry& geometry, TPosition& position, const TMove& move) {
    // The size check keeps the effect's cell numbers, which come from the geometry's board, inside
    // this position.
    if (position.Rows() != geometry.Rows() || position.Cols() != geometry.Cols())
        return false;
    const TMoveEffect* effect = geometry.Find(move);
    if (!effect)
        return false;
    ApplyEffect(*effect, position);
    return true;
}

bool ApplyMove(TBoard& board, const TMove& move) {
    if (move.Kind == TMove::TKind::Swap) {
        TPnt* a = board.Tile(move.Row, move.Col);
        TPnt* b = board.Tile(move.ToRow, move.ToCol);
        // An exchange needs two distinct existing tiles; the same tile twice is refused.
        if (!a || !b || a == b)
            return false;
        SwapContents(*a, *b);
        return true;
    }
    TBtn* button = board.Button(move.Row, move.Col);
    if (!button || button->Tiles.empty())
        return false;
    // Right goes to TurnForward and left to TurnBack, as TMouse describes.
    if (move.Button == TMouse::Right)
        button->TurnForward();
    else
        button->TurnBack();
    return true;
}
