#pragma once
// The game's one pseudo-random generator: the scramble, the demonstration and
// any other random choice draw from it. Seeded from the clock unless a fixed
// seed is set, so tests and the data tool can replay a scramble.

#include <cstdint>
#include <optional>
#include <random>

namespace Rnd {

// With a seed set, every Randomize restarts the sequence from that seed;
// std::nullopt goes back to clock seeding.
void SetFixedSeed(std::optional<std::uint64_t> seed);
std::optional<std::uint64_t> FixedSeed();

// Reseeds: from the fixed seed when one is set, otherwise from the clock.
void Randomize();

// A uniform integer from 0 to n - 1; 0 when n is 0 or less. A seed gives the
// same numbers whatever standard library the program was built with.
int Random(int n);

std::mt19937_64& Engine();

}  // namespace Rnd
