// The game started away from any game folder, as from the desktop's menu: an
// installed tree (bin/ beside share/zelmorant/) and the player's own folder
// under XDG_DATA_HOME, which the start fills, keeps and repairs.

#include <QtTest>

#include <chrono>
#include <filesystem>

#include <csignal>

namespace fs = std::filesystem;

class PlayerFolderStartTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstStartFillsThePlayersFolder();
    void laterStartsKeepSettingsAndRefreshTexts();
    void damagedDataFileIsKeptAside();
    void unusableFolderPlaysReadOnly();
    void missingInstalledFilesAreNamed();
    void gameFolderStillWins();
    void fullDiskAtFirstStartPlaysReadOnly();
    void signalsEndTheGameAsExitDoes_data();
    void signalsEndTheGameAsExitDoes();
    void laterStartLeavesTheFolderAloneUntilANewInstall();

private:
    struct TRun {
        int Status = -1;
        QString Said;  // standard output and error
    };
    // With fileLimit, no file of the game's may grow past about that many bytes.
    TRun Start(const QStringList& args = {}, int fileLimit = 0);
    QString Tool(const QStringList& args);
    // The game's folder, environment and the test hook set for a run.
    void Prepare(QProcess& game, const QString& hook) const;
    QString Mine(const QString& name) const { return Xdg.filePath(QStringLiteral("zelmorant/") + name); }

    std::unique_ptr<QTemporaryDir> Root;  // holds the installed tree, home and XDG folder
    QDir Prefix, Home, Xdg;
    QString XdgValue;
};

void PlayerFolderStartTest::init() {
    Root = std::make_unique<QTemporaryDir>();
    const fs::path root = Root->path().toStdString();
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share");
    fs::create_directories(root / "home");
    // A hard link where it can be: the program is large.
    std::error_code ec;
    fs::create_hard_link(ZEL_GAME_BIN, root / "usr" / "bin" / "zelmorant", ec);
    if (ec) fs::copy_file(ZEL_GAME_BIN, root / "usr" / "bin" / "zelmorant");
    fs::copy(ZEL_GAME_DIR, root / "usr" / "share" / "zelmorant", fs::copy_options::recursive);
    Prefix.setPath(QString::fromStdString((root / "usr").string()));
    Home.setPath(QString::fromStdString((root / "home").string()));
    Xdg.setPath(Home.filePath(QStringLiteral(".local/share")));
    XdgValue = Root->filePath(QStringLiteral("xdg"));
    Xdg.setPath(XdgValue);
}

void PlayerFolderStartTest::Prepare(QProcess& game, const QString& hook) const {
    game.setWorkingDirectory(Home.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(hook, QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), Home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), XdgValue);
    game.setProcessEnvironment(env);
}

PlayerFolderStartTest::TRun PlayerFolderStartTest::Start(const QStringList& args, int fileLimit) {
    QProcess game;
    Prepare(game, QStringLiteral("ZELMORANT_QUIT_AFTER_SHOW"));
    if (fileLimit > 0)
        game.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"),
                                                    QStringLiteral("ulimit -f %1 && exec \"$0\" \"$@\"").arg(fileLimit / 512),
                                                    Prefix.filePath(QStringLiteral("bin/zelmorant"))} + args);
    else
        game.start(Prefix.filePath(QStringLiteral("bin/zelmorant")), args);
    TRun run;
    if (!game.waitForFinished(60000)) return run;
    run.Status = game.exitCode();
    run.Said = QString::fromLocal8Bit(game.readAllStandardOutput() + game.readAllStandardError());
    return run;
}

QString PlayerFolderStartTest::Tool(const QStringList& args) {
    QProcess tool;
    tool.start(QStringLiteral(ZEL_TOOL), args);
    tool.waitForFinished(30000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PlayerFolderStartTest::firstStartFillsThePlayersFolder() {
    const QString shipped = Prefix.filePath(QStringLiteral("share/zelmorant/"));
    for (const QString& edition : {QString(), QStringLiteral("Pictures.dat"), QStringLiteral("Swaps.dat")}) {
        const TRun run = Start(edition.isEmpty() ? QStringList() : QStringList{edition});
        QVERIFY2(run.Status == 0, qPrintable(run.Said));
        const QString file = edition.isEmpty() ? QStringLiteral("Verra.dat") : edition;
        // The game saved its window's place at close, so compare what came from us.
        QCOMPARE(Tool({QStringLiteral("get"), Mine(file), QStringLiteral("JIGNAME")}),
                 Tool({QStringLiteral("get"), shipped + file, QStringLiteral("JIGNAME")}));
        QVERIFY(!Tool({QStringLiteral("get"), Mine(file), QStringLiteral("PRODUCT")}).isEmpty());
    }
    QVERIFY(QFile::exists(Mine(QStringLiteral("zelmorant-help.html"))));
    QVERIFY(QFile::exists(Mine(QStringLiteral("help/family-1.png"))));
    QVERIFY(QFile::exists(Mine(QStringLiteral("tulips.bmp"))));
    QVERIFY(!QFile::exists(Home.filePath(QStringLiteral("Verra.dat"))));  // nothing left where it started
}

void PlayerFolderStartTest::laterStartsKeepSettingsAndRefreshTexts() {
    QCOMPARE(Start().Status, 0);
    const QString mine = Mine(QStringLiteral("Verra.dat"));
    const QString shipped = Prefix.filePath(QStringLiteral("share/zelmorant/Verra.dat"));
    Tool({QStringLiteral("set"), mine, QStringLiteral("DELTAMOVE"), QStringLiteral("7")});
    Tool({QStringLiteral("set"), mine, QStringLiteral("OKTTL"), QStringLiteral("Old caption")});
    QCOMPARE(Tool({QStringLiteral("get"), mine, QStringLiteral("DELTAMOVE")}), QStringLiteral("7"));

    const TRun run = Start();
    QVERIFY2(run.Status == 0, qPrintable(run.Said));
    QCOMPARE(Tool({QStringLiteral("get"), mine, QStringLiteral("DELTAMOVE")}), QStringLiteral("7"));
    QCOMPARE(Tool({QStringLiteral("get"), mine, QStringLiteral("OKTTL")}),
             Tool({QStringLiteral("get"), shipped, QStringLiteral("OKTTL")}));
}

void PlayerFolderStartTest::damagedDataFileIsKeptAside() {
    QVERIFY(QDir().mkpath(Mine(QString())));
    {
        QFile file(Mine(QStringLiteral("Pictures.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a data file");
    }
    const TRun run = Start({QStringLiteral("Pictures.dat")});
    QVERIFY2(run.Status == 0, qPrintable(run.Said));
    const QStringList kept = QDir(Mine(QString())).entryList({QStringLiteral("Pictures.dat.damaged-*")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(Bytes(Mine(kept[0])), QByteArray("not a data file"));
    QVERIFY2(run.Said.contains(QStringLiteral("kept it as ") + Mine(kept[0])), qPrintable(run.Said));
    QVERIFY(!Tool({QStringLiteral("get"), Mine(QStringLiteral("Pictures.dat")), QStringLiteral("JIG")}).isEmpty());
}

void PlayerFolderStartTest::unusableFolderPlaysReadOnly() {
    // A file where the folder should be: no folder can be made there, even by root.
    XdgValue = Root->filePath(QStringLiteral("plain"));
    {
        QFile file(XdgValue);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString shipped = Prefix.filePath(QStringLiteral("share/zelmorant"));
    const QByteArray before = Bytes(shipped + QStringLiteral("/Verra.dat"));
    const TRun run = Start();
    QVERIFY2(run.Status == 0, qPrintable(run.Said));
    QVERIFY2(run.Said.contains(QStringLiteral("nothing will be saved")), qPrintable(run.Said));
    QVERIFY2(run.Said.contains(XdgValue), qPrintable(run.Said));
    // The game saved its window place at close; the installed file never changes.
    QCOMPARE(Bytes(shipped + QStringLiteral("/Verra.dat")), before);
    QCOMPARE(QDir(shipped).entryList(QDir::Files).filter(QStringLiteral("lock")), QStringList());
}

void PlayerFolderStartTest::missingInstalledFilesAreNamed() {
    QVERIFY(QFile::remove(Prefix.filePath(QStringLiteral("share/zelmorant/Swaps.dat"))));
    const TRun run = Start();
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Said.contains(Prefix.filePath(QStringLiteral("share/zelmorant"))), qPrintable(run.Said));
    QVERIFY2(run.Said.contains(QStringLiteral("Swaps.dat")), qPrintable(run.Said));
    QVERIFY(!QFile::exists(Mine(QStringLiteral("Verra.dat"))));
}

void PlayerFolderStartTest::gameFolderStillWins() {
    QVERIFY(QFile::copy(QStringLiteral(ZEL_GAME_DIR "/Verra.dat"), Home.filePath(QStringLiteral("Verra.dat"))));
    QCOMPARE(Start().Status, 0);
    QVERIFY(!QFile::exists(Mine(QStringLiteral("Verra.dat"))));
    // A data file named on the command line wins too.
    QVERIFY(QFile::rename(Home.filePath(QStringLiteral("Verra.dat")), Home.filePath(QStringLiteral("mine.dat"))));
    QCOMPARE(Start({Home.filePath(QStringLiteral("mine.dat"))}).Status, 0);
    QVERIFY(!QFile::exists(Mine(QStringLiteral("Verra.dat"))));
}

// The disk fills while the first start fills the player's folder: the game
// plays the shipped file, says why nothing is saved, and leaves no half copy.
void PlayerFolderStartTest::fullDiskAtFirstStartPlaysReadOnly() {
    const qint64 dataSize = QFileInfo(Prefix.filePath(QStringLiteral("share/zelmorant/Verra.dat"))).size();
    const TRun run = Start({}, static_cast<int>(dataSize / 2));
    QVERIFY2(run.Status == 0, qPrintable(run.Said));
    QVERIFY2(run.Said.contains(QStringLiteral("nothing will be saved")), qPrintable(run.Said));
    QVERIFY2(run.Said.contains(QStringLiteral("File too large")), qPrintable(run.Said));
    QVERIFY2(!run.Said.contains(QStringLiteral("no such data file")), qPrintable(run.Said));
    QVERIFY2(!run.Said.contains(QStringLiteral(": Success")), qPrintable(run.Said));
    const QStringList left = QDir(Mine(QString())).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.filter(QStringLiteral(".part")).isEmpty() && !left.contains(QStringLiteral("Verra.dat")),
             qPrintable(left.join(QLatin1Char(' '))));

    // Room for the data file but not for every picture: the game plays and saves.
    const TRun later = Start({}, static_cast<int>(dataSize + 8192));
    QVERIFY2(later.Status == 0, qPrintable(later.Said));
    QVERIFY2(!later.Said.contains(QStringLiteral("nothing will be saved")), qPrintable(later.Said));
    QVERIFY(!Tool({QStringLiteral("get"), Mine(QStringLiteral("Verra.dat")), QStringLiteral("PRODUCT")}).isEmpty());
    QVERIFY(QDir(Mine(QString())).entryList({QStringLiteral("*.part")}).isEmpty());
}

void PlayerFolderStartTest::signalsEndTheGameAsExitDoes_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("logout") << int(SIGTERM);
    QTest::newRow("terminal gone") << int(SIGHUP);
}

// Ended from outside, the game saves what Exit saves, asks nothing, and
// gives its lock back.
void PlayerFolderStartTest::signalsEndTheGameAsExitDoes() {
    QFETCH(int, signal);
    QCOMPARE(Start().Status, 0);
    const QString mine = Mine(QStringLiteral("Verra.dat"));
    Tool({QStringLiteral("set"), mine, QStringLiteral("LASTGAME"), QStringLiteral("1")});
    Tool({QStringLiteral("set"), mine, QStringLiteral("LASTPUZZLE"), QString()});
    QCOMPARE(Tool({QStringLiteral("get"), mine, QStringLiteral("LASTPUZZLE")}), QString());

    QProcess game;
    Prepare(game, QStringLiteral("ZELMORANT_TRACE_STARTUP"));
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(Prefix.filePath(QStringLiteral("bin/zelmorant")), {});
    QByteArray said;
    while (!said.contains("shown at") && game.waitForReadyRead(30000)) said += game.readAll();
    QVERIFY2(said.contains("shown at"), said.constData());
    ::kill(static_cast<pid_t>(game.processId()), signal);
    QVERIFY(game.waitForFinished(30000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QCOMPARE(Tool({QStringLiteral("get"), mine, QStringLiteral("LASTPUZZLE")}), QStringLiteral("1"));
    QCOMPARE(QDir(Mine(QString())).entryList({QStringLiteral("*.lock*")}), QStringList());
}

// With nothing shipped anew a later start neither compares nor copies the
// shipped files, nor reads the shipped data file; a new install is noticed.
void PlayerFolderStartTest::laterStartLeavesTheFolderAloneUntilANewInstall() {
    QCOMPARE(Start().Status, 0);
    QVERIFY(QFile::exists(Mine(QStringLiteral(".shipped-stamp"))));
    const QString help = Mine(QStringLiteral("zelmorant-help.html"));
    const QString shippedHelp = Prefix.filePath(QStringLiteral("share/zelmorant/zelmorant-help.html"));
    const QString shippedData = Prefix.filePath(QStringLiteral("share/zelmorant/Verra.dat"));
    const auto rewrite = [](const QString& path, const QByteArray& bytes, bool keepTime) {
        const fs::path file = path.toStdString();
        const auto changed = fs::last_write_time(file);
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        }
        fs::last_write_time(file, keepTime ? changed : changed + std::chrono::seconds(60));
    };
    rewrite(help, "the player's own copy", false);
    // Garbage of the same size and time: only a byte comparison or a reading
    // of the shipped data file would see it.
    const QByteArray data = Bytes(shippedData);
    rewrite(shippedData, QByteArray(data.size(), 'x'), true);
    TRun run = Start();
    QVERIFY2(run.Status == 0, qPrintable(run.Said));
    QCOMPARE(Bytes(help), QByteArray("the player's own copy"));
    rewrite(shippedData, data, true);

    rewrite(shippedHelp, "new help of a new install", false);
    run = Start();
    QVERIFY2(run.Status == 0, qPrintable(run.Said));
    QCOMPARE(Bytes(help), QByteArray("new help of a new install"));
}

QTEST_MAIN(PlayerFolderStartTest)
#include "player_folder_start_test.moc"
