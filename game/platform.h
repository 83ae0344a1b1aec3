#pragma once
// The few places where the game reaches outside itself: the desktop shell,
// waiting for time to pass and the file choosers. Each is a replaceable
// function so tests can record or answer the call instead of opening a
// browser, sleeping or showing a chooser.

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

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

// Asks the player for an existing file to open or a file name to save to,
// starting in folder and offering filter (as QFileDialog takes it); empty
// when the player cancelled.
QString DefaultChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter);
inline std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter)>
    ChooseOpenFile = DefaultChooseOpenFile;
QString DefaultChooseSaveFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter);
inline std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter)>
    ChooseSaveFile = DefaultChooseSaveFile;

// Milliseconds of a steady clock, for the time of a game; and today's date,
// for the day a record was set.
qint64 DefaultSteadyMs();
inline std::function<qint64()> SteadyMs = DefaultSteadyMs;
QDate DefaultToday();
inline std::function<QDate()> Today = DefaultToday;

}  // namespace Platform
