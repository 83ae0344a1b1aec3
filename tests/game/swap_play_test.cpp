// Swap play (SWAPER set): tiles are dragged onto the cells the swap pattern
// allows instead of being turned.

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QtTest>

#include <functional>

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

// The middle of the piece standing in cell (row, col), in the window.
QPoint PieceMiddle(TPuz1& w, int row, int col) {
    TCustImg* piece = Picture(w, row, col);
    return piece ? piece->mapTo(&w, piece->rect().center()) : QPoint(-1, -1);
}

// A player's drag of the piece in one cell onto the piece in another, as
// the window gets it: a press and a move past the drag distance on the
// window, then the drag's enter, move and drop events sent to the window,
// which hands them to whatever lies under the point, just as it does with a
// drag the window system runs. Refused drags end with a leave. While the
// drag runs, before the pointer reaches its target, whileHeld runs.
void DragPiece(TPuz1& w, QPoint from, QPoint to, const std::function<void()>& whileHeld = {}) {
    QWindow* window = w.windowHandle();
    RunDrag = [window, to, whileHeld](QDrag& drag) {
        const QMimeData* data = drag.mimeData();
        if (whileHeld) whileHeld();
        // Deleted later, as Qt deletes a finished drag.
        drag.deleteLater();
        QDragEnterEvent enter(to, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(to, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        if (enter.isAccepted()) move.accept();
        QCoreApplication::sendEvent(window, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
            return Qt::IgnoreAction;
        }
        QDropEvent drop(to, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
        return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
    };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, from + QPoint(QApplication::startDragDistance() + 4, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    RunDrag = DefaultRunDrag;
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
    void aMovedPieceDragsAgain_data();
    void aMovedPieceDragsAgain();
    void swapsCountTowardTheTip();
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

void SwapPlayTest::aMovedPieceDragsAgain_data() {
    QTest::addColumn<QString>("edition");
    QTest::newRow("symbols") << QStringLiteral("Verra.dat");
    QTest::newRow("Swaps edition") << QStringLiteral("Swaps.dat");
}

void SwapPlayTest::aMovedPieceDragsAgain() {
    QFETCH(QString, edition);
    TGameFixture f;
    f.DataName = edition;
    // The four neighbours in symbol play; the Swaps edition allows all eight.
    if (edition == QLatin1String("Verra.dat")) f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QVERIFY(Cat::SWAPER);
    TCustImg* piece = Picture(w, 1, 1);
    TCustImg* other = Picture(w, 2, 3);

    // The same piece twice, rightwards (into cells made after its own), then
    // another piece dropped onto it, then the piece dragged back.
    struct TStep {
        int FromRow, FromCol, ToRow, ToCol;
        TCustImg* Moved;
    };
    const TStep steps[] = {{1, 1, 1, 2, piece}, {1, 2, 1, 3, piece}, {2, 3, 1, 3, other}, {2, 3, 1, 3, piece}};
    int count = 0;
    for (const TStep& step : steps) {
        QCOMPARE(Picture(w, step.FromRow, step.FromCol), step.Moved);
        DragPiece(w, PieceMiddle(w, step.FromRow, step.FromCol), PieceMiddle(w, step.ToRow, step.ToCol));
        QCOMPARE(w.StatusPanel1->text(), QString::number(++count));
        QCOMPARE(w.CurrentBoard->Tile(step.ToRow, step.ToCol)->Image, static_cast<TBoardControl*>(step.Moved));
        QVERIFY(!Game::Dragging);
    }
    QCOMPARE(Picture(w, 1, 3), piece);
    QCOMPARE(Picture(w, 2, 3), other);

    // A drag onto a cell the rule does not reach is refused the same way.
    DragPiece(w, PieceMiddle(w, 1, 3), PieceMiddle(w, 4, 6));
    QCOMPARE(w.StatusPanel1->text(), QString::number(count));
    QCOMPARE(Picture(w, 1, 3), piece);
}

void SwapPlayTest::swapsCountTowardTheTip() {
    TGameFixture f;
    f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}, {"TURNHINTCOUNT", "2"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    DragPiece(w, PieceMiddle(w, 2, 2), PieceMiddle(w, 2, 3));
    // The second swap queues the tip. A drag held long enough for it to
    // come due sees no message while it runs.
    DragPiece(w, PieceMiddle(w, 3, 3), PieceMiddle(w, 3, 4));
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("2"));
    std::size_t shownWhileHeld = 0;
    DragPiece(w, PieceMiddle(w, 4, 4), PieceMiddle(w, 4, 5), [&] {
        const std::size_t before = f.Messages.size();
        QTest::qWait(300);
        shownWhileHeld = f.Messages.size() - before;
    });
    QCOMPARE(shownWhileHeld, std::size_t(0));
    QTRY_COMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Idea));
    QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::HINTTTL));
    QCOMPARE(f.Stored("HINTENABLED"), std::string("0"));
}

QTEST_MAIN(SwapPlayTest)
#include "swap_play_test.moc"
