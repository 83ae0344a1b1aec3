#pragma once
// The swap pattern of swap play, stored under SWP_0 as an anchor cell, "~",
// and a ","-separated list of cells, each a row digit then a column digit
// ("22~12,21,23,32": the four orthogonal neighbours). A cell may swap with the
// listed cells moved by the offset from the anchor to that cell.
//
// A malformed anchor reads as an empty pattern and a malformed list word is
// skipped: nothing is reachable rather than something wrong.

#include <string>
#include <utility>
#include <vector>

class TEncriptor;

namespace SwapPattern {

inline constexpr const char* Key = "SWP_0";

// The cells reachable from (row, col), as (row, column) pairs in list order;
// cells moved to row or column 0 or below are dropped, cells past the board's
// last row or column are not (the caller knows the board). Coordinates beyond
// a thousand reach nothing.
std::vector<std::pair<int, int>> ReachableCellList(const std::string& pattern, int col, int row);

// The same as text: row number and column number in decimal, written
// together, joined with ","; empty when nothing is reachable.
std::string ReachableCells(const std::string& pattern, int col, int row);
std::string ReachableCells(const TEncriptor& store, int col, int row);

// Whether the source cell may swap with the target cell. No range test
// beyond a thousand either way, past which nothing may swap.
bool MaySwap(const std::string& pattern, int sourceCol, int sourceRow, int targetRow, int targetCol);
bool MaySwap(const TEncriptor& store, int sourceCol, int sourceRow, int targetRow, int targetCol);

}  // namespace SwapPattern
