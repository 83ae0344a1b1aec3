// The player's aids through the real window: undo and redo restore the exact
// position and counter after turns and swaps, restart gives the scrambled
// position, hints lead to a solved board one shown move at a time, solve ends
// the game without a win, keyboard turns equal mouse turns, and the aids are
// unavailable where they make no sense.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QtTest>

#include "engine/position.h"
#include "game_fixture.h"

namespace {

TPosition Position(const TPuz1& w) { return TPosition::FromBoard(*w.CurrentBoard); }

// Where every picture stands: it must be the cell whose content it shows.
bool PicturesInPlace(const TPuz1& w) {
    for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
            auto* picture = dynamic_cast<QWidget*>(w.CurrentBoard->Tile(r, c)->Image);
            if (picture && picture->pos() != QPoint(View::TileOffset(c), View::TileOffset(r))) return false;
        }
    return true;
}

TCustImg* Picture(TPuz1& w, int row, int col) {
    return w.BoardPanel->findChild<TCustImg*>(View::PictureName(row, col));
}

// Waits for the hint search and returns the move the hint shows.
std::optional<TMove> ShownHint(TPuz1& w) {
    if (!QTest::qWaitFor([&] { return !w.Aids.Hints.Searching(); }, 5000)) return std::nullopt;
    QCoreApplication::processEvents();
    const std::vector<TMove>* solution = w.Aids.Hints.Known(Position(w));
    if (!solution || solution->empty()) return std::nullopt;
    return solution->front();
}

}  // namespace

class PlayAidsTest : public QObject {
    Q_OBJECT

private slots:
    void undoRedoRestart_data();
    void undoRedoRestart();
    void followingHintsSolves_data();
    void followingHintsSolves();
    void pictureHintMarksTheGroup();
    void solveEndsWithoutWin();
    void aBoardItsMovesCannotSolveSaysSo();
    void keyboardTurnEqualsMouseTurn();
    void keyboardSwapTakesTwoPresses();
    void aidsUnavailable();
};

void PlayAidsTest::undoRedoRestart_data() {
    QTest::addColumn<bool>("swaps");
    QTest::newRow("turns") << false;
    QTest::newRow("swaps") << true;
}

void PlayAidsTest::undoRedoRestart() {
    QFETCH(bool, swaps);
    TGameFixture game;
    if (swaps) game.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = game.Start();
    w.NewGameItemClick();
    const TPosition scrambled = Position(w);
    QVERIFY(!w.UndoItem->isEnabled());

    // Four moves, remembering the position after each.
    std::vector<TPosition> after;
    // Swaps between neighbours, as the pattern allows: (row, col) onto (row, col).
    const int drops[4][4] = {{2, 2, 2, 3}, {2, 3, 3, 3}, {3, 3, 3, 4}, {2, 2, 1, 2}};
    for (int i = 0; i < 4; ++i) {
        if (swaps) {
            const int* d = drops[i];
            w.TileDragDrop(Picture(w, d[2], d[3]), Picture(w, d[0], d[1]));
        } else {
            const int row = 1 + i % 2, col = 1 + i;
            TGameFixture::Click(game.ButtonControl(row, col), i % 2 ? Qt::RightButton : Qt::LeftButton);
        }
        after.push_back(Position(w));
    }
    QCOMPARE(w.Aids.History.Length(), 4);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("4"));

    w.UndoItem->trigger();
    w.UndoItem->trigger();
    QCOMPARE(Position(w), after[1]);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
    QVERIFY(PicturesInPlace(w));
    w.RedoItem->trigger();
    QCOMPARE(Position(w), after[2]);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("3"));
    QVERIFY(w.RedoItem->isEnabled());

    w.RestartItem->trigger();
    QCOMPARE(Position(w), scrambled);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    QVERIFY(PicturesInPlace(w));
    QVERIFY(!w.UndoItem->isEnabled());
    // Restart keeps the line for redo, as undo does.
    w.RedoItem->trigger();
    QCOMPARE(Position(w), after[0]);

    // A set-up forgets every move.
    w.NewGameItemClick();
    QCOMPARE(w.Aids.History.Length(), 0);
    QVERIFY(!w.RedoItem->isEnabled());
}

void PlayAidsTest::followingHintsSolves_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("swaps");
    QTest::newRow("squares") << "1" << "1" << false;
    QTest::newRow("slanted rings") << "8" << "2" << false;
    // Swap play is scrambled by turns: its hints come from the position alone.
    QTest::newRow("swaps") << "1" << "1" << true;
}

void PlayAidsTest::followingHintsSolves() {
    QFETCH(QString, puzzle);
    QFETCH(QString, level);
    QFETCH(bool, swaps);
    TGameFixture game;
    game.Set({{"LASTPUZZLE", puzzle.toStdString()}, {"LASTLEVEL", level.toStdString()}});
    if (swaps) game.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = game.Start();
    w.NewGameItemClick();
    // The hints never take more moves than the reverse of the scramble; a slow
    // build's search finds less, but never more. Swaps have no such bound,
    // but they come to an end.
    const int known = swaps ? 2000 : static_cast<int>(w.CurrentBoard->ScrambleClicks.size());
    int hints = 0;
    while (!w.CurrentBoard->IsSolved() && hints <= known) {
        w.HintItem->trigger();
        const std::optional<TMove> hint = ShownHint(w);
        QVERIFY(hint);
        const int counted = w.Aids.History.Length();
        if (swaps) {
            QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::HINTSWAPTXT));
            w.TileDragDrop(Picture(w, hint->ToRow, hint->ToCol), Picture(w, hint->Row, hint->Col));
        } else {
            // The hint shows that move: the button pressed with its mouse button.
            QCOMPARE(w.Aids.HintPressed.data(), game.ButtonControl(hint->Row, hint->Col));
            const QString expected =
                QString::fromStdString(hint->Button == TMouse::Left ? Cat::HINTLEFTTXT : Cat::HINTRIGHTTXT);
            QCOMPARE(w.StatusPanel0->text(), expected);
            TGameFixture::Click(game.ButtonControl(hint->Row, hint->Col),
                                hint->Button == TMouse::Left ? Qt::LeftButton : Qt::RightButton);
        }
        QCOMPARE(w.Aids.History.Length(), counted + 1);  // a hint is no turn; the move is
        ++hints;
    }
    QVERIFY(w.CurrentBoard->IsSolved());
    QVERIFY(hints <= known);
    QTRY_VERIFY(!game.SuccessText().isEmpty());  // the player's own win
    QCOMPARE(Records::Read(*Cat::Store, w.CurrentGameId()).Won, 1);
}

void PlayAidsTest::pictureHintMarksTheGroup() {
    TGameFixture game;
    game.Set({{"JIG", "harbour.bmp"}, {"JIGNAME", "Harbour"}});
    TPuz1& w = game.Start();
    w.NewGameItemClick();
    QVERIFY(Levels::PictureMode);
    w.HintItem->trigger();
    const std::optional<TMove> hint = ShownHint(w);
    QVERIFY(hint);
    // Every piece of the hinted group is marked round its edge, in sight.
    QList<QRect> marked;
    for (QFrame* mark : w.BoardPanel->findChildren<QFrame*>(QStringLiteral("HintMark")))
        if (mark->isVisible()) marked << mark->geometry();
    const TBtn* btn = w.CurrentBoard->Button(hint->Row, hint->Col);
    QCOMPARE(marked.size(), qsizetype(btn->Tiles.size()));
    for (const TPnt* cell : btn->Tiles)
        QVERIFY(marked.contains(Picture(w, cell->Row, cell->Col)->geometry()));
    // The turn clears them.
    TGameFixture::Click(game.ButtonControl(hint->Row, hint->Col),
                        hint->Button == TMouse::Left ? Qt::LeftButton : Qt::RightButton);
    for (QFrame* mark : w.BoardPanel->findChildren<QFrame*>(QStringLiteral("HintMark"))) QVERIFY(!mark->isVisible());
}

void PlayAidsTest::solveEndsWithoutWin() {
    TGameFixture game;
    game.Set({{"LASTPUZZLE", "5"}, {"LASTLEVEL", "3"}});
    TPuz1& w = game.Start();
    w.NewGameItemClick();
    w.SolveItem->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(View::GameIdle && !w.Aids.Solving, 20000);
    QVERIFY(w.CurrentBoard->IsSolved());
    QCOMPARE(Levels::CurrentPuzzle, 5);
    QVERIFY(game.Messages.empty());
    QTest::qWait(200);
    QVERIFY(game.Messages.empty());
    QVERIFY(!w.HintItem->isEnabled());
}

void PlayAidsTest::aBoardItsMovesCannotSolveSaysSo() {
    // Exchanges along rows only, on a board scrambled by turns: no piece can
    // go back to its row. Neither hint nor solve may wait for ever.
    TGameFixture game;
    game.Set({{"SWAPER", "1"}, {"SWP_0", "22~21,23"}});
    TPuz1& w = game.Start();
    w.NewGameItemClick();
    const TPosition scrambled = Position(w);
    for (QAction* item : {w.HintItem, w.SolveItem}) {
        item->trigger();
        QTRY_COMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::HINTNONETXT));
        QCOMPARE(Position(w), scrambled);
        QVERIFY(!View::GameIdle);
        QVERIFY(w.HintItem->isEnabled());
        w.ShowStatus(Cat::DEFAHINT);
    }
}

void PlayAidsTest::keyboardTurnEqualsMouseTurn() {
    TPosition byKeys, byMouse;
    for (bool keys : {true, false}) {
        TGameFixture game;
        TPuz1& w = game.Start();
        w.NewGameItemClick();
        if (keys) {
            w.KeyMove(0, 1);   // shows the cursor in the middle, then
            w.KeyMove(-1, 0);  // one button up
            const int row = w.Keys.Row, col = w.Keys.Col;
            QVERIFY(w.Keys.Marker->isVisible());
            QCOMPARE(w.Keys.Marker->geometry().center(), game.ButtonControl(row, col)->geometry().center());
            w.KeyTurn(Qt::RightButton);
            QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
            byKeys = Position(w);
            QCOMPARE(QPoint(row, col), QPoint(1, 3));  // 2,3 is the middle of 4x6
        } else {
            TGameFixture::Click(game.ButtonControl(1, 3), Qt::RightButton);
            byMouse = Position(w);
        }
    }
    QCOMPARE(byKeys, byMouse);
}

void PlayAidsTest::keyboardSwapTakesTwoPresses() {
    TGameFixture game;
    game.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = game.Start();
    w.NewGameItemClick();
    w.KeyMove(0, 1);
    const int row = w.Keys.Row, col = w.Keys.Col;
    const TPosition before = Position(w);
    w.KeyTurn(Qt::LeftButton);  // picks the piece
    QCOMPARE(Position(w), before);
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::KEYSWAPTXT));
    w.KeyMove(0, 1);
    w.KeyTurn(Qt::LeftButton);  // swaps it with its right neighbour
    TPosition expected = before;
    const int a = expected.Cell(row, col), b = expected.Cell(row, col + 1);
    const int home = expected.Home(a);
    expected.SetHome(a, expected.Home(b));
    expected.SetHome(b, home);
    QCOMPARE(Position(w), expected);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    // Done: the status no longer asks for a second piece.
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::DEFAHINT));
    // A swap the pattern refuses changes nothing.
    w.KeyTurn(Qt::LeftButton);
    w.KeyMove(1, 0);
    w.KeyMove(0, 1);
    w.KeyTurn(Qt::LeftButton);
    QCOMPARE(Position(w), expected);
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::KEYNOSWAPTXT));
}

void PlayAidsTest::aidsUnavailable() {
    TGameFixture game;
    TPuz1& w = game.Start();
    // The idle board at start.
    for (QAction* item : {w.UndoItem, w.RedoItem, w.RestartItem, w.HintItem, w.SolveItem})
        QVERIFY(!item->isEnabled());
    w.NewGameItemClick();
    QVERIFY(w.HintItem->isEnabled());
    TGameFixture::Click(game.ButtonControl(1, 1), Qt::LeftButton);
    QVERIFY(w.UndoItem->isEnabled());
    // The demonstration.
    w.ShowDemoItem->trigger();
    QVERIFY(w.DemoActive);
    for (QAction* item : {w.UndoItem, w.RedoItem, w.RestartItem, w.HintItem, w.SolveItem})
        QVERIFY(!item->isEnabled());
    w.UndoItemClick();
    QCOMPARE(w.Aids.History.Length(), 0);
}

QTEST_MAIN(PlayAidsTest)
#include "play_aids_test.moc"
