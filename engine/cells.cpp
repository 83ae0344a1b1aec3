#include "engine/cells.h"

#include <cstddef>
#include <utility>

TPnt::TPnt(int col, int row, int mark)
    : Mark(mark), Col(col), Row(row), HomeCol(col), HomeRow(row) {}

void TPnt::Assign(const TPnt& source) {
    Mark = source.Mark;
    Image = source.Image;
    HomeCol = source.HomeCol;
    HomeRow = source.HomeRow;
}

void SwapContents(TPnt& a, TPnt& b) {
    // Field by field: only the four content fields move, never the cell's own
    // place or frame. A cell kind with content of its own must swap it itself.
    std::swap(a.Mark, b.Mark);
    std::swap(a.Image, b.Image);
    std::swap(a.HomeCol, b.HomeCol);
    std::swap(a.HomeRow, b.HomeRow);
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
