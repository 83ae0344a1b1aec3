#pragma once
// Reading a picture a player offers for the picture game: an 8-bit indexed
// BMP of one of the three board sizes. Everything is checked from the file's
// header before a single pixel is decoded, so a damaged or hostile file costs
// neither time nor memory.

#include <QImage>
#include <QString>

namespace PictureFile {

// Largest file accepted: an uncompressed 440 x 352 picture with its palette
// is about 156 KB; anything far beyond is not one of our pictures.
inline constexpr qint64 LargestFile = 1024 * 1024;

enum class TProblem {
    None,
    Unreadable,  // missing, not a picture, truncated, damaged or too large
    WrongKind,   // a picture, but not an 8-bit BMP of a board's size
};

// The picture in file, or a null image with the reason.
QImage Load(const QString& file, TProblem& problem);

}  // namespace PictureFile
