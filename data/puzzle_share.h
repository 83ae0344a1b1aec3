#pragma once
// Sharing user puzzles as small plain-text files, one puzzle with all its
// levels. The game's Export/Import commands and `zelmorant-data export` /
// `import` both use this. Every operation works on the one store, Cat::Store,
// whose catalogue (PUZZLE1..8) must be loaded, because names are checked
// against every puzzle the game lists.
//
// The format, line by line (UTF-8; blank lines and lines starting with "#"
// are skipped, spaces round a line do not count):
//
//   Zelmorant puzzle 1             the first line, exactly
//   Category: Nature
//   Name: Sunset
//   Level: 6x6                     "4x6", "6x6" or "6x8"; each at most once
//   2,2: 1,2 1,3 2,3 2,2           a button (row,col) and its cells in turning order
//
// Category and Name come before the first Level; button lines follow their
// Level line.

#include <string>
#include <utility>
#include <vector>

namespace PuzzleShare {

inline constexpr const char* Header = "Zelmorant puzzle 1";
inline constexpr const char* FileSuffix = ".zelpuzzle";
// A puzzle file is a few hundred bytes; anything much larger is not one.
inline constexpr std::size_t LargestFile = 64 * 1024;

using TCell = std::pair<int, int>;  // row, column
struct TGroup {
    TCell Button;
    std::vector<TCell> Cells;  // in turning order
};
struct TLevelBoard {
    int Level = 0;
    std::vector<TGroup> Groups;
};
struct TPuzzle {
    std::string Category;
    std::string Name;
    std::vector<TLevelBoard> Levels;
};

enum class TError {
    None,
    Unreadable,    // the file cannot be read or written (Detail says why)
    Malformed,     // a line is not what the format allows (Line, Detail)
    NoPuzzle,      // the number to export holds no user puzzle
    Incomplete,    // no category or no name
    Separator,     // "~", "," or ";" in the category or name
    NameTaken,     // another puzzle board of that size has the name
    LevelTaken,    // the puzzle filed under Number already has Level
    NoFreeNumber,  // every number from 9 to 100 is in use
};

struct TOutcome {
    TError Error = TError::None;
    int Line = 0;        // for Malformed: the 1-based line at fault
    std::string Detail;  // for Malformed and Unreadable: what is wrong, in words
    int Number = 0;      // the puzzle exported, or where the import was filed
    int Level = 0;       // for NameTaken and LevelTaken
    std::string Name;    // the puzzle's name (normalised on import)
    bool Ok() const { return Error == TError::None; }
};

// The user puzzle p with every level it has; NoPuzzle when it has none.
TOutcome ReadPuzzle(int p, TPuzzle& puzzle);
std::string FormatPuzzle(const TPuzzle& puzzle);
// Reads the text of a puzzle file; on Malformed, puzzle is left half filled.
TOutcome ParsePuzzle(const std::string& text, TPuzzle& puzzle);

// Files the puzzle: under the puzzle of the same category and name when one
// exists, else under the lowest free number. Category and name are
// normalised and checked as the puzzle preferences dialog checks them; no
// level that exists is ever replaced. Nothing is written unless every check
// passes. The store is flushed; TStoreIOError reaches the caller.
TOutcome ImportPuzzle(const TPuzzle& puzzle);

// The two together with the file: ExportFile writes the file whole or not at
// all; ImportFile writes nothing into the store unless the file is sound.
TOutcome ExportFile(int p, const std::string& path);
TOutcome ImportFile(const std::string& path);

}  // namespace PuzzleShare
