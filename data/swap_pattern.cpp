/*
 * Reads the pattern text into an anchor and a cell list on each call and answers two questions
 * from it: which cells a given cell can reach, and whether one cell may swap with another. Both
 * shift each listed cell by the offset from the anchor to the given cell. Coordinates past the
 * bound are refused first, so the sums stay in range. The store overloads only read the pattern
 * under Key and pass it on.
 */
#include "data/swap_pattern.h"

#include <initializer_list>
#include <optional>

#include "data/encriptor.h"
#include "engine/words.h"

namespace SwapPattern {

namespace {

struct TCell {
    int Row;
    int Col;
};

// A cell code is exactly two decimal digits, row then column.
std::optional<TCell> ReadCell(const std::string& word) {
    if (word.size() != 2 || word[0] < '0' || word[0] > '9' || word[1] < '0' || word[1] > '9')
        return std::nullopt;
    // Example: "07" gives row 0, column 7, while "7", "123" or "a1" give nothing.
    return TCell{word[0] - '0', word[1] - '0'};
}

// Boards are at most 8 cells wide and pattern cells one digit, so nothing
// beyond this bound can be reached; bounding first keeps the sums in range.
constexpr int CoordinateLimit = 1000;

bool InBounds(std::initializer_list<int> coordinates) {
    for (const int v : coordinates)
        if (v < -CoordinateLimit || v > CoordinateLimit)
            return false;
    return true;
}

struct TPattern {
    TCell Anchor{};
    std::vector<TCell> Cells;
};

std::optional<TPattern> ReadPattern(const std::string& pattern) {
    const std::optional<TCell> anchor = ReadCell(Words::Trim(Words::Word(pattern, 1, '~')));
    if (!anchor)
        return std::nullopt;
    TPattern result{*anchor, {}};
    // Words that are not cell codes are skipped, so "22~12,x,21" keeps two cells, and a pattern
    // with no list yields an anchor with no cells.
    for (const std::string& word : Words::Split(Words::Word(pattern, 2, '~'), ','))
        if (const std::optional<TCell> cell = ReadCell(Words::Trim(word)))
            result.Cells.push_back(*cell);
    return result;
}

}  // namespace

std::vector<std::pair<int, int>> ReachableCellList(const std::string& pattern, int col, int row) {
    std::vector<std::pair<int, int>> cells;
    if (!InBounds({col, row}))
        return cells;
    const std::optional<TPattern> p = ReadPattern(pattern);
    if (!p)
        return cells;
    for (const TCell& cell : p->Cells) {
        // Example with "22~12,21,23,32" from row 1, column 1: cell 12 lands on row 0 and cell 21
        // on column 0, so both are dropped, leaving (1,2) from 23 and (2,1) from 32.
        const int r = row - p->Anchor.Row + cell.Row;
        const int c = col - p->Anchor.Col + cell.Col;
        // Past the bound MaySwap says no, so the cell is not offered either.
        if (r > 0 && c > 0 && InBounds({r, c}))
            cells.emplace_back(r, c);
    }
    return cells;
}

std::string ReachableCells(const std::string& pattern, int col, int row) {
    std::string text;
    // For the example above the text is "12,21".
    for (const auto& [r, c] : ReachableCellList(pattern, col, row)) {
        if (!text.empty())
            text += ',';
        text += std::to_string(r);
        text += std::to_string(c);
    }
    return text;
}

std::string ReachableCells(const TEncriptor& store, int col, int row) {
    return ReachableCells(store.ReadString(Key), col, row);
}

bool MaySwap(const std::string& pattern, int sourceCol, int sourceRow, int targetRow, int targetCol) {
    if (!InBounds({sourceCol, sourceRow, targetRow, targetCol}))
        return false;
    const std::optional<TPattern> p = ReadPattern(pattern);
    if (!p)
        return false;
    for (const TCell& cell : p->Cells)
        if (targetCol == sourceCol - p->Anchor.Col + cell.Col &&
            targetRow == sourceRow - p->Anchor.Row + cell.Row)
            return true;
    return false;
}

bool MaySwap(const TEncriptor& store, int sourceCol, int sourceRow, int targetRow, int targetCol) {
    return MaySwap(store.ReadString(Key), sourceCol, sourceRow, targetRow, targetCol);
}

}  // namespace SwapPattern
