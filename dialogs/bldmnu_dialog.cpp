/*
 * Builds the builder palette as a tool window whose entries, each a picture and a label sharing a
 * tag, are laid out by mode, and returns the tag of the entry chosen. The pointer over either part
 * of an entry and the keyboard focus both feed LightEntries, which lights one label. A click on
 * either part, or Return or Space on the focused label, records the tag and accepts.
 * ChooseBuilderCommand runs the palette modally and turns the tag into a command by adding one.
 */
#include "dialogs/bldmnu_dialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include "data/catalogue.h"
#include "dialogs/dialog_support.h"
#include "dialogs/run_modal.h"
#include "view/custom_controls.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace {

constexpr int FontPixels = 13;
constexpr int ImageSize = 16;
const QSize DesignSize(123, 67);

const TImageList& PaletteImages() {
    // The strip is loaded on first use only and shared by every palette opened afterwards.
    static const TImageList images = [] {
        TImageList list(ImageSize, ImageSize);
        // A missing strip leaves the entries without pictures, still usable.
        list.LoadStrip(QString::fromLatin1(Palette::ImagesFile), Palette::ImagesCount);
        return list;
    }();
    return images;
}

}  // namespace

TBldMnuDlg::TBldMnuDlg(int mode, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      Mode_(mode) {
    setObjectName(QStringLiteral("TBldMnuDlg"));
    setWindowTitle(Text(Cat::BLDMNUCAP));
    QFont paletteFont = font();
    paletteFont.setPixelSize(FontPixels);
    setFont(paletteFont);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    const QFontMetrics metrics(paletteFont);
    const int h = metrics.height();
    // The 32 pixels leave room for the 4-pixel margin and the picture, since each label starts 22
    // pixels right of its entry: a 90-pixel caption makes the window 122 wide.
    const auto width = [&](const std::string& text) { return metrics.horizontalAdvance(Text(text)) + 32; };
    switch (mode) {
    case Palette::CreateMode:
        // Tags equal image indices, so tag + 1 gives the Palette command: tag 0 is Create, 1
        // Complete, 2 Delete.
        AddEntry(4, 4, 0, Cat::BLDCRETXT, 0);
        ClientSize_ = {width(Cat::BLDCRETXT), h + 10};
        break;
    case Palette::CompleteMode:
        AddEntry(4, 4, 1, Cat::BLDCMPLTXT, 1);
        // The second row starts at h + 8, so the window is 2h + 14 high: 4 above, 4 between the
        // rows, 6 below; with h = 16 that is 46.
        AddEntry(4, h + 8, 2, Cat::BLDDELTXT, 2);
        ClientSize_ = {width(Cat::BLDCMPLTXT), 2 * h + 14};
        break;
    case Palette::DeleteMode:
        AddEntry(4, 4, 2, Cat::BLDDELTXT, 2);
        ClientSize_ = {width(Cat::BLDDELTXT), h + 10};
        break;
    default:
        // An unknown mode adds no entries, so the window can only be closed, which returns
        // Palette::None.
        ClientSize_ = DesignSize;
        break;
    }
    setFixedSize(ClientSize_);
    Panel1->setGeometry(0, 0, ClientSize_.width(), ClientSize_.height());
}

void TBldMnuDlg::AddEntry(int x, int y, int image, const std::string& text, int tag) {
    // Picture and label share one handler, so the pointer over the picture lights the label too.
    const THoverHandler hover = [this](QWidget* sender, bool entered) { EntryHover(sender, entered); };
    auto* picture = new TCustImg(Panel1, hover);
    picture->setObjectName(QStringLiteral("Image%1").arg(tag));
    picture->Tag = tag;
    picture->SetTransparent(true);
    picture->setGeometry(x, y, ImageSize, ImageSize);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setPixmap(PaletteImages().Image(image));
    // Clicks on the picture arrive through OnClick; clicks on the label arrive through the event
    // filter installed below.
    picture->OnClick = [this, tag](QWidget*) { EntryClick(tag); };

    auto* label = new TCustLbl(Panel1, hover);
    label->setObjectName(QStringLiteral("Label%1").arg(tag));
    label->Tag = tag;
    label->setTextFormat(Qt::PlainText);
    label->setText(Text(text));
    label->setCursor(Qt::PointingHandCursor);
    // Tab and the arrows go from entry to entry, Return or Space chooses.
    label->setFocusPolicy(Qt::StrongFocus);
    label->adjustSize();
    label->move(x + 22, y);
    // The filter relights the entries on focus changes and turns a left release into a choice.
    label->installEventFilter(this);
    Entries.push_back({picture, label});
}

void TBldMnuDlg::EntryHover(QWidget* sender, bool entered) {
    int tag = -1;
    if (auto* picture = qobject_cast<TCustImg*>(sender)) tag = picture->Tag;
    if (auto* label = qobject_cast<TCustLbl*>(sender)) tag = label->Tag;
    // Leaving clears the hover, so the light falls back to the focused label.
    HoveredTag_ = entered ? tag : -1;
    LightEntries();
}

void TBldMnuDlg::LightEntries() {
    // The entry under the pointer is lit, else the one the keys stand on: in
    // the design's blue (or a readable one), the others in the theme's text colour.
    for (const TEntry& entry : Entries) {
        // The comparison goes by tag rather than by widget, because hover may come from the
        // picture.
        const bool lit = HoveredTag_ >= 0 ? entry.Label->Tag == HoveredTag_ : focusWidget() == entry.Label;
        Dialogs::SetTextColour(entry.Label, lit ? Dialogs::LinkBlue : palette().color(QPalette::WindowText));
    }
}

void TBldMnuDlg::EntryClick(int tag) {
    ChosenTag_ = tag;
    accept();
}

bool TBldMnuDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) LightEntries();
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<TCustLbl*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must land inside the label, so a press dragged off it chooses nothing.
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            EntryClick(label->Tag);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TBldMnuDlg::event(QEvent* event) {
    // Qt lets the window behind a tool window keep its shortcuts; none of the
    // game's may run while the palette is open (Esc would drop the builder
    // under it, F2 rebuild the board the palette belongs to).
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key to the palette as an ordinary key press
        // instead of running the shortcut.
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void TBldMnuDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Up:
    case Qt::Key_Left: focusNextPrevChild(false); return;
    case Qt::Key_Down:
    case Qt::Key_Right: focusNextPrevChild(true); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return or Space with no label focused chooses nothing.
        for (const TEntry& entry : Entries)
            if (focusWidget() == entry.Label) {
                EntryClick(entry.Label->Tag);
                return;
            }
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void TBldMnuDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opened from the keyboard or not, the keys start on the first entry.
    if (!Entries.empty()) Entries.front().Label->setFocus(Qt::TabFocusReason);
}

int ChooseBuilderCommand(QPoint at, int mode) {
    TBldMnuDlg palette(mode, Dialogs::DialogOwner());
    Dialogs::PlaceOnScreen(&palette, at);
    // A rejected palette, or one accepted without a tag, gives Palette::None; tag 2 gives Delete
    // (3).
    if (Dialogs::ExecModal(palette) != QDialog::Accepted || palette.ChosenTag() < 0) return Palette::None;
    return palette.ChosenTag() + 1;
}
