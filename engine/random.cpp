#include "engine/random.h"

#include <chrono>

namespace Rnd {
namespace {

std::optional<std::uint64_t> Fixed;
std::uint64_t Reseeds = 0;

// splitmix64 finaliser: spreads nearby clock readings over the whole range.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Two reseeds in the same clock tick must still differ, so a running count
// joins the clock reading.
std::uint64_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return Mix(ns ^ Mix(++Reseeds));
}

std::mt19937_64& TheEngine() {
    static std::mt19937_64 engine{ClockSeed()};
    return engine;
}

}  // namespace

void SetFixedSeed(std::optional<std::uint64_t> seed) { Fixed = seed; }

std::optional<std::uint64_t> FixedSeed() { return Fixed; }

void Randomize() {
    if (Fixed) {
        TheEngine().seed(*Fixed);
        return;
    }
    TheEngine().seed(ClockSeed());
}

int Random(int n) {
    if (n <= 0)
        return 0;
    // Not std::uniform_int_distribution: each standard library draws it its
    // own way, and a seed must give the same scramble on every build. Draws
    // below 2^64 mod n are thrown back, so every remainder is equally likely.
    const auto bound = static_cast<std::uint64_t>(n);
    const std::uint64_t uneven = (0 - bound) % bound;
    std::uint64_t draw = TheEngine()();
    while (draw < uneven)
        draw = TheEngine()();
    return static_cast<int>(draw % bound);
}

std::mt19937_64& Engine() { return TheEngine(); }

}  // namespace Rnd
