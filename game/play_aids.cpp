// The player's aids: undo, redo and restart over the moves of the game in
// play, a hint that shows the next move of a solution, and a solve that plays
// the whole solution with the demonstration's look. None of it is stored in
// the data file, and none of it ever counts as a win.

#include <QAction>
#include <QFrame>
#include <QLabel>

#include <climits>

#include "data/catalogue.h"
#include "data/swap_pattern.h"
#include "game/platform.h"
#include "game/puz1.h"
#include "view/board_access.h"
#include "view/board_view.h"
#include "view/turn_path.h"

namespace {

constexpr int SolvePause = 150;  // ms between the moves of a solve

}  // namespace

bool TPuz1::AidsAvailable() const {
    return CurrentBoard && !View::GameIdle && Builder.BuilderMode == 0 && !DemoActive && !Aids.Solving &&
           !Animating && !SuccessPending();
}

void TPuz1::UpdateAidStates() {
    if (!UndoItem) return;
    const bool inPlay = AidsAvailable();
    UndoItem->setEnabled(inPlay && Aids.History.CanUndo());
    RedoItem->setEnabled(inPlay && Aids.History.CanRedo());
    RestartItem->setEnabled(inPlay && Aids.History.CanUndo());
    HintItem->setEnabled(inPlay);
    SolveItem->setEnabled(inPlay);
}

TGeometry TPuz1::CurrentGeometry() const {
    if (Cat::SWAPER) return TGeometry::ForSwaps(*CurrentBoard, Cat::Store->ReadString(SwapPattern::Key));
    return TGeometry::ForTurns(*CurrentBoard);
}

Solver::TGoal TPuz1::CurrentGoal() const {
    return Levels::PictureMode ? Solver::TGoal::Pictures : Solver::TGoal::Symbols;
}

// ---- moves -------------------------------------------------------------------

void TPuz1::SwapPictures(int row, int col, int toRow, int toCol) {
    TPnt* from = CurrentBoard->Tile(row, col);
    TPnt* to = CurrentBoard->Tile(toRow, toCol);
    if (!from || !to || from == to) return;
    auto* source = dynamic_cast<TCustImg*>(from->Image);
    auto* target = dynamic_cast<TCustImg*>(to->Image);
    SwapContents(*from, *to);
    if (!source || !target) return;
    const QPoint sourcePlace = source->pos();
    MoveControl(source, target->x(), target->y());
    MoveControl(target, sourcePlace.x(), sourcePlace.y());
    // Pictures are named after the cell they stand in, and each frame knows
    // the picture inside it, so the next drag reads the right cells.
    const QString sourceName = source->objectName();
    source->setObjectName(target->objectName());
    target->setObjectName(sourceName);
    for (TPnt* cell : {from, to}) {
        auto* frame = dynamic_cast<TCustBvl*>(cell->Frame);
        auto* picture = dynamic_cast<TCustImg*>(cell->Image);
        if (frame) frame->Image = picture;
        if (picture) picture->Frame = frame;
    }
}

void TPuz1::MakeMove(const TMove& move, bool animate) {
    if (!CurrentBoard) return;
    if (move.Kind == TMove::TKind::Swap) {
        SwapPictures(move.Row, move.Col, move.ToRow, move.ToCol);
        return;
    }
    TBtn* btn = CurrentBoard->Button(move.Row, move.Col);
    if (!btn || !ApplyMove(*CurrentBoard, move)) return;
    if (animate)
        AnimateTurn(btn);
    else
        AnimationStep(*btn, INT_MAX / 2);  // one step reaches every cell
}

void TPuz1::RecordMove(const TMove& move) {
    Aids.History.Record(move);
    Aids.Hints.MoveMade(move, TPosition::FromBoard(*CurrentBoard));
    SetMoveCount(Aids.History.Length());
    UpdateAidStates();
    // Turns and swaps alike count toward the one-time tip; a move that wins
    // queues its success after this, in the tip's place.
    ++TurnsSinceStart;
    if (Cat::Store->ReadBool("HINTENABLED") && TurnsSinceStart == Cat::TURNHINTCOUNT)
        StartValidTimer(HintAction);
}

// ---- undo, redo, restart -------------------------------------------------------

// One step back or forward along the line, with the turn's slide.
void TPuz1::StepHistory(bool forward) {
    ClearHint();
    const TMove move = forward ? Aids.History.Redo() : Aids.History.Undo();
    MakeMove(move, true);
    Aids.Hints.MoveMade(move, TPosition::FromBoard(*CurrentBoard));
    SetMoveCount(Aids.History.Length());
    // The move made again may be the one that solved the board.
    if (CurrentBoard->IsSolved()) {
        View::SetButtonsLocked(*CurrentBoard, BoardPanel, true);
        StartValidTimer(SuccessAction);
    }
    UpdateAidStates();
}

void TPuz1::UndoItemClick() {
    if (AidsAvailable() && Aids.History.CanUndo()) StepHistory(false);
}

void TPuz1::RedoItemClick() {
    if (AidsAvailable() && Aids.History.CanRedo()) StepHistory(true);
}

void TPuz1::RestartItemClick() {
    if (!AidsAvailable() || !Aids.History.CanUndo()) return;
    ClearHint();
    while (Aids.History.CanUndo()) MakeMove(Aids.History.Undo(), false);
    Aids.Hints.Drop();
    SetMoveCount(0);
    UpdateAidStates();
}

// ---- hint and solve ----------------------------------------------------------

void TPuz1::HintItemClick() {
    if (!AidsAvailable()) return;
    CountHintRecord();
    const TGeometry geometry = CurrentGeometry();
    // Swap play is scrambled by turns: its history is no answer made of swaps.
    std::vector<TMove> known;
    if (!geometry.Swaps()) known = Solver::Reversed(geometry, Aids.History.FromSolved());
    if (!Aids.Hints.Known(TPosition::FromBoard(*CurrentBoard))) ShowStatus(Cat::HINTWAITTXT);
    Aids.Hints.Request(geometry, TPosition::FromBoard(*CurrentBoard), CurrentGoal(), std::move(known),
                       [this](const std::vector<TMove>& solution) {
                           if (!solution.empty() && AidsAvailable()) ShowHintMove(solution.front());
                       },
                       [this] { NoSolution(); });
}

// Said in place of the waiting text, which would otherwise stay for good.
void TPuz1::NoSolution() {
    if (AidsAvailable()) ShowStatus(Cat::HINTNONETXT);
}

// Marks the pieces standing in cells round their edges, reusing the marks
// of earlier hints.
static void MarkPieces(QWidget* panel, std::vector<QFrame*>& marks, const std::vector<std::pair<int, int>>& cells) {
    std::size_t used = 0;
    for (const auto& [row, col] : cells) {
        QWidget* piece = panel->findChild<QWidget*>(View::PictureName(row, col));
        if (!piece) continue;
        if (used == marks.size()) marks.push_back(View::NewMarker(panel, "HintMark", QColor(0x10, 0xa0, 0x40)));
        QFrame* mark = marks[used++];
        mark->setGeometry(piece->geometry());
        mark->show();
        mark->raise();
    }
}

void TPuz1::ShowHintMove(const TMove& move) {
    ClearHint();
    GroupHighlight(nullptr, false, false);
    Aids.Path->hide();
    if (move.Kind == TMove::TKind::Swap) {
        // Pieces cover their frames, so the two are marked round their edges.
        MarkPieces(BoardPanel, Aids.HintMarks, {{move.Row, move.Col}, {move.ToRow, move.ToCol}});
        ShowStatus(Cat::HINTSWAPTXT);
        View::AnnounceText(StatusPanel0);
        return;
    }
    TBtn* btn = CurrentBoard->Button(move.Row, move.Col);
    if (!btn) return;
    GroupHighlight(btn, true, false);
    // Picture pieces meet without frames to sink, so the group is marked the
    // way a hinted swap is.
    if (Levels::PictureMode) {
        std::vector<std::pair<int, int>> cells;
        for (const TPnt* cell : btn->Tiles)
            if (cell) cells.emplace_back(cell->Row, cell->Col);
        MarkPieces(BoardPanel, Aids.HintMarks, cells);
        // The pressed button stays in sight over the marks.
        for (TCustBtn* control : BoardPanel->findChildren<TCustBtn*>(QString(), Qt::FindDirectChildrenOnly))
            control->raise();
    }
    if (auto* control = BoardPanel->findChild<TCustBtn*>(View::ButtonName(move.Row, move.Col))) {
        control->ShowPressed(move.Button == TMouse::Left ? Qt::LeftButton : Qt::RightButton, true);
        Aids.HintPressed = control;
    }
    ShowStatus(move.Button == TMouse::Left ? Cat::HINTLEFTTXT : Cat::HINTRIGHTTXT);
    View::AnnounceText(StatusPanel0);
}

void TPuz1::ClearHint() {
    for (QFrame* mark : Aids.HintMarks)
        if (mark) mark->hide();
    if (Aids.HintPressed) {
        Aids.HintPressed->Pressed = false;
        Aids.HintPressed->ShowNormal();
    }
    Aids.HintPressed = nullptr;
}

void TPuz1::SolveItemClick() {
    if (!AidsAvailable()) return;
    const TGeometry geometry = CurrentGeometry();
    std::vector<TMove> known;
    if (!geometry.Swaps()) known = Solver::Reversed(geometry, Aids.History.FromSolved());
    ShowStatus(Cat::HINTWAITTXT);
    Aids.Hints.Request(geometry, TPosition::FromBoard(*CurrentBoard), CurrentGoal(), std::move(known),
                       [this](const std::vector<TMove>& solution) {
                           if (AidsAvailable()) PlaySolution(solution);
                       },
                       [this] { NoSolution(); });
}

void TPuz1::PlaySolution(const std::vector<TMove>& solution) {
    ClearHint();
    HideKeyCursor();
    Aids.Path->hide();
    Aids.Solving = true;
    UpdateAidStates();
    View::SetButtonsLocked(*CurrentBoard, BoardPanel, true);
    ShowStatus(Cat::SOLVINGTXT);
    const std::vector<TMove> moves = solution;  // the kept solution shrinks as it is played
    for (const TMove& move : moves) {
        if (CloseRequested_) break;
        auto* control = move.Kind == TMove::TKind::Turn
                            ? BoardPanel->findChild<TCustBtn*>(View::ButtonName(move.Row, move.Col))
                            : nullptr;
        const Qt::MouseButton mouse = move.Button == TMouse::Left ? Qt::LeftButton : Qt::RightButton;
        if (control) {
            GroupHighlight(CurrentBoard->Button(move.Row, move.Col), true, false);
            control->ShowPressed(mouse, true);
            control->repaint();
        }
        MakeMove(move, true);
        if (control) {
            control->ShowPressed(mouse, false);
            control->ShowNormal();
            control->repaint();
            GroupHighlight(nullptr, false, false);
        }
        Aids.History.Record(move);
        SetMoveCount(Aids.History.Length());
        Platform::Wait(SolvePause);
    }
    Aids.Solving = false;
    // The game ends as an idle board of the same puzzle: no message, no win.
    View::GameIdle = true;
    if (CloseRequested_) {
        close();
        return;
    }
    SetUpGame(0, 0, false, false, false, false);
}
