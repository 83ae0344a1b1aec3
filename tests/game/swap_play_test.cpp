// Swap play (SWAPER set): tiles are dragged onto the cells the swap pattern
// allows instead of being turned.

#include <QLabel>
#include <QtTest>

#include "game_fixture.h"

namespace {

TCustImg* Picture(const TPuz1& w, int row, int col) {
    return w.BoardPanel->findChild<TCustImg*>(View::PictureName(row, col));
}

// Cell codes ("34") of the frames drawn lowered, in board order.
QStringList LoweredCells(const TPuz1& w) {
    QStringList cells;
    for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
            auto* frame = dynamic_cast<TCustBvl*>(w.CurrentBoard->Tile(r, c)->Frame);
            if (frame && frame->Style() == TBevelStyle::Lowered)
                cells << QStringLiteral("%1%2").arg(r).arg(c);
        }
    return cells;
}

}  // namespace

class SwapPlayTest : public QObject {
    Q_OBJECT

private slots:
    void idleBoardHasNoDraggableTiles();
    void dropsFollowThePattern_data();
    void dropsFollowThePattern();
    void secondDropReadsCellsWherePicturesStand();
    void highlightFollowsThePointer_data();
    void highlightFollowsThePointer();
};

void SwapPlayTest::idleBoardHasNoDraggableTiles() {
    TGameFixture f;
    f.Set({{"SWAPER", "1"}});
    TPuz1& w = f.Start();
    QVERIFY(!Picture(w, 1, 1)->Draggable());
    w.NewGameItemClick();
    QVERIFY(Picture(w, 1, 1)->Draggable());
    // Swap boards never have rotation buttons.
    QVERIFY(w.BoardPanel->findChildren<TCustBtn*>().isEmpty());
}

void SwapPlayTest::dropsFollowThePattern_data() {
    QTest::addColumn<int>("targetRow");
    QTest::addColumn<int>("targetCol");
    QTest::addColumn<bool>("allowed");
    // Pattern "22~12,21,23,32": the four orthogonal neighbours; source (2, 3).
    QTest::newRow("left neighbour") << 2 << 2 << true;
    QTest::newRow("right neighbour") << 2 << 4 << true;
    QTest::newRow("above") << 1 << 3 << true;
    QTest::newRow("below") << 3 << 3 << true;
    QTest::newRow("diagonal") << 3 << 4 << false;
    QTest::newRow("two along") << 2 << 5 << false;
    QTest::newRow("itself") << 2 << 3 << false;
}

void SwapPlayTest::dropsFollowThePattern() {
    QFETCH(int, targetRow);
    QFETCH(int, targetCol);
    QFETCH(bool, allowed);
    TGameFixture f;
    f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();

    TCustImg* source = Picture(w, 2, 3);
    TCustImg* target = Picture(w, targetRow, targetCol);
    TPnt* from = w.CurrentBoard->Tile(2, 3);
    TPnt* to = w.CurrentBoard->Tile(targetRow, targetCol);
    const int fromMark = from->Mark;
    const int toMark = to->Mark;
    const QPoint sourcePlace = source->pos();
    const QPoint targetPlace = target->pos();

    QCOMPARE(w.TileDragOver(target, source), allowed);
    w.TileStartDrag(source);
    w.TileDragDrop(target, source);
    w.TileEndDrag(source);
    QVERIFY(!Game::Dragging);

    if (allowed) {
        QCOMPARE(from->Mark, toMark);
        QCOMPARE(to->Mark, fromMark);
        QCOMPARE(from->Image, static_cast<TBoardControl*>(target));
        QCOMPARE(to->Image, static_cast<TBoardControl*>(source));
        QCOMPARE(source->pos(), targetPlace);
        QCOMPARE(target->pos(), sourcePlace);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    } else {
        QCOMPARE(from->Mark, fromMark);
        QCOMPARE(to->Mark, toMark);
        QCOMPARE(source->pos(), sourcePlace);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("0"));
    }
}

void SwapPlayTest::secondDropReadsCellsWherePicturesStand() {
    TGameFixture f;
    f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();

    TCustImg* first = Picture(w, 1, 1);
    w.TileDragDrop(Picture(w, 1, 2), first);
    // The picture now stands in cell (1, 2) and is named after it, so a drop
    // from there onto (1, 3) is a move between neighbours.
    QCOMPARE(first->objectName(), View::PictureName(1, 2));
    QCOMPARE(w.CurrentBoard->Tile(1, 2)->Image, static_cast<TBoardControl*>(first));
    QVERIFY(w.TileDragOver(Picture(w, 1, 3), first));
    w.TileDragDrop(Picture(w, 1, 3), first);
    QCOMPARE(w.CurrentBoard->Tile(1, 3)->Image, static_cast<TBoardControl*>(first));
    QCOMPARE(first->pos(), QPoint(View::TileOffset(3), View::TileOffset(1)));
    // Each frame knows the picture standing in it.
    auto* frame = dynamic_cast<TCustBvl*>(w.CurrentBoard->Tile(1, 3)->Frame);
    QCOMPARE(frame->Image.data(), first);
    QCOMPARE(first->Frame.data(), frame);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
}

void SwapPlayTest::highlightFollowsThePointer_data() {
    QTest::addColumn<int>("targetCol");
    QTest::addColumn<QStringList>("lowered");
    // Pointer on (3, 3), dragged onto (3, 4) or, refused, onto (3, 5): after
    // the drag the cell under the pointer and its partners are lowered.
    QTest::newRow("dropped") << 4 << QStringList{"24", "33", "34", "35", "44"};
    QTest::newRow("refused") << 5 << QStringList{"25", "34", "35", "36", "45"};
}

void SwapPlayTest::highlightFollowsThePointer() {
    QFETCH(int, targetCol);
    QFETCH(QStringList, lowered);
    TGameFixture f;
    f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QVERIFY(LoweredCells(w).isEmpty());

    TCustImg* source = Picture(w, 3, 3);
    TCustImg* target = Picture(w, 3, targetCol);
    w.TileHover(source, true);
    QCOMPARE(LoweredCells(w), (QStringList{"23", "32", "33", "34", "43"}));
    w.TileStartDrag(source);
    w.TileDragOver(target, source);
    w.TileDragDrop(target, source);
    w.TileEndDrag(source);
    QCOMPARE(LoweredCells(w), lowered);

    // Leaving the picture under the pointer raises every frame again.
    w.TileHover(targetCol == 4 ? source : target, false);
    QVERIFY(LoweredCells(w).isEmpty());
}

QTEST_MAIN(SwapPlayTest)
#include "swap_play_test.moc"
