// The board view: where cells, pictures and buttons go, how controls are
// found again by name, and when the picture of a picture game is used.

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "view/board_view.h"
#include "view/image_lists.h"

// Each slot builds a fresh board view on a fresh panel. The globals that init resets are shared by
// every test, so a value one test sets never carries into the next.
class BoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void symbolCellsAt40Pixels();
    void buttonControlsNamedAndFound();
    void controlsNotNamedForTheBoardFindNothing();
    void frameOfCellCode();
    void lockingButtons();
    void pictureMode_data();
    void pictureMode();
    void swapTilesDraggableOnlyInPlay_data();
    void swapTilesDraggableOnlyInPlay();

private:
    // Builds the board for the given level with arguments 1 and false, then builds its view on
    // Panel at offset 0. The result is stored in Board so that cleanup can free its button
    // controls.
    std::unique_ptr<TBoard> Build(int level);

    // Loaded once for the whole run, because SetImageLists keeps the addresses of these lists and
    // the board view reads its pictures through them.
    TImageLists Lists;
    // Parent of every control that the view creates, so resetting it deletes all remaining cell
    // pictures, frames and buttons.
    std::unique_ptr<QWidget> Panel;
    std::unique_ptr<TBoard> Board;
    // Holds the BMP written by pictureMode; QTemporaryDir deletes the folder and its files when
    // the test object goes.
    QTemporaryDir Dir;
};

void BoardViewTest::initTestCase() {
    QString error;
    // QVERIFY2 reports the loader's own message if a shipped strip fails to load.
    QVERIFY2(LoadShippedImageLists(Lists, &error), qPrintable(error));
    SetImageLists(&Lists.GameTiles, &Lists.Buttons, &Lists.Pictures);
}

void BoardViewTest::init() {
    // Resets view state that earlier tests change: 40-pixel cells, no picture file, no grid, no
    // swap mode, an idle game and no drag handlers. Without this, results would depend on the
    // order in which the slots run.
    Cat::FISHSIZE = 40;
    Cat::JIG.clear();
    Cat::JIGGRID = false;
    View::SwapMode = false;
    View::GameIdle = true;
    View::DragHandlers = {};
    Panel = std::make_unique<QWidget>();
}

void BoardViewTest::cleanup() {
    // The board frees its cells' controls before their panel goes.
    if (Board) View::FreeButtonControls(*Board);
    // The board goes before the panel, and the panel's deletion then frees the cell controls that
    // are still alive.
    Board.reset();
    Panel.reset();
    // Build may switch picture mode on; turning it off here keeps the next test in symbol mode.
    Levels::PictureMode = false;
}

std::unique_ptr<TBoard> BoardViewTest::Build(int level) {
    auto board = Levels::CreateBoard(1, level, false);
    View::BuildBoardView(*board, Panel.get(), 0, false, {}, {});
    return board;
}

void BoardViewTest::symbolCellsAt40Pixels() {
    Board = Build(1);
    QVERIFY(!Levels::PictureMode);
    QCOMPARE(View::CellSize, 40);
    QCOMPARE(View::TileImageSize, 32);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 6; ++c) {
            auto* frame = Panel->findChild<TCustBvl*>(View::FrameName(r, c));
            auto* picture = Panel->findChild<TCustImg*>(View::PictureName(r, c));
            QVERIFY(frame && picture);
            // A frame starts at (c - 1) * 40 and is 39 wide, one pixel short of the cell; for r =
            // 2, c = 3 the frame is (80, 40, 39, 39).
            QCOMPARE(frame->geometry(), QRect((c - 1) * 40, (r - 1) * 40, 39, 39));
            // The 32-pixel picture is centred in the 40-pixel cell, 4 pixels in on each side: for
            // r = 2, c = 3 it is (84, 44, 32, 32).
            QCOMPARE(picture->geometry(), QRect((c - 1) * 40 + 4, (r - 1) * 40 + 4, 32, 32));
            QCOMPARE(frame->Shape(), TBevelShape::Box);
            QCOMPARE(frame->Style(), TBevelStyle::Raised);
            QVERIFY(!picture->pixmap().isNull());
            const TPnt* cell = Board->Tile(r, c);
            // The links run both ways: the board cell points at its frame and picture, and the
            // frame and picture point at each other.
            QCOMPARE(cell->Frame, static_cast<TBoardControl*>(frame));
            QCOMPARE(cell->Image, static_cast<TBoardControl*>(picture));
            QCOMPARE(frame->Image.data(), picture);
            QCOMPARE(picture->Frame.data(), frame);
        }
    }
    // The row's symbol: style 0, marker row - 1.
    QPixmap row3;
    GetTileIcon(row3, QStringLiteral("02"));
    // The name I_3_5 is the picture of row 3, column 5, so it must show the row-3 symbol for any
    // column.
    QCOMPARE(Panel->findChild<TCustImg*>(QStringLiteral("I_3_5"))->pixmap().toImage(), row3.toImage());
    // The left edge of column 6 is (6 - 1) * 40 = 200, and its picture sits 4 further in, at 204.
    QCOMPARE(View::CellLeft(6), 200);
    QCOMPARE(View::TileOffset(6), 204);
}

void BoardViewTest::buttonControlsNamedAndFound() {
    Board = Build(3);
    TBtn* btn = Board->Button(3, 5);
    // The trailing true creates the control locked, as checked below.
    TCustBtn* control = View::CreateButtonControl(Panel.get(), 3, 5, QStringLiteral("50"), {}, {}, true, *btn);
    QCOMPARE(control->objectName(), QStringLiteral("B_3_5"));
    QCOMPARE(btn->Control, static_cast<TBoardControl*>(control));
    // The 19-pixel button is centred on the corner below and to the right of cell (3, 5). It spans
    // x 190..208 across the 200 boundary of columns 5 and 6, and y 110..128 across the 120
    // boundary of rows 3 and 4.
    QCOMPARE(control->geometry(), QRect(5 * 40 - 10, 3 * 40 - 10, 19, 19));
    QVERIFY(control->Locked);
    QCOMPARE(View::ButtonOfControl(*Board, control), btn);
    // A cell's picture or frame leads to the button of the same position.
    QCOMPARE(View::ButtonOfControl(*Board, Panel->findChild<QObject*>(QStringLiteral("I_2_4"))),
             Board->Button(2, 4));

    // QPointer turns null when the control is deleted, which proves that FreeButtonControls
    // deletes the control and does not only forget it.
    QPointer<TCustBtn> watch(control);
    View::FreeButtonControls(*Board);
    QVERIFY(watch.isNull());
    QCOMPARE(btn->Control, nullptr);
}

void BoardViewTest::controlsNotNamedForTheBoardFindNothing() {
    Board = Build(1);
    QObject plain;
    QCOMPARE(View::ButtonOfControl(*Board, nullptr), nullptr);
    QCOMPARE(View::ButtonOfControl(*Board, &plain), nullptr);
    // A non-number row, a missing column, empty parts, a position off the board and row 0 must all
    // be rejected rather than read as some button.
    for (const char* name : {"B_x_2", "B_3", "B__", "B_9_9", "B_0_1"}) {
        plain.setObjectName(QLatin1String(name));
        QVERIFY2(View::ButtonOfControl(*Board, &plain) == nullptr, name);
    }
}

void BoardViewTest::frameOfCellCode() {
    Board = Build(2);
    QCOMPARE(View::FrameOfCell(Panel.get(), QStringLiteral("23")),
             Panel->findChild<TCustBvl*>(QStringLiteral("P_2_3")));
    // QCOMPARE alone would also pass if both look-ups gave null, so this asserts that the frame of
    // code "23" (row 2, column 3) exists.
    QVERIFY(View::FrameOfCell(Panel.get(), QStringLiteral("23")));
    // A code needs two digits, and "79" names no frame on this board; both give null.
    QCOMPARE(View::FrameOfCell(Panel.get(), QStringLiteral("2")), nullptr);
    QCOMPARE(View::FrameOfCell(Panel.get(), QStringLiteral("79")), nullptr);
}

void BoardViewTest::lockingButtons() {
    Board = Build(1);
    // Buttons are made for every position but column 2. The count checked below then shows that
    // SetButtonsLocked changes only controls that already exist and creates none.
    for (int r = 1; r < Board->Rows; ++r)
        for (int c = 1; c < Board->Cols; ++c)
            if (c != 2) View::CreateButtonControl(Panel.get(), r, c, QStringLiteral("50"), {}, {}, true, *Board->Button(r, c));
    // All controls were created locked, so the unlock is checked first and the relock second.
    View::SetButtonsLocked(*Board, Panel.get(), false);
    const QList<TCustBtn*> controls = Panel->findChildren<TCustBtn*>();
    QCOMPARE(controls.size(), 3 * 4);
    for (const TCustBtn* control : controls) {
        QVERIFY(!control->Locked);
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
    }
    View::SetButtonsLocked(*Board, Panel.get(), true);
    for (const TCustBtn* control : controls) {
        QVERIFY(control->Locked);
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
    }
}

void BoardViewTest::pictureMode_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("pictureMode");
    QTest::addColumn<int>("cellSize");
    // 352×264 is 8×6 pieces of 44 pixels. With the grid, each cell grows by a 1-pixel gap, to 45.
    QTest::newRow("picture, no grid") << QSize(352, 264) << false << true << 44;
    QTest::newRow("picture with grid") << QSize(352, 264) << true << true << 45;
    // With no readable picture the view falls back to symbols, with 40-pixel cells.
    QTest::newRow("missing file") << QSize() << false << false << 40;
    // 300 pixels hold only 6 whole 44-pixel columns (7 * 44 = 308), fewer than the 8 that the full
    // row needs.
    QTest::newRow("picture too small for the board") << QSize(300, 264) << false << false << 40;
}

void BoardViewTest::pictureMode() {
    QFETCH(QSize, pictureSize);
    QFETCH(bool, grid);
    QFETCH(bool, pictureMode);
    QFETCH(int, cellSize);

    // An 8-bit picture whose every pixel says where it lies.
    QImage picture;
    const QString path = Dir.filePath(QStringLiteral("pic.bmp"));
    // Dir is shared by all data rows, so the file from an earlier row is removed; otherwise the
    // "missing file" row would find one.
    QFile::remove(path);
    if (pictureSize.isValid()) {
        picture = QImage(pictureSize, QImage::Format_Indexed8);
        QList<QRgb> palette;
        // Red runs 0..255 once, so each palette index has its own colour and the pixel colours can
        // be compared directly.
        for (int i = 0; i < 256; ++i) palette << qRgb(i, 255 - i, (i * 7) % 256);
        picture.setColorTable(palette);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, (x / 44 * 16 + y / 44 * 3 + x % 5) % 256);
        QVERIFY(picture.save(path, "BMP"));
    }
    // The path is set even when no file was written, so the view must handle a file that is not
    // there.
    Cat::JIG = path.toStdString();
    Cat::JIGGRID = grid;

    Board = Build(1);
    QCOMPARE(Levels::PictureMode, pictureMode);
    QCOMPARE(View::CellSize, cellSize);
    // In picture mode the image is a whole 44-pixel piece; in symbol mode it is the 32-pixel tile.
    QCOMPARE(View::TileImageSize, pictureMode ? 44 : 32);
    auto* frame = Panel->findChild<TCustBvl*>(QStringLiteral("P_2_3"));
    auto* piece = Panel->findChild<TCustImg*>(QStringLiteral("I_2_3"));
    // In picture mode the frame draws no box, so the pieces join into one picture.
    QCOMPARE(frame->Shape(), pictureMode ? TBevelShape::Spacer : TBevelShape::Box);
    if (!pictureMode) return;

    // Pieces touch without a grid and keep a one-pixel gap with it.
    auto* next = Panel->findChild<TCustImg*>(QStringLiteral("I_2_4"));
    // The gap is measured from the right edge of piece (2, 3) to the left edge of piece (2, 4).
    QCOMPARE(next->x() - (piece->x() + piece->width()), grid ? 1 : 0);
    // Home cell (2, 3) shows the piece one ring in: column 3, row 2 from 0.
    const QImage shown = piece->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(44, 44));
    // The points are three corners and one inner point. For example, (17, 29) must match picture
    // pixel (3 * 44 + 17, 2 * 44 + 29) = (149, 117).
    for (const QPoint p : {QPoint(0, 0), QPoint(43, 0), QPoint(17, 29), QPoint(43, 43)})
        QCOMPARE(shown.pixelColor(p), picture.pixelColor(3 * 44 + p.x(), 2 * 44 + p.y()));
}

void BoardViewTest::swapTilesDraggableOnlyInPlay_data() {
    QTest::addColumn<bool>("idle");
    QTest::newRow("idle board") << true;
    QTest::newRow("game in play") << false;
}

void BoardViewTest::swapTilesDraggableOnlyInPlay() {
    QFETCH(bool, idle);
    View::SwapMode = true;
    View::GameIdle = idle;
    // A drag-over handler that accepts everything is set, so dragging depends only on swap mode
    // and whether the game is in play.
    View::DragHandlers.OnDragOver = [](TCustImg*, TCustImg*) { return true; };
    Board = Build(1);
    for (const TCustImg* picture : Panel->findChildren<TCustImg*>()) {
        // In swap mode pictures can be dragged only while a game is in play, and the cursor shows
        // it: a pointing hand in play, an arrow when idle.
        QCOMPARE(picture->Draggable(), !idle);
        QCOMPARE(picture->cursor().shape(), idle ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}

// QTEST_MAIN creates the application object that the widgets need and runs every private slot in
// order, with init and cleanup around each.
QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"
