// Board subcommands of zelmorant-data: look at the groups, scrambles and
// puzzle lists exactly as the game builds them.

#include <chrono>
#include <climits>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/position.h"
#include "engine/puzzle_catalogue.h"
#include "engine/random.h"
#include "engine/solver.h"
#include "engine/words.h"
#include "tools/data_tool/commands.h"
#include "tools/data_tool/tool_support.h"

namespace {

// Exit statuses returned by the Run functions; 1 is also what solve returns for a position it
// could not solve, so only 2 marks a usage error on its own.
constexpr int BadArguments = 2;
constexpr int BadDataFile = 1;

// ParseArgs fills this. Options that no command accepts keep their defaults, and Positional holds
// the non-option arguments in the order they were given.
struct TBoardArgs {
    std::string DataFile = DefaultDataFile();
    std::optional<std::uint64_t> Seed;
    bool Pictures = false;
    bool Moves = false;               // scramble: print the scramble's clicks too
    bool Blind = false;               // solve: the solver is not told the scramble
    std::optional<long long> Walk;    // solve: random clicks from solved instead
    std::vector<std::string> Positional;
};

// A whole number from lowest to highest, or nothing.
std::optional<long long> ParseNumber(const std::string& text, long long lowest, long long highest) {
    // Text that is not a number and a number out of range both give nothing, so callers can use
    // one message; for example "0" with lowest 1 is rejected just like "abc".
    long long value = 0;
    if (!ParseWholeNumber(text, value) || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Which options a command takes besides --data.
enum class TExtras { None, Scramble, Solve };

// Most clicks a walk may take: far past any mixing, short enough to stay quick.
constexpr long long LongestWalk = 1000000;

// Splits the options from the positional arguments; false (with a message)
// on an unknown option, a missing option value or a wrong argument count.
bool ParseArgs(const std::string& command, const std::vector<std::string>& args, TExtras extras,
               std::size_t positionalCount, TBoardArgs& out) {
    // Only scramble and solve take --seed; for groups and puzzles, "--seed" starts with "--" and
    // so falls through to the unknown-option branch.
    const bool seedAllowed = extras != TExtras::None;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Each option is accepted only for its own command; for example --moves given to solve
        // fails these tests and is reported as an unknown option.
        if (arg == "--pictures" && extras == TExtras::Solve) {
            out.Pictures = true;
        } else if (arg == "--blind" && extras == TExtras::Solve) {
            out.Blind = true;
        } else if (arg == "--moves" && extras == TExtras::Scramble) {
            out.Moves = true;
        } else if (arg == "--walk" && extras == TExtras::Solve) {
            if (i + 1 >= args.size()) {
                Complain(command) << arg << " needs a value\n";
                return false;
            }
            // The pre-increment consumes the value so it is not also collected as a positional
            // argument. A walk of 0 is allowed and leaves the board as created.
            out.Walk = ParseNumber(args[++i], 0, LongestWalk);
            if (!out.Walk) {
                Complain(command) << "walk '" << args[i] << "' is not a whole number from 0 to " << LongestWalk
                                  << "\n";
                return false;
            }
        } else if (arg == "--data" || (arg == "--seed" && seedAllowed)) {
            if (i + 1 >= args.size()) {
                Complain(command) << arg << " needs a value\n";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--data") {
                out.DataFile = value;
            } else if (const auto seed = ParseNumber(value, 0, LLONG_MAX)) {
                out.Seed = static_cast<std::uint64_t>(*seed);
            } else {
                Complain(command) << "seed '" << value << "' is not a whole number of 0 or more\n";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            Complain(command) << "unknown option '" << arg << "'\n";
            return false;
        } else {
            out.Positional.push_back(arg);
        }
    }
    // Checked after the loop so the result does not depend on the order of the options.
    if (out.Walk && out.Blind) {
        Complain(command) << "--walk and --blind cannot go together: a walk has no scramble to hide\n";
        return false;
    }
    // ParsePuzzleAndLevel reads Positional[0] and [1] without checking, so this count test must
    // pass first.
    if (out.Positional.size() != positionalCount) {
        Complain(command) << "expected " << positionalCount << " argument(s), got "
                          << out.Positional.size() << "\n";
        return false;
    }
    return true;
}

// Both numbers are parsed before either is reported, but a bad puzzle is reported ahead of a bad
// level.
bool ParsePuzzleAndLevel(const std::string& command, const TBoardArgs& args, int& puzzle, int& level) {
    const auto p = ParseNumber(args.Positional[0], 1, INT_MAX);
    const auto l = ParseNumber(args.Positional[1], 1, 3);
    if (!p) {
        Complain(command) << "puzzle '" << args.Positional[0] << "' is not a puzzle number (1 or more)\n";
        return false;
    }
    if (!l) {
        Complain(command) << "level '" << args.Positional[1] << "' is not 1, 2 or 3\n";
        return false;
    }
    puzzle = static_cast<int>(*p);
    level = static_cast<int>(*l);
    return true;
}

// The game offers only puzzles that exist at a level; anything else would
// show an empty or a solved board as if it were one.
bool RequireLevel(const std::string& command, const std::string& file, int puzzle, int level) {
    // DescribeLevel reads the loaded catalogue, so every caller runs this only after LoadGameData
    // succeeds.
    if (Levels::DescribeLevel(puzzle, level).Exists)
        return true;
    Complain(command) << file << ": puzzle " << puzzle << " has no level " << level << " ("
                      << Levels::SizeName(level) << ")\n";
    return false;
}

// Loads the data file for a command that scrambles the puzzle at the level.
// The game leaves a board it cannot scramble solved; a solved board printed
// as a scramble (or solved in no moves) would hide that, and so would an
// empty board for a puzzle that does not exist.
bool LoadScramblable(const std::string& command, const TBoardArgs& args, int puzzle, int level) {
    // The data must load before RequireLevel, the coefficient test and CreateBoard read it; the ||
    // stops at the first failure.
    if (!LoadGameData(command, args.DataFile) || !RequireLevel(command, args.DataFile, puzzle, level))
        return false;
    if (Cat::RNDCOEFICIENT <= 0) {
        Complain(command) << args.DataFile << ": RNDCOEFICIENT is " << Cat::RNDCOEFICIENT
                          << "; at 0 or less no board is ever scrambled\n";
        return false;
    }
    // Builds an unscrambled board only to ask whether it has any group; the board is then
    // discarded.
    if (!Levels::CreateBoard(puzzle, level, false)->HasGroups()) {
        Complain(command) << "puzzle " << puzzle << " has no group to turn at level " << level
                          << ", so it cannot be scrambled\n";
        return false;
    }
    return true;
}

int RunGroups(const std::vector<std::string>& argv) {
    TBoardArgs args;
    int puzzle = 0, level = 0;
    if (!ParseArgs("groups", argv, TExtras::None, 2, args) || !ParsePuzzleAndLevel("groups", args, puzzle, level))
        return BadArguments;
    if (!LoadGameData("groups", args.DataFile) || !RequireLevel("groups", args.DataFile, puzzle, level))
        return BadDataFile;
    // Passing false prints the groups of the unscrambled board, so no seed or coefficient is
    // involved.
    std::cout << Levels::GroupsText(*Levels::CreateBoard(puzzle, level, false));
    return 0;
}

int RunScramble(const std::vector<std::string>& argv) {
    TBoardArgs args;
    int puzzle = 0, level = 0;
    if (!ParseArgs("scramble", argv, TExtras::Scramble, 2, args) || !ParsePuzzleAndLevel("scramble", args, puzzle, level))
        return BadArguments;
    if (!LoadScramblable("scramble", args, puzzle, level))
        return BadDataFile;
    // The seed is set before CreateBoard is asked to scramble, so the scramble draws from the
    // seeded generator.
    Rnd::SetFixedSeed(args.Seed);
    const auto board = Levels::CreateBoard(puzzle, level, true);
    // Rows and columns are numbered from 1 up to Rows and Cols inclusive.
    for (int r = 1; r <= board->Rows; ++r) {
        for (int c = 1; c <= board->Cols; ++c)
            std::cout << (c > 1 ? " " : "") << board->Tile(r, c)->Mark;
        std::cout << '\n';
    }
    if (args.Moves)
        for (const TMove& move : board->ScrambleClicks)
            std::cout << MoveText(move) << '\n';
    // Printed with or without --moves; the line comes from ScrambleMoves, not from counting
    // ScrambleClicks.
    std::cout << "moves " << board->ScrambleMoves << '\n';
    return 0;
}

// Each cell's content as the two digits of its home cell, one board row a line.
void PrintPosition(const TBoard& board) {
    for (int r = 1; r <= board.Rows; ++r) {
        for (int c = 1; c <= board.Cols; ++c) {
            const TPnt& cell = *board.Tile(r, c);
            std::cout << (c > 1 ? " " : "") << cell.HomeRow << cell.HomeCol;
        }
        std::cout << '\n';
    }
}

int RunSolve(const std::vector<std::string>& argv) {
    TBoardArgs args;
    int puzzle = 0, level = 0;
    if (!ParseArgs("solve", argv, TExtras::Solve, 2, args) ||
        !ParsePuzzleAndLevel("solve", args, puzzle, level))
        return BadArguments;
    if (!LoadScramblable("solve", args, puzzle, level))
        return BadDataFile;
    if (args.Walk && !RequireLevel("solve", args.DataFile, puzzle, level))
        return BadDataFile;
    Rnd::SetFixedSeed(args.Seed);
    // With --walk the board starts solved (false) and the walk below makes the position instead of
    // a scramble.
    const auto board = Levels::CreateBoard(puzzle, level, !args.Walk);
    // Built from the board before any walk click; its Moves list is both the pool for the walk and
    // what the solver searches.
    const TGeometry geometry = TGeometry::ForTurns(*board);
    // The clicks that made the position: the scramble's, or a seeded walk.
    std::vector<TMove> made = board->ScrambleClicks;
    if (args.Walk) {
        made.clear();
        Rnd::Randomize();
        // If the geometry has no moves, the loop ends at once and made stays empty. Each click is
        // a random index into Moves drawn by Rnd::Random with the move count.
        for (long long k = 0; k < *args.Walk && !geometry.Moves().empty(); ++k)
            made.push_back(geometry.Moves()[static_cast<std::size_t>(Rnd::Random(static_cast<int>(geometry.Moves().size())))].Move);
        // All clicks are drawn first and then applied in order to the same board.
        for (const TMove& move : made)
            ApplyMove(*board, move);
    }
    PrintPosition(*board);

    const Solver::TGoal goal = args.Pictures ? Solver::TGoal::Pictures : Solver::TGoal::Symbols;
    // A work budget, not a time one, so a seed always prints the same answer.
    Solver::TLimits limits;
    limits.Time = std::chrono::milliseconds{0};
    limits.Work = Solver::HintWork;
    // The reversed clicks are given as a hint only for a plain scramble; with --walk or --blind
    // the solver gets an empty list.
    const std::vector<TMove> known = args.Walk || args.Blind ? std::vector<TMove>{} : Solver::Reversed(geometry, made);
    const Solver::TAnswer answer = Solver::Solve(geometry, TPosition::FromBoard(*board), goal, known, limits);
    for (const TMove& move : answer.Moves)
        std::cout << MoveText(move) << '\n';

    // The proof: the same clicks made again on a fresh board, then the moves.
    const auto replay = Levels::CreateBoard(puzzle, level, false);
    bool played = true;
    // ApplyMove is on the left of && so every move is still applied after one fails; with played
    // on the left, the remaining moves would be skipped.
    for (const TMove& move : made)
        played = ApplyMove(*replay, move) && played;
    for (const TMove& move : answer.Moves)
        played = ApplyMove(*replay, move) && played;
    // Set before the IsSolved check, matching the goal chosen by --pictures above.
    Levels::PictureMode = args.Pictures;
    if (played && replay->IsSolved()) {
        // The count covers only the solver's moves, not the scramble or walk clicks that came
        // before them.
        std::cout << "solved " << answer.Moves.size() << '\n';
        return 0;
    }
    std::cout << "not solved\n";
    // A reason is printed only when the solver itself reports failure; if it claims success but
    // the replay is not solved, only "not solved" appears.
    if (!answer.Solved)
        Complain("solve") << Solver::ReasonText(answer.Reason) << '\n';
    return 1;
}

int RunPuzzles(const std::vector<std::string>& argv) {
    TBoardArgs args;
    if (!ParseArgs("puzzles", argv, TExtras::None, 0, args))
        return BadArguments;
    if (!LoadGameData("puzzles", args.DataFile))
        return BadDataFile;
    // ListGroups returns names separated by commas; ListLevels returns "number,level" pairs
    // separated by semicolons.
    const std::vector<std::string> groups = Words::Split(Levels::ListGroups(), ',');
    if (groups.empty()) {
        Complain("puzzles") << args.DataFile
                            << ": no puzzle is listed; the names PUZZLE1 to PUZZLE8 are missing\n";
        return BadDataFile;
    }
    for (const std::string& group : groups) {
        std::cout << group << '\n';
        for (const std::string& pair : Words::Split(Levels::ListLevels(group), ';')) {
            // A pair whose fields do not parse, or whose level is not 1 to 3, is skipped without a
            // message.
            const auto p = ParseNumber(Words::Word(pair, 1, ','), 1, INT_MAX);
            const auto l = ParseNumber(Words::Word(pair, 2, ','), 1, 3);
            if (p && l)
                std::cout << "  " << pair << "  "
                          << Levels::DescribeLevel(static_cast<int>(*p), static_cast<int>(*l)).Title << '\n';
        }
    }
    return 0;
}

}  // namespace

const std::vector<TToolCommand>& BoardCommands() {
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::vector<TToolCommand> commands = {
        {"groups", "[--data FILE] PUZZLE LEVEL",
         "Prints the rotation groups of a puzzle at a level, one button a line as "
         "'row,col: row,col row,col ...', cells in turning order.",
         RunGroups},
        {"scramble", "[--data FILE] [--seed N] [--moves] PUZZLE LEVEL",
         "Scrambles a board as a new game does and prints the row marks of its cells, then "
         "'moves N'. With --seed the same scramble comes out every time. With --moves the "
         "scramble's clicks come before 'moves N', one a line as 'R,C left' or 'R,C right'.",
         RunScramble},
        {"solve", "[--data FILE] [--seed N] [--pictures] [--walk N | --blind] PUZZLE LEVEL",
         "Scrambles as 'scramble' does (or, with --walk N, makes N random clicks from solved), "
         "solves (symbol mode, or picture mode with --pictures; with --walk or --blind the solver "
         "is not told how the position was made), "
         "prints the scrambled position (each cell as its content's home row and column), the moves "
         "one a line as 'R,C left' or 'R,C right', then 'solved N' after replaying them on a fresh "
         "copy, or 'not solved' (exit status 1).",
         RunSolve},
        {"puzzles", "[--data FILE]",
         "Lists the puzzle groups and, under each, its puzzles as 'number,level  title', "
         "in the order of the game menu.",
         RunPuzzles},
    };
    return commands;
}
