#pragma once
// The keyed text store behind the one data file. Everything lives in memory;
// only Flush and the destructor touch the file.

#include <chrono>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised by ReadInteger when a stored value is not a whole number; the caller
// abandons its operation rather than guess a number.
class TConversionError : public std::runtime_error {
public:
    TConversionError(const std::string& key, const std::string& text);
    std::string Key;
    std::string Text;
};

// Raised when the file cannot be read or written (access denied, disk full,
// write-protected, not a regular file, too large, cut short by a zero byte).
class TStoreIOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by a save when the data file is gone: it is never created again, so
// nothing was written.
class TStoreGoneError : public TStoreIOError {
public:
    using TStoreIOError::TStoreIOError;
};

// The shipped data file holds about 14 KB; a file past this bound is no data
// file, and reading it whole would only waste memory.
inline constexpr std::size_t MaxDataFileSize = 4 * 1024 * 1024;

// Temporary files of a killed save older than this are removed by the next
// save of the same data file.
inline constexpr std::chrono::seconds StaleTemporaryAge{60};

// Keys may not hold "=" or line breaks, values and lines may not hold line
// breaks or zero bytes: either would turn into other entries once the file is
// read back. The writers refuse them with std::invalid_argument.
class TEncriptor {
public:
    // Reads the whole file; a missing file gives an empty, invalid store.
    // Throws TStoreIOError when the file exists but cannot be read, is not a
    // regular file or is larger than MaxDataFileSize.
    TEncriptor(const std::string& fileName, bool encrypted);
    // Flush(false). Errors are swallowed here; call Flush first to see them.
    ~TEncriptor();
    TEncriptor(const TEncriptor&) = delete;
    TEncriptor& operator=(const TEncriptor&) = delete;

    // Writes the file when asked (force) or when something changed. The old
    // file is replaced only once the new one is completely on disk; on an
    // error it stays whole and TStoreIOError is thrown; the store then holds
    // what the file holds again, so a save reported as failed is never
    // carried out by a later one.
    // The file keeps its owner, group and mode; where the folder takes no new
    // file, or only a rewrite keeps the owner, the file is rewritten in place
    // and flushed to disk. A write-protected file is refused. A file that does
    // not exist is never created: TStoreGoneError says nothing was saved. A
    // store whose file was cut short by a zero byte is never saved over it.
    bool Flush(bool force);
    // A read-only store keeps its changes in memory and never writes: the
    // game plays from files it may not change.
    void SetReadOnly(bool readOnly) { ReadOnly_ = readOnly; }
    bool ReadOnly() const { return ReadOnly_; }
    void DeleteKey(const std::string& key);
    // An empty prefix matches nothing: it would otherwise empty the store.
    void DeleteKeysWithPrefix(const std::string& prefix);
    void RenameKeysWithPrefix(const std::string& oldPrefix, const std::string& newPrefix);
    void WriteString(const std::string& key, const std::string& value);
    void WriteInteger(const std::string& key, long long value);
    void WriteBool(const std::string& key, bool value);
    std::string ReadString(const std::string& key) const;
    long long ReadInteger(const std::string& key) const;
    bool ReadBool(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    // Replaces every line at once (the data tool copies whole files this way,
    // keeping duplicates and lines without "="; a command that failed puts
    // back what it found). A store cut short by a zero byte stays unsaveable.
    void ReplaceLines(std::vector<std::string> lines);

    const std::string& FileName() const { return FileName_; }
    bool Modified() const { return Modified_; }
    bool Valid() const { return Valid_; }
    bool Encrypted() const { return Encrypted_; }
    // The line (from 1) of the zero byte that ended the file's text, or 0
    // when the whole file was read.
    std::size_t ZeroByteLine() const { return ZeroByteLine_; }
    // Why the file as read is not what a save wrote (cut short, or a save
    // killed half-way left a tail of other bytes), or "" when it looks whole.
    // A file cut by a killed rewrite whose whole copy still waits is never
    // saved over: the game's start puts the copy back first.
    const std::string& Damage() const { return Damage_; }
    const std::vector<std::string>& Lines() const { return Lines_; }

private:
    void Load();
    void Save() const;
    std::size_t Find(std::string_view key) const;  // index of the first line with the key, or npos

    std::string FileName_;
    bool Modified_ = false;
    std::vector<std::string> Lines_;
    bool Valid_ = false;
    bool Encrypted_ = true;
    std::size_t ZeroByteLine_ = 0;
    std::string Damage_;
    bool CutByRewrite_ = false;
    // What the file holds: the lines as last loaded or saved.
    std::vector<std::string> Saved_;
    std::size_t SavedZeroByteLine_ = 0;
    bool SavedCutByRewrite_ = false;
    bool ReadOnly_ = false;
};

// Opens an existing data file. Null, with the reason in problem (naming the
// file), when it is missing, a folder, not a regular file, too large or
// unreadable. Genuineness is the caller's to judge (Valid).
std::unique_ptr<TEncriptor> OpenExistingStore(const std::string& fileName, bool encrypted,
                                              std::string& problem);

// Reads an optional sign followed by decimal digits, nothing else; false for
// anything else, including a number too large for long long.
bool ParseWholeNumber(std::string_view text, long long& value);

namespace Encoding {
// The marker entry that tells a genuine data file from anything else.
inline constexpr const char* Marker = "#KQWRTZPLMNBVCXSD$GFHJTREWQYXCVBN";
inline constexpr std::size_t FileLineLength = 80;

std::string HexXor(std::string_view bytes);      // H
std::string UnHexXor(std::string_view text);     // inverse of H
std::string Encipher(std::string_view plain);    // H(H(T)) with the rolling offset
std::string Decipher(std::string_view cipher);   // the reverse, over the joined lines

// The file's lines run together: every CR and LF removed.
std::string JoinLines(std::string_view file);
// JoinLines and Decipher where the file's content lies, leaving its text.
void DecipherFile(std::string& content);
// Text lines broken at CR LF, lone CR or lone LF; a zero byte ends the text
// and a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// Why file, the bytes of an enciphered data file, cannot be what a save
// wrote: its text stops part-way through a character, holds characters no
// save writes, or ends inside a line. "" when it could be.
std::string Damage(std::string_view file);
// The line (from 1, broken as SplitLines breaks them) holding the first zero
// byte, or 0 when there is none.
std::size_t LineOfZeroByte(std::string_view text);
}  // namespace Encoding

// Test seam: when set, Save asks it before each step of writing the file
// ("create", "write" for each piece of at most 64 KiB, "sync", "close",
// "rename", and "truncate" when it rewrites in place); true makes that step
// fail with FailError (the disk is full, unless a test says otherwise).
namespace StoreFaults {
inline bool (*FailStep)(const char* step) = nullptr;
inline int FailError = ENOSPC;
}
