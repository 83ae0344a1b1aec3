#include "engine/solver.h"

#include "engine/cycle_solver.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <numeric>
#include <utility>

namespace Solver {
namespace {

// ---- shortening a move list ---------------------------------------------------

// A button (or a swap pair) as something that turns: the cells it touches,
// how many forward clicks bring it round, and its two clicks.
struct TTurner {
    std::vector<bool> Touches;
    int Order = 0;  // 0 when it does not come round within reason
    TMove Forward;
    TMove Back;
};

int OrderOf(const TGeometry& geometry, const TMoveEffect& forward) {
    const TPosition solved(geometry.Rows(), geometry.Cols());
    TPosition p = solved;
    for (int order = 1; order <= 5040; ++order) {
        ApplyEffect(forward, p);
        if (p == solved)
            return order;
    }
    return 0;
}

class TTurners {
public:
    explicit TTurners(const TGeometry& geometry) {
        for (const TMoveEffect& effect : geometry.Moves()) {
            const TMove& move = effect.Move;
            const bool forward = move.Kind == TMove::TKind::Swap || move.Button == TMouse::Right;
            const int index = IndexOf(move);
            if (index >= 0 || !forward)
                continue;
            TTurner turner;
            turner.Touches.assign(static_cast<std::size_t>(geometry.Rows() * geometry.Cols()), false);
            for (std::uint8_t cell : effect.To)
                turner.Touches[cell] = true;
            turner.Order = OrderOf(geometry, effect);
            turner.Forward = move;
            turner.Back = move.Undone();
            List.push_back(std::move(turner));
        }
        // Two turners that share no cell can be made in either order.
        const std::size_t n = List.size();
        Apart.assign(n * n, true);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                for (std::size_t cell = 0; cell < List[a].Touches.size(); ++cell)
                    if (List[a].Touches[cell] && List[b].Touches[cell]) {
                        Apart[a * n + b] = false;
                        break;
                    }
    }

    // The turner a move clicks and the step it makes (+1 forward, -1 back);
    // -1 for a move the geometry does not know.
    int IndexOf(const TMove& move) const {
        for (std::size_t k = 0; k < List.size(); ++k) {
            const TTurner& t = List[k];
            if (move == t.Forward || move == t.Back)
                return static_cast<int>(k);
            if (move.Kind == TMove::TKind::Swap && t.Forward == TMove::Swap(move.ToRow, move.ToCol, move.Row, move.Col))
                return static_cast<int>(k);
        }
        return -1;
    }
    static int StepOf(const TMove& move) {
        return move.Kind == TMove::TKind::Turn && move.Button == TMouse::Left ? -1 : 1;
    }
    bool Commute(int a, int b) const { return Apart[static_cast<std::size_t>(a) * List.size() + static_cast<std::size_t>(b)]; }

    // Net steps as the fewest clicks.
    void Emit(int turner, int steps, std::vector<TMove>& out) const {
        const TTurner& t = List[static_cast<std::size_t>(turner)];
        if (t.Order > 0) {
            steps = ((steps % t.Order) + t.Order) % t.Order;
            if (steps > t.Order / 2)
                steps -= t.Order;
        }
        for (int k = 0; k < std::abs(steps); ++k)
            out.push_back(steps > 0 ? t.Forward : t.Back);
    }
    bool Vanishes(int turner, int steps) const {
        const int order = List[static_cast<std::size_t>(turner)].Order;
        return order > 0 ? steps % order == 0 : steps == 0;
    }

private:
    std::vector<TTurner> List;
    std::vector<bool> Apart;
};

struct TRun {
    int Turner;  // -1: a move kept as it is
    int Steps;
    TMove Kept;
};

std::vector<TMove> SimplifyOnce(const TTurners& turners, const std::vector<TMove>& moves) {
    // How far back a click looks for its own button: far enough for any
    // board's independent groups, near enough to stay linear in practice.
    constexpr int LookBack = 128;
    std::vector<TRun> runs;
    for (const TMove& move : moves) {
        const int turner = turners.IndexOf(move);
        if (turner < 0) {
            runs.push_back({-1, 0, move});
            continue;
        }
        const int step = TTurners::StepOf(move);
        bool merged = false;
        for (int k = static_cast<int>(runs.size()) - 1, seen = 0; k >= 0 && seen < LookBack; --k, ++seen) {
            TRun& run = runs[static_cast<std::size_t>(k)];
            if (run.Turner == turner) {
                run.Steps += step;
                if (turners.Vanishes(turner, run.Steps))
                    runs.erase(runs.begin() + k);
                merged = true;
                break;
            }
            if (run.Turner < 0 || !turners.Commute(run.Turner, turner))
                break;
        }
        if (!merged)
            runs.push_back({turner, step, move});
    }
    std::vector<TMove> out;
    for (const TRun& run : runs) {
        if (run.Turner < 0)
            out.push_back(run.Kept);
        else
            turners.Emit(run.Turner, run.Steps, out);
    }
    return out;
}

// ---- the search ---------------------------------------------------------------

using TLabels = std::array<std::uint8_t, TPosition::MaxCells>;
constexpr int Far = 255;  // distance of a cell a content can never reach

// What the goal cares about in each cell: the home cell (pictures) or the
// home row (symbols). Positions with equal labels are equally far from
// solved, and the solved labels are one single position in both modes.
TLabels LabelsOf(const TPosition& position, TGoal goal) {
    TLabels labels{};
    for (int cell = 0; cell < position.Size(); ++cell)
        labels[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(
            goal == TGoal::Pictures ? position.Home(cell) : position.Home(cell) / position.Cols());
    return labels;
}

TLabels SolvedLabels(const TGeometry& geometry, TGoal goal) {
    return LabelsOf(TPosition(geometry.Rows(), geometry.Cols()), goal);
}

void Apply(const TMoveEffect& effect, TLabels& labels) {
    const TLabels before = labels;
    for (std::size_t k = 0; k < effect.To.size(); ++k)
        labels[effect.To[k]] = before[effect.From[k]];
}

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t x = (state += 0x9E3779B97F4A7C15ULL);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Position keys to small numbers, open addressing. The search asks it for
// many children, so it must cost little more than the memory it reads. Key 0
// marks a free slot, so a key of 0 is stored as 1: a clash there costs at
// worst a missed shortcut, never a wrong answer, as answers are replayed.
class TKeyMap {
public:
    int Find(std::uint64_t key) const {
        if (Keys.empty())
            return -1;
        key = key ? key : 1;
        for (std::size_t slot = key & Mask;; slot = (slot + 1) & Mask) {
            if (Keys[slot] == key)
                return Values[slot];
            if (Keys[slot] == 0)
                return -1;
        }
    }
    // Keeps the first value given for a key; true when the key was new.
    bool Put(std::uint64_t key, int value) {
        if ((Count + 1) * 2 > Keys.size())
            Grow();
        key = key ? key : 1;
        for (std::size_t slot = key & Mask;; slot = (slot + 1) & Mask) {
            if (Keys[slot] == key)
                return false;
            if (Keys[slot] == 0) {
                Keys[slot] = key;
                Values[slot] = value;
                ++Count;
                return true;
            }
        }
    }
    std::size_t Size() const { return Count; }

private:
    void Grow() {
        std::vector<std::uint64_t> keys = std::move(Keys);
        std::vector<int> values = std::move(Values);
        const std::size_t capacity = std::max<std::size_t>(1024, keys.size() * 2);
        Keys.assign(capacity, 0);
        Values.assign(capacity, 0);
        Mask = capacity - 1;
        Count = 0;
        for (std::size_t slot = 0; slot < keys.size(); ++slot)
            if (keys[slot] != 0)
                Put(keys[slot], values[slot]);
    }
    std::vector<std::uint64_t> Keys;
    std::vector<int> Values;
    std::size_t Mask = 0;
    std::size_t Count = 0;
};

class TClock {
public:
    explicit TClock(const TLimits& limits) : Limits(limits), Start(std::chrono::steady_clock::now()) {}

    // Counts work and says whether the search must stop.
    bool Spent(std::int64_t work = 0) {
        Work += work;
        if (Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed))
            return Cancelled = true;
        if (Limits.Work > 0 && Work >= Limits.Work)
            return true;
        return Limits.Time.count() > 0 && std::chrono::steady_clock::now() - Start >= Limits.Time;
    }
    // The work the rest of the budget pays for, judged by the pace so far.
    std::int64_t WorkLeft() const {
        std::int64_t left = INT64_MAX;
        if (Limits.Work > 0)
            left = Limits.Work - Work;
        if (Limits.Time.count() > 0) {
            const auto now = std::chrono::steady_clock::now();
            const double share = std::chrono::duration<double>(Limits.Time - (now - Start)).count() /
                                 std::max(1e-6, std::chrono::duration<double>(now - PaceStart).count());
            left = std::min(left, static_cast<std::int64_t>(std::max(0.0, share * static_cast<double>(Work))));
        }
        return left;
    }
    // The pace is judged from here on: what came before was no search.
    void StartPace() { PaceStart = std::chrono::steady_clock::now(); }
    bool Cancelled = false;

private:
    TLimits Limits;
    std::chrono::steady_clock::time_point Start;
    std::chrono::steady_clock::time_point PaceStart = Start;
    std::int64_t Work = 0;
};

// What the search needs to know of a board, worked out once per geometry
// and goal: each content's shortest way to where it belongs, keys for the
// positions, and every position a few moves from solved with its exact
// distance (a breadth-first search back from the solved position). The
// estimate guides the search from afar; the table finishes it exactly, where
// estimates of any kind go wrong.
// One step of the search: a single click, or a whole turn of one group
// (several clicks of one button), made at once so the estimate judges where
// the turn ends, not the places it passes on the way.
struct TSearchStep {
    std::vector<std::uint8_t> From;
    std::vector<std::uint8_t> To;
    int Cost = 1;              // clicks
    std::vector<int> Clicks;   // the moves, in order
    int Group = 0;             // the steps of one button share it
    int Undo = -1;             // for clicks: the click that undoes this one
};

struct TBoardKnowledge {
    std::vector<TSearchStep> ClickSteps;
    std::vector<TSearchStep> TurnSteps;
    int Cells = 0;
    int Labels = 0;
    int MostMoved = 1;
    std::vector<int> Dist;  // [cell][label]: clicks for one content alone
    std::vector<std::uint64_t> Zobrist;
    std::vector<int> Inverse;  // the move that undoes each move
    TKeyMap Near;
    int NearDepth = -1;  // every position this close to solved is in Near

    int Distance(int cell, int label) const { return Dist[static_cast<std::size_t>(cell * Labels + label)]; }
    std::uint64_t KeyPart(int cell, int label) const { return Zobrist[static_cast<std::size_t>(cell * Labels + label)]; }
    int Estimate(const TLabels& labels) const {
        int h = 0;
        for (int cell = 0; cell < Cells; ++cell)
            h += Distance(cell, labels[static_cast<std::size_t>(cell)]);
        return h;
    }
    std::uint64_t Key(const TLabels& labels) const {
        std::uint64_t key = 0;
        for (int cell = 0; cell < Cells; ++cell)
            key ^= KeyPart(cell, labels[static_cast<std::size_t>(cell)]);
        return key;
    }
};

// How often the beam tries to finish with three-cycles (layers), and what a
// try counts for against the budget (about its cost in positions).
constexpr int FinishEvery = 4;
constexpr std::int64_t FinishWork = 2000;

// Positions the table near solved may hold: a few milliseconds to build on
// the largest board, a few megabytes to keep.
constexpr std::size_t NearTableSize = 150000;

void BuildDistances(const TGeometry& geometry, TGoal goal, TBoardKnowledge& k) {
    const int cells = k.Cells;
    std::vector<std::vector<int>> next(static_cast<std::size_t>(cells));
    for (const TMoveEffect& effect : geometry.Moves())
        for (std::size_t i = 0; i < effect.To.size(); ++i)
            next[effect.From[i]].push_back(effect.To[i]);
    k.Dist.assign(static_cast<std::size_t>(cells * k.Labels), Far);
    std::vector<int> dist(static_cast<std::size_t>(cells));
    for (int from = 0; from < cells; ++from) {
        std::fill(dist.begin(), dist.end(), Far);
        std::vector<int> queue{from};
        dist[static_cast<std::size_t>(from)] = 0;
        for (std::size_t q = 0; q < queue.size(); ++q)
            for (int to : next[static_cast<std::size_t>(queue[q])])
                if (dist[static_cast<std::size_t>(to)] == Far) {
                    dist[static_cast<std::size_t>(to)] = dist[static_cast<std::size_t>(queue[q])] + 1;
                    queue.push_back(to);
                }
        for (int target = 0; target < cells; ++target) {
            const int label = goal == TGoal::Pictures ? target : target / geometry.Cols();
            int& d = k.Dist[static_cast<std::size_t>(from * k.Labels + label)];
            d = std::min(d, dist[static_cast<std::size_t>(target)]);
        }
    }
}

void BuildNear(const TGeometry& geometry, TGoal goal, TBoardKnowledge& k) {
    std::vector<TLabels> layer{SolvedLabels(geometry, goal)};
    k.Near.Put(k.Key(layer[0]), 0);
    for (int depth = 0; !layer.empty(); ++depth) {
        k.NearDepth = depth;
        if (k.Near.Size() + layer.size() * geometry.Moves().size() / 2 > NearTableSize)
            break;  // the next layer would not fit whole
        std::vector<TLabels> next;
        for (const TLabels& labels : layer) {
            const std::uint64_t key = k.Key(labels);
            for (const TMoveEffect& effect : geometry.Moves()) {
                std::uint64_t childKey = key;
                for (std::size_t c = 0; c < effect.To.size(); ++c)
                    childKey ^= k.KeyPart(effect.To[c], labels[effect.To[c]]) ^
                                k.KeyPart(effect.To[c], labels[effect.From[c]]);
                if (k.Near.Put(childKey, depth + 1)) {
                    next.push_back(labels);
                    Apply(effect, next.back());
                }
            }
        }
        layer = std::move(next);
    }
}

// The group of a click: both clicks of one button, or one exchange.
int GroupOf(const TGeometry& geometry, int move) {
    const TMove& m = geometry.Moves()[static_cast<std::size_t>(move)].Move;
    if (m.Kind == TMove::TKind::Swap)
        return 1000 + move;
    return m.Row * 64 + m.Col;
}

void BuildSteps(const TGeometry& geometry, TBoardKnowledge& k) {
    const auto& moves = geometry.Moves();
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const int move = static_cast<int>(m);
        k.ClickSteps.push_back({moves[m].From, moves[m].To, 1, {move}, GroupOf(geometry, move), k.Inverse[m]});
        if (moves[m].Move.Kind == TMove::TKind::Turn && moves[m].Move.Button == TMouse::Left)
            continue;  // each turn is reached from the right click
        const int order = OrderOf(geometry, moves[m]);
        const int back = k.Inverse[m] >= 0 ? k.Inverse[m] : move;
        if (order == 0) {  // a group that never comes round: single clicks only
            k.TurnSteps.push_back(k.ClickSteps.back());
            k.TurnSteps.push_back(k.ClickSteps[static_cast<std::size_t>(back)]);
            continue;
        }
        TPosition turned(geometry.Rows(), geometry.Cols());
        for (int clicks = 1; clicks < order; ++clicks) {
            ApplyEffect(moves[m], turned);
            TSearchStep step;
            for (int cell = 0; cell < turned.Size(); ++cell)
                if (turned.Home(cell) != cell) {
                    step.From.push_back(static_cast<std::uint8_t>(turned.Home(cell)));
                    step.To.push_back(static_cast<std::uint8_t>(cell));
                }
            const bool forward = clicks <= order / 2;
            step.Cost = forward ? clicks : order - clicks;
            step.Clicks.assign(static_cast<std::size_t>(step.Cost), forward ? move : back);
            step.Group = GroupOf(geometry, move);
            k.TurnSteps.push_back(std::move(step));
        }
    }
}

std::shared_ptr<const TBoardKnowledge> Learn(const TGeometry& geometry, TGoal goal) {
    auto k = std::make_shared<TBoardKnowledge>();
    k->Cells = geometry.Rows() * geometry.Cols();
    k->Labels = goal == TGoal::Pictures ? k->Cells : geometry.Rows();
    BuildDistances(geometry, goal, *k);
    std::uint64_t seed = 0x5A17C0DEULL;
    k->Zobrist.resize(static_cast<std::size_t>(k->Cells * k->Labels));
    for (std::uint64_t& key : k->Zobrist)
        key = SplitMix(seed);
    const auto& moves = geometry.Moves();
    for (std::size_t m = 0; m < moves.size(); ++m) {
        k->MostMoved = std::max(k->MostMoved, static_cast<int>(moves[m].To.size()));
        k->Inverse.push_back(-1);
        for (std::size_t other = 0; other < moves.size(); ++other)
            if (moves[other].Move == moves[m].Move.Undone())
                k->Inverse[m] = static_cast<int>(other);  // an exchange undoes itself
    }
    BuildSteps(geometry, *k);
    BuildNear(geometry, goal, *k);
    return k;
}

// The same board is solved again after every move the player makes, so what
// was learnt of it is kept (for the last few boards), shared between threads.
TKept<TBoardKnowledge>& KeptKnowledge() {
    static TKept<TBoardKnowledge> kept;
    return kept;
}

std::shared_ptr<const TBoardKnowledge> KnowledgeOf(const TGeometry& geometry, TGoal goal) {
    return KeptKnowledge().Get(SignatureOf(geometry, 0x2545F4914F6CDD1DULL ^ static_cast<std::uint64_t>(goal)),
                               [&] { return Learn(geometry, goal); });
}

// A layered beam search: every layer keeps the `width` children that look
// nearest to solved by the sum over contents of their own shortest way
// home. That distance follows the groups' real shape, so families whose
// groups reach far (slanted rings) are measured as the player's clicks
// measure them, not by the plain count of misplaced contents. A child that
// lands in the table near solved, or on the known way, ends there.
class TBeam {
public:
    TBeam(const TGeometry& geometry, TGoal goal) : Geometry(geometry), Goal(goal), K(KnowledgeOf(geometry, goal)) {}

    const TBoardKnowledge& Knowledge() const { return *K; }

    // A known way to the goal, as move indices from the start.
    void Know(const TLabels& start, const std::vector<int>& moves) {
        KnownMoves = moves;
        std::vector<std::uint64_t> keys{K->Key(start)};
        TLabels labels = start;
        for (int m : moves) {
            Apply(Geometry.Moves()[static_cast<std::size_t>(m)], labels);
            keys.push_back(K->Key(labels));
        }
        // Backwards, so a position met twice keeps its nearer-to-solved place.
        const int length = static_cast<int>(moves.size());
        for (int k = length; k >= 0; --k)
            Known.Put(keys[static_cast<std::size_t>(k)], length - k);
    }

    // Searches with the beam width, a click or a whole turn a step; `best`
    // (moves from the start) is replaced by anything shorter found. False
    // when the clock ran out.
    bool Run(const TLabels& start, int width, bool turns, std::vector<int>& best, bool& haveBest, TClock& clock);

private:
    struct TChild {
        int H;
        std::uint64_t Key;
        int Parent;
        int Step;
    };
    struct TTrail {
        int Parent;
        int Step;
    };

    // The clicks from the start to the node `index` of layer `depth`.
    std::vector<int> PathTo(const std::vector<TSearchStep>& steps, const std::vector<std::vector<TTrail>>& layers,
                            int depth, int index) const;
    // From a position in the table near solved, the moves down to solved.
    void Descend(TLabels labels, int distance, std::vector<int>& path) const;

    const TGeometry& Geometry;
    TGoal Goal;
    std::shared_ptr<const TBoardKnowledge> K;
    TKeyMap Known;
    std::vector<int> KnownMoves;
};

std::vector<int> TBeam::PathTo(const std::vector<TSearchStep>& steps, const std::vector<std::vector<TTrail>>& layers,
                               int depth, int index) const {
    std::vector<int> taken;
    for (int d = depth; d > 0; --d) {
        const TTrail& trail = layers[static_cast<std::size_t>(d)][static_cast<std::size_t>(index)];
        taken.push_back(trail.Step);
        index = trail.Parent;
    }
    std::vector<int> path;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        const auto& clicks = steps[static_cast<std::size_t>(*it)].Clicks;
        path.insert(path.end(), clicks.begin(), clicks.end());
    }
    return path;
}

void TBeam::Descend(TLabels labels, int distance, std::vector<int>& path) const {
    const auto& moves = Geometry.Moves();
    for (; distance > 0; --distance)
        for (std::size_t m = 0; m < moves.size(); ++m) {
            TLabels child = labels;
            Apply(moves[m], child);
            if (K->Near.Find(K->Key(child)) == distance - 1) {
                path.push_back(static_cast<int>(m));
                labels = child;
                break;
            }
        }
}

bool TBeam::Run(const TLabels& start, int width, bool turns, std::vector<int>& best, bool& haveBest, TClock& clock) {
    const TBoardKnowledge& k = *K;
    const std::vector<TSearchStep>& steps = turns ? k.TurnSteps : k.ClickSteps;
    // Without a known answer the search still ends: no sensible answer on
    // these boards comes near this many moves.
    constexpr int Deepest = 4000;
    const auto limit = [&] { return haveBest ? static_cast<int>(best.size()) : Deepest; };
    // Only a position this near by the estimate can be in the table.
    const int nearEnough = (k.NearDepth + 1) * k.MostMoved;

    std::vector<TLabels> layer{start};
    std::vector<int> layerH{k.Estimate(start)}, layerClicks{0}, lastStep{-1};
    std::vector<std::vector<TTrail>> layers(1);
    TKeyMap seen;
    seen.Put(k.Key(start), 0);
    std::vector<TChild> children;
    std::int64_t pending = 0;

    for (int depth = 0; !layer.empty() && depth < Deepest; ++depth) {
        children.clear();
        for (int i = 0; i < static_cast<int>(layer.size()); ++i) {
            const TLabels& labels = layer[static_cast<std::size_t>(i)];
            const std::uint64_t key = k.Key(labels);
            const int last = lastStep[static_cast<std::size_t>(i)];
            const int clicks = layerClicks[static_cast<std::size_t>(i)];
            pending += static_cast<std::int64_t>(steps.size());
            if (i % 64 == 63) {
                if (clock.Spent(pending))
                    return false;
                pending = 0;
            }
            for (int s = 0; s < static_cast<int>(steps.size()); ++s) {
                const TSearchStep& step = steps[static_cast<std::size_t>(s)];
                // A click never undoes the one before; a turn never follows
                // another turn of its own group, which would be one turn.
                if (last >= 0 && (turns ? steps[static_cast<std::size_t>(last)].Group == step.Group
                                        : steps[static_cast<std::size_t>(last)].Undo == s))
                    continue;
                int h = layerH[static_cast<std::size_t>(i)];
                std::uint64_t childKey = key;
                for (std::size_t c = 0; c < step.To.size(); ++c) {
                    const int to = step.To[c];
                    const int moved = labels[step.From[c]];
                    const int was = labels[static_cast<std::size_t>(to)];
                    h += k.Distance(to, moved) - k.Distance(to, was);
                    childKey ^= k.KeyPart(to, was) ^ k.KeyPart(to, moved);
                }
                const int childClicks = clicks + step.Cost;
                // Each moved content comes at most one cell nearer per click.
                int lower = (h + k.MostMoved - 1) / k.MostMoved;
                if (h < nearEnough) {
                    const int near = k.Near.Find(childKey);
                    if (near >= 0 && childClicks + near < limit()) {
                        best = PathTo(steps, layers, depth, i);
                        best.insert(best.end(), step.Clicks.begin(), step.Clicks.end());
                        TLabels child = labels;
                        for (std::size_t c = 0; c < step.To.size(); ++c)
                            child[step.To[c]] = labels[step.From[c]];
                        Descend(child, near, best);
                        haveBest = true;
                    }
                    lower = near >= 0 ? near : std::max(lower, k.NearDepth + 1);
                }
                if (childClicks + lower >= limit())
                    continue;
                children.push_back({h, childKey, i, s});
            }
        }
        if (clock.Spent(pending))
            return false;
        pending = 0;

        // The nearest children first; the key breaks ties as a fair coin would.
        // Sorting only what can be kept: on wide beams a full sort of the
        // children would cost more than making them.
        const auto nearer = [](const TChild& a, const TChild& b) { return a.H != b.H ? a.H < b.H : a.Key < b.Key; };
        const std::size_t keep = std::min(children.size(), static_cast<std::size_t>(width) * 3);
        const auto kept = children.begin() + static_cast<std::ptrdiff_t>(keep);
        if (kept != children.end())
            std::nth_element(children.begin(), kept, children.end(), nearer);
        std::sort(children.begin(), kept, nearer);
        std::vector<TLabels> nextLayer;
        std::vector<int> nextH, nextClicks, nextLast;
        std::vector<TTrail> trails;
        for (std::size_t c = 0; c < keep && static_cast<int>(nextLayer.size()) < width; ++c) {
            const TChild& child = children[c];
            if (!seen.Put(child.Key, 0))
                continue;
            const TSearchStep& step = steps[static_cast<std::size_t>(child.Step)];
            const int childClicks = layerClicks[static_cast<std::size_t>(child.Parent)] + step.Cost;
            // Looked up only for the kept children: a way that joins the known
            // one further on, then follows it.
            if (const int rest = Known.Find(child.Key); rest >= 0 && childClicks + rest < limit()) {
                std::vector<int> path = PathTo(steps, layers, depth, child.Parent);
                path.insert(path.end(), step.Clicks.begin(), step.Clicks.end());
                path.insert(path.end(), KnownMoves.end() - rest, KnownMoves.end());
                best = std::move(path);
            }
            const TLabels& parent = layer[static_cast<std::size_t>(child.Parent)];
            TLabels labels = parent;
            for (std::size_t c = 0; c < step.To.size(); ++c)
                labels[step.To[c]] = parent[step.From[c]];
            nextLayer.push_back(labels);
            nextH.push_back(child.H);
            nextClicks.push_back(childClicks);
            nextLast.push_back(child.Step);
            trails.push_back({child.Parent, child.Step});
        }
        layer = std::move(nextLayer);
        layerH = std::move(nextH);
        layerClicks = std::move(nextClicks);
        lastStep = std::move(nextLast);
        layers.push_back(std::move(trails));
        // The estimate leads well from afar and poorly near the end, where
        // three-cycles finish cheaply: now and then the nearest position of
        // the layer is finished that way.
        if (!layer.empty() && (depth + 1) % FinishEvery == 0) {
            const TBuilt finish = BuildByCycles(Geometry, layer[0].data(), Goal);
            if (clock.Spent(FinishWork))
                return false;
            if (finish.Reason == TReason::None &&
                layerClicks[0] + static_cast<int>(finish.Moves.size()) < limit()) {
                best = PathTo(steps, layers, depth + 1, 0);
                best.insert(best.end(), finish.Moves.begin(), finish.Moves.end());
                haveBest = true;
            }
        }
    }
    return true;
}

// ---- swap play: an answer built cell by cell --------------------------------

// Fills the cells one at a time, each time one whose loss leaves the cells
// still to fill connected (the last cell a breadth-first walk reaches), by
// walking the nearest content it wants there along a shortest path of
// exchanges. Never short, always an answer when the pattern connects the
// board, so swap play has a known answer even without a history.
bool BuildBySwaps(const TGeometry& geometry, const TPosition& start, TGoal goal, std::vector<int>& out) {
    const int cells = geometry.Rows() * geometry.Cols();
    std::vector<std::vector<std::pair<int, int>>> links(static_cast<std::size_t>(cells));  // (cell, move)
    const auto& moves = geometry.Moves();
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const int a = moves[m].From[0], b = moves[m].From[1];
        links[static_cast<std::size_t>(a)].emplace_back(b, static_cast<int>(m));
        links[static_cast<std::size_t>(b)].emplace_back(a, static_cast<int>(m));
    }
    TLabels labels = LabelsOf(start, goal);
    std::vector<bool> open(static_cast<std::size_t>(cells), true);

    // Breadth-first over the open cells from `from`; fills the way back.
    const auto walk = [&](int from, std::vector<int>& order, std::vector<std::pair<int, int>>& back) {
        back.assign(static_cast<std::size_t>(cells), {-1, -1});
        order.assign(1, from);
        back[static_cast<std::size_t>(from)] = {from, -1};
        for (std::size_t k = 0; k < order.size(); ++k)
            for (const auto& [next, move] : links[static_cast<std::size_t>(order[k])])
                if (open[static_cast<std::size_t>(next)] && back[static_cast<std::size_t>(next)].first < 0) {
                    back[static_cast<std::size_t>(next)] = {order[k], move};
                    order.push_back(next);
                }
    };
    std::vector<int> order;
    std::vector<std::pair<int, int>> back;
    for (int left = cells; left > 0; --left) {
        const int root = static_cast<int>(std::find(open.begin(), open.end(), true) - open.begin());
        walk(root, order, back);
        const int target = order.back();
        const int want = goal == TGoal::Pictures ? target : target / geometry.Cols();
        walk(target, order, back);
        const auto found = std::find_if(order.begin(), order.end(),
                                        [&](int cell) { return labels[static_cast<std::size_t>(cell)] == want; });
        if (found == order.end())
            return false;  // what belongs here cannot get here
        for (int at = *found; at != target;) {
            const auto [towards, move] = back[static_cast<std::size_t>(at)];
            std::swap(labels[static_cast<std::size_t>(at)], labels[static_cast<std::size_t>(towards)]);
            out.push_back(move);
            at = towards;
        }
        open[static_cast<std::size_t>(target)] = false;
    }
    return true;
}

// The caller's answer as move indices, shortened, cut where it first solves;
// false when it does not solve the position at all.
bool CheckKnown(const TGeometry& geometry, const TPosition& start, TGoal goal, const std::vector<TMove>& known,
                std::vector<int>& out) {
    const bool pictures = goal == TGoal::Pictures;
    for (const std::vector<TMove>& tried : {Simplify(geometry, known), known}) {
        out.clear();
        TPosition position = start;
        for (const TMove& move : tried) {
            const TMoveEffect* effect = geometry.Find(move);
            if (!effect)
                break;
            ApplyEffect(*effect, position);
            out.push_back(static_cast<int>(effect - geometry.Moves().data()));
            if (position.IsSolved(pictures))
                return true;
        }
    }
    out.clear();
    return false;
}

}  // namespace

void Prepare(const TGeometry& geometry, TGoal goal) {
    KnowledgeOf(geometry, goal);
    PrepareCycles(geometry);
}

void ForgetBoards() {
    KeptKnowledge().Forget();
    ForgetCycles();
}

const char* ReasonText(TReason reason) {
    switch (reason) {
    case TReason::None: return "none";
    case TReason::Untouched: return "a cell no group touches holds a piece of another cell";
    case TReason::Unreachable: return "a piece can never reach the cells where it belongs";
    case TReason::Parity: return "every move is even and the position is odd";
    case TReason::NotFound: return "no answer found";
    }
    return "";
}

TAnswer Solve(const TGeometry& geometry, const TPosition& start, TGoal goal, const std::vector<TMove>& known,
              const TLimits& limits) {
    TAnswer answer;
    const bool pictures = goal == TGoal::Pictures;
    if (start.Size() == 0 || start.Rows() != geometry.Rows() || start.Cols() != geometry.Cols())
        return answer;
    if (start.IsSolved(pictures)) {
        answer.Solved = true;
        return answer;
    }
    TClock clock(limits);
    TBeam beam(geometry, goal);
    std::vector<int> best;
    bool haveBest = CheckKnown(geometry, start, goal, known, best);
    // An answer of the board's own, whatever the history: the bound the
    // search must beat when it is shorter than the known one.
    const TLabels labels = LabelsOf(start, goal);
    const TBuilt built = BuildByCycles(geometry, labels.data(), goal);
    if (built.Reason != TReason::None && built.Reason != TReason::NotFound && !haveBest) {
        answer.Reason = built.Reason;
        return answer;
    }
    if (built.Reason == TReason::None) {
        std::vector<TMove> moves;
        for (int m : built.Moves)
            moves.push_back(geometry.Moves()[static_cast<std::size_t>(m)].Move);
        std::vector<int> own;
        if (CheckKnown(geometry, start, goal, moves, own) && (!haveBest || own.size() < best.size())) {
            best = std::move(own);
            haveBest = true;
        }
    }
    if (!haveBest && geometry.Swaps() && !(haveBest = BuildBySwaps(geometry, start, goal, best)))
        best.clear();
    if (haveBest)
        beam.Know(labels, best);
    clock.StartPace();

    // A narrow beam first, which answers at once; then the widest beam the
    // rest of the budget pays for, as wider beams answer better. What is left
    // after that goes to a beam that takes whole turns a step: it sees past
    // the places a turn passes on its way, and now and then that pays.
    const auto widest = [&](std::size_t stepCount, int narrowest) {
        const std::int64_t perWidth =
            static_cast<std::int64_t>(stepCount) * (haveBest ? static_cast<std::int64_t>(best.size()) : 400);
        int width = 0;
        for (int w = narrowest; w <= (1 << 16) && static_cast<std::int64_t>(w) * perWidth <= clock.WorkLeft(); w *= 2)
            width = w;
        return width;
    };
    const TBoardKnowledge& k = beam.Knowledge();
    // Beams twice as wide each time; when two in a row find nothing
    // shorter, a wider one rarely does, and the answer comes at once.
    bool inTime = beam.Run(labels, 16, false, best, haveBest, clock);
    for (int width = 32, fruitless = 0; inTime && fruitless < 2 && widest(k.ClickSteps.size(), width) >= width;
         width *= 2) {
        const std::size_t before = haveBest ? best.size() : SIZE_MAX;
        inTime = beam.Run(labels, width, false, best, haveBest, clock);
        fruitless = haveBest && best.size() < before ? 0 : fruitless + 1;
    }
    if (inTime) {
        if (const int width = widest(k.TurnSteps.size(), 16); width > 0)
            beam.Run(labels, width, true, best, haveBest, clock);
    }

    // Keys can clash, however rarely; an answer is only given once replayed.
    const auto solves = [&](const std::vector<int>& moves) {
        TPosition position = start;
        for (int m : moves)
            ApplyEffect(geometry.Moves()[static_cast<std::size_t>(m)], position);
        return position.IsSolved(pictures);
    };
    if (haveBest && !solves(best))
        haveBest = CheckKnown(geometry, start, goal, known, best);

    answer.Cancelled = clock.Cancelled;
    answer.Solved = haveBest;
    if (!haveBest)
        answer.Reason = built.Reason == TReason::None ? TReason::NotFound : built.Reason;
    if (haveBest)
        for (int m : best)
            answer.Moves.push_back(geometry.Moves()[static_cast<std::size_t>(m)].Move);
    return answer;
}

std::vector<TMove> Simplify(const TGeometry& geometry, const std::vector<TMove>& moves) {
    const TTurners turners(geometry);
    std::vector<TMove> result = moves;
    // A vanished run can bring two runs of one button together; a few passes
    // gather those too.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<TMove> shorter = SimplifyOnce(turners, result);
        const bool same = shorter.size() == result.size();
        result = std::move(shorter);
        if (same)
            break;
    }
    return result;
}

std::vector<TMove> Reversed(const TGeometry& geometry, const std::vector<TMove>& history) {
    std::vector<TMove> back;
    back.reserve(history.size());
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        back.push_back(it->Undone());
    return Simplify(geometry, back);
}

}  // namespace Solver
