#pragma once
// The main game window. One class; its member functions live in one file per
// concern: main_window.cpp (creation, menu, settings, closing), game_flow.cpp
// (set-up, turns, status, hint, success, swap play), move_animation.cpp,
// surround.cpp (the frame of cells and the window size), demo_mode.cpp,
// puzzle_editor.cpp and web_help.cpp.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/levels.h"
#include "engine/move_history.h"
#include "engine/solver.h"
#include "game/hint_search.h"
#include "game/builder_state.h"
#include "game/game_memory.h"
#include "data/game_records.h"
#include "view/custom_controls.h"
#include "view/image_lists.h"

class QAction;
class QFrame;
class TTurnPath;
class QLabel;
class QMenu;
class QStatusBar;

class TPuz1 : public QMainWindow {
    Q_OBJECT
public:
    // args: the command line without the program name.
    explicit TPuz1(const std::vector<std::string>& args, QWidget* parent = nullptr);
    ~TPuz1() override;

    // How creation went. Anything but Ok means the program must end: without
    // a message for a missing or foreign data file, with StartupError() shown
    // otherwise.
    enum class TStartup { Ok, NoDataStore, BadCatalogue, MissingArtwork };
    TStartup Startup() const { return Startup_; }
    const QString& StartupError() const { return StartupError_; }

    // ---- handlers of the window and its menu --------------------------------
    void FormShow();
    bool FormCloseQuery();
    void ExitItemClick();
    void OptionsItemClick();
    void NewGameItemClick();
    void SelectGameItemClick();
    void AddpictureItemClick();
    void SelectPuzzleItem(QAction* item);
    void ValidTimerTimer();
    void ShowDemoItemClick();
    void DemoTimerTimer();
    void GameItemClick();
    void CreatePuzzleItemClick();
    void EditPuzzleItemClick();
    void RenamePuzzleItemClick();
    void DropPuzzleItemClick();
    void SavePuzzleItemClick();
    void DeletePuzzleItemClick();
    void HomePageItemClick();
    void OtherGamesItemClick();
    void EmailmeItemClick();
    void HelpContentsItemClick();
    void AboutItemClick();

    // ---- game flow ----------------------------------------------------------
    // puzzle and level 0 stand for the current ones.
    void SetUpGame(int puzzle, int level, bool demonstration, bool builder, bool newStyle,
                   bool scrambled);
    bool MayAbandonGame();
    // Runs a command of the menu or keys. No failure of the data store ends
    // the game: the store goes back to what it held before the command and
    // the player is told.
    void RunCommand(const std::function<void()>& command);
    // The data file could not be written: the store goes back to the lines
    // it held before the command, and the player hears why.
    void ReportStoreFailure(const std::exception& failure, const std::vector<std::string>& before);
    // A message or question at DialogAnchor, owned by this window.
    bool ShowMessage(int kind, const std::string& text);
    void ShowStatus(const std::string& text);
    // Shows text in the status bar and has a screen reader read it out.
    void Announce(const std::string& text);
    // DEFAHINT, or the words the builder has put in its place.
    const std::string& DefaultHintText() const;
    QPoint DialogAnchor() const;
    void BuildGameMenu(bool grouping);
    void ClearGameMenu();
    // Writes the remembered settings and flushes the store; false (with the
    // reason in error) when the file could not be written.
    bool SaveSettings(QString* error = nullptr);
    // SaveSettings, telling the player when the file could not be written.
    void SaveSettingsAndReport();
    void ReadSettings();
    // Reads the settings again after the options changed them and applies
    // them: a new zoom resizes the board at once (not the builder's or the
    // demonstration's), a new placement moves the window.
    void ApplySettings();
    void PlaceWindow();
    void StartValidTimer(int tag);
    // A solved board whose success message is still queued.
    bool SuccessPending() const;
    // Shows that message now (and sets up the idle board) instead of later.
    void RunPendingSuccess();
    int StyleCode() const;
    // Demonstration. The board can be demonstrated: not swap play, and some
    // button has a group.
    bool CanDemonstrate() const;
    void StartDemo();
    void EndDemo();
    // A button with a group, drawn at random; null when the board has none.
    TBtn* DrawDemoButton() const;
    // The menu items the demonstration disables while it runs.
    std::vector<QAction*> DemoLockedItems() const;

    // The game's memory (game_memory.cpp): records, the timer, the win's
    // score, statistics and the first steps.
    void InitGameMemory();
    Records::TGameId CurrentGameId() const;
    // A scrambled game the player is playing, nothing else running.
    bool GameInPlay() const;
    void UpdatePlayClock();
    int PlayedSeconds() const;
    int StopPlayClock();
    // The end of every set-up; newGame for a scrambled game of the player's.
    void GameSetUpDone(bool newGame);
    void CountHintRecord();
    void ShowWinScore(int moves, int seconds);
    void StatisticsItemClick();
    void MarkWonPuzzles();
    void HideFirstSteps();
    // With LASTGAME on, the game in play is kept at close and comes back at
    // the next start; a kept game that no longer fits is dropped.
    void KeepGame();
    bool ResumeKeptGame();

    // Board callbacks.
    void PlayerTurn(QWidget* sender, Qt::MouseButton button);
    void ButtonHover(QWidget* sender, bool entering);
    void SurroundHover(QWidget* sender, bool entering);
    void TileHover(QWidget* sender, bool entering);
    void TileClick(QWidget* sender);
    void BuilderButtonClick(QWidget* sender, Qt::MouseButton button);
    void GroupHighlight(TBtn* button, bool on, bool idle);
    void BuilderButtonHoverText(TBtn* button, QWidget* sender);
    void BuilderTileHover(QWidget* sender, bool entering);
    // Puzzle builder steps (puzzle_editor.cpp).
    void PaletteCreate(TBtn* button);
    void PaletteComplete(TBtn* button);
    void PaletteDelete(TBtn* button);
    void CommitSelection(TBtn* button);
    void SetBuilderImages(TBtn* button, const QString& code);
    void UpdateSaveState();
    void RebuildGameMenu();
    // Sharing user puzzles as files.
    void ExportPuzzleItemClick();
    void ImportPuzzleItemClick();
    // Imports a puzzle file and says how it went: the puzzle's number, or 0.
    int ImportPuzzleFile(const QString& path);
    // A puzzle file given on the command line or by a later start: offered
    // for import, then played.
    void OpenPuzzleFile(const QString& path);

    // Player aids: undo, redo, restart, hint and solve (play_aids.cpp).
    void UndoItemClick();
    void RedoItemClick();
    void RestartItemClick();
    void HintItemClick();
    void SolveItemClick();
    void StepHistory(bool forward);
    // A move made on the board as the player sees it: a turn slides its
    // pictures (or puts them in place at once), a swap exchanges two pictures.
    void MakeMove(const TMove& move, bool animate);
    void SwapPictures(int row, int col, int toRow, int toCol);
    // A move of the player's: the history, the kept hint and the counter.
    void RecordMove(const TMove& move);
    // A scrambled game is in play and nothing else runs (builder, demonstration, solve).
    bool AidsAvailable() const;
    void UpdateAidStates();
    void ShowHintMove(const TMove& move);
    void NoSolution();
    void ClearHint();
    void PlaySolution(const std::vector<TMove>& solution);
    TGeometry CurrentGeometry() const;
    Solver::TGoal CurrentGoal() const;

    // Keyboard play (key_play.cpp): the arrows move a cursor over the
    // buttons (over the pieces in swap play), Z and X turn the button under
    // it as the left and right mouse buttons would; in swap play Space (or Z,
    // X) picks a piece and a second press swaps it with the one under the cursor.
    void KeyMove(int rowStep, int colStep);
    void KeyTurn(Qt::MouseButton button);
    // Return: a left click in the builder (on the composed button while a
    // group is composed).
    void KeyChoose();
    void AddChooseKey();
    void FollowBuilderMode();
    void HideKeyCursor();

    // Swap play.
    void TileStartDrag(TCustImg* source);
    bool TileDragOver(TCustImg* target, TCustImg* source);
    void TileDragDrop(TCustImg* target, TCustImg* source);
    void TileEndDrag(TCustImg* source);
    void SwapHighlight(QWidget* tile, bool on);
    void SwapHighlightCell(int row, int col, bool on);

    // Move animation: slides every picture of the button's group to its cell.
    void AnimateTurn(TBtn* button);
    // One step of it; true once every picture stands at its cell.
    bool AnimationStep(const TBtn& button, int step);

    // Board surround and window size.
    void BuildSurround();
    void RemoveSurround();
    void FitWindowToBoard();

    // ---- components ---------------------------------------------------------
    QStatusBar* STB = nullptr;
    QLabel* StatusPanel0 = nullptr;  // hint text
    QLabel* StatusPanel1 = nullptr;  // move counter or builder mark
    QWidget* ClientArea = nullptr;   // holds LLP, MMP and RRP side by side
    QWidget* MMP = nullptr;
    QWidget* LLP = nullptr;
    QWidget* RRP = nullptr;
    TCustPnl* LeftFrame = nullptr;
    TCustPnl* RightFrame = nullptr;
    TCustPnl* TopFrame = nullptr;
    TCustPnl* BottomFrame = nullptr;
    QWidget* BoardPanel = nullptr;
    TImageLists ImageLists;  // GameTiles, Buttons, Pictures, MenuImages

    QMenu* GameItem = nullptr;
    QAction* NewGameItem = nullptr;
    QAction* SelectGameItem = nullptr;  // the Select game entry (a submenu in symbol mode)
    QMenu* SelectGameMenu = nullptr;
    QAction* AddpictureItem = nullptr;
    QAction* ShowDemoItem = nullptr;
    QAction* StatisticsItem = nullptr;
    QAction* N10 = nullptr;
    QAction* UndoItem = nullptr;
    QAction* RedoItem = nullptr;
    QAction* RestartItem = nullptr;
    QAction* HintItem = nullptr;
    QAction* SolveItem = nullptr;
    QAction* N2 = nullptr;
    QAction* CreatePuzzleItem = nullptr;
    QAction* DeletePuzzleItem = nullptr;
    QAction* EditPuzzleItem = nullptr;
    QAction* RenamePuzzleItem = nullptr;
    QAction* DropPuzzleItem = nullptr;
    QAction* SavePuzzleItem = nullptr;
    QAction* ExportPuzzleItem = nullptr;
    QAction* ImportPuzzleItem = nullptr;
    QAction* N9 = nullptr;
    QAction* OptionsItem = nullptr;
    QAction* N8 = nullptr;
    QAction* ExitItem = nullptr;
    QMenu* WebItem = nullptr;
    QAction* HomePageItem = nullptr;
    QAction* OtherGamesItem = nullptr;
    QAction* N3 = nullptr;
    QAction* EmailmeItem = nullptr;
    QMenu* HelpItem = nullptr;
    QAction* HelpContentsItem = nullptr;
    QAction* N1 = nullptr;
    QAction* AboutItem = nullptr;

    QTimer ValidTimer;  // one-shot deferred actions, by ValidTimerTag
    int ValidTimerTag = 0;
    QTimer DemoTimer;
    int DemoTimerTag = 0;

    // Deferred actions of ValidTimer.
    enum : int { SuccessAction = 0, AfterShowAction = 1, HintAction = 2, DemoStartAction = 3 };

    // ---- state --------------------------------------------------------------
    std::unique_ptr<TBoard> CurrentBoard;
    std::vector<QPointer<TCustBvl>> LoweredBevels;
    TBtn* DemoButton = nullptr;
    bool DemoActive = false;
    bool DemoRequested = false;
    // The player aids' state: the moves of the game in play, the kept
    // solution, and what a hint or a solve shows.
    struct TPlayAids {
        TMoveHistory History;
        THintSearch Hints;
        bool Solving = false;           // the solution is being played
        QPointer<TCustBtn> HintPressed;  // the button showing the hinted press
        std::vector<QFrame*> HintMarks;  // the pieces of a hinted swap, or of a turn in picture mode
        TTurnPath* Path = nullptr;      // arrows of the group under the pointer
    } Aids;

    // The keyboard's cursor: a button (turn play) or a cell (swap play).
    struct TKeyCursor {
        int Row = 0;  // 0 until the first arrow key
        int Col = 0;
        int PickedRow = 0;  // swap play: the piece picked for a swap, 0 for none
        int PickedCol = 0;
        bool OnCells = false;  // builder: over the cells of a group being composed
        int LastRow = 0;       // the last button it stood on
        int LastCol = 0;
        QFrame* Marker = nullptr;
        QFrame* PickedMarker = nullptr;
    } Keys;

    TBuilder Builder;  // the puzzle builder's mode, selection and puzzle name
    // The data file has pictures: its game is a picture game for good, even
    // while no picture can be shown and the board falls back to symbols.
    bool PictureEdition = false;
    TGameMemory Memory;
    int TileStyle = 0;
    int DemoTurnCount = 0;
    int TurnsSinceStart = 0;
    int PreviousPuzzle = 0;
    int PreviousLevel = 0;
    QPointer<QWidget> HoveredControl;
    bool Animating = false;  // a turn is sliding; no other turn may start
    int SlideSteps = 0;      // steps the last slide took, the completing one included

    // Settings, as last read from the data store.
    struct TSettings {
        int WINPOS = 0;
        int LEFT = 0;
        int TOP = 0;
        bool PositionStored = false;  // LEFT and TOP hold a place the window was closed at
        int DELTAMOVE = 0;
        int SMOOTH = 0;
        bool LASTGAME = false;
        int ZOOM = 100;  // the board's zoom in percent: 100, 150 or 200
    } Settings;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool LoadArtwork();
    void CreateComponents();
    void CreateMenu();
    void ApplyMenuCaptions();
    // The menus' pictures; they wait for the first paint, as no menu is open before.
    void SetMenuImages();
    void CreateBoardPanels();
    void CreateRotationButtons();
    void UpdateMenuStates();
    void DiscardBoard();
    // Builds the controls of the board in play again at the zoom of the
    // settings: the game, its moves and its history stay as they are.
    void ResizeBoard();
    void SetWindowCaption(const struct TLevel& description);
    // The level to set up in a picture edition: that of the picture in play,
    // or of the first picture that plays when that one cannot be shown.
    int PlayablePictureLevel(int level);
    void ShowSuccess();
    // The status bar says an address from the data file is not one we open.
    void ReportBadAddress();
    void ShowHint();
    void AddSurroundCell(QWidget* side, QChar letter, int n, int marker, int left, int top);
    int MoveCount() const;
    void SetMoveCount(int count);

    TStartup Startup_ = TStartup::Ok;
    QString StartupError_;
    bool Shown_ = false;
    bool Painted_ = false;  // the first paint brings what the first look does not need
    bool CloseRequested_ = false;  // a close came during a slide; it follows the slide
    bool SavedAtClose_ = false;    // closing saved the settings; destruction need not
    int DragFromRow_ = 0;          // cell of the picture being dragged (swap play)
    int DragFromCol_ = 0;
    std::vector<std::string> UnusableTold_;  // the picture files last reported unusable
};
