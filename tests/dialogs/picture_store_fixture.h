#pragma once
// The game folder (tests/game_folder.h) with the picture entries a test
// needs, opened as the game opens it, and pictures written there on demand,
// for the picture dialogs shown without the game window.

#include <QImage>

#include <map>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "../game_folder.h"

class TPictureStore : public TGameFolder {
public:
    // entries are "KEY=VALUE" lines put into the data file.
    explicit TPictureStore(const std::vector<std::string>& entries) {
        std::map<std::string, std::string> values;
        for (const std::string& entry : entries) {
            const std::size_t equals = entry.find('=');
            values[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
        Set(values);
        OpenCatalogue();
        // Short stand-ins, so a test reads which message came.
        Cat::PICMISSING = "(missing)";
        Cat::PICDAMAGED = "damaged";
        Cat::PICSFULL = "full";
        Cat::PICTILDE = "tilde";
        Cat::PICBADFILE = "bad file";
        Cat::PICCOPYFAIL = "copy failed";
        Cat::PICNOTBMP = "not a bmp";
        Cat::PICBADSIZE = "(damaged)";
        Cat::LINEBREAKMSG = "line break";
    }

    ~TPictureStore() { Cat::Store.reset(); }

    QString Path(const QString& name) const { return Dir.filePath(name); }

    // An 8-bit picture of the size in stripes of 32 colours (Qt would write
    // 16 colours or fewer as a 4-bit file).
    static QImage Picture(QSize size) {
        QImage picture(size, QImage::Format_Indexed8);
        QList<QRgb> colours;
        for (int i = 0; i < 32; ++i) colours << qRgb(i * 8, 255 - i * 8, (i * 40) % 256);
        picture.setColorTable(colours);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, ((x / 7) + (y / 5)) % 32);
        return picture;
    }
    QString WritePicture(const QString& name, QSize size = {352, 352}) const {
        Picture(size).save(Path(name), "BMP");
        return Path(name);
    }
};
