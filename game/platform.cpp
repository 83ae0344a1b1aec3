#include "game/platform.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QTimer>

namespace Platform {

bool DefaultOpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void DefaultWait(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace Platform
