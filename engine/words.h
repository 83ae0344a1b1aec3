#pragma once
// Words of a stored value. A value is split at a separator ("~" between fields,
// "," between list items, ";" between pairs); word n is the n-th maximal run of
// other characters, so empty fields are skipped and a missing word is empty.

#include <string>
#include <string_view>
#include <vector>

namespace Words {

// Word n (1-based) of text; empty when there are fewer words.
std::string Word(std::string_view text, int n, char separator);

// Every word, in order, empty fields skipped.
std::vector<std::string> Split(std::string_view text, char separator);

// Every field between separators, empty ones kept: for values of a fixed
// shape, where a missing field is damage rather than a skipped word.
std::vector<std::string> Fields(std::string_view text, char separator);

// Removes leading and trailing space characters only (tabs and other white
// space stay).
std::string Trim(std::string_view text);

// A line break (or a zero byte): text the player typed or pasted that holds
// one can never be stored as a value, which is one line.
bool HoldsLineBreak(std::string_view text);

}  // namespace Words
