// Keyboard play: a visible cursor over the rotation buttons (over the pieces
// in swap play), moved with the arrow keys. A key turn goes through the same
// handler as a click, so it looks and counts exactly like one. In the
// builder the cursor walks over the button positions, and over the cells
// while a group is composed; Space and Return there act as a left click.

#include <QAction>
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

void TPuz1::AddChooseKey() {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("KeyChoose"));
    action->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    connect(action, &QAction::triggered, this, [this] { KeyChoose(); });
    addAction(action);
}

namespace {

enum class TCursorOn { Buttons, Pictures, Frames };

// The control the cursor stands on: a button, a picture (swap play) or a
// cell frame (a group being composed).
QWidget* CursorTarget(QWidget* panel, int row, int col, TCursorOn on) {
    switch (on) {
    case TCursorOn::Pictures: return panel->findChild<QWidget*>(View::PictureName(row, col));
    case TCursorOn::Frames: return panel->findChild<QWidget*>(View::FrameName(row, col));
    default: return panel->findChild<QWidget*>(View::ButtonName(row, col));
    }
}

}  // namespace

void TPuz1::KeyMove(int rowStep, int colStep) {
    if (!CurrentBoard || DemoActive || Aids.Solving || Animating) return;
    const bool swaps = Cat::SWAPER != 0 && Builder.BuilderMode == 0;
    const bool cells = Builder.BuilderMode == 2;
    const TCursorOn on = cells ? TCursorOn::Frames : swaps ? TCursorOn::Pictures : TCursorOn::Buttons;
    // The builder changed between buttons and cells: the cursor starts again,
    // on the cell at the composed button's corner or back on that button.
    if (Keys.Row && Keys.OnCells != cells) {
        if (Keys.Marker) Keys.Marker->hide();
        Keys.Row = Keys.Col = 0;
        if (TBtn* composed = cells ? Builder.ComposedButton : CurrentBoard->Button(Keys.LastRow, Keys.LastCol)) {
            Keys.Row = composed->Row;
            Keys.Col = composed->Col;
            rowStep = colStep = 0;
        }
    }
    Keys.OnCells = cells;
    // Buttons stand on the inner corners, pieces on every cell.
    const int rows = swaps || cells ? CurrentBoard->Rows : CurrentBoard->Rows - 1;
    const int cols = swaps || cells ? CurrentBoard->Cols : CurrentBoard->Cols - 1;
    if (!Keys.Marker) {
        Keys.Marker = View::NewMarker(BoardPanel, "KeyCursor", QColor(0xd0, 0x20, 0x20));
        Keys.PickedMarker = View::NewMarker(BoardPanel, "KeyPicked", QColor(0x20, 0x70, 0xd0));
    }
    QWidget* old = Keys.Row ? CursorTarget(BoardPanel, Keys.Row, Keys.Col, on) : nullptr;
    int row = Keys.Row;
    int col = Keys.Col;
    QWidget* target = nullptr;
    if (!row) {
        // The first key shows the cursor on the control nearest the middle.
        int best = INT_MAX;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                if (QWidget* control = CursorTarget(BoardPanel, r, c, on)) {
                    const int distance = std::abs(2 * r - rows - 1) + std::abs(2 * c - cols - 1);
                    if (distance < best) {
                        best = distance;
                        row = r;
                        col = c;
                        target = control;
                    }
                }
    } else if (!rowStep && !colStep) {
        target = CursorTarget(BoardPanel, row, col, on);
    } else {
        // Steps over corners without a button to the next one that has one.
        for (int r = row + rowStep, c = col + colStep; r >= 1 && r <= rows && c >= 1 && c <= cols;
             r += rowStep, c += colStep)
            if ((target = CursorTarget(BoardPanel, r, c, on))) {
                row = r;
                col = c;
                break;
            }
    }
    if (!target) return;
    if (old && old != target && on == TCursorOn::Buttons) ButtonHover(old, false);
    Keys.Row = row;
    Keys.Col = col;
    if (!cells) {
        Keys.LastRow = row;
        Keys.LastCol = col;
    }
    const int margin = on == TCursorOn::Buttons ? 4 : 0;
    Keys.Marker->setGeometry(target->geometry().adjusted(-margin, -margin, margin, margin));
    Keys.Marker->show();
    Keys.Marker->raise();
    // The group sinks and its arrows show, as under the pointer; a cell
    // being picked shows the builder's hint.
    if (on == TCursorOn::Buttons) ButtonHover(target, true);
    if (on == TCursorOn::Frames) TileHover(target, true);
}

void TPuz1::FollowBuilderMode() {
    // A palette command switched between buttons and cells: the cursor follows.
    if (Keys.Row && Builder.BuilderMode != 0 && Keys.OnCells != (Builder.BuilderMode == 2)) KeyMove(0, 0);
}

void TPuz1::KeyChoose() {
    // Return is a left click in the builder; while a group is composed it
    // opens the palette of the composed button, to complete or delete it.
    if (Builder.BuilderMode == 2 && Builder.ComposedButton) {
        if (auto* control = dynamic_cast<TCustBtn*>(Builder.ComposedButton->Control))
            BuilderButtonClick(control, Qt::LeftButton);
        FollowBuilderMode();
        return;
    }
    if (Builder.BuilderMode == 1) KeyTurn(Qt::LeftButton);
}

void TPuz1::KeyTurn(Qt::MouseButton button) {
    if (!Keys.Row || !CurrentBoard) return;
    if (Builder.BuilderMode != 0) {
        // As a left click on what the cursor stands on; the builder takes no right clicks.
        if (button != Qt::LeftButton || Animating) return;
        if (Keys.OnCells != (Builder.BuilderMode == 2)) return;
        if (Keys.OnCells) {
            if (QWidget* frame = CursorTarget(BoardPanel, Keys.Row, Keys.Col, TCursorOn::Frames)) TileClick(frame);
            return;
        }
        auto* control = BoardPanel->findChild<TCustBtn*>(View::ButtonName(Keys.Row, Keys.Col));
        if (control && !control->Locked && control->OnTurn) control->OnTurn(control, Qt::LeftButton);
        FollowBuilderMode();
        return;
    }
    if (!Cat::SWAPER) {
        auto* control = BoardPanel->findChild<TCustBtn*>(View::ButtonName(Keys.Row, Keys.Col));
        if (control && !control->Locked) PlayerTurn(control, button);
        return;
    }
    if (View::GameIdle) return;
    if (!Keys.PickedRow) {
        Keys.PickedRow = Keys.Row;
        Keys.PickedCol = Keys.Col;
        if (QWidget* picked = CursorTarget(BoardPanel, Keys.Row, Keys.Col, TCursorOn::Pictures)) {
            Keys.PickedMarker->setGeometry(picked->geometry().adjusted(3, 3, -3, -3));
            Keys.PickedMarker->show();
            Keys.PickedMarker->raise();
        }
        ShowStatus(Cat::KEYSWAPTXT);
        return;
    }
    auto* source = qobject_cast<TCustImg*>(CursorTarget(BoardPanel, Keys.PickedRow, Keys.PickedCol, TCursorOn::Pictures));
    auto* target = qobject_cast<TCustImg*>(CursorTarget(BoardPanel, Keys.Row, Keys.Col, TCursorOn::Pictures));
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
