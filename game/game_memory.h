#pragma once
// What the main window remembers about the player's games: the time of the
// game in play, the records its wins and hints go into, the score shown
// beside a won board, and the first steps shown to a new player.

#include <QPointer>
#include <QTimer>

#include "engine/play_clock.h"

class QLabel;
class TSuccessBox;

struct TGameMemory {
    TPlayClock Clock;
    QTimer Tick;                  // brings the shown time up to date
    QLabel* TimerPanel = nullptr;  // status bar: the time of the game
    bool Counted = false;         // the game in play was counted as started
    bool ShowWonTime = false;     // a won board keeps its time on show until the next game
    QPointer<TSuccessBox> SuccessBox;
    bool FirstSteps = false;      // the player has never won and has not hidden the guide
    bool ShowTimer = true;        // the options show the time
};
