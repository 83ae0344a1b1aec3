// The ring of frame cells round the board and the window size that fits it.

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "game_fixture.h"

namespace {

// Every surround control of the window, by name.
QStringList SurroundNames(const TPuz1& w) {
    // findChildren searches all descendants, so every control under the four frame panels is
    // counted. Sorting makes the result independent of creation order.
    QStringList names;
    for (const QWidget* side : {static_cast<QWidget*>(w.LeftFrame), static_cast<QWidget*>(w.RightFrame),
                                static_cast<QWidget*>(w.TopFrame), static_cast<QWidget*>(w.BottomFrame)})
        for (const QWidget* child : side->findChildren<QWidget*>())
            names << child->objectName();
    names.sort();
    return names;
}

}  // namespace

class SurroundTest : public QObject {
    Q_OBJECT

private slots:
    void cellsOfEachSide_data();
    void cellsOfEachSide();
    void switchingToSmallerBoardLeavesNothingBehind();
    void windowFitsBoard_data();
    void windowFitsBoard();
    void iconsShowTheirMarkers_data();
    void iconsShowTheirMarkers();
};

// Each level number maps to a board of rows by cols: level 1 is 4x6, 2 is 6x6 and 3 is 6x8.
void SurroundTest::cellsOfEachSide_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("4x6") << 1 << 4 << 6;
    QTest::newRow("6x6") << 2 << 6 << 6;
    QTest::newRow("6x8") << 3 << 6 << 8;
}

void SurroundTest::cellsOfEachSide() {
    QFETCH(int, level);
    QFETCH(int, rows);
    QFETCH(int, cols);
    TGameFixture f;
    TPuz1& w = f.Start();
    w.SetUpGame(1, level, false, false, false, false);
    const int cell = View::CellSize;

    struct TSide {
        QWidget* Panel;
        QChar Letter;
        int Cells;
    };
    // Side panels hold one cell per row. Top and bottom hold cols + 2 cells, so they also cover
    // the corners: a 6x8 board has 10 top cells.
    const TSide sides[] = {{w.LeftFrame, u'L', rows}, {w.RightFrame, u'R', rows},
                           {w.TopFrame, u'T', cols + 2}, {w.BottomFrame, u'B', cols + 2}};
    int total = 0;
    for (const TSide& side : sides) {
        for (int n = 1; n <= side.Cells; ++n) {
            const QString suffix = QString(side.Letter) + QLatin1Char('_') + QString::number(n);
            // Each cell has three controls named after its suffix, such as "L_3": frame "HBL_3",
            // hatch "HSHL_3" and icon "HL_3".
            auto* frame = side.Panel->findChild<TCustBvl*>(QStringLiteral("HB") + suffix);
            auto* hatch = side.Panel->findChild<TCustShp*>(QStringLiteral("HSH") + suffix);
            auto* icon = side.Panel->findChild<TCustImg*>(QStringLiteral("H") + suffix);
            QVERIFY2(frame && hatch && icon, qPrintable(suffix));
            const bool upright = side.Letter == u'L' || side.Letter == u'R';
            // The three controls of a cell share one Tag. On the left and right it is the row
            // counted from 0, so the third row is 2; top cells carry 6 and bottom cells 7.
            const int marker = upright ? n - 1 : side.Letter == u'T' ? 6 : 7;
            QCOMPARE(frame->Tag, marker);
            QCOMPARE(hatch->Tag, marker);
            QCOMPARE(icon->Tag, marker);
            // Right and bottom cells sit one pixel in, on the board's grid.
            const int shift = side.Letter == u'R' || side.Letter == u'B' ? 1 : 0;
            const QPoint at = upright ? QPoint(shift, (n - 1) * cell) : QPoint((n - 1) * cell, shift);
            // The frame is cell - 1 square, leaving a one-pixel gap. The hatch sits one pixel
            // inside it at cell - 3, and the icon is centred with (cell - TileImageSize) / 2 on
            // each side.
            QCOMPARE(frame->geometry(), QRect(at, QSize(cell - 1, cell - 1)));
            QCOMPARE(hatch->geometry(), QRect(at + QPoint(1, 1), QSize(cell - 3, cell - 3)));
            const int inset = (cell - View::TileImageSize) / 2;
            QCOMPARE(icon->geometry(), QRect(at + QPoint(inset, inset),
                                             QSize(View::TileImageSize, View::TileImageSize)));
            QVERIFY(!icon->pixmap().isNull());
            total += 3;
        }
    }
    // The name count must equal three per cell, so no stray control may sit under a frame panel.
    QCOMPARE(SurroundNames(w).size(), total);
    // 4 + 4 side cells and 8 + 8 top and bottom cells on the smallest board.
    if (level == 1) QCOMPARE(total, 3 * (4 + 4 + 8 + 8));
}

void SurroundTest::switchingToSmallerBoardLeavesNothingBehind() {
    TGameFixture f;
    TPuz1& w = f.Start();
    w.SetUpGame(1, 3, false, false, false, false);
    QCOMPARE(SurroundNames(w).size(), 3 * (6 + 6 + 10 + 10));
    w.SetUpGame(1, 1, false, false, false, false);
    const QStringList names = SurroundNames(w);
    QCOMPARE(names.size(), 3 * (4 + 4 + 8 + 8));
    // These names exist only on the 6x8 board: row 5 or 6, or top and bottom cells 9 and 10.
    // "HB_10" is the icon of bottom cell 10, and "HBT_10" is the frame of top cell 10.
    for (const char* gone : {"HL_5", "HR_6", "HT_9", "HB_10", "HSHB_9", "HBT_10"})
        QVERIFY2(!names.contains(QLatin1String(gone)), gone);
    // The board's own controls are those of the small board only.
    QCOMPARE(w.BoardPanel->findChildren<TCustImg*>().size(), 4 * 6);
    QCOMPARE(w.BoardPanel->findChildren<TCustBvl*>().size(), 4 * 6);
}

void SurroundTest::windowFitsBoard_data() { cellsOfEachSide_data(); }

void SurroundTest::windowFitsBoard() {
    QFETCH(int, level);
    QFETCH(int, rows);
    QFETCH(int, cols);
    TGameFixture f;
    TPuz1& w = f.Start();
    w.SetUpGame(3, level, false, false, false, false);
    // qWait(0) processes pending events, so the sizes read below are those left after the board
    // was set up.
    QTest::qWait(0);
    const int cell = View::CellSize;
    const int border = Cat::BORDERSIZE;

    // The width covers cols board cells, two frame cells and two borders, minus the one-pixel gap
    // of the last cell. The height has no border and adds the menu bar and the status bar.
    QCOMPARE(w.width(), cell * cols + 2 * cell + 2 * border - 1);
    QCOMPARE(w.height(), w.menuBar()->height() + cell * rows + 2 * cell - 1 + w.STB->height());
    QCOMPARE(w.minimumSize(), w.maximumSize());  // fixed size

    // Board panel, frame panels and borders tile the client area exactly.
    QCOMPARE(w.BoardPanel->size(), QSize(cell * cols - 1, cell * rows - 1));
    const QPoint board = w.BoardPanel->mapTo(&w, QPoint(0, 0));
    QCOMPARE(board.x(), border + cell);
    QCOMPARE(board.y(), w.menuBar()->height() + cell);
    QCOMPARE(w.LLP->width(), border);
    QCOMPARE(w.RRP->width(), border);
    // The right border panel ends exactly at the window's right edge, and the status bar starts
    // right under the bottom frame row.
    QCOMPARE(w.RRP->mapTo(&w, QPoint(0, 0)).x() + border, w.width());
    QCOMPARE(w.STB->mapTo(&w, QPoint(0, 0)).y(), board.y() + cell * rows - 1 + cell);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    // The move counter starts at 0. The first status panel may grow to (cols + 1) cells plus one
    // border.
    QCOMPARE(w.StatusPanel0->maximumWidth(), (cols + 1) * cell + border);
}

void SurroundTest::iconsShowTheirMarkers_data() {
    QTest::addColumn<bool>("builder");
    QTest::newRow("play") << false;
    QTest::newRow("builder") << true;
}

// Left and right cells show their row's symbol in the current style (the left
// cell of row 3 marker 2), top and bottom cells the border icons 6 and 7; the
// builder shows its own border icon "32" everywhere.
void SurroundTest::iconsShowTheirMarkers() {
    QFETCH(bool, builder);
    TGameFixture f;
    TPuz1& w = f.Start();
    // Level 2 is the 6x6 board, so the sides have 6 cells and the top and bottom have 8.
    w.SetUpGame(1, 2, false, builder, true, false);
    const QString style = QString::number(w.StyleCode());

    struct TSide {
        QWidget* Panel;
        QChar Letter;
        int Cells;
    };
    const TSide sides[] = {{w.LeftFrame, u'L', 6}, {w.RightFrame, u'R', 6}, {w.TopFrame, u'T', 8},
                           {w.BottomFrame, u'B', 8}};
    for (const TSide& side : sides) {
        for (int n = 1; n <= side.Cells; ++n) {
            const QString name = QStringLiteral("H%1_%2").arg(side.Letter).arg(n);
            auto* icon = side.Panel->findChild<TCustImg*>(name);
            QVERIFY2(icon, qPrintable(name));
            int marker = side.Letter == u'T' ? 6 : side.Letter == u'B' ? 7 : n - 1;
            if (builder) marker = 2;
            QPixmap expected;
            // The icon key is the style code followed by the marker: with style code 1, a bottom
            // cell looks up "17".
            GetTileIcon(expected, style + QString::number(marker));
            QVERIFY(!expected.isNull());
            // The pixmaps are compared as images, pixel by pixel, because the same picture may be
            // held in a different pixmap object.
            QVERIFY2(icon->pixmap().toImage() == expected.toImage(), qPrintable(name));
        }
    }
}

QTEST_MAIN(SurroundTest)
#include "surround_test.moc"
