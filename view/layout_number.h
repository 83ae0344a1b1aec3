#pragma once
// Layout numbers (cell pitch, border width, dialog sizes) come from the data
// file, where one damaged digit could ask for a window of gigabytes. Each is
// read through LayoutNumber with the range that still gives a usable window.

#include <algorithm>
#include <optional>

// value when it lies within [low, high]; otherwise fallback, or the nearer
// bound when there is none.
inline int LayoutNumber(int value, int low, int high, std::optional<int> fallback = std::nullopt) {
    if (value >= low && value <= high) return value;
    return fallback ? *fallback : std::clamp(value, low, high);
}
