#include "engine/cells.h"

#include <cstddef>

TPnt::TPnt(int col, int row, int mark)
    : Mark(mark), Col(col), Row(row), HomeCol(col), HomeRow(row) {}

void TPnt::Assign(const TPnt& source) {
    Mark = source.Mark;
    Image = source.Image;
    HomeCol = source.HomeCol;
    HomeRow = source.HomeRow;
}

void SwapContents(TPnt& a, TPnt& b) {
    // Through a temporary so a cell kind that extends Assign moves its own
    // content too; swapping a cell with itself is harmless.
    TPnt held;
    held.Assign(a);
    a.Assign(b);
    b.Assign(held);
}

TBtn::TBtn(int col, int row) : Col(col), Row(row) {}

void TBtn::TurnForward() {
    // Bubbling the last content down to the front moves every other one a place on.
    for (std::size_t b = Tiles.size(); b > 1; --b)
        SwapContents(*Tiles[b - 1], *Tiles[b - 2]);
}

void TBtn::TurnBack() {
    for (std::size_t i = 0; i + 1 < Tiles.size(); ++i)
        SwapContents(*Tiles[i], *Tiles[i + 1]);
}
