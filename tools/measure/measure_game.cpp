// Speed figures of the game window, measured from outside through TPuz1's
// public members: how long New game and its paint take on every built-in
// board at every level and on the picture board at every size and
// difficulty, and how long turn slides take against the time their steps and
// pauses ask for. Usage: see UsageText.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "dialogs/message_dialog.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "game/puz1.h"
#include "view/board_view.h"
#include "view/image_lists.h"

namespace {

constexpr const char* UsageText =
    "Usage: zelmorant-measure [GAME_DIR] [DELTAMOVE:SMOOTH ...]\n"
    "Times New game and its paint on every built-in board at every level and on\n"
    "the picture board at every size and difficulty, then turn slides against\n"
    "(longest travel / DELTAMOVE) x SMOOTH, one series per DELTAMOVE:SMOOTH pair\n"
    "(default 4:10). GAME_DIR (the build's own by default) is copied into a\n"
    "temporary folder, so its data file is never touched.\n"
    "Needs a display: run under xvfb-run, or with QT_QPA_PLATFORM=offscreen.\n"
    "ZELMORANT_MEASURE_GAMES (50) and ZELMORANT_MEASURE_TURNS (20) set how many\n"
    "games and turns are measured.\n";

// Qt ends the program with a core dump when its platform finds no display;
// saying so is kinder. Only the usual X and Wayland cases are foreseen.
bool DisplayMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x = qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty()) return x && wayland;
    if (platform.startsWith("xcb")) return x;
    if (platform.startsWith("wayland")) return wayland;
    return false;
}

struct TFigures {
    std::vector<double> Values;
    void Add(double value) { Values.push_back(value); }
    double Median() {
        std::sort(Values.begin(), Values.end());
        return Values.empty() ? 0 : Values[Values.size() / 2];
    }
    double Mean() const {
        return Values.empty() ? 0 : std::accumulate(Values.begin(), Values.end(), 0.0) / Values.size();
    }
    double Max() const { return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end()); }
};

struct TSlideSetting {
    int DeltaMove = 4;
    int Smooth = 10;
};

int EnvNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The longest way, per axis, any picture of the group has to go to its cell.
int LongestTravel(const TBtn& button) {
    int longest = 0;
    for (const TPnt* cell : button.Tiles) {
        const auto* picture = dynamic_cast<const QWidget*>(cell->Image);
        if (!picture) continue;
        longest = std::max({longest, std::abs(picture->x() - View::TileOffset(cell->Col)),
                            std::abs(picture->y() - View::TileOffset(cell->Row))});
    }
    return longest;
}

// New game n times on the board set up now: median / mean / max of the set-up
// (scramble, rebuild of every control, window fit) and of it with the paint.
void TimeNewGames(TPuz1& window, int games, const char* label) {
    TFigures setUp;
    TFigures painted;
    for (int g = 0; g < games; ++g) {
        // Each game starts from a quiet event queue, as a player's would.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        window.NewGameItemClick();
        setUp.Add(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();  // layout and paint of the new board
        painted.Add(clock.nsecsElapsed() / 1e6);
    }
    std::printf("  %s: %.2f / %.2f / %.2f   painted %.2f / %.2f / %.2f\n", label, setUp.Median(), setUp.Mean(),
                setUp.Max(), painted.Median(), painted.Mean(), painted.Max());
}

constexpr const char* LevelNames[] = {"4x6", "6x6", "6x8"};

// New game on every built-in board at every level.
void MeasureNewGames(TPuz1& window, int games) {
    std::printf("new game on the built-in boards (%d games each): median / mean / max ms, then until painted\n",
                games);
    for (int level = 1; level <= 3; ++level)
        for (int puzzle = 1; puzzle <= 8; ++puzzle) {
            window.SetUpGame(puzzle, level, false, false, false, false);
            const std::string label = "puzzle " + std::to_string(puzzle) + " " + LevelNames[level - 1];
            TimeNewGames(window, games, label.c_str());
        }
}

// New game on the picture board (a 440 x 352 picture) at every size and
// difficulty, with and without the grid.
bool MeasurePictureNewGames(TPuz1& window, int games) {
    Cat::JIG = "balloons.bmp";
    Cat::JIGNAME = "Balloons";
    std::printf("new game on the picture board (%d games each): median / mean / max ms, then until painted\n",
                games);
    bool shown = true;
    for (int level = 1; level <= 3 && shown; ++level)
        for (bool grid : {false, true}) {
            Cat::JIGGRID = grid;
            for (int difficulty = 1; difficulty <= 5; ++difficulty) {
                window.SetUpGame(difficulty, level, false, false, false, false);
                if (!Levels::PictureMode) {
                    std::fprintf(stderr, "zelmorant-measure: balloons.bmp did not give a picture board\n");
                    shown = false;
                    break;
                }
                const std::string label = std::string(LevelNames[level - 1]) + " difficulty " +
                                          std::to_string(difficulty) + (grid ? ", grid" : "");
                TimeNewGames(window, games, label.c_str());
            }
        }
    Cat::JIG.clear();
    Cat::JIGNAME.clear();
    Cat::JIGGRID = false;
    return shown;
}

// Turn slides: the time taken against (longest travel / DELTAMOVE) x SMOOTH.
void MeasureSlides(TPuz1& window, TSlideSetting setting, int turns) {
    window.Settings.DELTAMOVE = setting.DeltaMove;
    window.Settings.SMOOTH = setting.Smooth;
    window.SetUpGame(1, 3, false, false, false, true);
    const int step = std::max(1, Zoomed(setting.DeltaMove));  // steps grow with the zoom
    std::printf("turn slides with DELTAMOVE %d, SMOOTH %d:\n", setting.DeltaMove, setting.Smooth);
    TFigures ratios;
    for (int t = 0; t < turns; ++t) {
        TBoard& board = *window.CurrentBoard;
        TBtn* btn = nullptr;
        while (!btn || btn->Tiles.empty())
            btn = board.Button(1 + Rnd::Random(board.Rows - 1), 1 + Rnd::Random(board.Cols - 1));
        btn->TurnBack();
        const int travel = LongestTravel(*btn);
        const double expected = static_cast<double>(travel) / step * setting.Smooth;
        QElapsedTimer clock;
        clock.start();
        window.AnimateTurn(btn);
        const double taken = clock.nsecsElapsed() / 1e6;
        if (expected > 0) ratios.Add(taken / expected);
        std::printf("  travel %3d px: expected %7.1f ms, took %7.1f ms, ratio %.3f\n", travel, expected,
                    taken, expected > 0 ? taken / expected : 0.0);
    }
    std::printf("  ratio median %.3f, mean %.3f, max %.3f\n", ratios.Median(), ratios.Mean(),
                ratios.Max());
}

bool ReadSlideSetting(const QString& text, TSlideSetting& setting) {
    const QStringList parts = text.split(u':');
    bool deltaOk = false;
    bool smoothOk = false;
    if (parts.size() == 2) {
        setting.DeltaMove = parts[0].toInt(&deltaOk);
        setting.Smooth = parts[1].toInt(&smoothOk);
    }
    return deltaOk && smoothOk;
}

bool CopyFolder(const QString& from, const QString& to) {
    const QDir source(from);
    const QStringList names = source.entryList(QDir::Files);
    if (names.isEmpty()) return false;
    for (const QString& name : names)
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name))) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(UsageText, stdout);
            return 0;
        }
    if (DisplayMissing()) {
        std::fprintf(stderr,
                     "zelmorant-measure: no display to show the game on: set DISPLAY (run it under "
                     "xvfb-run) or QT_QPA_PLATFORM=offscreen\n");
        return 2;
    }
    QApplication app(argc, argv);
    QString gameDir = QStringLiteral(ZEL_GAME_DIR);
    std::vector<TSlideSetting> slides;
    for (const QString& arg : app.arguments().mid(1)) {
        TSlideSetting setting;
        if (ReadSlideSetting(arg, setting))
            slides.push_back(setting);
        else
            gameDir = arg;
    }
    if (slides.empty()) slides.push_back({});

    QTemporaryDir work;
    if (!work.isValid() || !CopyFolder(gameDir, work.path())) {
        std::fprintf(stderr, "zelmorant-measure: cannot copy the game folder %s\n", qPrintable(gameDir));
        return 1;
    }
    QDir::setCurrent(work.path());
    // Nothing may wait for a player: every question is answered yes.
    Msg::Answer = [](int, const QString&) { return true; };

    TPuz1 window({});
    if (window.Startup() != TPuz1::TStartup::Ok) {
        std::fprintf(stderr, "zelmorant-measure: the game did not start in %s %s\n", qPrintable(gameDir),
                     qPrintable(window.StartupError()));
        return 1;
    }
    window.show();
    const int games = EnvNumber("ZELMORANT_MEASURE_GAMES", 50);
    const int turns = EnvNumber("ZELMORANT_MEASURE_TURNS", 20);
    int status = 0;
    QTimer::singleShot(0, &window, [&] {
        MeasureNewGames(window, games);
        if (!MeasurePictureNewGames(window, games)) status = 1;
        for (const TSlideSetting& setting : slides) MeasureSlides(window, setting, turns);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    const int ended = app.exec();
    return ended != 0 ? ended : status;
}
