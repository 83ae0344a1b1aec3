/*
 * Turns typed UTF-8 text into code points, changes their case through a fixed UTF-8 locale and
 * turns them back into UTF-8; Normalised and Upper are built on that round trip. CheckEntry walks
 * every level of every category the catalogue lists to find a clashing name, then checks the texts
 * themselves. PuzzleNumberOf looks for a name within one category. Names are compared by their
 * Upper form, so letter case never separates two names.
 */
#include "data/puzzle_names.h"

#include <locale.h>
#include <wctype.h>

#include <string_view>
#include <vector>

#include "engine/puzzle_catalogue.h"
#include "engine/words.h"

namespace PuzzleNames {

namespace {

// Names are typed in any language; the C library's UTF-8 locale maps the
// case of every letter, whatever locale the program runs in.
locale_t Utf8Locale() {
    // Made once, on the first call. If "C.UTF-8" cannot be opened, the plain "C" locale is used
    // instead.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

// Reads one to four bytes per code point, judging the count from the lead byte. For example, C3 A9
// gives extra 1 and code 0x03, then (0x03 << 6) | 0x29 = U+00E9. A sequence cut short by the end
// of the text, or one with a byte that is not 10xxxxxx, fails the check, and only its lead byte is
// taken as the code point.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t code = extra == 0 ? c : extra == 1 ? c & 0x1f : extra == 2 ? c & 0x0f : c & 0x07;
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        if (!ok) {
            // A byte that starts no character stays as it is (as Latin-1).
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

// The inverse of Decode. Because of that, a stray byte such as A9, which Decode keeps as U+00A9,
// comes back as the two bytes C2 A9.
std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

char32_t Lower(char32_t c) { return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), Utf8Locale())); }
char32_t UpperChar(char32_t c) { return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale())); }

std::string TrimmedUpper(const std::string& text) { return Upper(Words::Trim(text)); }

}  // namespace

// Trimming shortens the string, so the result is decoded again and only then is its first code
// point raised. For example, "sUNSET" becomes "sunset" and then "Sunset".
std::string Normalised(const std::string& text) {
    std::u32string wide = Decode(text);
    for (char32_t& c : wide) c = Lower(c);
    std::string lower = Words::Trim(Encode(wide));
    if (lower.empty()) return lower;
    wide = Decode(lower);
    wide[0] = UpperChar(wide[0]);
    return Encode(wide);
}

std::string Upper(const std::string& text) {
    std::u32string wide = Decode(text);
    for (char32_t& c : wide) c = UpperChar(c);
    return Encode(wide);
}

bool HoldsSeparator(const std::string& text) {
    // The explicit length of 6 keeps the trailing NUL in the set; built from a plain char pointer,
    // the set would end before the NUL.
    return text.find_first_of(std::string_view("~,;\r\n\0", 6)) != std::string::npos;
}

// The scan runs before any other check, whatever the texts hold. Only a level of the same board
// size makes the name taken. The same name on another size is allowed.
TCheck CheckEntry(const std::string& category, const std::string& name, int sizeCode,
                  bool renameMode, const std::string& ownName) {
    // Uniqueness first, over the boards of every category: a name may be used
    // once per board size across the whole collection.
    bool unique = true;
    const std::string typed = TrimmedUpper(name);
    for (const std::string& group : Levels::GroupList())
        for (const auto& [p, l] : Levels::LevelList(group)) {
            const TLevel level = Levels::DescribeLevel(p, l);
            if (Upper(level.Name) != typed) continue;
            if (l == sizeCode) unique = false;
            // In rename mode, when the typed name equals ownName, any clash found is cancelled,
            // including one on a later level.
            if (renameMode && !unique && TrimmedUpper(ownName) == typed) unique = true;
        }
    // The checks run in this order, and the first one that fails decides the result.
    // HoldsSeparator also matches CR and LF, so the line-break check must come first for a pasted
    // newline to be reported as LineBreak.
    if (Words::Trim(category).empty() || Words::Trim(name).empty() || sizeCode < 1 || sizeCode > 3)
        return TCheck::Incomplete;
    if (Words::HoldsLineBreak(category) || Words::HoldsLineBreak(name)) return TCheck::LineBreak;
    if (HoldsSeparator(category) || HoldsSeparator(name)) return TCheck::Separator;
    return unique ? TCheck::Ok : TCheck::NameTaken;
}

// The category must match exactly; only the name is compared as Upper. The first matching level
// decides the number.
int PuzzleNumberOf(const std::string& category, const std::string& name) {
    const std::string wanted = Upper(name);
    for (const auto& [p, l] : Levels::LevelList(category))
        if (Upper(Levels::DescribeLevel(p, l).Name) == wanted) return p;
    return 0;
}

}  // namespace PuzzleNames
