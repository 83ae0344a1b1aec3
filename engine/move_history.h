#pragma once
// The moves of one game: the line the player has made since the scramble,
// with the moves undone kept for redo until a new move replaces them. Only
// the game's own state is here; the window decides how moves are shown.

#include <cstddef>
#include <vector>

#include "engine/position.h"

class TMoveHistory {
public:
    // A new game: no moves. scramble is every click of the scramble, in order.
    void Reset(std::vector<TMove> scramble = {});

    // A move made by the player: it ends the line, and what was undone is gone.
    void Record(const TMove& move);

    bool CanUndo() const { return Length_ > 0; }
    bool CanRedo() const { return Length_ < Moves_.size(); }
    // The move that takes the last move back, and the line one shorter.
    // Call only when CanUndo.
    TMove Undo();
    // The move undone last, made again. Call only when CanRedo.
    TMove Redo();

    // Moves in the current line of play.
    int Length() const { return static_cast<int>(Length_); }
    // The current line, first move first.
    std::vector<TMove> Line() const { return {Moves_.begin(), Moves_.begin() + static_cast<std::ptrdiff_t>(Length_)}; }
    // The scramble's clicks and then the line: reversed, it solves the board.
    std::vector<TMove> FromSolved() const;
    // The scramble's clicks, and the line followed by the moves undone (in
    // the order redo makes them again): what a kept game needs to come back.
    const std::vector<TMove>& Scramble() const { return Scramble_; }
    const std::vector<TMove>& Moves() const { return Moves_; }

private:
    std::vector<TMove> Scramble_;
    std::vector<TMove> Moves_;  // the line, then what was undone
    std::size_t Length_ = 0;
};
