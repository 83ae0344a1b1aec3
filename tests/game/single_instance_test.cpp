// One window per game: a second start on the same data file hands its
// request to the game already playing and ends; a puzzle file it was given
// is offered for import there; each edition's window is known to the
// desktop by its own entry.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtConcurrent>
#include <QtTest>

#include "game/single_instance.h"
#include "game/start_checks.h"
#include "game_fixture.h"

namespace {

const char* const SquarePuzzle = "Zelmorant puzzle 1\nCategory: Mine\nName: Square\nLevel: 6x6\n2,3: 2,3 2,4 3,4 3,3\n";

QString WritePuzzle(const QDir& folder) {
    const QString path = folder.filePath(QStringLiteral("square.zelpuzzle"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    out.write(SquarePuzzle);
    return path;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void requestReachesTheGameListening();
    void socketOfAKilledGameIsTakenOver();
    void secondStartHandsOverAndEnds();
    void puzzleFileIsOfferedThenPlayed();
    void desktopEntriesNameEachEditionsWindow();
};

void SingleInstanceTest::requestReachesTheGameListening() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.sock"));
    // Nobody listens yet: the caller learns it at once.
    QVERIFY(!Instance::HandOver(name, QString(), 500));

    TInstanceListener listener;
    QVERIFY(listener.Listen(name));
    QStringList requests;
    connect(&listener, &TInstanceListener::Requested, this, [&](const QString& file) { requests << file; });
    // The caller blocks while it waits; the game answers from its event loop.
    for (const QString& request : {QString(), QStringLiteral("/home/me/Puzzles/a b.zelpuzzle")}) {
        QFuture<bool> answered = QtConcurrent::run([&] { return Instance::HandOver(name, request); });
        QTRY_VERIFY(answered.isFinished());
        QVERIFY(answered.result());
    }
    QCOMPARE(requests, (QStringList{QString(), QStringLiteral("/home/me/Puzzles/a b.zelpuzzle")}));
}

void SingleInstanceTest::socketOfAKilledGameIsTakenOver() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.sock"));
    QFile left(name);  // what a killed game leaves: the name is taken
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    TInstanceListener listener;
    QVERIFY(listener.Listen(name));
    QFuture<bool> answered = QtConcurrent::run([&] { return Instance::HandOver(name, QString()); });
    QTRY_VERIFY(answered.isFinished());
    QVERIFY(answered.result());
}

// The real program twice on one data file: the second ends at once, and
// well, because the first answered it; without that it would say "already
// running" and fail.
void SingleInstanceTest::secondStartHandsOverAndEnds() {
    TGameFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(ZEL_GAME_BIN), {folder.DataFile()});
    QVERIFY(first.waitForStarted());
    const QString socket = Instance::SocketName(folder.DataFile().toStdString());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZEL_GAME_BIN), {folder.DataFile()});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(10000)) first.kill();
    first.waitForFinished();
}

void SingleInstanceTest::puzzleFileIsOfferedThenPlayed() {
    TGameFixture game;
    TPuz1& w = game.Start();
    const QString file = WritePuzzle(QDir(game.Dir.path()));

    game.AnswerYes = false;
    w.OpenPuzzleFile(file);
    QCOMPARE(game.Messages.size(), std::size_t(1));
    QVERIFY(game.Messages[0].Text.contains(QStringLiteral("square.zelpuzzle")));
    QCOMPARE(game.Stored("9_2"), std::string());

    game.AnswerYes = true;
    w.OpenPuzzleFile(file);
    QCOMPARE(game.Stored("9_2_23"), std::string("23,24,34,33"));
    QCOMPARE(Levels::CurrentPuzzle, 9);
    QCOMPARE(Levels::CurrentLevel, 2);
}

void SingleInstanceTest::desktopEntriesNameEachEditionsWindow() {
    for (const char* edition : {"", "Pictures.dat", "Swaps.dat"}) {
        const Start::TEditionIdentity identity = Start::EditionIdentity(edition);
        QFile entry(QStringLiteral(ZEL_SOURCE_DIR "/resources/desktop/%1.desktop").arg(QLatin1String(identity.DesktopId)));
        QVERIFY2(entry.open(QIODevice::ReadOnly), identity.DesktopId);
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\nExec=zelmorant( %f)?%1\\n")
                                                     .arg(*edition ? QStringLiteral(" ") + QLatin1String(edition) : QString()))));
        QVERIFY2(text.contains(QStringLiteral("\nStartupWMClass=%1\n").arg(QLatin1String(identity.WindowClass))),
                 identity.DesktopId);
    }
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
