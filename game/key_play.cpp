// Keyboard play: a visible cursor over the rotation buttons (over the pieces
// in swap play), moved with the arrow keys. A key turn goes through the same
// handler as a click, so it looks and counts exactly like one.

#include <QFrame>

#include <climits>
#include <cstdlib>

#include "data/catalogue.h"
#include "game/puz1.h"
#include "view/board_view.h"


void TPuz1::HideKeyCursor() {
    for (QFrame* marker : {Keys.Marker, Keys.PickedMarker})
        if (marker) marker->hide();
    Keys.Row = Keys.Col = 0;
    Keys.PickedRow = Keys.PickedCol = 0;
}

// The control the cursor stands on: a button, or in swap play a picture.
static QWidget* CursorTarget(QWidget* panel, int row, int col, bool swaps) {
    return panel->findChild<QWidget*>(swaps ? View::PictureName(row, col) : View::ButtonName(row, col));
}

void TPuz1::KeyMove(int rowStep, int colStep) {
    if (!CurrentBoard || Builder.BuilderMode != 0 || DemoActive || Aids.Solving || Animating) return;
    const bool swaps = Cat::SWAPER != 0;
    // Buttons stand on the inner corners, pieces on every cell.
    const int rows = swaps ? CurrentBoard->Rows : CurrentBoard->Rows - 1;
    const int cols = swaps ? CurrentBoard->Cols : CurrentBoard->Cols - 1;
    if (!Keys.Marker) {
        Keys.Marker = View::NewMarker(BoardPanel, "KeyCursor", QColor(0xd0, 0x20, 0x20));
        Keys.PickedMarker = View::NewMarker(BoardPanel, "KeyPicked", QColor(0x20, 0x70, 0xd0));
    }
    QWidget* old = Keys.Row ? CursorTarget(BoardPanel, Keys.Row, Keys.Col, swaps) : nullptr;
    int row = Keys.Row;
    int col = Keys.Col;
    QWidget* target = nullptr;
    if (!row) {
        // The first key shows the cursor on the control nearest the middle.
        int best = INT_MAX;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                if (QWidget* control = CursorTarget(BoardPanel, r, c, swaps)) {
                    const int distance = std::abs(2 * r - rows - 1) + std::abs(2 * c - cols - 1);
                    if (distance < best) {
                        best = distance;
                        row = r;
                        col = c;
                        target = control;
                    }
                }
    } else {
        // Steps over corners without a button to the next one that has one.
        for (int r = row + rowStep, c = col + colStep; r >= 1 && r <= rows && c >= 1 && c <= cols;
             r += rowStep, c += colStep)
            if ((target = CursorTarget(BoardPanel, r, c, swaps))) {
                row = r;
                col = c;
                break;
            }
    }
    if (!target) return;
    if (old && old != target && !swaps) ButtonHover(old, false);
    Keys.Row = row;
    Keys.Col = col;
    const int margin = swaps ? 0 : 4;
    Keys.Marker->setGeometry(target->geometry().adjusted(-margin, -margin, margin, margin));
    Keys.Marker->show();
    Keys.Marker->raise();
    // The group sinks and its arrows show, as under the pointer.
    if (!swaps) ButtonHover(target, true);
}

void TPuz1::KeyTurn(Qt::MouseButton button) {
    if (!Keys.Row || !CurrentBoard || Builder.BuilderMode != 0) return;
    if (!Cat::SWAPER) {
        auto* control = BoardPanel->findChild<TCustBtn*>(View::ButtonName(Keys.Row, Keys.Col));
        if (control && !control->Locked) PlayerTurn(control, button);
        return;
    }
    if (View::GameIdle) return;
    if (!Keys.PickedRow) {
        Keys.PickedRow = Keys.Row;
        Keys.PickedCol = Keys.Col;
        if (QWidget* picked = CursorTarget(BoardPanel, Keys.Row, Keys.Col, true)) {
            Keys.PickedMarker->setGeometry(picked->geometry().adjusted(3, 3, -3, -3));
            Keys.PickedMarker->show();
            Keys.PickedMarker->raise();
        }
        ShowStatus(Cat::KEYSWAPTXT);
        return;
    }
    auto* source = qobject_cast<TCustImg*>(CursorTarget(BoardPanel, Keys.PickedRow, Keys.PickedCol, true));
    auto* target = qobject_cast<TCustImg*>(CursorTarget(BoardPanel, Keys.Row, Keys.Col, true));
    const bool same = Keys.PickedRow == Keys.Row && Keys.PickedCol == Keys.Col;
    Keys.PickedRow = Keys.PickedCol = 0;
    Keys.PickedMarker->hide();
    if (same) {
        ShowStatus(Cat::DEFAHINT);
        return;
    }
    if (!source || !target || !TileDragOver(target, source)) {
        ShowStatus(Cat::KEYNOSWAPTXT);
        return;
    }
    TileDragDrop(target, source);
    // The swap is made: no piece is picked any more.
    ShowStatus(Cat::DEFAHINT);
}
