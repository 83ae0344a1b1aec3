/*
 * One vector holds the line and then the undone moves; Length_ marks where the line ends, so undo
 * and redo only move that mark.
 */
#include "engine/move_history.h"

#include <utility>

void TMoveHistory::Reset(std::vector<TMove> scramble) {
    Scramble_ = std::move(scramble);
    Moves_.clear();
    Length_ = 0;
}

void TMoveHistory::Record(const TMove& move) {
    // Cutting back to Length_ drops the undone moves first.
    Moves_.resize(Length_);
    Moves_.push_back(move);
    ++Length_;
}

TMove TMoveHistory::Undo() {
    --Length_;
    return Moves_[Length_].Undone();
}

TMove TMoveHistory::Redo() { return Moves_[Length_++]; }

std::vector<TMove> TMoveHistory::FromSolved() const {
    std::vector<TMove> all = Scramble_;
    all.insert(all.end(), Moves_.begin(), Moves_.begin() + static_cast<std::ptrdiff_t>(Length_));
    return all;
}
