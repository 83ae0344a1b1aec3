#pragma once
// Subcommands of zelmorant-data. Each family of commands lives in its own file
// and hands its table to main.cpp.

#include <string>
#include <vector>

struct TToolCommand {
    std::string Name;
    std::string Usage;  // arguments, e.g. "FILE KEY VALUE"
    std::string Help;   // one or two sentences for --help
    int (*Run)(const std::vector<std::string>& args);  // args after the name; returns the exit status
};

const std::vector<TToolCommand>& StoreCommands();  // store_commands.cpp: decode, encode, get, set, check, upgrade
const std::vector<TToolCommand>& BoardCommands();  // board_commands.cpp: groups, scramble, solve, puzzles
const std::vector<TToolCommand>& PuzzleCommands();  // puzzle_commands.cpp: export, import
const std::vector<TToolCommand>& EditionCommands();  // edition_commands.cpp: edition
const std::vector<TToolCommand>& RecordCommands();  // record_commands.cpp: stats
