// Image lists: codes to indexes, look-ups that never crash, the shipped
// strips, pictures made for a screen's pixel ratio and the board's zoom, and
// cutting picture tiles.

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include "view/image_lists.h"

namespace {

// The hue repeats every 360 degrees, but the value 60 + 5 * index differs for each index up to 39
// (at most 255), so every index that IndexOf scans has a colour of its own.
QColor Colour(int index) { return QColor::fromHsv((index * 13) % 360, 255, 60 + index * 5); }

// A strip whose image i is a solid colour of its own.
QImage SolidStrip(int width, int height, int count) {
    // Image i of the strip covers x from i * width to (i + 1) * width.
    QImage strip(width * count, height, QImage::Format_ARGB32);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i) painter.fillRect(i * width, 0, width, height, Colour(i));
    return strip;
}

// Pixel (1, 1) lies inside even a 5-pixel image. The function gives -1 for an empty image and -2
// for a colour outside indexes 0..39, such as the black of a pixmap that was never replaced.
int IndexOf(const QPixmap& image) {
    if (image.isNull()) return -1;
    const QRgb pixel = image.toImage().pixel(1, 1);
    for (int i = 0; i < 40; ++i)
        if (Colour(i).rgb() == pixel) return i;
    return -2;
}

// Double images are told from plain ones by colour: image i of a double
// strip has the colour of plain image i + DoubleShift.
constexpr int DoubleShift = 20;
// Each double image is 2 * width by 2 * height. Image i therefore starts at x = 2 * i * width, and
// the strip is twice as wide and twice as high as the plain one.
QImage DoubleStrip(int width, int height, int count) {
    QImage strip(2 * width * count, 2 * height, QImage::Format_ARGB32);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i)
        painter.fillRect(2 * i * width, 0, 2 * width, 2 * height, Colour(i + DoubleShift));
    return strip;
}

// An 8-bit picture whose every pixel differs from its neighbours' tiles.
QImage IndexedPicture(int width, int height) {
    // The index (x * 7 + y * 13) % 256 depends on both coordinates; pixel (44, 0), for example,
    // has index 308 % 256 = 52.
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i) palette << qRgb(i, 255 - i, (i * 7) % 256);
    picture.setColorTable(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, uint((x * 7 + y * 13) % 256));
    return picture;
}

}  // namespace

// Three lists filled with the solid test strips. Being members, they stay valid while
// SetImageLists holds their addresses.
class ImageListsTest : public QObject {
    Q_OBJECT

    TImageList Tiles{32, 32};
    TImageList Buttons{19, 19};
    TImageList Pictures{32, 32};

private slots:
    void initTestCase() {
        QVERIFY(Tiles.SetStrip(SolidStrip(32, 32, GameTilesCount), GameTilesCount));
        QVERIFY(Buttons.SetStrip(SolidStrip(19, 19, ButtonsCount), ButtonsCount));
        QVERIFY(Pictures.SetStrip(SolidStrip(32, 32, PicturesCount), PicturesCount));
    }

    // Set again before each test, because lookUpsWithoutListsGiveEmptyImages replaces them with
    // nulls.
    void init() { SetImageLists(&Tiles, &Buttons, &Pictures); }

    void tileCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << "00" << 0;
        QTest::newRow("style 0 marker 6") << "06" << 6;
        // The index is first digit * 8 + second digit: "10" gives 8, and "32" gives 3 * 8 + 2 =
        // 26.
        QTest::newRow("style 1 marker 0") << "10" << 8;
        QTest::newRow("builder surround") << "32" << 26;
        // Only the first two characters are read, so "123" counts as "12", which is 1 * 8 + 2 =
        // 10.
        QTest::newRow("only two digits count") << "123" << 10;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("one digit") << "3" << -1;
        QTest::newRow("letter") << "a1" << -1;
        QTest::newRow("second letter") << "1x" << -1;
    }
    void tileCodes() {
        QFETCH(QString, code);
        QFETCH(int, index);
        QCOMPARE(TileIconIndex(code), index);
    }

    void hexCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("picture");
        // The code is read as a hex number. The button index is the value minus 0x50 and the
        // picture index is the value minus 0x40: "50" gives 0 and 0x10.
        QTest::newRow("first button") << "50" << 0 << 0x10;
        QTest::newRow("last of set 5C") << "5F" << 15 << 0x1F;
        QTest::newRow("lower case") << "5c" << 12 << 0x1C;
        // 0x63 - 0x50 = 19 and 0x63 - 0x40 = 0x23.
        QTest::newRow("last button") << "63" << 19 << 0x23;
        QTest::newRow("confirmation") << "40" << -0x10 << 0;
        // 0x49 is below 0x50, so its button index is negative, -7, while its picture index is 9.
        QTest::newRow("add picture") << "49" << -7 << 9;
        // A code that is not hex reads as 0, so both results go negative.
        QTest::newRow("bad hex counts as 0") << "zz" << -0x50 << -0x40;
        QTest::newRow("empty counts as 0") << "" << -0x50 << -0x40;
    }
    void hexCodes() {
        QFETCH(QString, code);
        QFETCH(int, button);
        QFETCH(int, picture);
        QCOMPARE(ButtonImageIndex(code), button);
        QCOMPARE(PictureIconIndex(code), picture);
    }

    // Look-ups give the coded image, or an empty one for anything outside the
    // list, and always empty what they were given first.
    void lookUps_data() {
        QTest::addColumn<int>("list");  // 0 tiles, 1 buttons, 2 pictures
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::newRow("tile 32") << 0 << "32" << 26;
        QTest::newRow("tile 06") << 0 << "06" << 6;
        // "33" gives 3 * 8 + 3 = 27, past the last tile.
        QTest::newRow("tile past the end") << 0 << "33" << -1;
        QTest::newRow("tile bad") << 0 << "?" << -1;
        QTest::newRow("button 5F") << 1 << "5F" << 15;
        QTest::newRow("button 63") << 1 << "63" << 19;
        // "64" gives button 20, past the last of 20; "4F" gives -1, below the first.
        QTest::newRow("button past the end") << 1 << "64" << -1;
        QTest::newRow("button below 50") << 1 << "4F" << -1;
        QTest::newRow("button bad hex") << 1 << "zz" << -1;
        QTest::newRow("picture 44") << 2 << "44" << 4;
        QTest::newRow("picture 49") << 2 << "49" << 9;
        // "4A" gives picture 10, past the last of 10.
        QTest::newRow("picture past the end") << 2 << "4A" << -1;
        QTest::newRow("picture bad hex") << 2 << "g" << -1;
    }
    void lookUps() {
        QFETCH(int, list);
        QFETCH(QString, code);
        QFETCH(int, index);
        // Black is darker than any Colour value, so a look-up that left this image in place would
        // give -2, not the -1 of an emptied one.
        QPixmap image = QPixmap(5, 5);  // something to be emptied
        image.fill(Qt::black);
        if (list == 0) GetTileIcon(image, code);
        if (list == 1) GetButtonImage(image, code);
        if (list == 2) GetPictureIcon(image, code);
        QCOMPARE(IndexOf(image), index);
    }

    void lookUpsWithoutListsGiveEmptyImages() {
        SetImageLists(nullptr, nullptr, nullptr);
        QPixmap image(5, 5);
        // With no lists set, every look-up empties its image and does not crash.
        GetTileIcon(image, QStringLiteral("00"));
        QVERIFY(image.isNull());
        image = QPixmap(5, 5);
        GetButtonImage(image, QStringLiteral("50"));
        QVERIFY(image.isNull());
        image = QPixmap(5, 5);
        GetPictureIcon(image, QStringLiteral("40"));
        QVERIFY(image.isNull());
    }

    void wrongStripSizeLeavesTheListAlone() {
        TImageList list(19, 19);
        QVERIFY(list.SetStrip(SolidStrip(19, 19, 4), 4));
        QString error;
        // Three images where four are wanted is refused, and the message names the expected image
        // size, 19x19.
        QVERIFY(!list.SetStrip(SolidStrip(19, 19, 3), 4, &error));
        QVERIFY(error.contains(QStringLiteral("19x19")));
        // A height of 20 is refused as well.
        QVERIFY(!list.SetStrip(SolidStrip(19, 20, 4), 4, &error));
        // After both refusals the list still holds the four images it had before.
        QCOMPARE(list.Count(), 4);
        QCOMPARE(IndexOf(list.Image(3)), 3);
        QVERIFY(list.Image(4).isNull());
        // Indexes outside 0..Count() - 1 give an empty image.
        QVERIFY(list.Image(-1).isNull());
    }

    // The artwork compiled into the program: right counts and sizes, and
    // every image drawn.
    void shippedStripsLoad() {
        TImageLists lists;
        QString error;
        QVERIFY2(LoadShippedImageLists(lists, &error), qPrintable(error));
        struct TExpect {
            const TImageList* List;
            int Count;
            int Size;
        };
        // Each entry holds the expected image count and square size for one shipped list.
        const TExpect expected[] = {{&lists.GameTiles, 27, 32},
                                    {&lists.Buttons, 20, 19},
                                    {&lists.Pictures, 10, 32},
                                    {&lists.MenuImages, 19, 16}};
        for (const TExpect& e : expected) {
            QCOMPARE(e.List->Count(), e.Count);
            for (int i = 0; i < e.Count; ++i) {
                const QImage image = e.List->Image(i).toImage();
                QCOMPARE(image.size(), QSize(e.Size, e.Size));
                bool drawn = false;
                for (int y = 0; y < e.Size && !drawn; ++y)
                    for (int x = 0; x < e.Size && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
                QVERIFY2(drawn, qPrintable(QStringLiteral("image %1 is blank").arg(i)));
            }
        }
    }

    // Rows are told apart by their symbols: within a style no two tiles, and
    // within the button strip no two pictures, may look the same.
    void shippedImagesAreDistinct() {
        TImageLists lists;
        QVERIFY(LoadShippedImageLists(lists));
        // Tiles are compared only within each of the three styles of 8, that is indexes style * 8
        // + 0..7; indexes from 24 up are not compared.
        for (int style = 0; style < 3; ++style)
            for (int a = 0; a < 8; ++a)
                for (int b = a + 1; b < 8; ++b)
                    QVERIFY(lists.GameTiles.Image(style * 8 + a).toImage() !=
                            lists.GameTiles.Image(style * 8 + b).toImage());
        for (int a = 0; a < ButtonsCount; ++a)
            for (int b = a + 1; b < ButtonsCount; ++b)
                QVERIFY(lists.Buttons.Image(a).toImage() != lists.Buttons.Image(b).toImage());
    }

    void missingOrBadStripIsNamed() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TImageLists lists;
        QString error;
        // An empty folder fails on the game tiles strip, and the message names that file.
        QVERIFY(!LoadImageLists(dir.path(), lists, &error));
        QVERIFY2(error.contains(QLatin1String(GameTilesFile)), qPrintable(error));

        QVERIFY(SolidStrip(32, 32, GameTilesCount).save(QDir(dir.path()).filePath(GameTilesFile)));
        // The tiles strip is now valid and the buttons strip is one image short.
        QVERIFY(SolidStrip(19, 19, ButtonsCount - 1).save(QDir(dir.path()).filePath(ButtonsFile)));
        QVERIFY(!LoadImageLists(dir.path(), lists, &error));
        QVERIFY2(error.contains(QLatin1String(ButtonsFile)) && error.contains(QStringLiteral("wrong size")),
                 qPrintable(error));
        // The failed strip leaves the button list empty rather than half filled.
        QCOMPARE(lists.Buttons.Count(), 0);

        QFile damaged(QDir(dir.path()).filePath(ButtonsFile));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only the first bytes look like a PNG, so decoding fails, and the message still names the
        // file.
        damaged.write("\x89PNG not really");
        damaged.close();
        QVERIFY(!LoadImageLists(dir.path(), lists, &error));
        QVERIFY2(error.contains(QLatin1String(ButtonsFile)), qPrintable(error));
    }

    void cutTileCopiesTheRightBytes() {
        const QImage picture = IndexedPicture(352, 264);
        // Piece (column 1, row 0) of size 44 is picture pixels x 44..87, y 0..43.
        const QImage tile = CutTileImage(picture, 1, 0, 44);
        QCOMPARE(tile.format(), QImage::Format_Indexed8);
        QCOMPARE(tile.size(), QSize(44, 44));
        // The piece keeps the 8-bit format and the whole colour table, so its indexes mean the
        // same colours as in the picture.
        QCOMPARE(tile.colorTable(), picture.colorTable());
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 44; ++x) QCOMPARE(tile.pixelIndex(x, y), picture.pixelIndex(44 + x, y));
    }

    // Cut into all its pieces and put together again, a picture comes back whole.
    void tilesCoverThePictureExactlyOnce() {
        // 440×352 splits into exactly 10×8 pieces of 44.
        const QImage picture = IndexedPicture(440, 352);
        QImage rebuilt(440, 352, QImage::Format_Indexed8);
        rebuilt.setColorTable(picture.colorTable());
        // The rebuilt picture starts as index 0 everywhere, so any pixel that no piece covered
        // would differ from the picture.
        rebuilt.fill(0);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 10; ++col) {
                const QImage tile = CutTileImage(picture, col, row, 44);
                QVERIFY(!tile.isNull());
                for (int y = 0; y < 44; ++y)
                    for (int x = 0; x < 44; ++x)
                        rebuilt.setPixel(col * 44 + x, row * 44 + y, uint(tile.pixelIndex(x, y)));
            }
        QCOMPARE(rebuilt, picture);
    }

    void cutTileOutsideThePictureIsRefused_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("size");
        // 352×264 holds columns 0..7 and rows 0..5 of 44-pixel pieces, so column 8 would start at
        // x 352 and row 6 at y 264.
        QTest::newRow("column past the edge") << 8 << 0 << 44;
        QTest::newRow("row past the edge") << 0 << 6 << 44;
        QTest::newRow("negative column") << -1 << 0 << 44;
        QTest::newRow("zero size") << 0 << 0 << 0;
        // A 300-pixel piece is taller than the 264-pixel picture.
        QTest::newRow("bigger than the picture") << 0 << 0 << 300;
    }
    void cutTileOutsideThePictureIsRefused() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, size);
        QVERIFY(CutTileImage(IndexedPicture(352, 264), col, row, size).isNull());
        // The colour version of the picture refuses the same cases.
        QVERIFY(CutTileImage(IndexedPicture(352, 264).convertToFormat(QImage::Format_RGB32), col, row, size)
                    .isNull());
        // An empty picture gives an empty piece.
        QVERIFY(CutTileImage(QImage(), 0, 0, 44).isNull());
    }

    void cutTileOfAColourPictureCutsByPixels() {
        const QImage picture = IndexedPicture(352, 352).convertToFormat(QImage::Format_RGB32);
        const QImage tile = CutTileImage(picture, 2, 3, 44);
        // Piece (2, 3) of size 44 starts at (2 * 44, 3 * 44) = (88, 132).
        QCOMPARE(tile, picture.copy(88, 132, 44, 44));
    }

    // A picture is made for the pixels it is shown with: the plain image
    // where it fits, the double one wherever more pixels are needed, resized
    // only when neither fits exactly.
    void imagesForTheScreen_data() {
        QTest::addColumn<bool>("doubles");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("colour");
        QTest::newRow("plain screen") << true << 19 << 1.0 << 19 << 3;
        // At ratio 2, 19 logical pixels need 38 device pixels, exactly the double image.
        QTest::newRow("ratio 2") << true << 19 << 2.0 << 38 << 3 + DoubleShift;
        // 19 * 1.5 = 28.5 comes out as 29 pixels, taken from the double image shrunk.
        QTest::newRow("ratio 1.5 shrinks the double") << true << 19 << 1.5 << 29 << 3 + DoubleShift;
        QTest::newRow("zoom 200 on a plain screen") << true << 38 << 1.0 << 38 << 3 + DoubleShift;
        // Size 29 at ratio 2 needs 58 pixels, more than the plain 19, so the double image is
        // resized.
        QTest::newRow("zoom 150 at ratio 2") << true << 29 << 2.0 << 58 << 3 + DoubleShift;
        // 10 pixels need no more than the plain image has, so the plain one is shrunk.
        QTest::newRow("smaller than plain") << true << 10 << 1.0 << 10 << 3;
        QTest::newRow("no doubles: the plain one grows") << false << 19 << 2.0 << 38 << 3;
    }
    void imagesForTheScreen() {
        QFETCH(bool, doubles);
        QFETCH(int, size);
        QFETCH(double, ratio);
        QFETCH(int, pixels);
        QFETCH(int, colour);
        TImageList list(19, 19);
        // Four images; image 3 has Colour(3), and its double has Colour(3 + DoubleShift).
        QVERIFY(list.SetStrip(SolidStrip(19, 19, 4), 4));
        if (doubles) QVERIFY(list.SetDoubleStrip(DoubleStrip(19, 19, 4)));
        for (int pass = 0; pass < 2; ++pass) {  // the second comes from the list's store
            const QPixmap image = list.Image(3, QSize(size, size), ratio);
            QCOMPARE(image.size(), QSize(pixels, pixels));
            // The pixmap carries the screen's ratio, so it is drawn at the logical size that was
            // asked for.
            QCOMPARE(image.devicePixelRatio(), ratio);
            QCOMPARE(IndexOf(image), colour);
        }
        // Image 4 is past the end of a four-image list, and a size of 0 also gives nothing.
        QVERIFY(list.Image(4, QSize(size, size), ratio).isNull());
        QVERIFY(list.Image(0, QSize(0, 0), ratio).isNull());
    }

    void doubleStripMustMatchThePlainOne() {
        TImageList list(19, 19);
        QVERIFY(list.SetStrip(SolidStrip(19, 19, 4), 4));
        QString error;
        // Three doubles for four plain images are refused; the message names the double size,
        // 38x38.
        QVERIFY(!list.SetDoubleStrip(DoubleStrip(19, 19, 3), &error));
        QVERIFY2(error.contains(QStringLiteral("38x38")), qPrintable(error));
        // A strip of plain-size images is refused as a double strip.
        QVERIFY(!list.SetDoubleStrip(SolidStrip(19, 19, 4), &error));
        QVERIFY(!list.HasDoubleImages());
        QVERIFY(list.SetDoubleStrip(DoubleStrip(19, 19, 4)));
        // New plain images make the old doubles wrong: they are dropped.
        QVERIFY(list.SetStrip(SolidStrip(19, 19, 4), 4));
        QVERIFY(!list.HasDoubleImages());
        // With the doubles dropped, ratio 2 falls back to the plain image, colour 2.
        QCOMPARE(IndexOf(list.Image(2, QSize(19, 19), 2)), 2);
    }

    // The icon carries both sizes, so menus pick the sharp one on any screen.
    void iconHoldsBothSizes() {
        TImageList list(16, 16);
        QVERIFY(list.SetStrip(SolidStrip(16, 16, 3), 3));
        QVERIFY(list.SetDoubleStrip(DoubleStrip(16, 16, 3)));
        const QIcon icon = list.Icon(1);
        // One icon holds the plain 16-pixel image and its 32-pixel double.
        QCOMPARE(icon.availableSizes().size(), 2);
        QCOMPARE(IndexOf(icon.pixmap(QSize(16, 16), 1.0)), 1);
        QCOMPARE(IndexOf(icon.pixmap(QSize(16, 16), 2.0)), 1 + DoubleShift);
        // Index 3 is past the three-image list, so the icon is empty.
        QVERIFY(list.Icon(3).isNull());
    }

    void doubleStripLoadsFromBesideThePlainOne() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString plain = QDir(dir.path()).filePath(QStringLiteral("strip.png"));
        QVERIFY(SolidStrip(19, 19, 4).save(plain));
        TImageList list(19, 19);
        // LoadStrip also looks for the double strip beside the file, under
        // DoubleSizeFileName(plain).
        QVERIFY(list.LoadStrip(plain, 4));
        QVERIFY(!list.HasDoubleImages());  // a list without doubles still works

        QVERIFY(DoubleStrip(19, 19, 4).save(DoubleSizeFileName(plain)));
        QVERIFY(list.LoadStrip(plain, 4));
        QVERIFY(list.HasDoubleImages());
        QCOMPARE(IndexOf(list.Image(1, QSize(19, 19), 2)), 1 + DoubleShift);

        QVERIFY(DoubleStrip(19, 19, 3).save(DoubleSizeFileName(plain)));
        QString error;
        QVERIFY(!list.LoadStrip(plain, 4, &error));
        QVERIFY2(error.contains(QStringLiteral("strip@2x.png")) && error.contains(QStringLiteral("wrong size")),
                 qPrintable(error));
    }

    // A loaded strip is decoded when first used, its double only once a
    // screen or zoom needs more pixels than the plain images have: strips
    // rewritten after loading (same size, other colours) show when.
    void stripsAreReadWhenFirstNeeded() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString plain = QDir(dir.path()).filePath(QStringLiteral("strip.png"));
        QVERIFY(SolidStrip(19, 19, 4).save(plain));
        QVERIFY(DoubleStrip(19, 19, 4).save(DoubleSizeFileName(plain)));
        TImageList list(19, 19);
        QVERIFY(list.LoadStrip(plain, 4));
        QVERIFY(list.HasDoubleImages());

        // The plain strip is rewritten with the colours of images 4..7. Image 1 showing colour 5
        // proves the file was read after LoadStrip returned.
        QVERIFY(SolidStrip(19, 19, 8).copy(4 * 19, 0, 4 * 19, 19).save(plain));
        QCOMPARE(IndexOf(list.Image(1)), 5);
        QCOMPARE(IndexOf(list.Image(1, QSize(19, 19), 1.0)), 5);  // a plain screen wants no doubles

        // The double is rewritten with the double images 4..7, which start at x = 4 * 38 = 152 = 8
        // * 19. Colour 5 + DoubleShift proves it was read only at this request.
        QVERIFY(DoubleStrip(19, 19, 8).copy(8 * 19, 0, 8 * 19, 38).save(DoubleSizeFileName(plain)));
        QCOMPARE(IndexOf(list.Image(1, QSize(38, 38), 1.0)), 5 + DoubleShift);  // the zoom needs them
    }

    void doubleSizeFileNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("doubled");
        // "@2x" goes before the suffix of the file name.
        QTest::newRow("plain") << "a/b.png" << "a/b@2x.png";
        QTest::newRow("resource") << ":/artwork/buttons.png" << ":/artwork/buttons@2x.png";
        // A dot in a folder name is no suffix, so "@2x" goes at the end.
        QTest::newRow("dot in the folder") << "a.b/c" << "a.b/c@2x";
        // ".png" is taken as a name with no suffix, so "@2x" is appended.
        QTest::newRow("hidden file") << "a/.png" << "a/.png@2x";
    }
    void doubleSizeFileNames() {
        QFETCH(QString, file);
        QFETCH(QString, doubled);
        QCOMPARE(DoubleSizeFileName(file), doubled);
    }

    // Every shipped strip has its double, painted at twice the size.
    void shippedStripsHaveDoubles() {
        TImageLists lists;
        QVERIFY(LoadShippedImageLists(lists));
        for (const TImageList* list : {&lists.GameTiles, &lists.Buttons, &lists.Pictures, &lists.MenuImages}) {
            QVERIFY(list->HasDoubleImages());
            // Asking for plain size at ratio 2 gives the double image at twice the pixels.
            const QPixmap doubled = list->Image(0, QSize(list->Width(), list->Height()), 2);
            QCOMPARE(doubled.size(), QSize(2 * list->Width(), 2 * list->Height()));
        }
        for (const char* strip : {"link_icons.png", "builder_palette.png", "menu_images.png"}) {
            // "link_icons.png", the only name starting with 'l', has 32-pixel images; the other
            // two have 16.
            const int size = QString::fromLatin1(strip).startsWith(u'l') ? 32 : 16;
            QCOMPARE(ShippedIcon(QString::fromLatin1(strip), size, 1).availableSizes().size(), 2);
            // At ratio 1 the image comes at its plain size.
            QCOMPARE(ShippedImage(QString::fromLatin1(strip), size, 1).size(), QSize(size, size));
        }
    }

    // Board pictures come at the zoom; dialog pictures keep their size.
    void zoomedBoardPictures_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("button");
        QTest::newRow("100") << 100 << 100 << 32 << 19;
        // Zoom 150: the tile is 32 * 1.5 = 48, and the button 19 * 1.5 = 28.5 comes out as 29.
        QTest::newRow("150") << 150 << 150 << 48 << 29;
        QTest::newRow("200") << 200 << 200 << 64 << 38;
        // Only 100, 150 and 200 appear as accepted here; 120 and 0 both fall back to 100.
        QTest::newRow("damaged value") << 120 << 100 << 32 << 19;
        QTest::newRow("zero") << 0 << 100 << 32 << 19;
    }
    void zoomedBoardPictures() {
        QFETCH(int, zoom);
        QFETCH(int, used);
        QFETCH(int, tile);
        QFETCH(int, button);
        SetBoardZoom(zoom);
        QCOMPARE(BoardZoom(), used);
        QPixmap image;
        GetTileIcon(image, QStringLiteral("10"));
        // The device-independent size is compared because the pixmap can carry a screen ratio.
        QCOMPARE(image.deviceIndependentSize().toSize(), QSize(tile, tile));
        QCOMPARE(IndexOf(image), 8);
        QCOMPARE(ButtonImage(2).deviceIndependentSize().toSize(), QSize(button, button));
        GetPictureIcon(image, QStringLiteral("42"));
        // Picture icons are used in dialogs, so they stay 32 pixels whatever the zoom.
        QCOMPARE(image.size(), QSize(32, 32));
        // A huge length from a damaged file stays a huge int, not a wrapped one.
        QCOMPARE(Zoomed(INT_MAX), INT_MAX);
        // The zoom is global, so it goes back to 100 for the tests that follow.
        SetBoardZoom(100);
    }

    // Picture pieces have no larger version: whole multiples repeat every
    // pixel exactly, other sizes are resized smoothly.
    void piecesForTheScreen_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("exact");
        QTest::newRow("as cut") << 44 << 1.0 << 44 << true;
        QTest::newRow("ratio 2") << 44 << 2.0 << 88 << true;
        // Size 88 at ratio 2 needs 176 pixels, 4 times the piece in each direction.
        QTest::newRow("zoom 200 at ratio 2") << 88 << 2.0 << 176 << true;
        QTest::newRow("zoom 150") << 66 << 1.0 << 66 << false;
        QTest::newRow("ratio 1.5") << 44 << 1.5 << 66 << false;
    }
    void piecesForTheScreen() {
        QFETCH(int, size);
        QFETCH(double, ratio);
        QFETCH(int, pixels);
        QFETCH(bool, exact);
        const QImage piece = CutTileImage(IndexedPicture(352, 264), 1, 1, 44);
        const QImage shown = PiecePixmap(piece, size, ratio).toImage();
        QCOMPARE(shown.size(), QSize(pixels, pixels));
        QCOMPARE(shown.devicePixelRatio(), ratio);
        if (exact) {
            // With a whole factor, each piece pixel fills a factor × factor block. At 176 pixels
            // the factor is 4, so shown pixel (7, 9) must equal piece pixel (1, 2).
            const int factor = pixels / 44;
            for (int y = 0; y < pixels; ++y)
                for (int x = 0; x < pixels; ++x)
                    QCOMPARE(QColor(shown.pixel(x, y)), QColor(piece.pixel(x / factor, y / factor)));
        }
        // An empty piece gives an empty pixmap.
        QVERIFY(PiecePixmap(QImage(), size, ratio).isNull());
    }

    void helpIconFallsBackToPng() {
        QVERIFY(!LoadIconFile(QStringLiteral(ZEL_SOURCE_DIR "/resources/book.ico")).isNull());
        QVERIFY(!LoadIconFile(QStringLiteral(ZEL_SOURCE_DIR "/resources/zelmorant.png")).isNull());
        // A file that is not there gives an empty icon.
        QVERIFY(LoadIconFile(QStringLiteral(ZEL_SOURCE_DIR "/resources/no-such-icon.ico")).isNull());
        // Both icons carry their double-size picture for dense screens.
        for (const char* icon : {"/resources/book.ico", "/resources/zelmorant.png"}) {
            const QIcon loaded = LoadIconFile(QStringLiteral(ZEL_SOURCE_DIR) + QLatin1String(icon));
            const QList<QSize> sizes = loaded.availableSizes();
            QCOMPARE(sizes.size(), 2);
            // The second size is exactly twice the first in both directions.
            QCOMPARE(sizes[1], sizes[0] * 2);
        }
    }
};

QTEST_MAIN(ImageListsTest)
#include "image_lists_test.moc"
