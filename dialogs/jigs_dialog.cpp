/*
 * Lets the player choose a picture, a difficulty and the grid option for the picture game. The
 * constructor reads the picture library into Choices_ and GameBox in step, so a combo index is
 * also a Choices_ index. Preselect then chooses the entry in play, or the first usable one, and
 * enables OK only when something is chosen. OK copies the chosen entry into
 * Game::PendingPictureChoice and accepts the dialog. SelectGame places the dialog, reports a
 * damaged library before the dialog runs, and returns whether OK closed it.
 */
#include "dialogs/jigs_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include <algorithm>

#include "data/catalogue.h"
#include "data/picture_library.h"
#include "dialogs/dialog_support.h"
#include "dialogs/help_form.h"
#include "dialogs/message_dialog.h"
#include "game/shared_records.h"
#include "view/image_lists.h"
#include "view/picture_file.h"
#include "view/qt_text.h"

namespace {

constexpr int InputLeft = 160;  // design left of the input column
constexpr int InputWidth = 225;
constexpr int IconSize = 32;

// The list order is the difficulty index stored on OK. Preselect maps DifficultyPreset 1..5 onto
// positions 0..4.
const char* const Difficulties[] = {"Normal", "Hard", "Medium", "Very hard", "Crazy"};

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TJigsDlg::TJigsDlg(QWidget* parent) : QDialog(Dialogs::DialogOwner(parent), Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("TJigsDlg"));
    setWindowTitle(QStringLiteral("Select game"));
    Image1 = Named(new QLabel(this), "Image1");
    Label1 = Named(new QLabel(QStringLiteral("Picture name :"), this), "Label1");
    GameBox = Named(new QComboBox(this), "GameBox");
    Label2 = Named(new QLabel(QStringLiteral("Game difficulty :"), this), "Label2");
    DifBox = Named(new QComboBox(this), "DifBox");
    Dialogs::TieLabel(Label1, GameBox);
    Dialogs::TieLabel(Label2, DifBox);
    GridCheck = Named(new QCheckBox(QStringLiteral("Show grid"), this), "GridCheck");
    const Dialogs::TOkCancelHelp buttons = Dialogs::AddOkCancelHelp(this, [this] { BitBtn1Click(); });
    BP = buttons.Panel;
    BitBtn1 = buttons.Ok;
    BitBtn2 = buttons.Cancel;
    BitBtn3 = buttons.Help;

    for (const char* difficulty : Difficulties) DifBox->addItem(QString::fromLatin1(difficulty));
    GameBox->setFixedWidth(InputWidth);
    DifBox->setFixedWidth(InputWidth);
    // ReadPictures must run before Preselect, which searches Choices_. Preselect needs BitBtn1, so
    // the buttons are created first.
    ReadPictures();
    Preselect();
    GridCheck->setChecked(Cat::JIGGRID);

    QPixmap icon;
    GetPictureIcon(icon, QStringLiteral("48"));
    Image1->setPixmap(icon);
    PlaceParts();
}

void TJigsDlg::ReadPictures() {
    if (!Cat::Store) return;
    const PictureLibrary::TLibrary library = PictureLibrary::ReadLibrary(*Cat::Store);
    // A nonzero DamagedSlot means a damaged entry cut the list short. SelectGame reports this with
    // an error message.
    ListCutShort_ = library.DamagedSlot != 0;
    auto* model = qobject_cast<QStandardItemModel*>(GameBox->model());
    for (const PictureLibrary::TEntry& entry : PictureLibrary::PlayableEntries(library)) {
        TChoice choice{PictureLibrary::DisplayLine(entry), entry.File, entry.SizeCode, false};
        // A picture that cannot be shown stays in the list, marked, but cannot
        // be chosen: a game on it would quietly be a symbol game. A board size
        // no board has is a damaged entry, marked as such.
        const bool sizeKnown = entry.HasBoardSize();
        choice.Missing = !sizeKnown || !PictureFile::FitsLevel(Text(entry.File), entry.SizeCode);
        const std::string& mark = sizeKnown ? Cat::PICMISSING : Cat::PICBADSIZE;
        GameBox->addItem(Text(choice.Line) + (choice.Missing ? QLatin1Char(' ') + Text(mark) : QString()));
        // QComboBox's default model is a QStandardItemModel, so the unusable line is greyed and
        // cannot be picked. Choices_ still keeps a matching entry, so indices stay aligned.
        if (choice.Missing && model) model->item(GameBox->count() - 1)->setEnabled(false);
        Choices_.push_back(std::move(choice));
    }
}

void TJigsDlg::Preselect() {
    const QString playing = Text(Cat::JIGNAME);
    // Both passes skip entries marked Missing. The inner loop stops once found is set, so the
    // second pass only runs when the first found nothing.
    int found = -1;
    // Two entries may share a line: the one whose file is in play comes first.
    for (const bool sameFile : {true, false})
        for (std::size_t i = 0; i < Choices_.size() && found < 0; ++i)
            if (!Choices_[i].Missing && Text(Choices_[i].Line).compare(playing, Qt::CaseInsensitive) == 0 &&
                (!sameFile || Choices_[i].File == Cat::JIG))
                found = static_cast<int>(i);
    int difficulty = 0;
    if (found >= 0) {
        // A difficulty outside 1..5 would leave nothing chosen; Normal is the sound default.
        if (Game::DifficultyPreset >= 1 && Game::DifficultyPreset <= 5) difficulty = Game::DifficultyPreset - 1;
    } else {
        // When the game in play is not listed, the first usable entry is chosen and the difficulty
        // stays Normal.
        const auto first = std::find_if(Choices_.begin(), Choices_.end(), [](const TChoice& c) { return !c.Missing; });
        if (first != Choices_.end()) found = static_cast<int>(first - Choices_.begin());
    }
    // If every entry is Missing, found stays −1. The combo then shows nothing and OK stays
    // disabled.
    GameBox->setCurrentIndex(found);
    DifBox->setCurrentIndex(difficulty);
    BitBtn1->setEnabled(found >= 0);
}

void TJigsDlg::PlaceParts() {
    const int boxHeight = GameBox->sizeHint().height();
    const QFontMetrics metrics(font());
    const int label2Width = metrics.horizontalAdvance(Label2->text());
    // The dialog's width follows the difficulty caption. For example, a 100-pixel caption gives
    // 100 + 225 + 32 + 24 = 381, putting the boxes at x 154.
    const int clientWidth = label2Width + InputWidth + IconSize + 24;

    Image1->setGeometry(8, 8, IconSize, IconSize);
    GameBox->setGeometry(clientWidth - InputWidth - 2, 4, InputWidth, boxHeight);
    DifBox->setGeometry(GameBox->x(), GameBox->y() + boxHeight + 4, InputWidth, boxHeight);
    for (auto [label, box] : {std::pair{Label1, GameBox}, std::pair{Label2, DifBox}}) {
        const int labelHeight = label->sizeHint().height();
        const int labelWidth = metrics.horizontalAdvance(label->text());
        // Never left of the icon, however wide the font makes the caption.
        const int left = std::max(IconSize + 12, std::min(InputLeft, box->x()) - labelWidth - 18);
        label->setGeometry(left, box->y() + (boxHeight - labelHeight) / 2, labelWidth + 4, labelHeight);
    }
    GridCheck->setGeometry(GameBox->x(), DifBox->y() + boxHeight + 6, InputWidth, GridCheck->sizeHint().height());
    const Dialogs::TButtonRow row = Dialogs::ButtonRow();
    const int clientHeight = GridCheck->y() + GridCheck->height() + row.Height + 8;
    BP->setGeometry(0, clientHeight - row.Height, clientWidth, row.Height);
    // The size is fixed and recomputed each time, so the dialog always fits its captions and
    // cannot be resized.
    setFixedSize(clientWidth, clientHeight);
}

void TJigsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Layout is repeated on show so that geometry follows the widgets' size hints and font at that
    // moment.
    PlaceParts();
}

void TJigsDlg::BitBtn1Click() {
    const int index = GameBox->currentIndex();
    // Guards against an empty combo, an index beyond Choices_, or a disabled line reached through
    // the keyboard. In these cases the dialog simply stays open.
    if (index < 0 || index >= static_cast<int>(Choices_.size()) || Choices_[index].Missing) return;
    // The entry at the chosen place is played, even where another entry
    // shows the same line.
    const TChoice& chosen = Choices_[index];
    Game::TPictureChoice& choice = Game::PendingPictureChoice;
    choice.PictureFile = chosen.File;
    choice.ShowGrid = GridCheck->isChecked();
    // The current index is −1 only when DifBox has nothing chosen, and it is stored as Normal
    // then.
    choice.DifficultyIndex = std::max(0, DifBox->currentIndex());
    choice.SizeCode = chosen.SizeCode;
    choice.PictureName = Choices_[index].Line;
    choice.Valid = true;
    accept();
}

bool SelectGame(QPoint at, QWidget* owner) {
    TJigsDlg dialog(owner);
    Dialogs::PlaceOnScreen(&dialog, at);
    if (dialog.ListCutShort())
        ShowMessageBox(at, Msg::Error, Text(Cat::PICDAMAGED), &dialog);
    return dialog.exec() == QDialog::Accepted;
}
