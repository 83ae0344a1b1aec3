/*
 * Finds the first group, by row then column, able to unsettle a solved board; CanBeMixed only asks
 * whether one exists.
 */
#include "engine/mixing.h"

#include "engine/levels.h"

namespace Levels {

TBtn* MixingGroup(const TBoard& board) {
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            TBtn* button = board.Button(r, c);
            if (!button || button->Tiles.size() < 3) continue;
            if (PictureMode) return button;
            // Any cell outside the first cell's row shows the group spans rows.
            for (const TPnt* cell : button->Tiles)
                if (cell->Row != button->Tiles.front()->Row) return button;
        }
    return nullptr;
}

bool CanBeMixed(const TBoard& board) { return MixingGroup(board) != nullptr; }

}  // namespace Levels
