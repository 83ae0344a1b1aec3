#pragma once
// The player's records: per puzzle and level (and per picture where the game
// plays pictures) how many games were started and won, how many hints were
// asked for, and the fewest moves and the shortest time of a won game, each
// with the day it was set. They live in the data file under REC_ keys, which
// belong to the player alone: an upgrade never touches them.

#include <string>
#include <vector>

class TEncriptor;

namespace Records {

inline constexpr const char* Prefix = "REC_";

// Which game a record is for; Picture is empty in symbol play.
struct TGameId {
    int Puzzle = 0;
    int Level = 0;
    std::string Picture;
};

struct TRecord {
    int Started = 0;
    int Won = 0;
    int Hints = 0;
    int BestMoves = 0;  // 0: no win yet
    std::string BestMovesDate;
    int BestSeconds = 0;  // 0 with an empty date: no win yet
    std::string BestSecondsDate;
    bool HasWin() const { return !BestMovesDate.empty(); }
};

// "REC_puzzle_level", with "_picture" in picture play; characters that
// would break a line of the data file are left out of the picture's name.
std::string KeyOf(const TGameId& game);
// The game a key names; false for a key that is no record's.
bool GameOfKey(const std::string& key, TGameId& game);

// "started,won,hints,moves,date,seconds,date"; an empty date for no best.
std::string Format(const TRecord& record);
// False (and record empty) for a value that is not one Format could write.
bool Parse(const std::string& value, TRecord& record);

// A damaged record reads as an empty one: the next game writes it anew.
TRecord Read(const TEncriptor& store, const TGameId& game);
void Write(TEncriptor& store, const TGameId& game, const TRecord& record);

void CountStarted(TEncriptor& store, const TGameId& game);
void CountHint(TEncriptor& store, const TGameId& game);

struct TWin {
    TRecord Before;  // the record as it was before this win
    bool FewestMoves = false;    // this win set a new best (or the first)
    bool ShortestTime = false;
};
// A game won without Solve, in that many moves and seconds, on date (YYYY-MM-DD).
TWin CountWin(TEncriptor& store, const TGameId& game, int moves, int seconds, const std::string& date);

struct TEntry {
    TGameId Game;
    TRecord Record;
};
// Every readable record, by puzzle, level and picture.
std::vector<TEntry> All(const TEncriptor& store);
// True when some level (or picture) of the puzzle was won at least once.
bool EverWon(const TEncriptor& store, int puzzle);
bool EverWonAny(const TEncriptor& store);
void ResetAll(TEncriptor& store);

// "m:ss", or "h:mm:ss" from an hour on.
std::string ClockText(int seconds);

}  // namespace Records
