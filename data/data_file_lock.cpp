#include "data/data_file_lock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>

namespace {

// A folder where no other user can plant or remove a lock file: a real
// folder (no link), the user's own, writable by nobody else.
bool IsPrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0;
}

std::string PrivateFolder(std::string& problem) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
        return runtime;
    const std::string folder = QFile::encodeName(QDir::tempPath()).toStdString() + "/zelmorant-" +
                               std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return "";
    }
    if (!IsPrivateFolder(folder)) {
        problem = folder + " is not a private folder of this user's";
        return "";
    }
    return folder;
}

bool SameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The holder's own words: process number, program name, host.
std::string HolderOf(int fd) {
    char buffer[512];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    const QStringList lines =
        QString::fromUtf8(buffer, got > 0 ? static_cast<int>(got) : 0).split(QLatin1Char('\n'));
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    const QString application = lines.value(1).trimmed();
    return (application.isEmpty() ? std::string("another program") : application.toStdString()) +
           (isNumber && pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
}

}  // namespace

std::string TDataFileLock::LockFileName(const std::string& dataFile, std::string& problem) {
    const QFileInfo info(QString::fromStdString(dataFile));
    // Every spelling of the path, and every link to the file, finds one lock.
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(real).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return QFile::encodeName(real + QStringLiteral(".lock")).toStdString();
    const std::string privateFolder = PrivateFolder(problem);
    if (privateFolder.empty())
        return "";
    const QByteArray key = QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return privateFolder + "/zelmorant-" + key.toStdString() + ".lock";
}

TDataFileLock::TDataFileLock(const std::string& dataFile) : DataFile_(dataFile) {}

TDataFileLock::~TDataFileLock() {
    if (Fd_ < 0)
        return;
    // Removed while still held: whoever opened it meanwhile sees it go and
    // makes a new one.
    if (SameFile(Fd_, Path_))
        ::unlink(Path_.c_str());
    ::close(Fd_);
}

TDataFileLock::TResult TDataFileLock::Take() {
    Problem_.clear();
    if (Fd_ >= 0)
        return TResult::Taken;
    std::string why;
    Path_ = LockFileName(DataFile_, why);
    if (Path_.empty()) {
        Problem_ = "no lock file could be made for '" + DataFile_ + "' (" + why + ")";
        return TResult::Failed;
    }
    const auto fail = [&](int error) {
        Problem_ = "no lock file could be made for '" + DataFile_ + "' (" + Path_ + ": " + std::strerror(error) + ")";
        return TResult::Failed;
    };
    // A holder that ends between our open and our lock removes the file; the
    // next round opens the one made after it.
    for (int round = 0; round < 8; ++round) {
        int fd = ::open(Path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EACCES)  // another user's lock: reading it is enough to lock it
            fd = ::open(Path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return fail(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                Problem_ = "'" + DataFile_ + "' is in use by " + HolderOf(fd);
                ::close(fd);
                return TResult::HeldByOther;
            }
            ::close(fd);
            return fail(error);
        }
        if (!SameFile(fd, Path_)) {
            ::close(fd);
            continue;
        }
        Fd_ = fd;
        // Only words for a player who finds the file; the lock needs none of
        // them, so nothing waits for the disk.
        const std::string info = std::to_string(::getpid()) + "\n" +
                                 QCoreApplication::applicationName().toStdString() + "\n" +
                                 QSysInfo::machineHostName().toStdString() + "\n";
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t written = ::write(fd, info.data(), info.size());
            (void)written;  // the lock holds all the same
        }
        // Older games took their lock through helper files ending ".rmlock";
        // one killed at the wrong moment left them behind.
        std::string debris = Path_ + ".rmlock";
        struct stat st {};
        for (int depth = 0; depth < 64 && ::lstat(debris.c_str(), &st) == 0 && S_ISREG(st.st_mode); ++depth) {
            ::unlink(debris.c_str());
            debris += ".rmlock";
        }
        return TResult::Taken;
    }
    return fail(EAGAIN);
}
