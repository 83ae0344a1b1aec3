// Running a game: setting it up on screen, the commands that start or choose
// one, player turns and their counting, status texts, the one-time hint,
// success, and the drag-and-swap play of swap boards.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "data/catalogue.h"
#include "dialogs/add_picture_dialog.h"
#include "dialogs/jigs_dialog.h"
#include "dialogs/message_dialog.h"
#include "data/swap_pattern.h"
#include "engine/puzzle_catalogue.h"
#include "engine/random.h"
#include "game/picture_fallback.h"
#include "game/puz1.h"
#include "game/shared_records.h"
#include "view/board_access.h"
#include "view/board_view.h"
#include "view/qt_text.h"
#include "view/turn_path.h"

namespace {

// Picture games use the puzzle number as their difficulty.
std::string DifficultyWord(int puzzle) {
    static const char* const words[] = {"normal", "hard", "medium", "very hard", "crazy"};
    return puzzle >= 1 && puzzle <= 5 ? words[puzzle - 1] : "";
}

}  // namespace

// ---- set-up ------------------------------------------------------------------

int TPuz1::StyleCode() const {
    if (Builder.BuilderMode != 0) return 3;
    // Style 3 draws as style 0, so style 0 comes up twice as often.
    return TileStyle == 3 ? 0 : TileStyle;
}

void TPuz1::DiscardBoard() {
    if (!CurrentBoard) return;
    LoweredBevels.clear();
    RemoveSurround();
    View::FreeButtonControls(*CurrentBoard);
    CurrentBoard.reset();  // frees the cells' frames and pictures
    DemoButton = nullptr;
    Builder.ComposedButton = nullptr;
}

void TPuz1::ResizeBoard() {
    if (!CurrentBoard || Animating) return;
    const QString moves = StatusPanel1->text();
    MMP->hide();
    // Marks and highlights belong to the old controls.
    ClearHint();
    Aids.Path->hide();
    HideKeyCursor();
    HoveredControl = nullptr;
    LoweredBevels.clear();
    RemoveSurround();
    View::FreeButtonControls(*CurrentBoard);
    View::FreeCellControls(*CurrentBoard);

    SetBoardZoom(Settings.ZOOM);
    View::BuildBoardView(
        *CurrentBoard, BoardPanel, StyleCode(), false,
        [this](QWidget* sender, bool entering) { TileHover(sender, entering); },
        [this](QWidget* sender) { TileClick(sender); });
    BuildSurround();
    FitWindowToBoard();
    StatusPanel1->setText(moves);
    if ((!Levels::PictureMode || !View::GameIdle) && !Cat::SWAPER) CreateRotationButtons();
    MMP->show();
}

void TPuz1::SetUpGame(int puzzle, int level, bool demonstration, bool builder, bool newStyle,
                      bool scrambled) {
    if (Animating) return;  // the board is still sliding; a set-up now would pull it away
    // The player has won that game: the message comes before whatever follows.
    RunPendingSuccess();
    if (!MayAbandonGame()) {
        if (PictureEdition && Game::PendingPictureChoice.Valid)
            Game::PendingPictureChoice.Valid = false;
        return;
    }

    PreviousPuzzle = Levels::CurrentPuzzle;
    PreviousLevel = Levels::CurrentLevel;

    if (PictureEdition && Game::PendingPictureChoice.Valid) {
        Game::TPictureChoice& choice = Game::PendingPictureChoice;
        Cat::JIG = choice.PictureFile;
        Cat::JIGGRID = choice.ShowGrid;
        Game::DifficultyPreset = choice.DifficultyIndex;
        Cat::JIGNAME = choice.PictureName;
        puzzle = choice.DifficultyIndex + 1;
        level = choice.SizeCode;
        choice.Valid = false;
    }
    if (PictureEdition && !builder) level = PlayablePictureLevel(level != 0 ? level : Levels::CurrentLevel);

    // The board area is rebuilt hidden: every control shown in a visible
    // panel would ask the display server where the pointer is.
    MMP->hide();
    DiscardBoard();
    // Every control of the new board is made at the zoom the options chose.
    SetBoardZoom(Settings.ZOOM);

    if (newStyle) {
        Rnd::Randomize();
        TileStyle = Rnd::Random(4);
    }
    View::GameIdle = !scrambled;
    if (scrambled) ShowStatus(Cat::RANDTXT);

    Builder.BuilderMode = builder ? 1 : 0;
    Builder.PuzzleCategory = Game::PuzzlePrefs.Category;
    Builder.PuzzleName = Game::PuzzlePrefs.Name;
    Builder.BuilderModified = false;
    DemoRequested = demonstration;
    Builder.GroupSelection.clear();
    Builder.PaletteOnGroup = false;
    Builder.DefaultHint.clear();
    LoweredBevels.clear();

    CurrentBoard = Levels::CreateBoard(puzzle, level, scrambled);
    // A new game: its own moves, no kept solution, nothing shown of the last one.
    Aids.History.Reset(scrambled ? CurrentBoard->ScrambleClicks : std::vector<TMove>{});
    Aids.Hints.Drop();
    ClearHint();
    Aids.Path->hide();
    HideKeyCursor();
    // A board no turn can unsettle stays solved: it is set up idle, never as
    // a game in play that could only be abandoned.
    const bool cannotMix = scrambled && CurrentBoard->IsSolved();
    if (cannotMix) {
        scrambled = false;
        DemoRequested = false;
        View::GameIdle = true;
    }

    Game::Dragging = false;
    HoveredControl = nullptr;
    if (Cat::SWAPER) {
        View::DragHandlers = {
            [this](TCustImg* source) { TileStartDrag(source); },
            [this](TCustImg* target, TCustImg* source) { return TileDragOver(target, source); },
            [this](TCustImg* target, TCustImg* source) { TileDragDrop(target, source); },
            [this](TCustImg* source) { TileEndDrag(source); },
        };
    } else {
        View::DragHandlers = {};
    }

    View::BuildBoardView(
        *CurrentBoard, BoardPanel, StyleCode(), builder,
        [this](QWidget* sender, bool entering) { TileHover(sender, entering); },
        [this](QWidget* sender) { TileClick(sender); });
    BuildSurround();
    FitWindowToBoard();

    const TLevel description = Levels::DescribeLevel(Levels::CurrentPuzzle, Levels::CurrentLevel);
    if (Builder.PuzzleName.empty()) {
        Builder.PuzzleCategory = description.Group;
        Builder.PuzzleName = description.Name;
    }
    if (builder) {
        setWindowTitle(Text(Cat::Store->ReadString("BUILDER") + " [" + Builder.PuzzleName + " " +
                            Levels::SizeName(Levels::CurrentLevel) + "]"));
    } else if (Levels::PictureMode) {
        setWindowTitle(Text(Cat::PRODUCT + " [" + Cat::JIGNAME + ", " +
                            DifficultyWord(Levels::CurrentPuzzle) + "]"));
        Game::DifficultyPreset = Levels::CurrentPuzzle;
    } else {
        setWindowTitle(Text(Cat::PRODUCT + " [" + description.Title + "]"));
    }

    DemoActive = false;
    if (scrambled && DemoRequested) {
        DemoActive = true;
        View::GameIdle = true;
    }
    ShowStatus(Cat::DEFAHINT);
    if (!View::GameIdle && !builder) Aids.Hints.Prepare(CurrentGeometry(), CurrentGoal());

    // An idle picture board has no buttons at all, and swap boards never have any.
    if ((!Levels::PictureMode || scrambled) && !Cat::SWAPER) CreateRotationButtons();
    MMP->show();

    if (DemoRequested) StartValidTimer(DemoStartAction);
    if (builder) {
        View::GameIdle = false;
        ShowStatus(Cat::DEFAHINT);
    }
    UpdateMenuStates();
    GameSetUpDone(scrambled && !DemoRequested && !builder);
    if (cannotMix) ShowMessage(Msg::Information, Cat::NOMIXMSG);
}

int TPuz1::PlayablePictureLevel(int level) {
    if (PictureFallback::Plays(Cat::JIG, level)) return level;
    std::vector<std::string> unusable;
    const PictureFallback::TPicture picture = PictureFallback::FirstPlayable(*Cat::Store, level, unusable);
    if (!picture.File.empty()) {
        Cat::JIG = picture.File;
        Cat::JIGNAME = picture.Line;
        return picture.Level;
    }
    // No picture at all: the board shows symbols, and the player hears which
    // files are wanted, once for the same files.
    if (!Cat::JIG.empty() && std::find(unusable.begin(), unusable.end(), Cat::JIG) == unusable.end())
        unusable.insert(unusable.begin(), Cat::JIG);
    if (unusable != UnusableTold_) {
        UnusableTold_ = unusable;
        QStringList files;
        for (const std::string& file : unusable) files << Text(file);
        const QString text = Filled(Cat::PICNONEMSG, files.join(QStringLiteral(", ")));
        // At start-up the window is not on screen yet: the message follows it.
        if (isVisible())
            ShowMessageBox(DialogAnchor(), Msg::Error, text, this);
        else
            QTimer::singleShot(0, this, [this, text] { ShowMessageBox(DialogAnchor(), Msg::Error, text, this); });
    }
    return level;
}

void TPuz1::CreateRotationButtons() {
    const bool builder = Builder.BuilderMode != 0;
    const THoverHandler hover = [this](QWidget* sender, bool entering) { ButtonHover(sender, entering); };
    for (int r = 1; r < CurrentBoard->Rows; ++r) {
        for (int c = 1; c < CurrentBoard->Cols; ++c) {
            TBtn* btn = CurrentBoard->Button(r, c);
            if (!btn) continue;
            if (builder) {
                TCustBtn* control = View::CreateButtonControl(
                    BoardPanel, r, c, btn->Tiles.empty() ? QStringLiteral("54") : QStringLiteral("5C"),
                    [this](QWidget* sender, Qt::MouseButton button) { BuilderButtonClick(sender, button); },
                    hover, false, *btn);
                control->LeftOnly = true;
            } else if (!btn->Tiles.empty()) {
                View::CreateButtonControl(
                    BoardPanel, r, c, Levels::PictureMode ? QStringLiteral("60") : QStringLiteral("50"),
                    [this](QWidget* sender, Qt::MouseButton button) { PlayerTurn(sender, button); },
                    hover, View::GameIdle, *btn);
            }
        }
    }
}

void TPuz1::UpdateMenuStates() {
    const bool builder = Builder.BuilderMode != 0;
    const bool userPuzzle = Levels::CurrentPuzzle >= 9 && !builder && !DemoActive;
    DeletePuzzleItem->setEnabled(userPuzzle);
    EditPuzzleItem->setEnabled(userPuzzle);
    RenamePuzzleItem->setEnabled(userPuzzle);
    SavePuzzleItem->setEnabled(builder);
    DropPuzzleItem->setEnabled(builder);
    NewGameItem->setEnabled(!builder);
    SelectGameItem->setEnabled(!builder);
    CreatePuzzleItem->setEnabled(!builder);
    ShowDemoItem->setEnabled(!builder && !DemoActive && CanDemonstrate());
    ExportPuzzleItem->setEnabled(userPuzzle);
    ImportPuzzleItem->setEnabled(!builder && !DemoActive);
    UpdateAidStates();
}

bool TPuz1::MayAbandonGame() {
    // A solved board waiting for its message is no game in play any more.
    if (View::GameIdle || DemoActive || SuccessPending()) return true;
    if (Builder.BuilderMode != 0) return !Builder.BuilderModified || ShowMessage(Msg::Confirmation, Cat::DROPBUILDER);
    return ShowMessage(Msg::Confirmation, Cat::NEWGAMETXT);
}

bool TPuz1::ShowMessage(int kind, const std::string& text) {
    return ShowMessageBox(DialogAnchor(), kind, Text(text), this);
}

// ---- commands ----------------------------------------------------------------

void TPuz1::NewGameItemClick() { SetUpGame(0, 0, false, false, false, true); }

void TPuz1::SelectPuzzleItem(QAction* item) {
    // Items are named "PZ_puzzle_level", read like the board's controls.
    int puzzle = 0;
    int level = 0;
    if (!View::PositionOfControl(item, puzzle, level)) return;
    SetUpGame(puzzle, level, false, false, true, false);
    SaveSettingsAndReport();
}

void TPuz1::SelectGameItemClick() {
    // In symbol mode the item is the submenu of puzzles.
    if (!PictureEdition || Builder.BuilderMode != 0) return;
    if (!SelectGame(DialogAnchor(), this)) return;
    SetUpGame(0, 0, false, false, true, false);
    SaveSettingsAndReport();
}

void TPuz1::AddpictureItemClick() {
    if (!PictureEdition) return;
    AddPicture(DialogAnchor(), this);
}

// ---- turns -------------------------------------------------------------------

int TPuz1::MoveCount() const { return StatusPanel1->text().toInt(); }

void TPuz1::SetMoveCount(int count) {
    StatusPanel1->setText(QString::number(count));
    View::AnnounceText(StatusPanel1);
}

void TPuz1::PlayerTurn(QWidget* sender, Qt::MouseButton button) {
    if (Animating || !CurrentBoard) return;
    TBtn* btn = View::ButtonOfControl(*CurrentBoard, sender);
    if (!btn) return;
    if (button == Qt::LeftButton)
        btn->TurnBack();
    else if (button == Qt::RightButton)
        btn->TurnForward();
    else
        return;

    ClearHint();
    GroupHighlight(btn, true, View::GameIdle);
    AnimateTurn(btn);
    RecordMove(TMove::Turn(btn->Row, btn->Col, button == Qt::LeftButton ? TMouse::Left : TMouse::Right));
    if (CurrentBoard->IsSolved()) {
        // No further turn may slip in before the success message shows.
        View::SetButtonsLocked(*CurrentBoard, BoardPanel, true);
        StartValidTimer(SuccessAction);
        UpdateAidStates();
    }
}

void TPuz1::GroupHighlight(TBtn* button, bool on, bool idle) {
    if (Levels::PictureMode) return;
    for (const QPointer<TCustBvl>& bevel : LoweredBevels)
        if (bevel) bevel->SetStyle(TBevelStyle::Raised);
    LoweredBevels.clear();
    if (!on || idle || !button) return;
    for (TPnt* cell : button->Tiles) {
        auto* bevel = dynamic_cast<TCustBvl*>(cell ? cell->Frame : nullptr);
        if (!bevel) continue;
        bevel->SetStyle(TBevelStyle::Lowered);
        LoweredBevels.emplace_back(bevel);
    }
}

// ---- deferred actions --------------------------------------------------------

void TPuz1::StartValidTimer(int tag) {
    ValidTimerTag = tag;
    ValidTimer.start();
}

bool TPuz1::SuccessPending() const { return ValidTimer.isActive() && ValidTimerTag == SuccessAction; }

void TPuz1::RunPendingSuccess() {
    if (!SuccessPending()) return;
    ValidTimer.stop();
    ShowSuccess();
}

void TPuz1::ValidTimerTimer() {
    ValidTimer.stop();
    // Never in the middle of a slide, a drag or a solve, nor over an open
    // question: try again later.
    if (Animating || Game::Dragging || Aids.Solving || QApplication::activeModalWidget()) {
        ValidTimer.start();
        return;
    }
    switch (ValidTimerTag) {
    case SuccessAction:
        ShowSuccess();
        break;
    case AfterShowAction:
    case DemoStartAction:
        if (DemoActive) StartDemo();
        break;
    case HintAction:
        ShowHint();
        break;
    default:
        break;
    }
}

void TPuz1::ShowSuccess() {
    if (DemoActive || Builder.BuilderMode != 0) return;
    const int moves = MoveCount();
    const int seconds = StopPlayClock();
    View::GameIdle = true;
    Announce(Cat::SUCCESSTXT);
    ShowStatus(Cat::DEFAHINT);
    // The solved board stays in view, idle; the score stands beside the window.
    SetUpGame(0, 0, false, false, false, false);
    ShowWinScore(moves, seconds);
}

void TPuz1::ShowHint() {
    // The tip is about a game in play. On a won or idle board it would only
    // take the player's next click; it stays due in the data file instead.
    if (!AidsAvailable() || CurrentBoard->IsSolved()) return;
    // Said while its message shows; the status bar then shows what it showed before.
    const QString shown = StatusPanel0->text();
    Announce(Cat::HINTTTL);
    ShowMessage(Msg::Idea, Cat::HINTTTL);
    StatusPanel0->setText(shown);
    Cat::Store->WriteBool("HINTENABLED", false);
    try {
        Cat::Store->Flush(false);
    } catch (const std::exception&) {
        // Not kept: the hint comes once more in a later game.
    }
}

// ---- status texts and hover --------------------------------------------------

void TPuz1::ShowStatus(const std::string& text) {
    const std::string* shown = &text;
    if (View::GameIdle) shown = DemoActive ? &Cat::DEMOMODTXT : &Cat::NEWGAMHINT;
    StatusPanel0->setText(Text(*shown));
    // Shown at once, so the scramble's text is seen while the board is built.
    if (STB->isVisible()) STB->repaint();
}

void TPuz1::Announce(const std::string& text) {
    // A message's lines read as one sentence in the status bar.
    StatusPanel0->setText(Text(text).replace(u'~', u' '));
    View::AnnounceText(StatusPanel0);
}

void TPuz1::ButtonHover(QWidget* sender, bool entering) {
    if (!CurrentBoard) return;
    TBtn* btn = View::ButtonOfControl(*CurrentBoard, sender);
    if (!entering)
        ShowStatus(DefaultHintText());
    else if (Builder.BuilderMode == 0)
        ShowStatus(Cat::TURNTEXT);
    else
        BuilderButtonHoverText(btn, sender);
    if (btn && !btn->Tiles.empty() && !Builder.PaletteOnGroup && Builder.BuilderMode != 2)
        GroupHighlight(btn, entering, View::GameIdle);
    // In play the arrows show where a left turn moves each piece.
    if (entering && btn && Builder.BuilderMode == 0 && !View::GameIdle)
        Aids.Path->ShowFor(*btn);
    else
        Aids.Path->hide();
}

void TPuz1::SurroundHover(QWidget*, bool entering) {
    HoveredControl = nullptr;
    if (!entering) {
        ShowStatus(DefaultHintText());
        return;
    }
    switch (Builder.BuilderMode) {
    case 0: ShowStatus(Cat::ASSTEXT); break;
    case 1: ShowStatus(DefaultHintText()); break;
    default: ShowStatus(Cat::CREHINT); break;
    }
}

void TPuz1::TileHover(QWidget* sender, bool entering) {
    HoveredControl = entering ? sender : nullptr;
    if (Cat::SWAPER && Builder.BuilderMode == 0 && !View::GameIdle) SwapHighlight(sender, entering);
    if (Builder.BuilderMode == 2) BuilderTileHover(sender, entering);
}

// ---- swap play ---------------------------------------------------------------

void TPuz1::TileStartDrag(TCustImg* source) {
    Game::Dragging = true;
    // A dropped picture takes the name of its new cell, so the cell whose
    // highlight the drag leaves behind is remembered now.
    DragFromRow_ = 0;
    DragFromCol_ = 0;
    View::PositionOfControl(source, DragFromRow_, DragFromCol_);
}

bool TPuz1::TileDragOver(TCustImg* target, TCustImg* source) {
    HoveredControl = target;
    if (!CurrentBoard || !target || !source || target == source || !Cat::Store) return false;
    // A solved board waits for its success message; no more drops.
    if (CurrentBoard->IsSolved()) return false;
    if (!target->objectName().startsWith(QStringLiteral("I_"))) return false;
    int sourceRow = 0, sourceCol = 0, targetRow = 0, targetCol = 0;
    if (!View::PositionOfControl(source, sourceRow, sourceCol) ||
        !View::PositionOfControl(target, targetRow, targetCol))
        return false;
    return SwapPattern::MaySwap(*Cat::Store, sourceCol, sourceRow, targetRow, targetCol);
}

void TPuz1::TileDragDrop(TCustImg* target, TCustImg* source) {
    if (View::GameIdle || !TileDragOver(target, source)) return;
    int sourceRow = 0, sourceCol = 0, targetRow = 0, targetCol = 0;
    View::PositionOfControl(source, sourceRow, sourceCol);
    View::PositionOfControl(target, targetRow, targetCol);
    if (!CurrentBoard->Tile(sourceRow, sourceCol) || !CurrentBoard->Tile(targetRow, targetCol)) return;
    ClearHint();
    SwapPictures(sourceRow, sourceCol, targetRow, targetCol);

    // The dropped picture now stands under the pointer.
    HoveredControl = source;

    // A drop is a move: it counts and may solve the board.
    RecordMove(TMove::Swap(sourceRow, sourceCol, targetRow, targetCol));
    if (CurrentBoard->IsSolved()) {
        StartValidTimer(SuccessAction);
        UpdateAidStates();
    }
}

void TPuz1::TileEndDrag(TCustImg*) {
    Game::Dragging = false;
    SwapHighlightCell(DragFromRow_, DragFromCol_, false);
    if (HoveredControl) SwapHighlight(HoveredControl, true);
}

void TPuz1::SwapHighlight(QWidget* tile, bool on) {
    int row = 0;
    int col = 0;
    if (View::PositionOfControl(tile, row, col)) SwapHighlightCell(row, col, on);
}

void TPuz1::SwapHighlightCell(int row, int col, bool on) {
    if (Game::Dragging || !CurrentBoard || !Cat::Store) return;
    if (row < 1 || row > CurrentBoard->Rows || col < 1 || col > CurrentBoard->Cols) return;
    const auto style = on ? TBevelStyle::Lowered : TBevelStyle::Raised;
    const auto lower = [&](int r, int c) {
        if (r < 1 || r > CurrentBoard->Rows || c < 1 || c > CurrentBoard->Cols) return;
        if (auto* frame = dynamic_cast<TCustBvl*>(CurrentBoard->Tile(r, c)->Frame)) frame->SetStyle(style);
    };
    lower(row, col);
    const std::string pattern = Cat::Store->ReadString(SwapPattern::Key);
    for (const auto& [r, c] : SwapPattern::ReachableCellList(pattern, col, row)) lower(r, c);
}
