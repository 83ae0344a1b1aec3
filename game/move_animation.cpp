// The slide of a turn: every picture of the turned group travels from where
// it stands to the cell it now belongs to, DELTAMOVE pixels (at the board's
// zoom) per step on each axis, SMOOTH milliseconds apart.

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "game/platform.h"
#include "game/puz1.h"
#include "view/board_view.h"

namespace {

int Toward(int from, int to, int step) {
    if (from > to) return from - step;
    if (from < to) return from + step;
    return from;
}

}  // namespace

bool TPuz1::AnimationStep(const TBtn& button, int step) {
    const int tiles = static_cast<int>(button.Tiles.size());
    int inPlace = 0;
    for (const TPnt* cell : button.Tiles) {
        auto* picture = cell ? dynamic_cast<QWidget*>(cell->Image) : nullptr;
        if (!picture) {
            ++inPlace;  // nothing to show, nothing to move
            continue;
        }
        const int x = View::TileOffset(cell->Col);
        const int y = View::TileOffset(cell->Row);
        const int left = picture->x();
        const int top = picture->y();
        // Each picture is drawn as soon as it moves: between pauses no
        // events are handled, and without a pause there are none at all.
        if (std::abs(left - x) < step && std::abs(top - y) < step) {
            MoveControl(picture, x, y);
            picture->repaint();
            if (++inPlace == tiles) return true;
            continue;
        }
        // A full step on both axes, even past the target: it comes back on
        // the next step, and is placed exactly once both axes are in reach.
        MoveControl(picture, Toward(left, x, step), Toward(top, y, step));
        picture->repaint();
    }
    return inPlace == tiles;
}

void TPuz1::AnimateTurn(TBtn* button) {
    if (!button || Animating) return;
    // Animating stays set for exactly as long as the slide runs, however it ends.
    const QScopedValueRollback<bool> sliding(Animating, true);
    // A step below one pixel would never bring a picture within reach. Steps
    // grow with the zoom, so a slide takes as long on a larger board.
    const int step = std::max(1, Zoomed(Settings.DELTAMOVE));
    const int pause = Settings.SMOOTH;

    // Sliding pictures pass over the other cells but stay under the buttons.
    for (const TPnt* cell : button->Tiles)
        if (auto* picture = cell ? dynamic_cast<QWidget*>(cell->Image) : nullptr) picture->raise();
    for (TCustBtn* control : BoardPanel->findChildren<TCustBtn*>(QString(), Qt::FindDirectChildrenOnly))
        control->raise();

    // Pauses are measured against one clock, so the work of each step does
    // not add up over a long slide.
    QElapsedTimer clock;
    clock.start();
    qint64 due = 0;
    SlideSteps = 1;
    for (; !AnimationStep(*button, step); ++SlideSteps) {
        if (pause <= 0) continue;
        due += pause;
        const qint64 wait = due - clock.elapsed();
        if (wait > 0) Platform::Wait(static_cast<int>(wait));
    }

    // A close asked for during the slide follows it, once the turn's own
    // handler has finished.
    if (CloseRequested_) QTimer::singleShot(0, this, [this] { close(); });
}
