#pragma once
// Cells and rotation buttons. A cell's content (Mark, Image, HomeCol, HomeRow)
// moves with every turn; the cell's own place (Col, Row) and Frame never do.

#include <cstddef>
#include <vector>

// Something on screen that belongs to the board: a cell's picture or frame, or
// a rotation button's control. The core only owns and forgets these; the GUI's
// controls implement the interface.
class TBoardControl {
public:
    virtual ~TBoardControl() = default;
};

class TPnt {
public:
    TPnt() = default;
    TPnt(int col, int row, int mark);
    virtual ~TPnt() = default;

    // Copies the content; the cell's own fields stay.
    virtual void Assign(const TPnt& source);

    int Mark = 0;
    TBoardControl* Image = nullptr;  // owned by the board once set
    TBoardControl* Frame = nullptr;  // owned by the board once set
    int Col = 0;
    int Row = 0;
    int HomeCol = 0;
    int HomeRow = 0;
};

// Exchanges the contents of two cells: the single primitive of every move.
void SwapContents(TPnt& a, TPnt& b);

class TBtn {
public:
    TBtn(int col, int row);
    virtual ~TBtn() = default;

    virtual void TurnForward();
    virtual void TurnBack();

    // The cell at 0-based position index of the group; null past either end.
    TPnt* Tile(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < Tiles.size() ? Tiles[index] : nullptr;
    }

    std::vector<TPnt*> Tiles;  // the group in turning order; cells not owned
    int Col = 0;
    int Row = 0;
    TBoardControl* Control = nullptr;  // owned by the board view
};
