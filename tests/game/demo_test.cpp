// The demonstration through the real window: Rows x Cols + 1 turns, each
// with the group sunk and the counter grown, the menu locked while it runs
// and unlocked after, the solved board of the same puzzle at the end, no
// success message, and the boards it cannot show.

#include <QAction>
#include <QLabel>
#include <QtTest>

#include "engine/puzzle_catalogue.h"
#include "game_fixture.h"

namespace {

// Runs the demonstration to its end tick by tick, as its timer would.
// Returns the turns seen on the counter; sank counts the turns whose group
// was sunk while it turned.
int RunDemo(TPuz1& w, int& sank) {
    int turns = 0;
    sank = 0;
    for (int tick = 0; w.DemoActive && tick < 10000; ++tick) {
        const bool turning = w.DemoTimerTag == 1;
        const int sunk = static_cast<int>(w.LoweredBevels.size());
        w.DemoTimerTimer();
        if (turning) {
            ++turns;
            if (sunk > 0) ++sank;
            if (w.StatusPanel1->text() != QString::number(turns)) return -1;
        }
    }
    return turns;
}

}  // namespace

class DemoTest : public QObject {
    Q_OBJECT

private slots:
    void demonstration_data();
    void demonstration();
    void closingDuringTheDemonstrationAsksNothing();
    void boardsWithoutDemonstration_data();
    void boardsWithoutDemonstration();
};

void DemoTest::demonstration_data() {
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("turns");
    QTest::newRow("4x6 corners") << 1 << 1 << 25;
    QTest::newRow("6x6 diagonals") << 8 << 2 << 37;
    QTest::newRow("6x8 hexagons") << 5 << 3 << 49;
}

void DemoTest::demonstration() {
    QFETCH(int, puzzle);
    QFETCH(int, level);
    QFETCH(int, turns);
    TGameFixture game;
    game.Set({{"LASTPUZZLE", std::to_string(puzzle)}, {"LASTLEVEL", std::to_string(level)}});
    TPuz1& w = game.Start();
    QVERIFY(w.ShowDemoItem->isEnabled());

    w.ShowDemoItem->trigger();
    QVERIFY(w.DemoActive);
    QVERIFY(!w.CurrentBoard->IsSolved());
    QTRY_VERIFY(w.DemoTimer.isActive());  // started 100 ms after the set-up
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::DEMOMODTXT));
    for (QAction* item : w.DemoLockedItems()) QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    for (QAction* item : {w.ExitItem, w.HelpContentsItem, w.AboutItem, w.HomePageItem})
        QVERIFY(item->isEnabled());
    // The player cannot turn during the demonstration.
    TCustBtn* control = w.BoardPanel->findChild<TCustBtn*>();
    QVERIFY(control && control->Locked);

    int sank = 0;
    QCOMPARE(RunDemo(w, sank), turns);
    QCOMPARE(sank, turns);

    QVERIFY(!w.DemoActive);
    QVERIFY(View::GameIdle);
    QVERIFY(w.CurrentBoard->IsSolved());
    QCOMPARE(Levels::CurrentPuzzle, puzzle);
    QCOMPARE(Levels::CurrentLevel, level);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::NEWGAMHINT));
    for (QAction* item : w.DemoLockedItems()) {
        if (item == w.AddpictureItem || (puzzle < 9 && (item == w.DeletePuzzleItem || item == w.EditPuzzleItem ||
                                                         item == w.RenamePuzzleItem)))
            continue;  // not for this board
        QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }
    QVERIFY(game.Messages.empty());  // no success, no one-time hint, no question
    QCOMPARE(w.TurnsSinceStart, 0);
}

void DemoTest::closingDuringTheDemonstrationAsksNothing() {
    TGameFixture game;
    TPuz1& w = game.Start();
    w.ShowDemoItem->trigger();
    QTRY_VERIFY(w.DemoTimer.isActive());
    for (int tick = 0; tick < 6; ++tick) w.DemoTimerTimer();
    QVERIFY(w.close());
    QVERIFY(game.Messages.empty());
}

void DemoTest::boardsWithoutDemonstration_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("swap play") << "SWAPER" << "1";
    QTest::newRow("puzzle without a group") << "9_1" << "Mine~Empty";
}

void DemoTest::boardsWithoutDemonstration() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    TGameFixture game;
    game.Set({{key.toStdString(), value.toStdString()}, {"LASTPUZZLE", key == "9_1" ? "9" : "1"},
              {"LASTLEVEL", "1"}});
    TPuz1& w = game.Start();
    QVERIFY(!w.ShowDemoItem->isEnabled());
    w.ShowDemoItemClick();  // the key F8 does nothing either
    QVERIFY(!w.DemoActive);
    QVERIFY(w.CurrentBoard->IsSolved());
}

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
