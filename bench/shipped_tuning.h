#pragma once
// The scramble's tuning values shipped in resources/verra.txt, so the
// benchmarks measure the scrambles players get.

namespace Shipped {
inline constexpr int Percent = 25;      // RNDPERCENT
inline constexpr int Coefficient = 3;   // RNDCOEFICIENT
}  // namespace Shipped
