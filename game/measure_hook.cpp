// Speed figures on demand (ZELMORANT_MEASURE set): how long New game takes on
// a 6x8 board, and how long turn slides take against the time their steps
// and pauses ask for. scripts/measure-startup.sh runs it; the game prints the
// figures and quits.

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "data/message_dialog.h"
#include "engine/random.h"
#include "game/puz1.h"
#include "view/board_view.h"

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

}  // namespace

void TPuz1::RunMeasurements() {
    Msg::Answer = [](int, const QString&) { return true; };
    const int games = EnvNumber("ZELMORANT_MEASURE_GAMES", 50);
    const int turns = EnvNumber("ZELMORANT_MEASURE_TURNS", 20);

    // New game on every built-in 6x8 board; each includes the scramble, the
    // rebuild of every control and the window fit, and the paint that follows.
    std::printf("new game on 6x8 boards (%d games each): median / mean / max ms, then until painted\n", games);
    for (int puzzle = 1; puzzle <= 8; ++puzzle) {
        SetUpGame(puzzle, 3, false, false, false, false);
        TFigures setUp;
        TFigures painted;
        for (int g = 0; g < games; ++g) {
            // Each game starts from a quiet event queue, as a player's would.
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            NewGameItemClick();
            setUp.Add(clock.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();  // layout and paint of the new board
            painted.Add(clock.nsecsElapsed() / 1e6);
        }
        std::printf("  puzzle %d: %.2f / %.2f / %.2f   painted %.2f / %.2f / %.2f\n", puzzle,
                    setUp.Median(), setUp.Mean(), setUp.Max(), painted.Median(), painted.Mean(),
                    painted.Max());
    }

    // Turn slides: the time taken against (longest travel / DELTAMOVE) x SMOOTH.
    SetUpGame(1, 3, false, false, false, true);
    const int step = std::max(1, Settings.DELTAMOVE);
    std::printf("turn slides with DELTAMOVE %d, SMOOTH %d:\n", Settings.DELTAMOVE, Settings.SMOOTH);
    TFigures ratios;
    for (int t = 0; t < turns; ++t) {
        TBtn* btn = nullptr;
        while (!btn || btn->Tiles.empty())
            btn = CurrentBoard->Button(1 + Rnd::Random(CurrentBoard->Rows - 1),
                                       1 + Rnd::Random(CurrentBoard->Cols - 1));
        btn->TurnBack();
        const int travel = LongestTravel(*btn);
        const double expected = static_cast<double>(travel) / step * Settings.SMOOTH;
        QElapsedTimer clock;
        clock.start();
        AnimateTurn(btn);
        const double taken = clock.nsecsElapsed() / 1e6;
        if (expected > 0) ratios.Add(taken / expected);
        std::printf("  travel %3d px: expected %7.1f ms, took %7.1f ms, ratio %.3f\n", travel,
                    expected, taken, expected > 0 ? taken / expected : 0.0);
    }
    std::printf("  ratio median %.3f, mean %.3f, max %.3f\n", ratios.Median(), ratios.Mean(),
                ratios.Max());
    std::fflush(stdout);

    View::GameIdle = true;  // closing asks nothing
    Msg::Answer = nullptr;
    QCoreApplication::quit();
}
