#pragma once
// The few places where the game reaches outside itself: the desktop shell and
// waiting for time to pass. Each is a replaceable function so tests can record
// the call instead of opening a browser or sleeping.

#include <QUrl>

#include <functional>

namespace Platform {

// Opens a web address, "mailto:" address or document with the desktop shell;
// false when the shell refused.
bool DefaultOpenUrl(const QUrl& url);
inline std::function<bool(const QUrl& url)> OpenUrl = DefaultOpenUrl;

// Lets ms milliseconds pass while timers and painting go on but user input
// waits, so no second turn can start during a move animation. Nothing for
// ms <= 0.
void DefaultWait(int ms);
inline std::function<void(int ms)> Wait = DefaultWait;

}  // namespace Platform
