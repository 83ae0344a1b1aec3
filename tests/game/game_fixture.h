#pragma once
// A game to drive in a test: the built game folder copied into a temporary
// folder (the real data file is never touched), the data file's keys set as
// the test needs, messages answered through the message seam, and the main
// window created there.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "dialogs/message_dialog.h"
#include "engine/random.h"
#include "game/platform.h"
#include "game/puz1.h"
#include "game/shared_records.h"
#include "view/board_view.h"

struct TMessage {
    int Kind = 0;
    QString Text;
};

class TGameFixture {
public:
    TGameFixture() {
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
        Game::PuzzlePrefs = {};
        Levels::PuzzleCount = 8;
        // Slides finish in one step unless a test asks for more.
        Set({{"SMOOTH", "0"}, {"DELTAMOVE", "1000"}});
    }

    ~TGameFixture() {
        Window.reset();
        Msg::Answer = nullptr;
        Platform::Wait = Platform::DefaultWait;
        Rnd::SetFixedSeed(std::nullopt);
        QDir::setCurrent(Previous);
    }

    TGameFixture(const TGameFixture&) = delete;
    TGameFixture& operator=(const TGameFixture&) = delete;

    // Writes keys into the copied data file; call before Start.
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

    QString DataFile() const { return Dir.filePath(QStringLiteral("Verra.dat")); }

    TPuz1& Start(bool show = true) {
        Window = std::make_unique<TPuz1>(std::vector<std::string>{});
        if (show && Window->Startup() == TPuz1::TStartup::Ok) {
            Window->show();
            if (!QTest::qWaitForWindowExposed(Window.get())) qWarning("window not exposed");
        }
        return *Window;
    }

    // Closes the game the way the program ends: the window is destroyed,
    // which saves the settings.
    void Stop() { Window.reset(); }

    TCustBtn* ButtonControl(int row, int col) const {
        return Window->BoardPanel->findChild<TCustBtn*>(View::ButtonName(row, col));
    }

    // A full click: press and release over the control.
    static void Click(QWidget* control, Qt::MouseButton button) {
        QTest::mousePress(control, button, Qt::NoModifier, QPoint(9, 9));
        QTest::mouseRelease(control, button, Qt::NoModifier, QPoint(9, 9));
    }

    // The picture controls in the group's cells, in ring order.
    static std::vector<TBoardControl*> GroupImages(const TBtn& button) {
        std::vector<TBoardControl*> images;
        for (const TPnt* cell : button.Tiles) images.push_back(cell->Image);
        return images;
    }

    QTemporaryDir Dir;
    QString Previous;
    std::vector<TMessage> Messages;
    bool AnswerYes = true;
    std::unique_ptr<TPuz1> Window;
};
