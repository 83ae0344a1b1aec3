#pragma once
// The keyed text store behind the one data file. Everything lives in memory;
// only Flush and the destructor touch the file.

#include <stdexcept>
#include <string>
#include <vector>

// Raised by ReadInteger when a stored value is not a whole number; the caller
// abandons its operation rather than guess a number.
class TConversionError : public std::runtime_error {
public:
    TConversionError(const std::string& key, const std::string& text);
    std::string Key;
    std::string Text;
};

// Raised when the file cannot be read or written (access denied, disk full).
class TStoreIOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEncriptor {
public:
    TEncriptor(const std::string& fileName, bool encrypted);
    ~TEncriptor();  // Flush(false); errors are swallowed here, call Flush first to see them
    TEncriptor(const TEncriptor&) = delete;
    TEncriptor& operator=(const TEncriptor&) = delete;

    bool Flush(bool force);
    void DeleteKey(const std::string& key);
    void DeleteKeysWithPrefix(const std::string& prefix);
    void RenameKeysWithPrefix(const std::string& oldPrefix, const std::string& newPrefix);
    void WriteString(const std::string& key, const std::string& value);
    void WriteInteger(const std::string& key, long long value);
    void WriteBool(const std::string& key, bool value);
    std::string ReadString(const std::string& key) const;
    long long ReadInteger(const std::string& key) const;
    bool ReadBool(const std::string& key) const;

    const std::string& FileName() const { return FileName_; }
    bool Modified() const { return Modified_; }
    bool Valid() const { return Valid_; }
    bool Encrypted() const { return Encrypted_; }
    const std::vector<std::string>& Lines() const { return Lines_; }

private:
    void Load();
    void Save() const;

    std::string FileName_;
    bool Modified_ = false;
    std::vector<std::string> Lines_;
    bool Valid_ = false;
    bool Encrypted_ = true;
};

namespace Encoding {
// The marker entry that tells a genuine data file from anything else.
inline constexpr const char* Marker = "#KQWRTZPLMNBVCXSD$GFHJTREWQYXCVBN";

std::string HexXor(const std::string& bytes);      // H
std::string UnHexXor(const std::string& text);     // inverse of H
std::string Encipher(const std::string& plain);    // H(H(T)) with the rolling offset
std::string Decipher(const std::string& cipher);   // the reverse, over the joined lines
}  // namespace Encoding
