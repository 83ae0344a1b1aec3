// The game's command line: help and version answer without a display, a
// mistyped option is refused, and Qt's own options, "-h" and the data file
// still reach the game.

#include <QProcess>
#include <QtTest>

#include "game/command_line.h"

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void CommandLineTest::verdicts_data() {
    using V = CommandLine::TVerdict;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::newRow("nothing") << QStringList{} << int(V::Play);
    QTest::newRow("help") << QStringList{"--help"} << int(V::PrintHelp);
    QTest::newRow("help among others") << QStringList{"Pictures.dat", "--help"} << int(V::PrintHelp);
    QTest::newRow("version") << QStringList{"--version"} << int(V::PrintVersion);
    // A lone "-h" is not a help request here: only "--help" prints help, and "-h" goes on to the
    // game with a Play verdict.
    QTest::newRow("help window") << QStringList{"-h"} << int(V::Play);
    QTest::newRow("edition") << QStringList{"Swaps.dat"} << int(V::Play);
    // Qt's own options, with their values given separately or after "=", are let through with "-h"
    // and give Play.
    QTest::newRow("qt options") << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "-h"} << int(V::Play);
    QTest::newRow("qt option, double dash") << QStringList{"--platform", "offscreen"} << int(V::Play);
    QTest::newRow("unknown long") << QStringList{"--fullscreen"} << int(V::Refuse);
    QTest::newRow("unknown short") << QStringList{"-x", "Verra.dat"} << int(V::Refuse);
    // "-platform" as the last argument has no value to take, so the line is refused.
    QTest::newRow("value missing") << QStringList{"-platform"} << int(V::Refuse);
}

void CommandLineTest::verdicts() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    // The program path goes first, as in argv; for a refusal, the text is checked for "zelmorant
    // --help" built from this path.
    arguments.prepend(QStringLiteral("/usr/games/zelmorant"));
    const CommandLine::TVerdict verdict = CommandLine::Read(arguments);
    QCOMPARE(int(verdict.Action), action);
    // Only refusals carry text to check; the other verdicts are judged by Action alone.
    if (action == CommandLine::TVerdict::Refuse) QVERIFY(verdict.Text.contains(QLatin1String("zelmorant --help")));
}

void CommandLineTest::answersWithoutADisplay_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("help") << "--help" << 0 << "Usage: zelmorant";
    // ZEL_VERSION is joined to the literal at compile time, so it must itself be a string literal.
    QTest::newRow("version") << "--version" << 0 << "zelmorant " ZEL_VERSION;
    // An unknown option exits with status 2, and the message names it without its dashes.
    QTest::newRow("unknown") << "--frobnicate" << 2 << "Unknown option 'frobnicate'";
}

// The real program, with no display to connect to: QApplication would abort.
void CommandLineTest::answersWithoutADisplay() {
    QFETCH(QString, argument);
    QFETCH(int, status);
    QFETCH(QString, said);
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With all three removed, the child has no display platform, so it must answer before any
    // window is needed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(ZEL_GAME_BIN), {argument});
    QVERIFY(game.waitForFinished(20000));
    // NormalExit means the answer was not an abort or a crash.
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), status);
    // Answers that succeed go to standard output; refusals go to standard error.
    const QString output = QString::fromLocal8Bit(status == 0 ? game.readAllStandardOutput() : game.readAllStandardError());
    QVERIFY2(output.contains(said), qPrintable(output));
}

// The test process itself builds no widgets, so it runs without a display too.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
