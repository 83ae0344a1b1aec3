/*
 * Brings a player's store up to date with the shipped one and checks data files before the game
 * uses them. Run walks the shipped lines once: it skips lines without "=", empty keys, repeats of
 * a key in any case, and keys the player owns. It adds keys the player lacks and rewrites
 * refreshed texts whose value differs. OpenSound and DamageOf share one reading, and Digest hashes
 * just the lines Run may change, so equal digests let a caller skip an upgrade.
 */
#include "data/data_upgrade.h"

#include <climits>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "engine/words.h"

namespace Upgrade {

namespace {

// Catalogue texts minus the player's settings, plus the texts read on demand; Run looks keys up
// here in upper case.
std::set<std::string> RefreshedTexts() {
    std::set<std::string> keys;
    for (const Cat::TEntry& entry : Cat::Table())
        if (entry.ValueKind == Cat::Kind::Text && !SettingsKeys.count(entry.Key))
            keys.insert(entry.Key);
    for (const char* key : OnDemandTexts)
        keys.insert(key);
    return keys;
}

// The player's pictures, puzzles, records and kept game belong to the player alone.
bool IsPlayersOwn(const std::string& key) {
    const std::string upper = Upper(key);
    for (const std::string prefix : PlayersOwnPrefixes)
        if (upper.compare(0, prefix.size(), prefix) == 0)
            return true;
    // A picture key such as "PIC12" or a user puzzle key such as "12_2" is the player's as well;
    // both helpers give 0 for any other key.
    return PictureSlot(key) != 0 || UserPuzzleNumber(key) != 0;
}

}  // namespace

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool SplitLine(const std::string& line, std::string& key, std::string& value) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    key = line.substr(0, equals);
    value = line.substr(equals + 1);
    return true;
}

int PictureSlot(const std::string& key) {
    const std::string upper = Upper(key);
    // "pic12" becomes "PIC12": five characters, digits "12", so slot 12. At most seven characters
    // leaves four digits, which std::stoi cannot overflow.
    if (upper.size() < 4 || upper.compare(0, 3, "PIC") != 0 || !IsDigits(upper.substr(3)) ||
        upper.size() > 7)
        return 0;
    return std::stoi(upper.substr(3));
}

int UserPuzzleNumber(const std::string& key) {
    const std::size_t underscore = key.find('_');
    if (underscore == std::string::npos)
        return 0;
    long long number = 0;
    // "12_2" reads "12"; a number below Cat::FirstUserPuzzle or past INT_MAX gives 0.
    if (!ParseWholeNumber(key.substr(0, underscore), number) ||
        number < Cat::FirstUserPuzzle || number > INT_MAX)
        return 0;
    return static_cast<int>(number);
}

TResult Run(const TEncriptor& shipped, TEncriptor& user) {
    const std::set<std::string> texts = RefreshedTexts();
    std::set<std::string> done;
    TResult result;
    for (const std::string& line : shipped.Lines()) {
        std::string key, value;
        // done keeps upper-cased keys, so the first of "Foo" and "FOO" wins, as the game reads
        // them.
        if (!SplitLine(line, key, value) || key.empty() || !done.insert(Upper(key)).second)
            continue;
        if (IsPlayersOwn(key))
            continue;
        if (!user.HasKey(key)) {
            user.WriteString(key, value);
            ++result.Added;
        } else if (texts.count(Upper(key)) && !Words::Trim(value).empty() &&
                   user.ReadString(key) != Words::Trim(value)) {
            user.WriteString(key, value);
            ++result.Refreshed;
        }
    }
    return result;
}

std::unique_ptr<TEncriptor> OpenSound(const std::string& path, std::string& damage) {
    damage.clear();
    std::unique_ptr<TEncriptor> store = Cat::OpenGenuineStore(path, damage);
    // The game stops reading at a zero byte and Save refuses such a store, so the file is not
    // sound.
    if (store && store->ZeroByteLine() != 0) {
        damage = path + ": line " + std::to_string(store->ZeroByteLine()) +
                 " holds a zero byte; the game can neither read past it nor save the file";
        store.reset();
    }
    return store;
}

std::string DamageOf(const std::string& path) {
    std::string damage;
    const std::unique_ptr<TEncriptor> store = OpenSound(path, damage);
    // The store opened, but its text may still be cut short or hold characters no save writes.
    if (store && !store->Damage().empty())
        return path + " is damaged: " + store->Damage();
    return damage;
}

std::uint64_t Digest(const TEncriptor& user) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const std::string& line : user.Lines()) {
        std::string key, value;
        // Lines without "=" are hashed too, since Run may add keys and the lines change.
        if (SplitLine(line, key, value) && (IsPlayersOwn(key) || SettingsKeys.count(Upper(key))))
            continue;
        for (const char c : line) add(static_cast<unsigned char>(c));
        add('\n');
    }
    return hash;
}

}  // namespace Upgrade
