// The game as a player meets it: turns through the real button controls,
// counting, success, the one-time hint, New game's question, selections from
// the menu, start-up from a given data file, and what closing writes.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "engine/puzzle_catalogue.h"
#include "game_fixture.h"

Q_DECLARE_METATYPE(Qt::MouseButton)

class GameFlowTest : public QObject {
    Q_OBJECT

private slots:
    void clickOnButton_data();
    void clickOnButton();
    void solvingTurnShowsSuccessAndLeavesIdleBoard();
    void successOnTheHintTurnShowsOnlySuccess();
    void hintShownOncePerDataFile();
    void newGameAsksOnlyDuringPlay();
    void closingDuringPlayAsks();
    void selecting6x8PuzzleFitsWindowAndRemembersIt();
    void settingsWrittenAtClose_data();
    void settingsWrittenAtClose();
    void gameMenu_data();
    void gameMenu();
    void startupPuzzle_data();
    void startupPuzzle();
    void startupFailure_data();
    void startupFailure();
};

void GameFlowTest::clickOnButton_data() {
    QTest::addColumn<bool>("inPlay");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("shift");  // where entry i's content comes from: i + shift
    QTest::addColumn<bool>("turns");
    QTest::newRow("left turns back") << true << Qt::LeftButton << 1 << true;
    QTest::newRow("right turns forward") << true << Qt::RightButton << -1 << true;
    QTest::newRow("middle does nothing") << true << Qt::MiddleButton << 0 << false;
    QTest::newRow("idle board does nothing") << false << Qt::LeftButton << 0 << false;
}

void GameFlowTest::clickOnButton() {
    QFETCH(bool, inPlay);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, shift);
    QFETCH(bool, turns);

    TGameFixture f;
    TPuz1& w = f.Start();
    if (inPlay) w.NewGameItemClick();
    TBtn* btn = w.CurrentBoard->Button(2, 3);
    const auto before = TGameFixture::GroupImages(*btn);
    std::vector<int> marksBefore;
    for (const TPnt* cell : btn->Tiles) marksBefore.push_back(cell->Mark);

    TGameFixture::Click(f.ButtonControl(2, 3), button);

    const int n = static_cast<int>(before.size());
    const auto after = TGameFixture::GroupImages(*btn);
    for (int i = 0; i < n; ++i) {
        const int from = ((i + shift) % n + n) % n;
        QCOMPARE(after[i], before[from]);
        QCOMPARE(btn->Tiles[i]->Mark, marksBefore[from]);
        // Every picture has slid into the cell it now belongs to.
        auto* picture = dynamic_cast<QWidget*>(btn->Tiles[i]->Image);
        QCOMPARE(picture->pos(), QPoint(View::TileOffset(btn->Tiles[i]->Col),
                                        View::TileOffset(btn->Tiles[i]->Row)));
    }
    QCOMPARE(w.StatusPanel1->text(), turns ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(w.TurnsSinceStart, turns ? 1 : 0);
    QVERIFY(f.Messages.empty());
}

// The solved board, put in play and turned once: one turn from solved.
static void OneTurnFromSolved(TGameFixture& f, TPuz1& w) {
    View::GameIdle = false;
    View::SetButtonsLocked(*w.CurrentBoard, w.BoardPanel, false);
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::RightButton);
    QVERIFY(!w.CurrentBoard->IsSolved());
}

void GameFlowTest::solvingTurnShowsSuccessAndLeavesIdleBoard() {
    TGameFixture f;
    TPuz1& w = f.Start();
    OneTurnFromSolved(f, w);

    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
    QVERIFY(w.CurrentBoard->IsSolved());
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
    // Until the message shows, no further turn can undo the solution.
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::RightButton);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));

    QTRY_COMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Information));
    QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::SUCCESSTXT));
    QVERIFY(View::GameIdle);
    QVERIFY(w.CurrentBoard->IsSolved());
    QVERIFY(f.ButtonControl(1, 1)->Locked);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::NEWGAMHINT));
}

void GameFlowTest::successOnTheHintTurnShowsOnlySuccess() {
    TGameFixture f;
    f.Set({{"TURNHINTCOUNT", "2"}});
    TPuz1& w = f.Start();
    OneTurnFromSolved(f, w);
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);

    QTRY_COMPARE(f.Messages.size(), std::size_t(1));
    QTest::qWait(250);
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Information));
    QCOMPARE(f.Stored("HINTENABLED"), std::string("1"));
}

void GameFlowTest::hintShownOncePerDataFile() {
    TGameFixture f;
    f.Set({{"TURNHINTCOUNT", "2"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    // Forth and back: two turns that leave the scrambled board as it was.
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::RightButton);
    QVERIFY(!w.CurrentBoard->IsSolved());

    QTRY_COMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Idea));
    QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::HINTTTL));
    QCOMPARE(f.Stored("HINTENABLED"), std::string("0"));

    for (int k = 0; k < 4; ++k) TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
    QTest::qWait(250);
    QCOMPARE(f.Messages.size(), std::size_t(1));

    // The next start of the game with the same data file stays quiet too.
    f.Stop();
    TPuz1& again = f.Start();
    again.NewGameItemClick();
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::RightButton);
    QTest::qWait(250);
    QCOMPARE(f.Messages.size(), std::size_t(1));
}

void GameFlowTest::newGameAsksOnlyDuringPlay() {
    TGameFixture f;
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QVERIFY(f.Messages.empty());
    QVERIFY(!View::GameIdle);
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
    const TBtn* const button = w.CurrentBoard->Button(1, 1);
    const auto images = TGameFixture::GroupImages(*button);

    f.AnswerYes = false;
    w.NewGameItemClick();
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Confirmation));
    QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::NEWGAMETXT));
    QCOMPARE(w.CurrentBoard->Button(1, 1), button);
    QCOMPARE(TGameFixture::GroupImages(*button), images);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    QVERIFY(!View::GameIdle);

    f.AnswerYes = true;
    w.NewGameItemClick();
    QCOMPARE(f.Messages.size(), std::size_t(2));
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    QVERIFY(!View::GameIdle);
}

void GameFlowTest::closingDuringPlayAsks() {
    TGameFixture f;
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    f.AnswerYes = false;
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::NEWGAMETXT));
    f.AnswerYes = true;
    QVERIFY(w.close());
}

void GameFlowTest::selecting6x8PuzzleFitsWindowAndRemembersIt() {
    TGameFixture f;
    TPuz1& w = f.Start();
    QCOMPARE(w.CurrentBoard->Cols, 6);
    const QSize small = w.size();

    QAction* item = w.findChild<QAction*>(QStringLiteral("PZ_5_3"));
    QVERIFY(item);
    item->trigger();

    QCOMPARE(Levels::CurrentPuzzle, 5);
    QCOMPARE(Levels::CurrentLevel, 3);
    QCOMPARE(w.CurrentBoard->Rows, 6);
    QCOMPARE(w.CurrentBoard->Cols, 8);
    QVERIFY(View::GameIdle);
    const int cell = View::CellSize;
    QCOMPARE(w.BoardPanel->size(), QSize(8 * cell - 1, 6 * cell - 1));
    QCOMPARE(w.width(), small.width() + 2 * cell);
    QCOMPARE(w.height(), small.height() + 2 * cell);
    // The whole board lies inside the window.
    const QRect board(w.BoardPanel->mapTo(&w, QPoint(0, 0)), w.BoardPanel->size());
    QVERIFY(w.rect().contains(board));
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" 6x8]")));
    // Remembered at once, not only at close.
    QCOMPARE(f.Stored("LASTPUZZLE"), std::string("5"));
    QCOMPARE(f.Stored("LASTLEVEL"), std::string("3"));
}

void GameFlowTest::settingsWrittenAtClose_data() {
    QTest::addColumn<QString>("winpos");
    QTest::addColumn<QString>("lastgame");
    QTest::newRow("remembered place, last game") << "2" << "1";
    QTest::newRow("centred, last game") << "1" << "1";
    QTest::newRow("remembered place, no last game") << "2" << "0";
    QTest::newRow("top-left, no last game") << "0" << "0";
}

void GameFlowTest::settingsWrittenAtClose() {
    QFETCH(QString, winpos);
    QFETCH(QString, lastgame);
    TGameFixture f;
    f.Set({{"WINPOS", winpos.toStdString()}, {"LASTGAME", lastgame.toStdString()},
           {"LEFT", "7"}, {"TOP", "9"}});
    TPuz1& w = f.Start();
    w.SetUpGame(2, 2, false, false, true, false);
    w.move(120, 80);
    QTRY_COMPARE(w.pos(), QPoint(120, 80));
    f.Stop();

    const bool place = winpos == QLatin1String("2");
    QCOMPARE(f.Stored("LEFT"), std::string(place ? "120" : "7"));
    QCOMPARE(f.Stored("TOP"), std::string(place ? "80" : "9"));
    const bool last = lastgame == QLatin1String("1");
    QCOMPARE(f.Stored("LASTPUZZLE"), std::string(last ? "2" : ""));
    QCOMPARE(f.Stored("LASTLEVEL"), std::string(last ? "2" : ""));
    // The rest of the file is the player's and stays as it was.
    QCOMPARE(f.Stored("WINPOS"), winpos.toStdString());
    QCOMPARE(f.Stored("HINTENABLED"), std::string("1"));
}

void GameFlowTest::gameMenu_data() {
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QStringList>("order");  // one submenu (or the flat menu) in full
    QTest::newRow("grouped") << true
                             << QStringList{"PZ_1_1", "PZ_1_2", "PZ_1_3", "SEP_1",
                                            "PZ_2_1", "PZ_2_2", "PZ_2_3"};
    QTest::newRow("flat") << false
                          << QStringList{"PZ_1_1", "PZ_1_2", "PZ_1_3", "SEP_1", "PZ_2_1", "PZ_2_2",
                                         "PZ_2_3", "SEP_2", "PZ_3_1"};
}

void GameFlowTest::gameMenu() {
    QFETCH(bool, grouping);
    QFETCH(QStringList, order);
    TGameFixture f;
    f.Set({{"GROUPINGMENU", grouping ? "1" : "0"}});
    TPuz1& w = f.Start();

    const QList<QMenu*> groups =
        w.SelectGameMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(groups.size(), grouping ? int(Levels::GroupList().size()) : 0);
    QMenu* first = grouping ? groups.value(0) : w.SelectGameMenu;
    QVERIFY(first);
    if (grouping) QCOMPARE(first->objectName(), QStringLiteral("RG_1"));

    QStringList names;
    for (QAction* action : first->actions()) names << action->objectName();
    QCOMPARE(names.mid(0, order.size()), order);

    const QList<QAction*> items = w.findChildren<QAction*>(QRegularExpression(QStringLiteral("^PZ_")));
    QCOMPARE(items.size(), 24);  // eight built-in puzzles at three levels
    for (QAction* item : items) {
        QCOMPARE(item->property("Tag").toInt(), 1);
        const QStringList words = item->objectName().split(u'_');
        QCOMPARE(item->text(), QString::fromStdString(
                                   Levels::DescribeLevel(words[1].toInt(), words[2].toInt()).Title));
    }
}

void GameFlowTest::startupPuzzle_data() {
    QTest::addColumn<QString>("lastPuzzle");
    QTest::addColumn<QString>("lastLevel");
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("level");
    QTest::newRow("first start") << "" << "" << 1 << 1;
    QTest::newRow("remembered") << "6" << "2" << 6 << 2;
    QTest::newRow("deleted user puzzle") << "12" << "2" << 1 << 1;
    QTest::newRow("level out of range") << "3" << "4" << 1 << 1;
    QTest::newRow("damaged number") << "3x" << "2" << 1 << 1;
}

void GameFlowTest::startupPuzzle() {
    QFETCH(QString, lastPuzzle);
    QFETCH(QString, lastLevel);
    QFETCH(int, puzzle);
    QFETCH(int, level);
    TGameFixture f;
    f.Set({{"LASTPUZZLE", lastPuzzle.toStdString()}, {"LASTLEVEL", lastLevel.toStdString()}});
    TPuz1& w = f.Start();
    QCOMPARE(w.Startup(), TPuz1::TStartup::Ok);
    QCOMPARE(Levels::CurrentPuzzle, puzzle);
    QCOMPARE(Levels::CurrentLevel, level);
    QVERIFY(View::GameIdle);
    QVERIFY(w.CurrentBoard->IsSolved());
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::NEWGAMHINT));
}

void GameFlowTest::startupFailure_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("named");
    QTest::newRow("no data file") << "remove" << int(TPuz1::TStartup::NoDataStore) << "";
    QTest::newRow("foreign data file") << "foreign" << int(TPuz1::TStartup::NoDataStore) << "";
    QTest::newRow("number not whole") << "FISHSIZE" << int(TPuz1::TStartup::BadCatalogue) << "FISHSIZE";
    QTest::newRow("missing artwork") << "buttons.png" << int(TPuz1::TStartup::MissingArtwork)
                                     << "buttons.png";
}

void GameFlowTest::startupFailure() {
    QFETCH(QString, damage);
    QFETCH(int, result);
    QFETCH(QString, named);
    TGameFixture f;
    if (damage == QLatin1String("remove")) {
        QFile::remove(f.DataFile());
    } else if (damage == QLatin1String("foreign")) {
        QFile file(f.DataFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("just some text\nKEY=value\n");
    } else if (damage == QLatin1String("FISHSIZE")) {
        f.Set({{"FISHSIZE", "4O"}});
    } else {
        QFile::remove(f.Dir.filePath(damage));
    }
    QFile before(f.DataFile());
    const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();

    TPuz1& w = f.Start(false);
    QCOMPARE(int(w.Startup()), result);
    if (!named.isEmpty()) QVERIFY2(w.StartupError().contains(named), qPrintable(w.StartupError()));
    f.Stop();

    // A failed start writes nothing into the player's file.
    QFile after(f.DataFile());
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
}

QTEST_MAIN(GameFlowTest)
#include "game_flow_test.moc"
