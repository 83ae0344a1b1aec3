/*
 * Tests two board helpers. SwapPattern reads a pattern made of an anchor cell, a tilde and a list
 * of cells, such as "22~12,21,23,32". It moves the pattern onto a board cell to list the cells
 * reachable from there, or to decide whether one cell may swap with another. Each cell is written
 * as row digits then column digits, and its offset from the anchor is applied to the given cell.
 * CutTile copies one square tile out of an 8-bit paletted picture whose rows may be padded past
 * the width; the test pictures hold bytes made from their position, so a missed, doubled or
 * misplaced copy changes the compared bytes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/swap_pattern.h"
#include "data/tile_cut.h"
#include "tests/data/store_fixture.h"

namespace {

// The anchor 22 with the four cells beside it, so moved onto any cell it gives the cells above,
// left, right and below that cell.
const std::string Neighbours = "22~12,21,23,32";

}  // namespace

// ---- swap pattern ----------------------------------------------------------------

TEST(SwapPattern, ReachableCellsMoveThePatternToTheCell) {
    // The loop passes Col before Row. Example: at row 4, column 6, cell 12 lies one row above
    // anchor 22, so it lands on 36.
    const struct {
        std::string Pattern;
        int Row, Col;
        std::string Cells;
    } cases[] = {
        {Neighbours, 1, 1, "12,21"},  // cells moved to row 0 or column 0 are dropped
        {Neighbours, 2, 2, "12,21,23,32"},
        {Neighbours, 4, 6, "36,45,47,56"},  // past the board: left to the caller
        {"11~22", 1, 1, "22"},
        {"", 3, 3, ""},
        {"2x~12,21", 2, 2, ""},        // a broken anchor: nothing is reachable
        {"22~12,zz,3,21", 2, 2, "12,21"},  // broken cells are skipped
        {"22", 2, 2, ""},
        {" 22 ~ 12 , 21 ", 2, 2, "12,21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwapPattern::ReachableCells(c.Pattern, c.Col, c.Row), c.Cells)
            << "'" << c.Pattern << "' at " << c.Row << "," << c.Col;
}

TEST(SwapPattern, MaySwapFollowsThePattern) {
    // A swap is allowed when the target, taken relative to the source, matches one of the
    // pattern's offsets. From 1,1 to 2,1 is one row down, the offset of 32 from 22.
    const struct {
        std::string Pattern;
        int SourceRow, SourceCol, TargetRow, TargetCol;
        bool May;
    } cases[] = {
        {Neighbours, 1, 1, 2, 1, true},
        {Neighbours, 1, 1, 1, 2, true},
        {Neighbours, 1, 1, 2, 2, false},  // diagonal
        {Neighbours, 1, 1, 1, 1, false},
        {Neighbours, 3, 4, 3, 5, true},
        {Neighbours, 1, 1, 0, 1, true},   // no range test here
        {"", 1, 1, 2, 1, false},
        {"x~12", 1, 1, 2, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwapPattern::MaySwap(c.Pattern, c.SourceCol, c.SourceRow, c.TargetRow, c.TargetCol), c.May)
            << "'" << c.Pattern << "' " << c.SourceRow << "," << c.SourceCol << " -> " << c.TargetRow << ","
            << c.TargetCol;
}

TEST(SwapPattern, ExtremeCoordinatesReachNothingAndDoNotOverflow) {
    // Cells far outside the board must give no cells and no swap, including where adding an offset
    // at int's limits would overflow.
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    for (const int v : {big, small, big - 5, small + 5, 1001, -1001}) {
        EXPECT_EQ(SwapPattern::ReachableCells("99~00,09,90", v, v), "") << v;
        EXPECT_EQ(SwapPattern::ReachableCells("00~99", 1, v), "") << v;
        EXPECT_FALSE(SwapPattern::MaySwap("99~00", v, v, v, v)) << v;
        EXPECT_FALSE(SwapPattern::MaySwap("00~99", 1, 1, v, 1)) << v;
    }
    // Past nine, a cell is written as its row digits then its column digits with nothing between.
    // The anchor 00 moved onto 999,999 sends 11 to row 1000, column 1000, which reads 10001000;
    // 1000 is still accepted here, while a source of 1001 in the loop above gives nothing.
    EXPECT_EQ(SwapPattern::ReachableCells("00~11", 999, 999), "10001000");
    // Cells the pattern would carry past the bound are neither offered nor allowed.
    EXPECT_EQ(SwapPattern::ReachableCells("22~18,21", 1000, 512), "512999");
    EXPECT_FALSE(SwapPattern::MaySwap("22~18", 1000, 512, 512, 1006));
}

TEST(SwapPattern, ReadsTheStoredPattern) {
    TestFiles::TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    // The stored value has spaces around it and still acts like Neighbours, so the store overloads
    // read this entry and trim it.
    TestFiles::WriteStoreFile(file, {TestFiles::MarkerLine(), "swp_0= 22~12,21,23,32 "});
    const TEncriptor store(file, true);
    EXPECT_EQ(SwapPattern::ReachableCells(store, 1, 1), "12,21");
    EXPECT_TRUE(SwapPattern::MaySwap(store, 1, 1, 2, 1));

    // A store holding only the marker line has no pattern, so nothing is reachable and no swap is
    // allowed.
    TestFiles::WriteStoreFile(file, {TestFiles::MarkerLine()});
    const TEncriptor empty(file, true);
    EXPECT_EQ(SwapPattern::ReachableCells(empty, 2, 2), "");
    EXPECT_FALSE(SwapPattern::MaySwap(empty, 2, 2, 1, 2));
}

// ---- tile cutting ------------------------------------------------------------------

namespace {

// Every pixel holds a value made from its position, so a misplaced copy shows.
TPixels8 Picture(int width, int height, int stride) {
    TPixels8 p;
    p.Width = width;
    p.Height = height;
    p.Stride = stride;
    p.Bytes.assign(static_cast<std::size_t>(stride) * height, 0xEE);  // padding
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Bytes[y * stride + x] = static_cast<std::uint8_t>((x * 7 + y * 13) % 251);
    p.Palette = {0xFF000000, 0xFFFFFFFF, 0xFF336699};
    return p;
}

}  // namespace

TEST(TileCut, CopiesTheTileBytesRowByRow) {
    // Column and row are tile indices, so column 1 of 44-pixel tiles starts at x 44 of the source.
    const TPixels8 source = Picture(352, 264, 352);
    const auto tile = CutTile(source, 1, 0, 44);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Width, 44);
    EXPECT_EQ(tile->Height, 44);
    EXPECT_EQ(tile->Palette, source.Palette);
    // The tile is read with its own Stride and the source at 352 a row, so the check holds
    // whatever row length the tile gets.
    for (int i = 0; i < 44; ++i)
        for (int x = 0; x < 44; ++x)
            ASSERT_EQ(tile->Bytes[i * tile->Stride + x], source.Bytes[i * 352 + 44 + x]) << i << "," << x;
}

TEST(TileCut, TilesCoverEveryPixelExactlyOnce) {
    const struct {
        int Width, Height, Stride, Size;
    } pictures[] = {
        {352, 264, 352, 44}, {352, 352, 352, 44}, {440, 352, 440, 44},
        {352, 264, 356, 44},  // rows padded to a multiple of four
        {256, 192, 256, 32},
    };
    for (const auto& pic : pictures) {
        const TPixels8 source = Picture(pic.Width, pic.Height, pic.Stride);
        // covered counts how many tiles wrote each pixel; any count other than 1 means a gap or an
        // overlap.
        std::vector<int> covered(static_cast<std::size_t>(pic.Width) * pic.Height, 0);
        // rebuilt gets the same size and stride as the source but holds only padding bytes, so
        // once every tile is written back the whole byte vectors can be compared, padding
        // included.
        TPixels8 rebuilt = Picture(pic.Width, pic.Height, pic.Stride);
        std::fill(rebuilt.Bytes.begin(), rebuilt.Bytes.end(), 0xEE);
        // Tiles are walked while their start lies inside the picture. Every size listed divides
        // its picture, e.g. 352/44 = 8 columns and 264/44 = 6 rows.
        for (int row = 0; row * pic.Size < pic.Height; ++row)
            for (int col = 0; col * pic.Size < pic.Width; ++col) {
                const auto tile = CutTile(source, col, row, pic.Size);
                ASSERT_TRUE(tile) << col << "," << row;
                for (int y = 0; y < pic.Size; ++y)
                    for (int x = 0; x < pic.Size; ++x) {
                        const int px = col * pic.Size + x;
                        const int py = row * pic.Size + y;
                        ++covered[py * pic.Width + px];
                        rebuilt.Bytes[py * pic.Stride + px] = tile->Bytes[y * tile->Stride + x];
                    }
            }
        EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }))
            << pic.Width << "x" << pic.Height;
        EXPECT_EQ(rebuilt.Bytes, source.Bytes) << pic.Width << "x" << pic.Height;
    }
}

TEST(TileCut, TilesOutsideThePictureAreRefused) {
    TPixels8 shortBytes = Picture(352, 264, 352);
    // Only 200 rows remain, while row 5 of 44-pixel tiles needs rows 220 to 263.
    shortBytes.Bytes.resize(352 * 200);
    TPixels8 badStride = Picture(352, 264, 352);
    // A stride of 300 is shorter than the 352-pixel rows it must hold.
    badStride.Stride = 300;
    // Column 7 of a 350-wide picture would need x 308 to 351, two pixels past the last one; the
    // huge index times 44 exceeds int.
    const struct {
        const char* Why;
        TPixels8 Source;
        int Col, Row, Size;
    } cases[] = {
        {"past the right edge", Picture(352, 264, 352), 8, 0, 44},
        {"past the bottom", Picture(352, 264, 352), 0, 6, 44},
        {"partial edge tile", Picture(350, 264, 352), 7, 0, 44},
        {"negative column", Picture(352, 264, 352), -1, 0, 44},
        {"zero size", Picture(352, 264, 352), 0, 0, 0},
        {"huge index", Picture(352, 264, 352), 0x7fffffff, 0x7fffffff, 44},
        {"too few bytes", shortBytes, 0, 5, 44},
        {"stride below width", badStride, 0, 0, 44},
        {"empty picture", TPixels8{}, 0, 0, 44},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(CutTile(c.Source, c.Col, c.Row, c.Size)) << c.Why;

    const TPixels8 source = Picture(352, 264, 352);
    // A raw view of the same picture; it carries the byte count next to the width, height and
    // stride.
    const TPixelsView view{source.Bytes.data(), 352, 264, 352, source.Bytes.size()};
    std::vector<std::uint8_t> dst(44 * 44, 0);
    EXPECT_FALSE(CutTileBytes(view, 0, 0, 44, dst.data(), 40));  // destination rows too short
    // Column 7, row 5 is the bottom-right tile, ending exactly at x 352 and y 264, so it is
    // accepted.
    EXPECT_TRUE(CutTileBytes(view, 7, 5, 44, dst.data(), 44));
}
