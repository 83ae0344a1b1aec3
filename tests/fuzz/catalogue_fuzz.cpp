// The catalogue load from any data file: every value read into the game's
// variables, the puzzle count raised, the puzzle lists built.

#include <cstdint>

#include "engine/levels.h"
#include "engine/puzzle_catalogue.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Levels::PuzzleCount = 8;
    if (!Fuzz::InstallPlainStore(data, size))
        return 0;
    try {
        Cat::LoadCatalogue();
    } catch (const TConversionError&) {
        // The game abandons its start-up then; the lists below still must hold.
    }
    for (const std::string& group : Levels::GroupList())
        for (const auto& [puzzle, level] : Levels::LevelList(group))
            Levels::DescribeLevel(puzzle, level);
    for (const auto& range : Cat::NumberRanges)
        Cat::Bounded(range.Key, Cat::Store->ReadString(std::string(range.Key)).size() > 0 ? 7 : -7);
    Cat::Store.reset();
    return 0;
}
