// The data file's lock: a lock file nobody holds is taken over whatever it
// holds, a held one is refused, nothing is left behind by a holder killed at
// any moment, and where the data folder takes no files the lock goes to a
// folder no other user can plant one in.

#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "data/data_file_lock.h"

namespace {

// The uid and gid that a root test run drops to, so that the lock code runs as a user other than
// the one that made the folders; readOnlyFolderLocksInAPrivateFolder also builds the expected
// private folder name from it.
constexpr uid_t Nobody = 65534;

// QVERIFY returns from this helper only, so a failed open is recorded as a failure while the
// calling test goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Hidden and system entries are listed too, so a leftover lock file or helper file beginning with
// a dot still breaks an exact comparison with the expected list; subfolders are not listed.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs body in a child, as a plain user when the tests run as root, and
// gives its exit status (-1 when it did not exit by itself).
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Groups, then gid, then uid are dropped, because setgid is no longer permitted once
        // setuid has given up root; the child always leaves through _exit and never returns into
        // the test framework.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(98);
        ::_exit(body());
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal each give -1, which no caller
    // accepts as success.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

class DataFileLockTest : public QObject {
    Q_OBJECT

private slots:
    void unheldLockFileIsTakenOver_data();
    void unheldLockFileIsTakenOver();
    void heldLockIsRefusedUntilItsHolderEnds();
    void killedHoldersLeaveNoDebris();
    void readOnlyFolderLocksInAPrivateFolder();
};

// Each row is what an ended holder may leave behind: the lock file's content and extra helper
// files next to it. Every row must end with the lock taken and every one of these files gone.
void DataFileLockTest::unheldLockFileIsTakenOver_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("debris");
    // Killed between making the file and writing into it, or a power loss.
    QTest::newRow("empty") << QByteArray() << QStringList();
    // The explicit length keeps all five bytes, including the non-text ones.
    QTest::newRow("garbage") << QByteArray("\x01\xff\nzz", 5) << QStringList();
    QTest::newRow("ended game") << QByteArray("999999\nZelmorant\n") + QSysInfo::machineHostName().toUtf8() + "\n"
                                << QStringList();
    // Helper files of a takeover killed half-way.
    QTest::newRow("takeover debris") << QByteArray() << QStringList{QStringLiteral(".rmlock"),
                                                                     QStringLiteral(".rmlock.rmlock")};
}

// Destroying both lock objects must remove the lock file and each debris file, which leaves the
// data file as the only name in the folder.
void DataFileLockTest::unheldLockFileIsTakenOver() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, debris);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Verra.dat"));
    Write(data, "data");
    Write(data + QStringLiteral(".lock"), content);
    // Each debris name is the lock file's name plus a suffix, for example Verra.dat.lock.rmlock.
    for (const QString& suffix : debris) Write(data + QStringLiteral(".lock") + suffix, "");
    {
        TDataFileLock lock(data.toStdString());
        QCOMPARE(lock.Take(), TDataFileLock::TResult::Taken);
        TDataFileLock second(data.toStdString());
        // The refusal comes from a second object in the same process, so the lock is held per
        // object.
        QCOMPARE(second.Take(), TDataFileLock::TResult::HeldByOther);
    }
    QCOMPARE(Names(dir.path()), QStringList{QStringLiteral("Verra.dat")});
}

void DataFileLockTest::heldLockIsRefusedUntilItsHolderEnds() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Verra.dat"));
    Write(data, "data");
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    // The child reports 'y' or 'n' over the pipe, then pauses until it is killed, keeping the lock
    // held meanwhile.
    if (holder == 0) {
        TDataFileLock lock(data.toStdString());
        const char taken = lock.Take() == TDataFileLock::TResult::Taken ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // The blocking read makes the parent wait until the child has finished Take before it tries.
    QCOMPARE(::read(ready[0], &taken, 1), ssize_t(1));
    QCOMPARE(taken, 'y');
    TDataFileLock lock(data.toStdString());
    QCOMPARE(lock.Take(), TDataFileLock::TResult::HeldByOther);
    // The refusal text must name the holder as "(process <pid>)".
    QVERIFY2(lock.Problem().find("(process " + std::to_string(holder) + ")") != std::string::npos,
             lock.Problem().c_str());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The object that was refused retries after SIGKILL, which gave the holder no chance to clean
    // up.
    QCOMPARE(lock.Take(), TDataFileLock::TResult::Taken);
}

void DataFileLockTest::killedHoldersLeaveNoDebris() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Verra.dat"));
    Write(data, "data");
    std::mt19937 rng(20261213);
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            for (;;) {
                TDataFileLock lock(data.toStdString());
                // Each pass builds and destroys a lock, so a kill can land inside Take, while the
                // lock is held, or during release; a refused Take exits with status 1.
                if (lock.Take() != TDataFileLock::TResult::Taken) ::_exit(1);
            }
        }
        const long us = std::uniform_int_distribution<long>(0, 3000)(rng);
        // For example, us = 1500 gives {0, 1500000}, which is 1.5 ms.
        const struct timespec pause = {0, us * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        // Only an exit with status 1 ends the child by itself, so a child that was not signalled
        // found the lock held.
        QVERIFY2(WIFSIGNALED(status), "a holder found the lock taken");
        // After a kill the lock file may remain, but no helper file may.
        for (const QString& name : Names(dir.path()))
            QVERIFY2(name == QLatin1String("Verra.dat") || name == QLatin1String("Verra.dat.lock"), qPrintable(name));
    }
    {
        TDataFileLock lock(data.toStdString());
        QCOMPARE(lock.Take(), TDataFileLock::TResult::Taken);
    }
    QCOMPARE(Names(dir.path()), QStringList{QStringLiteral("Verra.dat")});
}

void DataFileLockTest::readOnlyFolderLocksInAPrivateFolder() {
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games"));
    const QString temp = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(games) && QDir().mkpath(temp));
    const QString data = games + QStringLiteral("/Verra.dat");
    Write(data, "data");
    // The data file is 0666 and its folder is 0555, so a child that has dropped root can open the
    // file but cannot create a lock file beside it.
    QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(games).constData(), 0555), 0);
    // The temp folder is world-writable with the sticky bit set, so any user can create an entry
    // there, including one under the player's folder name.
    QCOMPARE(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // Without XDG_RUNTIME_DIR set, only TMPDIR points to a folder for the private lock.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    const uid_t player = ::geteuid() == 0 ? Nobody : ::geteuid();
    // For example, player 1000 with temp at /t/tmp gives /t/tmp/zelmorant-1000.
    const std::string privateFolder = QFile::encodeName(temp).toStdString() + "/zelmorant-" + std::to_string(player);

    // Planted by someone else where the player's private folder goes: the
    // lock is not taken there, and the player is not locked out.
    QCOMPARE(::mkdir(privateFolder.c_str(), 0777), 0);
    // chmod is used after mkdir because the umask may strip bits from mkdir's 0777. With mode
    // 0777, and an owner other than the child when the tests run as root, Take must answer Failed
    // rather than use this folder.
    QCOMPARE(::chmod(privateFolder.c_str(), 0777), 0);
    const int planted = InChild([&] {
        TDataFileLock lock(data.toStdString());
        const TDataFileLock::TResult result = lock.Take();
        return result == TDataFileLock::TResult::Failed ? 0 : 1;
    });
    QCOMPARE(planted, 0);
    // The planted folder is removed so that the next child can make its own.
    QVERIFY(QDir(QString::fromStdString(privateFolder)).removeRecursively());

    const int made = InChild([&] {
        TDataFileLock lock(data.toStdString());
        if (lock.Take() != TDataFileLock::TResult::Taken) return 1;
        std::string problem;
        const std::string name = TDataFileLock::LockFileName(data.toStdString(), problem);
        struct stat st {};
        // rfind(prefix, 0) == 0 is a starts-with test. lstat does not follow a link, so the folder
        // itself must belong to the child with mode 0700. Codes 1 to 4 tell which check failed.
        if (name.rfind(privateFolder + "/", 0) != 0 || ::lstat(privateFolder.c_str(), &st) != 0) return 2;
        if (st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700) return 3;
        TDataFileLock second(data.toStdString());
        return second.Take() == TDataFileLock::TResult::HeldByOther ? 0 : 4;
    });
    QCOMPARE(made, 0);

    // $XDG_RUNTIME_DIR, the user's own, comes first.
    const QString runtime = dir.filePath(QStringLiteral("run"));
    // The runtime folder is 0700 and, under root, is owned by the child's user, so Take must place
    // the lock file under it rather than under TMPDIR.
    QVERIFY(QDir().mkpath(runtime));
    QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    if (::geteuid() == 0) QCOMPARE(::chown(QFile::encodeName(runtime).constData(), Nobody, Nobody), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const int inRuntime = InChild([&] {
        TDataFileLock lock(data.toStdString());
        std::string problem;
        return lock.Take() == TDataFileLock::TResult::Taken &&
                       TDataFileLock::LockFileName(data.toStdString(), problem).rfind(runtime.toStdString() + "/", 0) == 0
                   ? 0
                   : 1;
    });
    QCOMPARE(inRuntime, 0);
    // Write permission is given back so that QTemporaryDir can delete the data file when it cleans
    // up.
    QCOMPARE(::chmod(QFile::encodeName(games).constData(), 0755), 0);
}

QTEST_GUILESS_MAIN(DataFileLockTest)
#include "data_file_lock_test.moc"
