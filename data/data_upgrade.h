#pragma once
// Bringing a player's data file up to date with the shipped one: new keys
// arrive and shipped texts are refreshed, while the player's settings,
// pictures and puzzles stay as they are. The game does this at every start
// from the player's folder; `zelmorant-data upgrade` does it by hand.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class TEncriptor;

namespace Upgrade {

// Texts read on demand by the game rather than with the catalogue.
inline constexpr const char* OnDemandTexts[] = {"BUILDER",   "HOMEPAGE", "WEBPAGE", "EMAIL",
                                                "AHOMEPAGE", "AWEBPAGE", "AEMAIL",  "DOWNLOADPAGE",
                                                "AUTHOR",    "VERNUM",   "VERDATE"};

// The player's own settings; an upgrade never changes them.
inline const std::set<std::string> SettingsKeys = {
    "WINPOS", "LEFT", "TOP", "DELTAMOVE", "SMOOTH", "LASTGAME", "LASTPUZZLE", "LASTLEVEL",
    "JIG", "JIGNAME", "JIGGRID", "HINTENABLED", "ZOOM", "SHOWTIMER", "FIRSTSTEPS"};
inline constexpr const char* SettingNumbers[] = {"WINPOS",      "LEFT",       "TOP",      "DELTAMOVE",
                                                 "SMOOTH",      "LASTPUZZLE", "LASTLEVEL", "ZOOM"};
inline constexpr const char* SettingFlags[] = {"LASTGAME", "HINTENABLED", "SHOWTIMER", "FIRSTSTEPS"};
// Keys the game writes for the player alone: records and the kept game.
inline constexpr const char* PlayersOwnPrefixes[] = {"REC_", "KEPT_"};

std::string Upper(std::string text);
// One or more decimal digits and nothing else.
bool IsDigits(const std::string& text);
// Splits "KEY=VALUE"; false for a line without "=".
bool SplitLine(const std::string& line, std::string& key, std::string& value);
// The slot of a picture entry ("PIC12" gives 12), or 0 for other keys.
int PictureSlot(const std::string& key);
// The puzzle number of a user puzzle key ("12_2" or "12_2_35"), or 0.
int UserPuzzleNumber(const std::string& key);

struct TResult {
    int Added = 0;
    int Refreshed = 0;
};

// Copies what the shipped store has and user lacks into user (in memory; the
// caller saves). The first of duplicate keys counts, as in the game.
TResult Run(const TEncriptor& shipped, TEncriptor& user);

// Why the game could not play with the file at path and save it again, or ""
// when it can: not there, not genuine, or cut short by a zero byte.
std::string DamageOf(const std::string& path);
// The same from one reading of the file: its store when it is sound, else
// null with the reason in damage.
std::unique_ptr<TEncriptor> OpenSound(const std::string& path, std::string& damage);

// A digest of all Run may change in user (every line but the player's
// settings, pictures and puzzles): equal digests against the same shipped
// file mean Run would change nothing.
std::uint64_t Digest(const TEncriptor& user);

}  // namespace Upgrade
