/*
 * Default bodies of the Platform hooks, each handing straight to Qt: the desktop shell, file
 * dialogs, the current date, a nested event loop for waiting, and a process-wide elapsed timer for
 * steady time.
 */
#include "game/platform.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>

namespace Platform {

bool DefaultOpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void DefaultWait(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString DefaultChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DefaultChooseSaveFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

qint64 DefaultSteadyMs() {
    // The clock starts on the first call, so the first reading is near 0 and later ones count from
    // that moment.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

QDate DefaultToday() { return QDate::currentDate(); }

}  // namespace Platform
