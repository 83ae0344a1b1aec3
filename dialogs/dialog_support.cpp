#include "dialogs/dialog_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

#include "data/catalogue.h"
#include "dialogs/help_form.h"
#include "game/platform.h"
#include "view/layout_number.h"

namespace Dialogs {

namespace {

constexpr int LargestLayoutNumber = 200;

// Watches the application's key releases while its dialog is the active
// modal window, so F1 works whichever control holds the focus.
class THelpKeyFilter : public QObject {
public:
    explicit THelpKeyFilter(QDialog* dialog) : QObject(dialog), Dialog_(dialog) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyRelease || !Dialog_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->isAutoRepeat()) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != Dialog_) return false;
        ShowHelp();
        return true;
    }

private:
    QPointer<QDialog> Dialog_;
};

}  // namespace

QWidget* DialogOwner(QWidget* owner) {
    if (owner) return owner->window();
    if (QWidget* active = QApplication::activeModalWidget()) return active;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isWindow() && !top->parentWidget()) return top;
    return nullptr;
}

void PlaceOnScreen(QWidget* window, QPoint at) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(at);
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame adds a little round the window; a window larger than the
    // screen keeps its top-left corner on it.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()));
    window->move(x, y);
}

TButtonRow ButtonRow() {
    const auto size = [](int value) { return LayoutNumber(value, 0, LargestLayoutNumber); };
    return {size(Cat::BPHEIGHT), size(Cat::BTNLEFT), size(Cat::BTNHEIGHT), size(Cat::BTNWIDTH)};
}

void AddHelpKey(QDialog* dialog) { new THelpKeyFilter(dialog); }

QUrl WebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    return url;
}

QUrl MailAddress(const QString& text) {
    // local@domain and nothing else: no query, no second address, no scheme.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s?&:/\\\\,;<>\"']+@[A-Za-z0-9.-]+$"));
    if (!plain.match(text).hasMatch()) return {};
    return QUrl(QStringLiteral("mailto:") + text, QUrl::StrictMode);
}

bool OpenWebAddress(const QString& text) {
    const QUrl url = WebAddress(text);
    if (url.isEmpty()) return false;
    Platform::OpenUrl(url);  // the desktop's own failures are not the game's to report
    return true;
}

bool OpenMailAddress(const QString& text) {
    const QUrl url = MailAddress(text);
    if (url.isEmpty()) return false;
    Platform::OpenUrl(url);
    return true;
}

}  // namespace Dialogs
