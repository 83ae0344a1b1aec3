/*
 * Builds the help window: a text view showing the manual's HTML, a strip below it with web and
 * mail links and their icons, and a button row. The constructor creates the parts and loads the
 * manual. Each page load recolours the text for the theme, and clicks on links in the page go
 * through FollowLink rather than the view's own navigation. Captions are set on the first show,
 * and PlaceParts positions every part by hand, on that show and on each resize. ShowHelp runs the
 * form modally on its own stack and keeps a guarded pointer to it, so a second request raises the
 * open window instead of opening another.
 */
#include "dialogs/help_form.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

#include "data/catalogue.h"
#include "data/help_files.h"
#include "dialogs/dialog_support.h"
#include "game/platform.h"
#include "view/image_lists.h"
#include "view/qt_text.h"
#include "view/theme_colours.h"

namespace {

// Least width of the label column; PlaceParts widens it when a caption's size hint needs more.
constexpr int LabelPanelWidth = 62;  // Panel2
// Fixed width of the right-hand panel that holds the two 32-pixel icons side by side.
constexpr int IconPanelWidth = 99;   // BPR
constexpr int IconSize = 32;
constexpr int TextPixels = 13;

// A QPointer becomes null when the form it points to is destroyed. Once ShowHelp's local form goes
// out of scope, this is null again and the next call opens a fresh window.
QPointer<THelpForm> OpenHelp;  // the help window while ShowHelp shows it

QFrame* NewSunkenPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

QLabel* NewRowLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The manual is shipped beside the data file as HTML; the data file could
// name anything, so only a plain HTML document is ever shown or handed on.
QString HelpDocument() {
    if (Cat::HELPFILE.empty()) return {};
    // A relative HELPFILE is made absolute against the process's current directory before
    // HelpFiles checks it. An empty string back means there is no manual to show.
    return QString::fromStdString(HelpFiles::Document(QFileInfo(Text(Cat::HELPFILE)).absoluteFilePath().toStdString()));
}

// The manual's view reads only what HelpFiles allows: its pictures, style
// sheets and pages from the manual's own folder and below, nothing else.
class THelpText : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    void SetFolder(const QString& folder) { Folder_ = folder.toStdString(); }

    // A relative resource name is resolved against the page now shown. Only a local file that
    // HelpFiles::ResourcePath accepts for Folder_ is read. Anything else, including remote URLs,
    // yields empty content.
    QVariant loadResource(int, const QUrl& name) override {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        std::string content;
        if (url.isLocalFile()) {
            const std::string path = HelpFiles::ResourcePath(Folder_, url.toLocalFile().toStdString());
            if (!path.empty()) HelpFiles::ReadBounded(path, content);
        }
        // Never a null answer: the document would then open the file itself.
        return QByteArray::fromStdString(content);
    }

private:
    std::string Folder_;
};

// The manual's own colours (headings, notes, links) suit a light page; on a
// dark theme each is swapped for a readable variant against the view's base.
void MakeReadable(QTextDocument* document, const QColor& base) {
    // Walks every fragment of every block. Fragments with no explicit foreground brush use the
    // palette's text colour, which already suits the theme, so they are skipped.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.foreground().style() == Qt::NoBrush) continue;
            const QColor readable = Theme::Readable(format.foreground().color(), base);
            // Only colours that Theme::Readable actually changes are rewritten, so an unchanged
            // page is left untouched.
            if (readable == format.foreground().color()) continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat change;
            change.setForeground(readable);
            // Merging a format that carries only the foreground keeps the fragment's other
            // formatting, such as font, weight and anchors, intact.
            cursor.mergeCharFormat(change);
        }
    }
}

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("THelpForm"));
    // ShowHelp keeps the form on its stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* mainText = new THelpText(this);
    MainText = mainText;
    MainText->setObjectName(QStringLiteral("MainText"));
    MainText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With openLinks off, a click only emits anchorClicked. FollowLink then decides whether the
    // link stays in the view, goes to the desktop, or is ignored.
    MainText->setOpenLinks(false);
    MainText->setAccessibleName(Text(Cat::HLPCAPTION));
    QFont textFont = MainText->font();
    textFont.setPixelSize(TextPixels);
    MainText->setFont(textFont);
    connect(MainText, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });

    BBP = Dialogs::NewPanel(this, "BBP");
    BPL = NewSunkenPanel(BBP, "BPL");
    Panel2 = Dialogs::NewPanel(BPL, "Panel2");
    HomeL = NewRowLabel(Panel2, "HomeL");
    MailL = NewRowLabel(Panel2, "MailL");
    Panel5 = Dialogs::NewPanel(BPL, "Panel5");
    auto* homeLink = new Dialogs::TLinkLabel(Panel5, "HomeP");
    auto* mailLink = new Dialogs::TLinkLabel(Panel5, "MailP");
    HomeP = homeLink;
    MailP = mailLink;
    Panel1 = Dialogs::NewPanel(BBP, "Panel1");
    BPR = NewSunkenPanel(BBP, "BPR");
    auto* homeIcon = new Dialogs::TLinkLabel(BPR, "HomeI");
    auto* mailIcon = new Dialogs::TLinkLabel(BPR, "MailI");
    homeIcon->setPixmap(ShippedImage(QStringLiteral("link_icons.png"), IconSize, 0));
    mailIcon->setPixmap(ShippedImage(QStringLiteral("link_icons.png"), IconSize, 1));
    HomeI = homeIcon;
    MailI = mailIcon;
    homeIcon->setAccessibleName(Text(Cat::WEBID));
    mailIcon->setAccessibleName(Text(Cat::EMAILID));
    // The text link and its icon share one handler, so clicking either opens the same address.
    homeLink->OnClick = homeIcon->OnClick = [this] { HomeClick(); };
    mailLink->OnClick = mailIcon->OnClick = [this] { MailClick(); };

    BP = Dialogs::NewPanel(this, "BP");
    BitBtn1 = new QPushButton(BP);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    BitBtn2 = new QPushButton(BP);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { OpenDocumentClick(); });
    URLSW = Dialogs::NewAddressSwitch(BP);
    connect(URLSW, &QToolButton::clicked, this, [this] { URLSWClick(); });
    // Links_ groups both labels, both address links and the switch under the key "WEBPAGE". The
    // switch and its toggling act on this group.
    Links_ = {HomeL, MailL, homeLink, mailLink, URLSW, "WEBPAGE"};

    // The link texts share the manual's font; their row height sets the strip's.
    for (QLabel* label : {HomeL, MailL, HomeP, MailP}) label->setFont(textFont);

    // Size: the catalogue's, a little larger on a screen larger than 790 x
    // 590, never larger than the screen's free area, and centred on it.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QSize size = WindowSize(screen->size(), area.size());
        resize(size);
        // Centres the window in the screen's free area. WindowSize has already clamped it to that
        // area, so the offsets are never negative.
        move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    }

    const QString document = HelpDocument();
    // The connection is made before setSource below, so the first page is recoloured as well as
    // every later one. The view's Base colour is the background the text must read against.
    connect(MainText, &QTextBrowser::sourceChanged, this,
            [this] { MakeReadable(MainText->document(), MainText->palette().color(QPalette::Base)); });
    if (!document.isEmpty()) {
        mainText->SetFolder(QFileInfo(document).path());
        // Without a manual the view stays empty and no folder is set, so loadResource has nothing
        // to read.
        MainText->setSource(QUrl::fromLocalFile(document));
    }
}

QSize THelpForm::WindowSize(QSize screen, QSize available) {
    int width = Cat::Bounded("HLPWNDWDTH", Cat::HLPWNDWDTH);
    int height = Cat::Bounded("HLPWNDHGHT", Cat::HLPWNDHGHT);
    if (screen.width() > 790) width += Cat::Bounded("HLPWND_KX", Cat::HLPWND_KX);
    if (screen.height() > 590) height += Cat::Bounded("HLPWND_KY", Cat::HLPWND_KY);
    // Example: with HLPWNDWDTH 600 and HLPWND_KX 100 on a 1024-wide screen, the width is 700. With
    // only 680 pixels free, it is cut to 680.
    return {std::min(width, available.width()), std::min(height, available.height())};
}

void THelpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Captions, visibility and focus are set on the first show only. Later shows of the same form
    // keep the state the player left.
    if (Shown_) return;
    Shown_ = true;
    BitBtn1->setText(Text(Cat::OKTTL));
    BitBtn2->setText(Text(Cat::OPENTTL));
    setWindowTitle(Text(Cat::HLPCAPTION));
    HomeL->setText(Text(Cat::WEBID) + QStringLiteral(" :  "));
    MailL->setText(Text(Cat::EMAILID) + QStringLiteral(" :  "));
    // With a catalogue store loaded, the address group starts on its first set, the
    // non-alternative one.
    if (Cat::Store) Links_.Show(false);
    PlaceParts();
    MainText->setFocus(Qt::OtherFocusReason);
}

void THelpForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceParts();
}

void THelpForm::PlaceParts() {
    const Dialogs::TButtonRow row = Dialogs::ButtonRow();
    // A link row is at least the font's line height plus 2, even when the label's size hint is
    // smaller.
    const int linkHeight = std::max(HomeP->sizeHint().height(), QFontMetrics(HomeP->font()).height() + 2);
    // Two link rows plus 3 pixels. For example, 18-pixel rows give a 39-pixel strip, and the text
    // view takes what the strip and button row leave, never below 0.
    const int stripHeight = 2 * linkHeight + 3;
    const int w = width();
    const int textHeight = std::max(0, height() - stripHeight - row.Height);

    MainText->setGeometry(0, 0, w, textHeight);
    BBP->setGeometry(0, textHeight, w, stripHeight);
    BP->setGeometry(0, textHeight + stripHeight, w, row.Height);

    // The left panel takes the width left of the icon panel and the 1-pixel Panel1 divider between
    // them.
    const int leftWidth = std::max(0, w - IconPanelWidth - 1);
    BPL->setGeometry(0, 0, leftWidth, stripHeight);
    Panel1->setGeometry(leftWidth, 0, 1, stripHeight);
    BPR->setGeometry(leftWidth + 1, 0, IconPanelWidth, stripHeight);

    // The labels keep their panel's width unless their text needs more.
    const int labelWidth = std::max({LabelPanelWidth, HomeL->sizeHint().width(), MailL->sizeHint().width()});
    const int inner = BPL->frameWidth();
    const int innerHeight = std::max(0, stripHeight - 2 * inner);
    // The inner panels sit inside BPL's frame, so they are inset by its frame width on every side.
    Panel2->setGeometry(inner, inner, labelWidth, innerHeight);
    Panel5->setGeometry(inner + labelWidth, inner, std::max(0, leftWidth - 2 * inner - labelWidth), innerHeight);
    HomeL->setGeometry(0, 0, labelWidth, linkHeight);
    MailL->setGeometry(0, linkHeight, labelWidth, linkHeight);
    HomeP->setGeometry(0, 0, Panel5->width(), linkHeight);
    MailP->setGeometry(0, linkHeight, Panel5->width(), linkHeight);

    const int iconTop = (stripHeight - IconSize) / 2;
    // Splits the free width into three equal gaps around the two icons: (99 − 64) / 3 = 11, so the
    // icons start at 11 and 54.
    const int iconLeft = (IconPanelWidth - 2 * IconSize) / 3;
    HomeI->setGeometry(iconLeft, iconTop, IconSize, IconSize);
    MailI->setGeometry(2 * iconLeft + IconSize, iconTop, IconSize, IconSize);

    BitBtn1->setGeometry(row.SlotLeft(0), row.Top(), row.ButtonWidth, row.ButtonHeight);
    BitBtn2->setGeometry(row.SlotLeft(1), row.Top(), 2 * row.ButtonWidth, row.ButtonHeight);
    // The address switch is placed at the right of the button row, level with the buttons.
    Links_.PlaceSwitch(w, row.Top(), row.ButtonHeight);
}

void THelpForm::URLSWClick() {
    // Without a catalogue store, the switch does nothing.
    if (!Cat::Store) return;
    Links_.Toggle();
    // After a toggle the switch is placed again from the current button row, since its size can
    // change with the address set shown.
    Links_.PlaceSwitch(BP->width(), BitBtn1->y(), BitBtn1->height());
}

// Opens whatever address the link label shows now, which follows the switch's current set.
void THelpForm::HomeClick() { Dialogs::OpenWebLink(HomeP->text(), this); }

void THelpForm::MailClick() { Dialogs::OpenMailLink(MailP->text(), this); }

void THelpForm::OpenDocumentClick() {
    const QString document = HelpDocument();
    if (!document.isEmpty()) Platform::OpenUrl(QUrl::fromLocalFile(document));
}

void THelpForm::FollowLink(const QUrl& url) {
    // Order matters: mailto links go to the mail client, then any absolute non-file URL goes to
    // the web browser, then a bare "#name" scrolls within the page. Everything else is treated as
    // a file beside the current page.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) {
        Dialogs::OpenMailLink(url.path(), this);
    } else if (!url.isRelative() && scheme != QLatin1String("file")) {
        Dialogs::OpenWebLink(url.toString(), this);
    } else if (url.path().isEmpty() && url.hasFragment()) {
        MainText->scrollToAnchor(url.fragment());
    } else {
        // Another page of the manual beside this one.
        const QUrl target = MainText->source().resolved(url);
        const QFileInfo file(target.toLocalFile());
        const QString suffix = file.suffix().toLower();
        // Only an existing .html or .htm file is loaded into the view. Any other target is ignored
        // silently.
        if (file.isFile() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm")))
            MainText->setSource(target);
    }
}

void ShowHelp() {
    // When a test hook is set, no window is made at all.
    if (Dialogs::HelpShown) {
        Dialogs::HelpShown();
        return;
    }
    // F1 in a dialog over the help window must not stack a second one.
    if (OpenHelp) {
        OpenHelp->raise();
        OpenHelp->activateWindow();
        return;
    }
    // Runs on the stack: exec blocks until the window closes, and the form is destroyed on return,
    // which clears OpenHelp.
    THelpForm form(Dialogs::DialogOwner());
    OpenHelp = &form;
    form.exec();
}
