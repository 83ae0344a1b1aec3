#include "data/user_puzzles.h"

#include <algorithm>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "engine/levels.h"

namespace UserPuzzles {

namespace {

bool IsUserLevel(int p, int l) {
    return p >= Cat::FirstUserPuzzle && p <= Cat::LastUserPuzzle && l >= 1 && l <= 3;
}

// "~" would split the entry into other fields, "," would split the category
// in the game menu's group list, and line breaks would split the entry itself.
bool IsStorable(const std::string& category, const std::string& name) {
    constexpr std::string_view breaksEntry("~\r\n\0", 4);
    return category.find_first_of(breaksEntry) == std::string::npos &&
           category.find(',') == std::string::npos &&
           name.find_first_of(breaksEntry) == std::string::npos;
}

std::string GroupText(const std::vector<TPnt*>& tiles) {
    std::string text;
    for (const TPnt* tile : tiles) {
        if (!text.empty())
            text += ',';
        text += std::to_string(tile->Row);
        text += std::to_string(tile->Col);
    }
    return text;
}

void RaisePuzzleCount(int p) {
    Levels::PuzzleCount = std::max(Levels::PuzzleCount, p);
}

}  // namespace

std::string LevelKey(int puzzle, int level) {
    return std::to_string(puzzle) + "_" + std::to_string(level);
}

TResult SaveLevel(TEncriptor& store, int p, int l, const std::string& category,
                  const std::string& name, const TBoard& board) {
    if (!IsUserLevel(p, l))
        return TResult::BadNumber;
    if (!IsStorable(category, name))
        return TResult::BadText;
    const std::string key = LevelKey(p, l);
    // Removing the whole level first drops groups that were cleared since.
    store.DeleteKeysWithPrefix(key);
    store.WriteString(key, category + "~" + name);
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const TBtn* button = board.Button(r, c);
            if (button && !button->Tiles.empty())
                store.WriteString(key + "_" + std::to_string(r) + std::to_string(c),
                                  GroupText(button->Tiles));
        }
    // Raised before the flush: should it fail, memory already holds the level.
    RaisePuzzleCount(p);
    store.Flush(true);
    return TResult::Done;
}

TResult DeleteLevel(TEncriptor& store, int p, int l) {
    if (!IsUserLevel(p, l))
        return TResult::BadNumber;
    store.DeleteKeysWithPrefix(LevelKey(p, l));
    store.Flush(true);
    return TResult::Done;
}

TRenameResult RenameLevel(TEncriptor& store, int p, int l, const std::string& category,
                          const std::string& name, int number) {
    if (!IsUserLevel(p, l))
        return {TResult::BadNumber, 0};
    if (!IsStorable(category, name))
        return {TResult::BadText, 0};
    if (!PuzzleBoardExists(store, p, l))
        return {TResult::NoSuchLevel, 0};
    // The free number is sought while p still holds the level, so it is never p.
    const int target = number != 0 ? number : FindFreePuzzleNumber(store);
    if (!IsUserLevel(target, l))
        return {TResult::BadNumber, 0};
    // Moving onto a level that exists would leave two entries under one key,
    // and the older one would win.
    if (target != p && PuzzleBoardExists(store, target, l))
        return {TResult::LevelTaken, target};

    const std::string from = LevelKey(p, l);
    store.WriteString(from, category + "~" + name);
    if (target != p) {
        const std::string to = LevelKey(target, l);
        // Groups left behind without their level would shadow the moved ones.
        store.DeleteKeysWithPrefix(to);
        store.RenameKeysWithPrefix(from, to);
    }
    RaisePuzzleCount(target);
    store.Flush(true);
    return {TResult::Done, target};
}

int FindFreePuzzleNumber(const TEncriptor& store) {
    for (int n = Cat::FirstUserPuzzle; n <= Cat::LastUserPuzzle; ++n)
        if (!PuzzleBoardExists(store, n, 1) && !PuzzleBoardExists(store, n, 2) &&
            !PuzzleBoardExists(store, n, 3))
            return n;
    return 0;
}

bool PuzzleBoardExists(const TEncriptor& store, int p, int l) {
    if (p < Cat::FirstUserPuzzle)
        return true;
    return !store.ReadString(LevelKey(p, l)).empty();
}

TResult SaveLevel(int p, int l, const std::string& category, const std::string& name,
                  const TBoard& board) {
    return Cat::Store ? SaveLevel(*Cat::Store, p, l, category, name, board) : TResult::BadNumber;
}

TResult DeleteLevel(int p, int l) {
    return Cat::Store ? DeleteLevel(*Cat::Store, p, l) : TResult::BadNumber;
}

TRenameResult RenameLevel(int p, int l, const std::string& category, const std::string& name,
                          int number) {
    return Cat::Store ? RenameLevel(*Cat::Store, p, l, category, name, number) : TRenameResult{};
}

int FindFreePuzzleNumber() {
    return Cat::Store ? FindFreePuzzleNumber(*Cat::Store) : 0;
}

bool PuzzleBoardExists(int p, int l) {
    if (p < Cat::FirstUserPuzzle)
        return true;
    return Cat::Store && PuzzleBoardExists(*Cat::Store, p, l);
}

}  // namespace UserPuzzles
