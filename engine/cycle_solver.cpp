#include "engine/cycle_solver.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <utility>

#include "engine/solver.h"

namespace Solver {
namespace {

using TPerm = std::vector<int>;  // TPerm[cell]: where the content of cell goes
constexpr std::uint16_t Unreached = 0xFFFF;

// Longest three-cycle word worth keeping as a base; longer ones only come
// from powers of commutators and are never needed on these boards.
constexpr int LongestBase = 48;
// Commutators tried again with every turn when the plain ones cycle too few.
constexpr std::size_t SecondRound = 32;

struct TBaseCycle {
    std::vector<int> Word;
    int A = 0, B = 0, D = 0;  // the content of A goes to B, of B to D, of D to A
};

// What is known of a board's moves, whatever the goal: each move as a
// permutation, the three-cycles found among its commutators, and for every
// ordered triple of cells the cheapest way to cycle exactly those three.
struct TCycles {
    int Cells = 0;
    std::vector<TPerm> Dest;  // [move][cell]
    std::vector<TPerm> Src;   // [move][cell]: the cell whose content arrives
    std::vector<std::vector<int>> Touched;  // [move]: the cells it changes
    std::vector<int> Inverse;
    std::vector<bool> Odd;
    std::vector<int> Orbit;  // a representative cell for each cell's orbit
    std::vector<int> Order;  // the order cells are filled in
    std::vector<TBaseCycle> Bases;
    // Per ordered triple (x, y, z) as x*Cells*Cells + y*Cells + z.
    std::vector<std::uint16_t> Cost;
    std::vector<std::int16_t> Via;  // the move that leads to the triple, or -1 at a base
    std::vector<std::int16_t> Base;

    int Triple(int x, int y, int z) const { return (x * Cells + y) * Cells + z; }
    // A cycle is the same from any of its three cells: it is kept under the
    // rotation that starts at its smallest cell.
    int Canonical(int x, int y, int z) const {
        if (y < x && y < z)
            return Triple(y, z, x);
        if (z < x && z < y)
            return Triple(z, x, y);
        return Triple(x, y, z);
    }
    std::uint16_t CostOf(int x, int y, int z) const { return Cost[static_cast<std::size_t>(Canonical(x, y, z))]; }
    std::vector<std::uint8_t> FlatSrc;  // [move * Cells + cell]

    // The moves that cycle x to y, y to z and z to x: a conjugate of a base.
    std::vector<int> Word(int x, int y, int z) const {
        std::vector<int> prefix;
        int t = Canonical(x, y, z);
        x = t / (Cells * Cells);
        y = t / Cells % Cells;
        z = t % Cells;
        while (Via[static_cast<std::size_t>(t)] >= 0) {
            const int m = Via[static_cast<std::size_t>(t)];
            prefix.push_back(m);
            const TPerm& d = Dest[static_cast<std::size_t>(m)];
            x = d[static_cast<std::size_t>(x)];
            y = d[static_cast<std::size_t>(y)];
            z = d[static_cast<std::size_t>(z)];
            t = Canonical(x, y, z);
        }
        std::vector<int> word = prefix;
        const auto& base = Bases[static_cast<std::size_t>(Base[static_cast<std::size_t>(t)])].Word;
        word.insert(word.end(), base.begin(), base.end());
        for (auto it = prefix.rbegin(); it != prefix.rend(); ++it)
            word.push_back(Inverse[static_cast<std::size_t>(*it)]);
        return word;
    }
};

TPerm Identity(int cells) {
    TPerm p(static_cast<std::size_t>(cells));
    std::iota(p.begin(), p.end(), 0);
    return p;
}

TPerm PermOf(const TCycles& c, const std::vector<int>& word) {
    TPerm p = Identity(c.Cells);
    for (int m : word)
        for (int& at : p)
            at = c.Dest[static_cast<std::size_t>(m)][static_cast<std::size_t>(at)];
    return p;
}

std::vector<int> InverseWord(const TCycles& c, const std::vector<int>& word) {
    std::vector<int> back;
    for (auto it = word.rbegin(); it != word.rend(); ++it)
        back.push_back(c.Inverse[static_cast<std::size_t>(*it)]);
    return back;
}

// The power of p that leaves a single three-cycle (the other cycles being of
// lengths prime to three, which the power clears), or 0 when there is none.
int ThreeCycleExponent(const TPerm& p, std::vector<char>& seen) {
    seen.assign(p.size(), 0);
    int threes = 0, power = 1;
    for (std::size_t cell = 0; cell < p.size(); ++cell) {
        if (seen[cell] || p[cell] == static_cast<int>(cell))
            continue;
        int length = 0;
        for (std::size_t at = cell; !seen[at]; at = static_cast<std::size_t>(p[at])) {
            seen[at] = 1;
            ++length;
        }
        if (length == 3)
            ++threes;
        else if (length % 3 == 0)
            return 0;
        else
            power = std::lcm(power, length);
    }
    return threes == 1 ? power : 0;
}

// The word made `power` times over as a base cycle, or empty when too long.
TBaseCycle PowerBase(const TCycles& c, const std::vector<int>& word, int power) {
    TBaseCycle base;
    if (static_cast<int>(word.size()) * power > LongestBase)
        return base;
    for (int k = 0; k < power; ++k)
        base.Word.insert(base.Word.end(), word.begin(), word.end());
    const TPerm q = PermOf(c, base.Word);
    for (int cell = 0; cell < c.Cells; ++cell)
        if (q[static_cast<std::size_t>(cell)] != cell) {
            base.A = cell;
            break;
        }
    base.B = q[static_cast<std::size_t>(base.A)];
    base.D = q[static_cast<std::size_t>(base.B)];
    return base;
}

void FindBases(TCycles& c, const TGeometry& geometry) {
    // Every turn of every group, made the short way.
    std::vector<std::vector<int>> turns;
    std::vector<int> turnGroup;
    const auto& moves = geometry.Moves();
    const TPerm identity = Identity(c.Cells);
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const int back = c.Inverse[m];
        if (back >= 0 && back < static_cast<int>(m) && moves[m].Move.Kind == TMove::TKind::Turn)
            continue;  // each group once
        int order = 1;
        for (std::vector<int> w{static_cast<int>(m)}; PermOf(c, w) != identity && order < 64; w.push_back(static_cast<int>(m)))
            ++order;
        for (int k = 1; k < order; ++k) {
            // The short way round: k clicks forward or (order - k) back.
            if (order - k < k && back >= 0)
                turns.emplace_back(static_cast<std::size_t>(order - k), back);
            else
                turns.emplace_back(static_cast<std::size_t>(k), static_cast<int>(m));
            turnGroup.push_back(static_cast<int>(m));
        }
    }
    std::vector<std::vector<bool>> touches(turns.size(), std::vector<bool>(static_cast<std::size_t>(c.Cells)));
    for (std::size_t k = 0; k < turns.size(); ++k)
        for (int cell : c.Touched[static_cast<std::size_t>(turnGroup[k])])
            touches[k][static_cast<std::size_t>(cell)] = true;
    const auto share = [&](std::size_t a, std::size_t b) {
        for (int cell = 0; cell < c.Cells; ++cell)
            if (touches[a][static_cast<std::size_t>(cell)] && touches[b][static_cast<std::size_t>(cell)])
                return true;
        return false;
    };
    const auto commutator = [&](const std::vector<int>& x, const std::vector<int>& y) {
        std::vector<int> word = x;
        word.insert(word.end(), y.begin(), y.end());
        const std::vector<int> backX = InverseWord(c, x), backY = InverseWord(c, y);
        word.insert(word.end(), backX.begin(), backX.end());
        word.insert(word.end(), backY.begin(), backY.end());
        return word;
    };
    // Commutators that move few cells, for a second round on boards whose
    // groups overlap too much for a plain commutator to cycle three cells.
    std::vector<std::pair<std::vector<int>, std::vector<bool>>> small;
    // The turns as permutations, so a commutator costs four lookups a cell.
    std::vector<TPerm> perm, back;
    for (const auto& word : turns) {
        perm.push_back(PermOf(c, word));
        back.push_back(perm.back());
        for (int cell = 0; cell < c.Cells; ++cell)
            back.back()[static_cast<std::size_t>(perm.back()[static_cast<std::size_t>(cell)])] = cell;
    }
    TPerm p(static_cast<std::size_t>(c.Cells));
    std::vector<char> seen;
    for (std::size_t a = 0; a < turns.size(); ++a)
        for (std::size_t b = 0; b < turns.size(); ++b) {
            if (turnGroup[a] == turnGroup[b] || !share(a, b))
                continue;
            for (std::size_t cell = 0; cell < p.size(); ++cell)
                p[cell] = back[b][static_cast<std::size_t>(back[a][static_cast<std::size_t>(perm[b][static_cast<std::size_t>(perm[a][cell])])])];
            if (const int power = ThreeCycleExponent(p, seen); power > 0) {
                if (TBaseCycle base = PowerBase(c, commutator(turns[a], turns[b]), power); !base.Word.empty())
                    c.Bases.push_back(std::move(base));
                continue;
            }
            std::vector<bool> moved(p.size());
            int count = 0;
            for (std::size_t cell = 0; cell < p.size(); ++cell)
                count += moved[cell] = p[cell] != static_cast<int>(cell);
            if (count > 0 && count <= 6 && 2 * (turns[a].size() + turns[b].size()) <= 12)
                small.emplace_back(commutator(turns[a], turns[b]), std::move(moved));
        }
    // The shortest few are plenty: each gives many cycles with the turns.
    std::stable_sort(small.begin(), small.end(),
                     [](const auto& x, const auto& y) { return x.first.size() < y.first.size(); });
    if (small.size() > SecondRound)
        small.resize(SecondRound);
    if (c.Bases.size() < SecondRound)
        for (const auto& [g, moved] : small)
            for (std::size_t z = 0; z < turns.size(); ++z) {
                int common = 0;
                for (int cell : c.Touched[static_cast<std::size_t>(turnGroup[z])])
                    common += moved[static_cast<std::size_t>(cell)];
                if (common == 0)
                    continue;
                const std::vector<int> word = commutator(g, turns[z]);
                if (const int power = ThreeCycleExponent(PermOf(c, word), seen); power > 0)
                    if (TBaseCycle base = PowerBase(c, word, power); !base.Word.empty())
                        c.Bases.push_back(std::move(base));
            }
    // Each cycle once, by its cheapest word; its inverse comes with it.
    std::sort(c.Bases.begin(), c.Bases.end(),
              [](const TBaseCycle& x, const TBaseCycle& y) { return x.Word.size() < y.Word.size(); });
    std::vector<TBaseCycle> kept;
    std::vector<bool> have(static_cast<std::size_t>(c.Cells * c.Cells * c.Cells), false);
    for (TBaseCycle& base : c.Bases)
        for (int turn = 0; turn < 2; ++turn) {
            TBaseCycle b = base;
            if (turn == 1) {
                b.Word = InverseWord(c, base.Word);
                std::swap(b.B, b.D);
            }
            // A cycle is the same from any of its three cells.
            const int rotations[3] = {c.Triple(b.A, b.B, b.D), c.Triple(b.B, b.D, b.A), c.Triple(b.D, b.A, b.B)};
            if (have[static_cast<std::size_t>(rotations[0])])
                continue;
            for (int r : rotations)
                have[static_cast<std::size_t>(r)] = true;
            kept.push_back(std::move(b));
        }
    c.Bases = std::move(kept);
}

// Cheapest conjugates first: a way u round a base costs the base and twice u.
void FillTable(TCycles& c) {
    const std::size_t size = static_cast<std::size_t>(c.Cells) * static_cast<std::size_t>(c.Cells * c.Cells);
    c.Cost.assign(size, Unreached);
    c.Via.assign(size, -1);
    c.Base.assign(size, -1);
    std::vector<std::vector<int>> buckets;
    const auto put = [&](int triple, int cost) {
        if (static_cast<std::size_t>(cost) >= buckets.size())
            buckets.resize(static_cast<std::size_t>(cost) + 1);
        buckets[static_cast<std::size_t>(cost)].push_back(triple);
    };
    for (std::size_t b = 0; b < c.Bases.size(); ++b) {
        const TBaseCycle& base = c.Bases[b];
        const int cost = static_cast<int>(base.Word.size());
        if (const int t = c.Canonical(base.A, base.B, base.D); cost < c.Cost[static_cast<std::size_t>(t)]) {
                c.Cost[static_cast<std::size_t>(t)] = static_cast<std::uint16_t>(cost);
                c.Base[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(b);
                put(t, cost);
            }
    }
    const int cells = c.Cells;
    for (std::size_t cost = 0; cost < buckets.size(); ++cost)
        for (std::size_t k = 0; k < buckets[cost].size(); ++k) {
            const int t = buckets[cost][k];
            if (c.Cost[static_cast<std::size_t>(t)] != cost)
                continue;
            const int x = t / (cells * cells), y = t / cells % cells, z = t % cells;
            const int next = static_cast<int>(cost) + 2;
            const std::uint8_t* s = c.FlatSrc.data();
            for (std::size_t m = 0; m < c.Src.size(); ++m, s += cells) {
                const int to = c.Canonical(s[x], s[y], s[z]);
                if (next < c.Cost[static_cast<std::size_t>(to)]) {
                    c.Cost[static_cast<std::size_t>(to)] = static_cast<std::uint16_t>(next);
                    c.Via[static_cast<std::size_t>(to)] = static_cast<std::int16_t>(m);
                    c.Base[static_cast<std::size_t>(to)] = c.Base[static_cast<std::size_t>(t)];
                    put(to, next);
                }
            }
        }
}

// Cells whose groups are fewest go first, so the groups that stay free of
// finished cells last longest.
void FindOrder(TCycles& c) {
    std::vector<bool> done(static_cast<std::size_t>(c.Cells), false);
    std::vector<bool> freeMove(c.Touched.size(), true);
    for (int step = 0; step < c.Cells; ++step) {
        int best = -1, bestCount = 0;
        for (int cell = 0; cell < c.Cells; ++cell) {
            if (done[static_cast<std::size_t>(cell)])
                continue;
            int count = 0;
            for (std::size_t m = 0; m < c.Touched.size(); ++m)
                if (freeMove[m] && std::find(c.Touched[m].begin(), c.Touched[m].end(), cell) != c.Touched[m].end())
                    ++count;
            if (best < 0 || count < bestCount) {
                best = cell;
                bestCount = count;
            }
        }
        done[static_cast<std::size_t>(best)] = true;
        c.Order.push_back(best);
        for (std::size_t m = 0; m < c.Touched.size(); ++m)
            if (std::find(c.Touched[m].begin(), c.Touched[m].end(), best) != c.Touched[m].end())
                freeMove[m] = false;
    }
}

std::shared_ptr<const TCycles> Learn(const TGeometry& geometry) {
    auto c = std::make_shared<TCycles>();
    c->Cells = geometry.Rows() * geometry.Cols();
    const auto& moves = geometry.Moves();
    std::vector<int> root = Identity(c->Cells);
    const auto find = [&](int x) {
        while (root[static_cast<std::size_t>(x)] != x)
            x = root[static_cast<std::size_t>(x)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(x)])];
        return x;
    };
    for (std::size_t m = 0; m < moves.size(); ++m) {
        TPerm dest = Identity(c->Cells), src = Identity(c->Cells);
        std::vector<int> touched;
        for (std::size_t k = 0; k < moves[m].To.size(); ++k) {
            dest[moves[m].From[k]] = moves[m].To[k];
            src[moves[m].To[k]] = moves[m].From[k];
            touched.push_back(moves[m].To[k]);
            root[static_cast<std::size_t>(find(moves[m].From[k]))] = find(moves[m].To[k]);
        }
        // A move's sign: each cycle of length L is L - 1 exchanges.
        std::vector<bool> seen(dest.size(), false);
        int exchanges = 0;
        for (int cell = 0; cell < c->Cells; ++cell)
            for (int at = cell, length = 0; !seen[static_cast<std::size_t>(at)]; at = dest[static_cast<std::size_t>(at)]) {
                seen[static_cast<std::size_t>(at)] = true;
                if (length++ > 0)
                    ++exchanges;
            }
        c->Dest.push_back(std::move(dest));
        c->Src.push_back(std::move(src));
        c->Touched.push_back(std::move(touched));
        c->Odd.push_back(exchanges % 2 == 1);
        const TMoveEffect* back = geometry.Find(moves[m].Move.Undone());
        c->Inverse.push_back(back ? static_cast<int>(back - moves.data()) : -1);
    }
    for (int cell = 0; cell < c->Cells; ++cell)
        c->Orbit.push_back(find(cell));
    for (const TPerm& src : c->Src)
        for (int from : src)
            c->FlatSrc.push_back(static_cast<std::uint8_t>(from));
    FindBases(*c, geometry);
    FillTable(*c);
    FindOrder(*c);
    return c;
}

TKept<TCycles>& KeptCycles() {
    static TKept<TCycles> kept;
    return kept;
}

std::shared_ptr<const TCycles> CyclesOf(const TGeometry& geometry) {
    return KeptCycles().Get(SignatureOf(geometry, 0x9E3779B97F4A7C15ULL), [&] { return Learn(geometry); });
}

// The work of one answer: labels (the home cell or home row of what each
// cell holds), what each cell needs, and which cells are finished.
class TFiller {
public:
    TFiller(const TCycles& c, const std::uint8_t* labels, int cols, bool pictures) : C(c), Pictures(pictures) {
        for (int cell = 0; cell < c.Cells; ++cell) {
            Labels.push_back(labels[cell]);
            Need.push_back(pictures ? cell : cell / cols);
        }
        Fixed.assign(static_cast<std::size_t>(c.Cells), false);
    }

    TReason Check() const;
    bool Fill();
    std::vector<int> Moves;

private:
    void Play(int m) {
        const std::vector<int> before = Labels;
        for (int cell : C.Touched[static_cast<std::size_t>(m)])
            Labels[static_cast<std::size_t>(cell)] = before[static_cast<std::size_t>(C.Src[static_cast<std::size_t>(m)][static_cast<std::size_t>(cell)])];
        Moves.push_back(m);
    }
    bool IsFree(int m) const {
        for (int cell : C.Touched[static_cast<std::size_t>(m)])
            if (Fixed[static_cast<std::size_t>(cell)])
                return false;
        return true;
    }
    // Per orbit (by its representative cell), whether the pieces in it
    // stand in an odd permutation: three-cycles can only mend an even one.
    std::vector<bool> OddOrbits() const {
        std::vector<bool> seen(Labels.size(), false), odd(Labels.size(), false);
        for (std::size_t cell = 0; cell < Labels.size(); ++cell)
            for (std::size_t at = cell, length = 0; !seen[at]; at = static_cast<std::size_t>(Labels[at])) {
                seen[at] = true;
                if (length++ > 0)
                    odd[static_cast<std::size_t>(C.Orbit[cell])] = !odd[static_cast<std::size_t>(C.Orbit[cell])];
            }
        return odd;
    }
    int OrbitOf(int move) const { return C.Orbit[static_cast<std::size_t>(C.Touched[static_cast<std::size_t>(move)].front())]; }
    struct TCycleChoice {
        double Price = 1e9;
        int Cost = 0;
        int P = -1;  // gives the target what it needs
        int U = -1;  // takes what the target held
    };
    std::vector<int> FreeWay(int target, bool evenOnly) const;
    TCycleChoice BestCycle(int target) const;
    bool MakeEven();
    bool FinishRight();

    const TCycles& C;
    bool Pictures;
    std::vector<int> Labels, Need;
    std::vector<bool> Fixed;
};

TReason TFiller::Check() const {
    std::vector<bool> moved(Labels.size(), false);
    for (const auto& touched : C.Touched)
        for (int cell : touched)
            moved[static_cast<std::size_t>(cell)] = true;
    // Per orbit, the labels held must be the labels needed.
    std::vector<int> balance(static_cast<std::size_t>(C.Cells * C.Cells), 0);
    for (int cell = 0; cell < C.Cells; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        if (!moved[at] && Labels[at] != Need[at])
            return TReason::Untouched;
        const int orbit = C.Orbit[at];
        ++balance[static_cast<std::size_t>(orbit * C.Cells + Labels[at])];
        --balance[static_cast<std::size_t>(orbit * C.Cells + Need[at])];
    }
    if (std::any_of(balance.begin(), balance.end(), [](int b) { return b != 0; }))
        return TReason::Unreachable;
    if (!Pictures)
        return TReason::None;
    std::vector<bool> odd = OddOrbits();
    for (std::size_t m = 0; m < C.Odd.size(); ++m)
        if (C.Odd[m])
            odd[static_cast<std::size_t>(OrbitOf(static_cast<int>(m)))] = false;
    return std::find(odd.begin(), odd.end(), true) != odd.end() ? TReason::Parity : TReason::None;
}

// An odd orbit cannot be finished by three-cycles: one odd move in it
// first, and the finished cells it disturbs are filled again.
bool TFiller::MakeEven() {
    if (!Pictures)
        return true;
    const std::vector<bool> odd = OddOrbits();
    for (std::size_t orbit = 0; orbit < odd.size(); ++orbit) {
        if (!odd[orbit])
            continue;
        int chosen = -1;
        for (std::size_t m = 0; m < C.Odd.size(); ++m)
            if (C.Odd[m] && OrbitOf(static_cast<int>(m)) == static_cast<int>(orbit) &&
                (chosen < 0 || (IsFree(static_cast<int>(m)) && !IsFree(chosen))))
                chosen = static_cast<int>(m);
        if (chosen < 0)
            return false;
        Play(chosen);
        for (int cell : C.Touched[static_cast<std::size_t>(chosen)])
            Fixed[static_cast<std::size_t>(cell)] = false;
    }
    return true;
}

// The shortest way through the free groups that brings what the target
// needs into it: its moves, empty when there is none (or nothing to do).
std::vector<int> TFiller::FreeWay(int target, bool evenOnly) const {
    const int want = Need[static_cast<std::size_t>(target)];
    const int cells = C.Cells;
    // Backwards from the target: how far each cell's content is from it,
    // and the first move of the way.
    std::vector<int> seen(static_cast<std::size_t>(cells), 0), first(static_cast<std::size_t>(cells), -1);
    std::vector<int> freeMoves;
    for (std::size_t m = 0; m < C.Touched.size(); ++m)
        if (IsFree(static_cast<int>(m)) && !(evenOnly && C.Odd[m]))
            freeMoves.push_back(static_cast<int>(m));
    std::vector<int> queue{target};
    seen[static_cast<std::size_t>(target)] = 1;
    for (std::size_t q = 0; q < queue.size(); ++q)
        for (int m : freeMoves) {
            const int x = C.Src[static_cast<std::size_t>(m)][static_cast<std::size_t>(queue[q])];
            if (seen[static_cast<std::size_t>(x)])
                continue;
            seen[static_cast<std::size_t>(x)] = 1;
            first[static_cast<std::size_t>(x)] = m;
            queue.push_back(x);
            if (Labels[static_cast<std::size_t>(x)] != want)
                continue;
            std::vector<int> way;
            for (int at = x; at != target; at = C.Dest[static_cast<std::size_t>(way.back())][static_cast<std::size_t>(at)])
                way.push_back(first[static_cast<std::size_t>(at)]);
            return way;
        }
    return {};
}

// Among the cycles that fill the target, the cheapest per cell it puts
// right: the cell that takes the target's content may want it, and the one
// that gives the wanted content may get what it wants in return.
TFiller::TCycleChoice TFiller::BestCycle(int target) const {
    const auto right = [&](int cell, int label) { return label == Need[static_cast<std::size_t>(cell)]; };
    const int want = Need[static_cast<std::size_t>(target)];
    const int held = Labels[static_cast<std::size_t>(target)];
    TCycleChoice best;
    for (int p = 0; p < C.Cells; ++p) {
        if (p == target || Fixed[static_cast<std::size_t>(p)] || Labels[static_cast<std::size_t>(p)] != want)
            continue;
        for (int u = 0; u < C.Cells; ++u) {
            if (u == p || u == target)
                continue;
            // A finished cell may take part when what it gets is what it needs.
            if (Fixed[static_cast<std::size_t>(u)] && !right(u, held))
                continue;
            const int cost = C.CostOf(p, target, u);
            if (cost == Unreached)
                continue;
            const int given = Labels[static_cast<std::size_t>(u)];
            const int gain = 1 + right(u, held) - right(u, given) + right(p, given) - right(p, want);
            if (gain <= 0)
                continue;
            if (const double price = static_cast<double>(cost) / gain; price < best.Price) {
                best.Price = price;
                best.Cost = cost;
                best.P = p;
                best.U = u;
            }
        }
    }
    return best;
}

bool TFiller::Fill() {
    const auto next = [&] {
        const auto at = std::find_if(C.Order.begin(), C.Order.end(),
                                     [&](int cell) { return !Fixed[static_cast<std::size_t>(cell)]; });
        return at == C.Order.end() ? -1 : *at;
    };
    // Cells in order while the free groups can fill them; once one needs a
    // cycle, parity is mended (which may open finished cells again).
    for (int target = next(); target >= 0; target = next()) {
        if (Labels[static_cast<std::size_t>(target)] != Need[static_cast<std::size_t>(target)]) {
            const std::vector<int> way = FreeWay(target, false);
            const TCycleChoice cycle = BestCycle(target);
            if (way.empty() || (cycle.P >= 0 && cycle.Cost < static_cast<int>(way.size()))) {
                if (cycle.P < 0)
                    return false;
                if (!MakeEven())
                    return false;
                break;
            }
            for (int m : way)
                Play(m);
        }
        Fixed[static_cast<std::size_t>(target)] = true;
    }
    // Cycles leave every other cell in place, so the order no longer
    // matters: of the next few cells to fill, the cheapest goes first.
    const int Choices = Pictures ? 4 : 1;
    for (int round = 0; round < C.Cells * 2; ++round) {
        std::vector<int> targets;
        for (int cell : C.Order) {
            const auto at = static_cast<std::size_t>(cell);
            if (Fixed[at])
                continue;
            if (Labels[at] == Need[at] && targets.empty())
                Fixed[at] = true;  // right already, and nothing before it to fill
            else if (Labels[at] != Need[at] && static_cast<int>(targets.size()) < Choices)
                targets.push_back(cell);
        }
        if (targets.empty())
            return std::find(Fixed.begin(), Fixed.end(), false) == Fixed.end() || FinishRight();
        int chosen = -1;
        TCycleChoice best;
        std::vector<int> bestWay;
        for (int target : targets) {
            if (!Pictures) {
                std::vector<int> way = FreeWay(target, false);
                if (!way.empty() && static_cast<double>(way.size()) < best.Price) {
                    best = {};
                    best.Price = static_cast<double>(way.size());
                    bestWay = std::move(way);
                    chosen = target;
                }
            }
            if (const TCycleChoice cycle = BestCycle(target); cycle.P >= 0 && cycle.Price < best.Price) {
                best = cycle;
                bestWay.clear();
                chosen = target;
            }
        }
        if (chosen < 0)
            return false;
        if (best.P >= 0)
            bestWay = C.Word(best.P, chosen, best.U);
        for (int m : bestWay)
            Play(m);
        Fixed[static_cast<std::size_t>(chosen)] = true;
    }
    return false;
}

// Every cell left unfinished already holds what it needs.
bool TFiller::FinishRight() {
    for (std::size_t cell = 0; cell < Fixed.size(); ++cell)
        if (Labels[cell] != Need[cell])
            return false;
    std::fill(Fixed.begin(), Fixed.end(), true);
    return true;
}

}  // namespace

void PrepareCycles(const TGeometry& geometry) { CyclesOf(geometry); }

void ForgetCycles() { KeptCycles().Forget(); }

std::uint64_t SignatureOf(const TGeometry& geometry, std::uint64_t salt) {
    std::uint64_t signature = salt;
    const auto mix = [&](std::uint64_t value) { signature = (signature ^ value) * 0x100000001B3ULL; };
    mix(static_cast<std::uint64_t>(geometry.Rows() * 64 + geometry.Cols()));
    for (const TMoveEffect& effect : geometry.Moves()) {
        mix(0xFFFF);
        for (std::size_t i = 0; i < effect.To.size(); ++i)
            mix(effect.From[i] * 256u + effect.To[i]);
    }
    return signature;
}

TBuilt BuildByCycles(const TGeometry& geometry, const std::uint8_t* labels, TGoal goal) {
    TBuilt built;
    const auto cycles = CyclesOf(geometry);
    TFiller filler(*cycles, labels, geometry.Cols(), goal == TGoal::Pictures);
    built.Reason = filler.Check();
    if (built.Reason != TReason::None)
        return built;
    if (!filler.Fill()) {
        built.Reason = TReason::NotFound;
        return built;
    }
    built.Moves = std::move(filler.Moves);
    return built;
}

}  // namespace Solver
