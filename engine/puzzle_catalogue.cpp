/*
 * Decides which puzzle and level pairs exist and gives each its group, name and title. Built-in
 * puzzles 1 to 8 take their fixed catalogue text, and later ones take their "p_l" entries in the
 * data store. CandidatePuzzles narrows the numbers to examine, and DescribeLevel judges one pair.
 * GroupList and LevelList walk the candidates to build menu lists, which the List functions join
 * into text. GroupList also lowers the shared PuzzleCount, which then caps what later calls
 * consider.
 */
#include "engine/puzzle_catalogue.h"

#include <algorithm>
#include <charconv>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/words.h"

namespace Levels {
namespace {

constexpr int BuiltInPuzzles = 8;

// The puzzle numbers, up to PuzzleCount, that can have a level: the built-in
// ones and every number that begins a key of the store. Walking these instead
// of every number up to PuzzleCount gives the same lists, and a data file
// carrying a huge puzzle number cannot make the menu take for ever.
std::vector<int> CandidatePuzzles() {
    std::vector<int> numbers;
    for (int p = 1; p <= std::min(PuzzleCount, BuiltInPuzzles); ++p)
        numbers.push_back(p);
    if (!Cat::Store)
        return numbers;
    // A key counts only when its underscore comes before any '='. A line with no '=' also passes,
    // because find returns npos. The digits before the underscore must parse whole, so "12_3=..."
    // gives 12 while "x12_3" is skipped.
    for (const std::string& line : Cat::Store->Lines()) {
        const std::size_t underscore = line.find('_');
        if (underscore == std::string::npos || underscore > line.find('='))
            continue;
        int p = 0;
        const char* first = line.data();
        const char* last = first + underscore;
        const auto [end, error] = std::from_chars(first, last, p);
        if (error == std::errc{} && end == last && p > BuiltInPuzzles && p <= PuzzleCount)
            numbers.push_back(p);
    }
    // Several levels of one puzzle repeat its number, so the list is sorted and duplicates are
    // dropped. Callers rely on the ascending order.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::string DescriptionText(int puzzle, int level) {
    // Built-in puzzles share one text for every level, so the level is ignored there.
    if (puzzle >= 1 && puzzle <= BuiltInPuzzles)
        return Cat::PUZZLE[puzzle];
    if (!Cat::Store)
        return {};
    // User text is read under "p_l", so puzzle 12, level 3 reads "12_3". It is trimmed, so a blank
    // entry counts as missing.
    return Words::Trim(Cat::Store->ReadString(std::to_string(puzzle) + "_" + std::to_string(level)));
}

}  // namespace

TLevel DescribeLevel(int puzzle, int level) {
    TLevel description;
    const std::string text = DescriptionText(puzzle, level);
    // Built-in pairs exist for levels 1 to 3 whatever their text; user pairs exist exactly when
    // their text is non-empty.
    if (puzzle >= 1 && puzzle <= BuiltInPuzzles)
        description.Exists = level >= 1 && level <= 3;
    else
        description.Exists = !text.empty();
    // Group and Name are words 1 and 2 of the text split on '~'. They are filled even for a pair
    // that does not exist.
    description.Group = Words::Word(text, 1, '~');
    description.Name = Words::Word(text, 2, '~');
    // Title is set only for existing pairs: name Cat at level 2 gives "Cat 6x6".
    if (description.Exists)
        description.Title = description.Name + " " + SizeName(level);
    return description;
}

std::string SizeName(int level) {
    switch (level) {
    case 2: return "6x6";
    case 3: return "6x8";
    default: return "4x6";
    }
}

std::vector<std::string> GroupList() {
    std::vector<std::string> groups;
    int last = PuzzleCount;
    bool anyExists = false;
    for (int p : CandidatePuzzles()) {
        TLevel description;
        // The first existing level supplies the puzzle's group. When no level exists, the
        // description left is that of level 3.
        for (int l = 1; l <= 3; ++l) {
            description = DescribeLevel(p, l);
            if (description.Exists)
                break;
        }
        if (description.Exists) {
            // Candidates ascend, so last ends at the highest puzzle that has a level. With none at
            // all, PuzzleCount stays as it was.
            last = p;
            anyExists = true;
        }
        if (!description.Group.empty() &&
            std::find(groups.begin(), groups.end(), description.Group) == groups.end())
            groups.push_back(description.Group);
    }
    if (anyExists)
        PuzzleCount = last;
    return groups;
}

std::string ListGroups() {
    std::string text;
    for (const std::string& group : GroupList()) {
        if (!text.empty())
            text += ',';
        text += group;
    }
    return text;
}

std::vector<std::pair<int, int>> LevelList(const std::string& group) {
    std::vector<std::pair<int, int>> pairs;
    // Candidates ascend and levels run 1 to 3, so pairs come out by puzzle, then level.
    for (int p : CandidatePuzzles())
        for (int l = 1; l <= 3; ++l) {
            const TLevel description = DescribeLevel(p, l);
            if (description.Exists && description.Group == group)
                pairs.emplace_back(p, l);
        }
    return pairs;
}

std::string ListLevels(const std::string& group) {
    std::string text;
    // Pairs are written as "p,l" and separated by ';', for example "3,1;3,2;9,1".
    for (const auto& [p, l] : LevelList(group)) {
        if (!text.empty())
            text += ';';
        text += std::to_string(p) + "," + std::to_string(l);
    }
    return text;
}

}  // namespace Levels
