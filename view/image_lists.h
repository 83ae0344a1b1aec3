#pragma once
// The GUI half of the picture library: the image lists the main window owns,
// the look-up of their images by short codes, and cutting tiles out of a
// picture as a QImage.
//
// Codes: a tile code is two decimal digits x y for GameTiles image 8x + y; a
// button code is two hexadecimal digits for Buttons image code - 0x50; a
// picture code two hexadecimal digits for Pictures image code - 0x40. An index
// outside a list gives an empty pixmap, never a crash.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

// A list of equally sized images, cut from one horizontal strip.
class TImageList {
public:
    TImageList() = default;
    TImageList(int width, int height) : Width_(width), Height_(height) {}

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int Count() const { return static_cast<int>(Images_.size()); }

    // A copy of image index (implicitly shared, cheap); empty when out of range.
    QPixmap Image(int index) const;

    // Replaces the images with the cells of strip, which must be exactly
    // count images of Width x Height side by side. On a wrong size the list is
    // left unchanged and error says what was expected.
    bool SetStrip(const QImage& strip, int count, QString* error = nullptr);

    // Loads the strip from a file; error names the file when it is missing,
    // unreadable or of the wrong size.
    bool LoadStrip(const QString& fileName, int count, QString* error = nullptr);

    void Clear() { Images_.clear(); }

private:
    int Width_ = 0;
    int Height_ = 0;
    std::vector<QPixmap> Images_;
};

// The four lists of the main window with their fixed sizes and counts.
struct TImageLists {
    TImageList GameTiles{32, 32};
    TImageList Buttons{19, 19};
    TImageList Pictures{32, 32};
    TImageList MenuImages{16, 16};
};

inline constexpr int GameTilesCount = 27;
inline constexpr int ButtonsCount = 20;
inline constexpr int PicturesCount = 10;
inline constexpr int MenuImagesCount = 19;

inline constexpr const char* GameTilesFile = "game_tiles.png";
inline constexpr const char* ButtonsFile = "buttons.png";
inline constexpr const char* PicturesFile = "pictures.png";
inline constexpr const char* MenuImagesFile = "menu_images.png";

// Loads all four strips from folder. Stops at the first strip that is
// missing or of the wrong size, with error naming it.
bool LoadImageLists(const QString& folder, TImageLists& lists, QString* error = nullptr);

// The strips are the program's own and are compiled into it (artwork.qrc),
// so every build shows its own artwork whatever folder it runs in.
inline constexpr const char* ShippedArtworkFolder = ":/artwork";
bool LoadShippedImageLists(TImageLists& lists, QString* error = nullptr);

// Remembers the main window's lists for the look-ups below; the lists must
// outlive their use (nullptr forgets them).
void SetImageLists(const TImageList* gameTiles, const TImageList* buttons,
                   const TImageList* pictures);

// Image indexes of the codes (may lie outside the lists; -1 for a tile code
// that is not two decimal digits). A button or picture code that is not
// valid hexadecimal counts as 0.
int TileIconIndex(const QString& code);
int ButtonImageIndex(const QString& code);
int PictureIconIndex(const QString& code);

// Empty the bitmap, then copy the coded image into it (it stays empty for an
// index outside the list or when no lists are set).
void GetButtonImage(QPixmap& bitmap, const QString& code);
// The Buttons image by index (empty outside the list or without lists).
QPixmap ButtonImage(int index);
void GetTileIcon(QPixmap& icon, const QString& code);
void GetPictureIcon(QPixmap& icon, const QString& code);

// The tile at tile column col, row row (from 0, in units of size) of picture,
// with the picture's format and palette. An 8-bit palette picture is cut byte
// for byte; other formats are cut by pixels. A null image when the tile does
// not lie wholly inside the picture or size is not positive.
QImage CutTileImage(const QImage& picture, int col, int row, int size);

// The window icon from fileName; when that is missing and names an .ico file,
// the .png of the same name is tried (the game ships its icons as PNG).
// A null icon when neither can be read.
QIcon LoadIconFile(const QString& fileName);

// Image index of a strip compiled into the program (e.g. "link_icons.png"
// of square images size pixels wide); empty when it is not there. Windows
// that have no image lists of their own, such as the help window, use it.
QPixmap ShippedImage(const QString& strip, int size, int index);
