#pragma once
// The puzzle catalogue: which (puzzle, level) pairs exist, what they are
// called, and the groups (menu categories) they are listed under. Built-in
// puzzles 1..8 are named by the catalogue's PUZZLE1..PUZZLE8; user puzzles by
// their level entries "p_l" in the data store.

#include <string>
#include <utility>
#include <vector>

// One (puzzle number, level) pair.
struct TLevel {
    bool Exists = false;
    std::string Group;
    std::string Name;
    std::string Title;  // Name, a space and the size name; empty when the pair does not exist
};

namespace Levels {

TLevel DescribeLevel(int puzzle, int level);

// "4x6", "6x6" or "6x8"; any level other than 2 and 3 is "4x6".
std::string SizeName(int level);

// The groups of every existing puzzle, in order of first appearance, joined
// with ",". Lowers PuzzleCount to the highest puzzle that still has a level.
std::string ListGroups();

// Every existing pair of the group (compared exactly), as "p,l" joined with
// ";", by puzzle number then level.
std::string ListLevels(const std::string& group);

// The same lists, split.
std::vector<std::string> GroupList();
std::vector<std::pair<int, int>> LevelList(const std::string& group);

}  // namespace Levels
