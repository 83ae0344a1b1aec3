// The game's memory: the time of the game in play, the records of started
// and won games and of hints, the score beside a won board, the statistics,
// and the first steps shown until the player's first win.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "data/catalogue.h"
#include "data/game_records.h"
#include "data/kept_game.h"
#include "dialogs/message_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "dialogs/success_box.h"
#include "engine/puzzle_catalogue.h"
#include "game/platform.h"
#include "game/puz1.h"
#include "view/board_view.h"
#include "view/qt_text.h"

namespace {

constexpr int TickMs = 250;  // how often the shown time is brought up to date

// Records are saved as they change, so a game that ends badly loses none.
void SaveRecords() {
    try {
        Cat::Store->Flush(false);
    } catch (const std::exception&) {
        // Kept in memory and written again at close, where a failure is reported.
    }
}

}  // namespace

void TPuz1::InitGameMemory() {
    Memory.TimerPanel = new QLabel(STB);
    Memory.TimerPanel->setObjectName(QStringLiteral("TimerPanel"));
    Memory.TimerPanel->setAlignment(Qt::AlignCenter);
    Memory.TimerPanel->setFixedWidth(56);
    Memory.TimerPanel->setToolTip(Text(Cat::TIMERTIP));
    Memory.TimerPanel->setAccessibleName(Text(Cat::TIMERTIP));
    STB->addPermanentWidget(Memory.TimerPanel);

    StatisticsItem = new QAction(Text(Cat::STATSITM), this);
    StatisticsItem->setObjectName(QStringLiteral("StatisticsItem"));
    StatisticsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(StatisticsItem, &QAction::triggered, this, [this] { StatisticsItemClick(); });
    GameItem->insertAction(N10, StatisticsItem);
    // The marks follow wins, resets and rebuilt menus alike.
    connect(SelectGameMenu, &QMenu::aboutToShow, this, [this] { MarkWonPuzzles(); });

    auto* hideSteps = new QAction(this);
    hideSteps->setObjectName(QStringLiteral("HideFirstSteps"));
    hideSteps->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    connect(hideSteps, &QAction::triggered, this, [this] { HideFirstSteps(); });
    addAction(hideSteps);
    Memory.FirstSteps = Cat::Store->ReadBool("FIRSTSTEPS") && !Records::EverWonAny(*Cat::Store);

    Memory.Tick.setInterval(TickMs);
    connect(&Memory.Tick, &QTimer::timeout, this, [this] { UpdatePlayClock(); });
    Memory.Tick.start();
    MarkWonPuzzles();
    ResumeKeptGame();
    UpdatePlayClock();
}

Records::TGameId TPuz1::CurrentGameId() const {
    return {Levels::CurrentPuzzle, Levels::CurrentLevel, Levels::PictureMode ? Cat::JIG : std::string()};
}

bool TPuz1::GameInPlay() const {
    return CurrentBoard && !View::GameIdle && Builder.BuilderMode == 0 && !DemoActive && !Aids.Solving &&
           !SuccessPending();
}

void TPuz1::UpdatePlayClock() {
    if (!Memory.TimerPanel) return;
    // The time runs only while the player can play: not minimised, not in
    // another window, not answering a dialog.
    const bool running = GameInPlay() && isActiveWindow() && !isMinimized() && !QApplication::activeModalWidget();
    const qint64 now = Platform::SteadyMs();
    Memory.Clock.SetRunning(running, now);
    const bool shown = GameInPlay() || Memory.ShowWonTime;
    Memory.TimerPanel->setText(shown ? Text(Records::ClockText(Memory.Clock.Seconds(now))) : QString());
    Memory.TimerPanel->setVisible(Memory.ShowTimer);
}

int TPuz1::PlayedSeconds() const { return Memory.Clock.Seconds(Platform::SteadyMs()); }

void TPuz1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        UpdatePlayClock();
}

void TPuz1::GameSetUpDone(bool newGame) {
    if (Memory.SuccessBox) Memory.SuccessBox->close();
    Memory.Clock.Reset();
    Memory.ShowWonTime = false;
    Memory.Counted = newGame;
    if (newGame) {
        Records::CountStarted(*Cat::Store, CurrentGameId());
        SaveRecords();
        if (Memory.FirstSteps) ShowStatus(DefaultHintText());
    }
    StatusPanel0->setToolTip(Memory.FirstSteps && newGame ? Text(DefaultHintText()) : QString());
    UpdatePlayClock();
}

void TPuz1::CountHintRecord() {
    Records::CountHint(*Cat::Store, CurrentGameId());
    SaveRecords();
}

int TPuz1::StopPlayClock() {
    const qint64 now = Platform::SteadyMs();
    Memory.Clock.SetRunning(false, now);
    return Memory.Clock.Seconds(now);
}

void TPuz1::ShowWinScore(int moves, int seconds) {
    const Records::TWin win =
        Records::CountWin(*Cat::Store, CurrentGameId(), moves, seconds,
                          Platform::Today().toString(Qt::ISODate).toStdString());
    SaveRecords();
    // The idle board keeps the won game's count and time until the next game.
    SetMoveCount(moves);
    Memory.Clock.Reset(static_cast<std::int64_t>(seconds) * 1000);
    Memory.ShowWonTime = true;
    UpdatePlayClock();
    if (Memory.FirstSteps) {
        Memory.FirstSteps = false;
        StatusPanel0->setToolTip({});
    }
    MarkWonPuzzles();

    QString text = Text(Cat::SUCCESSTXT).replace(QLatin1Char('~'), QLatin1Char('\n'));
    text += QLatin1String("\n\n") +
            Text(Cat::SUCCESSSCORE).arg(moves).arg(Text(Records::ClockText(seconds)));
    // The first win of a game sets no record worth a cheer.
    if (win.Before.HasWin() && win.FewestMoves) text += QLatin1Char('\n') + Text(Cat::SUCCESSBESTMOVES);
    if (win.Before.HasWin() && win.ShortestTime) text += QLatin1Char('\n') + Text(Cat::SUCCESSBESTTIME);
    auto* box = new TSuccessBox(this, text, [this] { NewGameItemClick(); });
    Memory.SuccessBox = box;
    // The game keeps the keyboard: F5 still starts the next round.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->PlaceBeside(frameGeometry());
    box->show();
}

void TPuz1::StatisticsItemClick() {
    ShowStatistics(DialogAnchor(), this);
    MarkWonPuzzles();
}

void TPuz1::MarkWonPuzzles() {
    if (!SelectGameMenu || !Cat::Store) return;
    for (QAction* item : SelectGameMenu->findChildren<QAction*>()) {
        int puzzle = 0;
        int level = 0;
        if (!item->objectName().startsWith(QStringLiteral("PZ_")) || !View::PositionOfControl(item, puzzle, level))
            continue;
        item->setCheckable(true);
        item->setChecked(Records::Read(*Cat::Store, {puzzle, level, ""}).Won > 0);
    }
}

void TPuz1::HideFirstSteps() {
    if (!Memory.FirstSteps) return;
    Memory.FirstSteps = false;
    Cat::Store->WriteBool("FIRSTSTEPS", false);
    SaveRecords();
    StatusPanel0->setToolTip({});
    ShowStatus(DefaultHintText());
}

// ---- the kept game -------------------------------------------------------------

void TPuz1::KeepGame() {
    if (!Cat::Store) return;
    Kept::Drop(*Cat::Store);
    if (!Settings.LASTGAME || !GameInPlay()) return;
    const TGeometry geometry = CurrentGeometry();
    Kept::TKeptGame game;
    game.Puzzle = Levels::CurrentPuzzle;
    game.Level = Levels::CurrentLevel;
    game.Mode = Cat::SWAPER ? Kept::TMode::Swaps : Levels::PictureMode ? Kept::TMode::Pictures : Kept::TMode::Symbols;
    if (Levels::PictureMode) {
        game.Picture = Cat::JIG;
        game.PictureName = Cat::JIGNAME;
        game.Grid = Cat::JIGGRID;
    }
    game.Position = TPosition::FromBoard(*CurrentBoard);
    // The start is the position with the line taken back.
    game.Start = game.Position;
    const std::vector<TMove> line = Aids.History.Line();
    for (auto move = line.rbegin(); move != line.rend(); ++move) ApplyMove(geometry, game.Start, move->Undone());
    game.Scramble = Aids.History.Scramble();
    game.Moves = Aids.History.Moves();
    game.Length = Aids.History.Length();
    game.PlayedMs = Memory.Clock.PlayedMs(Platform::SteadyMs());
    Kept::Write(*Cat::Store, game);
}

bool TPuz1::ResumeKeptGame() {
    TEncriptor& store = *Cat::Store;
    if (!Kept::HasKept(store)) return false;
    Kept::TKeptGame game;
    const bool read = Kept::Read(store, game);
    // A kept game comes back once; a damaged one is not tried again.
    Kept::Drop(store);
    SaveRecords();
    if (!Settings.LASTGAME) return false;
    const auto dropped = [this] {
        StatusPanel0->setText(Text(Cat::KEPTDROPTXT));
        return false;
    };
    if (!read || (game.Mode == Kept::TMode::Swaps) != Cat::SWAPER ||
        !Levels::DescribeLevel(game.Puzzle, game.Level).Exists)
        return dropped();
    if (!game.Picture.empty()) {
        if (!QFileInfo(Text(game.Picture)).isFile()) return dropped();
        Cat::JIG = game.Picture;
        Cat::JIGNAME = game.PictureName;
        Cat::JIGGRID = game.Grid;
    }
    SetUpGame(game.Puzzle, game.Level, false, false, false, false);
    // The board decides picture play by its picture; it must be the kept game's.
    if (!CurrentBoard || Levels::PictureMode != !game.Picture.empty() ||
        (game.Mode == Kept::TMode::Pictures) != (Levels::PictureMode && !Cat::SWAPER))
        return dropped();
    if (!Kept::Replays(game, TGeometry::ForTurns(*CurrentBoard), CurrentGeometry())) return dropped();

    for (const TMove& move : game.Scramble) ApplyMove(*CurrentBoard, move);
    for (int k = 0; k < game.Length; ++k) ApplyMove(*CurrentBoard, game.Moves[static_cast<std::size_t>(k)]);
    Aids.History.Reset(game.Scramble);
    for (const TMove& move : game.Moves) Aids.History.Record(move);
    while (Aids.History.Length() > game.Length) Aids.History.Undo();
    Aids.Hints.Drop();
    View::GameIdle = false;
    ResizeBoard();  // the controls of the board as it now stands, in play
    SetMoveCount(game.Length);
    Memory.Clock.Reset(game.PlayedMs);
    Memory.Counted = true;
    ShowStatus(Cat::RESUMEDTXT);
    UpdateMenuStates();
    UpdatePlayClock();
    return true;
}
