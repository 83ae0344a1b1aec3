#include "data/encriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "data/rewrite_journal.h"
#include "engine/words.h"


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

// Undoes the rolling offset and both stages in blocks of 20 characters (five
// bytes), whose offsets are the same every time; returns the characters done.
std::size_t DecipherBlocks(const unsigned char* src, std::size_t n, unsigned char* dst) {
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

// Deciphers n joined characters where they lie; the plain text takes the
// first (n + 3) / 4 bytes. Writing never overtakes reading: each block reads
// twenty characters before it writes five bytes.
std::size_t DecipherInPlace(unsigned char* data, std::size_t n) {
    // Blocks end on a multiple of four characters, so the pairs of both
    // stages line up for the rest.
    const std::size_t done = DecipherBlocks(data, n, data);
    DecipherRest(data + done, n - done, done, data + done / 4);
    return (n + 3) / 4;
}

// Removes every CR and LF where the text lies; returns the joined length.
std::size_t JoinLinesInPlace(char* data, std::size_t size) {
    char* dst = data;
    for (const char* p = data; p < data + size; ++p)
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

std::string JoinLines(std::string_view file) {
    std::string joined(file);
    joined.resize(JoinLinesInPlace(joined.data(), joined.size()));
    return joined;
}

void DecipherFile(std::string& content) {
    const std::size_t joined = JoinLinesInPlace(content.data(), content.size());
    content.resize(DecipherInPlace(reinterpret_cast<unsigned char*>(content.data()), joined));
}

std::string Damage(std::string_view file) {
    const std::string joined = JoinLines(file);
    if (joined.empty())
        return "";
    if (joined.size() % 4 != 0)
        return "its text stops part-way through a character";
    const TCodeTables& t = Tables();
    std::string plain(joined.size() / 4, '\0');
    for (std::size_t i = 0; i < joined.size(); i += 4) {
        char once[2];
        for (std::size_t k = 0; k < 2; ++k) {
            const auto hi = static_cast<unsigned char>(joined[i + 2 * k] - (i + 2 * k) % 10);
            const auto lo = static_cast<unsigned char>(joined[i + 2 * k + 1] - (i + 2 * k + 1) % 10);
            if (t.Digit[hi] < 0 || t.Digit[lo] < 0)
                return "it holds characters no save writes (from character " + std::to_string(i + 1) + " on)";
            once[k] = static_cast<char>(PairByte(t, hi, lo));
        }
        if (t.Digit[static_cast<unsigned char>(once[0])] < 0 || t.Digit[static_cast<unsigned char>(once[1])] < 0)
            return "it holds characters no save writes (from character " + std::to_string(i + 1) + " on)";
        plain[i / 4] = static_cast<char>(PairByte(t, static_cast<unsigned char>(once[0]), static_cast<unsigned char>(once[1])));
    }
    if (plain.back() != '\n' && plain.back() != '\r')
        return "its last line is cut short";
    return "";
}

std::size_t LineOfZeroByte(std::string_view text) {
    const std::size_t zero = text.find('\0');
    if (zero == std::string_view::npos)
        return 0;
    std::size_t line = 1;
    for (std::size_t i = 0; i < zero; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n'))
            ++line;
    return line;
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
        errno = StoreFaults::FailError;
        return true;
    }
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Only regular files are data files: a pipe would block the reader for ever
// and a device could feed it without end.
void RequireRegular(const std::string& fileName, const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        throw TStoreIOError("'" + fileName + "' is a folder, not a data file");
    if (!S_ISREG(st.st_mode))
        throw TStoreIOError("'" + fileName + "' is not a regular file (a device, pipe or socket), so not a data file");
}

[[noreturn]] void ThrowTooLarge(const std::string& fileName) {
    throw TStoreIOError("'" + fileName + "' is larger than " +
                        std::to_string(MaxDataFileSize / (1024 * 1024)) +
                        " MB, far more than any data file holds");
}

// The file's bytes from its start, one byte past MaxDataFileSize at most, so
// a file that grew while we read shows. The room starts at the size the file
// had (plus the byte that finds its end) and grows only if it grew. Closes fd
// when reading fails.
std::string ReadFromStart(int fd, const std::string& fileName, off_t sizeSeen) {
    const std::size_t bound = MaxDataFileSize + 1;
    std::string content(std::min(bound, static_cast<std::size_t>(std::max<off_t>(sizeSeen, 0)) + 1), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() == bound)
                break;
            content.resize(std::min(bound, 2 * content.size()));
        }
        const ssize_t got = ::pread(fd, content.data() + filled, content.size() - filled,
                                    static_cast<off_t>(filled));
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
    content.resize(filled);
    return content;
}

// Reads the whole file into content; false when there is no such file.
bool ReadWholeFile(const std::string& fileName, std::string& content) {
    // Not blocking, so a pipe named like the data file cannot hang the open.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
    try {
        RequireRegular(fileName, st);
        if (st.st_size > static_cast<off_t>(MaxDataFileSize))
            ThrowTooLarge(fileName);
    } catch (...) {
        ::close(fd);
        throw;
    }
    content = ReadFromStart(fd, fileName, st.st_size);
    ::close(fd);
    if (content.size() > MaxDataFileSize)
        ThrowTooLarge(fileName);
    return true;
}

// In pieces, so a test can end a save between two of them.
constexpr std::size_t WritePiece = 64 * 1024;

bool WriteAll(int fd, std::string_view content, off_t offset) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t put = Fails("write") ? -1 : ::pwrite(fd, p, std::min(left, WritePiece), offset);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += put;
        left -= static_cast<std::size_t>(put);
        offset += put;
    }
    return true;
}

// A save killed part-way leaves "<name>.tmp-XXXXXX" beside the file. Those of
// this file that nobody has touched for a while are removed; a fresh one may
// belong to a save running right now in a process that ignores the lock.
void RemoveStaleTemporaryFiles(const std::string& target) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(target).filename().string() + ".tmp-";
    const std::string folder = FolderOf(target);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    const auto now = std::chrono::system_clock::now();
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c) != 0; }))
            continue;
        const std::string path = (fs::path(folder) / name).string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const auto changed = std::chrono::system_clock::from_time_t(st.st_mtime);
        if (now - changed >= StaleTemporaryAge)
            ::unlink(path.c_str());
    }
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

// The new text goes to a temporary file in the same folder, reaches the disk,
// and only then takes the old file's name, so a failure at any point leaves
// the old file whole. False, having changed nothing, when that cannot be done
// without changing the file's owner or group, or the folder takes no new
// files: the caller then rewrites the file in place.
bool ReplaceAtomically(const std::string& target, const std::string& fileName, const struct stat& st,
                       std::string_view content) {
    std::string pattern = target + ".tmp-XXXXXX";
    const int fd = Fails("create") ? -1 : ::mkstemp(pattern.data());
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return false;
        ThrowIO("cannot create a temporary file beside", fileName, errno);
    }
    TTempFile temp(pattern, fd);
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;  // only the owner's own groups, or root, may keep them
    if (::fchmod(fd, st.st_mode & 07777) != 0)
        return false;

    if (!WriteAll(fd, content, 0))
        ThrowIO("cannot write data file", fileName, errno);
    if (Fails("sync") || ::fsync(fd) != 0)
        ThrowIO("cannot write data file", fileName, errno);
    const int closed = ::close(temp.Fd);
    temp.Fd = -1;
    if (Fails("close") || closed != 0)
        ThrowIO("cannot write data file", fileName, errno);
    if (Fails("rename") || ::rename(temp.Name.c_str(), target.c_str()) != 0)
        ThrowIO("cannot replace data file", fileName, errno);
    temp.Kept = true;

    // Make the rename itself durable; the data is already safe if this fails.
    const int dirFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Writes over the file itself and cuts it to the new length. Should that fail
// part-way, the old text is put back as well as the disk allows.
void RewriteInPlace(const std::string& target, const std::string& fileName, std::string_view content) {
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowIO("cannot write data file", fileName, errno);
    struct stat st {};
    const std::string old = ReadFromStart(fd, fileName, ::fstat(fd, &st) == 0 ? st.st_size : 0);
    // Killed half-way, the file would be neither old nor new: a whole copy
    // goes elsewhere first, for the next start to put back.
    try {
        RewriteJournal::Begin(target, old, content);
    } catch (...) {
        ::close(fd);
        throw;
    }

    if (WriteAll(fd, content, 0) && !Fails("truncate") &&
        ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && !Fails("sync") && ::fsync(fd) == 0) {
        RewriteJournal::End(target);
        if (::close(fd) != 0)
            ThrowIO("cannot write data file", fileName, errno);
        return;
    }
    const int error = errno;
    // The old text fitted before, so it goes back without injected faults.
    bool restored = ::ftruncate(fd, 0) == 0;
    for (std::size_t at = 0; restored && at < old.size();) {
        const ssize_t put = ::pwrite(fd, old.data() + at, old.size() - at, static_cast<off_t>(at));
        if (put < 0 && errno == EINTR)
            continue;
        restored = put > 0;
        at += restored ? static_cast<std::size_t>(put) : 0;
    }
    restored = restored && ::fsync(fd) == 0;
    ::close(fd);
    if (restored)
        RewriteJournal::End(target);
    throw TStoreIOError("cannot write data file '" + fileName + "': " + std::strerror(error) +
                        (restored ? " (the old file was put back)" : " (the old file may be damaged)"));
}

// Replaces an existing file by content, keeping its owner, group and mode.
void WriteDataFile(const std::string& fileName, std::string_view content) {
    namespace fs = std::filesystem;
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw TStoreGoneError("data file '" + fileName + "' no longer exists; nothing was saved");
        ThrowIO("cannot reach data file", fileName, errno);
    }
    RequireRegular(fileName, st);
    if (content.size() > MaxDataFileSize)
        throw TStoreIOError("data file '" + fileName + "' would grow past " +
                            std::to_string(MaxDataFileSize / (1024 * 1024)) + " MB; nothing was saved");
    // A write-protected file is the owner's word, and root, whom the system
    // would let through, honours it too.
    if ((st.st_mode & 0222) == 0)
        throw TStoreIOError("data file '" + fileName + "' is write-protected; nothing was saved");
    if (::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) != 0)
        ThrowIO("cannot write data file", fileName, errno);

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
    RemoveStaleTemporaryFiles(target);
    if (ReplaceAtomically(target, fileName, st, content))
        RewriteJournal::End(target);  // a copy left by an earlier rewrite is outdated now
    else
        RewriteInPlace(target, fileName, content);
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
    if (RewriteJournal::Inspect(FileName_, content) == RewriteJournal::TState::Cut) {
        CutByRewrite_ = true;
        Damage_ = "a save was killed while rewriting it; a whole copy of it as it was is kept in " +
                  RewriteJournal::CopyFor(FileName_) + ", which the game puts back when it starts";
    } else if (Encrypted_) {
        Damage_ = Encoding::Damage(content);
    }
    std::string_view text = content;
    if (Encrypted_) {
        Encoding::DecipherFile(content);
        text = content;
    } else if (text.substr(0, 3) == "\xEF\xBB\xBF") {  // editors like to add a byte-order mark
        text.remove_prefix(3);
    }
    ZeroByteLine_ = Encoding::LineOfZeroByte(text);
    Lines_ = Encoding::SplitLines(text);
    Saved_ = Lines_;
    SavedZeroByteLine_ = ZeroByteLine_;
    SavedCutByRewrite_ = CutByRewrite_;
}

void TEncriptor::Save() const {
    if (CutByRewrite_)
        throw TStoreIOError("data file '" + FileName_ + "': " + Damage_ + "; nothing was saved");
    if (ZeroByteLine_ != 0)
        throw TStoreIOError("data file '" + FileName_ + "' holds a zero byte in line " +
                            std::to_string(ZeroByteLine_) +
                            "; everything after it was not read, so saving would lose it: nothing was saved");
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
        WriteDataFile(FileName_, text);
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
    WriteDataFile(FileName_, file);
}

bool TEncriptor::Flush(bool force) {
    if ((!force && !Modified_) || ReadOnly_)
        return false;
    try {
        Save();
    } catch (...) {
        // The caller is told these changes were not kept: a later save must
        // not carry them out after all.
        Lines_ = Saved_;
        ZeroByteLine_ = SavedZeroByteLine_;
        CutByRewrite_ = SavedCutByRewrite_;
        Modified_ = false;
        throw;
    }
    Saved_ = Lines_;
    SavedZeroByteLine_ = ZeroByteLine_;
    SavedCutByRewrite_ = CutByRewrite_;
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

std::unique_ptr<TEncriptor> OpenExistingStore(const std::string& fileName, bool encrypted,
                                              std::string& problem) {
    problem.clear();
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        problem = "'" + fileName + "': no such data file";
        return nullptr;
    }
    try {
        return std::make_unique<TEncriptor>(fileName, encrypted);
    } catch (const TStoreIOError& e) {
        problem = e.what();
    }
    return nullptr;
}

void TEncriptor::ReplaceLines(std::vector<std::string> lines) {
    for (const std::string& line : lines)
        RequireNoBreaks(line, "a line");
    // The zero-byte guard stays: whatever followed the zero byte is still only
    // in the file, and lines handed in (a command undoing itself, say) are no
    // more of it than those the store read.
    Lines_ = std::move(lines);
    Modified_ = true;
}
