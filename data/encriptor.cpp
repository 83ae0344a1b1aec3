#include "data/encriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/words.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

TConversionError::TConversionError(const std::string& key, const std::string& text)
    : std::runtime_error("'" + text + "' stored under " + key + " is not a whole number"),
      Key(key),
      Text(text) {}

bool ParseWholeNumber(std::string_view text, long long& value) {
    // from_chars takes "-" but not "+"; a lone sign or "+-5" must still fail.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// ---- the file encoding ------------------------------------------------------

namespace {

constexpr unsigned char XorKey = 0xED;
constexpr char HexDigits[] = "0123456789ABCDEF";

// Five plain bytes make 20 cipher characters, after which the rolling offsets
// repeat: the tables and the plain decoding loop work in such blocks.
constexpr std::size_t CipherBlock = 20;
constexpr std::size_t PlainBlock = 5;

struct TCodeTables {
    std::array<std::int8_t, 256> Digit{};              // hex digit value, -1 when none
    std::array<std::uint8_t, 65536> Pair{};            // two characters -> one byte of the inverse of H
    std::array<std::array<char, 4>, 256 * PlainBlock> Enc{};  // [byte position mod 5][byte] -> four offset characters

    TCodeTables() {
        Digit.fill(-1);
        for (int c = 0; c < 10; ++c)
            Digit['0' + c] = static_cast<std::int8_t>(c);
        for (int c = 0; c < 6; ++c) {
            Digit['A' + c] = static_cast<std::int8_t>(10 + c);
            Digit['a' + c] = static_cast<std::int8_t>(10 + c);
        }
        for (int hi = 0; hi < 256; ++hi)
            for (int lo = 0; lo < 256; ++lo) {
                // A pair that is not hexadecimal counts as 0.
                const int number = (Digit[hi] >= 0 && Digit[lo] >= 0) ? Digit[hi] * 16 + Digit[lo] : 0;
                Pair[hi << 8 | lo] = static_cast<std::uint8_t>(number ^ XorKey);
            }
        for (std::size_t slot = 0; slot < PlainBlock; ++slot)
            for (int b = 0; b < 256; ++b) {
                const unsigned h = b ^ XorKey;
                const char once[2] = {HexDigits[h >> 4], HexDigits[h & 15]};
                auto& out = Enc[slot * 256 + b];
                for (int k = 0; k < 2; ++k) {
                    const unsigned hh = static_cast<unsigned char>(once[k]) ^ XorKey;
                    out[2 * k] = HexDigits[hh >> 4];
                    out[2 * k + 1] = HexDigits[hh & 15];
                }
                for (std::size_t k = 0; k < 4; ++k)
                    out[k] = static_cast<char>(out[k] + (slot * 4 + k) % 10);
            }
    }
};

const TCodeTables& Tables() {
    static const TCodeTables tables;
    return tables;
}

inline std::uint8_t PairByte(const TCodeTables& t, unsigned char hi, unsigned char lo) {
    return t.Pair[static_cast<unsigned>(hi) << 8 | lo];
}

// Inverse of H into dst, which must have room for (n + 1) / 2 bytes.
std::size_t UnHexXorInto(const unsigned char* src, std::size_t n, unsigned char* dst) {
    const TCodeTables& t = Tables();
    std::size_t out = 0;
    std::size_t i = 0;
    for (; i + 1 < n; i += 2)
        dst[out++] = PairByte(t, src[i], src[i + 1]);
    if (i < n) {  // an odd last character is read alone as one digit
        const int d = t.Digit[src[i]];
        dst[out++] = static_cast<unsigned char>((d < 0 ? 0 : d) ^ XorKey);
    }
    return out;
}

// Undoes the rolling offset and both stages for characters that start at
// position pos of the cipher (pos a multiple of four), into (n + 3) / 4 bytes.
void DecipherRest(const unsigned char* src, std::size_t n, std::size_t pos, unsigned char* dst) {
    std::vector<unsigned char> shifted(n);
    for (std::size_t k = 0; k < n; ++k)
        shifted[k] = static_cast<unsigned char>(src[k] - (pos + k) % 10);
    std::vector<unsigned char> once((n + 1) / 2);
    const std::size_t m = UnHexXorInto(shifted.data(), n, once.data());
    UnHexXorInto(once.data(), m, dst);
}

// Deciphers whole blocks from the start of src; returns the characters done.
using TBulkDecipher = std::size_t (*)(const unsigned char* src, std::size_t n, unsigned char* dst);

// Blocks of 20 characters (five bytes), whose offsets are the same every time.
// The path for processors without SSE2; compiled everywhere so that it is
// tested everywhere.
std::size_t DecipherBulkPortable(const unsigned char* src, std::size_t n, unsigned char* dst) {
    const TCodeTables& t = Tables();
    std::size_t i = 0;
    for (; i + CipherBlock <= n; i += CipherBlock, dst += PlainBlock) {
        unsigned char c[CipherBlock];
        for (std::size_t k = 0; k < CipherBlock; ++k)
            c[k] = static_cast<unsigned char>(src[i + k] - k % 10);
        for (std::size_t j = 0; j < PlainBlock; ++j) {
            const unsigned char hi = PairByte(t, c[4 * j], c[4 * j + 1]);
            const unsigned char lo = PairByte(t, c[4 * j + 2], c[4 * j + 3]);
            dst[j] = PairByte(t, hi, lo);
        }
    }
    return i;
}

#if defined(__SSE2__)

// Sixteen characters to eight bytes of the inverse of H, one per 16-bit lane.
inline __m128i HexPairs(__m128i c) {
    const __m128i t = _mm_sub_epi8(c, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(9)), t);
    const __m128i u = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(u, _mm_set1_epi8(5)), u);
    const __m128i value = _mm_or_si128(_mm_and_si128(isDigit, t),
                                       _mm_and_si128(isLetter, _mm_add_epi8(u, _mm_set1_epi8(10))));
    // A pair counts only when both of its characters are digits.
    const __m128i pairValid = _mm_cmpeq_epi16(_mm_or_si128(isDigit, isLetter), _mm_set1_epi16(-1));
    const __m128i number = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(value, _mm_set1_epi16(0xFF)), 4),
                                        _mm_srli_epi16(value, 8));
    return _mm_xor_si128(_mm_and_si128(number, pairValid), _mm_set1_epi16(XorKey));
}

// The rolling offsets from any starting phase are a window of this table.
constexpr std::array<unsigned char, 42> Offsets = [] {
    std::array<unsigned char, 42> t{};
    for (std::size_t k = 0; k < t.size(); ++k)
        t[k] = static_cast<unsigned char>(k % 10);
    return t;
}();

#if defined(__x86_64__) && defined(__GNUC__)
#define ZEL_DECIPHER_AVX2 1

// The same as HexPairs, thirty-two characters at a time.
__attribute__((target("avx2"))) inline __m256i HexPairs256(__m256i c) {
    const __m256i t = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
    const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(t, _mm256_set1_epi8(9)), t);
    const __m256i u = _mm256_sub_epi8(_mm256_or_si256(c, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
    const __m256i isLetter = _mm256_cmpeq_epi8(_mm256_min_epu8(u, _mm256_set1_epi8(5)), u);
    const __m256i value = _mm256_or_si256(_mm256_and_si256(isDigit, t),
                                          _mm256_and_si256(isLetter, _mm256_add_epi8(u, _mm256_set1_epi8(10))));
    const __m256i pairValid = _mm256_cmpeq_epi16(_mm256_or_si256(isDigit, isLetter), _mm256_set1_epi16(-1));
    const __m256i number = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(value, _mm256_set1_epi16(0xFF)), 4),
                                           _mm256_srli_epi16(value, 8));
    return _mm256_xor_si256(_mm256_and_si256(number, pairValid), _mm256_set1_epi16(XorKey));
}

// Packs sixteen-bit lanes to bytes in order (the plain pack works per half).
__attribute__((target("avx2"))) inline __m256i PackInOrder(__m256i a, __m256i b) {
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
}

// 64 characters to 16 bytes per step; returns the characters consumed.
__attribute__((target("avx2"))) std::size_t DecipherAvx2(const unsigned char* src, std::size_t n,
                                                         unsigned char* dst) {
    std::size_t i = 0;
    std::size_t phase = 0;
    for (; i + 64 <= n; i += 64, dst += 16) {
        const __m256i a = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Offsets.data() + phase)));
        phase = (phase + 2) % 10;
        const __m256i b = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 32)),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Offsets.data() + phase)));
        phase = (phase + 2) % 10;
        const __m256i twice = HexPairs256(PackInOrder(HexPairs256(a), HexPairs256(b)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(PackInOrder(twice, twice)));
    }
    return i;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

std::size_t DecipherBulk(const unsigned char* src, std::size_t n, unsigned char* dst) {
    std::size_t i = 0;
#ifdef ZEL_DECIPHER_AVX2
    if (HasAvx2())
        i = DecipherAvx2(src, n, dst);
#endif
    // Sixteen-byte steps for the rest, or for all on older processors.
    std::size_t phase = i % 10;
    for (; i + 32 <= n; i += 32) {
        const __m128i a = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(Offsets.data() + phase)));
        phase = (phase + 6) % 10;
        const __m128i b = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(Offsets.data() + phase)));
        phase = (phase + 6) % 10;
        const __m128i once = _mm_packus_epi16(HexPairs(a), HexPairs(b));
        const __m128i twice = HexPairs(once);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i / 4), _mm_packus_epi16(twice, twice));
    }
    return i;
}

#else

std::size_t DecipherBulk(const unsigned char* src, std::size_t n, unsigned char* dst) {
    return DecipherBulkPortable(src, n, dst);
}

#endif

// Deciphers n joined characters where they lie; the plain text takes the
// first (n + 3) / 4 bytes. Writing never overtakes reading: each step reads
// four characters for every byte it writes, and reads before it writes.
std::size_t DecipherInPlace(unsigned char* data, std::size_t n, TBulkDecipher bulk = DecipherBulk) {
    // The bulk always ends on a multiple of four characters, so the pairs of
    // both stages line up for the rest.
    const std::size_t done = bulk(data, n, data);
    DecipherRest(data + done, n - done, done, data + done / 4);
    return (n + 3) / 4;
}

// Removes every CR and LF where the text lies; returns the joined length.
std::size_t JoinLinesInPlace(char* data, std::size_t size) {
    char* dst = data;
    const char* p = data;
    const char* end = data + size;
#if defined(__SSE2__)
    // Files written by the game have lines of one width ended by CR LF. While
    // that holds, a line is checked for breaks and moved forward sixteen
    // characters at a time, with no branch that depends on the text.
    const std::size_t width = std::string_view(data, size).find_first_of("\r\n");
    if (width != std::string_view::npos && width >= 16) {
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        auto breaksIn = [&](__m128i v) {
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        };
        while (static_cast<std::size_t>(end - p) >= width + 2 && p[width] == '\r' && p[width + 1] == '\n') {
            const __m128i last = load(p + width - 16);  // overlaps the chunk before it
            unsigned breaks = breaksIn(last);
            for (std::size_t at = 0; at + 16 <= width; at += 16)
                breaks |= breaksIn(load(p + at));
            if (breaks != 0)
                break;
            // dst never passes p, so each store ends before the next chunk
            // still to be loaded; the overlapping last chunk was loaded above.
            for (std::size_t at = 0; at + 16 <= width; at += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), load(p + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + width - 16), last);
            p += width + 2;
            dst += width;
        }
    }
#endif
    // Anything else (rewrapped files, the short last line) a character at a time.
    for (; p < end; ++p)
        if (*p != '\r' && *p != '\n')
            *dst++ = *p;
    return static_cast<std::size_t>(dst - data);
}

}  // namespace

namespace Encoding {

std::string HexXor(std::string_view bytes) {
    std::string out(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned h = static_cast<unsigned char>(bytes[i]) ^ XorKey;
        out[2 * i] = HexDigits[h >> 4];
        out[2 * i + 1] = HexDigits[h & 15];
    }
    return out;
}

std::string UnHexXor(std::string_view text) {
    std::string out((text.size() + 1) / 2, '\0');
    UnHexXorInto(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                 reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string Encipher(std::string_view plain) {
    const TCodeTables& t = Tables();
    std::string out(plain.size() * 4, '\0');
    char* dst = out.data();
    std::size_t slot = 0;
    for (unsigned char b : plain) {
        std::memcpy(dst, t.Enc[slot * 256 + b].data(), 4);
        dst += 4;
        if (++slot == PlainBlock)
            slot = 0;
    }
    return out;
}

std::string Decipher(std::string_view cipher) {
    std::string text(cipher);
    text.resize(DecipherInPlace(reinterpret_cast<unsigned char*>(text.data()), text.size()));
    return text;
}

std::string DecipherPortable(std::string_view cipher) {
    std::string text(cipher);
    text.resize(DecipherInPlace(reinterpret_cast<unsigned char*>(text.data()), text.size(),
                                DecipherBulkPortable));
    return text;
}

std::string JoinLines(std::string_view file) {
    std::string joined(file);
    joined.resize(JoinLinesInPlace(joined.data(), joined.size()));
    return joined;
}

void DecipherFile(std::string& content) {
    const std::size_t joined = JoinLinesInPlace(content.data(), content.size());
    content.resize(DecipherInPlace(reinterpret_cast<unsigned char*>(content.data()), joined));
}

std::vector<std::string> SplitLines(std::string_view text) {
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t i = start;
        while (i < n && text[i] != '\r' && text[i] != '\n')
            ++i;
        lines.emplace_back(text.substr(start, i - start));
        if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace Encoding

// ---- file access --------------------------------------------------------------

namespace {

[[noreturn]] void ThrowIO(const std::string& what, const std::string& fileName, int error) {
    throw TStoreIOError(what + " '" + fileName + "': " + std::strerror(error));
}

bool Fails(const char* step) {
    if (StoreFaults::FailStep && StoreFaults::FailStep(step)) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

// Reads the whole file into content; false when there is no such file.
bool ReadWholeFile(const std::string& fileName, std::string& content) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        ThrowIO("cannot open data file", fileName, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowIO("cannot read data file", fileName, error);
    }
    content.clear();
    // One byte more than the file, so the read that finds its end needs no room.
    content.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size())
            content.resize(content.size() + 65536);  // the file may grow while we read
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            ThrowIO("cannot read data file", fileName, error);
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    content.resize(filled);
    return true;
}

// Removes the temporary file unless the save went through.
class TTempFile {
public:
    explicit TTempFile(std::string name, int fd) : Name(std::move(name)), Fd(fd) {}
    ~TTempFile() {
        if (Fd >= 0)
            ::close(Fd);
        if (!Kept)
            ::unlink(Name.c_str());
    }
    std::string Name;
    int Fd;
    bool Kept = false;
};

// Replaces an existing file by content: the new text goes to a temporary file
// in the same folder, reaches the disk, and only then takes the old file's
// name, so a failure at any point leaves the old file whole. Returns false,
// writing nothing, when the file does not exist.
bool ReplaceFile(const std::string& fileName, std::string_view content) {
    namespace fs = std::filesystem;
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        ThrowIO("cannot reach data file", fileName, errno);
    }
    if (!S_ISREG(st.st_mode))
        throw TStoreIOError("data file '" + fileName + "' is not a regular file");

    // Write beside the real file, not beside a link to it, so the rename stays
    // in one file system and the link keeps pointing at the data.
    std::string target = fileName;
    std::error_code ec;
    if (fs::is_symlink(fileName, ec)) {
        const fs::path resolved = fs::canonical(fileName, ec);
        if (ec)
            ThrowIO("cannot follow link", fileName, ec.value());
        target = resolved.string();
    }

    std::string pattern = target + ".tmp-XXXXXX";
    const int fd = Fails("create") ? -1 : ::mkstemp(pattern.data());
    if (fd < 0)
        ThrowIO("cannot create a temporary file beside", fileName, errno);
    TTempFile temp(pattern, fd);

    ::fchmod(fd, st.st_mode & 07777);
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Only the owner or root may keep another user's ownership; not fatal.
    }

    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t put = Fails("write") ? -1 : ::write(fd, p, left);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowIO("cannot write data file", fileName, errno);
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    if (Fails("sync") || ::fsync(fd) != 0)
        ThrowIO("cannot write data file", fileName, errno);
    const int closed = ::close(temp.Fd);
    temp.Fd = -1;
    if (closed != 0)
        ThrowIO("cannot write data file", fileName, errno);
    if (Fails("rename") || ::rename(temp.Name.c_str(), target.c_str()) != 0)
        ThrowIO("cannot replace data file", fileName, errno);
    temp.Kept = true;

    // Make the rename itself durable; the data is already safe if this fails.
    const std::string folder = fs::path(target).parent_path().empty()
                                   ? std::string(".")
                                   : fs::path(target).parent_path().string();
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

unsigned char FoldCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldCase(text[i]) != FoldCase(prefix[i]))
            return false;
    return true;
}

void RequireNoBreaks(std::string_view text, const char* what) {
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw std::invalid_argument(std::string(what) + " may not hold line breaks or zero bytes");
}

void RequireKey(std::string_view key) {
    if (key.empty() || key.find('=') != std::string_view::npos)
        throw std::invalid_argument("a key must be non-empty and hold no '='");
    RequireNoBreaks(key, "a key");
}

}  // namespace

// ---- the store ------------------------------------------------------------------

TEncriptor::TEncriptor(const std::string& fileName, bool encrypted)
    : FileName_(fileName), Encrypted_(encrypted) {
    Load();
    Valid_ = ReadString(Encoding::Marker) == Encoding::Marker;
    Modified_ = false;
}

TEncriptor::~TEncriptor() {
    try {
        Flush(false);
    } catch (...) {
        // A destructor must not throw; callers who care Flush first.
    }
}

void TEncriptor::Load() {
    Lines_.clear();
    std::string content;
    if (!ReadWholeFile(FileName_, content))
        return;
    if (Encrypted_) {
        Encoding::DecipherFile(content);
        Lines_ = Encoding::SplitLines(content);
    } else {
        std::string_view text = content;
        if (text.substr(0, 3) == "\xEF\xBB\xBF")  // editors like to add a byte-order mark
            text.remove_prefix(3);
        Lines_ = Encoding::SplitLines(text);
    }
}

void TEncriptor::Save() const {
    std::size_t size = 0;
    for (const std::string& line : Lines_)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : Lines_) {
        text += line;
        text += "\r\n";
    }
    if (!Encrypted_) {
        ReplaceFile(FileName_, text);
        return;
    }

    const std::string cipher = Encoding::Encipher(text);
    const std::size_t width = Encoding::FileLineLength;
    std::string file;
    file.reserve(cipher.size() + 2 * (cipher.size() / width + 1));
    for (std::size_t at = 0; at < cipher.size(); at += width) {
        file.append(cipher, at, width);
        file += "\r\n";
    }
    ReplaceFile(FileName_, file);
}

bool TEncriptor::Flush(bool force) {
    if (!force && !Modified_)
        return false;
    Save();
    Modified_ = false;
    return true;
}

std::size_t TEncriptor::Find(std::string_view key) const {
    if (key.find('=') != std::string_view::npos)
        return std::string::npos;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        const std::string& line = Lines_[i];
        // The key is everything before the first "="; a key without "=" cannot
        // reach past it, so matching the start and the "=" after it suffices.
        if (line.size() > key.size() && line[key.size()] == '=' && StartsWithIgnoringCase(line, key))
            return i;
    }
    return std::string::npos;
}

bool TEncriptor::HasKey(const std::string& key) const {
    return Find(key) != std::string::npos;
}

void TEncriptor::DeleteKey(const std::string& key) {
    const std::size_t i = Find(key);
    if (i == std::string::npos)
        return;
    Lines_.erase(Lines_.begin() + static_cast<std::ptrdiff_t>(i));
    Modified_ = true;
}

void TEncriptor::DeleteKeysWithPrefix(const std::string& prefix) {
    if (prefix.empty())
        return;
    const auto removed = std::erase_if(
        Lines_, [&](const std::string& line) { return StartsWithIgnoringCase(line, prefix); });
    if (removed > 0)
        Modified_ = true;
}

void TEncriptor::RenameKeysWithPrefix(const std::string& oldPrefix, const std::string& newPrefix) {
    if (oldPrefix.empty())
        return;
    RequireNoBreaks(newPrefix, "a key prefix");
    for (std::string& line : Lines_) {
        if (StartsWithIgnoringCase(line, oldPrefix)) {
            line.replace(0, oldPrefix.size(), newPrefix);
            Modified_ = true;
        }
    }
}

void TEncriptor::WriteString(const std::string& key, const std::string& value) {
    RequireKey(key);
    RequireNoBreaks(value, "a value");
    const std::size_t i = Find(key);
    if (i == std::string::npos) {
        Lines_.push_back(key + "=" + value);
        Modified_ = true;
        return;
    }
    std::string& line = Lines_[i];
    if (std::string_view(line).substr(key.size() + 1) == value)
        return;
    if (value.empty())
        Lines_.erase(Lines_.begin() + static_cast<std::ptrdiff_t>(i));
    else
        line = key + "=" + value;
    Modified_ = true;
}

void TEncriptor::WriteInteger(const std::string& key, long long value) {
    WriteString(key, std::to_string(value));
}

void TEncriptor::WriteBool(const std::string& key, bool value) {
    WriteString(key, value ? "1" : "0");
}

std::string TEncriptor::ReadString(const std::string& key) const {
    const std::size_t i = Find(key);
    if (i == std::string::npos)
        return {};
    return Words::Trim(std::string_view(Lines_[i]).substr(key.size() + 1));
}

long long TEncriptor::ReadInteger(const std::string& key) const {
    const std::string text = ReadString(key);
    if (text.empty())
        return 0;
    long long value = 0;
    if (!ParseWholeNumber(text, value))
        throw TConversionError(key, text);
    return value;
}

bool TEncriptor::ReadBool(const std::string& key) const {
    return ReadString(key) == "1";
}

void TEncriptor::ReplaceLines(std::vector<std::string> lines) {
    for (const std::string& line : lines)
        RequireNoBreaks(line, "a line");
    Lines_ = std::move(lines);
    Modified_ = true;
}
