#pragma once
// Reading a picture a player offers for the picture game: an 8-bit indexed
// BMP of one of the three board sizes. Everything is checked from the file's
// header before a single pixel is decoded, so a damaged or hostile file costs
// neither time nor memory.

#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

namespace PictureFile {

// Largest file accepted: an uncompressed 440 x 352 picture with its palette
// is about 156 KB; anything far beyond is not one of our pictures.
inline constexpr qint64 LargestFile = 1024 * 1024;

enum class TProblem {
    None,
    Unreadable,  // missing, truncated, damaged or too large
    NotBmp,      // no BMP at all: another kind of picture, or no picture
    WrongKind,   // a BMP, but not an 8-bit one of a board's size
};

// The picture in file, or a null image with the reason.
QImage Load(const QString& file, TProblem& problem);

// Width and height as the reader's header gives them, with the negative
// height of a picture stored top-down made positive (the reader decodes
// those upright).
QSize HeaderSize(QImageReader& reader);

// Whether file holds a picture the board of level (1 to 3) can be cut from:
// one of the three picture sizes, large enough for the board and its ring.
// Only the header is read.
bool FitsLevel(const QString& file, int level);

// The picture in file when a board of rows x cols and its ring can be cut
// from it, else a null image. Only the three picture sizes are decoded, so a
// damaged file claiming a huge picture costs no memory.
QImage ReadBoardPicture(const QString& file, int rows, int cols);
// Whether the board of level can really be shown with the picture in file:
// ReadBoardPicture decodes it.
bool PlaysLevel(const QString& file, int level);

}  // namespace PictureFile
