// The board on a screen of twice the pixel density (and at the zoom): tiles,
// rotation buttons and picture pieces are drawn from art with that many
// pixels, never from the plain art made larger.

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "view/board_view.h"
#include "view/image_lists.h"

namespace {

// What control shows, rendered at the screen's pixels without its parent's
// background.
QImage Rendered(QWidget* control) {
    const qreal ratio = control->devicePixelRatioF();
    QPixmap target((QSizeF(control->size()) * ratio).toSize());
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::transparent);
    control->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    return target.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Plain(const QPixmap& image) {
    QImage plain = image.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    plain.setDevicePixelRatio(1);
    return plain;
}

QImage Plain(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// True when every two by two block of image is one colour: a picture made at
// half the pixels and doubled.
bool PixelDoubled(const QImage& image) {
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    return true;
}

}  // namespace

class SharpScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void screenHasTwiceThePixels();
    void tilesAndButtonsUseTheDoubleArt_data();
    void tilesAndButtonsUseTheDoubleArt();
    void picturePiecesKeepTheirPixels();
    void tileFramesPaintedAtTheScreensPixels();

private:
    std::unique_ptr<TBoard> Build();

    TImageLists Lists;
    std::unique_ptr<QWidget> Panel;
    std::unique_ptr<TBoard> Board;
    QTemporaryDir Dir;
};

void SharpScreenTest::initTestCase() {
    QString error;
    QVERIFY2(LoadShippedImageLists(Lists, &error), qPrintable(error));
    SetImageLists(&Lists.GameTiles, &Lists.Buttons, &Lists.Pictures);
}

void SharpScreenTest::init() {
    Cat::FISHSIZE = 40;
    Cat::JIG.clear();
    Cat::JIGGRID = false;
    View::SwapMode = false;
    View::GameIdle = true;
    Panel = std::make_unique<QWidget>();
    Panel->resize(800, 800);
}

void SharpScreenTest::cleanup() {
    if (Board) View::FreeButtonControls(*Board);
    Board.reset();
    Panel.reset();
    Levels::PictureMode = false;
    SetBoardZoom(100);
}

std::unique_ptr<TBoard> SharpScreenTest::Build() {
    auto board = Levels::CreateBoard(1, 1, false);
    View::BuildBoardView(*board, Panel.get(), 0, false, {}, {});
    return board;
}

void SharpScreenTest::screenHasTwiceThePixels() {
    QCOMPARE(ScreenRatio(), 2.0);
    QCOMPARE(Panel->devicePixelRatioF(), 2.0);
}

void SharpScreenTest::tilesAndButtonsUseTheDoubleArt_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("pixels");  // device pixels of a tile
    QTest::newRow("100%") << 100 << 64;
    QTest::newRow("150%") << 150 << 96;
}

void SharpScreenTest::tilesAndButtonsUseTheDoubleArt() {
    QFETCH(int, zoom);
    QFETCH(int, pixels);
    SetBoardZoom(zoom);
    Board = Build();
    auto* tile = Panel->findChild<TCustImg*>(QStringLiteral("I_3_2"));
    QVERIFY(tile);
    QCOMPARE(tile->size() * 2, QSize(pixels, pixels));
    // Row 3 of style 0 shows tile 2; the double art is 64 pixels, resized
    // (smaller or larger) only where the zoom asks for another size.
    QImage expected = Plain(Lists.GameTiles.Image(2, QSize(64, 64) / 2, 2));
    if (pixels != 64)
        expected = Plain(Lists.GameTiles.Image(2, QSize(pixels, pixels) / 2, 2));
    const QImage shown = Rendered(tile);
    QCOMPARE(shown.size(), QSize(pixels, pixels));
    QCOMPARE(Plain(shown), expected);
    if (pixels == 64) {
        QImage doubleArt(QStringLiteral(":/artwork/game_tiles@2x.png"));
        QCOMPARE(Plain(shown), Plain(doubleArt.copy(2 * 64, 0, 64, 64)));
        // The plain tile made larger is not what shows.
        const QImage grown = Plain(Lists.GameTiles.Image(2, QSize(32, 32), 1).toImage().scaled(64, 64));
        QVERIFY(Plain(shown) != grown);
    }

    TCustBtn* button = View::CreateButtonControl(Panel.get(), 1, 1, QStringLiteral("50"), {}, {}, true,
                                                 *Board->Button(1, 1));
    const QImage buttonShown = Rendered(button);
    QCOMPARE(buttonShown.size(), QSize(View::ButtonControlSize(), View::ButtonControlSize()) * 2);
    if (zoom == 100) {
        QImage doubleArt(QStringLiteral(":/artwork/buttons@2x.png"));
        QCOMPARE(Plain(buttonShown), Plain(doubleArt.copy(0, 0, 38, 38)));
    }
}

void SharpScreenTest::picturePiecesKeepTheirPixels() {
    QImage picture(352, 264, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i) palette << qRgb(i, 255 - i, (i * 7) % 256);
    picture.setColorTable(palette);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, uint((x * 7 + y * 13) % 256));
    const QString path = Dir.filePath(QStringLiteral("pic.bmp"));
    QVERIFY(picture.save(path, "BMP"));
    Cat::JIG = path.toStdString();

    Board = Build();
    QVERIFY(Levels::PictureMode);
    auto* piece = Panel->findChild<TCustImg*>(QStringLiteral("I_2_3"));
    const QImage shown = Rendered(piece);
    QCOMPARE(shown.size(), QSize(88, 88));
    // Every pixel of the piece becomes a square of two by two, unblurred.
    const QImage expected = Plain(picture.copy(3 * 44, 2 * 44, 44, 44).scaled(88, 88));
    QCOMPARE(Plain(shown), expected);
}

void SharpScreenTest::tileFramesPaintedAtTheScreensPixels() {
    Board = Build();
    for (const char* name : {"P_1_1", "P_2_2"}) {
        auto* frame = Panel->findChild<TCustBvl*>(QLatin1String(name));
        QVERIFY(frame);
        if (QLatin1String(name) == QLatin1String("P_2_2")) frame->SetSelected(true);  // sunk
        const QImage shown = Rendered(frame);
        QCOMPARE(shown.size(), frame->size() * 2);
        QVERIFY2(!PixelDoubled(shown), name);
    }
}

int main(int argc, char** argv) {
    // Before the application exists: every screen then has twice the pixels.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    SharpScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sharp_screen_test.moc"
