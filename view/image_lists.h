#pragma once
// The GUI half of the picture library: the image lists the main window owns,
// the look-up of their images by short codes, and cutting tiles out of a
// picture as a QImage.
//
// Codes: a tile code is two decimal digits x y for GameTiles image 8x + y; a
// button code is two hexadecimal digits for Buttons image code - 0x50; a
// picture code two hexadecimal digits for Pictures image code - 0x40. An index
// outside a list gives an empty pixmap, never a crash.
//
// Sharp on any screen: a list may also hold its images painted at twice the
// size (the strip's "@2x" file). Pictures are handed out with the device
// pixel ratio of the screen, cut from the larger images wherever the screen
// or the board's zoom needs more pixels than the plain ones have.

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

// A list of equally sized images, cut from one horizontal strip. A strip
// loaded from a file is only measured at load; it is decoded, and each image
// cut, when first asked for, and the double strip only when a screen or zoom
// needs more pixels than the plain images have.
class TImageList {
public:
    TImageList() = default;
    TImageList(int width, int height) : Width_(width), Height_(height) {}

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int Count() const { return Plain_.Count; }

    bool HasDoubleImages() const { return Double_.Count > 0; }

    // Image index at its own size for the screen (implicitly shared, cheap);
    // empty when out of range. On a plain screen this is the plain image.
    QPixmap Image(int index) const;
    // Image index shown size logical pixels large on a screen of
    // deviceRatio: exactly size x deviceRatio pixels, taken from the double
    // images when the plain ones are too small, with that device pixel ratio.
    QPixmap Image(int index, QSize size, qreal deviceRatio) const;
    // Both sizes, for menus and buttons, which pick the one their screen needs.
    QIcon Icon(int index) const;

    // Replaces the images with the cells of strip, which must be exactly
    // count images of Width x Height side by side. On a wrong size the list is
    // left unchanged and error says what was expected. Forgets the doubles.
    bool SetStrip(const QImage& strip, int count, QString* error = nullptr);
    // The same images at twice the size: Count() cells of 2 Width x 2 Height.
    bool SetDoubleStrip(const QImage& strip, QString* error = nullptr);

    // Takes the strip from a file, and its double from the "@2x" file beside
    // it when there is one; error names the file when it is missing,
    // unreadable or of the wrong size. Only the files' headers are read here.
    bool LoadStrip(const QString& fileName, int count, QString* error = nullptr);

    void Clear();

private:
    // One strip: its file or image, and the images cut from it so far.
    struct TStrip {
        int Count = 0;
        QString File;                         // decoded when first needed
        mutable QImage Whole;                 // dropped once every image is cut
        mutable std::vector<QPixmap> Cells;   // null until cut
        mutable int Cut = 0;
        QPixmap Cell(int index, QSize size) const;
    };
    int Width_ = 0;
    int Height_ = 0;
    TStrip Plain_;
    TStrip Double_;
    // Resized images are made once per size and ratio: a board asks for the
    // same few dozen many times.
    mutable QHash<QString, QPixmap> Sized_;
};

// The name of the double-size file of an image file: "a/b.png" -> "a/b@2x.png".
QString DoubleSizeFileName(const QString& fileName);

// The screen's device pixel ratio the pictures are made for (the highest of
// the application's screens; 1 without a GUI application).
qreal ScreenRatio();

// The zoom of the board in percent: 100, 150 or 200 (anything else counts as
// 100). Board tiles and rotation buttons are handed out this much larger;
// dialog and menu pictures keep their size.
void SetBoardZoom(int percent);
int BoardZoom();
// percent when it is one of the zooms, else 100.
int ValidZoom(int percent);
// A length of the board at the zoom, rounded to whole pixels (and kept
// within an int).
int Zoomed(int length);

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
// index outside the list or when no lists are set). Buttons and tiles are
// board pictures and come at the board's zoom.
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

// A picture piece shown size logical pixels large on a screen of
// deviceRatio. Pieces come from 8-bit pictures that have no larger version:
// at a whole multiple of their size they are enlarged pixel for pixel, which
// keeps their edges and colours clean; at any other size they are resized
// smoothly, as nearest neighbour would double every other row and column.
QPixmap PiecePixmap(const QImage& piece, int size, qreal deviceRatio = ScreenRatio());

// The window icon from fileName; when that is missing and names an .ico file,
// the .png of the same name is tried (the game ships its icons as PNG). The
// "@2x" file beside it is added when there is one (and withDouble). A null
// icon when neither can be read.
QIcon LoadIconFile(const QString& fileName, bool withDouble = true);

// Image index of a strip compiled into the program (e.g. "link_icons.png"
// of square images size pixels wide); empty when it is not there. Windows
// that have no image lists of their own, such as the help window, use it.
// Made for the screen from the strip's "@2x" file where it needs more pixels.
QPixmap ShippedImage(const QString& strip, int size, int index);
QIcon ShippedIcon(const QString& strip, int size, int index);
