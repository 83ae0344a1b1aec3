// Puzzle files from any bytes: a file that reads must write back as text that
// reads again to the same puzzle, and importing it into a data file must
// either file every board or change nothing.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "data/puzzle_share.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SamePuzzle(const PuzzleShare::TPuzzle& a, const PuzzleShare::TPuzzle& b) {
    return PuzzleShare::FormatPuzzle(a) == PuzzleShare::FormatPuzzle(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PuzzleShare::TPuzzle puzzle;
    if (!PuzzleShare::ParsePuzzle(text, puzzle).Ok())
        return 0;
    PuzzleShare::TPuzzle again;
    if (!PuzzleShare::ParsePuzzle(PuzzleShare::FormatPuzzle(puzzle), again).Ok() || !SamePuzzle(puzzle, again))
        std::abort();

    // A data file holding only its marker and one puzzle board of its own.
    const std::string store = std::string(Encoding::Marker) + "=" + Encoding::Marker + "\n9_1=Mine~Old\n9_1_11=11,12,22,21\n";
    if (!Fuzz::InstallPlainStore(reinterpret_cast<const std::uint8_t*>(store.data()), store.size()))
        std::abort();
    const std::size_t before = Cat::Store->Lines().size();
    const PuzzleShare::TOutcome outcome = PuzzleShare::ImportPuzzle(puzzle);
    if (!outcome.Ok() && Cat::Store->Lines().size() != before)
        std::abort();  // a refused import wrote something
    if (Cat::Store->ReadString("9_1") != "Mine~Old")
        std::abort();  // an existing board was replaced
    Cat::Store.reset();
    return 0;
}
