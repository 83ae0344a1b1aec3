#include "data/data_file_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

std::string TDataFileLock::LockFileName(const std::string& dataFile) {
    const QFileInfo info(QString::fromStdString(dataFile));
    // Every spelling of the path, and every link to the file, finds one lock.
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(real).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return (real + QStringLiteral(".lock")).toStdString();
    const QByteArray key =
        QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("zelmorant-%1.lock").arg(QString::fromLatin1(key)))
        .toStdString();
}

TDataFileLock::TDataFileLock(const std::string& dataFile)
    : DataFile_(dataFile), Lock_(QString::fromStdString(LockFileName(dataFile))) {
    // A game holds its lock for hours: only a holder that has ended makes a
    // lock stale, never its age.
    Lock_.setStaleLockTime(0);
}

TDataFileLock::TResult TDataFileLock::Take() {
    Problem_.clear();
    if (Lock_.tryLock(0))
        return TResult::Taken;
    if (Lock_.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, application;
        Lock_.getLockInfo(&pid, &host, &application);
        Problem_ = "'" + DataFile_ + "' is in use by " +
                   (application.isEmpty() ? std::string("another program") : application.toStdString()) +
                   (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
        return TResult::HeldByOther;
    }
    Problem_ = "no lock file could be made for '" + DataFile_ + "' (" + LockFileName(DataFile_) + ")";
    return TResult::Failed;
}
