/*
 * Shows the game's message box: an icon at the left, one or two lines of text, and one or two
 * buttons below. The constructor fixes the catalogue's layout numbers and the button positions.
 * Prepare then splits the text, chooses the icon, title and buttons for the kind, computes a fixed
 * size large enough for text, icon and buttons, and places everything. On show, the two lines
 * share their room evenly and focus goes to No when a question is asked. ShowMessageBox wraps
 * these steps, or hands the message to a test hook instead.
 */
#include "dialogs/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

#include "data/catalogue.h"
#include "dialogs/dialog_support.h"
#include "view/image_lists.h"
#include "view/layout_number.h"
#include "view/qt_text.h"

namespace {

constexpr int SpacerSize = 6;  // PT's height and PL's width
constexpr int IconSize = 32;
// 3 × 6 + 32 = 50: the icon column's width, with spacers around the icon.
constexpr int LPWidth = 3 * SpacerSize + IconSize;
constexpr int FontPixels = 13;
// The upper bound given to LayoutNumber for every catalogue layout number read by the constructor.
constexpr int LargestLayoutNumber = 200;

QWidget* NewPart(QWidget* parent, const char* name) {
    auto* part = new QWidget(parent);
    part->setObjectName(QString::fromLatin1(name));
    return part;
}

QLabel* NewLine(QWidget* parent, const char* name) {
    auto* line = new QLabel(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setTextFormat(Qt::PlainText);  // names typed by the player are never markup
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return line;
}

struct TLook {
    const char* IconCode;
    const std::string* Title;
    bool Question;
};

// Any kind other than the three listed, including Information, shows the information icon and
// title with a single OK button.
TLook LookOf(int kind) {
    switch (kind) {
    case Msg::Confirmation: return {"40", &Cat::CONFIRMTTL, true};
    case Msg::Idea: return {"42", &Cat::IDEAMSGTTL, false};
    case Msg::Error: return {"44", &Cat::ERRMSGTTL, false};
    default: return {"41", &Cat::MESSAGETTL, false};
    }
}

}  // namespace

QString SaveFailureText(const char* reason) {
    // The reason is decoded from the local 8-bit encoding, since it comes from the system as raw
    // bytes.
    return QStringLiteral("Your settings could not be saved: %1").arg(QString::fromLocal8Bit(reason));
}

QStringList MessageWords(const QString& text) {
    // Empty pieces are dropped: "a~~b" gives ["a", "b"], and "~" alone gives an empty list.
    return text.split(u'~', Qt::SkipEmptyParts);
}

TMsgDlg::TMsgDlg(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("TMsgDlg"));
    QFont messageFont = font();
    messageFont.setPixelSize(FontPixels);
    setFont(messageFont);

    Panel1 = NewPart(this, "Panel1");
    LP = NewPart(Panel1, "LP");
    PT = NewPart(LP, "PT");
    PL = NewPart(LP, "PL");
    Image = NewLine(LP, "Image");
    MMP = NewPart(Panel1, "MMP");
    P1 = NewPart(MMP, "P1");
    MP = NewLine(MMP, "MP");
    MB = NewLine(MMP, "MB");
    P2 = NewPart(MMP, "P2");
    BP = NewPart(this, "BP");
    BitBtn1 = new QPushButton(BP);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(BP);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setDefault(true);  // Enter presses it unless another button has the focus
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    const auto size = [](int value) { return LayoutNumber(value, 0, LargestLayoutNumber); };
    Sizes_ = {size(Cat::BPHEIGHT), size(Cat::BTNLEFT), size(Cat::BTNHEIGHT), size(Cat::BTNWIDTH),
              size(Cat::DUALMSGSTRGHGT)};
    // Centres the buttons vertically in the button row. For example, BpHeight 40 and BtnHeight 25
    // give a top of 7.
    ButtonTop_ = (Sizes_.BpHeight - Sizes_.BtnHeight) / 2;
    BitBtn1->setGeometry(Sizes_.BtnLeft, ButtonTop_, Sizes_.BtnWidth, Sizes_.BtnHeight);
    // The second button sits one BtnLeft gap to the right of the first, so the row keeps equal
    // margins.
    BitBtn2->setGeometry(2 * Sizes_.BtnLeft + Sizes_.BtnWidth, ButtonTop_, Sizes_.BtnWidth,
                         Sizes_.BtnHeight);
    // Example: BpHeight 40 and ButtonTop_ 7 give 12 + 40 − 3 + 32 = 81.
    SingleLineHeight_ = 2 * SpacerSize + Sizes_.BpHeight - ButtonTop_ / 2 + IconSize;
}

void TMsgDlg::Prepare(QPoint at, int kind, const QString& text) {
    const QStringList words = MessageWords(text);
    const QFontMetrics metrics(MP->font());
    // Zero words also counts as two lines. Both lines are then empty, since QStringList::value
    // returns an empty string out of range.
    TwoLines_ = words.size() != 1;
    int textWidth = 0;
    int clientHeight = 0;
    if (!TwoLines_) {
        // One word: the whole text, "~" and all, on one line.
        MP->setText(text);
        MB->clear();
        textWidth = metrics.horizontalAdvance(text);
        clientHeight = SingleLineHeight_;
    } else {
        // No word at all, or two or more: the first two words, one per line.
        MP->setText(words.value(0));
        MB->setText(words.value(1));
        textWidth = std::max(metrics.horizontalAdvance(MP->text()), metrics.horizontalAdvance(MB->text()));
        // Two lines get spacers of a quarter line above and below them. Any words after the second
        // are not shown.
        P1Height_ = Sizes_.LineHeight / 4;
        clientHeight = 2 * P1Height_ + 2 * Sizes_.LineHeight + Sizes_.BpHeight - ButtonTop_ / 2;
    }
    MB->setVisible(TwoLines_);
    P1->setVisible(TwoLines_);
    P2->setVisible(TwoLines_);

    // Never cut off the icon or a line of text, whatever the catalogue says.
    const int lineRoom = TwoLines_ ? 2 * P1Height_ + 2 * metrics.height() : metrics.height();
    const int neededPanel = std::max(SpacerSize + IconSize, lineRoom);
    // The client grows only when the text panel (client height minus the button row) is shorter
    // than the icon or the lines need. For example, an 81-high client with a 40-high row leaves
    // 41, which covers max(38, one line).
    clientHeight += std::max(0, neededPanel - (clientHeight - Sizes_.BpHeight));
    // The second line starts with half of the text panel. showEvent then evens out the split.
    MBHeight_ = (clientHeight - Sizes_.BpHeight) / 2;

    const TLook look = LookOf(kind);
    QPixmap icon;
    GetPictureIcon(icon, QString::fromLatin1(look.IconCode));
    Image->setPixmap(icon);
    setWindowTitle(Text(*look.Title));
    BitBtn1->setText(Text(look.Question ? Cat::YESTTL : Cat::OKTTL));
    BitBtn2->setText(Text(Cat::NOTTL));
    BitBtn2->setVisible(look.Question);

    // The buttons must fit as well as the text: a short question would
    // otherwise cut its No button in half.
    const QPushButton* lastButton = look.Question ? BitBtn2 : BitBtn1;
    // Example: BtnLeft 10 and BtnWidth 75 put No at 95..169, so the buttons need 169 + 1 + 10 =
    // 180 pixels.
    const int buttonsWidth = lastButton->geometry().right() + 1 + Sizes_.BtnLeft;
    const int clientWidth = std::max(textWidth + LPWidth + 8, buttonsWidth);
    setFixedSize(clientWidth, clientHeight);
    PlaceParts(clientWidth, clientHeight);
    Dialogs::PlaceOnScreen(this, at);
}

void TMsgDlg::PlaceParts(int clientWidth, int clientHeight) {
    const int buttonRow = Sizes_.BpHeight;
    const int panelHeight = std::max(0, clientHeight - buttonRow);
    Panel1->setGeometry(0, 0, clientWidth, panelHeight);
    BP->setGeometry(0, panelHeight, clientWidth, buttonRow);
    LP->setGeometry(0, 0, LPWidth, panelHeight);
    PT->setGeometry(0, 0, LPWidth, SpacerSize);
    PL->setGeometry(0, SpacerSize, SpacerSize, std::max(0, panelHeight - SpacerSize));
    Image->setGeometry(SpacerSize, SpacerSize, IconSize, IconSize);

    const int textWidth = std::max(0, clientWidth - LPWidth);
    MMP->setGeometry(LPWidth, 0, textWidth, panelHeight);
    if (!TwoLines_) {
        // A single line fills the whole text panel and is centred vertically by its alignment.
        MP->setGeometry(0, 0, textWidth, panelHeight);
        return;
    }
    P1->setGeometry(0, 0, textWidth, P1Height_);
    P2->setGeometry(0, panelHeight - P1Height_, textWidth, P1Height_);
    // MB sits just above P2 and never takes more than the room between the spacers. MP gets what
    // is left above it.
    const int mbHeight = std::max(0, std::min(MBHeight_, panelHeight - 2 * P1Height_));
    MB->setGeometry(0, panelHeight - P1Height_ - mbHeight, textWidth, mbHeight);
    MP->setGeometry(0, P1Height_, textWidth, std::max(0, panelHeight - 2 * P1Height_ - mbHeight));
}

void TMsgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (TwoLines_) {
        // The two lines share the room between the spacers evenly.
        MBHeight_ = (MBHeight_ + MP->height()) / 2;
        PlaceParts(width(), height());
    }
    // A question starts on No, so a hasty Enter answers it safely.
    (BitBtn2->isHidden() ? BitBtn1 : BitBtn2)->setFocus(Qt::OtherFocusReason);
}

bool ShowMessageBox(QPoint at, int kind, const QString& text, QWidget* parent) {
    // With a test hook set, no dialog is built, and the hook's answer is returned as if a button
    // had been pressed.
    if (Msg::Answer) return Msg::Answer(kind, text);
    TMsgDlg dialog(Dialogs::DialogOwner(parent));
    dialog.Prepare(at, kind, text);
    return dialog.exec() == QDialog::Accepted;
}
