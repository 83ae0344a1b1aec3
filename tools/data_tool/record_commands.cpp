// Record subcommands of zelmorant-data: the player's records as the game keeps them.

#include <iostream>

#include "data/game_records.h"
#include "tools/data_tool/commands.h"
#include "tools/data_tool/tool_support.h"

namespace {

// Accepts either no arguments or exactly "--data FILE". Anything else, a lone "--data" included,
// exits with 2.
int RunStats(const std::vector<std::string>& args) {
    std::string file = DefaultDataFile();
    if (args.size() == 2 && args[0] == "--data") {
        file = args[1];
    } else if (!args.empty()) {
        Complain("stats") << "expects nothing or --data FILE\nusage: zelmorant-data stats [--data FILE]\n";
        return 2;
    }
    // Passing true makes a file without the marker entry a failure with exit 1, rather than
    // something to list.
    const auto store = OpenStore("stats", file, true);
    if (!store)
        return 1;
    for (const Records::TEntry& entry : Records::All(*store)) {
        const Records::TRecord& r = entry.Record;
        // Before the first win, best moves and best seconds print as "-", so a line may read "12,2
        // 5 0 - -". Only once HasWin is true do the stored best values appear.
        std::cout << entry.Game.Puzzle << ',' << entry.Game.Level << "  " << r.Started << ' ' << r.Won << ' '
                  << (r.HasWin() ? std::to_string(r.BestMoves) : "-") << ' '
                  << (r.HasWin() ? std::to_string(r.BestSeconds) : "-");
        // A picture game appends its picture name after two more spaces; other games end the line
        // after the seconds.
        if (!entry.Game.Picture.empty())
            std::cout << "  " << entry.Game.Picture;
        std::cout << '\n';
    }
    return 0;
}

}  // namespace

const std::vector<TToolCommand>& RecordCommands() {
    static const std::vector<TToolCommand> commands = {
        {"stats", "[--data FILE]",
         "Prints the player's records, one puzzle and level a line as 'number,level  started won "
         "best_moves best_seconds' ('-' before the first win), followed by the picture's name for "
         "a picture game.",
         RunStats},
    };
    return commands;
}
