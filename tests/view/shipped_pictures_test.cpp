// The pictures we ship and the editions that offer them: every picture is an
// 8-bit BMP of its board's size, and a player can tell each of its pieces from
// every other piece, because a picture puzzle is only playable then.

#include <QDir>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "data/encriptor.h"
#include "engine/words.h"

namespace {

constexpr int Piece = 44;
constexpr int Blocks = 4;  // a piece is compared as 4 x 4 blocks of 11 pixels

// The average colour of each 11-pixel block of a piece: what the eye sees of
// it at a glance. Averaging over blocks keeps the dither's pixel noise from
// passing for a difference a player would see.
using TLook = std::array<double, Blocks * Blocks * 3>;

TLook LookOf(const QImage& picture, int col, int row) {
    TLook look{};
    const int block = Piece / Blocks;
    for (int by = 0; by < Blocks; ++by)
        for (int bx = 0; bx < Blocks; ++bx) {
            double r = 0, g = 0, b = 0;
            for (int y = 0; y < block; ++y)
                for (int x = 0; x < block; ++x) {
                    const QRgb c = picture.pixel(col * Piece + bx * block + x, row * Piece + by * block + y);
                    r += qRed(c), g += qGreen(c), b += qBlue(c);
                }
            const int i = (by * Blocks + bx) * 3;
            look[i] = r / (block * block);
            look[i + 1] = g / (block * block);
            look[i + 2] = b / (block * block);
        }
    return look;
}

// The thresholds. Block averages take the dither's pixel noise out: two
// blocks of one flat colour differ by a level or two. A block 12 levels
// lighter or darker than its counterpart is a patch of tone a player sees
// when the two pieces lie side by side, and a mean of 5 levels over the whole
// piece means the difference is not one stray block. A piece whose blocks
// span under 10 levels of brightness would be a flat patch of colour. Today's
// pictures keep at least 6 / 13.7 / 12.5; the thresholds leave room for
// repainting without letting a flat sky through.
constexpr double SmallestMeanDifference = 5;
constexpr double SmallestBlockDifference = 12;
constexpr double SmallestSpread = 10;

// Mean difference of two looks, in colour levels (0..255).
double Difference(const TLook& a, const TLook& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / a.size();
}

// The largest difference of one block's colour: a patch of the piece that
// looks plainly different.
double LargestBlockDifference(const TLook& a, const TLook& b) {
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) {
        const double d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        largest = std::max(largest, d / 3);
    }
    return largest;
}

// The spread of a piece's block brightness: a flat piece has none.
double Spread(const TLook& look) {
    double low = 255, high = 0;
    for (std::size_t i = 0; i < look.size(); i += 3) {
        const double brightness = 0.3 * look[i] + 0.59 * look[i + 1] + 0.11 * look[i + 2];
        low = std::min(low, brightness);
        high = std::max(high, brightness);
    }
    return high - low;
}

struct TEntry {
    QString Name;
    int SizeCode = 0;
    QString File;
};

std::vector<TEntry> PictureEntries(const QString& dataFile) {
    const TEncriptor store(dataFile.toStdString(), true);
    std::vector<TEntry> entries;
    for (int slot = 1; slot <= 128; ++slot) {
        const std::string value = store.ReadString("PIC" + std::to_string(slot));
        if (value.empty()) break;
        entries.push_back({QString::fromStdString(Words::Word(value, 1, '~')),
                           QString::fromStdString(Words::Word(value, 2, '~')).toInt(),
                           QString::fromStdString(Words::Word(value, 3, '~'))});
    }
    return entries;
}

QSize SizeOfCode(int code) {
    switch (code) {
    case 1: return {352, 264};
    case 2: return {352, 352};
    case 3: return {440, 352};
    default: return {};
    }
}

}  // namespace

class ShippedPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void editionsOfferEveryPicture_data();
    void editionsOfferEveryPicture();
    void piecesCanBeToldApart_data();
    void piecesCanBeToldApart();
};

void ShippedPicturesTest::editionsOfferEveryPicture_data() {
    QTest::addColumn<QString>("dataFile");
    QTest::newRow("pictures") << QStringLiteral("Pictures.dat");
    QTest::newRow("swaps") << QStringLiteral("Swaps.dat");
}

void ShippedPicturesTest::editionsOfferEveryPicture() {
    QFETCH(QString, dataFile);
    const QDir game(QStringLiteral(ZEL_GAME_DIR));
    const std::vector<TEntry> entries = PictureEntries(game.filePath(dataFile));
    QVERIFY(entries.size() >= 6);
    int perSize[4] = {0, 0, 0, 0};
    for (const TEntry& entry : entries) {
        QVERIFY2(entry.SizeCode >= 1 && entry.SizeCode <= 3, qPrintable(entry.Name));
        ++perSize[entry.SizeCode];
        const QImage picture(game.filePath(entry.File));
        QVERIFY2(!picture.isNull(), qPrintable(entry.File));
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.size(), SizeOfCode(entry.SizeCode));
    }
    for (int code = 1; code <= 3; ++code) QVERIFY(perSize[code] >= 2);
    // The game opens on the edition's own picture.
    const TEncriptor store(game.filePath(dataFile).toStdString(), true);
    QVERIFY(store.Valid());
    // Built from Verra.dat's source, an edition has every key the game reads.
    const TEncriptor symbols(game.filePath(QStringLiteral("Verra.dat")).toStdString(), true);
    for (const std::string& line : symbols.Lines()) {
        const std::string key = line.substr(0, line.find('='));
        QVERIFY2(store.HasKey(key), key.c_str());
    }
    QCOMPARE(store.ReadBool("SWAPER"), dataFile == QLatin1String("Swaps.dat"));
    const QString jig = QString::fromStdString(store.ReadString("JIG"));
    QVERIFY(std::any_of(entries.begin(), entries.end(), [&](const TEntry& e) { return e.File == jig; }));
}

void ShippedPicturesTest::piecesCanBeToldApart_data() {
    QTest::addColumn<QString>("file");
    const QDir resources(QStringLiteral(ZEL_SOURCE_DIR "/resources"));
    for (const QString& name : resources.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << resources.filePath(name);
}

void ShippedPicturesTest::piecesCanBeToldApart() {
    QFETCH(QString, file);
    const QImage picture(file);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    std::vector<TLook> looks;
    double flattest = std::numeric_limits<double>::max();
    for (int row = 0; row < picture.height() / Piece; ++row)
        for (int col = 0; col < picture.width() / Piece; ++col) {
            looks.push_back(LookOf(picture, col, row));
            flattest = std::min(flattest, Spread(looks.back()));
        }
    double closest = std::numeric_limits<double>::max();
    double plainest = std::numeric_limits<double>::max();
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            const double mean = Difference(looks[a], looks[b]);
            const double largest = LargestBlockDifference(looks[a], looks[b]);
            closest = std::min(closest, mean);
            plainest = std::min(plainest, largest);
            if (mean < SmallestMeanDifference || largest < SmallestBlockDifference)
                qWarning("pieces %d and %d (counted row by row from 0) look alike: %.1f / %.1f levels",
                         int(a), int(b), mean, largest);
        }
    qInfo("%s: closest pair %.1f levels apart, largest block difference at least %.1f, flattest piece spreads %.1f levels",
          qPrintable(file), closest, plainest, flattest);
    QVERIFY(closest >= SmallestMeanDifference);
    QVERIFY(plainest >= SmallestBlockDifference);
    QVERIFY(flattest >= SmallestSpread);
}

QTEST_MAIN(ShippedPicturesTest)
#include "shipped_pictures_test.moc"
