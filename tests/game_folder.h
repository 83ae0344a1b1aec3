#pragma once
// A copy of the built game folder in a temporary folder, made the working
// folder (the real data file is never touched), with the data file's keys set
// as a test needs and the outside world behind the seams answered and
// recorded: messages, opened addresses, help requests, pauses and random
// draws.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "dialogs/help_form.h"
#include "dialogs/message_dialog.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "game/platform.h"
#include "game/shared_records.h"

struct TMessage {
    int Kind = 0;
    QString Text;
};

class TGameFolder {
public:
    TGameFolder() {
        const QDir game(QStringLiteral(ZEL_GAME_DIR));
        for (const QString& name : game.entryList(QDir::Files))
            QFile::copy(game.filePath(name), Dir.filePath(name));
        Previous = QDir::currentPath();
        QDir::setCurrent(Dir.path());
        Rnd::SetFixedSeed(7);
        Msg::Answer = [this](int kind, const QString& text) {
            Messages.push_back({kind, text});
            return AnswerYes;
        };
        Platform::Wait = [](int) {};
        Platform::OpenUrl = [this](const QUrl& url) {
            Opened.push_back(url);
            return true;
        };
        Dialogs::HelpShown = [this] { ++HelpRequests; };
        Game::PuzzlePrefs = {};
        Levels::PuzzleCount = 8;
    }

    ~TGameFolder() {
        Msg::Answer = nullptr;
        Platform::Wait = Platform::DefaultWait;
        Platform::OpenUrl = Platform::DefaultOpenUrl;
        Dialogs::HelpShown = nullptr;
        Rnd::SetFixedSeed(std::nullopt);
        QDir::setCurrent(Previous);
    }

    TGameFolder(const TGameFolder&) = delete;
    TGameFolder& operator=(const TGameFolder&) = delete;

    // Writes keys into the copied data file; call before the game or
    // catalogue reads them.
    void Set(const std::map<std::string, std::string>& values) {
        TEncriptor store(DataFile().toStdString(), true);
        for (const auto& [key, value] : values) store.WriteString(key, value);
        store.Flush(true);
    }

    // A key as the data file on disk holds it now.
    std::string Stored(const std::string& key) const {
        TEncriptor store(DataFile().toStdString(), true);
        return store.ReadString(key);
    }

    QString DataFile() const { return Dir.filePath(DataName); }

    // Opens the copied data file and loads the catalogue, as the game does at
    // start, for dialogs shown without the game window.
    void OpenCatalogue() {
        Cat::OpenDataStore({DataName.toStdString()});
        Cat::LoadCatalogue();
    }

    QTemporaryDir Dir;
    // The edition's data file: Verra.dat, Pictures.dat or Swaps.dat.
    QString DataName = QStringLiteral("Verra.dat");
    QString Previous;
    std::vector<TMessage> Messages;
    std::vector<QUrl> Opened;
    int HelpRequests = 0;
    bool AnswerYes = true;
};
