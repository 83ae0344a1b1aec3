// Store subcommands of zelmorant-data: read, write, build, check and upgrade
// data files through TEncriptor, so the tool follows the game's own rules.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "data/output_file.h"
#include "data/swap_pattern.h"
#include "engine/levels.h"
#include "engine/puzzle_catalogue.h"
#include "engine/words.h"
#include "tools/data_tool/commands.h"
#include "tools/data_tool/tool_support.h"

namespace {

// Exit statuses follow the tool's scheme: 0 success, 1 failure, 2 bad command line.
constexpr int Succeeded = 0;
constexpr int Failed = 1;
constexpr int BadArguments = 2;

using Upgrade::IsDigits;
using Upgrade::OnDemandTexts;
using Upgrade::PictureSlot;
using Upgrade::SettingFlags;
using Upgrade::SettingNumbers;
using Upgrade::SplitLine;
using Upgrade::Upper;
using Upgrade::UserPuzzleNumber;

// Finds a store command by name, so usage text comes from the same table that registers the
// command. A name missing from StoreCommands throws logic_error, which RunCommand reports as an
// unexpected error.
const TToolCommand& Command(const std::string& name) {
    for (const TToolCommand& command : StoreCommands())
        if (command.Name == name)
            return command;
    throw std::logic_error("no store command " + name);
}

// Accepts only an exact count. On a mismatch it prints the count with the right plural and the
// command's usage. CountIs("set", args, 3) given two arguments prints "expects 3 arguments" and
// then "usage: zelmorant-data set FILE KEY VALUE".
bool CountIs(const std::string& name, const std::vector<std::string>& args, std::size_t count) {
    if (args.size() == count)
        return true;
    std::cerr << "zelmorant-data " << name << ": expects " << count << " argument"
              << (count == 1 ? "" : "s") << "\nusage: zelmorant-data " << name << " "
              << Command(name).Usage << "\n";
    return false;
}

// ---- decode, encode, get, set ------------------------------------------------

int Decode(const std::vector<std::string>& args) {
    if (!CountIs("decode", args, 1))
        return BadArguments;
    // Passing false lets a file without its marker still be listed. The missing marker only adds a
    // warning below and does not change the exit status.
    const auto store = OpenStore("decode", args[0], false);
    if (!store)
        return Failed;
    for (const std::string& line : store->Lines())
        std::cout << line << '\n';
    if (!store->Valid())
        std::cerr << "zelmorant-data decode: warning: " << args[0]
                  << " has no marker entry; the game would refuse it\n";
    // What follows a zero byte is out of reach: the listing is not the file.
    if (store->ZeroByteLine() != 0) {
        // The lines listed above stop at the zero byte, so exit 1 tells a script that the listing
        // is incomplete.
        Complain("decode") << args[0] << ": line " << store->ZeroByteLine()
                           << " holds a zero byte; nothing after it can be read\n";
        return Failed;
    }
    return Succeeded;
}

// A temporary file beside the output, removed unless it was renamed.
struct TScratch {
    // Path of the scratch file. It is cleared when mkstemp fails, so the destructor does not
    // unlink a name that was never created.
    std::string Name;
    // Set only after the rename has moved the file onto the output path, so the destructor then
    // leaves the name alone.
    bool Kept = false;
    // Runs on every way out of Encode, exceptions from TEncriptor included, so a failed encode
    // leaves no scratch file behind.
    ~TScratch() {
        if (!Name.empty() && !Kept)
            ::unlink(Name.c_str());
    }
};

// Reads the whole file in binary mode, so zero bytes reach the caller unchanged. It fails only
// when the file cannot be opened or a read error sets badbit. Reaching the end sets only eofbit
// and still counts as success.
bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int Encode(const std::vector<std::string>& args) {
    if (!CountIs("encode", args, 2))
        return BadArguments;
    const std::string& plainPath = args[0];
    const std::string& outPath = args[1];
    if (!FileExists(plainPath)) {
        Complain("encode") << plainPath << ": no such file\n";
        return Failed;
    }
    // Refusal returns an empty string when OUT may be written. Any other text is the reason, and
    // the command ends before anything is created.
    if (const std::string refusal = OutputFile::Refusal(outPath); !refusal.empty()) {
        Complain("encode") << refusal << "\n";
        return Failed;
    }
    // The store's text ends at a zero byte, so everything after one would be
    // lost without a word: such a file is refused before anything is written.
    std::string bytes;
    if (!ReadBytes(plainPath, bytes)) {
        Complain("encode") << plainPath << ": cannot read the file\n";
        return Failed;
    }
    // LineOfZeroByte returns 0 when there is no zero byte and otherwise a line number, so 0 stands
    // for "none".
    if (const std::size_t line = Encoding::LineOfZeroByte(bytes); line != 0) {
        Complain("encode") << plainPath << ": line " << line
                           << " holds a zero byte; nothing was written\n";
        return Failed;
    }
    // Its lines are what the scratch file receives, and its Valid() decides the warning printed
    // once the output is in place.
    const TEncriptor plain(plainPath, false);

    // The store only ever rewrites files that exist, so it is handed an empty
    // scratch file, which replaces the output only once it is complete.
    TScratch scratch{outPath + ".tmp-XXXXXX"};
    // mkstemp replaces the six X's in place, which is why Name's own buffer is passed. Creating
    // the file beside OUT keeps the later rename within one file system.
    const int fd = ::mkstemp(scratch.Name.data());
    if (fd < 0) {
        // errno is saved at once, because clearing the string and writing to cerr may change it
        // before strerror reads it.
        const int error = errno;
        scratch.Name.clear();
        std::cerr << "zelmorant-data encode: cannot create a file beside " << outPath << ": "
                  << std::strerror(error) << "\n";
        return Failed;
    }
    // umask can only be read by setting it, so it is set to 0 and put back at once. mkstemp
    // creates the file with mode 0600, and fchmod widens that to what an ordinary create would
    // give, for example 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    {
        // The braces flush and destroy the cipher, leaving its file complete, before OUT is
        // checked again and the scratch file is renamed over it.
        TEncriptor cipher(scratch.Name, true);
        cipher.ReplaceLines(plain.Lines());
        cipher.Flush(true);
    }
    // Looked at again: whatever was put there meanwhile is left alone too.
    if (const std::string refusal = OutputFile::Refusal(outPath); !refusal.empty()) {
        // The scratch file has not been renamed at this point, so TScratch removes it and OUT
        // stays as it was.
        Complain("encode") << refusal << "\n";
        return Failed;
    }
    // On POSIX, rename replaces an existing OUT in one step, so a reader sees either the old file
    // or the complete new one.
    if (::rename(scratch.Name.c_str(), outPath.c_str()) != 0) {
        std::cerr << "zelmorant-data encode: cannot write " << outPath << ": " << std::strerror(errno)
                  << "\n";
        return Failed;
    }
    scratch.Kept = true;
    // A plain file without the marker is still enciphered and written. Only a warning follows, and
    // the exit status stays 0.
    if (!plain.Valid())
        std::cerr << "zelmorant-data encode: warning: " << plainPath
                  << " has no marker entry; the game will refuse " << outPath << "\n";
    return Succeeded;
}

// Whether the game can play with the file and save it again: what the start
// command asks before it hands the player's file to the game.
int Verify(const std::vector<std::string>& args) {
    if (!CountIs("verify", args, 1))
        return BadArguments;
    // DamageOf returns an empty string for a playable file and a reason otherwise; only the reason
    // is printed, with exit 1.
    if (const std::string problem = Upgrade::DamageOf(args[0]); !problem.empty()) {
        Complain("verify") << problem << "\n";
        return Failed;
    }
    return Succeeded;
}

int Get(const std::vector<std::string>& args) {
    if (!CountIs("get", args, 2))
        return BadArguments;
    // Only genuine files are read. HasKey is asked before ReadString, so an absent key ends with
    // exit 1 and "no such key" instead of printing a value.
    const auto store = OpenStore("get", args[0], true);
    if (!store)
        return Failed;
    if (!store->HasKey(args[1])) {
        std::cerr << "zelmorant-data get: " << args[1] << ": no such key\n";
        return Failed;
    }
    std::cout << store->ReadString(args[1]) << '\n';
    return Succeeded;
}

int Set(const std::vector<std::string>& args) {
    if (!CountIs("set", args, 3))
        return BadArguments;
    // The lock is taken before the store is opened. The unique_ptr keeps it held through Flush,
    // until Set returns.
    std::unique_ptr<TDataFileLock> lock;
    if (!LockForWriting("set", args[0], lock))
        return Failed;
    // OpenStore never creates a file, so set needs FILE to exist already.
    const auto store = OpenStore("set", args[0], true);
    if (!store)
        return Failed;
    // An empty value removes the entry and never adds one.
    if (args[2].empty())
        store->DeleteKey(args[1]);
    else
        store->WriteString(args[1], args[2]);
    // Nothing reaches the file before this Flush, which runs after a deletion as well as after a
    // write.
    store->Flush(false);
    return Succeeded;
}

// ---- check ----------------------------------------------------------------------

class TChecker {
public:
    // Keeps only a reference, so the store must outlive the checker; Check holds it in a
    // unique_ptr for the whole run.
    explicit TChecker(const TEncriptor& store) : Store(store) {}

    // Collects every problem instead of stopping at the first. The one exception is a missing
    // marker entry: then nothing further is examined. Damage and a zero byte are reported first
    // and do not stop the remaining checks.
    std::vector<std::string> Run() {
        if (!Store.Damage().empty())
            Problem("damaged: " + Store.Damage());
        if (Store.ZeroByteLine() != 0)
            Problem("line " + std::to_string(Store.ZeroByteLine()) +
                    " holds a zero byte: the game reads nothing after it and will not save this file");
        if (!Store.Valid()) {
            Problem("marker entry missing: not a genuine data file");
            return Problems;
        }
        CheckCatalogue();
        // The on-demand texts only need to be present. The swap pattern key must be present too,
        // and its value is examined later, in CheckSwapPattern.
        for (const char* key : OnDemandTexts)
            Require(key);
        Require(SwapPattern::Key);
        // Setting numbers and flags are optional, so each is checked only when its key exists.
        // Catalogue keys differ: their absence is itself a problem.
        for (const char* key : SettingNumbers)
            if (Store.HasKey(key))
                CheckNumber(key);
        for (const char* key : SettingFlags)
            if (Store.HasKey(key))
                CheckFlag(key);
        CheckSwapPattern();
        CheckLines();
        return Problems;
    }

private:
    void Problem(const std::string& text) { Problems.push_back(text); }

    // Returns whether the key exists, so a caller can skip the value checks of a key already
    // reported missing.
    bool Require(const std::string& key) {
        if (Store.HasKey(key))
            return true;
        Problem(key + ": missing");
        return false;
    }

    // An optional sign and digits, however many.
    static bool LooksWhole(std::string_view text) {
        // Only one leading sign is removed. "+12" leaves "12" and passes, while "--7" leaves "-7",
        // which is not all digits.
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            text.remove_prefix(1);
        return IsDigits(std::string(text));
    }

    // False, with the problem noted, unless the value is a whole number that
    // fits an int, as the game reads it.
    bool CheckNumber(const std::string& key, long long& value) {
        const std::string text = Store.ReadString(key);
        if (!LooksWhole(text)) {
            Problem(key + ": '" + text + "' is not a whole number");
            return false;
        }
        // Two steps give two different messages. Stray characters make "not a whole number", while
        // digits beyond an int, such as "3000000000", are "out of range", because the game reads
        // the value as an int.
        if (!ParseWholeNumber(text, value) || value < INT_MIN || value > INT_MAX) {
            Problem(key + ": '" + text + "' is out of range");
            return false;
        }
        return true;
    }

    // A whole number, and inside the range the game keeps it in.
    void CheckNumber(const std::string& key) {
        long long value = 0;
        if (!CheckNumber(key, value))
            return;
        // A key with no range in the catalogue is accepted once it is a whole number.
        const Cat::TNumberRange* range = Cat::RangeOf(key);
        if (!range || (value >= range->Low && value <= range->High))
            return;
        // A High of INT_MAX means the range is open above, so it prints as "at least Low". Low 1
        // with High 5 prints "1..5".
        const std::string bounds = range->High == INT_MAX
                                       ? "at least " + std::to_string(range->Low)
                                       : std::to_string(range->Low) + ".." + std::to_string(range->High);
        // Cat::Bounded gives the value the game puts in its place, so the report says what the
        // file will really do. The cast keeps the value, since CheckNumber has already confined it
        // to int's range.
        const std::string used = std::to_string(Cat::Bounded(key, static_cast<int>(value)));
        Problem(key + ": '" + std::to_string(value) + "' is outside " + bounds + " (it would mean " +
                std::string(range->Why) + "); the game uses " + used);
    }

    // At 0 or less the game never scrambles a board; above 9 even a perfectly
    // mixed line stays crowded (its limit falls below one cell's share), so
    // every scramble runs to the move limit.
    void CheckCoefficient(const std::string& key) {
        long long value = 0;
        if (!CheckNumber(key, value))
            return;
        // Only these two bounds are tested: 5 is accepted, while 0 and 10 are reported.
        if (value <= 0)
            Problem(key + ": '" + std::to_string(value) + "' is 0 or less: boards would never be scrambled");
        else if (value > 9)
            Problem(key + ": '" + std::to_string(value) + "' is above 9: a scramble could never mix");
    }

    void CheckFlag(const std::string& key) {
        // Only the exact texts "0" and "1" pass; "yes" or "2" is reported.
        const std::string text = Store.ReadString(key);
        if (text != "0" && text != "1")
            Problem(key + ": '" + text + "' is not a flag (0 or 1)");
    }

    void CheckCatalogue() {
        // Every catalogue key must be present except the two skipped below. RNDCOEFICIENT gets the
        // scramble check instead of the range check. Keys of any other kind are only required to
        // exist.
        for (const Cat::TEntry& entry : Cat::Table()) {
            // The game removes JIG and JIGNAME when it stores them empty.
            if (entry.Key == "JIG" || entry.Key == "JIGNAME")
                continue;
            if (!Require(entry.Key))
                continue;
            if (entry.Key == "RNDCOEFICIENT")
                CheckCoefficient(entry.Key);
            else if (entry.ValueKind == Cat::Kind::Number)
                CheckNumber(entry.Key);
            else if (entry.ValueKind == Cat::Kind::Flag)
                CheckFlag(entry.Key);
        }
        // PUZZLE1 to PUZZLE8 are optional, but when present each must split on '~' into exactly
        // two parts. "Animals~Cat" passes, while "Animals" and "a~b~c" are reported.
        for (int p = 1; p <= 8; ++p) {
            const std::string key = "PUZZLE" + std::to_string(p);
            const std::string text = Store.ReadString(key);
            if (Store.HasKey(key) && Words::Split(text, '~').size() != 2)
                Problem(key + ": '" + text + "' is not category~name");
        }
    }

    // True for a comma list of two-digit items, such as "11,23,45". "1,23" or "ab" fails.
    static bool IsCellList(const std::string& text) {
        const std::vector<std::string> cells = Words::Split(text, ',');
        if (cells.empty())
            return false;
        for (const std::string& cell : cells)
            if (cell.size() != 2 || !IsDigits(cell))
                return false;
        return true;
    }

    void CheckSwapPattern() {
        const std::string text = Store.ReadString(SwapPattern::Key);
        if (text.empty())
            return;  // an empty pattern is allowed: nothing may swap
        // The pattern is a two-digit anchor, one '~' and then a cell list, for example
        // "22~11,12,21".
        const std::vector<std::string> parts = Words::Split(text, '~');
        if (parts.size() != 2 || parts[0].size() != 2 || !IsDigits(parts[0]) || !IsCellList(parts[1]))
            Problem(std::string(SwapPattern::Key) + ": '" + text + "' is not anchor~cell,cell,...");
    }

    // Picture entries, user puzzles and duplicates: every line once.
    void CheckLines() {
        // seen counts keys without regard to case, through Upper, so "pic1" and "PIC1" count as
        // one key. slots gathers the picture slots that hold a value, for the gap check at the
        // end.
        std::map<std::string, int> seen;
        std::set<int> slots;
        for (const std::string& line : Store.Lines()) {
            std::string key, value;
            // A line that SplitLine cannot divide into a key and a value is passed over.
            if (!SplitLine(line, key, value))
                continue;
            // A duplicate is reported once, at its second occurrence; later copies only raise the
            // count. Only the first occurrence goes on to the value checks.
            if (++seen[Upper(key)] == 2)
                Problem(key + ": appears more than once; the first one wins");
            if (seen[Upper(key)] > 1)
                continue;
            const std::string text = Words::Trim(value);
            // A key starting with PIC in any case, whose remainder is all digits, goes to
            // CheckPicture. PIC7 does, while PICTURE does not.
            if (Upper(key).compare(0, 3, "PIC") == 0 && IsDigits(key.substr(std::min<std::size_t>(3, key.size()))))
                CheckPicture(key, text, slots);
            else if (UserPuzzleNumber(key) != 0)
                CheckUserPuzzle(key, text);
        }
        // slots is ordered, and each slot is checked against the one below it. Slots {1,2,4}
        // report PIC4 as hidden because PIC3 is missing. Slot 1 is never reported.
        for (int slot : slots)
            if (slot > 1 && !slots.count(slot - 1))
                Problem("PIC" + std::to_string(slot) + ": hidden, because PIC" +
                        std::to_string(slot - 1) + " is missing");
    }

    void CheckPicture(const std::string& key, const std::string& text, std::set<int>& slots) {
        const int slot = PictureSlot(key);
        // Slots run from 1 to 128. Writing the number back and comparing it with the key's digits
        // also turns away spellings such as PIC007.
        if (slot < 1 || slot > 128 || key.substr(3) != std::to_string(slot)) {  // no leading zeros
            Problem(key + ": not a picture slot (PIC1 to PIC128)");
            return;
        }
        if (text.empty())
            return;  // an empty slot ends the list; reported as a gap if others follow
        slots.insert(slot);
        const std::vector<std::string> fields = Words::Split(text, '~');
        // A filled slot needs three '~' fields with a size code of 1, 2 or 3 in the middle, such
        // as "Lake~2~lake.png".
        if (fields.size() != 3 || (fields[1] != "1" && fields[1] != "2" && fields[1] != "3"))
            Problem(key + ": '" + text + "' is not name~size code (1-3)~file");
    }

    void CheckUserPuzzle(const std::string& key, const std::string& text) {
        // CheckLines calls this only when UserPuzzleNumber is nonzero. parts splits the key on '_'
        // into the number, the level and an optional button position.
        const int number = UserPuzzleNumber(key);
        const std::vector<std::string> parts = Words::Split(key, '_');
        if (number > Cat::LastUserPuzzle) {
            Problem(key + ": puzzle numbers above " + std::to_string(Cat::LastUserPuzzle) +
                    " are listed, but the game can neither edit nor delete them");
            return;
        }
        // The level part must be a single character from "1" to "3"; comparing one-character
        // strings amounts to a digit test.
        const bool levelOk = parts.size() >= 2 && parts[1].size() == 1 && parts[1] >= "1" && parts[1] <= "3";
        // A doubled underscore would leave an empty part, hence the separate search for "__".
        // "12_2" and "12_2_34" pass, while "12_4" and "12_2_3_4" are reported.
        if (!levelOk || parts.size() > 3 || key.find("__") != std::string::npos) {
            Problem(key + ": not a puzzle key (number_level or number_level_rowcolumn)");
            return;
        }
        // A two-part key holds the puzzle's category~name for one level. An empty value passes.
        if (parts.size() == 2) {
            if (!text.empty() && Words::Split(text, '~').size() != 2)
                Problem(key + ": '" + text + "' is not category~name");
            return;
        }
        if (parts[2].size() != 2 || !IsDigits(parts[2])) {
            Problem(key + ": the button position is not a row digit and a column digit");
            return;
        }
        if (!IsCellList(text)) {
            Problem(key + ": '" + text + "' is not a list of cells (row digit, column digit)");
            return;
        }
        // The level character becomes its number for building the board, so '2' becomes 2.
        CheckGroupPlaces(key, parts[1][0] - '0', parts[2], text);
    }

    // The game reads groups only for buttons off the last row and column, and
    // passes over cells off the board: entries it would not use as written.
    void CheckGroupPlaces(const std::string& key, int level, const std::string& button,
                          const std::string& cells) {
        // Used only to ask which buttons and tiles exist at this level and how many rows and
        // columns the board has.
        const TBoard board(level, false);
        const std::string size = Levels::SizeName(level);
        const int row = button[0] - '0';
        const int col = button[1] - '0';
        if (!board.Button(row, col)) {
            Problem(key + ": no button " + button + " on the " + size + " board");
            return;
        }
        // A button that exists but sits on the last row or column is still reported.
        if (row == board.Rows || col == board.Cols) {
            Problem(key + ": button " + button + " is in the last row or column of the " + size +
                    " board, where no button turns a group");
            return;
        }
        // Stops at the first off-board cell, so one entry gives at most one problem. IsCellList
        // has already made every cell two digits.
        for (const std::string& cell : Words::Split(cells, ','))
            if (!board.Tile(cell[0] - '0', cell[1] - '0')) {
                Problem(key + ": cell " + cell + " is off the " + size + " board");
                return;
            }
    }

    const TEncriptor& Store;
    std::vector<std::string> Problems;
};

int Check(const std::vector<std::string>& args) {
    if (!CountIs("check", args, 1))
        return BadArguments;
    // Opened with false, so a file without the marker still reaches the checker, which reports the
    // missing marker as one of its problems.
    const auto store = OpenStore("check", args[0], false);
    if (!store)
        return Failed;
    const std::vector<std::string> problems = TChecker(*store).Run();
    for (const std::string& problem : problems)
        std::cout << args[0] << ": " << problem << '\n';
    // Any problem gives exit 1. Only a run that finds none prints "no problems found".
    if (!problems.empty())
        return Failed;
    std::cout << args[0] << ": no problems found\n";
    return Succeeded;
}

// ---- upgrade ---------------------------------------------------------------------

int UpgradeCommand(const std::vector<std::string>& args) {
    if (!CountIs("upgrade", args, 2))
        return BadArguments;
    // SHIPPED is only read and takes no lock. USERFILE is locked before it is opened, and the lock
    // is held through Flush.
    const auto shipped = OpenStore("upgrade", args[0], true);
    if (!shipped)
        return Failed;
    std::unique_ptr<TDataFileLock> lock;
    if (!LockForWriting("upgrade", args[1], lock))
        return Failed;
    const auto user = OpenStore("upgrade", args[1], true);
    if (!user)
        return Failed;

    // Run changes the user store in memory; Flush then writes it, even when nothing was added or
    // refreshed.
    const Upgrade::TResult result = Upgrade::Run(*shipped, *user);
    user->Flush(false);
    // Prints nothing when nothing changed, so upgrading twice in a row gives no output the second
    // time.
    if (result.Added + result.Refreshed > 0)
        std::cout << args[1] << ": " << result.Added << " keys added, " << result.Refreshed
                  << " texts refreshed\n";
    return Succeeded;
}

}  // namespace

// A function-local static, built on the first call. CountIs prints the usage texts from here, and
// --help lists the commands in this order.
const std::vector<TToolCommand>& StoreCommands() {
    static const std::vector<TToolCommand> commands = {
        {"decode", "FILE", "Prints the plain lines of an enciphered data file.", Decode},
        {"encode", "PLAIN OUT",
         "Enciphers the plain text file PLAIN into the data file OUT, replacing OUT only once "
         "the new file is complete.",
         Encode},
        {"get", "FILE KEY", "Prints the value stored under KEY (spaces at both ends removed).", Get},
        {"verify", "FILE",
         "Exits with 0 when the game can play with FILE and save it again; otherwise says why "
         "(missing, not a regular file, too large, not genuine, cut short by a zero byte).",
         Verify},
        {"set", "FILE KEY VALUE",
         "Stores VALUE under KEY; an empty VALUE removes the entry. FILE must exist.", Set},
        {"check", "FILE",
         "Reports every problem of a data file, one per line: the marker entry, missing "
         "catalogue keys, numbers, flags, puzzle names, the swap pattern, picture and user "
         "puzzle entries. Exits with 1 when there is any.",
         Check},
        {"upgrade", "SHIPPED USERFILE",
         "Brings keys that USERFILE lacks and the current texts from SHIPPED into USERFILE, "
         "keeping the player's settings, pictures and puzzles.",
         UpgradeCommand},
    };
    return commands;
}
