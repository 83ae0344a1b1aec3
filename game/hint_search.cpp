/*
 * Runs the solver off the window's thread and keeps its answer. Request starts a search, Finished
 * takes its result and calls done or none, and MoveMade advances or forgets the kept solution.
 * Drop cancels by raising the flag that the worker shares.
 */
#include "game/hint_search.h"

#include <QtConcurrent>

#include <utility>

THintSearch::THintSearch(QObject* parent) : QObject(parent) {
    connect(&Watcher_, &QFutureWatcher<Solver::TAnswer>::finished, this, [this] { Finished(); });
}

THintSearch::~THintSearch() {
    Drop();
    // The destructor waits for both futures so no worker outlives this object. Drop first raises
    // the cancel flag the running search was given.
    Watcher_.waitForFinished();
    Preparing_.waitForFinished();
}

void THintSearch::Prepare(const TGeometry& geometry, Solver::TGoal goal) {
    if (Preparing_.isRunning()) return;  // a board learnt late is still learnt by the hint
    Preparing_ = QtConcurrent::run([geometry, goal] { Solver::Prepare(geometry, goal); });
}

const std::vector<TMove>* THintSearch::Known(const TPosition& position) const {
    return HaveSolution_ && From_ == position ? &Solution_ : nullptr;
}

void THintSearch::Request(const TGeometry& geometry, const TPosition& position, Solver::TGoal goal,
                          std::vector<TMove> known, TDone done, TNone none) {
    if (const std::vector<TMove>* solution = Known(position)) {
        done(*solution);
        return;
    }
    Drop();
    Cancel_ = std::make_shared<std::atomic<bool>>(false);
    Pending_ = position;
    Done_ = std::move(done);
    None_ = std::move(none);
    // The worker gets its own copies: the window may change the board at once.
    Watcher_.setFuture(QtConcurrent::run([geometry, position, goal, known = std::move(known), cancel = Cancel_] {
        Solver::TLimits limits;
        limits.Cancel = cancel.get();
        return Solver::Solve(geometry, position, goal, known, limits);
    }));
}

void THintSearch::Finished() {
    // If Drop raised the flag, or no search ever started, nothing is answered: Drop has already
    // cleared the callbacks.
    if (!Cancel_ || *Cancel_ || Watcher_.isCanceled()) return;
    const Solver::TAnswer answer = Watcher_.result();
    if (!answer.Solved) {
        Done_ = nullptr;
        if (TNone none = std::exchange(None_, nullptr)) none();
        return;
    }
    None_ = nullptr;
    From_ = Pending_;
    Solution_ = answer.Moves;
    HaveSolution_ = true;
    if (TDone done = std::exchange(Done_, nullptr)) done(Solution_);
}

void THintSearch::MoveMade(const TMove& move, const TPosition& after) {
    // When the move is the first kept one, it is removed and the start moves to after, so
    // Known(after) answers at once.
    if (HaveSolution_ && !Solution_.empty() && Solution_.front() == move) {
        Solution_.erase(Solution_.begin());
        From_ = after;
        return;
    }
    Drop();
}

void THintSearch::Drop() {
    if (Cancel_) *Cancel_ = true;
    Done_ = nullptr;
    None_ = nullptr;
    HaveSolution_ = false;
    Solution_.clear();
}
