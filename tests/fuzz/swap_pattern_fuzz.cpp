// The swap pattern from any stored text and any coordinates: every cell the
// pattern reaches from a cell must be one that cell may swap with.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/swap_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 * sizeof(int))
        return 0;
    int row = 0, col = 0;
    std::memcpy(&row, data, sizeof row);
    std::memcpy(&col, data + sizeof row, sizeof col);
    const std::string pattern(reinterpret_cast<const char*>(data) + 2 * sizeof(int), size - 2 * sizeof(int));

    SwapPattern::ReachableCells(pattern, col, row);
    for (const auto& [r, c] : SwapPattern::ReachableCellList(pattern, col, row))
        if (!SwapPattern::MaySwap(pattern, col, row, r, c))
            std::abort();
    SwapPattern::MaySwap(pattern, col, row, row < 0 ? row + 1 : row - 1, col);
    SwapPattern::MaySwap(pattern, col, row, col, row);
    return 0;
}
