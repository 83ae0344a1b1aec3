#pragma once
// A data store of picture entries in a temporary working folder, with
// pictures written there as the tests need them, for the picture dialogs.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "dialogs/message_dialog.h"

struct TShownMessage {
    int Kind = 0;
    QString Text;
};

class TPictureStore {
public:
    explicit TPictureStore(const std::vector<std::string>& entries) {
        Previous = QDir::currentPath();
        QDir::setCurrent(Dir.path());
        QFile file(DataFile());
        file.open(QIODevice::WriteOnly);
        file.close();
        {
            TEncriptor store(DataFile().toStdString(), true);
            std::vector<std::string> lines{std::string(Encoding::Marker) + "=" + Encoding::Marker};
            lines.insert(lines.end(), entries.begin(), entries.end());
            store.ReplaceLines(lines);
            store.Flush(true);
        }
        Cat::Store = std::make_unique<TEncriptor>(DataFile().toStdString(), true);
        Cat::OKTTL = "OK";
        Cat::CANCELTTL = "Cancel";
        Cat::HELPTTL = "&Help";
        Cat::BPHEIGHT = 41;
        Cat::BTNLEFT = 8;
        Cat::BTNHEIGHT = 25;
        Cat::BTNWIDTH = 80;
        Cat::PICMISSING = "(missing)";
        Cat::PICDAMAGED = "damaged";
        Cat::PICSFULL = "full";
        Cat::PICTILDE = "tilde";
        Cat::PICBADFILE = "bad file";
        Cat::PICCOPYFAIL = "copy failed";
        Msg::Answer = [this](int kind, const QString& text) {
            Messages.push_back({kind, text});
            return true;
        };
    }

    ~TPictureStore() {
        Cat::Store.reset();
        Msg::Answer = nullptr;
        QDir::setCurrent(Previous);
    }

    TPictureStore(const TPictureStore&) = delete;
    TPictureStore& operator=(const TPictureStore&) = delete;

    QString DataFile() const { return Dir.filePath(QStringLiteral("Verra.dat")); }
    QString Path(const QString& name) const { return Dir.filePath(name); }

    // An 8-bit picture of the size in stripes of 32 colours (Qt would write
    // 16 colours or fewer as a 4-bit file), saved as name.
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

    // The store as the file on disk holds it now.
    std::string Stored(const std::string& key) const {
        return TEncriptor(DataFile().toStdString(), true).ReadString(key);
    }

    QTemporaryDir Dir;
    QString Previous;
    std::vector<TShownMessage> Messages;
};
