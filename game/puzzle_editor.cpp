// The puzzle builder: create, edit, rename, save, drop and delete a user
// puzzle, composing button groups on the board with the builder palette, and
// sharing user puzzles as files.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "data/catalogue.h"
#include "data/puzzle_share.h"
#include "data/user_puzzles.h"
#include "dialogs/bldmnu_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/puzprefs_dialog.h"
#include "engine/mixing.h"
#include "engine/puzzle_catalogue.h"
#include "engine/words.h"
#include "game/platform.h"
#include "game/puz1.h"
#include "game/shared_records.h"
#include "view/board_view.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace {

// Shown while the palette is open; a fixed text, not one of the catalogue.
const std::string SelectCommandText = "Select a command ...";

// True when some button in rows 1 to Rows-1 and columns 1 to Cols-1 holds at least one tile, that
// is, carries a group; a board whose buttons all have empty Tiles gives false.
bool AnyGroup(const TBoard& board) {
    for (int r = 1; r < board.Rows; ++r)
        for (int c = 1; c < board.Cols; ++c)
            if (!board.Button(r, c)->Tiles.empty()) return true;
    return false;
}

}  // namespace

// Falls back to the catalogue's DEFAHINT whenever Builder.DefaultHint is empty, which
// PaletteComplete and PaletteDelete make it; the palette and PaletteCreate put their own texts
// there instead.
const std::string& TPuz1::DefaultHintText() const {
    // A new player's game in play shows the first steps instead.
    if (Memory.FirstSteps && Builder.BuilderMode == 0 && !DemoActive)
        return Cat::SWAPER ? Cat::FIRSTSWAPTXT : Cat::FIRSTSTEPTXT;
    return Builder.DefaultHint.empty() ? Cat::DEFAHINT : Builder.DefaultHint;
}

// Called after each store change that adds, renames or removes a user puzzle, so the grouping menu
// is cleared and built again after that change.
void TPuz1::RebuildGameMenu() {
    ClearGameMenu();
    BuildGameMenu(Cat::GROUPINGMENU);
}

// ---- menu commands ------------------------------------------------------------

void TPuz1::GameItemClick() {
    if (Builder.BuilderMode != 0) UpdateSaveState();
}

// SavePuzzleItemClick and BuilderButtonClick call this too; the enabled state it sets is the guard
// SavePuzzleItemClick checks before writing.
void TPuz1::UpdateSaveState() {
    // Save is offered once a button has a group and something changed; not
    // while a group is half composed, whose picks a save would drop.
    SavePuzzleItem->setEnabled(Builder.BuilderMode == 1 && Builder.BuilderModified && CurrentBoard &&
                               AnyGroup(*CurrentBoard));
}

// Works only outside picture mode, the builder, a demo and an animation. A non-zero Number from
// the prefs dialog is used as it is; otherwise FindFreePuzzleNumber supplies one, and 0 from it
// means no number is left.
void TPuz1::CreatePuzzleItemClick() {
    if (Levels::PictureMode || Builder.BuilderMode != 0 || DemoActive || Animating) return;
    if (!EditPuzzlePrefs(DialogAnchor(), false)) return;
    const Game::TPuzzlePrefs& prefs = Game::PuzzlePrefs;
    const int number = prefs.Number != 0 ? prefs.Number : UserPuzzles::FindFreePuzzleNumber();
    // Nothing is ever filed under 0.
    if (number == 0) {
        ShowMessage(Msg::Error, Cat::PZLFULLMSG);
        return;
    }
    SetUpGame(number, prefs.SizeCode, false, true, false, false);
    // SetUpGame may leave the builder off, so the status panel says New only when building began.
    if (Builder.BuilderMode != 0) StatusPanel1->setText(QStringLiteral("New"));
}

void TPuz1::EditPuzzleItemClick() {
    // Only user puzzles, those numbered from Cat::FirstUserPuzzle up, can be edited; the level in
    // play is opened in the builder under its own number and level.
    if (Levels::PictureMode || Builder.BuilderMode != 0 || DemoActive || Levels::CurrentPuzzle < Cat::FirstUserPuzzle)
        return;
    Game::PuzzlePrefs.Category.clear();
    Game::PuzzlePrefs.Name.clear();
    SetUpGame(Levels::CurrentPuzzle, Levels::CurrentLevel, false, true, false, false);
    if (Builder.BuilderMode != 0) StatusPanel1->setText(QStringLiteral("Edt"));
}

void TPuz1::RenamePuzzleItemClick() {
    const int puzzle = Levels::CurrentPuzzle;
    const int level = Levels::CurrentLevel;
    if (Levels::PictureMode || Builder.BuilderMode != 0 || DemoActive || puzzle < Cat::FirstUserPuzzle) return;
    Game::TPuzzlePrefs& prefs = Game::PuzzlePrefs;
    // The stored entry for this level holds category and name as '~'-separated words 1 and 2; they
    // prefill the dialog, which the true argument opens in rename mode.
    const std::string entry = Cat::Store->ReadString(UserPuzzles::LevelKey(puzzle, level));
    prefs.Category = Words::Word(entry, 1, '~');
    prefs.Name = Words::Word(entry, 2, '~');
    prefs.SizeCode = level;
    if (!EditPuzzlePrefs(DialogAnchor(), true)) return;

    UserPuzzles::TRenameResult result;
    // A copy of the store's lines from before the change goes to ReportStoreFailure if RenameLevel
    // throws.
    const std::vector<std::string> before = Cat::Store->Lines();
    try {
        // The number RenameLevel reports back, which can differ from the old one, becomes the
        // current puzzle.
        result = UserPuzzles::RenameLevel(puzzle, level, prefs.Category, prefs.Name, prefs.Number);
    } catch (const std::exception& failure) {
        ReportStoreFailure(failure, before);
        return;
    }
    // Each refusal has its own message except NoSuchLevel, which leaves quietly; only Done goes on
    // to update the menu and the title.
    switch (result.Result) {
    case UserPuzzles::TResult::Done: break;
    case UserPuzzles::TResult::LevelTaken: ShowMessage(Msg::Error, Cat::RENTAKENMSG); return;
    case UserPuzzles::TResult::BadText: ShowMessage(Msg::Error, Cat::PZLSEPMSG); return;
    case UserPuzzles::TResult::BadNumber: ShowMessage(Msg::Error, Cat::PZLFULLMSG); return;
    case UserPuzzles::TResult::NoSuchLevel: return;
    }
    Levels::CurrentPuzzle = result.Number;
    RebuildGameMenu();
    // The window title is made again from the current puzzle's description so it follows the
    // rename.
    setWindowTitle(Text(Cat::PRODUCT + " [" + Levels::DescribeLevel(Levels::CurrentPuzzle, level).Title + "]"));
    UpdateMenuStates();
}

void TPuz1::DropPuzzleItemClick() {
    // Dropping works only inside the builder and not during an animation; MayAbandonGame lets the
    // player keep the work. The builder is left by setting up PreviousPuzzle and PreviousLevel
    // again.
    if (Builder.BuilderMode == 0 || Animating) return;
    if (!MayAbandonGame()) return;
    View::GameIdle = true;
    SetUpGame(PreviousPuzzle, PreviousLevel, false, false, false, false);
}

void TPuz1::SavePuzzleItemClick() {
    if (Builder.BuilderMode == 0 || !CurrentBoard) return;
    // The menu item's state is worked out again here rather than taken as it stands, so a
    // half-composed group or an unchanged board is never saved.
    UpdateSaveState();
    if (!SavePuzzleItem->isEnabled()) return;
    // A board that Levels::CanBeMixed rejects is saved only when the player confirms.
    if (!Levels::CanBeMixed(*CurrentBoard) && !ShowMessage(Msg::Confirmation, Cat::NOMIXSAVEMSG)) return;

    UserPuzzles::TResult result = UserPuzzles::TResult::BadNumber;
    const std::vector<std::string> before = Cat::Store->Lines();
    try {
        result = UserPuzzles::SaveLevel(Levels::CurrentPuzzle, Levels::CurrentLevel, Builder.PuzzleCategory,
                                        Builder.PuzzleName, *CurrentBoard);
    } catch (const std::exception& failure) {
        // The builder stays open with the work, so the player can try again.
        ReportStoreFailure(failure, before);
        return;
    }
    if (result == UserPuzzles::TResult::BadText) {
        ShowMessage(Msg::Error, Cat::PZLSEPMSG);
        return;
    }
    // Any other result returns without a message and leaves the builder open with the work.
    if (result != UserPuzzles::TResult::Done) return;
    RebuildGameMenu();
    View::GameIdle = true;
    SetUpGame(0, 0, false, false, false, false);
}

void TPuz1::DeletePuzzleItemClick() {
    // Deleting needs a user puzzle in play outside the builder, a demo and an animation, and the
    // player's confirmation.
    if (Builder.BuilderMode != 0 || DemoActive || Animating || Levels::CurrentPuzzle < Cat::FirstUserPuzzle) return;
    if (!ShowMessage(Msg::Confirmation, Cat::DELBLDTXT)) return;
    const std::vector<std::string> before = Cat::Store->Lines();
    try {
        UserPuzzles::DeleteLevel(Levels::CurrentPuzzle, Levels::CurrentLevel);
    } catch (const std::exception& failure) {
        ReportStoreFailure(failure, before);
        return;
    }
    RebuildGameMenu();
    View::GameIdle = true;
    // The deleted level cannot be played any more, so play moves to puzzle 1, level 1.
    SetUpGame(1, 1, false, false, false, false);
}

// ---- the palette --------------------------------------------------------------

void TPuz1::BuilderButtonClick(QWidget* sender, Qt::MouseButton mouse) {
    // Only a left click on a board button in builder mode opens the palette.
    if (mouse != Qt::LeftButton || !CurrentBoard || Builder.BuilderMode == 0 || !sender) return;
    TBtn* button = View::ButtonOfControl(*CurrentBoard, sender);
    if (!button) return;
    // The palette opens on the centre of the button clicked.
    const QPoint at = sender->mapToGlobal(QPoint(sender->width() / 2, sender->height() / 2)) - QPoint(1, 1);
    int mode = Palette::DeleteMode;
    // A button with a group, or no tiles picked yet, gets the delete palette over its group; an
    // empty button with picks waiting gets Create in mode 1 and Complete in mode 2.
    if (!button->Tiles.empty() || Builder.GroupSelection == TBuilder::NothingPicked) {
        Builder.PaletteOnGroup = true;
    } else {
        Builder.PaletteOnGroup = false;
        mode = Builder.BuilderMode == 1 ? Palette::CreateMode : Palette::CompleteMode;
    }
    // The hint in force is kept so the default branch can put it back; while the palette is open
    // the status line shows SelectCommandText.
    const std::string remembered = Builder.DefaultHint;
    Builder.DefaultHint = SelectCommandText;
    ShowStatus(DefaultHintText());

    switch (ChooseBuilderCommand(at, mode)) {
    case Palette::Create: PaletteCreate(button); break;
    case Palette::Complete: PaletteComplete(button); break;
    case Palette::Delete: PaletteDelete(button); break;
    // Any other answer unhighlights the group and restores the remembered hint.
    default:
        Builder.PaletteOnGroup = false;
        if (!button->Tiles.empty()) GroupHighlight(button, false, View::GameIdle);
        Builder.DefaultHint = remembered;
        ShowStatus(DefaultHintText());
        break;
    }
    UpdateSaveState();
}

void TPuz1::SetBuilderImages(TBtn* button, const QString& code) {
    // Only buttons whose control is a TCustBtn get new images; the code picks them, and clicks and
    // hovers on the button come back to BuilderButtonClick and ButtonHover.
    auto* control = dynamic_cast<TCustBtn*>(button->Control);
    if (!control) return;
    control->SetImages(
        code, false, [this](QWidget* sender, Qt::MouseButton mouse) { BuilderButtonClick(sender, mouse); },
        [this](QWidget* sender, bool entering) { ButtonHover(sender, entering); });
}

// Starts composing a group on button: the buttons are locked, picks start empty, and mode 2 lets
// TileClick pick tiles until Complete or Delete is chosen.
void TPuz1::PaletteCreate(TBtn* button) {
    // Only the composed button answers while its group is composed.
    View::SetButtonsLocked(*CurrentBoard, BoardPanel, true);
    // A button locked under the pointer would keep its hover picture.
    for (TCustBtn* control : BoardPanel->findChildren<TCustBtn*>()) control->ShowNormal();
    SetBuilderImages(button, QStringLiteral("58"));
    Builder.ComposedButton = button;
    Builder.GroupSelection = TBuilder::NothingPicked;
    Builder.DefaultHint = Cat::CREHINT;
    ShowStatus(DefaultHintText());
    Builder.BuilderModified = true;
    Builder.BuilderMode = 2;
}

// Ends composing: the group highlight goes, the buttons are unlocked, the picks become the
// button's Tiles and mode 1 returns; an empty DefaultHint brings DEFAHINT back.
void TPuz1::PaletteComplete(TBtn* button) {
    Builder.PaletteOnGroup = false;
    if (!button->Tiles.empty()) GroupHighlight(button, false, View::GameIdle);
    View::SetButtonsLocked(*CurrentBoard, BoardPanel, false);
    CommitSelection(button);
    SetBuilderImages(button, QStringLiteral("5C"));
    Builder.DefaultHint.clear();
    ShowStatus(DefaultHintText());
    Builder.BuilderModified = true;
    Builder.BuilderMode = 1;
}

void TPuz1::PaletteDelete(TBtn* button) {
    Builder.PaletteOnGroup = false;
    if (!button->Tiles.empty()) GroupHighlight(button, false, View::GameIdle);
    // Committing first gives the picked tiles their unpicked look again.
    CommitSelection(button);
    View::SetButtonsLocked(*CurrentBoard, BoardPanel, false);
    SetBuilderImages(button, QStringLiteral("54"));
    // CommitSelection has just added the picks to Tiles, so this clear drops them together with
    // the old group and the button ends with no tiles.
    button->Tiles.clear();
    Builder.DefaultHint.clear();
    ShowStatus(DefaultHintText());
    Builder.BuilderModified = true;
    Builder.BuilderMode = 1;
}

// Entries are two characters, a row digit then a column digit, as TileClick makes them: row 3,
// column 4 gives "34" and Tile(3, 4). Entries of any other length are skipped, and a position with
// no tile adds nothing.
void TPuz1::CommitSelection(TBtn* button) {
    // The group's ring order is the picking order.
    for (const std::string& entry : Builder.PickedTiles()) {
        if (entry.size() != 2) continue;
        if (TCustBvl* frame = View::FrameOfCell(BoardPanel, Text(entry))) {
            if (frame->Image) {
                QPixmap icon;
                GetTileIcon(icon, QStringLiteral("30"));
                frame->Image->setPixmap(icon);
            }
            frame->SetSelected(false);
        }
        if (TPnt* tile = CurrentBoard->Tile(entry[0] - '0', entry[1] - '0')) button->Tiles.push_back(tile);
    }
    // Clearing the selection and ComposedButton ends the group being composed.
    Builder.GroupSelection.clear();
    Builder.ComposedButton = nullptr;
}

// ---- picking tiles -------------------------------------------------------------

void TPuz1::TileClick(QWidget* sender) {
    // Tiles are picked while a group is composed; otherwise clicks do nothing.
    if (Builder.BuilderMode != 2 || !CurrentBoard) return;
    // The sender is a frame or a picture inside one; a picture stands for its frame.
    TCustBvl* frame = qobject_cast<TCustBvl*>(sender);
    if (auto* picture = qobject_cast<TCustImg*>(sender)) frame = picture->Frame;
    int row = 0, col = 0;
    if (!frame || !View::PositionOfControl(frame, row, col)) return;
    // The entry is row then column as text, e.g. row 2, column 5 gives "25", the form
    // CommitSelection reads back.
    const std::string entry = std::to_string(row) + std::to_string(col);
    frame->SetSelected(true);
    QPixmap icon;
    // The tile's icon follows its selected state, and the pick is added to or removed from the
    // builder's picks to match.
    GetTileIcon(icon, frame->Selected ? QStringLiteral("31") : QStringLiteral("30"));
    if (frame->Image) frame->Image->setPixmap(icon);
    if (frame->Selected)
        Builder.Pick(entry);
    else
        Builder.Unpick(entry);
}

// In mode 1 the hint tells whether the button has a group to edit; while composing, the composed
// button gets COMPHINT and every other button CREHINT.
void TPuz1::BuilderButtonHoverText(TBtn* button, QWidget* sender) {
    if (Builder.BuilderMode == 1)
        ShowStatus(button && !button->Tiles.empty() ? Cat::EDITHINT : Cat::BLDHINT);
    else
        ShowStatus(Builder.ComposedButton && sender == dynamic_cast<QWidget*>(Builder.ComposedButton->Control)
                       ? Cat::COMPHINT
                       : Cat::CREHINT);
}

// Over a tile the status asks for a pick and the cursor becomes a pointing hand; leaving restores
// both.
void TPuz1::BuilderTileHover(QWidget* sender, bool entering) {
    if (entering) {
        ShowStatus(Cat::SELHINT);
        if (sender) sender->setCursor(Qt::PointingHandCursor);
    } else {
        ShowStatus(DefaultHintText());
        if (sender) sender->unsetCursor();
    }
}

// ---- sharing puzzles -------------------------------------------------------------

void TPuz1::ExportPuzzleItemClick() {
    const int puzzle = Levels::CurrentPuzzle;
    if (Levels::PictureMode || Builder.BuilderMode != 0 || DemoActive || puzzle < Cat::FirstUserPuzzle) return;
    const QString suffix = QString::fromLatin1(PuzzleShare::FileSuffix);
    // The name suggests the file; a "/" in it must not lead into another folder.
    QString name = Text(Levels::DescribeLevel(puzzle, Levels::CurrentLevel).Name);
    name.replace(u'/', u'-');
    // The suggestion lies in the home folder, e.g. a puzzle named "A/B" is offered as "A-B"
    // followed by the share suffix.
    const QString suggested = QDir::home().filePath(name + suffix);
    QString path = Platform::ChooseSaveFile(this, Text(Cat::EXPPZLTTL), suggested,
                                            Text(Cat::PZLFILETYPE) + QStringLiteral(" (*") + suffix + ")");
    if (path.isEmpty()) return;
    // The suffix is added only when the chosen name has none: "cats" gets it, while "cats.txt" is
    // written as chosen.
    if (QFileInfo(path).suffix().isEmpty()) path += suffix;
    const PuzzleShare::TOutcome outcome = PuzzleShare::ExportFile(puzzle, path.toStdString());
    if (outcome.Ok())
        ShowMessageBox(DialogAnchor(), Msg::Information, Filled(Cat::EXPDONEMSG, QDir::toNativeSeparators(path)), this);
    else
        ShowMessageBox(DialogAnchor(), Msg::Error, Filled(Cat::EXPFAILMSG, Text(outcome.Detail)), this);
}

void TPuz1::ImportPuzzleItemClick() {
    if (Levels::PictureMode || Builder.BuilderMode != 0 || DemoActive) return;
    // A read-only store cannot take a puzzle, so the player is told before any file is chosen.
    if (Cat::Store->ReadOnly()) {
        ShowMessage(Msg::Information, Cat::KEEPNONEMSG);
        return;
    }
    const QString suffix = QString::fromLatin1(PuzzleShare::FileSuffix);
    const QString path = Platform::ChooseOpenFile(this, Text(Cat::IMPPZLTTL), QDir::homePath(),
                                                  Text(Cat::PZLFILETYPE) + QStringLiteral(" (*") + suffix + ")");
    if (path.isEmpty()) return;
    ImportPuzzleFile(path);
}

// Returns the imported puzzle's number, or 0 when the store write threw or ImportFile reported an
// error; every outcome but the throw ends in one message box, and the menu is rebuilt only on
// success.
int TPuz1::ImportPuzzleFile(const QString& path) {
    PuzzleShare::TOutcome outcome;
    const std::vector<std::string> before = Cat::Store->Lines();
    try {
        outcome = PuzzleShare::ImportFile(path.toStdString());
    } catch (const std::exception& failure) {
        ReportStoreFailure(failure, before);
        return 0;
    }
    using PuzzleShare::TError;
    QString message;
    switch (outcome.Error) {
    case TError::None:
        RebuildGameMenu();
        message = Filled(Cat::IMPDONEMSG, Text(outcome.Name));
        break;
    case TError::Malformed:
        // A malformed file is reported with the line ImportFile stopped at and its detail.
        message = Filled(Cat::IMPLINEMSG, QString::number(outcome.Line), Text(outcome.Detail));
        break;
    case TError::Unreadable:
    case TError::NoPuzzle: message = Filled(Cat::IMPFILEMSG, Text(outcome.Detail)); break;
    case TError::Incomplete: message = Text(Cat::CATEMPMSG); break;
    case TError::Separator: message = Text(Cat::PZLSEPMSG); break;
    case TError::NameTaken: message = Text(Cat::SAMEMSG); break;
    case TError::LevelTaken:
        message = Filled(Cat::IMPLEVELMSG, Text(outcome.Name), Text(Levels::SizeName(outcome.Level)));
        break;
    case TError::NoFreeNumber: message = Text(Cat::PZLFULLMSG); break;
    }
    ShowMessageBox(DialogAnchor(), outcome.Ok() ? Msg::Information : Msg::Error, message, this);
    return outcome.Ok() ? outcome.Number : 0;
}

void TPuz1::OpenPuzzleFile(const QString& path) {
    if (Levels::PictureMode || Builder.BuilderMode != 0 || DemoActive || Animating) return;
    if (Cat::Store->ReadOnly()) {
        ShowMessage(Msg::Information, Cat::KEEPNONEMSG);
        return;
    }
    // The player confirms by file name first, then MayAbandonGame can keep an unfinished game,
    // before anything is imported.
    if (!ShowMessageBox(DialogAnchor(), Msg::Confirmation,
                        Filled(Cat::IMPASKMSG, QFileInfo(path).fileName()), this))
        return;
    if (!MayAbandonGame()) return;
    const int puzzle = ImportPuzzleFile(path);
    if (puzzle == 0) return;
    // The first of levels 1 to 3 that exists for the imported puzzle is set up and the settings
    // saved; if none exists the game in play stays.
    for (int level = 1; level <= 3; ++level)
        if (Levels::DescribeLevel(puzzle, level).Exists) {
            SetUpGame(puzzle, level, false, false, true, false);
            SaveSettingsAndReport();
            return;
        }
}
