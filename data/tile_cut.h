#pragma once
// Cutting square tiles out of an 8-bit (palette) picture, one byte per pixel.
// Plain data, so the rules can be tested without a display; the GUI wraps its
// images around these.

#include <cstdint>
#include <optional>
#include <vector>

// Pixel rows lie Stride bytes apart (Stride >= Width, for row padding).
struct TPixels8 {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    std::vector<std::uint8_t> Bytes;     // Height * Stride bytes
    std::vector<std::uint32_t> Palette;  // colours as 0xAARRGGBB
};

// A picture's bytes owned by someone else (a QImage, for instance).
struct TPixelsView {
    const std::uint8_t* Bytes = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    std::size_t Size = 0;  // bytes available from Bytes
};

// Copies the size x size tile at tile column col and tile row row (counted
// from 0 in units of size) into dst, whose rows lie dstStride bytes apart.
// False, copying nothing, when the tile does not lie wholly inside the picture.
bool CutTileBytes(const TPixelsView& source, int col, int row, int size, std::uint8_t* dst,
                  int dstStride);

// The tile as a picture of its own with the source's palette; nullopt when it
// does not lie wholly inside the source.
std::optional<TPixels8> CutTile(const TPixels8& source, int col, int row, int size);
