#include "dialogs/dialog_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

#include "data/catalogue.h"
#include "dialogs/help_form.h"
#include "dialogs/message_dialog.h"
#include "game/platform.h"
#include "view/image_lists.h"
#include "view/qt_text.h"
#include "view/theme_colours.h"

namespace Dialogs {

namespace {

// Watches the application's key presses while its dialog is the active
// modal window, so F1 works whichever control holds the focus. A press, not
// a release: the release of a key that opened the dialog (Shift+F1 opens the
// about box) lands in the dialog and must not open help over it.
class THelpKeyFilter : public QObject {
public:
    explicit THelpKeyFilter(QDialog* dialog) : QObject(dialog), Dialog_(dialog) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !Dialog_) return false;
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

QWidget* NewPanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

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
    return {Cat::Bounded("BPHEIGHT", Cat::BPHEIGHT), Cat::Bounded("BTNLEFT", Cat::BTNLEFT),
            Cat::Bounded("BTNHEIGHT", Cat::BTNHEIGHT), Cat::Bounded("BTNWIDTH", Cat::BTNWIDTH)};
}

void AddHelpKey(QDialog* dialog) { new THelpKeyFilter(dialog); }

TOkCancelHelp AddOkCancelHelp(QDialog* dialog, const std::function<void()>& onOk) {
    QWidget* panel = NewPanel(dialog, "BP");
    const auto button = [panel](const std::string& caption, const char* name) {
        auto* made = new QPushButton(Text(caption), panel);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const TOkCancelHelp row{panel, button(Cat::OKTTL, "BitBtn1"), button(Cat::CANCELTTL, "BitBtn2"),
                            button(Cat::HELPTTL, "BitBtn3")};
    row.Ok->setDefault(true);
    QObject::connect(row.Ok, &QPushButton::clicked, dialog, [dialog, onOk] {
        // No exception may cross Qt's event loop: a failure of the data store
        // is told, and the dialog stays open with what the player typed.
        try {
            onOk();
        } catch (const std::exception& failure) {
            const QRect outer = dialog->frameGeometry();
            const QPoint at(outer.x() + outer.width() - dialog->width() + 6,
                            outer.y() + outer.height() - dialog->height() + 6);
            ShowMessageBox(at, Msg::Error, Filled(Cat::SAVEFAILMSG, QString::fromLocal8Bit(failure.what())), dialog);
        }
    });
    QObject::connect(row.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(row.Help, &QPushButton::clicked, dialog, [] { ShowHelp(); });
    AddHelpKey(dialog);
    const TButtonRow sizes = ButtonRow();
    int slot = 0;
    for (QPushButton* made : {row.Ok, row.Cancel, row.Help})
        made->setGeometry(sizes.SlotLeft(slot++), sizes.Top(), sizes.ButtonWidth, sizes.ButtonHeight);
    return row;
}

void TieLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    QString name = label->text();
    name.remove(u'&');
    while (name.endsWith(u' ') || name.endsWith(u':')) name.chop(1);
    field->setAccessibleName(name.trimmed());
    // An editable combo box's edit line is a field of its own to a screen reader.
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        box->lineEdit()->setAccessibleName(name.trimmed());
}

QUrl WebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    // Judged as the browser will read it, decoded: the site is named plainly,
    // and no line break or other control character hides behind a "%".
    if (url.authority(QUrl::FullyEncoded).contains(QLatin1Char('%'))) return {};
    const QString decoded = QUrl::fromPercentEncoding(text.toUtf8());
    for (const QChar c : decoded)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return {};
    return url;
}

QUrl MailAddress(const QString& text) {
    // local@domain and nothing else: no query, no second address, no scheme,
    // and no "%", behind which a mail program would find any of those.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s?&:/\\\\,;<>\"'%]+@[A-Za-z0-9.-]+$"));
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

void OpenWebLink(const QString& text, QWidget* owner) {
    if (!OpenWebAddress(text)) ShowMessageBox(owner->window()->pos(), Msg::Error, Text(Cat::BADADDRTXT), owner);
}

void OpenMailLink(const QString& text, QWidget* owner) {
    if (!OpenMailAddress(text)) ShowMessageBox(owner->window()->pos(), Msg::Error, Text(Cat::BADADDRTXT), owner);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    // The design's colour where it reads on this background, a lighter one on a dark theme.
    const QColor readable = Theme::Readable(colour, Theme::BackgroundOf(widget));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, readable);
    palette.setColor(QPalette::ButtonText, readable);
    widget->setPalette(palette);
}

QColor TextColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

TLinkLabel::TLinkLabel(QWidget* parent, const char* name) : QLabel(parent) {
    setObjectName(QLatin1String(name));
    setTextFormat(Qt::PlainText);  // the data file's text is never markup
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

void TAddressLinks::Show(bool alternative) {
    Alternative = alternative;
    const std::string prefix = alternative ? "A" : "";
    Web->setText(Text(Cat::Store->ReadString(prefix + PrimaryWebKey)));
    Mail->setText(Text(Cat::Store->ReadString(prefix + "EMAIL")));
    Switch->setText(Text(alternative ? Cat::PRIMINETTL : Cat::ALTINETTL));
    SetTextColour(Switch, alternative ? LinkBlue : Purple);
    for (QLabel* link : {static_cast<QLabel*>(Web), static_cast<QLabel*>(Mail)})
        SetTextColour(link, alternative ? Purple : LinkBlue);
    for (QLabel* label : {WebLabel, MailLabel}) SetTextColour(label, alternative ? Navy : Maroon);
}

void TAddressLinks::PlaceSwitch(int rowWidth, int top, int height) {
    const int width = QFontMetrics(Switch->font()).horizontalAdvance(Switch->text()) + 32;
    Switch->setGeometry(rowWidth - width - ButtonRow().Left / 2, top, width, height);
}

QToolButton* NewAddressSwitch(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("URLSW"));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPointSize(8);
    font.setUnderline(true);
    button->setFont(font);
    button->setIcon(ShippedIcon(QLatin1String(MenuImagesFile), 16, 17));
    return button;
}

}  // namespace Dialogs
