/*
 * Keeps image strips (one wide image holding a row of equal cells) as indexed lists, maps the
 * game's codes to their indices and cuts picture-game pieces. LoadStrip only measures a file from
 * its header and remembers its name; TStrip::Cell loads the strip on first use, cuts each cell
 * once and drops the whole image after the last cut. Image hands out the plain cell at its own
 * size, or else a scaled copy cached by index, size and screen ratio, taken from the @2x strip
 * when the plain one would have to grow. The lookup functions read the lists given to
 * SetImageLists and give empty pixmaps until then; Zoomed reads the zoom set by SetBoardZoom.
 */
#include "view/image_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/tile_cut.h"

namespace {

// Not owned; null until SetImageLists, and a null list yields empty pixmaps.
const TImageList* GameTilesList = nullptr;
const TImageList* ButtonsList = nullptr;
const TImageList* PicturesList = nullptr;
// Always 100, 150 or 200: SetBoardZoom passes every value through ValidZoom.
int ZoomPercent = 100;

// Reads the code as hexadecimal, "5A" giving 90; a code that does not parse gives 0, so
// ButtonImageIndex turns it into -80, an index every list refuses.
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

QPixmap ZoomedImageOf(const TImageList* list, int index) {
    if (!list) return QPixmap();
    // The cell is asked for at the list's own size times the board zoom, at the screen's pixel
    // ratio.
    return list->Image(index, QSize(Zoomed(list->Width()), Zoomed(list->Height())), ScreenRatio());
}

// Whether a strip of size holds count cells of width x height; else error
// says what was expected.
bool StripFits(QSize size, int count, int width, int height, QString* error) {
    // For example 8 cells of 19 x 19 need a strip of exactly 152 x 19; a negative count never
    // fits.
    if (count >= 0 && size.width() == width * count && size.height() == height) return true;
    if (error)
        *error = QStringLiteral("expected %1 images of %2x%3 in a strip of %4x%3 pixels, found %5x%6")
                     .arg(count)
                     .arg(width)
                     .arg(height)
                     .arg(width * count)
                     .arg(size.width())
                     .arg(size.height());
    return false;
}

// The size of the image in fileName from its header, without decoding it.
QSize StripSize(const QString& fileName, QString* error) {
    // QImageReader::size reads only the header; an unreadable file gives an invalid size, which
    // the callers treat as failure.
    QImageReader reader(fileName);
    const QSize size = reader.size();
    if (!size.isValid() && error)
        *error = QStringLiteral("cannot read image strip %1: %2").arg(fileName, reader.errorString());
    return size;
}

}  // namespace

QString DoubleSizeFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype slash = fileName.lastIndexOf(u'/');
    if (dot <= slash + 1) return fileName + QStringLiteral("@2x");
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

// Without an application object there is no screen to ask, so 1.0 is used.
qreal ScreenRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

int ValidZoom(int percent) { return (percent == 150 || percent == 200) ? percent : 100; }

void SetBoardZoom(int percent) { ZoomPercent = ValidZoom(percent); }

int BoardZoom() { return ZoomPercent; }

// At 150 percent a length of 19 gives 28.5, rounded to 29.
int Zoomed(int length) {
    // Kept within an int: a damaged length from the data file may be huge.
    const double zoomed = std::clamp(length * (ZoomPercent / 100.0), double{INT_MIN}, double{INT_MAX});
    return static_cast<int>(std::llround(zoomed));
}

// A null cell is not stored, so a later call tries again. Cut counts the cells made; once all of
// them exist the whole image is released if it can come back from File, while a strip given as an
// image keeps it.
QPixmap TImageList::TStrip::Cell(int index, QSize size) const {
    if (index < 0 || index >= Count) return QPixmap();
    if (Cells.empty()) Cells.resize(static_cast<std::size_t>(Count));
    QPixmap& cell = Cells[static_cast<std::size_t>(index)];
    if (!cell.isNull()) return cell;
    if (Whole.isNull() && !File.isEmpty()) Whole.load(File);
    // A file that changed or broke since it was measured gives empty images.
    if (Whole.width() < size.width() * Count || Whole.height() != size.height()) return cell;
    cell = QPixmap::fromImage(Whole.copy(index * size.width(), 0, size.width(), size.height()));
    if (++Cut == Count && !File.isEmpty()) Whole = QImage();
    return cell;
}

QPixmap TImageList::Image(int index) const {
    return Image(index, QSize(Width_, Height_), ScreenRatio());
}

// !(deviceRatio > 0) also refuses NaN. At ratio 1 and the list's own size the plain cell is
// returned uncached; every other size is cached under a key such as "3:29x29@2".
QPixmap TImageList::Image(int index, QSize size, qreal deviceRatio) const {
    if (index < 0 || index >= Count() || size.isEmpty() || !(deviceRatio > 0)) return QPixmap();
    const QSize pixels = (QSizeF(size) * deviceRatio).toSize();
    if (pixels == QSize(Width_, Height_) && deviceRatio == 1) return Plain_.Cell(index, pixels);
    const QString key = QStringLiteral("%1:%2x%3@%4").arg(index).arg(size.width()).arg(size.height()).arg(deviceRatio);
    if (const auto found = Sized_.constFind(key); found != Sized_.cend()) return found.value();
    // The double images serve whenever the plain ones would have to grow.
    const bool doubled = HasDoubleImages() && (pixels.width() > Width_ || pixels.height() > Height_);
    const QPixmap source =
        doubled ? Double_.Cell(index, QSize(2 * Width_, 2 * Height_)) : Plain_.Cell(index, QSize(Width_, Height_));
    // An empty source is not cached, so a strip that loads later still serves.
    if (source.isNull()) return source;
    QPixmap sized = source.size() == pixels
                        ? source.copy()
                        : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sized.setDevicePixelRatio(deviceRatio);
    Sized_.insert(key, sized);
    return sized;
}

// The double cell is added at ratio 2 so QIcon can pick it on high-density screens; the icon is
// not zoomed.
QIcon TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return QIcon();
    QIcon icon(Plain_.Cell(index, QSize(Width_, Height_)));
    if (HasDoubleImages()) {
        QPixmap doubled = Double_.Cell(index, QSize(2 * Width_, 2 * Height_));
        doubled.setDevicePixelRatio(2);
        if (!doubled.isNull()) icon.addPixmap(doubled);
    }
    return icon;
}

// The size is checked before Clear, so a strip that does not fit leaves the list as it was; a
// fitting one also drops any double strip.
bool TImageList::SetStrip(const QImage& strip, int count, QString* error) {
    if (!StripFits(strip.size(), count, Width_, Height_, error)) return false;
    Clear();
    Plain_.Count = count;
    Plain_.Whole = strip;
    return true;
}

bool TImageList::SetDoubleStrip(const QImage& strip, QString* error) {
    if (!StripFits(strip.size(), Count(), 2 * Width_, 2 * Height_, error)) return false;
    Double_ = TStrip{Count(), {}, strip, {}, 0};
    // Cached copies may have been scaled from the plain cells and must be made again from the new
    // doubles.
    Sized_.clear();
    return true;
}

void TImageList::Clear() {
    Plain_ = {};
    Double_ = {};
    Sized_.clear();
}

// Nothing is decoded here. The @2x file is optional, but when present and wrong, false is returned
// with the plain strip already installed and no double strip.
bool TImageList::LoadStrip(const QString& fileName, int count, QString* error) {
    const QSize size = StripSize(fileName, error);
    if (!size.isValid()) return false;
    QString sizeError;
    if (!StripFits(size, count, Width_, Height_, &sizeError)) {
        if (error) *error = QStringLiteral("image strip %1 has the wrong size: %2").arg(fileName, sizeError);
        return false;
    }
    Clear();
    Plain_.Count = count;
    Plain_.File = fileName;
    const QString doubleName = DoubleSizeFileName(fileName);
    if (!QFileInfo::exists(doubleName)) return true;
    const QSize doubleSize = StripSize(doubleName, error);
    if (!doubleSize.isValid()) return false;
    if (!StripFits(doubleSize, count, 2 * Width_, 2 * Height_, &sizeError)) {
        if (error) *error = QStringLiteral("image strip %1 has the wrong size: %2").arg(doubleName, sizeError);
        return false;
    }
    Double_.Count = count;
    Double_.File = doubleName;
    return true;
}

// Loads the four strips in order and stops at the first failure; lists loaded before it keep their
// new strips.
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

// Only the pointers are kept, so the lists must outlive every lookup.
void SetImageLists(const TImageList* gameTiles, const TImageList* buttons,
                   const TImageList* pictures) {
    GameTilesList = gameTiles;
    ButtonsList = buttons;
    PicturesList = pictures;
}

// Two decimal digits, style then marker, eight markers per style: "23" gives 19. A non-digit gives
// -1, which yields an empty image.
int TileIconIndex(const QString& code) {
    if (code.size() < 2) return -1;
    const int style = DecimalDigit(code[0]);
    const int marker = DecimalDigit(code[1]);
    if (style < 0 || marker < 0) return -1;
    return 8 * style + marker;
}

// "52" gives 2; TCustBtn reads four images starting there.
int ButtonImageIndex(const QString& code) { return HexCode(code) - 0x50; }

int PictureIconIndex(const QString& code) { return HexCode(code) - 0x40; }

void GetButtonImage(QPixmap& bitmap, const QString& code) { bitmap = ButtonImage(ButtonImageIndex(code)); }

// Button and tile images follow the board zoom; picture icons below stay at their own size.
QPixmap ButtonImage(int index) { return ZoomedImageOf(ButtonsList, index); }

void GetTileIcon(QPixmap& icon, const QString& code) {
    icon = ZoomedImageOf(GameTilesList, TileIconIndex(code));
}

void GetPictureIcon(QPixmap& icon, const QString& code) {
    icon = ImageOf(PicturesList, PictureIconIndex(code));
}

// col and row count whole tiles, so the tile starts at (col * size, row * size); a tile reaching
// past the picture gives a null image.
QImage CutTileImage(const QImage& picture, int col, int row, int size) {
    if (picture.isNull() || size <= 0 || col < 0 || row < 0) return QImage();
    if (picture.format() != QImage::Format_Indexed8) {
        // Any other format: cut by pixels, which gives the same pieces.
        const QRect tile(col * size, row * size, size, size);
        if (!picture.rect().contains(tile)) return QImage();
        return picture.copy(tile);
    }
    // Indexed images are cut byte by byte by CutTileBytes with the colour table copied, so the
    // piece keeps its palette; a failed cut gives a null image.
    QImage tile(size, size, QImage::Format_Indexed8);
    tile.setColorTable(picture.colorTable());
    const TPixelsView source{picture.constBits(), picture.width(), picture.height(),
                             static_cast<int>(picture.bytesPerLine()),
                             static_cast<std::size_t>(picture.sizeInBytes())};
    if (!CutTileBytes(source, col, row, size, tile.bits(), static_cast<int>(tile.bytesPerLine())))
        return QImage();
    return tile;
}

QPixmap PiecePixmap(const QImage& piece, int size, qreal deviceRatio) {
    if (piece.isNull() || size <= 0 || !(deviceRatio > 0)) return QPixmap();
    // A 44-pixel piece at ratio 1.5 needs 66 pixels.
    const int pixels = static_cast<int>(std::lround(size * deviceRatio));
    QPixmap shown;
    if (pixels == piece.width() && pixels == piece.height()) {
        shown = QPixmap::fromImage(piece);
    } else {
        // An exact multiple, such as 44 to 88, is scaled without smoothing so the pixels stay
        // crisp; 44 to 66 is smoothed.
        const bool whole = pixels % piece.width() == 0 && pixels % piece.height() == 0;
        shown = QPixmap::fromImage(piece.scaled(pixels, pixels, Qt::IgnoreAspectRatio,
                                                whole ? Qt::FastTransformation : Qt::SmoothTransformation));
    }
    // The pixmap then lays out at size logical pixels whatever the ratio.
    shown.setDevicePixelRatio(deviceRatio);
    return shown;
}

QIcon LoadIconFile(const QString& fileName, bool withDouble) {
    QString file = fileName;
    QPixmap pixmap(file);
    // When a .ico file cannot be read, the .png of the same base name in the same folder is tried;
    // the @2x file is then looked for beside the file actually loaded.
    if (pixmap.isNull() && fileName.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive)) {
        const QFileInfo info(fileName);
        file = info.dir().filePath(info.completeBaseName() + QStringLiteral(".png"));
        pixmap.load(file);
    }
    if (pixmap.isNull()) return QIcon();
    QIcon icon(pixmap);
    if (!withDouble) return icon;
    QPixmap doubled(DoubleSizeFileName(file));
    if (!doubled.isNull()) {
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(doubled);
    }
    return icon;
}

namespace {

// The strip as a list of square images, with its doubles when shipped.
TImageList ShippedList(const QString& strip, int size) {
    // Each call measures and builds a fresh list; nothing is kept between calls.
    if (size <= 0) return TImageList();
    const QString file = QStringLiteral("%1/%2").arg(QLatin1String(ShippedArtworkFolder), strip);
    const QSize whole = QImageReader(file).size();
    TImageList list(size, size);
    if (!whole.isValid() || whole.height() != size) return list;
    // A width that is not a whole number of cells gives a count of 0, which LoadStrip refuses,
    // leaving the list empty.
    list.LoadStrip(file, whole.width() / size > 0 && whole.width() % size == 0 ? whole.width() / size : 0);
    return list;
}

}  // namespace

// The image comes at its natural size for the screen's ratio, not at the board zoom.
QPixmap ShippedImage(const QString& strip, int size, int index) {
    return ShippedList(strip, size).Image(index);
}

QIcon ShippedIcon(const QString& strip, int size, int index) {
    return ShippedList(strip, size).Icon(index);
}
