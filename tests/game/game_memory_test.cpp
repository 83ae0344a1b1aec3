// What the game remembers: the time of the game in play and when it pauses,
// the records of started, won and hinted games, the score beside a won
// board, the statistics, the game kept at close and resumed, and the first
// steps shown to a player who has never won.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "data/game_records.h"
#include "dialogs/run_modal.h"
#include "dialogs/statistics_dialog.h"
#include "dialogs/success_box.h"
#include "engine/solver.h"
#include "game_fixture.h"

namespace {

// Stands in for the steady clock: init sets it to 1000 and points Platform::SteadyMs at it, so
// play time moves only when a test adds milliseconds here, as in 5000 giving "0:05".
qint64 Now = 0;

QString TimerText(const TPuz1& w) { return w.Memory.TimerPanel->text(); }

// Waits until the window really is active, because the timer test shows that time passing while
// another window is active is not counted; tests that measure time call this first.
void Activate(TPuz1& w) {
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
}

// Turns the board back home the way the player clicks, until it is solved.
int WinByTurns(TGameFixture& f, TPuz1& w) {
    // Counts the clicks made, so callers can compare the count with the status panel and with the
    // stored BestMoves.
    int moves = 0;
    // Solver::Reversed turns the history seen from the solved board into the moves that lead back
    // to it; the check before each click stops early if the board is already solved, so no extra
    // turn is counted.
    for (const TMove& move : Solver::Reversed(w.CurrentGeometry(), w.Aids.History.FromSolved())) {
        if (w.CurrentBoard->IsSolved()) break;
        // Any move whose button is not TMouse::Left is played as a right click.
        TGameFixture::Click(f.ButtonControl(move.Row, move.Col),
                            move.Button == TMouse::Left ? Qt::LeftButton : Qt::RightButton);
        ++moves;
    }
    return moves;
}

TCustImg* Picture(const TPuz1& w, int row, int col) {
    return w.BoardPanel->findChild<TCustImg*>(View::PictureName(row, col));
}

// A swap the player drags from one piece to another, as the board view calls it.
void Drag(TPuz1& w, int row, int col, int toRow, int toCol) {
    // The three handlers run in the order start, drop, end; the drop gets the target first and the
    // dragged piece second, and the end is called on the target.
    w.TileStartDrag(Picture(w, row, col));
    w.TileDragDrop(Picture(w, toRow, toCol), Picture(w, row, col));
    w.TileEndDrag(Picture(w, toRow, toCol));
}

void MakePicture(const TGameFixture& f) {
    // Builds a non-uniform 352x264 image and saves it as harbour.bmp in the game folder, the file
    // that ModeKeys("picture") names, so picture mode has a real picture to load; the unfit-game
    // test deletes this file to make the picture go missing.
    QImage picture(352, 264, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QVERIFY(picture.save(f.Dir.filePath(QStringLiteral("harbour.bmp"))));
}

// Settings for each test mode: "picture" points JIG and PIC1 at harbour.bmp and fixes puzzle 1
// level 1, "swap" turns SWAPER on with one SWP_0 entry, and any other mode, such as "symbol", adds
// nothing so the fixture's defaults stand.
std::map<std::string, std::string> ModeKeys(const QString& mode) {
    if (mode == QLatin1String("picture"))
        return {{"JIG", "harbour.bmp"}, {"JIGNAME", "Harbour"}, {"JIGGRID", "0"}, {"PIC1", "Harbour~1~harbour.bmp"},
                {"LASTPUZZLE", "1"}, {"LASTLEVEL", "1"}};
    if (mode == QLatin1String("swap")) return {{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}};
    return {};
}

}  // namespace

class GameMemoryTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the clock at 1000 ms and a fixed day, so times and the stored date of
    // a best are predictable.
    void init() {
        Now = 1000;
        Platform::SteadyMs = [] { return Now; };
        Platform::Today = [] { return QDate(2026, 12, 13); };
    }
    // Puts the real clock and day back and clears RunModal, so later tests open real modal
    // dialogs.
    void cleanup() {
        Platform::SteadyMs = Platform::DefaultSteadyMs;
        Platform::Today = Platform::DefaultToday;
        Dialogs::RunModal = nullptr;
    }
    void timerCountsOnlyWhileThePlayerCanPlay();
    void timerHiddenByTheOption();
    void recordsFollowTheGames();
    void winLeavesTheBoardInView_data();
    void winLeavesTheBoardInView();
    void statisticsSortAndReset();
    void keptGameComesBack_data();
    void keptGameComesBack();
    void unfitKeptGameIsDropped_data();
    void unfitKeptGameIsDropped();
    void firstStepsUntilTheFirstWin();
};

void GameMemoryTest::timerCountsOnlyWhileThePlayerCanPlay() {
    TGameFixture f;
    TPuz1& w = f.Start();
    Activate(w);
    QCOMPARE(TimerText(w), QString());  // no game in play, no time
    w.NewGameItemClick();
    // 5000 ms of play read by UpdatePlayClock shows as "0:05".
    Now += 5000;
    w.UpdatePlayClock();
    QCOMPARE(TimerText(w), QStringLiteral("0:05"));

    // Minimised: the time stands still.
    w.showMinimized();
    QVERIFY(w.isMinimized());
    // A hundred seconds pass while minimised; none of them may appear once the window is back and
    // active.
    Now += 100000;
    w.showNormal();
    Activate(w);
    QCOMPARE(TimerText(w), QStringLiteral("0:05"));

    // Another window active.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    Now += 50000;
    Activate(w);
    QCOMPARE(TimerText(w), QStringLiteral("0:05"));

    // A dialog over the game.
    QDialog dialog(&w);
    dialog.setModal(true);
    dialog.open();
    // Read before and after the 30 seconds so that neither a reading while the dialog is open nor
    // the one after it adds the time spent under the dialog.
    w.UpdatePlayClock();
    Now += 30000;
    w.UpdatePlayClock();
    dialog.close();
    Activate(w);
    w.UpdatePlayClock();
    QCOMPARE(TimerText(w), QStringLiteral("0:05"));

    // One hour more: 3600000 ms plus the earlier 5 s shows as "1:00:05", with hours once play
    // passes an hour.
    Now += 3600000;
    w.UpdatePlayClock();
    QCOMPARE(TimerText(w), QStringLiteral("1:00:05"));
    // A new game starts from nothing.
    w.NewGameItemClick();  // asks, and the fixture answers yes
    QCOMPARE(TimerText(w), QStringLiteral("0:00"));
}

void GameMemoryTest::timerHiddenByTheOption() {
    TGameFixture f;
    f.Set({{"SHOWTIMER", "0"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QVERIFY(w.Memory.TimerPanel->isHidden());
    // The stored value alone does not show the panel; ApplySettings reads it back and only then is
    // the panel visible.
    Cat::Store->WriteBool("SHOWTIMER", true);
    w.ApplySettings();
    QVERIFY(!w.Memory.TimerPanel->isHidden());
}

void GameMemoryTest::recordsFollowTheGames() {
    TGameFixture f;
    TPuz1& w = f.Start();
    Activate(w);
    w.NewGameItemClick();
    w.HintItemClick();
    // Saved as they change, so a crash loses none.
    QCOMPARE(f.Stored("REC_1_1"), std::string("1,0,1,0,,0,"));

    // A game finished by Solve is no win.
    w.SolveItemClick();
    // Solving runs over time, so the test waits until the board is idle and Solving has cleared
    // before reading the records.
    QTRY_VERIFY(View::GameIdle && !w.Aids.Solving);
    QCOMPARE(Records::Read(*Cat::Store, {1, 1, ""}).Won, 0);
    QVERIFY(f.SuccessText().isEmpty());

    w.NewGameItemClick();
    // 61000 ms give the BestSeconds of 61 and the "1:01" checked below.
    Now += 61000;
    const int moves = WinByTurns(f, w);
    QTRY_VERIFY(!f.SuccessText().isEmpty());
    Records::TRecord r = Records::Read(*Cat::Store, {1, 1, ""});
    QCOMPARE(r.Started, 2);
    QCOMPARE(r.Won, 1);
    QCOMPARE(r.BestMoves, moves);
    QCOMPARE(r.BestSeconds, 61);
    QCOMPARE(r.BestMovesDate, std::string("2026-12-13"));
    QVERIFY(f.SuccessText().contains(QString::number(moves)));
    QVERIFY(f.SuccessText().contains(QStringLiteral("1:01")));
    QVERIFY(!f.SuccessText().contains(QString::fromStdString(Cat::SUCCESSBESTMOVES)));  // a first win
    QCOMPARE(w.StatusPanel1->text(), QString::number(moves));
    QCOMPARE(TimerText(w), QStringLiteral("1:01"));
    // The menu marks the puzzle won, and only that one.
    emit w.SelectGameMenu->aboutToShow();
    QVERIFY(w.findChild<QAction*>(QStringLiteral("PZ_1_1"))->isChecked());
    QVERIFY(!w.findChild<QAction*>(QStringLiteral("PZ_2_1"))->isChecked());

    // Bests worse than the next win: both are beaten and said.
    r.BestMoves = 100000;
    r.BestSeconds = 100000;
    Records::Write(*Cat::Store, {1, 1, ""}, r);
    // The success box's own New game button starts a game at once, with no question, and the box
    // goes away.
    QTest::mouseClick(w.findChild<TSuccessBox*>()->NewGameButton, Qt::LeftButton);
    QVERIFY(!View::GameIdle);
    QTRY_VERIFY(f.SuccessText().isEmpty());
    Activate(w);
    // Two seconds for this win, so the new best time read below is 2.
    Now += 2000;
    WinByTurns(f, w);
    QTRY_VERIFY(f.SuccessText().contains(QString::fromStdString(Cat::SUCCESSBESTMOVES)));
    QVERIFY(f.SuccessText().contains(QString::fromStdString(Cat::SUCCESSBESTTIME)));
    QCOMPARE(Records::Read(*Cat::Store, {1, 1, ""}).BestSeconds, 2);
}

void GameMemoryTest::winLeavesTheBoardInView_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("symbols") << "symbol";
    QTest::newRow("pictures") << "picture";
}

void GameMemoryTest::winLeavesTheBoardInView() {
    QFETCH(QString, mode);
    TGameFixture f;
    if (mode == QLatin1String("picture")) MakePicture(f);
    f.Set(ModeKeys(mode));
    TPuz1& w = f.Start();
    QCOMPARE(Levels::PictureMode, mode == QLatin1String("picture"));
    w.NewGameItemClick();
    WinByTurns(f, w);
    QTRY_VERIFY(!f.SuccessText().isEmpty());
    const TSuccessBox* box = w.findChild<TSuccessBox*>();
    // The score box must stand wholly outside the window's frame, not only outside the board.
    QVERIFY(!box->frameGeometry().intersects(w.frameGeometry()));
    QVERIFY(f.Messages.empty());
    QVERIFY(w.CurrentBoard->IsSolved());
    QVERIFY(View::GameIdle);
    // Every piece shows, none covered by a button or a mark.
    for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
            QWidget* piece = Picture(w, r, c);
            QVERIFY(piece && piece->isVisible());
            const QPoint centre = piece->mapTo(w.BoardPanel, piece->rect().center());
            // In picture mode the widget found at each piece's centre must be the piece itself, so
            // nothing is drawn over it.
            if (mode == QLatin1String("picture")) QCOMPARE(w.BoardPanel->childAt(centre), piece);
        }
}

void GameMemoryTest::statisticsSortAndReset() {
    TGameFixture f;
    TPuz1& w = f.Start();
    Records::Write(*Cat::Store, {1, 1, ""}, {3, 2, 0, 40, "2026-01-01", 600, "2026-01-01"});
    Records::Write(*Cat::Store, {2, 1, ""}, {1, 1, 4, 25, "2026-02-01", 90, "2026-02-01"});
    // A puzzle started but never won has no best time; after sorting its empty time cell comes
    // first.
    Records::Write(*Cat::Store, {3, 1, ""}, {1, 0, 0, 0, "", 0, ""});
    int rows = -1;
    int rowsAfterReset = -1;
    QStringList times;
    // Replaces the modal run, so the statistics dialog is inspected and driven here instead of
    // waiting for a player.
    Dialogs::RunModal = [&](QDialog& dialog) {
        auto* stats = dynamic_cast<TStatisticsDlg*>(&dialog);
        rows = stats->Table->rowCount();
        // As text "10:00" sorts before "1:30"; by time it comes after.
        stats->Table->sortItems(8, Qt::AscendingOrder);
        for (int row = 0; row < rows; ++row) times << stats->Table->item(row, 8)->text();
        // Reset asks first; the fixture answers yes, which is the single Confirmation message
        // checked below and leaves no records.
        QTest::mouseClick(stats->ResetButton, Qt::LeftButton);
        rowsAfterReset = stats->Table->rowCount();
        return int(QDialog::Accepted);
    };
    w.StatisticsItem->trigger();
    QCOMPARE(rows, 3);
    QCOMPARE(times, (QStringList{QString(), QStringLiteral("1:30"), QStringLiteral("10:00")}));
    QCOMPARE(rowsAfterReset, 0);
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Confirmation));
    QCOMPARE(f.Stored("REC_2_1"), std::string());
    QVERIFY(Records::All(*Cat::Store).empty());
}

void GameMemoryTest::keptGameComesBack_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("symbols") << "symbol";
    QTest::newRow("pictures") << "picture";
    QTest::newRow("swaps") << "swap";
}

// Closed in play, the game comes back at the next start as it was: its
// position, count, moves to undo and redo, restart point and time.
void GameMemoryTest::keptGameComesBack() {
    QFETCH(QString, mode);
    const bool swaps = mode == QLatin1String("swap");
    TGameFixture f;
    if (mode == QLatin1String("picture")) MakePicture(f);
    f.Set(ModeKeys(mode));
    TPuz1& w = f.Start();
    Activate(w);
    w.NewGameItemClick();
    // Kept to check that Restart after resuming returns to the scrambled start, not to the solved
    // board.
    const TPosition start = TPosition::FromBoard(*w.CurrentBoard);
    if (swaps) {
        Drag(w, 2, 2, 1, 2);
        Drag(w, 2, 2, 2, 3);
        Drag(w, 2, 2, 3, 2);
    } else {
        TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::RightButton);
        TGameFixture::Click(f.ButtonControl(1, 2), Qt::RightButton);
    }
    // Three moves, then one undo: the count is 2 and one move is left to redo, both of which must
    // survive the restart.
    QCOMPARE(w.Aids.History.Length(), 3);
    w.UndoItemClick();
    // 65000 ms of play give the "1:05" the resumed game must show.
    Now += 65000;
    w.UpdatePlayClock();
    const TPosition position = TPosition::FromBoard(*w.CurrentBoard);
    const std::vector<TMove> moves = w.Aids.History.Moves();
    const std::vector<TMove> scramble = w.Aids.History.Scramble();
    // Closing in play with a kept game must not ask whether to abandon it.
    QVERIFY(w.close());
    QVERIFY(f.Messages.empty());  // no "abandon?" question
    f.Stop();

    TPuz1& again = f.Start();
    QVERIFY(!View::GameIdle);
    QCOMPARE(TPosition::FromBoard(*again.CurrentBoard), position);
    QCOMPARE(again.StatusPanel1->text(), QStringLiteral("2"));
    QCOMPARE(again.StatusPanel0->text(), QString::fromStdString(Cat::RESUMEDTXT));
    QCOMPARE(again.Aids.History.Moves(), moves);
    QCOMPARE(again.Aids.History.Scramble(), scramble);
    QCOMPARE(TimerText(again), QStringLiteral("1:05"));
    QCOMPARE(f.Stored("KEPT_GAME"), std::string());  // it comes back once
    if (swaps)
        QVERIFY(Picture(again, 1, 1)->Draggable());
    else
        QVERIFY(!f.ButtonControl(1, 1)->Locked);
    // The pieces stand where the board says.
    for (int r = 1; r <= again.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= again.CurrentBoard->Cols; ++c)
            QCOMPARE(again.CurrentBoard->Tile(r, c)->Image, static_cast<TBoardControl*>(Picture(again, r, c)));

    // Redo brings back the undone move, so the count goes from 2 to 3.
    again.RedoItemClick();
    QCOMPARE(again.StatusPanel1->text(), QStringLiteral("3"));
    again.RestartItemClick();
    QCOMPARE(TPosition::FromBoard(*again.CurrentBoard), start);
    // No win was counted, and the game was started once.
    QCOMPARE(Records::Read(*Cat::Store, again.CurrentGameId()).Started, 1);
}

void GameMemoryTest::unfitKeptGameIsDropped_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("change");
    QTest::newRow("damaged moves") << "symbol" << "moves";
    QTest::newRow("position that the moves do not reach") << "symbol" << "position";
    QTest::newRow("puzzle gone") << "symbol" << "puzzle";
    QTest::newRow("puzzle changed") << "symbol" << "groups";
    QTest::newRow("now a swap game") << "symbol" << "swaper";
    QTest::newRow("picture gone") << "picture" << "picture";
    QTest::newRow("not resumed without LASTGAME") << "symbol" << "lastgame";
}

void GameMemoryTest::unfitKeptGameIsDropped() {
    QFETCH(QString, mode);
    QFETCH(QString, change);
    TGameFixture f;
    if (mode == QLatin1String("picture")) MakePicture(f);
    f.Set(ModeKeys(mode));
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
    QVERIFY(w.close());
    f.Stop();
    // Closing in play stored a kept game; each change below spoils it in one way.
    QVERIFY(!f.Stored("KEPT_GAME").empty());

    // Each branch damages one thing: the stored moves, a position the moves cannot reach, a puzzle
    // number with no puzzle, a puzzle with different groups, the swap option, the picture file, or
    // LASTGAME.
    if (change == QLatin1String("moves")) f.Set({{"KEPT_MOVES", "11L,,"}});
    if (change == QLatin1String("position")) f.Set({{"KEPT_POSITION", f.Stored("KEPT_START")}});
    if (change == QLatin1String("puzzle")) f.Set({{"KEPT_GAME", "42,1,symbols,4,6"}});
    if (change == QLatin1String("groups")) f.Set({{"KEPT_GAME", "2,1,symbols,4,6"}});
    if (change == QLatin1String("swaper")) f.Set({{"SWAPER", "1"}});
    if (change == QLatin1String("picture")) QVERIFY(QFile::remove(f.Dir.filePath(QStringLiteral("harbour.bmp"))));
    if (change == QLatin1String("lastgame")) f.Set({{"LASTGAME", "0"}});

    TPuz1& again = f.Start();
    QVERIFY(View::GameIdle);
    QVERIFY(again.CurrentBoard->IsSolved());
    QCOMPARE(again.StatusPanel1->text(), QStringLiteral("0"));
    // Without LASTGAME the kept game is dropped without the dropped-game status text; in every
    // case it is removed from the file.
    if (change != QLatin1String("lastgame"))
        QCOMPARE(again.StatusPanel0->text(), QString::fromStdString(Cat::KEPTDROPTXT));
    QCOMPARE(f.Stored("KEPT_GAME"), std::string());
    // The only picture gone: the picture game says so, and nothing else is said.
    if (change == QLatin1String("picture")) {
        QCOMPARE(f.Messages.size(), std::size_t(1));
        QVERIFY(f.Messages[0].Text.endsWith(QStringLiteral("harbour.bmp")));
    } else {
        QVERIFY(f.Messages.empty());
    }
}

void GameMemoryTest::firstStepsUntilTheFirstWin() {
    {
        TGameFixture f;
        f.Set({{"FIRSTSTEPS", "1"}});
        TPuz1& w = f.Start();
        w.NewGameItemClick();
        // A player who has never won sees the first steps text in place of the usual hint.
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::FIRSTSTEPTXT));
        WinByTurns(f, w);
        QTRY_VERIFY(!f.SuccessText().isEmpty());
        w.NewGameItemClick();
        // After the first win the usual hint takes its place.
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::DEFAHINT));
    }
    // Hidden on request: Ctrl+F1, and it stays hidden.
    TGameFixture g;
    g.Set({{"FIRSTSTEPS", "1"}});
    TPuz1& v = g.Start();
    Activate(v);
    v.NewGameItemClick();
    QCOMPARE(v.StatusPanel0->text(), QString::fromStdString(Cat::FIRSTSTEPTXT));
    // Ctrl+F1 hides the first steps at once and stores FIRSTSTEPS as 0, so they stay hidden at
    // later starts.
    QTest::keyClick(&v, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(v.StatusPanel0->text(), QString::fromStdString(Cat::DEFAHINT));
    QCOMPARE(g.Stored("FIRSTSTEPS"), std::string("0"));
}

QTEST_MAIN(GameMemoryTest)
#include "game_memory_test.moc"
