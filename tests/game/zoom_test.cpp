// The board's zoom through the real window: cells, pictures, buttons and the
// frame grow together in every kind of game, the window fits them, clicks,
// the keyboard's cursor and the demonstration find the buttons where they now
// are, slides last as long, and a new zoom from the options resizes the board
// at once, a game in play included.

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "game_fixture.h"

namespace {

std::map<std::string, std::string> PictureKeys(bool grid) {
    return {{"JIG", "harbour.bmp"}, {"JIGNAME", "Harbour 4x6"}, {"JIGGRID", grid ? "1" : "0"},
            {"LASTPUZZLE", "1"},    {"LASTLEVEL", "1"}};
}

// The grid corner after cell (row, col), in the board panel.
QPoint Corner(int row, int col) { return {col * View::CellSize, row * View::CellSize}; }

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetBoardZoom(100); }
    void boardGrowsWithTheZoom_data();
    void boardGrowsWithTheZoom();
    void clicksAndKeysFindTheButtons_data();
    void clicksAndKeysFindTheButtons();
    void slideTakesAsLongAtEveryZoom();
    void demonstrationAtTheZoom();
    void newZoomFromTheOptions_data();
    void newZoomFromTheOptions();
    void builderKeepsItsSizeUntilTheNextBoard();
};

void ZoomTest::boardGrowsWithTheZoom_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("tile");
    QTest::newRow("symbols 100%") << "symbols" << "100" << 40 << 32;
    QTest::newRow("symbols 150%") << "symbols" << "150" << 60 << 48;
    QTest::newRow("symbols 200%") << "symbols" << "200" << 80 << 64;
    QTest::newRow("damaged zoom") << "symbols" << "175" << 40 << 32;
    QTest::newRow("zoom far too large") << "symbols" << "90000" << 40 << 32;
    QTest::newRow("builder 150%") << "builder" << "150" << 60 << 48;
    QTest::newRow("pictures 150%") << "pictures" << "150" << 66 << 66;
    QTest::newRow("pictures with grid 200%") << "grid" << "200" << 89 << 88;
    QTest::newRow("swaps 150%") << "swaps" << "150" << 67 << 66;
}

void ZoomTest::boardGrowsWithTheZoom() {
    QFETCH(QString, kind);
    QFETCH(QString, zoom);
    QFETCH(int, cell);
    QFETCH(int, tile);
    const bool pictures = kind != QLatin1String("symbols") && kind != QLatin1String("builder");
    TGameFixture f;
    if (pictures) f.Set(PictureKeys(kind != QLatin1String("pictures")));
    if (kind == QLatin1String("swaps")) f.Set({{"SWAPER", "1"}});
    f.Set({{"ZOOM", zoom.toStdString()}});
    TPuz1& w = f.Start();
    const bool builder = kind == QLatin1String("builder");
    w.SetUpGame(1, 1, false, builder, false, !builder);  // 4x6
    QCOMPARE(Levels::PictureMode, pictures);
    QCOMPARE(View::CellSize, cell);
    QCOMPARE(View::TileImageSize, tile);

    // The window fits board and frame exactly, as at 100%.
    const int spare = kind == QLatin1String("pictures") ? 0 : 1;
    QCOMPARE(w.BoardPanel->size(), QSize(6 * cell - spare, 4 * cell - spare));
    const int border = w.LLP->width();
    QCOMPARE(w.width(), 8 * cell + 2 * border - spare);
    QCOMPARE(w.height(), w.menuBar()->height() + 6 * cell - spare + w.STB->height());

    for (QWidget* side : {w.LeftFrame, w.TopFrame}) {
        auto* icon = side->findChild<TCustImg*>();
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(tile, tile));
        QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(tile, tile));
    }
    auto* picture = w.BoardPanel->findChild<TCustImg*>(View::PictureName(2, 3));
    QCOMPARE(picture->geometry(), QRect(View::TileOffset(3), View::TileOffset(2), tile, tile));
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(tile, tile));
    QCOMPARE(picture->Draggable(), kind == QLatin1String("swaps"));

    // Buttons sit centred on their corners at the zoom.
    if (TCustBtn* button = f.ButtonControl(1, 1)) {
        const int size = View::ButtonControlSize();
        QCOMPARE(button->size(), QSize(size, size));
        QCOMPARE(button->Work.deviceIndependentSize().toSize(), QSize(size, size));
        const QPoint off = button->geometry().center() - Corner(1, 1);
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
    } else {
        QCOMPARE(kind, QStringLiteral("swaps"));
    }
}

void ZoomTest::clicksAndKeysFindTheButtons_data() {
    QTest::addColumn<QString>("zoom");
    QTest::newRow("150%") << "150";
    QTest::newRow("200%") << "200";
}

void ZoomTest::clicksAndKeysFindTheButtons() {
    QFETCH(QString, zoom);
    TGameFixture f;
    f.Set({{"ZOOM", zoom.toStdString()}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    TBtn* btn = w.CurrentBoard->Button(1, 1);
    const std::vector<TBoardControl*> before = TGameFixture::GroupImages(*btn);

    // What lies under the pointer at the scaled corner is that corner's button.
    QWidget* hit = w.BoardPanel->childAt(Corner(1, 1));
    QCOMPARE(hit, static_cast<QWidget*>(f.ButtonControl(1, 1)));
    const QPoint centre = hit->rect().center();
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    QVERIFY(TGameFixture::GroupImages(*btn) != before);
    // Every moved picture came to rest in its new cell, at the zoom.
    for (const TPnt* cell : btn->Tiles) {
        auto* image = dynamic_cast<QWidget*>(cell->Image);
        QCOMPARE(image->pos(), QPoint(View::TileOffset(cell->Col), View::TileOffset(cell->Row)));
    }

    // The keyboard's frame surrounds the button it stands on.
    w.KeyMove(0, 1);
    QVERIFY(w.Keys.Marker->isVisible());
    TCustBtn* under = f.ButtonControl(w.Keys.Row, w.Keys.Col);
    QCOMPARE(w.Keys.Marker->geometry().center(), under->geometry().center());
    QVERIFY(w.Keys.Marker->geometry().contains(under->geometry()));
    w.KeyTurn(Qt::RightButton);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
}

void ZoomTest::slideTakesAsLongAtEveryZoom() {
    std::vector<int> steps;
    for (const char* zoom : {"100", "150", "200"}) {
        TGameFixture f;
        f.Set({{"ZOOM", zoom}, {"DELTAMOVE", "4"}});
        TPuz1& w = f.Start();
        w.NewGameItemClick();
        TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
        steps.push_back(w.SlideSteps);
    }
    QCOMPARE(steps, std::vector<int>(3, steps.front()));
    QVERIFY(steps.front() > 1);
}

void ZoomTest::demonstrationAtTheZoom() {
    TGameFixture f;
    f.Set({{"ZOOM", "200"}});
    TPuz1& w = f.Start();
    w.ShowDemoItem->trigger();
    QVERIFY(w.DemoActive);
    // The demonstration starts 100 ms after its set-up; ticking before that
    // would see it start again half-way on a slow build.
    QTRY_VERIFY(w.DemoTimer.isActive());
    QCOMPARE(View::CellSize, 80);
    int turns = 0;
    for (int tick = 0; w.DemoActive && tick < 10000; ++tick) {
        if (w.DemoTimerTag == 1) ++turns;
        w.DemoTimerTimer();
    }
    QCOMPARE(turns, 25);  // every turn of the 4x6 board found its button
    QVERIFY(w.CurrentBoard->IsSolved());
    QCOMPARE(View::CellSize, 80);
}

void ZoomTest::newZoomFromTheOptions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("cell");  // at 200%
    QTest::newRow("symbols at rest") << "rest" << 80;
    QTest::newRow("symbols in play") << "play" << 80;
    QTest::newRow("pictures in play") << "pictures" << 88;
    QTest::newRow("swaps in play") << "swaps" << 89;
}

// The board takes the new zoom at once and the game goes on: the same
// position, count and history, and the controls in their new places.
void ZoomTest::newZoomFromTheOptions() {
    QFETCH(QString, kind);
    QFETCH(int, cell);
    TGameFixture f;
    if (kind == QLatin1String("pictures") || kind == QLatin1String("swaps"))
        f.Set(PictureKeys(kind == QLatin1String("swaps")));
    if (kind == QLatin1String("swaps")) f.Set({{"SWAPER", "1"}});
    TPuz1& w = f.Start();
    const bool inPlay = kind != QLatin1String("rest");
    if (inPlay) {
        w.NewGameItemClick();
        if (kind == QLatin1String("swaps"))
            w.TileDragDrop(w.BoardPanel->findChild<TCustImg*>(View::PictureName(1, 2)),
                           w.BoardPanel->findChild<TCustImg*>(View::PictureName(1, 1)));
        else
            TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    }
    const TPosition before = TPosition::FromBoard(*w.CurrentBoard);
    const QSize smaller = w.BoardPanel->size();

    Cat::Store->WriteInteger("ZOOM", 200);
    w.ApplySettings();
    QCOMPARE(View::CellSize, cell);
    const int spare = kind == QLatin1String("pictures") ? 0 : 1;
    QCOMPARE(w.BoardPanel->size(), QSize(6 * cell - spare, 4 * cell - spare));
    QVERIFY(w.BoardPanel->width() > smaller.width() * 19 / 10);
    QCOMPARE(TPosition::FromBoard(*w.CurrentBoard), before);
    QCOMPARE(View::GameIdle, !inPlay);
    QCOMPARE(w.StatusPanel1->text(), QString::number(inPlay ? 1 : 0));
    for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
            auto* picture = dynamic_cast<QWidget*>(w.CurrentBoard->Tile(r, c)->Image);
            QCOMPARE(picture->geometry(), QRect(View::TileOffset(c), View::TileOffset(r), View::TileImageSize,
                                                View::TileImageSize));
            QCOMPARE(picture->objectName(), View::PictureName(r, c));
        }
    if (!inPlay) return;

    // Undo reaches back past the resize; the next turn counts on.
    w.UndoItemClick();
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    if (kind == QLatin1String("swaps")) {
        QVERIFY(w.BoardPanel->findChild<TCustImg*>(View::PictureName(2, 2))->Draggable());
        return;
    }
    TCustBtn* button = f.ButtonControl(2, 2);
    QCOMPARE(button->width(), View::ButtonControlSize());
    QVERIFY(!button->Locked);
    TGameFixture::Click(button, Qt::RightButton);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
}

// The builder's picked cells and composed groups live in its controls: it
// keeps its size, and the board after it has the new one.
void ZoomTest::builderKeepsItsSizeUntilTheNextBoard() {
    TGameFixture f;
    TPuz1& w = f.Start();
    w.SetUpGame(1, 1, false, true, false, false);
    Cat::Store->WriteInteger("ZOOM", 150);
    w.ApplySettings();
    QCOMPARE(View::CellSize, 40);
    QCOMPARE(f.ButtonControl(1, 1)->width(), RotationButtonSize);
    w.SetUpGame(1, 1, false, false, false, false);
    QCOMPARE(View::CellSize, 60);
    QCOMPARE(f.ButtonControl(1, 1)->width(), View::ButtonControlSize());
}

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
