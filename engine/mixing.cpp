#include "engine/mixing.h"

#include "engine/levels.h"

namespace Levels {

bool CanBeMixed(const TBoard& board) {
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const TBtn* button = board.Button(r, c);
            if (!button || button->Tiles.size() < 3) continue;
            for (const TPnt* cell : button->Tiles)
                if (cell->Row != button->Tiles.front()->Row) return true;
        }
    return false;
}

}  // namespace Levels
