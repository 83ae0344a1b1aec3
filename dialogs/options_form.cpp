/*
 * Builds the options dialog by hand with fixed pixel geometry, loads the stored settings into its
 * controls each time it is shown, and on OK writes them back to Cat::Store and flushes it. The
 * constructor creates every control and wires OK to BitBtn1Click. It then places each widget by
 * arithmetic on the constants below and ends by fixing the dialog's size. BitBtn1Click writes all
 * settings, reports a failed flush in a message box and accepts either way. EditOptions builds a
 * dialog, places it and runs it modally.
 */
#include "dialogs/options_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

#include "data/catalogue.h"
#include "dialogs/dialog_support.h"
#include "dialogs/help_form.h"
#include "dialogs/message_dialog.h"
#include "engine/words.h"
#include "view/qt_text.h"

namespace {

constexpr int Margin = 8;
constexpr int SliderWidth = 96;
constexpr int CaptionWidth = 64;  // StepL, DelayL
constexpr int RowHeight = 36;
constexpr int RadioHeight = 22;

// The page step equals the tick interval, so Page Up, Page Down and clicks on the groove move the
// slider one tick at a time.
QSlider* NewSlider(QWidget* parent, const char* name, int low, int high, int tick) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(low, high);
    slider->setTickInterval(tick);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(tick);
    return slider;
}

}  // namespace

TOptForm::TOptForm(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("TOptForm"));
    setWindowTitle(Text(Cat::OPTIONSCAPTION));

    MP = Dialogs::NewPanel(this, "MP");
    SpeedGroup = new QGroupBox(QLatin1Char(' ') + Text(Cat::SPEEDGRPN) + QLatin1Char(' '), MP);
    SpeedGroup->setObjectName(QStringLiteral("SpeedGroup"));
    StepL = new QLabel(Text(Cat::STEPTTL) + QStringLiteral(" :"), SpeedGroup);
    StepL->setObjectName(QStringLiteral("StepL"));
    DelayL = new QLabel(Text(Cat::DELAYTTL) + QStringLiteral(" :"), SpeedGroup);
    DelayL->setObjectName(QStringLiteral("DelayL"));
    StepMove = NewSlider(SpeedGroup, "StepMove", Cat::ShortestStep, Cat::LongestStep, 2);
    DelayMove = NewSlider(SpeedGroup, "DelayMove", Cat::ShortestPause, Cat::LongestPause, 7);
    // Each slider is named by its own caption, not by the group's.
    Dialogs::TieLabel(StepL, StepMove);
    Dialogs::TieLabel(DelayL, DelayMove);

    WinPos = new QGroupBox(QLatin1Char(' ') + Text(Cat::WINPOSGRPN) + QLatin1Char(' '), MP);
    WinPos->setObjectName(QStringLiteral("WinPos"));
    WinPosItems = new QButtonGroup(WinPos);
    // radioWidth collects the widest size hint among the position choices, and that width later
    // decides how wide the WinPos group is.
    int radioWidth = 0;
    int index = 0;
    // Button ids run 0, 1, 2 in caption order, so a checked id is the index stored under WINPOS.
    for (const std::string& choice : Words::Split(Cat::WINPOSITMS, ',')) {
        auto* radio = new QRadioButton(Text(choice), WinPos);
        radio->setObjectName(QStringLiteral("WinPos_%1").arg(index));
        WinPosItems->addButton(radio, index++);
        radioWidth = std::max(radioWidth, radio->sizeHint().width());
    }

    ZoomGroup = new QGroupBox(QLatin1Char(' ') + Text(Cat::ZOOMGRPN) + QLatin1Char(' '), MP);
    ZoomGroup->setObjectName(QStringLiteral("ZoomGroup"));
    ZoomItems = new QButtonGroup(ZoomGroup);
    const std::vector<std::string> zoomCaptions = Words::Split(Cat::ZOOMITMS, ',');
    // Only as many zoom radios are made as both ZoomChoices and the captions allow; extra captions
    // or extra choices are dropped. Each button's id is its zoom percent, such as 150, not its
    // position.
    for (std::size_t k = 0; k < std::size(ZoomChoices) && k < zoomCaptions.size(); ++k) {
        auto* radio = new QRadioButton(Text(zoomCaptions[k]), ZoomGroup);
        radio->setObjectName(QStringLiteral("Zoom_%1").arg(ZoomChoices[k]));
        ZoomItems->addButton(radio, ZoomChoices[k]);
    }

    Panel2 = Dialogs::NewPanel(MP, "Panel2");
    RestLast = new QCheckBox(Text(Cat::RSTLSTGRPN), Panel2);
    RestLast->setObjectName(QStringLiteral("RestLast"));
    ShowTimer = new QCheckBox(Text(Cat::TIMERCHK), Panel2);
    ShowTimer->setObjectName(QStringLiteral("ShowTimer"));

    // OK runs BitBtn1Click rather than a plain accept, so the settings are written before the
    // dialog closes.
    const Dialogs::TOkCancelHelp buttons = Dialogs::AddOkCancelHelp(this, [this] { BitBtn1Click(); });
    BP = buttons.Panel;
    BitBtn1 = buttons.Ok;
    BitBtn2 = buttons.Cancel;
    BitBtn3 = buttons.Help;

    // Layout: the speeds on the left, the positions on the right, the check
    // box under both, the button row at the bottom.
    const int speedWidth = Margin + CaptionWidth + SliderWidth + Margin;
    // 24 pixels for the group title plus one RowHeight per slider: 24 + 2 * 36 = 96. With the
    // constants, speedWidth is 8 + 64 + 96 + 8 = 176.
    const int speedHeight = 24 + 2 * RowHeight;
    SpeedGroup->setGeometry(Margin, Margin, speedWidth, speedHeight);
    StepL->setGeometry(Margin, 24, CaptionWidth - 4, 20);
    DelayL->setGeometry(Margin, 24 + RowHeight, CaptionWidth - 4, 20);
    for (QLabel* caption : {StepL, DelayL}) caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StepMove->setGeometry(Margin + CaptionWidth, 20, SliderWidth, 30);
    DelayMove->setGeometry(Margin + CaptionWidth, 20 + RowHeight, SliderWidth, 30);

    const int items = static_cast<int>(WinPosItems->buttons().size());
    // Never narrower than 140 pixels. For example, a widest radio of 130 gives max(140, 130 + 16)
    // = 146.
    const int posWidth = std::max(140, radioWidth + 2 * Margin);
    // Tall enough for every radio, but never shorter than the speed group, so both groups share a
    // top and a bottom. Three radios need 24 + 66 + 8 = 98, which beats 96.
    const int posHeight = std::max(speedHeight, 24 + items * RadioHeight + Margin);
    // The group starts at 2 * Margin + speedWidth = 192, one margin to the right of the speed
    // group.
    WinPos->setGeometry(2 * Margin + speedWidth, Margin, posWidth, posHeight);
    // Each radio's row is taken from its button id, so the rows follow the caption order.
    for (QAbstractButton* radio : WinPosItems->buttons())
        radio->setGeometry(Margin, 22 + WinPosItems->id(radio) * RadioHeight, posWidth - 2 * Margin, RadioHeight);

    const Dialogs::TButtonRow row = Dialogs::ButtonRow();
    // The client width must hold both groups and their three margins, or the button row's three
    // slots, whichever is wider.
    const int clientWidth = std::max(3 * Margin + speedWidth + posWidth, row.SlotLeft(3));
    // The zoom's choices side by side in a group as wide as the two above.
    const int zoomTop = 2 * Margin + posHeight;
    // This works out to Margin + speedWidth + posWidth, so the zoom group ends where WinPos ends.
    // With posWidth 146, that is 8 + 176 + 146 = 330.
    const int zoomWidth = 2 * Margin + speedWidth + posWidth - Margin;
    ZoomGroup->setGeometry(Margin, zoomTop, zoomWidth, 24 + RadioHeight + Margin);
    // Taking at least 1 keeps the division below from dividing by zero when no zoom radio was
    // made.
    const int zoomItems = std::max<int>(1, static_cast<int>(ZoomItems->buttons().size()));
    // For example, (330 - 16) / 3 = 104 pixels for each zoom choice.
    const int zoomSlot = (zoomWidth - 2 * Margin) / zoomItems;
    int slot = 0;
    for (QAbstractButton* radio : ZoomItems->buttons())
        radio->setGeometry(Margin + slot++ * zoomSlot, 22, zoomSlot, RadioHeight);

    // The check boxes start one margin below the zoom group, whose height was set just above as 24
    // + 22 + 8 = 54.
    const int checkTop = zoomTop + ZoomGroup->height() + Margin;
    Panel2->setGeometry(0, checkTop, clientWidth, 52);
    RestLast->setGeometry(Margin + 2, 2, clientWidth - 2 * Margin, 24);
    ShowTimer->setGeometry(Margin + 2, 26, clientWidth - 2 * Margin, 24);
    // MP ends at the bottom of Panel2, and BP sits right under MP, so the fixed size is the sum of
    // their heights.
    MP->setGeometry(0, 0, clientWidth, checkTop + Panel2->height());

    BP->setGeometry(0, MP->height(), clientWidth, row.Height);
    setFixedSize(clientWidth, MP->height() + BP->height());
}

void TOptForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Settings are read after the base show, so the controls reflect the store as it stands at the
    // moment of showing, not at construction.
    ShowSettings();
    StepMove->setFocus(Qt::OtherFocusReason);
}

void TOptForm::ShowSettings() {
    // Values outside a slider's range show clamped, and OK writes what is shown.
    StepMove->setValue(Cat::SettingNumber("DELTAMOVE"));
    DelayMove->setValue(Cat::SettingNumber("SMOOTH"));
    // WINPOS may hold -1, which SelectWinPos shows as no choice selected.
    SelectWinPos(Cat::SettingNumber("WINPOS"));
    RestLast->setChecked(Cat::Store->ReadBool("LASTGAME"));
    ShowTimer->setChecked(Cat::Store->ReadBool("SHOWTIMER"));
    // A damaged or missing zoom shows as the plain size, as the game uses it.
    QAbstractButton* zoom = ZoomItems->button(Cat::Bounded("ZOOM", Cat::SettingNumber("ZOOM")));
    if (!zoom) zoom = ZoomItems->button(ZoomChoices[0]);
    // This second check covers a zoom group with no buttons at all.
    if (zoom) zoom->setChecked(true);
}

void TOptForm::SelectWinPos(int index) {
    const int count = static_cast<int>(WinPosItems->buttons().size());
    // An empty group has nothing to select or clear.
    if (count == 0) return;
    if (index < 0) {
        // A negative choice selects none.
        WinPosItems->setExclusive(false);
        for (QAbstractButton* radio : WinPosItems->buttons()) radio->setChecked(false);
        WinPosItems->setExclusive(true);
        return;
    }
    // An index past the end selects the last choice. With three choices, 7 selects id 2.
    WinPosItems->button(std::min(index, count - 1))->setChecked(true);
}

void TOptForm::BitBtn1Click() {
    TEncriptor& store = *Cat::Store;
    store.WriteInteger("DELTAMOVE", StepMove->value());
    store.WriteInteger("SMOOTH", DelayMove->value());
    store.WriteInteger("WINPOS", WinPosItems->checkedId());  // -1 when none is chosen
    store.WriteBool("LASTGAME", RestLast->isChecked());
    store.WriteBool("SHOWTIMER", ShowTimer->isChecked());
    // The zoom is written only when a choice is checked. checkedId is -1 otherwise, and the stored
    // zoom is then left as it was.
    if (ZoomItems->checkedId() > 0) store.WriteInteger("ZOOM", ZoomItems->checkedId());
    try {
        // Flush can throw a std::exception. It is caught here so the dialog still closes after the
        // message.
        store.Flush(false);
    } catch (const std::exception& failure) {
        // The store is back to what the file holds, so nothing of this is
        // written later either; the player learns the changes were not kept.
        ShowMessageBox(pos(), Msg::Error, Text(Cat::SAVEFAILMSG).arg(QString::fromLocal8Bit(failure.what())), this);
    }
    // accept runs whether or not the save succeeded, so OK always closes the dialog.
    accept();
}

bool EditOptions(QPoint at) {
    // The dialog lives on the stack for the duration of the single exec call.
    TOptForm dialog(Dialogs::DialogOwner());
    Dialogs::PlaceOnScreen(&dialog, at);
    return dialog.exec() == QDialog::Accepted;
}
