// The data tool's board commands, run as a user would run them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/encriptor.h"
#include "engine/levels.h"
#include "engine/position.h"
#include "tests/data/store_fixture.h"

namespace {

// Status stays -1 when popen fails or the tool did not exit normally. Output holds whichever
// stream RunTool captured.
struct TRun {
    int Status = -1;
    std::string Output;
};

// Runs the tool with the arguments (already shell-quoted where needed).
// `streams` picks what is captured: "2>/dev/null" for stdout, "2>&1 >/dev/null"
// for stderr alone.
TRun RunTool(const std::string& arguments, const std::string& streams = "2>/dev/null") {
    // The tool's path is single-quoted so spaces survive the shell. The arguments are passed as
    // given, so callers quote any paths in them.
    const std::string command = std::string("'") + ZEL_TOOL + "' " + arguments + " " + streams;
    TRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    // Reads in 4096-byte chunks until end of stream, so output of any length is kept whole.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A tool killed by a signal has no exit code and reports -1.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Points the tool at the shipped Verra.dat, quoted for the shell.
const std::string DataOption = std::string("--data '") + ZEL_GAME_DIR + "/Verra.dat'";

// Each output line is a group's key cell and then its cells in ring order as row,col. Six groups
// come out, two of them rings of eight cells.
TEST(BoardCommandsTest, GroupsOfTheHexagonBoard) {
    const TRun run = RunTool("groups " + DataOption + " 5 1");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output,
              "1,1: 1,1 1,2 2,2 2,1\n"
              "1,5: 1,5 1,6 2,6 2,5\n"
              "2,2: 1,2 1,3 2,4 3,4 4,3 4,2 3,1 2,1\n"
              "2,4: 1,4 1,5 2,6 3,6 4,5 4,4 3,3 2,3\n"
              "3,1: 3,1 3,2 4,2 4,1\n"
              "3,5: 3,5 3,6 4,6 4,5\n");
    // The data file option is optional.
    EXPECT_EQ(RunTool("groups 5 1").Output, run.Output);
}

// The same seed must give the same board whatever the order of the arguments and whether or not
// --data is given.
TEST(BoardCommandsTest, SeededScrambleRepeats) {
    const TRun first = RunTool("scramble 1 3 --seed 7 " + DataOption);
    const TRun second = RunTool("scramble --seed 7 1 3");
    ASSERT_EQ(first.Status, 0);
    EXPECT_EQ(first.Output, second.Output);

    // Six rows of eight marks, each mark on eight cells, then the move count.
    std::istringstream lines(first.Output);
    // Counts how many cells carry each mark across the whole board.
    std::map<int, int> perMark;
    std::string line;
    // Puzzle 1 at level 3 is 6 rows of 8, so 48 cells: six marks with eight cells each.
    for (int r = 0; r < 6; ++r) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream marks(line);
        int mark, count = 0;
        while (marks >> mark) {
            ++perMark[mark];
            ++count;
        }
        EXPECT_EQ(count, 8) << line;
    }
    for (int mark = 1; mark <= 6; ++mark)
        EXPECT_EQ(perMark[mark], 8) << "mark " << mark;
    // Exactly six distinct marks; a stray mark such as 0 would make the count 7.
    EXPECT_EQ(perMark.size(), 6u);
    ASSERT_TRUE(std::getline(lines, line));
    // rfind at position 0 is a starts-with test. The count is read from after the six-character
    // "moves " prefix.
    ASSERT_EQ(line.rfind("moves ", 0), 0u) << line;
    const int moves = std::stoi(line.substr(6));
    EXPECT_GE(moves, 1);
    EXPECT_LE(moves, 12001);
    // Nothing may follow the moves line.
    EXPECT_FALSE(std::getline(lines, line));

    // A different seed must change the output.
    EXPECT_NE(RunTool("scramble 1 3 --seed 8").Output, first.Output);
}

TEST(BoardCommandsTest, SeededScrambleIsTheSameOnEveryBuild) {
    // Worked out once; the generator's draws are fixed bit for bit, so any
    // build must print exactly this. The tuning values are written in so a
    // new shipped file cannot move it.
    TestFiles::TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    // Works on a scratch copy, so the values pinned below never reach the shipped file.
    std::filesystem::copy_file(std::string(ZEL_GAME_DIR) + "/Verra.dat", file);
    {
        TEncriptor store(file, true);
        store.WriteString("RNDPERCENT", "25");
        store.WriteString("RNDCOEFICIENT", "3");
        // Flushed inside the block, so the tool reads the pinned values when it runs.
        store.Flush(true);
    }
    const TRun run = RunTool("scramble --data '" + file + "' --seed 7 1 1");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output,
              "3 4 4 2 4 2\n"
              "1 4 1 3 1 2\n"
              "1 3 2 2 4 1\n"
              "3 2 3 3 1 4\n"
              "moves 534\n");
}

// Splits text at newlines. A trailing newline yields no empty last line, so "a\nb\n" gives two
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each case names a puzzle, a level, the board's size and the tool's options. The tool's output is
// the position, then one line per move, then a "solved N" line.
TEST(BoardCommandsTest, SolvePrintsTheScrambleAndMovesThatSolveIt) {
    struct Case {
        int Puzzle, Level, Rows, Cols;
        std::string Options;
    };
    const Case cases[] = {
        {8, 1, 4, 6, "--seed 5"},
        {7, 2, 6, 6, "--seed 3"},
        {5, 3, 6, 8, "--seed 2 --pictures"},
        {1, 1, 4, 6, "--pictures --seed 9"},
        // Told nothing of how the position was made.
        {6, 3, 6, 8, "--seed 4 --blind --pictures"},
        {8, 2, 6, 6, "--seed 6 --blind"},
        {7, 3, 6, 8, "--seed 3 --walk 2000 --pictures"},
        {5, 1, 4, 6, "--seed 8 --walk 500"},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.Puzzle) + " " + std::to_string(c.Level);
        SCOPED_TRACE(where + " " + c.Options);
        const TRun run = RunTool("solve " + where + " " + c.Options + " " + DataOption);
        EXPECT_EQ(run.Status, 0);
        const std::vector<std::string> lines = Lines(run.Output);
        // There must be at least one line more than the rows of the position, to hold the final
        // solved line.
        ASSERT_GT(lines.size(), static_cast<std::size_t>(c.Rows));

        // The position: each content's home as two digits, and the marks agree
        // with what 'scramble' prints for the same seed (a walk is no scramble).
        const bool walk = c.Options.find("--walk") != std::string::npos;
        // Takes nine characters from "--seed": "--seed 5 --blind" gives "--seed 5 ", which is
        // enough here because every seed is one digit.
        const std::string seed = c.Options.substr(c.Options.find("--seed"), 9);
        // A walked position is not a scramble, so the solve output itself stands in and the
        // home-row check below is skipped.
        const std::vector<std::string> marks =
            walk ? lines : Lines(RunTool("scramble " + where + " " + seed).Output);
        TPosition position(c.Rows, c.Cols);
        for (int r = 1; r <= c.Rows; ++r) {
            std::istringstream cells(lines[static_cast<std::size_t>(r - 1)]), expected(marks[static_cast<std::size_t>(r - 1)]);
            for (int col = 1; col <= c.Cols; ++col) {
                std::string home;
                int mark = 0;
                // Each cell is two digits: the row and column of the content's home, so "23"
                // belongs at row 2, column 3.
                ASSERT_TRUE(cells >> home);
                ASSERT_TRUE(expected >> mark);
                ASSERT_EQ(home.size(), 2u) << home;
                // For a scramble, the home's row must equal the mark that scramble printed for
                // that cell.
                if (!walk)
                    EXPECT_EQ(home[0] - '0', mark);
                position.SetHome(position.Cell(r, col), position.Cell(home[0] - '0', home[1] - '0'));
            }
        }

        // The moves, replayed here on their own, solve that position.
        const auto board = Levels::CreateBoard(c.Puzzle, c.Level, false);
        // The turn geometry comes from a board built here, not by the tool, so the moves are
        // checked independently.
        const TGeometry geometry = TGeometry::ForTurns(*board);
        std::size_t moves = 0;
        // Move lines lie between the position rows and the final solved line. Character 0 is the
        // row digit, character 2 the column digit, and the text from index 4 names the button.
        for (std::size_t k = static_cast<std::size_t>(c.Rows); k + 1 < lines.size(); ++k, ++moves) {
            const std::string& line = lines[k];
            ASSERT_GE(line.size(), 8u) << line;
            ASSERT_EQ(line[1], ',') << line;
            const std::string button = line.substr(4);
            ASSERT_TRUE(button == "left" || button == "right") << line;
            const TMove move = TMove::Turn(line[0] - '0', line[2] - '0', button == "left" ? TMouse::Left : TMouse::Right);
            // ApplyMove returning false means the move is not a legal turn, which fails the case.
            ASSERT_TRUE(ApplyMove(geometry, position, move)) << line;
        }
        // The solved test counts pictures only when the case asked for --pictures.
        EXPECT_TRUE(position.IsSolved(c.Options.find("--pictures") != std::string::npos));
        // The final line must report exactly the number of moves replayed.
        EXPECT_EQ(lines.back(), "solved " + std::to_string(moves));
        // The same seed gives the same answer.
        EXPECT_EQ(RunTool("solve " + where + " " + c.Options).Output, run.Output);
    }
}

// With --moves, scramble prints its marks, then the clicks, then the move count. Replaying the
// clicks on a fresh board must reproduce the printed marks.
TEST(BoardCommandsTest, ScrambleMovesReplayToThePrintedPosition) {
    for (const std::string where : {"5 3", "2 1", "8 2"}) {
        SCOPED_TRACE(where);
        const TRun run = RunTool("scramble --moves --seed 12 " + where + " " + DataOption);
        ASSERT_EQ(run.Status, 0);
        const std::vector<std::string> lines = Lines(run.Output);
        // Puzzle and level are single digits at positions 0 and 2 of `where`.
        const auto board = Levels::CreateBoard(std::stoi(where.substr(0, 1)), std::stoi(where.substr(2)), false);
        // The marks come first, then the clicks, then the move count as before.
        const std::size_t rows = static_cast<std::size_t>(board->Rows);
        ASSERT_GT(lines.size(), rows + 1);
        // --moves must not change the move count that a plain scramble prints.
        EXPECT_EQ(lines.back(), Lines(RunTool("scramble --seed 12 " + where).Output).back());
        for (std::size_t k = rows; k + 1 < lines.size(); ++k) {
            const std::string& line = lines[k];
            ASSERT_GE(line.size(), 8u) << line;
            const std::string button = line.substr(4);
            ASSERT_TRUE(button == "left" || button == "right") << line;
            ASSERT_TRUE(ApplyMove(*board, TMove::Turn(line[0] - '0', line[2] - '0',
                                                      button == "left" ? TMouse::Left : TMouse::Right)))
                << line;
        }
        // Rebuilds each row of marks in the tool's space-separated format and compares it with the
        // printed row.
        for (int r = 1; r <= board->Rows; ++r) {
            std::string marks;
            for (int c = 1; c <= board->Cols; ++c)
                marks += (c > 1 ? " " : "") + std::to_string(board->Tile(r, c)->Mark);
            EXPECT_EQ(marks, lines[static_cast<std::size_t>(r - 1)]);
        }
    }
}

// The expected listing is built from the plain-text source of the shipped data file, not from the
// tool.
TEST(BoardCommandsTest, PuzzlesListsTheShippedCatalogue) {
    // Expected from the plain source of the shipped data file: the groups of
    // PUZZLE1..PUZZLE8 in order of first appearance, each with its puzzles.
    std::ifstream source(std::string(ZEL_SOURCE_DIR) + "/resources/verra.txt");
    ASSERT_TRUE(source);
    std::map<int, std::pair<std::string, std::string>> puzzles;
    std::string line;
    while (std::getline(source, line)) {
        // Strips a carriage return so that CRLF source lines match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (int p = 1; p <= 8; ++p) {
            const std::string key = "PUZZLE" + std::to_string(p) + "=";
            // Only the first PUZZLEn= line for each puzzle counts.
            if (line.rfind(key, 0) == 0 && !puzzles.count(p)) {
                const std::string value = line.substr(key.size());
                const std::size_t tilde = value.find('~');
                ASSERT_NE(tilde, std::string::npos) << line;
                // The value is split at its first '~': the group's name before it, the puzzle's
                // name after it.
                puzzles[p] = {value.substr(0, tilde), value.substr(tilde + 1)};
            }
        }
    }
    ASSERT_EQ(puzzles.size(), 8u);
    std::vector<std::string> groups;
    // The map runs in puzzle order, so each group takes the place of its lowest-numbered puzzle.
    for (const auto& [p, entry] : puzzles)
        if (std::find(groups.begin(), groups.end(), entry.first) == groups.end())
            groups.push_back(entry.first);
    std::string expected;
    const char* sizes[3] = {"4x6", "6x6", "6x8"};
    for (const std::string& group : groups) {
        expected += group + "\n";
        for (const auto& [p, entry] : puzzles)
            if (entry.first == group)
                for (int l = 1; l <= 3; ++l)
                    expected += "  " + std::to_string(p) + "," + std::to_string(l) + "  " + entry.second + " " +
                                sizes[l - 1] + "\n";
    }

    const TRun run = RunTool("puzzles " + DataOption);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, expected);
}

// Usage mistakes must exit with 2 and unreadable or foreign data files with 1, each with a message
// on stderr and nothing on stdout.
TEST(BoardCommandsTest, BadArgumentsAreRefusedWithAMessage) {
    const auto foreign = std::filesystem::temp_directory_path() / "zelmorant-board-commands-foreign.dat";
    // A plain key line, not a file written by TEncriptor, which the tool must refuse.
    std::ofstream(foreign) << "KEY=value\r\n";
    struct Case {
        std::string Arguments;
        int Status;
    };
    const Case cases[] = {
        {"groups", 2},
        {"groups 5", 2},
        {"groups 5 1 2", 2},
        {"groups x 1", 2},
        {"groups 5 1x", 2},
        {"groups 0 1", 2},
        {"groups 5 4", 2},
        {"groups 5 0", 2},
        {"groups 5 1 --bogus", 2},
        {"groups 5 1 --data", 2},
        {"groups 5 1 --seed 3", 2},
        {"scramble 1 3 --seed", 2},
        {"scramble 1 3 --seed -5", 2},
        {"scramble 1 3 --seed abc", 2},
        {"puzzles extra", 2},
        {"solve 1", 2},
        {"solve 1 3 --seed", 2},
        {"solve 1 3 --pictures yes", 2},
        {"scramble 1 1 --pictures", 2},
        {"scramble 1 1 --blind", 2},
        {"solve 1 1 --moves", 2},
        {"solve 1 3 --walk", 2},
        {"solve 1 3 --walk -1", 2},
        {"solve 1 3 --walk many", 2},
        {"solve 1 3 --walk 20 --blind", 2},
        {"solve --data /nonexistent/Verra.dat 1 1", 1},
        {"groups --data /nonexistent/Verra.dat 5 1", 1},
        {"puzzles --data '" + foreign.string() + "'", 1},
        {"scramble --data '" + foreign.string() + "' 1 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // Redirecting stderr to the pipe before stdout goes to /dev/null captures stderr alone.
        const TRun run = RunTool(c.Arguments, "2>&1 >/dev/null");
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_FALSE(run.Output.empty()) << "no message on stderr";
        // The command is the first word, and every message must start with the tool's name and
        // that command.
        const std::string command = c.Arguments.substr(0, c.Arguments.find(' '));
        EXPECT_EQ(run.Output.rfind("zelmorant-data " + command + ": ", 0), 0u) << run.Output;
        EXPECT_EQ(RunTool(c.Arguments).Output, "") << "nothing on stdout";
    }
    std::filesystem::remove(foreign);
}

}  // namespace

namespace {

// A copy of the shipped data file with some entries changed (an empty value
// removes the entry).
std::string ChangedCopy(const TestFiles::TScratchDir& dir,
                        const std::vector<std::pair<std::string, std::string>>& changes) {
    // Each call overwrites the same file in the scratch directory, so one case's changes never
    // leak into the next.
    const std::string file = dir.File("Verra.dat");
    std::filesystem::copy_file(std::string(ZEL_GAME_DIR) + "/Verra.dat", file,
                               std::filesystem::copy_options::overwrite_existing);
    TEncriptor store(file, true);
    for (const auto& [key, value] : changes) {
        if (value.empty())
            store.DeleteKey(key);
        else
            store.WriteString(key, value);
    }
    store.Flush(true);
    return "--data '" + file + "'";
}

}  // namespace

// Each case exits 1 and names its problem on stderr, whether a level is missing, a user puzzle has
// no group, RNDCOEFICIENT is not positive, or no puzzle is listed.
TEST(BoardCommandsTest, WhatCannotBeShownIsAnErrorNotAnEmptyAnswer) {
    TestFiles::TScratchDir dir;
    const struct {
        std::vector<std::pair<std::string, std::string>> Changes;
        std::string Arguments;
        const char* Says;
    } cases[] = {
        {{}, "groups 9 1", "puzzle 9 has no level 1"},
        {{}, "scramble 42 2", "puzzle 42 has no level 2"},
        {{}, "solve 99 2", "puzzle 99 has no level 2"},
        {{}, "solve 9 1", "puzzle 9 has no level 1"},
        {{}, "solve 50 1 --pictures", "puzzle 50 has no level 1"},
        {{{"12_1", "Mine~Empty"}}, "solve 12 1", "no group to turn"},
        {{{"RNDCOEFICIENT", "0"}}, "solve 1 1", "RNDCOEFICIENT is 0"},
        {{{"12_1", "Mine~Empty"}}, "groups 12 2", "puzzle 12 has no level 2"},
        {{{"12_1", "Mine~Empty"}}, "scramble 12 1", "no group to turn"},
        {{{"RNDCOEFICIENT", "0"}}, "scramble 1 1", "RNDCOEFICIENT is 0"},
        {{{"RNDCOEFICIENT", "-3"}}, "scramble 1 1", "RNDCOEFICIENT is -3"},
        {{{"PUZZLE1", ""}, {"PUZZLE2", ""}, {"PUZZLE3", ""}, {"PUZZLE4", ""},
          {"PUZZLE5", ""}, {"PUZZLE6", ""}, {"PUZZLE7", ""}, {"PUZZLE8", ""}},
         "puzzles", "no puzzle is listed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // Empty changes leave a plain copy of the shipped file.
        const std::string data = ChangedCopy(dir, c.Changes);
        const TRun run = RunTool(c.Arguments + " " + data, "2>&1 >/dev/null");
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
        EXPECT_EQ(RunTool(c.Arguments + " " + data).Output, "") << "nothing on stdout";
    }
    // A user puzzle with a group is shown.
    const std::string data = ChangedCopy(dir, {{"12_1", "Mine~One"}, {"12_1_11", "11,12,22,21"}});
    // The group "11,12,22,21" lists cells as row-column digit pairs and prints as "1,1: 1,1 1,2
    // 2,2 2,1".
    EXPECT_EQ(RunTool("groups 12 1 " + data).Output, "1,1: 1,1 1,2 2,2 2,1\n");
    EXPECT_EQ(RunTool("scramble --seed 1 12 1 " + data).Status, 0);
}

TEST(BoardCommandsTest, ScrambleOfOneSmallRingNeverPrintsTheSolvedBoard) {
    // One 2x2 ring never passes the mixing test; the move limit alone used to
    // leave about one board in four solved.
    TestFiles::TScratchDir dir;
    const std::string data = ChangedCopy(dir, {{"12_1", "Mine~One"}, {"12_1_11", "11,12,22,21"}});
    // In the solved board every cell carries its row's number, across the four rows of six.
    const std::string solved = "1 1 1 1 1 1\n2 2 2 2 2 2\n3 3 3 3 3 3\n4 4 4 4 4 4\n";
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TRun run = RunTool("scramble --seed " + std::to_string(seed) + " 12 1 " + data);
        ASSERT_EQ(run.Status, 0);
        // For each of the twelve seeds, the output must not begin with the solved board.
        EXPECT_EQ(run.Output.rfind(solved, 0), std::string::npos) << run.Output;
    }
}
