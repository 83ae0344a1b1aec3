#include "view/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "data/picture_library.h"

namespace PictureFile {

namespace {

// The fields of a BMP header the checks need.
struct TBmpHeader {
    quint32 Offset = 0;  // where the pixel rows start
    quint16 Bits = 0;    // bits per pixel
    quint32 Compression = 0;
};

bool ReadBmpHeader(QFile& in, TBmpHeader& header) {
    const QByteArray bytes = in.read(54);
    if (bytes.size() < 54 || !bytes.startsWith("BM")) return false;
    const auto field = [&](int offset, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[offset + i]);
        return value;
    };
    header = {field(10, 4), quint16(field(28, 2)), field(30, 4)};
    return true;
}

}  // namespace

QImage Load(const QString& file, TProblem& problem) {
    problem = TProblem::None;
    if (!QFileInfo(file).isFile()) {
        problem = TProblem::Unreadable;
        return {};
    }
    // The kind of picture is told by its content, whatever its name says:
    // anything but a BMP is another file altogether, not a BMP of the wrong kind.
    const QByteArray kind = QImageReader::imageFormat(file);
    if (kind != "bmp") {
        QFile in(file);
        const bool bmpMarker = in.open(QIODevice::ReadOnly) && in.read(2) == "BM";
        problem = kind.isEmpty() && bmpMarker ? TProblem::Unreadable : TProblem::NotBmp;
        return {};
    }
    // Size and depth come from the header, so a file claiming a huge picture
    // is refused before a single pixel is decoded.
    QImageReader reader(file, kind);
    const QSize size = HeaderSize(reader);
    if (reader.imageFormat() != QImage::Format_Indexed8 ||
        PictureLibrary::SizeCodeOf(size.width(), size.height()) == 0) {
        problem = TProblem::WrongKind;
        return {};
    }
    // Qt reads 4-bit bitmaps into 8-bit images too: the header says what the file is.
    QFile in(file);
    TBmpHeader header;
    if (!in.open(QIODevice::ReadOnly) || !ReadBmpHeader(in, header)) {
        problem = TProblem::Unreadable;
        return {};
    }
    if (header.Bits != 8) {
        problem = TProblem::WrongKind;
        return {};
    }
    // An uncompressed bitmap must hold every pixel row its header promises;
    // the decoder would fill a truncated file's missing rows without a word.
    constexpr quint32 Uncompressed = 0;
    const qint64 rows = (qint64(size.width()) + 3) / 4 * 4 * size.height();
    if ((header.Compression == Uncompressed && in.size() < qint64(header.Offset) + rows) ||
        in.size() > LargestFile) {
        problem = TProblem::Unreadable;
        return {};
    }
    QImage picture = reader.read();
    if (picture.isNull() || picture.size() != size || picture.format() != QImage::Format_Indexed8 ||
        picture.colorCount() < 1 || picture.colorCount() > 256) {
        problem = TProblem::Unreadable;
        return {};
    }
    return picture;
}

QSize HeaderSize(QImageReader& reader) {
    const QSize size = reader.size();
    return {size.width(), size.height() < 0 ? -size.height() : size.height()};
}

namespace {

// The rows and columns of the board of level; false for no such level.
bool LevelGrid(int level, int& rows, int& cols) {
    rows = level == 1 ? 4 : 6;
    cols = level == 3 ? 8 : 6;
    return level >= 1 && level <= 3;
}

bool HeaderFits(QImageReader& reader, int rows, int cols) {
    constexpr int Piece = 44;
    const QSize size = HeaderSize(reader);
    return reader.canRead() && PictureLibrary::SizeCodeOf(size.width(), size.height()) != 0 &&
           size.width() >= (cols + 2) * Piece && size.height() >= (rows + 2) * Piece;
}

}  // namespace

bool FitsLevel(const QString& file, int level) {
    int rows = 0, cols = 0;
    if (!LevelGrid(level, rows, cols) || file.isEmpty() || !QFileInfo(file).isFile()) return false;
    QImageReader reader(file);
    return HeaderFits(reader, rows, cols);
}

QImage ReadBoardPicture(const QString& file, int rows, int cols) {
    if (file.isEmpty() || !QFileInfo(file).isFile()) return {};
    QImageReader reader(file);
    if (!HeaderFits(reader, rows, cols)) return {};
    const QSize size = HeaderSize(reader);
    QImage picture = reader.read();
    if (picture.isNull() || picture.size() != size) return {};
    return picture;
}

bool PlaysLevel(const QString& file, int level) {
    int rows = 0, cols = 0;
    return LevelGrid(level, rows, cols) && !ReadBoardPicture(file, rows, cols).isNull();
}

}  // namespace PictureFile
