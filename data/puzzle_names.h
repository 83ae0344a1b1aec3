#pragma once
// The naming rules of user puzzles, shared by the puzzle preferences dialog
// and the import of shared puzzle files: how a typed category or name is
// normalised, which entries are refused, and which puzzle number an entry
// joins. The lists come from the puzzle catalogue over Cat::Store.

#include <string>

namespace PuzzleNames {

// Lower case, spaces trimmed at both ends, first character upper case; the
// case conversion knows every Unicode letter (text is UTF-8).
std::string Normalised(const std::string& text);
// Upper case of the whole text, for comparisons without regard to case.
std::string Upper(const std::string& text);

// The separators of stored values: a category or name holding one would be
// split wrongly when read back.
bool HoldsSeparator(const std::string& text);

enum class TCheck {
    Ok,
    Incomplete,     // empty category or name, or no board size
    LineBreak,      // a line break in the category or name (a pasted newline)
    Separator,      // "~", "," or ";" in the category or name
    NameTaken,      // another puzzle board of this size already has the name
};

// The dialog's validation, in its order. category and name are the texts as
// typed; sizeCode 1..3 (anything else counts as no size). In rename mode,
// keeping ownName (the puzzle's current name, in any letter case) is allowed.
TCheck CheckEntry(const std::string& category, const std::string& name, int sizeCode,
                  bool renameMode, const std::string& ownName);

// The number of an existing puzzle whose category is category (exactly) and
// whose name equals name without regard to case; 0 when there is none.
int PuzzleNumberOf(const std::string& category, const std::string& name);

}  // namespace PuzzleNames
