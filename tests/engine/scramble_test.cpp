// Scrambling: the crowding limit, the move count and its limit, seeding, and
// what a scramble must never break.

#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/levels.h"
#include "engine/random.h"
#include "tests/engine/engine_fixture.h"

namespace {

// A picture control that remembers the home of the content it was made for.
struct THomeTag : TBoardControl {
    THomeTag(int row, int col) : Row(row), Col(col) {}
    int Row, Col;
};

// A test kind: the chosen groups only, every content tagged with a picture
// before the scramble so tests can follow the pictures.
class TTestBoard : public TBoard {
public:
    using TGroups = std::vector<std::pair<std::pair<int, int>, std::vector<std::pair<int, int>>>>;
    TTestBoard(int level, TGroups groups, bool shuffle) : TBoard(Deferred{}, level), Groups(std::move(groups)) {
        Construct(shuffle);
    }

protected:
    void BuildGroups() override {
        for (const auto& [button, cells] : Groups)
            for (const auto& [row, col] : cells)
                Button(button.first, button.second)->Tiles.push_back(Tile(row, col));
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c)
                Tile(r, c)->Image = new THomeTag(r, c);
    }

private:
    TGroups Groups;
};

// Every content's home and mark, row by row: equal texts mean equal positions.
std::string Position(const TBoard& board) {
    std::string text;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const TPnt& cell = *board.Tile(r, c);
            text += std::to_string(cell.HomeRow) + std::to_string(cell.HomeCol) + "/" + std::to_string(cell.Mark) + " ";
        }
    return text;
}

using ScrambleTest = EngineTest;

TEST(CrowdingLimitTest, TableForEveryCoefficientAndLength) {
    // Rows: coefficient 1..12; columns: lines of 4, 6 and 8 cells.
    const int expected[12][3] = {
        {50, 50, 50}, {50, 50, 50}, {50, 50, 37}, {50, 37, 28}, {45, 29, 22}, {37, 25, 18},
        {32, 21, 16}, {28, 18, 14}, {25, 16, 12}, {22, 14, 11}, {20, 13, 10}, {18, 12, 9},
    };
    const int lengths[3] = {4, 6, 8};
    for (int k = 0; k < 12; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Levels::CrowdingLimit(lengths[i], k + 1), expected[k][i])
                << "coefficient " << k + 1 << ", length " << lengths[i];
}

TEST(CrowdingLimitTest, NonsenseArgumentsGiveTheCap) {
    EXPECT_EQ(Levels::CrowdingLimit(6, 0), 50);
    EXPECT_EQ(Levels::CrowdingLimit(6, -3), 50);
    EXPECT_EQ(Levels::CrowdingLimit(0, 5), 50);
    EXPECT_EQ(Levels::CrowdingLimit(6, 2000000000), 0);
}

TEST(CrowdingLimitTest, AgreesWithHardwareExtendedPrecision) {
    if constexpr (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double here is not the 64-bit-mantissa format";
    } else {
        for (int length = 1; length <= 40; ++length)
            for (int coefficient = 1; coefficient <= 5000; ++coefficient) {
                const long double share = 100.0L / length;
                const long double strictness = 9.0L / coefficient;
                const long double product = share * strictness;
                const long long truncated = static_cast<long long>(product);
                const int limit = truncated > 50 ? 50 : static_cast<int>(truncated);
                ASSERT_EQ(Levels::CrowdingLimit(length, coefficient), limit)
                    << "length " << length << ", coefficient " << coefficient;
            }
    }
}

TEST_F(ScrambleTest, LineTestsUseTheLimit) {
    // Coefficient 9 on a 6x6 board: 16 for every line, so two of a mark crowd it.
    Cat::RNDCOEFICIENT = 9;
    TBoard board(2, false);
    EXPECT_TRUE(board.RowCrowded(1));     // six of its own mark
    EXPECT_FALSE(board.ColumnCrowded(1)); // one of each mark: 16, not above 16
    SwapContents(*board.Tile(1, 1), *board.Tile(2, 2));
    EXPECT_TRUE(board.ColumnCrowded(1));  // now two marks 2 in column 1
    // Coefficient 3: limit 50, so three of one mark in a row of six pass.
    Cat::RNDCOEFICIENT = 3;
    TBoard mixed(2, false);
    for (int c = 1; c <= 3; ++c)
        SwapContents(*mixed.Tile(1, c), *mixed.Tile(2, c + 3));
    EXPECT_FALSE(mixed.RowCrowded(1));
    SwapContents(*mixed.Tile(1, 4), *mixed.Tile(3, 1));
    EXPECT_FALSE(mixed.RowCrowded(1));
    SwapContents(*mixed.Tile(1, 4), *mixed.Tile(2, 1));  // a fourth mark 2 in row 1
    EXPECT_TRUE(mixed.RowCrowded(1));
}

TEST_F(ScrambleTest, RandomTurnIsNeverZeroAndMostlyBackward) {
    Rnd::SetFixedSeed(99);
    Rnd::Randomize();
    for (int n : {1, 2, 4, 8}) {
        SCOPED_TRACE("group of " + std::to_string(n));
        TBtn button(1, 1);
        std::vector<TPnt> cells(n);
        for (TPnt& cell : cells)
            button.Tiles.push_back(&cell);
        std::set<int> seen;
        int backward = 0;
        const int draws = 30000;
        for (int i = 0; i < draws; ++i) {
            const int k = TBoard::RandomTurn(button);
            ASSERT_NE(k, 0);
            ASSERT_LE(std::abs(k), std::max(1, n - 1));
            seen.insert(k);
            backward += k < 0;
        }
        EXPECT_EQ(seen.size(), 2u * std::max(1, n - 1));
        EXPECT_NEAR(static_cast<double>(backward) / draws, 2.0 / 3.0, 0.02);
    }
}

TEST_F(ScrambleTest, RandomIsUniformBelowTheBound) {
    Rnd::SetFixedSeed(5);
    Rnd::Randomize();
    EXPECT_EQ(Rnd::Random(0), 0);
    EXPECT_EQ(Rnd::Random(-4), 0);
    EXPECT_EQ(Rnd::Random(1), 0);
    std::vector<int> counts(6);
    for (int i = 0; i < 60000; ++i)
        ++counts.at(Rnd::Random(6));
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
}

TEST_F(ScrambleTest, SeedGivesTheSameDrawsOnEveryBuild) {
    // Worked out once from the 64-bit Mersenne Twister, which the standard
    // fixes bit for bit; the draws must not depend on the standard library.
    Rnd::SetFixedSeed(2024);
    Rnd::Randomize();
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
        draws.push_back(Rnd::Random(6));
    EXPECT_EQ(draws, (std::vector<int>{4, 1, 5, 4, 4, 3, 4, 5, 2, 4}));
}

// The scramble as the rules tell it, step by step, on the same generator.
// Returns the moves made; the board is left scrambled.
int ReplayScramble(TBoard& board) {
    Rnd::Randomize();
    int counter = 0;
    for (;;) {
        TBtn* button = nullptr;
        while (!button || button->Tiles.empty()) {
            const int col = Rnd::Random(board.Cols) + 1;
            const int row = Rnd::Random(board.Rows) + 1;
            button = board.Button(row, col);
        }
        const int n = static_cast<int>(button->Tiles.size());
        const int m = Rnd::Random(n - 1) + 1;
        const int d = Rnd::Random(3);
        const int k = d == 2 ? m : -m;
        for (int step = 0; step < std::abs(k) + 1; ++step) {
            if (k > 0)
                button->TurnForward();
            else
                button->TurnBack();
        }
        int faults = 0;
        for (int r = 1; r <= board.Rows; ++r)
            faults += board.RowCrowded(r) + (board.RowPercent(r) > Cat::RNDPERCENT);
        for (int c = 1; c <= board.Cols; ++c)
            faults += board.ColumnCrowded(c);
        ++counter;
        if (faults == 0 || counter > 12000)
            return counter;
    }
}

TEST_F(ScrambleTest, ScrambleFollowsTheRulesMoveForMove) {
    struct Case {
        int Percent, Coefficient;
    };
    const std::pair<int, int> boards[] = {{1, 1}, {2, 2}, {4, 3}, {5, 1}, {7, 2}, {8, 3}};
    // The shipped values, a stricter pair, and one that never mixes.
    for (const Case c : {Case{25, 3}, Case{16, 5}, Case{25, 10}}) {
        Cat::RNDPERCENT = c.Percent;
        Cat::RNDCOEFICIENT = c.Coefficient;
        for (const auto& [puzzle, level] : boards) {
            SCOPED_TRACE(std::to_string(c.Percent) + "/" + std::to_string(c.Coefficient) + " puzzle " +
                         std::to_string(puzzle) + " level " + std::to_string(level));
            Rnd::SetFixedSeed(31 * puzzle + level);
            const auto replayed = Levels::CreateBoard(puzzle, level, false);
            const int moves = ReplayScramble(*replayed);
            const auto scrambled = Levels::CreateBoard(puzzle, level, true);
            EXPECT_EQ(Position(*scrambled), Position(*replayed));
            EXPECT_EQ(scrambled->ScrambleMoves, moves);
        }
    }
}

TEST_F(ScrambleTest, ScrambleKeepsEveryContentOnceAndPicturesWithThem) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Every corner as a square: the base kind's groups, tagged.
        TTestBoard::TGroups groups;
        const int rows = level == 1 ? 4 : 6, cols = level == 3 ? 8 : 6;
        for (int i = 1; i < rows; ++i)
            for (int j = 1; j < cols; ++j)
                groups.push_back({{i, j}, {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}}});
        TTestBoard board(level, groups, true);
        EXPECT_GT(board.ScrambleMoves, 0);
        std::set<std::pair<int, int>> homes;
        for (int r = 1; r <= board.Rows; ++r)
            for (int c = 1; c <= board.Cols; ++c) {
                const TPnt& cell = *board.Tile(r, c);
                homes.insert({cell.HomeRow, cell.HomeCol});
                EXPECT_EQ(cell.Mark, cell.HomeRow);
                EXPECT_EQ(cell.Row, r);
                EXPECT_EQ(cell.Col, c);
                const auto& tag = dynamic_cast<const THomeTag&>(*cell.Image);
                EXPECT_EQ(tag.Row, cell.HomeRow);
                EXPECT_EQ(tag.Col, cell.HomeCol);
            }
        EXPECT_EQ(homes.size(), static_cast<std::size_t>(board.Rows * board.Cols));
    }
}

TEST_F(ScrambleTest, StopsAtAMixedPosition) {
    struct Case {
        int Percent, Coefficient;
    };
    for (const Case c : {Case{50, 3}, Case{100, 3}, Case{16, 4}, Case{0, 2}}) {
        Cat::RNDPERCENT = c.Percent;
        Cat::RNDCOEFICIENT = c.Coefficient;
        for (int puzzle = 1; puzzle <= 8; ++puzzle)
            for (int level = 1; level <= 3; ++level) {
                SCOPED_TRACE(std::to_string(c.Percent) + "/" + std::to_string(c.Coefficient) + " puzzle " +
                             std::to_string(puzzle) + " level " + std::to_string(level));
                Rnd::SetFixedSeed(1000 + puzzle * 10 + level);
                const auto board = Levels::CreateBoard(puzzle, level, true);
                ASSERT_GE(board->ScrambleMoves, 1);
                if (board->ScrambleMoves > Cat::MoveLimit)
                    continue;  // never mixed: nothing to check about the end position
                for (int r = 1; r <= board->Rows; ++r) {
                    EXPECT_FALSE(board->RowCrowded(r)) << "row " << r;
                    EXPECT_LE(board->RowPercent(r), c.Percent) << "row " << r;
                }
                for (int col = 1; col <= board->Cols; ++col)
                    EXPECT_FALSE(board->ColumnCrowded(col)) << "column " << col;
            }
    }
}

TEST_F(ScrambleTest, CoefficientAboveNineNeverPasses) {
    for (int coefficient : {10, 12}) {
        Cat::RNDCOEFICIENT = coefficient;
        for (int puzzle = 1; puzzle <= 8; ++puzzle)
            for (int level = 1; level <= 3; ++level) {
                Rnd::SetFixedSeed(puzzle * 3 + level);
                const auto board = Levels::CreateBoard(puzzle, level, true);
                EXPECT_EQ(board->ScrambleMoves, 12001) << "puzzle " << puzzle << ", level " << level;
            }
    }
}

TEST_F(ScrambleTest, MovesThatCannotChangeAnythingStillCount) {
    // A one-cell group, or a two-cell group turned |k| + 1 = 2 steps each move,
    // never changes the board: the scramble runs to its limit and leaves it solved.
    const TTestBoard::TGroups oneCell = {{{2, 2}, {{2, 2}}}};
    const TTestBoard::TGroups twoCells = {{{2, 2}, {{2, 2}, {3, 5}}}};
    for (const auto* groups : {&oneCell, &twoCells}) {
        TTestBoard board(1, *groups, true);
        EXPECT_EQ(board.ScrambleMoves, 12001);
        Levels::PictureMode = true;
        EXPECT_TRUE(board.IsSolved());
    }
}

TEST_F(ScrambleTest, NeverEndsSolvedWhenSomeGroupCanUnsettleIt) {
    // None of these can pass the mixing test, so each runs to the move limit,
    // where one small ring leaves the board solved about one time in four.
    struct Case {
        const char* What;
        TTestBoard::TGroups Groups;
        bool Pictures;
        bool CanMix;
    };
    const std::vector<std::pair<int, int>> row2 = {{2, 2}, {2, 3}, {2, 4}};
    const Case cases[] = {
        {"one 2x2 ring", {{{2, 2}, {{2, 2}, {2, 3}, {3, 3}, {3, 2}}}}, false, true},
        {"a ring and a pair", {{{1, 1}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, {{3, 3}, {{3, 3}, {3, 4}}}}, false, true},
        {"three cells of one row, pictures", {{{2, 2}, row2}}, true, true},
        {"three cells of one row, symbols", {{{2, 2}, row2}}, false, false},
    };
    for (const Case& c : cases) {
        Levels::PictureMode = c.Pictures;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE(std::string(c.What) + ", seed " + std::to_string(seed));
            Rnd::SetFixedSeed(seed);
            TTestBoard board(1, c.Groups, true);
            EXPECT_EQ(board.IsSolved(), !c.CanMix);
            if (!c.CanMix) {
                EXPECT_EQ(board.ScrambleMoves, Cat::MoveLimit + 1);
            }
            EXPECT_GE(board.ScrambleMoves, Cat::MoveLimit + 1);
            // The extra moves are kept like the others: undoing every click solves it.
            for (auto click = board.ScrambleClicks.rbegin(); click != board.ScrambleClicks.rend(); ++click) {
                TBtn& button = *board.Button(click->Row, click->Col);
                if (click->Button == TMouse::Right)
                    button.TurnBack();
                else
                    button.TurnForward();
            }
            EXPECT_EQ(Position(board), Position(TTestBoard(1, c.Groups, false)));
        }
    }
}

TEST_F(ScrambleTest, BoardsThatCannotBeScrambledStaySolved) {
    struct Case {
        const char* What;
        int Level;
        int Coefficient;
        bool Groups;
    };
    const Case cases[] = {
        {"no groups", 3, 3, false},
        {"no cells", 0, 3, true},
        {"coefficient 0", 2, 0, true},
        {"negative coefficient", 2, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Cat::RNDCOEFICIENT = c.Coefficient;
        TTestBoard::TGroups groups;
        if (c.Groups && c.Level != 0)
            groups.push_back({{1, 1}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
        TTestBoard board(c.Level, groups, true);
        EXPECT_EQ(board.ScrambleMoves, 0);
        Levels::PictureMode = true;
        EXPECT_TRUE(board.IsSolved());
    }
    // The factory's own kinds too: a user puzzle without stored groups.
    const auto user = Levels::CreateBoard(42, 3, true);
    EXPECT_EQ(user->ScrambleMoves, 0);
    EXPECT_TRUE(user->IsSolved());
}

TEST_F(ScrambleTest, SeededScramblesRepeatAndClockSeededOnesDiffer) {
    for (int puzzle = 1; puzzle <= 8; ++puzzle) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle));
        Rnd::SetFixedSeed(7);
        const auto first = Levels::CreateBoard(puzzle, 3, true);
        const auto second = Levels::CreateBoard(puzzle, 3, true);
        EXPECT_EQ(Position(*first), Position(*second));
        EXPECT_EQ(first->ScrambleMoves, second->ScrambleMoves);
        Rnd::SetFixedSeed(8);
        const auto other = Levels::CreateBoard(puzzle, 3, true);
        EXPECT_NE(Position(*first), Position(*other));
    }
    Rnd::SetFixedSeed(std::nullopt);
    const auto first = Levels::CreateBoard(1, 3, true);
    const auto second = Levels::CreateBoard(1, 3, true);
    EXPECT_NE(Position(*first), Position(*second));
}

}  // namespace
