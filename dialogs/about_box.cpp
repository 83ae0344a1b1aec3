/*
 * Builds the about box by hand. A top panel holds the framed window icon, the product, the version
 * and the date. A label column sits beside a value column for the author, home page and mail
 * address, and a bottom panel holds OK and the address switch. Texts come from the catalogue and
 * the data store, so the constructor needs Cat::Store to be set. The width is worked out once from
 * those texts, then PlaceParts sets every geometry and fixes the size; the switch toggles Links_
 * and places the switch again.
 */
#include "dialogs/about_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "data/catalogue.h"
#include "view/qt_text.h"

namespace {

constexpr int TopHeight = 91;    // TP
constexpr int DesignLabelWidth = 79;  // LP
constexpr int Spacer = 5;        // LPP
constexpr int RowHeight = 25;
// This is the side of the icon frame; the icon is centred in it, 18 pixels in from each edge.
constexpr int IconFrame = 68;    // Panel9
constexpr int IconSize = 32;
constexpr int TextPixels = 13;
const QColor Green(0, 128, 0);

QLabel* NewLabel(QWidget* parent, const char* name, int pixels, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* NewRowLabel(QWidget* parent, const char* name) {
    QLabel* label = NewLabel(parent, name, TextPixels, false);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("TAboutBox"));
    QFont textFont = font();
    textFont.setPixelSize(TextPixels);
    setFont(textFont);

    TP = Dialogs::NewPanel(this, "TP");
    Panel9 = new QFrame(TP);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel9->setLineWidth(1);
    Panel9->setMidLineWidth(1);
    Panel9->setGeometry(7, 7, IconFrame, IconFrame);
    Image1 = NewLabel(Panel9, "Image1", TextPixels, false);
    Image1->setGeometry((IconFrame - IconSize) / 2, (IconFrame - IconSize) / 2, IconSize, IconSize);
    Image1->setPixmap(QApplication::windowIcon().pixmap(IconSize, IconSize));
    Product = NewLabel(TP, "Product", 24, true);
    Dialogs::SetTextColour(Product, Green);
    Version = NewLabel(TP, "Version", TextPixels, true);
    VersionDate = NewLabel(TP, "VersionDate", TextPixels, true);

    LP = Dialogs::NewPanel(this, "LP");
    AuthorL = NewRowLabel(LP, "AuthorL");
    HomeL = NewRowLabel(LP, "HomeL");
    EmailL = NewRowLabel(LP, "EmailL");
    // The address switch recolours the other two; the author's stays maroon.
    Dialogs::SetTextColour(AuthorL, Dialogs::Maroon);
    MP = Dialogs::NewPanel(this, "MP");
    Author = NewLabel(MP, "Author", TextPixels, false);
    Home = new Dialogs::TLinkLabel(MP, "Home");
    EMail = new Dialogs::TLinkLabel(MP, "EMail");
    Home->OnClick = [this] { Dialogs::OpenWebLink(Home->text(), this); };
    EMail->OnClick = [this] { Dialogs::OpenMailLink(EMail->text(), this); };

    BP = Dialogs::NewPanel(this, "BP");
    BitBtn1 = new QPushButton(BP);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    URLSW = Dialogs::NewAddressSwitch(BP);
    connect(URLSW, &QToolButton::clicked, this, [this] { URLSWClick(); });
    Links_ = {HomeL, EmailL, Home, EMail, URLSW, "HOMEPAGE"};
    Dialogs::AddHelpKey(this);

    setWindowTitle(Text(Cat::ABOUTCAPTION));
    BitBtn1->setText(Text(Cat::OKTTL));
    const TEncriptor& store = *Cat::Store;
    Author->setText(Text(store.ReadString("AUTHOR")));
    Product->setText(Text(store.ReadString("PRODUCT")));
    Version->setText(Text(Cat::VERSIONID) + u' ' + Text(store.ReadString("VERNUM")));
    VersionDate->setText(Text(store.ReadString("VERDATE")));
    AuthorL->setText(Text(Cat::AUTHORID) + QStringLiteral(" : "));
    HomeL->setText(Text(Cat::HOMEID) + QStringLiteral(" : "));
    EmailL->setText(Text(Cat::EMAILID) + QStringLiteral(" : "));
    // Home gets its text only through Links_, so this call must come before Home's width is
    // measured below.
    Links_.Show(false);

    // The box is as wide as the home address or the product name needs; a
    // long author or mail address does not widen it. The switch shows the
    // mirror's home address in the same place, so the wider of the two
    // counts. It is never so narrow that the switch would cover the OK button.
    const QFontMetrics homeMetrics(Home->font());
    const int needed = std::max({homeMetrics.horizontalAdvance(Home->text()),
                                 homeMetrics.horizontalAdvance(Text(store.ReadString("AHOMEPAGE"))),
                                 Product->sizeHint().width()});
    const Dialogs::TButtonRow row = Dialogs::ButtonRow();
    // The switch's text width plus 32 pixels. buttons is the least width the row needs: the second
    // button slot's left edge, then the switch, then half the row's left margin.
    const int switchWidth = QFontMetrics(URLSW->font()).horizontalAdvance(URLSW->text()) + 32;
    const int buttons = row.SlotLeft(1) + switchWidth + row.Left / 2;
    // The label column keeps its width unless a label's text needs more.
    LabelWidth_ = std::max({DesignLabelWidth, AuthorL->sizeHint().width(), HomeL->sizeHint().width(),
                            EmailL->sizeHint().width()});
    // LabelWidth_ is kept for PlaceParts. Example: labels no wider than 79 and a needed width of
    // 200 give 79 + 15 + 200 = 294, unless the button row asks for more.
    PlaceParts(std::max(LabelWidth_ + 3 * Spacer + needed, buttons));
}

void TAboutBox::PlaceParts(int clientWidth) {
    const Dialogs::TButtonRow row = Dialogs::ButtonRow();
    // Three rows of RowHeight plus 4 give 79 pixels, shared by the label column and the value
    // column.
    const int valuesHeight = 3 * RowHeight + 4;
    TP->setGeometry(0, 0, clientWidth, TopHeight);
    const int textLeft = LabelWidth_ + Spacer;
    Product->setGeometry(textLeft, 2, clientWidth - textLeft, Product->sizeHint().height());
    Version->setGeometry(textLeft, 36, clientWidth - textLeft, Version->sizeHint().height());
    VersionDate->setGeometry(textLeft, 61, clientWidth - textLeft, VersionDate->sizeHint().height());

    LP->setGeometry(0, TopHeight, LabelWidth_, valuesHeight);
    MP->setGeometry(LabelWidth_, TopHeight, clientWidth - LabelWidth_, valuesHeight);
    // Values start Spacer in from the value column's left edge. The width is clamped so that a
    // narrow box gives zero rather than a negative width.
    const int valueWidth = std::max(0, MP->width() - Spacer);
    int top = 0;
    for (auto [label, value] : {std::pair<QLabel*, QLabel*>{AuthorL, Author}, {HomeL, Home}, {EmailL, EMail}}) {
        label->setGeometry(0, top, LabelWidth_, RowHeight);
        value->setGeometry(Spacer, top, valueWidth, RowHeight);
        top += RowHeight;
    }

    BP->setGeometry(0, TopHeight + valuesHeight, clientWidth, row.Height);
    // One pixel lower than in the other dialogs.
    BitBtn1->setGeometry(row.SlotLeft(0), row.Top() + 1, row.ButtonWidth, row.ButtonHeight);
    // The switch is placed against the full client width, level with the OK button.
    Links_.PlaceSwitch(clientWidth, BitBtn1->y(), row.ButtonHeight);
    setFixedSize(clientWidth, TopHeight + valuesHeight + row.Height);
}

void TAboutBox::URLSWClick() {
    Links_.Toggle();
    // The switch is placed again after each toggle, using the button panel's width (equal to the
    // client width) and the OK button's row.
    Links_.PlaceSwitch(BP->width(), BitBtn1->y(), BitBtn1->height());
}

void ShowAbout(QPoint at) {
    // The box is a local object: exec runs it modally and it is destroyed on return.
    TAboutBox box(Dialogs::DialogOwner());
    Dialogs::PlaceOnScreen(&box, at);
    box.exec();
}
