// Puzzle sharing subcommands of zelmorant-data: export a user puzzle into a
// puzzle file and import one, exactly as the game's Export and Import
// commands do.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "data/puzzle_share.h"
#include "engine/puzzle_catalogue.h"
#include "tools/data_tool/commands.h"
#include "tools/data_tool/tool_support.h"

namespace {

// Exit statuses follow the tool's scheme: 0 success, 1 failure, 2 bad command line.
constexpr int Succeeded = 0;
constexpr int Failed = 1;
constexpr int BadArguments = 2;

std::string Explain(const PuzzleShare::TOutcome& outcome) {
    using PuzzleShare::TError;
    switch (outcome.Error) {
    case TError::None: return "done";
    case TError::Unreadable: return outcome.Detail;
    case TError::Malformed: return "line " + std::to_string(outcome.Line) + ": " + outcome.Detail;
    case TError::NoPuzzle: return "puzzle " + std::to_string(outcome.Number) + " is no user puzzle with a board";
    case TError::Incomplete: return "the puzzle has no category or no name";
    case TError::Separator: return "the category or name holds '~', ',' or ';'";
    case TError::NameTaken:
        return "a puzzle board named '" + outcome.Name + "' of size " + Levels::SizeName(outcome.Level) +
               " exists already";
    case TError::LevelTaken:
        return "puzzle " + std::to_string(outcome.Number) + " ('" + outcome.Name + "') already has a " +
               Levels::SizeName(outcome.Level) + " board";
    case TError::NoFreeNumber: return "every puzzle number from 9 to 100 is in use";
    }
    return "failed";
}

int RunExport(const std::vector<std::string>& args) {
    if (args.size() != 3) {
        Complain("export") << "expects FILE NUMBER OUT\n";
        return BadArguments;
    }
    long long number = 0;
    // The number is parsed and range-checked before any file is opened, so a bad number exits with
    // 2 without touching FILE. The bounds come from Cat::FirstUserPuzzle and Cat::LastUserPuzzle,
    // while the message quotes 9 to 100.
    if (!ParseWholeNumber(args[1], number) || number < Cat::FirstUserPuzzle || number > Cat::LastUserPuzzle) {
        Complain("export") << "'" << args[1] << "' is not a user puzzle number (9 to 100)\n";
        return BadArguments;
    }
    // ExportFile works from the global catalogue that LoadGameData installs, so loading must come
    // first. No lock is taken, since FILE is only read.
    if (!LoadGameData("export", args[0])) return Failed;
    const PuzzleShare::TOutcome outcome = PuzzleShare::ExportFile(static_cast<int>(number), args[2]);
    if (!outcome.Ok()) {
        Complain("export") << Explain(outcome) << "\n";
        return Failed;
    }
    std::cout << "exported puzzle " << number << " ('" << outcome.Name << "') to " << args[2] << "\n";
    return Succeeded;
}

int RunImport(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        Complain("import") << "expects FILE IN\n";
        return BadArguments;
    }
    // The lock is taken before the data is loaded. The unique_ptr holds it until the function
    // returns, so it covers both the read and the import's write.
    std::unique_ptr<TDataFileLock> lock;
    if (!LockForWriting("import", args[0], lock)) return Failed;
    if (!LoadGameData("import", args[0])) return Failed;
    const PuzzleShare::TOutcome outcome = PuzzleShare::ImportFile(args[1]);
    if (!outcome.Ok()) {
        Complain("import") << args[1] << ": " << Explain(outcome) << "\n";
        return Failed;
    }
    std::cout << "imported '" << outcome.Name << "' as puzzle " << outcome.Number << "\n";
    return Succeeded;
}

}  // namespace

// Built once, on the first call, and returned by reference. main.cpp keeps pointers to these
// entries, and they stay valid because the vector is a function-local static.
const std::vector<TToolCommand>& PuzzleCommands() {
    static const std::vector<TToolCommand> commands = {
        {"export", "FILE NUMBER OUT",
         "Writes user puzzle NUMBER of data file FILE, with all its boards, into the puzzle file OUT.",
         RunExport},
        {"import", "FILE IN",
         "Files the puzzle of puzzle file IN into data file FILE, under the puzzle of the same category "
         "and name or a free number; never replaces a board, writes nothing when IN is not sound.",
         RunImport},
    };
    return commands;
}
