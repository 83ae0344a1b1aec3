#pragma once
// The user's own puzzles inside the data store. A level lives under the key
// p "_" l (value: category "~" name) and each of its button groups under
// p "_" l "_" r c (value: the tiles as row digit and column digit, joined
// with ","). Since the level is a single digit and a "_" follows the number,
// the prefix p "_" l reaches exactly one level and its groups.
//
// Every operation takes the store explicitly; the overloads without one act
// on Cat::Store and fail quietly when there is none.

#include <string>

class TBoard;
class TEncriptor;

namespace UserPuzzles {

enum class TResult {
    Done,
    BadNumber,    // not a user puzzle number (9..100) or level (1..3); 0 = no free number left
    BadText,      // category or name holds a character that would break the stored entry
    NoSuchLevel,  // the level to rename does not exist
    LevelTaken,   // the target number already holds this level
};

struct TRenameResult {
    TResult Result = TResult::BadNumber;
    int Number = 0;  // where the level now lives (on Done)
};

// "12_2" for puzzle 12, level 2.
std::string LevelKey(int puzzle, int level);

// Files the board's groups under (p, l), replacing whatever was stored for
// that level, flushes, and raises Levels::PuzzleCount. The store is left
// untouched when the result is not Done. TStoreIOError from the flush
// reaches the caller.
TResult SaveLevel(TEncriptor& store, int p, int l, const std::string& category,
                  const std::string& name, const TBoard& board);
TResult SaveLevel(int p, int l, const std::string& category, const std::string& name,
                  const TBoard& board);

// Removes the level and its groups and flushes; the other levels of p stay.
TResult DeleteLevel(TEncriptor& store, int p, int l);
TResult DeleteLevel(int p, int l);

// Names the level anew and moves it to number (an existing puzzle of that
// category and name), or to the lowest free number when number is 0.
// Refused, changing nothing, when the target already holds this level or no
// free number is left. A target equal to p renames in place.
TRenameResult RenameLevel(TEncriptor& store, int p, int l, const std::string& category,
                          const std::string& name, int number);
TRenameResult RenameLevel(int p, int l, const std::string& category, const std::string& name,
                          int number);

// The lowest number from 9 to 100 without any level; 0 when all are taken.
int FindFreePuzzleNumber(const TEncriptor& store);
int FindFreePuzzleNumber();

// True for the built-in puzzles (below 9); otherwise whether (p, l) is filed.
bool PuzzleBoardExists(const TEncriptor& store, int p, int l);
bool PuzzleBoardExists(int p, int l);

}  // namespace UserPuzzles
