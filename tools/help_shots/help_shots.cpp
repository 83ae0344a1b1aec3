// Takes the help document's pictures from the real game window: every board
// family scrambled, with the group of one button sunk as the pointer shows
// it. The window is drawn offscreen, so the pictures are the same on every
// machine for the same build.
//
// Usage: zelmorant-help-shots GAME_DIR OUTPUT_DIR [LEVEL]
// The game folder is copied into a temporary folder, so its data file is
// never touched. Writes family-1.png .. family-8.png.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/message_dialog.h"
#include "engine/random.h"
#include "game/platform.h"
#include "game/puz1.h"
#include "view/board_view.h"

namespace {

// The button to show: the largest group, nearest the middle of the board.
TCustBtn* ShownButton(TPuz1& window) {
    const TBoard& board = *window.CurrentBoard;
    TCustBtn* best = nullptr;
    int bestSize = 0;
    int bestDistance = 0;
    for (int r = 1; r < board.Rows; ++r) {
        for (int c = 1; c < board.Cols; ++c) {
            const TBtn* btn = board.Button(r, c);
            if (!btn || btn->Tiles.empty()) continue;
            auto* control = window.BoardPanel->findChild<TCustBtn*>(View::ButtonName(r, c));
            if (!control) continue;
            const int size = static_cast<int>(btn->Tiles.size());
            const int distance = std::abs(2 * r - board.Rows) + std::abs(2 * c - board.Cols);
            if (!best || size > bestSize || (size == bestSize && distance < bestDistance)) {
                best = control;
                bestSize = size;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: zelmorant-help-shots GAME_DIR OUTPUT_DIR [LEVEL]\n");
        return 2;
    }
    const QDir game(QString::fromLocal8Bit(argv[1]));
    const QDir output(QDir().absoluteFilePath(QString::fromLocal8Bit(argv[2])));
    const int level = argc > 3 ? std::atoi(argv[3]) : 2;
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }

    QTemporaryDir work;
    for (const QString& name : game.entryList(QDir::Files))
        QFile::copy(game.filePath(name), QDir(work.path()).filePath(name));
    QDir::setCurrent(work.path());
    Msg::Answer = [](int, const QString&) { return true; };
    Platform::Wait = [](int) {};
    Rnd::SetFixedSeed(11);

    TPuz1 window({});
    if (window.Startup() != TPuz1::TStartup::Ok) {
        std::fprintf(stderr, "the game in %s did not start\n", argv[1]);
        return 1;
    }
    window.show();
    bool ok = true;
    for (int puzzle = 1; puzzle <= 8; ++puzzle) {
        window.SetUpGame(puzzle, level, false, false, false, true);
        if (TCustBtn* control = ShownButton(window)) window.ButtonHover(control, true);
        app.processEvents();
        const QString file = output.filePath(QStringLiteral("family-%1.png").arg(puzzle));
        if (!window.grab().save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
