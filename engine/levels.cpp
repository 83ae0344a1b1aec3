#include "engine/levels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "data/catalogue.h"
#include "engine/mixing.h"
#include "engine/random.h"

namespace Levels {
namespace {

constexpr int LimitCap = 50;

// A positive value Mantissa x 2^Exponent with the mantissa's top bit set: the
// 64-bit-mantissa extended format the crowding limit is defined in.
struct TExtended {
    std::uint64_t Mantissa;
    int Exponent;
};

using Wide = unsigned __int128;

int BitLength(Wide x) {
    int length = 0;
    for (; x != 0; x >>= 1)
        ++length;
    return length;
}

// Rounds q x 2^exponent to 64 significant bits, to nearest, ties to even.
// q must hold more than 64 bits; `inexact` says a non-zero remainder lies
// below q's last bit, which breaks a tie upward.
TExtended Round(Wide q, int exponent, bool inexact) {
    const int drop = BitLength(q) - 64;
    Wide mantissa = q >> drop;
    const Wide rest = q & ((Wide{1} << drop) - 1);
    const Wide half = Wide{1} << (drop - 1);
    exponent += drop;
    if (rest > half || (rest == half && (inexact || (mantissa & 1) != 0))) {
        ++mantissa;
        if (mantissa >> 64) {
            mantissa >>= 1;
            ++exponent;
        }
    }
    return {static_cast<std::uint64_t>(mantissa), exponent};
}

// a / b for 0 < a < 2^32 and 0 < b < 2^32: the quotient keeps at least 95 bits
// before rounding.
TExtended Divide(std::uint64_t a, std::uint64_t b) {
    const int shift = 127 - BitLength(a);
    const Wide numerator = Wide{a} << shift;
    return Round(numerator / b, -shift, numerator % b != 0);
}

TExtended Multiply(TExtended x, TExtended y) {
    return Round(Wide{x.Mantissa} * y.Mantissa, x.Exponent + y.Exponent, false);
}

// Truncation toward zero, capped (anything at or above the cap gives the cap).
int TruncateCapped(TExtended x, int cap) {
    if (x.Exponent >= 0)
        return cap;
    const int shift = -x.Exponent;
    const std::uint64_t whole = shift >= 64 ? 0 : x.Mantissa >> shift;
    return whole >= static_cast<std::uint64_t>(cap) ? cap : static_cast<int>(whole);
}

}  // namespace

int LinePercent(int count, int length) {
    if (length <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(count) / length * 100.0);
}

int CrowdingLimit(int length, int coefficient) {
    if (length <= 0 || coefficient <= 0)
        return LimitCap;
    const TExtended share = Divide(100, static_cast<std::uint64_t>(length));
    const TExtended strictness = Divide(9, static_cast<std::uint64_t>(coefficient));
    return TruncateCapped(Multiply(share, strictness), LimitCap);
}

}  // namespace Levels

// ---- construction -----------------------------------------------------------

TBoard::TBoard(int level, bool shuffle) : TBoard(Deferred{}, level) { Construct(shuffle); }

TBoard::TBoard(Deferred, int level) : Level(level) {}

void TBoard::Construct(bool shuffle) {
    BuildGrid();
    BuildGroups();
    if (shuffle)
        Shuffle();
}

TBoard::~TBoard() {
    // Contents are only ever exchanged, so each picture sits in exactly one
    // cell and is deleted once; frames never move.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (TPnt* cell = TileGrid[r][c].get()) {
                delete cell->Image;
                cell->Image = nullptr;
                delete cell->Frame;
                cell->Frame = nullptr;
            }
}

void TBoard::BuildGrid() {
    switch (Level) {
    case 1: Rows = 4; Cols = 6; break;
    case 2: Rows = 6; Cols = 6; break;
    case 3: Rows = 6; Cols = 8; break;
    default: Rows = 0; Cols = 0; break;
    }
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c) {
            TileGrid[r][c] = std::make_unique<TPnt>(c, r, r);
            ButtonGrid[r][c] = std::make_unique<TBtn>(c, r);
        }
}

// TBoard::BuildGroups lives with the other rule-based kinds (board_families.cpp).

// ---- queries ----------------------------------------------------------------

TPnt* TBoard::Tile(int row, int col) const {
    if (row < 1 || row > Rows || col < 1 || col > Cols)
        return nullptr;
    return TileGrid[row][col].get();
}

TBtn* TBoard::Button(int row, int col) const {
    if (row < 1 || row > Rows || col < 1 || col > Cols)
        return nullptr;
    return ButtonGrid[row][col].get();
}

int TBoard::RowPercent(int row) const {
    if (row < 1 || row > Rows)
        return 0;
    int own = 0;
    for (int c = 1; c <= Cols; ++c)
        own += TileGrid[row][c]->Mark == row;
    return Levels::LinePercent(own, Cols);
}

bool TBoard::IsSolved() const {
    for (int r = 1; r <= Rows; ++r) {
        if (Levels::PictureMode) {
            for (int c = 1; c <= Cols; ++c) {
                const TPnt& cell = *TileGrid[r][c];
                if (cell.HomeCol != c || cell.HomeRow != r)
                    return false;
            }
        } else if (RowPercent(r) != 100) {
            return false;
        }
    }
    return true;
}

// ---- scrambling -------------------------------------------------------------

namespace {

// The most cells of one mark (1..marks) among the given cells.
template <typename CellAt>
int MostOfOneMark(int length, int marks, CellAt cellAt) {
    std::array<int, Levels::MaxGrid + 1> count{};
    int most = 0;
    for (int k = 1; k <= length; ++k) {
        const int mark = cellAt(k).Mark;
        if (mark >= 1 && mark <= marks)
            most = std::max(most, ++count[mark]);
    }
    return most;
}

}  // namespace

bool TBoard::RowOverLimit(int row, int limit) const {
    const int most = MostOfOneMark(Cols, Rows, [&](int c) -> const TPnt& { return *TileGrid[row][c]; });
    return Levels::LinePercent(most, Cols) > limit;
}

bool TBoard::ColumnOverLimit(int col, int limit) const {
    const int most = MostOfOneMark(Rows, Rows, [&](int r) -> const TPnt& { return *TileGrid[r][col]; });
    return Levels::LinePercent(most, Rows) > limit;
}

bool TBoard::RowCrowded(int row) const {
    if (row < 1 || row > Rows)
        return false;
    return RowOverLimit(row, Levels::CrowdingLimit(Cols, Cat::RNDCOEFICIENT));
}

bool TBoard::ColumnCrowded(int col) const {
    if (col < 1 || col > Cols)
        return false;
    return ColumnOverLimit(col, Levels::CrowdingLimit(Rows, Cat::RNDCOEFICIENT));
}

int TBoard::RandomTurn(const TBtn& button) {
    const int n = static_cast<int>(button.Tiles.size());
    const int steps = Rnd::Random(n - 1) + 1;
    return Rnd::Random(3) < 2 ? -steps : steps;
}

bool TBoard::HasGroups() const {
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (!ButtonGrid[r][c]->Tiles.empty())
                return true;
    return false;
}

TBtn& TBoard::DrawButton() const {
    for (;;) {
        const int col = Rnd::Random(Cols) + 1;  // the column is drawn first
        const int row = Rnd::Random(Rows) + 1;
        TBtn& button = *ButtonGrid[row][col];
        if (!button.Tiles.empty())
            return button;
    }
}

// True when no row and no column is crowded and no row keeps more than
// percentLimit of its own mark. Stops at the first fault: only "none" matters.
// The limits come worked out once per scramble, not once per line and move.
bool TBoard::Mixed(int rowLimit, int colLimit, int percentLimit) const {
    for (int r = 1; r <= Rows; ++r)
        if (RowOverLimit(r, rowLimit) || RowPercent(r) > percentLimit)
            return false;
    for (int c = 1; c <= Cols; ++c)
        if (ColumnOverLimit(c, colLimit))
            return false;
    return true;
}

void TBoard::ScrambleMove(TBtn& button, int turn) {
    const TMouse mouse = turn > 0 ? TMouse::Right : TMouse::Left;
    for (int step = std::abs(turn) + 1; step > 0; --step) {
        if (turn > 0)
            button.TurnForward();
        else
            button.TurnBack();
        ScrambleClicks.push_back(TMove::Turn(button.Row, button.Col, mouse));
    }
}

void TBoard::Shuffle() {
    ScrambleMoves = 0;
    ScrambleClicks.clear();
    // Without a group to turn, or with a coefficient that makes no sense, the
    // board stays solved rather than looping for ever or dividing by zero.
    const int coefficient = Cat::RNDCOEFICIENT;
    if (coefficient <= 0 || !HasGroups())
        return;
    const int rowLimit = Levels::CrowdingLimit(Cols, coefficient);
    const int colLimit = Levels::CrowdingLimit(Rows, coefficient);
    const int percentLimit = Cat::Bounded("RNDPERCENT", Cat::RNDPERCENT);

    Rnd::Randomize();
    int moves = 0;
    for (;;) {
        TBtn& button = DrawButton();
        ScrambleMove(button, RandomTurn(button));
        ++moves;
        // The counter is tested after it is raised, so a board that never
        // mixes stops after MoveLimit + 1 moves.
        if (Mixed(rowLimit, colLimit, percentLimit) || moves > Cat::MoveLimit)
            break;
    }
    ScrambleMoves = moves + Unsettle();
}

int TBoard::Unsettle() {
    // A board whose groups can never pass the mixing test (one small ring)
    // stops at the move limit, and may stop solved: a game that needs no
    // solving. While some group can unsettle it, turning goes on.
    const TBtn* mixer = Levels::MixingGroup(*this);
    if (!mixer)
        return 0;
    int moves = 0;
    while (IsSolved() && moves < Cat::MoveLimit) {
        TBtn& button = DrawButton();
        ScrambleMove(button, RandomTurn(button));
        ++moves;
    }
    // Beyond all odds still solved: one move of the mixing group, n - 1 steps
    // forward, unsettles it for certain.
    if (IsSolved()) {
        TBtn& button = *Button(mixer->Row, mixer->Col);
        ScrambleMove(button, static_cast<int>(button.Tiles.size()) - 2);
        ++moves;
    }
    return moves;
}

std::string Levels::GroupsText(const TBoard& board) {
    std::string text;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const TBtn& button = *board.Button(r, c);
            if (button.Tiles.empty())
                continue;
            text += std::to_string(r) + "," + std::to_string(c) + ":";
            for (const TPnt* cell : button.Tiles)
                text += " " + std::to_string(cell->Row) + "," + std::to_string(cell->Col);
            text += "\n";
        }
    return text;
}
