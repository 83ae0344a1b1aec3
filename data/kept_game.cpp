/*
 * Keeps an unfinished game as comma-separated text under keys that begin with Prefix, and reads it
 * back with every field range-checked. Write first drops all earlier kept keys, then stores a head
 * record "puzzle,level,mode,rows,cols", the picture fields (picture play only), and the start,
 * scramble, moves, line length, play time and end position. Read parses the head first, because
 * its rows and columns bound both positions and the moves read bound the line length. Replays then
 * checks the loaded game against the board's geometries.
 */
#include "data/kept_game.h"

#include <climits>

#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "engine/words.h"

namespace Kept {

namespace {

// With Prefix "KEPT_", Key("GAME") gives "KEPT_GAME".
std::string Key(const char* name) { return std::string(Prefix) + name; }

// Accepts only '1' to '9', so every row and column in a move text is one digit from 1 to 9; a '0'
// or any other character makes the whole text damaged.
bool Digit(char c, int& value) {
    if (c < '1' || c > '9') return false;
    value = c - '0';
    return true;
}

// Both the digit check and the parse must pass, and the value must lie in low..high inclusive; for
// example level "4" against the range 1 to 3 fails.
bool Number(const std::string& text, long long low, long long high, long long& value) {
    return Upgrade::IsDigits(text) && ParseWholeNumber(text, value) && value >= low && value <= high;
}

// Any mode other than Pictures and Swaps is written as "symbols"; Read maps these three words back
// and refuses any other.
const char* ModeName(TMode mode) {
    switch (mode) {
    case TMode::Pictures: return "pictures";
    case TMode::Swaps: return "swaps";
    default: return "symbols";
    }
}

}  // namespace

// A left turn at row 2, column 3 followed by a swap of 2,3 with 4,5 gives "23L,23S45"; the digits
// are joined without separators, so only one-digit values read back.
std::string MovesText(const std::vector<TMove>& moves) {
    std::string text;
    for (const TMove& m : moves) {
        if (!text.empty()) text += ',';
        text += std::to_string(m.Row) + std::to_string(m.Col);
        if (m.Kind == TMove::TKind::Swap)
            text += "S" + std::to_string(m.ToRow) + std::to_string(m.ToCol);
        else
            text += m.Button == TMouse::Left ? "L" : "R";
    }
    return text;
}

// On false, moves holds the items parsed before the bad one, so the list is only usable when true
// comes back.
bool ParseMoves(const std::string& text, std::vector<TMove>& moves) {
    moves.clear();
    // An empty text is a valid empty list, which is what MovesText stores for a game with no
    // moves.
    if (text.empty()) return true;
    // Every item counts: an empty one between two commas is damage.
    for (const std::string& item : Words::Fields(text, ',')) {
        int row = 0, col = 0, toRow = 0, toCol = 0;
        // The item's length picks its form: three characters for a turn, five for a swap; anything
        // else, such as "23X" or "2L", is damage.
        if (item.size() == 3 && Digit(item[0], row) && Digit(item[1], col) && (item[2] == 'L' || item[2] == 'R'))
            moves.push_back(TMove::Turn(row, col, item[2] == 'L' ? TMouse::Left : TMouse::Right));
        else if (item.size() == 5 && Digit(item[0], row) && Digit(item[1], col) && item[2] == 'S' &&
                 Digit(item[3], toRow) && Digit(item[4], toCol))
            moves.push_back(TMove::Swap(row, col, toRow, toCol));
        else
            return false;
    }
    return true;
}

// Homes are written in cell order; homes 1, 0, 3, 2 give "1,0,3,2".
std::string PositionText(const TPosition& position) {
    std::string text;
    for (int cell = 0; cell < position.Size(); ++cell) {
        if (cell) text += ',';
        text += std::to_string(position.Home(cell));
    }
    return text;
}

// The text must hold exactly Size() numbers forming a permutation of 0 to Size()-1; on a 2x2 board
// "0,1,1,3" fails at the second 1.
bool ParsePosition(const std::string& text, int rows, int cols, TPosition& position) {
    position = TPosition(rows, cols);
    // A position with no cells is never valid, whatever the text.
    if (position.Size() == 0) return false;
    const std::vector<std::string> homes = Words::Split(text, ',');
    if (static_cast<int>(homes.size()) != position.Size()) return false;
    // Together with the count check, marking each home seen makes the homes a permutation.
    std::vector<bool> seen(static_cast<std::size_t>(position.Size()), false);
    for (int cell = 0; cell < position.Size(); ++cell) {
        long long home = 0;
        // Each content once: a position is an arrangement, never a copy of a piece.
        if (!Number(homes[static_cast<std::size_t>(cell)], 0, position.Size() - 1, home) ||
            seen[static_cast<std::size_t>(home)])
            return false;
        seen[static_cast<std::size_t>(home)] = true;
        position.SetHome(cell, static_cast<int>(home));
    }
    return true;
}

// Presence is judged by the GAME key alone; Read may still refuse what is there.
bool HasKept(const TEncriptor& store) { return store.HasKey(Key("GAME")); }

void Write(TEncriptor& store, const TKeptGame& game) {
    // Dropping first means keys of an earlier kept game, such as PICTURE after a picture game,
    // never stay beside a game of another mode.
    Drop(store);
    store.WriteString(Key("GAME"), std::to_string(game.Puzzle) + "," + std::to_string(game.Level) + "," +
                                        ModeName(game.Mode) + "," + std::to_string(game.Start.Rows()) + "," +
                                        std::to_string(game.Start.Cols()));
    if (game.Mode == TMode::Pictures) {
        store.WriteString(Key("PICTURE"), game.Picture);
        store.WriteString(Key("PICTURENAME"), game.PictureName);
        store.WriteBool(Key("GRID"), game.Grid);
    }
    store.WriteString(Key("START"), PositionText(game.Start));
    store.WriteString(Key("SCRAMBLE"), MovesText(game.Scramble));
    store.WriteString(Key("MOVES"), MovesText(game.Moves));
    // Moves past the first Length entries are the undone moves kept for redo.
    store.WriteInteger(Key("LENGTH"), game.Length);
    store.WriteInteger(Key("PLAYEDMS"), game.PlayedMs);
    store.WriteString(Key("POSITION"), PositionText(game.Position));
}

void Drop(TEncriptor& store) { store.DeleteKeysWithPrefix(Prefix); }

bool Read(const TEncriptor& store, TKeptGame& game) {
    // Reset first; on false the game may be partly filled and must not be used.
    game = {};
    const std::vector<std::string> head = Words::Split(store.ReadString(Key("GAME")), ',');
    long long puzzle = 0, level = 0, rows = 0, cols = 0, length = 0, played = 0;
    // The puzzle must be at least 1, the level 1 to 3, rows and columns 1 to 8, which keeps every
    // coordinate to the one digit the move text uses.
    if (head.size() != 5 || !Number(head[0], 1, INT_MAX, puzzle) || !Number(head[1], 1, 3, level) ||
        !Number(head[3], 1, 8, rows) || !Number(head[4], 1, 8, cols))
        return false;
    game.Puzzle = static_cast<int>(puzzle);
    game.Level = static_cast<int>(level);
    if (head[2] == "symbols")
        game.Mode = TMode::Symbols;
    else if (head[2] == "pictures")
        game.Mode = TMode::Pictures;
    else if (head[2] == "swaps")
        game.Mode = TMode::Swaps;
    else
        return false;
    if (game.Mode == TMode::Pictures) {
        game.Picture = store.ReadString(Key("PICTURE"));
        game.PictureName = store.ReadString(Key("PICTURENAME"));
        // Grid is true only when the stored text is exactly "1"; a missing or other value reads as
        // false.
        game.Grid = store.ReadString(Key("GRID")) == "1";
        // A picture game needs its picture file; the picture name may be empty.
        if (game.Picture.empty()) return false;
    }
    // Both positions are checked against the head's board size, and the line length may not exceed
    // the number of moves read.
    if (!ParsePosition(store.ReadString(Key("START")), static_cast<int>(rows), static_cast<int>(cols), game.Start) ||
        !ParsePosition(store.ReadString(Key("POSITION")), static_cast<int>(rows), static_cast<int>(cols),
                       game.Position) ||
        !ParseMoves(store.ReadString(Key("SCRAMBLE")), game.Scramble) ||
        !ParseMoves(store.ReadString(Key("MOVES")), game.Moves) ||
        !Number(store.ReadString(Key("LENGTH")), 0, static_cast<long long>(game.Moves.size()), length) ||
        !Number(store.ReadString(Key("PLAYEDMS")), 0, LLONG_MAX, played))
        return false;
    game.Length = static_cast<int>(length);
    game.PlayedMs = played;
    return true;
}

// Plays the scramble with the board's turns from a new position of play's size, which must land on
// Start, then every move, undone ones included, with play's moves, so each must be legal.
bool Replays(const TKeptGame& game, const TGeometry& turns, const TGeometry& play) {
    if (play.Rows() != game.Start.Rows() || play.Cols() != game.Start.Cols()) return false;
    TPosition position(play.Rows(), play.Cols());
    for (const TMove& move : game.Scramble)
        if (!ApplyMove(turns, position, move)) return false;
    if (!(position == game.Start)) return false;
    for (std::size_t k = 0; k < game.Moves.size(); ++k) {
        if (!ApplyMove(play, position, game.Moves[k])) return false;
        // Right after the Length-th move the position must equal Position; later moves are only
        // checked for legality.
        if (static_cast<int>(k) + 1 == game.Length && !(position == game.Position)) return false;
    }
    // With Length 0 no move was compared, so Start itself must equal Position; two undone moves
    // are still applied and must be legal.
    return game.Length != 0 || game.Start == game.Position;
}

}  // namespace Kept
