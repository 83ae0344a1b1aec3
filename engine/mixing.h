#pragma once
// Whether a board's groups can mix it at all. In symbol play a board is
// solved while every row holds its own marks, so only a group that moves a
// cell into another row can unsettle it; and a scrambling move turns a group
// of n cells 2 to n steps, so a group of two cells never changes anything.

class TBoard;

namespace Levels {

// True when some group of three or more cells spans at least two rows: then
// a scramble can leave the board unsolved.
bool CanBeMixed(const TBoard& board);

}  // namespace Levels
