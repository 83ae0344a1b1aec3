#pragma once
// The solver: from any position of any board, a list of moves that solves it.
//
// It first builds an answer of its own from the board's groups (three-cycle
// sequences, needing no history), then searches for a shorter one until its
// budget is spent or wider searches stop paying. The game also knows one
// answer, the reverse of the scramble and of the player's moves: the shorter
// of the two bounds the search, so the solver never answers worse than the
// game already could. A position the groups cannot solve is told apart with
// its reason. It touches no board and no program-wide value, so it can run
// on a worker thread while the window goes on.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/position.h"

namespace Solver {

enum class TGoal : std::uint8_t {
    Symbols,   // every row holds only its own contents, in any order
    Pictures,  // every piece in its own cell
};

// About the work the hint's time budget pays for on an ordinary desktop:
// for callers that want the same answer on every machine.
inline constexpr std::int64_t HintWork = 600000;

struct TLimits {
    // Wall-clock time for the search; zero for none. A hint must come back
    // within 100 ms; the search stops with the best answer found so far, and
    // the margin covers the first solve of a board (which learns the board)
    // and a busy machine.
    std::chrono::milliseconds Time{50};
    // Positions the search may look at; zero for none. Unlike time, it gives
    // the same answer on every machine, which tests and figures want.
    std::int64_t Work = 0;
    // Set from another thread to drop the search (the board changed).
    const std::atomic<bool>* Cancel = nullptr;
};

// Why a position has no answer.
enum class TReason : std::uint8_t {
    None,
    Untouched,    // a cell no group touches holds what belongs elsewhere
    Unreachable,  // a content can never reach a cell where it belongs
    Parity,       // every move is an even permutation and the position is odd
    NotFound,     // none of the above, yet nothing was found
};

struct TAnswer {
    std::vector<TMove> Moves;  // from the position given, in order
    bool Solved = false;       // the moves reach a solved position
    bool Cancelled = false;    // the search was dropped; Moves is the best known then
    TReason Reason = TReason::None;  // when not solved
};

// A short English word for a reason, for tools and logs.
const char* ReasonText(TReason reason);

// The same moves, shortened without changing where they lead: clicks of one
// button are gathered across moves of groups that share no cell with it,
// whole turns round a group vanish, and the rest is made with whichever mouse
// button needs fewer clicks. Moves the geometry does not know stay as they are.
std::vector<TMove> Simplify(const TGeometry& geometry, const std::vector<TMove>& moves);

// The moves that take a history back, last move first, simplified.
std::vector<TMove> Reversed(const TGeometry& geometry, const std::vector<TMove>& history);

// Moves that solve `start` for the goal. `known` is an answer the caller
// already has (the reversed history); the result is never longer than it,
// and it is ignored if it does not solve `start`. Without a known answer the
// board's own answer stands in; when there is none, Reason says why.
TAnswer Solve(const TGeometry& geometry, const TPosition& start, TGoal goal,
              const std::vector<TMove>& known = {}, const TLimits& limits = {});

// Works out what the search needs to know of a board (kept for the last
// few boards), so the first hint of a game comes as fast as the others. The
// window may call it off its own thread when a game starts; Solve calls it too.
void Prepare(const TGeometry& geometry, TGoal goal);

// Drops what was learnt of every board, so the next answer starts afresh
// (for measuring a new game's first hint).
void ForgetBoards();

}  // namespace Solver
