/*
 * Decides from the raw argument list alone whether the program plays, prints its help or version,
 * or refuses the command line. Read registers the game's own options together with those Qt takes
 * itself, so Qt's pass the parser and unknown ones fail; Usage supplies the help text.
 */
#include "game/command_line.h"

#include <QCommandLineParser>

#ifndef ZEL_VERSION
// Used when the build gives no version, so --version then prints the program's name and "0".
#define ZEL_VERSION "0"
#endif

namespace CommandLine {

namespace {

// The options QGuiApplication and QApplication take out of argv themselves;
// the first group carries a value.
constexpr const char* QtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "qwindowtitle", "title", "session", "style", "stylesheet", "display", "name",
    "qmljsdebugger", "fn", "font", "bg", "background", "fg", "foreground", "btn", "button",
    "ncols", "visual", "cmap", "im", "inputstyle"};
// Registered without a value, so a following argument such as a data file is not taken as their
// value.
constexpr const char* QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

QString Usage(const QString& program) {
    return QStringLiteral(
               "Usage: %1 [-h] [DATAFILE] [PUZZLE.zelpuzzle]\n"
               "A tile-turning puzzle game.\n\n"
               "  -h          show the game's manual instead of the game (first argument)\n"
               "  --help      show this text and end\n"
               "  --version   show the version and end\n\n"
               "DATAFILE names the data file of the edition to play: Verra.dat (the symbol\n"
               "game, the default), Pictures.dat or Swaps.dat, or a path to such a file.\n"
               "A puzzle file is offered for import, then played.\n"
               "Qt's own options (-platform, -style, -geometry and others) are taken too.\n")
        .arg(program);
}

}  // namespace

TVerdict Read(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform"); so is our "-h".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // Only accepted here, so "-h" passes the parser; it sets no action and leaves the verdict at
    // Play.
    parser.addOption(QCommandLineOption(QStringLiteral("h")));
    for (const char* name : QtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // The last path part: "/usr/games/zelmorant" gives "zelmorant"; an empty list falls back to
    // that name.
    const QString program = arguments.isEmpty() ? QStringLiteral("zelmorant") : arguments.constFirst().section(QLatin1Char('/'), -1);
    TVerdict verdict;
    // A failed parse wins: with an unknown option present, neither --help nor --version is looked
    // at.
    if (!parser.parse(arguments)) {
        verdict.Action = TVerdict::Refuse;
        verdict.Text = QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, parser.errorText());
    } else if (parser.isSet(help)) {
        verdict.Action = TVerdict::PrintHelp;
        verdict.Text = Usage(program);
    } else if (parser.isSet(version)) {
        verdict.Action = TVerdict::PrintVersion;
        verdict.Text = QStringLiteral("%1 %2\n").arg(program, QStringLiteral(ZEL_VERSION));
    }
    return verdict;
}

}  // namespace CommandLine
