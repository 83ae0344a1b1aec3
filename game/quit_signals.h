#pragma once
// A logout (SIGTERM) or a lost terminal (SIGHUP) ends the game the way Exit
// does: the handler only wakes the event loop through a pipe, and the loop
// runs the ending, saving and giving the lock back as a normal end does.

#include <functional>

class QObject;

namespace QuitSignals {

// From now on SIGTERM and SIGHUP call onSignal from the event loop of the
// thread that owns parent.
void Install(QObject* parent, std::function<void()> onSignal);

}  // namespace QuitSignals
