#pragma once
// The game's command line, read before any window exists, so --help and
// --version answer without a display and a mistyped option is refused
// instead of starting a game.

#include <QStringList>

namespace CommandLine {

struct TVerdict {
    enum TAction { Play, PrintHelp, PrintVersion, Refuse } Action = Play;
    QString Text;  // what to print: the help, the version or the complaint
};

// arguments: the whole command line, the program's name first. Qt's own
// options (-platform, -style and the like) are let through for
// QApplication to take.
TVerdict Read(const QStringList& arguments);

// Exit statuses: printed help or version 0, refused command line 2.
inline constexpr int RefusedStatus = 2;

}  // namespace CommandLine
