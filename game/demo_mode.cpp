// The demonstration: the program scrambles the current puzzle and makes a
// number of random turns by itself. Its menu item and timer exist; the
// demonstration itself comes later.

#include "game/puz1.h"

void TPuz1::ShowDemoItemClick() {
    // Not yet: will set up a scrambled demonstration game of the current puzzle.
}

void TPuz1::StartDemo() {
    // Not yet: will start DemoTimer once the demonstration game is set up.
}

void TPuz1::DemoTimerTimer() {
    // Not yet: will make the demonstration's turns, one phase per tick.
}
