// User puzzles from stored entries: every level of puzzles 9 to 12 built as
// a board from whatever groups the entries hold, each group turned forward
// and back (which must give the solved board again), the groups listed.

#include <cstdint>
#include <cstdlib>

#include "data/user_puzzles.h"
#include "engine/levels.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Levels::PuzzleCount = 12;
    if (!Fuzz::InstallPlainStore(data, size))
        return 0;
    for (int puzzle = 9; puzzle <= 12; ++puzzle)
        for (int level = 0; level <= 4; ++level) {
            UserPuzzles::PuzzleBoardExists(*Cat::Store, puzzle, level);
            const auto board = Levels::CreateBoard(puzzle, level, false);
            Levels::GroupsText(*board);
            for (int r = 0; r <= board->Rows + 1; ++r)
                for (int c = 0; c <= board->Cols + 1; ++c) {
                    TBtn* button = board->Button(r, c);
                    if (!button)
                        continue;
                    button->TurnForward();
                    button->TurnBack();
                    if (!board->IsSolved())
                        std::abort();
                }
        }
    UserPuzzles::FindFreePuzzleNumber(*Cat::Store);
    Cat::Store.reset();
    return 0;
}
