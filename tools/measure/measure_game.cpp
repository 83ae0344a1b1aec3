// Speed figures of the game window, measured from outside through TPuz1's
// public members: how long New game takes on every built-in 6x8 board and on
// the largest picture board, and
// how long turn slides take against the time their steps and pauses ask for.
//
// Usage: zelmorant-measure [GAME_DIR] [DELTAMOVE:SMOOTH ...]
// The game folder (the build's own by default) is copied into a temporary
// folder, so the real data file is never touched. Each DELTAMOVE:SMOOTH pair
// (default 4:10) is one series of slides. ZELMORANT_MEASURE_GAMES (50) and
// ZELMORANT_MEASURE_TURNS (20) set how many games and turns are measured.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// New game on every built-in 6x8 board; each includes the scramble, the
// rebuild of every control and the window fit, and the paint that follows.
void MeasureNewGames(TPuz1& window, int games) {
    std::printf("new game on 6x8 boards (%d games each): median / mean / max ms, then until painted\n",
                games);
    for (int puzzle = 1; puzzle <= 8; ++puzzle) {
        window.SetUpGame(puzzle, 3, false, false, false, false);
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
        std::printf("  puzzle %d: %.2f / %.2f / %.2f   painted %.2f / %.2f / %.2f\n", puzzle,
                    setUp.Median(), setUp.Mean(), setUp.Max(), painted.Median(), painted.Mean(),
                    painted.Max());
    }
}

// New game on the largest picture board: the picture game at every
// difficulty on a 440 x 352 picture, the 10 x 8 pieces with the surround.
void MeasurePictureNewGames(TPuz1& window, int games) {
    Cat::JIG = "balloons.bmp";
    Cat::JIGNAME = "Balloons 6x8";
    std::printf("new game on the 6x8 picture board (%d games each): median / mean / max ms, then until painted\n",
                games);
    for (bool grid : {false, true}) {
        Cat::JIGGRID = grid;
        for (int difficulty = 1; difficulty <= 5; ++difficulty) {
            window.SetUpGame(difficulty, 3, false, false, false, false);
            if (!Levels::PictureMode) {
                std::fprintf(stderr, "zelmorant-measure: balloons.bmp did not give a picture board\n");
                return;
            }
            TFigures setUp;
            TFigures painted;
            for (int g = 0; g < games; ++g) {
                QCoreApplication::processEvents();
                QElapsedTimer clock;
                clock.start();
                window.NewGameItemClick();
                setUp.Add(clock.nsecsElapsed() / 1e6);
                QCoreApplication::processEvents();
                painted.Add(clock.nsecsElapsed() / 1e6);
            }
            std::printf("  difficulty %d%s: %.2f / %.2f / %.2f   painted %.2f / %.2f / %.2f\n", difficulty,
                        grid ? ", grid" : "", setUp.Median(), setUp.Mean(), setUp.Max(), painted.Median(),
                        painted.Mean(), painted.Max());
        }
    }
    Cat::JIG.clear();
    Cat::JIGNAME.clear();
    Cat::JIGGRID = false;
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
    QTimer::singleShot(0, &window, [&] {
        MeasureNewGames(window, games);
        MeasurePictureNewGames(window, games);
        for (const TSlideSetting& setting : slides) MeasureSlides(window, setting, turns);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
