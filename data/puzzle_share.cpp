/*
 * Moves user puzzles between Cat::Store and the plain-text form described in the header.
 * ReadPuzzle gathers a puzzle's levels and button groups from the store, and FormatPuzzle writes
 * them in the layout that ParsePuzzle reads back. ParsePuzzle checks each line and stops at the
 * first fault, giving its line number. ImportPuzzle then normalises the names, runs every check,
 * picks a number and only then writes keys. ExportFile and ImportFile add the file handling around
 * these steps.
 */
#include "data/puzzle_share.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/catalogue.h"
#include "data/output_file.h"
#include "data/puzzle_names.h"
#include "data/user_puzzles.h"
#include "engine/levels.h"
#include "engine/puzzle_catalogue.h"
#include "engine/words.h"

namespace PuzzleShare {

namespace {

// These three tables are indexed by level - 1. Level 1 is the 4x6 board with 4 rows and 6 columns,
// and level 3 is 6x8.
constexpr const char* SizeNames[] = {"4x6", "6x6", "6x8"};
constexpr int RowsOf[] = {4, 6, 6};
constexpr int ColsOf[] = {6, 6, 8};

std::string Trimmed(const std::string& text) {
    // Carriage returns are stripped too, because getline leaves a '\r' at the end of each line of
    // a CRLF file. A line that is all blanks gives "".
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The match is exact: "6X6" or "6 x 6" gives 0, which the caller reports as no board size.
int LevelOfSize(const std::string& size) {
    for (int l = 1; l <= 3; ++l)
        if (size == SizeNames[l - 1]) return l;
    return 0;
}

// "r,c" with single digits.
bool ReadCell(const std::string& word, TCell& cell) {
    // Only single digits pass, so "10,2", "1, 2" and "1,2," are all refused. This also keeps the
    // digit-pair keys that ImportPuzzle writes unambiguous.
    if (word.size() != 3 || word[1] != ',' || !std::isdigit(static_cast<unsigned char>(word[0])) ||
        !std::isdigit(static_cast<unsigned char>(word[2])))
        return false;
    cell = {word[0] - '0', word[2] - '0'};
    return true;
}

std::string CellText(const TCell& cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// Splits "key: value" for the given key (letter case of the key ignored).
bool KeyValue(const std::string& line, const std::string& key, std::string& value) {
    // The colon must follow the key directly, so "Name : x" does not match. The length test keeps
    // line[key.size()] inside the string. The value may come out empty.
    if (line.size() <= key.size() || line[key.size()] != ':') return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(key[i])))
            return false;
    value = Trimmed(line.substr(key.size() + 1));
    return true;
}

TOutcome Malformed(int line, const std::string& detail) {
    TOutcome outcome;
    outcome.Error = TError::Malformed;
    outcome.Line = line;
    outcome.Detail = detail;
    return outcome;
}

// A button line of the level: "r,c: r,c r,c ...".
TOutcome ReadGroup(const std::string& line, int number, TLevelBoard& board) {
    const std::size_t colon = line.find(':');
    TGroup group;
    if (colon == std::string::npos || !ReadCell(Trimmed(line.substr(0, colon)), group.Button))
        return Malformed(number, "expected a button as 'row,column: row,column ...'");
    const int l = board.Level;
    const auto [br, bc] = group.Button;
    // Buttons must lie strictly below the row and column counts, while cells may reach them. On a
    // 4x6 board, button 4,2 is refused but cell 4,2 is accepted. This matches ReadPuzzle, which
    // only looks at r < Rows and c < Cols.
    if (br < 1 || br >= RowsOf[l - 1] || bc < 1 || bc >= ColsOf[l - 1])
        return Malformed(number, "button " + CellText(group.Button) + " does not stand on a " +
                                     SizeNames[l - 1] + " board");
    // A button may appear once per level; the same button on another level is a separate board.
    for (const TGroup& other : board.Groups)
        if (other.Button == group.Button)
            return Malformed(number, "button " + CellText(group.Button) + " is given twice");
    std::istringstream words(line.substr(colon + 1));
    std::string word;
    while (words >> word) {
        TCell cell;
        if (!ReadCell(word, cell)) return Malformed(number, "'" + word + "' is not a cell as 'row,column'");
        if (cell.first < 1 || cell.first > RowsOf[l - 1] || cell.second < 1 || cell.second > ColsOf[l - 1])
            return Malformed(number, "cell " + word + " lies outside a " + std::string(SizeNames[l - 1]) + " board");
        // The same cell may belong to several groups, but not twice to one group.
        if (std::find(group.Cells.begin(), group.Cells.end(), cell) != group.Cells.end())
            return Malformed(number, "cell " + word + " is given twice in one group");
        group.Cells.push_back(cell);
    }
    if (group.Cells.empty()) return Malformed(number, "button " + CellText(group.Button) + " has no cells");
    board.Groups.push_back(std::move(group));
    return {};
}

}  // namespace

TOutcome ReadPuzzle(int p, TPuzzle& puzzle) {
    puzzle = {};
    TOutcome outcome;
    outcome.Number = p;
    // Number is set before this check, so a refused export still reports which puzzle was asked
    // for.
    if (p < Cat::FirstUserPuzzle || p > Cat::LastUserPuzzle || !Cat::Store) {
        outcome.Error = TError::NoPuzzle;
        return outcome;
    }
    for (int l = 1; l <= 3; ++l) {
        const TLevel description = Levels::DescribeLevel(p, l);
        if (!description.Exists) continue;
        // Category and name come from the first level that exists, in size order.
        if (puzzle.Levels.empty()) {
            puzzle.Category = description.Group;
            puzzle.Name = description.Name;
        }
        TLevelBoard board;
        board.Level = l;
        const TUserBoard stored(p, l, false);
        // Cells are kept in the order of the button's Tiles, which the file keeps as the turning
        // order. Buttons with no tiles are left out.
        for (int r = 1; r < stored.Rows; ++r)
            for (int c = 1; c < stored.Cols; ++c) {
                const TBtn& button = *stored.Button(r, c);
                if (button.Tiles.empty()) continue;
                TGroup group{{r, c}, {}};
                for (const TPnt* cell : button.Tiles) group.Cells.emplace_back(cell->Row, cell->Col);
                board.Groups.push_back(std::move(group));
            }
        puzzle.Levels.push_back(std::move(board));
    }
    if (puzzle.Levels.empty()) outcome.Error = TError::NoPuzzle;
    outcome.Name = puzzle.Name;
    return outcome;
}

std::string FormatPuzzle(const TPuzzle& puzzle) {
    std::string text = std::string(Header) + "\n";
    text += "# A puzzle of the Zelmorant game; bring it in with Game > Import puzzle.\n";
    text += "Category: " + puzzle.Category + "\n";
    text += "Name: " + puzzle.Name + "\n";
    for (const TLevelBoard& board : puzzle.Levels) {
        // The clamp keeps the index inside SizeNames even for a board whose Level lies outside
        // 1..3.
        text += std::string("Level: ") + SizeNames[std::clamp(board.Level, 1, 3) - 1] + "\n";
        for (const TGroup& group : board.Groups) {
            text += CellText(group.Button) + ":";
            for (const TCell& cell : group.Cells) text += " " + CellText(cell);
            text += "\n";
        }
    }
    return text;
}

TOutcome ParsePuzzle(const std::string& text, TPuzzle& puzzle) {
    puzzle = {};
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last line without a newline is still collected, and an empty text gives no lines at all.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string first = lines.empty() ? std::string() : lines[0];
    if (first.rfind("\xEF\xBB\xBF", 0) == 0) first.erase(0, 3);  // a byte-order mark some editors add
    if (Trimmed(first) != Header) return Malformed(1, std::string("the first line must read '") + Header + "'");

    bool haveCategory = false, haveName = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string line = Trimmed(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        if (line.find('\0') != std::string::npos) return Malformed(number, "the line holds a zero byte");
        std::string value;
        if (KeyValue(line, "Category", value) || KeyValue(line, "Name", value)) {
            // KeyValue has already matched either "Category" or "Name", so the first letter is
            // enough to tell which: 'c' can only mean Category.
            const bool isCategory = std::tolower(static_cast<unsigned char>(line[0])) == 'c';
            bool& have = isCategory ? haveCategory : haveName;
            // Because of this rule, the category and name are known before any board is read.
            if (!puzzle.Levels.empty())
                return Malformed(number, "category and name come before the first level");
            if (have) return Malformed(number, isCategory ? "the category is given twice" : "the name is given twice");
            have = true;
            (isCategory ? puzzle.Category : puzzle.Name) = value;
        } else if (KeyValue(line, "Level", value)) {
            const int level = LevelOfSize(value);
            if (level == 0) return Malformed(number, "'" + value + "' is not a board size (4x6, 6x6 or 6x8)");
            for (const TLevelBoard& board : puzzle.Levels)
                if (board.Level == level) return Malformed(number, "the " + value + " board is given twice");
            // A level with no button lines is accepted. The button lines that follow are added to
            // the board last pushed.
            puzzle.Levels.push_back({level, {}});
        } else if (!puzzle.Levels.empty()) {
            const TOutcome group = ReadGroup(line, number, puzzle.Levels.back());
            if (!group.Ok()) return group;
        } else {
            return Malformed(number, "expected 'Category:', 'Name:' or 'Level:'");
        }
    }
    // Missing parts are reported at the last line number, because no single line is at fault.
    const int end = static_cast<int>(lines.size());
    if (!haveCategory) return Malformed(end, "the file gives no category");
    if (!haveName) return Malformed(end, "the file gives no name");
    if (puzzle.Levels.empty()) return Malformed(end, "the file holds no board");
    return {};
}

TOutcome ImportPuzzle(const TPuzzle& puzzle) {
    TOutcome outcome;
    const std::string category = PuzzleNames::Normalised(puzzle.Category);
    const std::string name = PuzzleNames::Normalised(puzzle.Name);
    outcome.Name = name;
    // No Detail is set here.
    if (!Cat::Store) {
        outcome.Error = TError::Unreadable;
        return outcome;
    }
    // The lookup uses the normalised texts, so "nature"/"SUNSET" joins an existing
    // "Nature"/"Sunset".
    int number = PuzzleNames::PuzzleNumberOf(category, name);
    if (number != 0) {
        // Joining the puzzle of the same name: none of its boards is replaced.
        for (const TLevelBoard& board : puzzle.Levels)
            if (UserPuzzles::PuzzleBoardExists(number, board.Level)) {
                outcome.Error = TError::LevelTaken;
                outcome.Number = number;
                outcome.Level = board.Level;
                return outcome;
            }
    }
    for (const TLevelBoard& board : puzzle.Levels) {
        // The checks run per board size, because a name is unique per size. A size that the joined
        // puzzle already has was reported as LevelTaken earlier, before any name check. Both line
        // breaks and separators map to Separator.
        switch (PuzzleNames::CheckEntry(category, name, board.Level, false, {})) {
        case PuzzleNames::TCheck::Ok: break;
        case PuzzleNames::TCheck::Incomplete: outcome.Error = TError::Incomplete; return outcome;
        case PuzzleNames::TCheck::LineBreak:
        case PuzzleNames::TCheck::Separator: outcome.Error = TError::Separator; return outcome;
        case PuzzleNames::TCheck::NameTaken:
            outcome.Error = TError::NameTaken;
            outcome.Level = board.Level;
            return outcome;
        }
    }
    // A found number is kept; only a new puzzle asks for a free one.
    if (number == 0) number = UserPuzzles::FindFreePuzzleNumber();
    if (number == 0) {
        outcome.Error = TError::NoFreeNumber;
        return outcome;
    }

    TEncriptor& store = *Cat::Store;
    for (const TLevelBoard& board : puzzle.Levels) {
        const std::string key = UserPuzzles::LevelKey(number, board.Level);
        // Group entries left behind without their level would join the new one.
        store.DeleteKeysWithPrefix(key);
        // The "~" here separates category from name, which is why CheckEntry refuses "~" inside
        // either of them.
        store.WriteString(key, category + "~" + name);
        for (const TGroup& group : board.Groups) {
            std::string cells;
            for (const TCell& cell : group.Cells)
                cells += (cells.empty() ? "" : ",") + std::to_string(cell.first) + std::to_string(cell.second);
            store.WriteString(key + "_" + std::to_string(group.Button.first) + std::to_string(group.Button.second),
                              cells);
        }
    }
    // The count is raised so that it covers the number just filled.
    Levels::PuzzleCount = std::max(Levels::PuzzleCount, number);
    // A failed flush throws TStoreIOError to the caller after the keys have been written to the
    // store.
    store.Flush(true);
    outcome.Number = number;
    return outcome;
}

TOutcome ExportFile(int p, const std::string& path) {
    TPuzzle puzzle;
    TOutcome outcome = ReadPuzzle(p, puzzle);
    if (!outcome.Ok()) return outcome;
    // Written beside the target and renamed over it, so a full disk never
    // leaves half a file under the name the player chose.
    if (std::string problem; !OutputFile::Replace(path, FormatPuzzle(puzzle), problem)) {
        outcome.Error = TError::Unreadable;
        outcome.Detail = problem;
    }
    return outcome;
}

TOutcome ImportFile(const std::string& path) {
    TOutcome outcome;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        outcome.Error = TError::Unreadable;
        outcome.Detail = path + ": " + error.message();
        return outcome;
    }
    // The size is checked before reading, so an unrelated huge file is never loaded into memory.
    if (size > LargestFile) return Malformed(1, "the file is far too large to be a puzzle file");
    // The file is read in binary, so CR bytes are kept; Trimmed removes them line by line.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        outcome.Error = TError::Unreadable;
        outcome.Detail = path + ": cannot be read";
        return outcome;
    }
    TPuzzle puzzle;
    outcome = ParsePuzzle(text, puzzle);
    if (!outcome.Ok()) return outcome;
    // Nothing reaches the store unless the whole file parsed.
    return ImportPuzzle(puzzle);
}

}  // namespace PuzzleShare
