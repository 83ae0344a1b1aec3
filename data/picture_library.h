#pragma once
// The player's picture collection in the data store: entries "PIC1" to
// "PIC128", each "name~board size code~file", read upwards from slot 1 to the
// first empty slot. Plain data; the dialogs put their windows around it.

#include <string>
#include <vector>

class TEncriptor;

namespace PictureLibrary {

inline constexpr int SlotCount = 128;

std::string SlotKey(int slot);  // "PIC" + slot

struct TEntry {
    int Slot = 0;
    std::string Name;  // field 1
    int SizeCode = 0;  // field 2; 0 when it is not a whole number
    std::string File;  // field 3
    bool SizeValid = false;
    // A board has this size: 1 "4x6", 2 "6x6" or 3 "6x8". Any other whole
    // number is a damaged entry that no board can be set up from.
    bool HasBoardSize() const { return SizeCode >= 1 && SizeCode <= 3; }
};

struct TLibrary {
    // Every entry before the first empty slot, damaged ones included.
    std::vector<TEntry> Entries;
    // The first empty slot, where a new picture goes; 0 when all are in use.
    int FreeSlot = 0;
    // The first entry whose board size is not a whole number, or 0. The
    // select-game list ends before it.
    int DamagedSlot = 0;
};

TLibrary ReadLibrary(const TEncriptor& store);

// The entries a player can choose from: those before the first damaged one.
std::vector<TEntry> PlayableEntries(const TLibrary& library);

// The display line: name, a space and the board size label.
std::string DisplayLine(const TEntry& entry);

// The stored value of an entry.
std::string EntryValue(const std::string& name, int sizeCode, const std::string& file);

// The file a picture added in slot takes: "pic<slot>.bmp", or, when a file of
// that name (or a link, even one leading nowhere) exists already (it may
// belong to another edition's data file),
// "pic<slot>-2.bmp", "pic<slot>-3.bmp" ... whichever is free in folder.
std::string FreeCopyName(const std::string& folder, int slot);
// Whether name is one FreeCopyName gives, in any letter case: a picture the
// player added, which nothing of ours may replace.
bool IsCopyName(const std::string& name);

// The board size code of a picture size, 0 for a size no board takes.
int SizeCodeOf(int width, int height);

}  // namespace PictureLibrary
