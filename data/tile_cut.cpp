/*
 * Tests that a square tile lies inside an 8-bit picture and copies its rows out, either into a
 * buffer the caller owns or into a new picture that keeps the source's palette. Both paths share
 * one bounds test, done in 64-bit arithmetic.
 */
#include "data/tile_cut.h"

#include <cstring>

namespace {

// Tile indexes come from control names and picture sizes from files, so the
// arithmetic is 64-bit and every bound is checked before a byte is read.
bool TileFits(const TPixelsView& source, int col, int row, int size) {
    if (source.Bytes == nullptr || size <= 0 || col < 0 || row < 0 || source.Width < 0 ||
        source.Stride < source.Width)
        return false;
    const std::int64_t left = std::int64_t{col} * size;
    const std::int64_t top = std::int64_t{row} * size;
    if (left + size > source.Width || top + size > source.Height)
        return false;
    // This is one past the last byte the tile reads, because the last tile row starts at (top +
    // size - 1) * Stride + left. Example: with stride 352, size 44 and tile row 5, (220 + 43) *
    // 352 + left + 44 must not exceed Size.
    const std::int64_t end = (top + size - 1) * source.Stride + left + size;
    return end <= static_cast<std::int64_t>(source.Size);
}

}  // namespace

bool CutTileBytes(const TPixelsView& source, int col, int row, int size, std::uint8_t* dst,
                  int dstStride) {
    if (dst == nullptr || dstStride < size || !TileFits(source, col, row, size))
        return false;
    const std::int64_t left = std::int64_t{col} * size;
    const std::int64_t top = std::int64_t{row} * size;
    for (int i = 0; i < size; ++i)
        std::memcpy(dst + std::int64_t{i} * dstStride, source.Bytes + (top + i) * source.Stride + left,
                    static_cast<std::size_t>(size));
    return true;
}

std::optional<TPixels8> CutTile(const TPixels8& source, int col, int row, int size) {
    const TPixelsView view{source.Bytes.data(), source.Width, source.Height, source.Stride,
                           source.Bytes.size()};
    if (!TileFits(view, col, row, size))
        return std::nullopt;
    TPixels8 tile;
    tile.Width = size;
    tile.Height = size;
    tile.Stride = size;
    tile.Bytes.resize(static_cast<std::size_t>(size) * size);
    // The result is not checked: the tile was tested just above, and the destination rows lie
    // exactly size bytes apart.
    CutTileBytes(view, col, row, size, tile.Bytes.data(), size);
    tile.Palette = source.Palette;
    return tile;
}
