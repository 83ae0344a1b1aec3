// Before the window: the data file must be one to play with, and only one
// game may play with it; what the start did to the player's files is told;
// a data file removed while the game runs is reported once.

#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/rewrite_journal.h"
#include "game/start_checks.h"
#include "game_fixture.h"
#include "view/qt_text.h"

// Each private slot is one test case that QTEST_MAIN runs in declaration order, and a slot with a
// _data twin runs once for each row that twin adds.
class StartChecksTest : public QObject {
    Q_OBJECT

private slots:
    void unusableDataFileEndsWithTheReason_data();
    void unusableDataFileEndsWithTheReason();
    void secondGameOnOneDataFileEnds();
    void lockOfAnEndedGameIsTakenOver();
    void fileCutByAKilledRewriteIsPutBack();
    void startNoticeSaysWhatTheStartDid();
    void removedDataFileIsReportedOnce();
};

// "make" says what to put at Verra.dat in an empty directory, and the empty string puts nothing
// there, which is the missing case. "reason" only needs to be the start of the complaint, so the
// missing row can stop at "(looked in ".
void StartChecksTest::unusableDataFileEndsWithTheReason_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "" << "'Verra.dat': no such data file (looked in ";
    QTest::newRow("folder") << "folder" << "'Verra.dat' is a folder, not a data file";
    QTest::newRow("foreign") << "foreign" << "'Verra.dat' is not a genuine data file";
    QTest::newRow("pipe") << "pipe" << "'Verra.dat' is not a regular file";
}

void StartChecksTest::unusableDataFileEndsWithTheReason() {
    QFETCH(QString, make);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The claim is made from inside the temporary directory, so the name Verra.dat, which the
    // complaints quote, is looked for there.
    QDir::setCurrent(dir.path());
    if (make == QLatin1String("folder")) QDir(dir.path()).mkdir(QStringLiteral("Verra.dat"));
    if (make == QLatin1String("foreign")) std::ofstream("Verra.dat") << "KEY=value\n";
    // A named pipe exists and is not a folder, so the claim has to tell it apart from a regular
    // file.
    if (make == QLatin1String("pipe")) QCOMPARE(::mkfifo("Verra.dat", 0600), 0);

    std::unique_ptr<TDataFileLock> lock;
    std::string complaint;
    const Start::TClaim claim = Start::ClaimDataFile({}, lock, complaint);
    // The old directory is restored before any QCOMPARE, because a failing compare returns from
    // the slot and would leave the process inside a folder that QTemporaryDir then removes.
    QDir::setCurrent(previous);
    QCOMPARE(claim, Start::TClaim::Unusable);
    // rfind with position 0 can only match at the start, so this is a starts-with test on "cannot
    // start: " followed by the row's reason.
    QVERIFY2(complaint.rfind("cannot start: " + reason.toStdString(), 0) == 0, complaint.c_str());
}

void StartChecksTest::secondGameOnOneDataFileEnds() {
    TGameFixture f;
    // The stored OKTTL text is kept so the end of the test can show that the whole sequence left
    // it unchanged.
    const std::string before = f.Stored("OKTTL");
    std::unique_ptr<TDataFileLock> first, second;
    std::string complaint;
    QCOMPARE(Start::ClaimDataFile({}, first, complaint), Start::TClaim::Claimed);
    QVERIFY(complaint.empty());

    // The second claim comes from the same process while the first lock is held, and the complaint
    // must name the holder's process id.
    QCOMPARE(Start::ClaimDataFile({}, second, complaint), Start::TClaim::AlreadyRunning);
    QVERIFY2(complaint.find("already running") != std::string::npos, complaint.c_str());
    QVERIFY2(complaint.find(std::to_string(::getpid())) != std::string::npos, complaint.c_str());
    // ClaimDataFile only fills the complaint; the one error message, whose text is the stored
    // RUNNINGMSG, comes from TellAlreadyRunning.
    QVERIFY(f.Messages.empty());
    Start::TellAlreadyRunning({});
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Error));
    QCOMPARE(f.Messages[0].Text, Text(f.Stored("RUNNINGMSG")));
    QVERIFY(!Cat::Store);  // the store it read the text from is gone, unchanged

    // The data tool refuses to write meanwhile; once the game has gone, it may.
    const QString tool = QStringLiteral(ZEL_TOOL);
    // While the lock is held, the data tool exits with 1 for set, upgrade and import alike, and
    // the stored values below show that none of them wrote.
    QCOMPARE(QProcess::execute(tool, {QStringLiteral("set"), f.DataFile(), QStringLiteral("WINPOS"), QStringLiteral("2")}), 1);
    QCOMPARE(QProcess::execute(tool, {QStringLiteral("upgrade"), QStringLiteral(ZEL_GAME_DIR "/Verra.dat"), f.DataFile()}), 1);
    const QString puzzleFile = f.Dir.filePath(QStringLiteral("mine.zelpuzzle"));
    {
        QFile file(puzzleFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Zelmorant puzzle 1\nCategory: Mine\nName: Corner\nLevel: 4x6\n1,1: 1,1 1,2 2,2 2,1\n");
    }
    QCOMPARE(QProcess::execute(tool, {QStringLiteral("import"), f.DataFile(), puzzleFile}), 1);
    QCOMPARE(f.Stored("9_1"), std::string());
    QCOMPARE(f.Stored("WINPOS"), std::string("1"));
    // Resetting the pointer destroys the lock and gives it back, which is why the next claim
    // succeeds.
    first.reset();
    QCOMPARE(Start::ClaimDataFile({}, second, complaint), Start::TClaim::Claimed);
    // The lock is released before the tool runs; while it is held, set exits with 1 as shown
    // above.
    second.reset();
    QCOMPARE(QProcess::execute(tool, {QStringLiteral("set"), f.DataFile(), QStringLiteral("WINPOS"), QStringLiteral("2")}), 0);
    QCOMPARE(f.Stored("WINPOS"), std::string("2"));
    QCOMPARE(f.Stored("OKTTL"), before);
}

void StartChecksTest::lockOfAnEndedGameIsTakenOver() {
    TGameFixture f;
    // A game that crashed: it took the lock and ended without giving it back.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        TDataFileLock lock(f.DataFile().toStdString());
        ::_exit(lock.Take() == TDataFileLock::TResult::Taken ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(f.DataFile() + QStringLiteral(".lock")));

    std::unique_ptr<TDataFileLock> lock;
    std::string complaint;
    // The lock file still exists but its owner has ended, so the claim takes it over without a
    // complaint or a message.
    QVERIFY2(Start::ClaimDataFile({}, lock, complaint) == Start::TClaim::Claimed, complaint.c_str());
    QVERIFY(f.Messages.empty());
}

// A save rewriting the file in place was killed half-way, having kept a
// whole copy first: the start puts that copy back before anything reads it.
void StartChecksTest::fileCutByAKilledRewriteIsPutBack() {
    TGameFixture f;
    QTemporaryDir state;
    // Pointing XDG_STATE_HOME at a temporary folder keeps the journal Begin writes, and the one
    // the claim reads, out of the real state folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const std::string file = f.DataFile().toStdString();
    QFile data(f.DataFile());
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray before = data.readAll();
    data.close();
    // The journal records the whole old content next to the content being written; the file is
    // then cut to half the old bytes plus "half", as a killed rewrite would leave it.
    RewriteJournal::Begin(file, before.toStdString(), before.toStdString() + "and more");
    QVERIFY(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write(before.left(before.size() / 2) + "half");
    data.close();

    std::unique_ptr<TDataFileLock> lock;
    std::string complaint;
    const Start::TClaim claim = Start::ClaimDataFile({}, lock, complaint);
    // The variable is unset right after the claim and before the compares, since a failing compare
    // would otherwise leave it set.
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(claim, Start::TClaim::Claimed);
    QVERIFY2(complaint.find("put back") != std::string::npos, complaint.c_str());
    QVERIFY(data.open(QIODevice::ReadOnly));
    // The file holds the old content again and not the journal's new content, and the emptied
    // zelmorant folder shows the journal was removed afterwards.
    QVERIFY(data.readAll() == before);
    QVERIFY(QDir(state.path() + QStringLiteral("/zelmorant")).isEmpty());
}

void StartChecksTest::startNoticeSaysWhatTheStartDid() {
    TGameFixture f;
    TPuz1& window = f.Start();
    // An empty list shows nothing. With two entries, the first gives an information message naming
    // the kept copy and the second says nothing will be saved, quoting its reason.
    Start::ShowStartNotice(&window, {});
    QVERIFY(f.Messages.empty());
    Start::ShowStartNotice(&window, {"/home/player/Verra.dat.damaged-20261213-004500", "cannot make the folder /x"});
    QCOMPARE(f.Messages.size(), std::size_t(2));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Information));
    QVERIFY(f.Messages[0].Text.contains(QStringLiteral("/home/player/Verra.dat.damaged-20261213-004500")));
    QVERIFY(f.Messages[1].Text.contains(QStringLiteral("nothing you change will be saved")));
    QVERIFY(f.Messages[1].Text.contains(QStringLiteral("cannot make the folder /x")));
}

void StartChecksTest::removedDataFileIsReportedOnce() {
    TGameFixture f;
    f.Set({{"WINPOS", "2"}});
    TPuz1& window = f.Start();
    QVERIFY(QFile::remove(f.DataFile()));
    // Each move changes what the window would save, so both saves try to write to the removed
    // file, yet only one message is shown and the file is not created again.
    window.move(window.pos() + QPoint(7, 7));
    window.SaveSettingsAndReport();
    window.move(window.pos() + QPoint(7, 7));
    window.SaveSettingsAndReport();
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Text, Text(Cat::DATAGONEMSG));
    QVERIFY(!QFile::exists(f.DataFile()));
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StartChecksTest)
#include "start_checks_test.moc"
