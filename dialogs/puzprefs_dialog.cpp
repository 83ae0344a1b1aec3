/*
 * Builds the puzzle preferences dialog, which takes a category, a name and a board size for a user
 * puzzle and checks them on OK. The constructor fills the category list from the level groups. In
 * rename mode it also preloads the fields from Game::PuzzlePrefs and locks the size. LayOut then
 * sizes every widget from the font's metrics. Whenever the name box gains focus, its list is
 * rebuilt from the names already used in the category as typed. EditPuzzlePrefs sets the mode,
 * runs the dialog through ExecModal and copies the entries back into Game::PuzzlePrefs.
 */
#include "dialogs/puzprefs_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "data/catalogue.h"
#include "data/puzzle_names.h"
#include "dialogs/dialog_support.h"
#include "dialogs/help_form.h"
#include "dialogs/message_dialog.h"
#include "dialogs/run_modal.h"
#include "engine/puzzle_catalogue.h"
#include "engine/words.h"
#include "game/shared_records.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace {

constexpr int FontPixels = 13;
constexpr int BoxLeft = 160;
constexpr int BoxWidth = 169;
constexpr int IconSize = 32;
// The name at index k is the one for board size code k + 1.
const char* const SizeNames[] = {"4x6", "6x6", "6x8"};

QLabel* NewLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox* NewBox(QWidget* parent, const char* name, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // Typed texts stay typed texts: Enter must not add them to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(BoxWidth);
    return box;
}

std::string BoxText(const QComboBox* box) { return box->currentText().toStdString(); }

}  // namespace

TPuzprefsDlg::TPuzprefsDlg(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("TPuzprefsDlg"));
    QFont dialogFont = font();
    // A pixel size, unlike a point size, does not scale with the screen's resolution, so the
    // layout's pixel sums hold.
    dialogFont.setPixelSize(FontPixels);
    setFont(dialogFont);

    Image1 = NewLabel(this, "Image1");
    Label1 = NewLabel(this, "Label1");
    CatBox = NewBox(this, "CatBox", true);
    Label2 = NewLabel(this, "Label2");
    NameEdit = NewBox(this, "NameEdit", true);
    Label3 = NewLabel(this, "Label3");
    BoardBox = NewBox(this, "BoardBox", false);
    const Dialogs::TOkCancelHelp buttons = Dialogs::AddOkCancelHelp(this, [this] { OkClick(); });
    BP = buttons.Panel;
    BitBtn1 = buttons.Ok;
    BitBtn2 = buttons.Cancel;
    BitBtn3 = buttons.Help;
    // With auto-default off, Help and Cancel do not take over Enter when they have focus.
    BitBtn3->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    for (const char* size : SizeNames) BoardBox->addItem(QString::fromLatin1(size));
    BoardBox->setCurrentIndex(0);
    Label1->setText(Text(Cat::PZLCATLL) + QStringLiteral(" :"));
    Label2->setText(Text(Cat::PZLNAMLL) + QStringLiteral(" :"));
    Label3->setText(Text(Cat::BRDSZLL) + QStringLiteral(" :"));
    Dialogs::TieLabel(Label1, CatBox);
    Dialogs::TieLabel(Label2, NameEdit);
    Dialogs::TieLabel(Label3, BoardBox);
    for (const std::string& group : Levels::GroupList()) CatBox->addItem(Text(group));
    // No category is preselected: index -1 together with an empty edit text leaves the box blank
    // for a new puzzle.
    CatBox->setCurrentIndex(-1);
    CatBox->setEditText(QString());

    const Game::TPuzzlePrefs& prefs = Game::PuzzlePrefs;
    if (prefs.RenameMode) {
        CatBox->setEditText(Text(prefs.Category));
        NameEdit->setEditText(Text(prefs.Name));
        // Size codes 1 to 3 map to indexes 0 to 2; any other code shows no size.
        BoardBox->setCurrentIndex(prefs.SizeCode >= 1 && prefs.SizeCode <= 3 ? prefs.SizeCode - 1 : -1);
        // Renaming cannot change the board size of an existing puzzle.
        BoardBox->setEnabled(false);
    }
    QPixmap icon;
    GetPictureIcon(icon, QStringLiteral("48"));
    Image1->setPixmap(icon);

    NameEdit->installEventFilter(this);
    // Both the combo box and its line edit are watched, since focus can arrive at either one.
    if (NameEdit->lineEdit()) NameEdit->lineEdit()->installEventFilter(this);

    // The caption holds two titles split by '~': the first for creating, the second for renaming.
    // value() gives an empty title if the second is missing.
    const QStringList captions = Text(Cat::CREPZLTTL).split(u'~', Qt::SkipEmptyParts);
    setWindowTitle(captions.value(prefs.RenameMode ? 1 : 0));
    LayOut();
}

void TPuzprefsDlg::LayOut() {
    const QFontMetrics metrics(font());
    const int boxHeight = CatBox->sizeHint().height();
    const int labelHeight = metrics.height();
    // Centres a label on its box, then lifts it 2 pixels. A box 24 high and a label 16 high give
    // boxTop + 4 - 2 = boxTop + 2.
    const auto labelTop = [&](int boxTop) { return boxTop + (boxHeight - labelHeight) / 2 - 2; };
    const int catTop = 4;
    // The rows are stacked 4 pixels apart. With boxes 24 high, their tops are 4, 32 and 60.
    const int nameTop = catTop + boxHeight + 4;
    const int boardTop = nameTop + boxHeight + 4;
    const int bpHeight = Dialogs::ButtonRow().Height;

    // The widest label decides, so no caption runs under its box.
    int labelWidth = 0;
    for (const QLabel* label : {Label1, Label2, Label3})
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label->text()));
    // The width fits the widest label, a box, the icon and 24 pixels of gaps, or the button row,
    // whichever is wider.
    const int clientWidth = std::max(labelWidth + BoxWidth + IconSize + 24,
                                     Dialogs::ButtonRow().SlotLeft(3));
    const int clientHeight = boardTop + boxHeight + bpHeight + 8;
    // The boxes are right-aligned 2 pixels from the edge, and each label is then placed against
    // its box.
    const int boxLeft = clientWidth - BoxWidth - 2;

    Image1->setGeometry(4, 4, IconSize, IconSize);
    const int boxTops[] = {catTop, nameTop, boardTop};
    QComboBox* boxes[] = {CatBox, NameEdit, BoardBox};
    QLabel* labels[] = {Label1, Label2, Label3};
    for (int k = 0; k < 3; ++k) {
        boxes[k]->setGeometry(boxLeft, boxTops[k], BoxWidth, boxHeight);
        const int width = metrics.horizontalAdvance(labels[k]->text());
        // Each label starts 12 pixels left of its box and is 4 wider than its text, so it ends 8
        // pixels before the box.
        labels[k]->setGeometry(boxLeft - width - 12, labelTop(boxTops[k]), width + 4, labelHeight);
    }
    BP->setGeometry(0, clientHeight - bpHeight, clientWidth, bpHeight);
    setFixedSize(clientWidth, clientHeight);
}

int TPuzprefsDlg::SizeCode() const {
    const int index = BoardBox->currentIndex();
    // Indexes 0 to 2 become codes 1 to 3; -1, meaning nothing is chosen, stays -1.
    return index >= 0 && index < 3 ? index + 1 : -1;
}

void TPuzprefsDlg::FillNameList() {
    // The names already used in the category typed, each once.
    const QString typed = NameEdit->currentText();
    // Signals are blocked so that rebuilding the list reports no text or index changes.
    NameEdit->blockSignals(true);
    NameEdit->clear();
    QStringList names;
    for (const auto& [p, l] : Levels::LevelList(BoxText(CatBox))) {
        const QString name = Text(Levels::DescribeLevel(p, l).Name);
        // The comparison ignores case, so "Alpha" and "alpha" appear once, under the spelling met
        // first.
        if (!names.contains(name, Qt::CaseInsensitive)) names.push_back(name);
    }
    NameEdit->addItems(names);
    NameEdit->setCurrentIndex(-1);
    NameEdit->setEditText(typed);
    NameEdit->blockSignals(false);
}

bool TPuzprefsDlg::eventFilter(QObject* watched, QEvent* event) {
    // The list is rebuilt on each focus, so it matches whatever category is typed at that moment.
    if (event->type() == QEvent::FocusIn && (watched == NameEdit || watched == NameEdit->lineEdit()))
        FillNameList();
    return QDialog::eventFilter(watched, event);
}

void TPuzprefsDlg::OkClick() {
    using PuzzleNames::TCheck;
    const TCheck check = PuzzleNames::CheckEntry(BoxText(CatBox), BoxText(NameEdit), SizeCode(),
                                                 Game::PuzzlePrefs.RenameMode, Game::PuzzlePrefs.Name);
    const std::string* message = nullptr;
    // Only Ok closes the dialog; every other result picks a message and leaves the dialog open.
    switch (check) {
    case TCheck::Ok: accept(); return;
    case TCheck::Incomplete: message = &Cat::CATEMPMSG; break;
    case TCheck::LineBreak: message = &Cat::LINEBREAKMSG; break;
    case TCheck::Separator: message = &Cat::PZLSEPMSG; break;
    case TCheck::NameTaken: message = &Cat::SAMEMSG; break;
    }
    const QRect outer = frameGeometry();
    // The frame's extra width and height over the client area, plus 6, are added to the frame's
    // corner to place the message.
    const QPoint at(outer.x() + (outer.width() - width()) + 6, outer.y() + (outer.height() - height()) + 6);
    ShowMessageBox(at, Msg::Error, Text(*message), this);
    // Focus goes back to the name box so the entry can be corrected.
    NameEdit->setFocus(Qt::OtherFocusReason);
}

bool EditPuzzlePrefs(QPoint at, bool rename) {
    Game::TPuzzlePrefs& prefs = Game::PuzzlePrefs;
    prefs.RenameMode = rename;
    TPuzprefsDlg dialog(Dialogs::DialogOwner());
    Dialogs::PlaceOnScreen(&dialog, at);
    const bool ok = Dialogs::ExecModal(dialog) == QDialog::Accepted;
    // These copies run after Cancel too, so the caller must check the returned result before
    // trusting PuzzlePrefs.
    prefs.SizeCode = dialog.SizeCode();
    prefs.Name = PuzzleNames::Normalised(BoxText(dialog.NameEdit));
    prefs.Category = PuzzleNames::Normalised(BoxText(dialog.CatBox));
    // The number is looked up from the normalised category and name, the same strings that are
    // stored.
    prefs.Number = PuzzleNames::PuzzleNumberOf(prefs.Category, prefs.Name);
    return ok;
}
