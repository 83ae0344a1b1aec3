#pragma once
// The player's own folder. Started away from a game folder, the game keeps
// each edition's data file, added pictures and its own copy of the shipped
// files in $XDG_DATA_HOME/zelmorant, filled from the installed files on the
// first start and brought up to date on every later one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TEncriptor;

namespace PlayerFolder {

// The data file of each edition: symbols, pictures, swaps.
inline constexpr const char* Editions[] = {"Verra.dat", "Pictures.dat", "Swaps.dat"};

bool IsEditionName(std::string_view name);

// $XDG_DATA_HOME/zelmorant, or ~/.local/share/zelmorant when the variable is
// unset, empty or not an absolute path. Empty when neither tells a folder.
std::string FolderPath(const char* xdgDataHome, const char* home);

// The game's folder under an XDG base folder: xdgValue/zelmorant, or
// home/underHome/zelmorant when xdgValue is unset, empty or not absolute.
std::string XdgFolder(const char* xdgValue, const char* home, const char* underHome);

// Where the shipped files may be, for a program in programFolder: an
// installed tree (share/zelmorant beside bin/) first, then a build tree's
// game folder.
std::vector<std::string> ShippedCandidates(const std::string& programFolder);

// The editions' data files folder lacks (every one when it is no folder).
std::vector<std::string> MissingEditions(const std::string& folder);

// The first candidate holding every edition's data file, or "".
std::string FindShipped(const std::vector<std::string>& candidates);

// Whether files can be made in folder (created when missing); else why not.
bool MakeWritable(const std::string& folder, std::string& problem);

// A stamp of the shipped files below shipped: every file's name, size and
// time of change. A new install gives a new stamp.
std::string ShippedStamp(const std::string& shipped);

// What a start last did with the shipped files, kept in the player's folder
// (RecordFile), so a later start with nothing shipped anew does nothing.
struct TShippedRecord {
    std::string Stamp;       // ShippedStamp of the files it was done with
    bool Refreshed = false;  // their copies are all in the folder
    // Per edition, the Upgrade::Digest of the player's data file once it
    // was brought up to date with them.
    std::map<std::string, std::uint64_t> UpToDate;
};
inline constexpr const char* RecordFile = ".shipped-stamp";
// The record of folder; an empty one when there is none or it is unreadable.
TShippedRecord ReadRecord(const std::string& folder);
// Writes the record (through a temporary name); false when it could not.
bool WriteRecord(const std::string& folder, const TShippedRecord& record);

// Copies every shipped file but the data files into folder, replacing copies
// that differ; the player's pictures (pic<N>.bmp, pic<N>-<k>.bmp) are never touched. False,
// with the first failure in problem, when a copy could not be made.
bool RefreshShippedFiles(const std::string& shipped, const std::string& folder, std::string& problem);

// Renames a damaged file to "<file>.damaged-<stamp>" (with "-2", "-3"...
// when that name is taken) and gives the new name, or "" with problem set.
std::string KeepAside(const std::string& file, const std::string& stamp, std::string& problem);

struct TPrepared {
    std::string KeptDamaged;  // where a damaged file of the player's went
    std::string Warning;      // something the player should hear; the game can go on
    std::string ShippedDamage;  // the shipped file was needed and is damaged: no game
    std::unique_ptr<TEncriptor> Store;  // mine as read, when it is sound
    std::uint64_t Digest = 0;           // Upgrade::Digest of Store
};

// Makes mine fit to play: copied from shipped when missing, kept aside and
// replaced when damaged, upgraded from shipped otherwise, unless upToDate is
// the digest mine has (it was brought up to date with these shipped files
// before). Each file is read once. The caller holds the data file's lock.
// Anything left wrong (mine is a folder, say) is for the game's own check
// of the file to report.
TPrepared PrepareDataFile(const std::string& shipped, const std::string& mine, const std::string& stamp,
                          const std::uint64_t* upToDate = nullptr);

}  // namespace PlayerFolder
