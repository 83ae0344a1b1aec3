// The demonstration: the program scrambles the current puzzle and makes
// Rows x Cols + 1 random turns by itself, each shown as a player's turn looks
// (the group sinks, the button is pressed, the tiles slide, the counter
// grows), then returns to the solved board of the same puzzle.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include "data/catalogue.h"
#include "engine/random.h"
#include "game/puz1.h"
#include "view/board_view.h"

namespace {

enum TDemoPhase : int { ChooseButton = 0, TurnButton = 1, RaiseGroup = 2, LetWindowRun = 3 };

}  // namespace

void TPuz1::ShowDemoItemClick() {
    if (!CanDemonstrate()) return;
    SetUpGame(0, 0, true, false, false, true);
}

bool TPuz1::CanDemonstrate() const {
    // Swap boards have no buttons to press; a board without any group has
    // nothing to turn.
    if (Cat::SWAPER || !CurrentBoard) return false;
    for (int r = 1; r < CurrentBoard->Rows; ++r)
        for (int c = 1; c < CurrentBoard->Cols; ++c)
            if (const TBtn* btn = CurrentBoard->Button(r, c); btn && !btn->Tiles.empty()) return true;
    return false;
}

std::vector<QAction*> TPuz1::DemoLockedItems() const {
    return {NewGameItem,     SelectGameItem, OptionsItem,      CreatePuzzleItem, ShowDemoItem,
            DeletePuzzleItem, EditPuzzleItem, RenamePuzzleItem, AddpictureItem};
}

void TPuz1::StartDemo() {
    DemoTurnCount = 0;
    ShowStatus(Cat::DEFAHINT);
    for (QAction* item : DemoLockedItems()) item->setEnabled(false);
    DemoTimerTag = ChooseButton;
    DemoTimer.start();
}

TBtn* TPuz1::DrawDemoButton() const {
    if (!CanDemonstrate()) return nullptr;
    for (;;) {
        const int col = 1 + Rnd::Random(CurrentBoard->Cols - 1);
        const int row = 1 + Rnd::Random(CurrentBoard->Rows - 1);
        TBtn* btn = CurrentBoard->Button(row, col);
        if (btn && !btn->Tiles.empty()) return btn;
    }
}

void TPuz1::DemoTimerTimer() {
    // Off during the tick, so a slow turn never overlaps the next tick.
    DemoTimer.stop();
    if (!DemoActive || !CurrentBoard) return;
    if (CurrentBoard->Rows * CurrentBoard->Cols < DemoTurnCount) {
        EndDemo();
        return;
    }
    Rnd::Randomize();
    switch (DemoTimerTag) {
    case ChooseButton:
        DemoButton = DrawDemoButton();
        if (!DemoButton) {
            EndDemo();
            return;
        }
        GroupHighlight(DemoButton, true, false);
        DemoTimerTag = TurnButton;
        break;
    case TurnButton: {
        // Odd turns go forward, shown as the right button; even turns back,
        // shown as the left one.
        const bool forward = DemoTurnCount % 2 == 1;
        const Qt::MouseButton mouse = forward ? Qt::RightButton : Qt::LeftButton;
        auto* control = BoardPanel->findChild<TCustBtn*>(View::ButtonName(DemoButton->Row, DemoButton->Col));
        if (control) {
            control->ShowPressed(mouse, true);
            control->repaint();
        }
        if (forward)
            DemoButton->TurnForward();
        else
            DemoButton->TurnBack();
        AnimateTurn(DemoButton);
        if (control) {
            control->ShowPressed(mouse, false);
            control->repaint();
            control->ShowNormal();
            control->repaint();
        }
        SetMoveCount(MoveCount() + 1);
        ++DemoTurnCount;
        DemoTimerTag = RaiseGroup;
        break;
    }
    case RaiseGroup:
        GroupHighlight(DemoButton, false, false);
        DemoTimerTag = LetWindowRun;
        break;
    default:
        QCoreApplication::processEvents();
        DemoTimerTag = ChooseButton;
        break;
    }
    // A command run while the window's messages were processed may have
    // ended the demonstration.
    if (DemoActive) DemoTimer.start();
}

void TPuz1::EndDemo() {
    DemoTimer.stop();
    View::GameIdle = false;
    for (QAction* item : DemoLockedItems()) item->setEnabled(true);
    // Still active, so the set-up does not ask whether to abandon the game.
    SetUpGame(0, 0, false, false, false, false);
    DemoActive = false;
    ShowStatus(Cat::DEFAHINT);
}
