#pragma once
// Whether a board's groups can mix it at all. In symbol play a board is
// solved while every row holds its own marks, so only a group that moves a
// cell into another row can unsettle it; in picture play every piece has its
// own cell, so any group that really turns can. A scrambling move turns a
// group of n cells 2 to n steps, so a group of two cells never changes anything.

class TBoard;
class TBtn;

namespace Levels {

// The first group (by row, then column) that can take the solved board out of
// its solved position: three or more cells, spanning two rows in symbol play.
// Null when there is none.
TBtn* MixingGroup(const TBoard& board);

// True when some group can unsettle the solved board: a scramble then never
// has to leave it solved.
bool CanBeMixed(const TBoard& board);

}  // namespace Levels
