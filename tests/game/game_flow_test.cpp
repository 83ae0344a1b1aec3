// The game as a player meets it: turns through the real button controls,
// counting, success, the one-time hint, New game's question, selections from
// the menu, start-up from a given data file, and what closing writes.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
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
    void dueHintNotShownOnIdleBoard();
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
    void applicationIcon();
    void artworkComesWithTheProgram();
    void wonGameShowsSuccessBeforeWhatFollows_data();
    void wonGameShowsSuccessBeforeWhatFollows();
    void settingsWrittenByClosing_data();
    void settingsWrittenByClosing();
    void failedSaveReportedOnce();
    void menuStatesAndCaption_data();
    void menuStatesAndCaption();
    void windowPlacement_data();
    void windowPlacement();
    void messageBelongsToTheGameWindow();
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

// The success text's first line, as the score box shows it.
static QString SuccessFirstLine() { return QString::fromStdString(Cat::SUCCESSTXT).section(QLatin1Char('~'), 0, 0); }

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

    // The score stands beside the window, not over the board, and no box asks anything.
    QTRY_VERIFY(f.SuccessText().startsWith(SuccessFirstLine()));
    QVERIFY(f.Messages.empty());
    const QRect score = w.findChild<TSuccessBox*>()->frameGeometry();
    QVERIFY(!score.intersects(QRect(w.BoardPanel->mapToGlobal(QPoint(0, 0)), w.BoardPanel->size())));
    QVERIFY(View::GameIdle);
    QVERIFY(w.CurrentBoard->IsSolved());
    QVERIFY(f.ButtonControl(1, 1)->Locked);
    // The count of the won game stays until the next game.
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
    QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::NEWGAMHINT));
}

void GameFlowTest::successOnTheHintTurnShowsOnlySuccess() {
    TGameFixture f;
    f.Set({{"TURNHINTCOUNT", "2"}});
    TPuz1& w = f.Start();
    OneTurnFromSolved(f, w);
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);

    QTRY_VERIFY(!f.SuccessText().isEmpty());
    QTest::qWait(250);
    QVERIFY(f.Messages.empty());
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

void GameFlowTest::dueHintNotShownOnIdleBoard() {
    TGameFixture f;
    f.Set({{"TURNHINTCOUNT", "1"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
    // The tip is due; another puzzle is chosen before it shows.
    w.SelectPuzzleItem(w.findChild<QAction*>(QStringLiteral("PZ_2_1")));
    QVERIFY(View::GameIdle);
    QTest::qWait(250);
    for (const TMessage& message : f.Messages) QVERIFY(message.Kind != int(Msg::Idea));
    QCOMPARE(f.Stored("HINTENABLED"), std::string("1"));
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
    f.Set({{"LASTGAME", "0"}});  // with it on the game is kept instead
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

// The icon named by ICON becomes the application's once the window is on
// screen, and the menus get their pictures; a missing file leaves the icon
// as it was.
void GameFlowTest::applicationIcon() {
    QApplication::setWindowIcon(QIcon());
    {
        TGameFixture f;
        f.Set({{"ICON", "no-such-icon.png"}});
        QCOMPARE(f.Start().Startup(), TPuz1::TStartup::Ok);
        QTest::qWait(50);
        QVERIFY(QApplication::windowIcon().isNull());
    }
    TGameFixture f;
    QCOMPARE(f.Stored("ICON"), std::string("zelmorant.png"));
    TPuz1& w = f.Start();
    QCOMPARE(w.Startup(), TPuz1::TStartup::Ok);
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(!w.NewGameItem->icon().isNull());  // the menus' pictures come with it
}

void GameFlowTest::startupFailure_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("named");
    QTest::newRow("no data file") << "remove" << int(TPuz1::TStartup::NoDataStore) << "";
    QTest::newRow("foreign data file") << "foreign" << int(TPuz1::TStartup::NoDataStore) << "";
    QTest::newRow("number not whole") << "FISHSIZE" << int(TPuz1::TStartup::BadCatalogue) << "FISHSIZE";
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

// The image strips are the program's own: whatever an old copy in the game
// folder holds, the game shows the artwork it was built with.
void GameFlowTest::artworkComesWithTheProgram() {
    TGameFixture f;
    QFile stale(f.Dir.filePath(QLatin1String(ButtonsFile)));
    QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("\x89PNG not really");
    stale.close();
    TPuz1& w = f.Start();
    QCOMPARE(w.Startup(), TPuz1::TStartup::Ok);

    TImageLists shipped;
    QVERIFY(LoadShippedImageLists(shipped));
    QCOMPARE(f.ButtonControl(1, 1)->Normal.toImage(), shipped.Buttons.Image(0).toImage());
}

void GameFlowTest::wonGameShowsSuccessBeforeWhatFollows_data() {
    QTest::addColumn<QString>("next");
    QTest::newRow("new game") << "new game";
    QTest::newRow("selection") << "selection";
    QTest::newRow("closing") << "closing";
}

// Right after the solving turn, before the success message had its turn: the
// message comes first and nothing asks whether to abandon the won game.
void GameFlowTest::wonGameShowsSuccessBeforeWhatFollows() {
    QFETCH(QString, next);
    TGameFixture f;
    TPuz1& w = f.Start();
    OneTurnFromSolved(f, w);
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
    QVERIFY(w.CurrentBoard->IsSolved());
    QVERIFY(f.Messages.empty());

    if (next == QLatin1String("new game")) {
        w.NewGameItemClick();
        QVERIFY(!View::GameIdle);
        QVERIFY(!w.CurrentBoard->IsSolved());
        QVERIFY(!f.ButtonControl(1, 1)->Locked);
    } else if (next == QLatin1String("selection")) {
        w.findChild<QAction*>(QStringLiteral("PZ_2_1"))->trigger();
        QCOMPARE(Levels::CurrentPuzzle, 2);
        QVERIFY(View::GameIdle);
    } else {
        QVERIFY(w.close());
    }
    // The win was counted before anything else, and nothing asked to abandon it.
    QVERIFY(f.Messages.empty());
    QCOMPARE(Records::Read(*Cat::Store, {1, 1, ""}).Won, 1);
    if (next == QLatin1String("closing")) QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
    // The queued success does not come a second time.
    QTest::qWait(250);
    QCOMPARE(Records::Read(*Cat::Store, {1, 1, ""}).Won, 1);
}

void GameFlowTest::settingsWrittenByClosing_data() {
    QTest::addColumn<bool>("lastGame");
    QTest::newRow("last game remembered") << true;
    QTest::newRow("last game not remembered") << false;
}

// Closing the window the player's way, through close(), writes the last game
// and its picture choice when LASTGAME is on, and nothing of it otherwise.
void GameFlowTest::settingsWrittenByClosing() {
    QFETCH(bool, lastGame);
    TGameFixture f;
    f.Set({{"LASTGAME", lastGame ? "1" : "0"}, {"JIG", "old.bmp"}, {"JIGNAME", "Old"}, {"JIGGRID", "0"}});
    TPuz1& w = f.Start();
    w.SetUpGame(4, 2, false, false, true, false);
    // As the select-game dialog leaves them; no such file, so symbols stay.
    Cat::JIG = "harbour.bmp";
    Cat::JIGNAME = "Harbour";
    Cat::JIGGRID = true;
    QVERIFY(w.close());
    QVERIFY(f.Messages.empty());

    const std::map<std::string, std::string> expected =
        lastGame ? std::map<std::string, std::string>{{"LASTPUZZLE", "4"}, {"LASTLEVEL", "2"},
                                                      {"JIG", "harbour.bmp"}, {"JIGNAME", "Harbour"},
                                                      {"JIGGRID", "1"}}
                 : std::map<std::string, std::string>{{"LASTPUZZLE", ""}, {"LASTLEVEL", ""},
                                                      {"JIG", "old.bmp"}, {"JIGNAME", "Old"},
                                                      {"JIGGRID", "0"}};
    for (const auto& [key, value] : expected) QCOMPARE(f.Stored(key), value);
}

// A data file that cannot be written is reported once, by closing; the
// window's end does not save (or complain) a second time.
void GameFlowTest::failedSaveReportedOnce() {
    TGameFixture f;
    TPuz1& w = f.Start();
    Cat::Store->WriteString("HINTENABLED", "0");  // a change waiting to be written
    QFile::remove(f.DataFile());
    QVERIFY(QDir(f.Dir.path()).mkpath(QStringLiteral("Verra.dat/in the way")));

    QVERIFY(w.close());
    f.Stop();
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Error));
    QVERIFY(f.Messages[0].Text.startsWith(QStringLiteral("Your changes could not be saved")));
    QVERIFY(f.Messages[0].Text.contains(QStringLiteral("is a folder")));
}

void GameFlowTest::menuStatesAndCaption_data() {
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("builder");
    QTest::newRow("puzzle 1 4x6") << 1 << 1 << false;
    QTest::newRow("puzzle 8 6x8") << 8 << 3 << false;
    QTest::newRow("builder") << 2 << 2 << true;
}

void GameFlowTest::menuStatesAndCaption() {
    QFETCH(int, puzzle);
    QFETCH(int, level);
    QFETCH(bool, builder);
    TGameFixture f;
    TPuz1& w = f.Start();
    w.SetUpGame(puzzle, level, false, builder, false, false);

    const TLevel description = Levels::DescribeLevel(puzzle, level);
    const std::string caption =
        builder ? Cat::Store->ReadString("BUILDER") + " [" + description.Name + " " +
                      Levels::SizeName(level) + "]"
                : Cat::PRODUCT + " [" + description.Title + "]";
    QCOMPARE(w.windowTitle(), QString::fromStdString(caption));

    // Built-in puzzles cannot be deleted, edited or renamed; the builder
    // offers only Save and Drop.
    for (QAction* item : {w.DeletePuzzleItem, w.EditPuzzleItem, w.RenamePuzzleItem})
        QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    for (QAction* item : {w.SavePuzzleItem, w.DropPuzzleItem})
        QVERIFY2(item->isEnabled() == builder, qPrintable(item->objectName()));
    for (QAction* item : {w.NewGameItem, w.SelectGameItem, w.CreatePuzzleItem, w.ShowDemoItem})
        QVERIFY2(item->isEnabled() == !builder, qPrintable(item->objectName()));
}

void GameFlowTest::windowPlacement_data() {
    QTest::addColumn<QString>("winpos");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("expected");  // (-1, -1): centred
    QTest::newRow("top-left corner") << "0" << "50" << "60" << QPoint(0, 0);
    QTest::newRow("centred") << "1" << "50" << "60" << QPoint(-1, -1);
    QTest::newRow("remembered place") << "2" << "50" << "60" << QPoint(50, 60);
    QTest::newRow("remembered place off every screen") << "2" << "5000" << "60" << QPoint(0, 0);
    QTest::newRow("remembered place, none stored yet: centred") << "2" << "" << "" << QPoint(-1, -1);
    QTest::newRow("missing: top-left corner") << "" << "50" << "60" << QPoint(0, 0);
    QTest::newRow("other value: designed place") << "7" << "50" << "60" << QPoint(304, 184);
}

void GameFlowTest::windowPlacement() {
    QFETCH(QString, winpos);
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, expected);
    TGameFixture f;
    f.Set({{"WINPOS", winpos.toStdString()}, {"LEFT", left.toStdString()}, {"TOP", top.toStdString()}});
    TPuz1& w = f.Start();
    if (expected != QPoint(-1, -1)) {
        QCOMPARE(w.pos(), expected);
        return;
    }
    // The window is placed before it is shown, when its frame is not known
    // yet: centred up to the frame's width.
    const QPoint offCentre = w.frameGeometry().center() - w.screen()->availableGeometry().center();
    const int frame = (w.frameGeometry().width() - w.width()) / 2 + 1;
    QVERIFY2(std::abs(offCentre.x()) <= frame && std::abs(offCentre.y()) <= frame,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

// The game's messages are owned by the game window even while another
// window of the program is the active one.
void GameFlowTest::messageBelongsToTheGameWindow() {
    TGameFixture f;
    TPuz1& w = f.Start();
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    Msg::Answer = nullptr;  // a real dialog this time
    QWidget* owner = nullptr;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            owner = dialog->parentWidget();
            dialog->close();
        }
    });
    closer.start(10);
    w.ShowMessage(Msg::Information, Cat::SUCCESSTXT);
    QCOMPARE(owner, static_cast<QWidget*>(&w));
}

QTEST_MAIN(GameFlowTest)
#include "game_flow_test.moc"
