#pragma once
// An answer built from the board's own structure, with no history at all:
// cells are filled one by one, first with plain moves of the groups that
// touch no finished cell, then with short sequences that cycle three cells
// and leave every other cell in place. Those sequences (commutators of the
// groups, carried to any three cells by conjugation) are worked out once per
// board and kept. The answer is long but always there when the groups can
// solve the position; the search then shortens it.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/position.h"

namespace Solver {

enum class TGoal : std::uint8_t;
enum class TReason : std::uint8_t;

struct TBuilt {
    std::vector<int> Moves;  // indices into the geometry's moves
    TReason Reason{};        // None when Moves solve the position
};

// Moves that solve a position for the goal, or the reason there are none.
// `labels` holds, for each cell, the home cell (pictures) or the home row
// (symbols) of what the cell holds.
TBuilt BuildByCycles(const TGeometry& geometry, const std::uint8_t* labels, TGoal goal);

// Works out the board's cycles ahead of the first answer.
void PrepareCycles(const TGeometry& geometry);
void ForgetCycles();

// A number for a board's moves (and whatever else `salt` stands for).
std::uint64_t SignatureOf(const TGeometry& geometry, std::uint64_t salt);

// What was learnt of the last few boards, shared between threads: the same
// board is solved again after every move the player makes.
template <class T>
class TKept {
public:
    template <class TLearn>
    std::shared_ptr<const T> Get(std::uint64_t signature, TLearn learn) {
        {
            const std::lock_guard lock(Guard);
            for (const auto& [key, value] : Kept)
                if (key == signature)
                    return value;
        }
        std::shared_ptr<const T> value = learn();
        const std::lock_guard lock(Guard);
        Kept.emplace_front(signature, value);
        if (Kept.size() > 4)
            Kept.pop_back();
        return value;
    }
    void Forget() {
        const std::lock_guard lock(Guard);
        Kept.clear();
    }

private:
    std::mutex Guard;
    std::deque<std::pair<std::uint64_t, std::shared_ptr<const T>>> Kept;
};

}  // namespace Solver
