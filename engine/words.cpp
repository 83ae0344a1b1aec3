/*
 * Splits text at a separator, trims spaces and picks words. Split and Word drop empty pieces,
 * while Fields keeps them, so the two count positions differently.
 */
#include "engine/words.h"

namespace Words {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // Each step moves start past the separator it found, so after the last piece start reaches
    // size() + 1 and the loop ends; "a,,b" with ',' gives {"a", "b"}.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Word(std::string_view text, int n, char separator) {
    if (n < 1)
        return {};
    const std::vector<std::string> words = Split(text, separator);
    // A word number past the last word gives an empty string.
    return static_cast<std::size_t>(n) <= words.size() ? words[n - 1] : std::string{};
}

std::string Trim(std::string_view text) {
    // Only spaces are trimmed, not tabs.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool HoldsLineBreak(std::string_view text) {
    // The explicit length of 3 keeps the null character in the set.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::vector<std::string> Fields(std::string_view text, char separator) {
    // Starting from one empty field makes "" give one field and "a," give {"a", ""}.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

}  // namespace Words
