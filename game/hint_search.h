#pragma once
// Finds a solution from the position on the board, off the window's thread,
// and keeps it: as long as the player follows it, the next hint is ready at
// once. A search is dropped when the board changes under it.

#include <QFutureWatcher>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/position.h"
#include "engine/solver.h"

class THintSearch : public QObject {
    Q_OBJECT
public:
    using TDone = std::function<void(const std::vector<TMove>& solution)>;
    using TNone = std::function<void()>;

    explicit THintSearch(QObject* parent = nullptr);
    ~THintSearch() override;

    // The kept solution when it starts from position, else null.
    const std::vector<TMove>* Known(const TPosition& position) const;

    // Calls done with a solution from position: at once when one is kept,
    // otherwise when the search started now ends. known is the answer the
    // game already has (the reversed history), which the search must beat.
    // A new request replaces one still running. none is called instead when
    // the board's groups cannot solve the position.
    void Request(const TGeometry& geometry, const TPosition& position, Solver::TGoal goal,
                 std::vector<TMove> known, TDone done, TNone none);

    // A move was made, leading to after: the kept solution stays when the
    // move was its first one; anything else forgets it.
    void MoveMade(const TMove& move, const TPosition& after);

    // The board changed: drops a running search and forgets the solution.
    void Drop();

    // Learns a new game's board off the window's thread, so its first hint
    // comes as fast as the others.
    void Prepare(const TGeometry& geometry, Solver::TGoal goal);

    bool Searching() const { return Watcher_.isRunning(); }

private:
    void Finished();

    QFutureWatcher<Solver::TAnswer> Watcher_;
    QFuture<void> Preparing_;
    std::shared_ptr<std::atomic<bool>> Cancel_;
    TPosition From_;
    std::vector<TMove> Solution_;
    bool HaveSolution_ = false;
    TPosition Pending_;  // where the running search started
    TDone Done_;
    TNone None_;
};
