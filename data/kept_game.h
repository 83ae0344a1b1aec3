#pragma once
// A game kept at close to be played on at the next start: which game it is,
// its scrambled start and the scramble's clicks (so Restart and the hint work
// as before), every move of the line and those undone, how long it was
// played, and where the line ended. The position is not trusted: loading
// replays the moves from the start and refuses a game that does not lead
// there. It lives under KEPT_ keys, the player's own.

#include <string>
#include <vector>

#include "engine/position.h"

class TEncriptor;

namespace Kept {

inline constexpr const char* Prefix = "KEPT_";

enum class TMode { Symbols, Pictures, Swaps };

struct TKeptGame {
    int Puzzle = 0;
    int Level = 0;
    TMode Mode = TMode::Symbols;
    std::string Picture;      // picture file, picture play only
    std::string PictureName;
    bool Grid = false;
    TPosition Start;                // the scrambled start
    std::vector<TMove> Scramble;    // turns from the solved board to Start
    std::vector<TMove> Moves;       // the line, then the moves undone in redo order
    int Length = 0;                 // moves in the line
    long long PlayedMs = 0;
    TPosition Position;             // where the line ends
};

// "23L", "23R" for turns, "23S45" for a swap, joined with ","; rows and
// columns are single digits on every board.
std::string MovesText(const std::vector<TMove>& moves);
bool ParseMoves(const std::string& text, std::vector<TMove>& moves);
// Each cell's home cell, joined with ",".
std::string PositionText(const TPosition& position);
bool ParsePosition(const std::string& text, int rows, int cols, TPosition& position);

bool HasKept(const TEncriptor& store);
void Write(TEncriptor& store, const TKeptGame& game);
void Drop(TEncriptor& store);
// False when a value is missing or malformed.
bool Read(const TEncriptor& store, TKeptGame& game);

// The start the scramble leads to from solved (on the board's turns), every
// move of the line and the undone ones made in turn from there (on the
// board's moves of play), and the line ending at Position.
bool Replays(const TKeptGame& game, const TGeometry& turns, const TGeometry& play);

}  // namespace Kept
