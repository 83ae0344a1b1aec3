#include "view/image_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "data/tile_cut.h"

namespace {

const TImageList* GameTilesList = nullptr;
const TImageList* ButtonsList = nullptr;
const TImageList* PicturesList = nullptr;

int HexCode(const QString& code) {
    bool ok = false;
    const int value = code.toInt(&ok, 16);
    return ok ? value : 0;
}

int DecimalDigit(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
}

QPixmap ImageOf(const TImageList* list, int index) {
    return list ? list->Image(index) : QPixmap();
}

}  // namespace

QPixmap TImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return QPixmap();
    return Images_[static_cast<std::size_t>(index)];
}

bool TImageList::SetStrip(const QImage& strip, int count, QString* error) {
    if (count < 0 || strip.width() != Width_ * count || strip.height() != Height_) {
        if (error)
            *error = QStringLiteral("expected %1 images of %2x%3 in a strip of %4x%3 pixels, found %5x%6")
                         .arg(count)
                         .arg(Width_)
                         .arg(Height_)
                         .arg(Width_ * count)
                         .arg(strip.width())
                         .arg(strip.height());
        return false;
    }
    std::vector<QPixmap> images;
    images.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        images.push_back(QPixmap::fromImage(strip.copy(i * Width_, 0, Width_, Height_)));
    Images_ = std::move(images);
    return true;
}

bool TImageList::LoadStrip(const QString& fileName, int count, QString* error) {
    QImageReader reader(fileName);
    const QImage strip = reader.read();
    if (strip.isNull()) {
        if (error)
            *error = QStringLiteral("cannot read image strip %1: %2").arg(fileName, reader.errorString());
        return false;
    }
    QString sizeError;
    if (!SetStrip(strip, count, &sizeError)) {
        if (error) *error = QStringLiteral("image strip %1 has the wrong size: %2").arg(fileName, sizeError);
        return false;
    }
    return true;
}

bool LoadImageLists(const QString& folder, TImageLists& lists, QString* error) {
    const QDir dir(folder);
    struct TStrip {
        TImageList* List;
        const char* File;
        int Count;
    };
    const TStrip strips[] = {{&lists.GameTiles, GameTilesFile, GameTilesCount},
                             {&lists.Buttons, ButtonsFile, ButtonsCount},
                             {&lists.Pictures, PicturesFile, PicturesCount},
                             {&lists.MenuImages, MenuImagesFile, MenuImagesCount}};
    for (const TStrip& strip : strips) {
        if (!strip.List->LoadStrip(dir.filePath(QString::fromLatin1(strip.File)), strip.Count, error))
            return false;
    }
    return true;
}

bool LoadShippedImageLists(TImageLists& lists, QString* error) {
    // The resources live in a static library, which registers them only when asked.
    Q_INIT_RESOURCE(artwork);
    return LoadImageLists(QString::fromLatin1(ShippedArtworkFolder), lists, error);
}

void SetImageLists(const TImageList* gameTiles, const TImageList* buttons,
                   const TImageList* pictures) {
    GameTilesList = gameTiles;
    ButtonsList = buttons;
    PicturesList = pictures;
}

int TileIconIndex(const QString& code) {
    if (code.size() < 2) return -1;
    const int style = DecimalDigit(code[0]);
    const int marker = DecimalDigit(code[1]);
    if (style < 0 || marker < 0) return -1;
    return 8 * style + marker;
}

int ButtonImageIndex(const QString& code) { return HexCode(code) - 0x50; }

int PictureIconIndex(const QString& code) { return HexCode(code) - 0x40; }

void GetButtonImage(QPixmap& bitmap, const QString& code) { bitmap = ButtonImage(ButtonImageIndex(code)); }

QPixmap ButtonImage(int index) { return ImageOf(ButtonsList, index); }

void GetTileIcon(QPixmap& icon, const QString& code) {
    icon = ImageOf(GameTilesList, TileIconIndex(code));
}

void GetPictureIcon(QPixmap& icon, const QString& code) {
    icon = ImageOf(PicturesList, PictureIconIndex(code));
}

QImage CutTileImage(const QImage& picture, int col, int row, int size) {
    if (picture.isNull() || size <= 0 || col < 0 || row < 0) return QImage();
    if (picture.format() != QImage::Format_Indexed8) {
        // Any other format: cut by pixels, which gives the same pieces.
        const QRect tile(col * size, row * size, size, size);
        if (!picture.rect().contains(tile)) return QImage();
        return picture.copy(tile);
    }
    QImage tile(size, size, QImage::Format_Indexed8);
    tile.setColorTable(picture.colorTable());
    const TPixelsView source{picture.constBits(), picture.width(), picture.height(),
                             static_cast<int>(picture.bytesPerLine()),
                             static_cast<std::size_t>(picture.sizeInBytes())};
    if (!CutTileBytes(source, col, row, size, tile.bits(), static_cast<int>(tile.bytesPerLine())))
        return QImage();
    return tile;
}

QIcon LoadIconFile(const QString& fileName) {
    QPixmap pixmap(fileName);
    if (pixmap.isNull() && fileName.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive)) {
        const QFileInfo info(fileName);
        pixmap.load(info.dir().filePath(info.completeBaseName() + QStringLiteral(".png")));
    }
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap ShippedImage(const QString& strip, int size, int index) {
    const QPixmap whole(QStringLiteral("%1/%2").arg(QLatin1String(ShippedArtworkFolder), strip));
    if (whole.isNull() || size <= 0 || index < 0 || (index + 1) * size > whole.width()) return QPixmap();
    return whole.copy(index * size, 0, size, size);
}
