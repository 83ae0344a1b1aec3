/*
 * Reads the stored picture entries, builds their stored values and names the bitmap copies that
 * added pictures take. ReadLibrary walks the slots upward until the first empty one, so a gap
 * hides every later slot; PlayableEntries cuts that list at the first entry with a damaged size.
 */
#include "data/picture_library.h"

#include <filesystem>

#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "engine/puzzle_catalogue.h"
#include "engine/words.h"

namespace PictureLibrary {

std::string SlotKey(int slot) { return "PIC" + std::to_string(slot); }

TLibrary ReadLibrary(const TEncriptor& store) {
    TLibrary library;
    // Stops at the first empty slot, which becomes FreeSlot; when all SlotCount slots hold values
    // FreeSlot stays 0.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::string value = Words::Trim(store.ReadString(SlotKey(slot)));
        if (value.empty()) {
            library.FreeSlot = slot;
            break;
        }
        TEntry entry;
        entry.Slot = slot;
        // Fields count from 1: "Lake~2~lake.bmp" gives the name "Lake", size code 2 and file
        // "lake.bmp".
        entry.Name = Words::Word(value, 1, '~');
        entry.File = Words::Word(value, 3, '~');
        long long code = 0;
        // Any code from 0 to 1000 counts as valid here, even one no board takes; HasBoardSize
        // checks for 1 to 3 separately.
        entry.SizeValid = ParseWholeNumber(Words::Trim(Words::Word(value, 2, '~')), code) && code >= 0 && code <= 1000;
        entry.SizeCode = entry.SizeValid ? static_cast<int>(code) : 0;
        if (!entry.SizeValid && library.DamagedSlot == 0) library.DamagedSlot = slot;
        library.Entries.push_back(std::move(entry));
    }
    return library;
}

std::vector<TEntry> PlayableEntries(const TLibrary& library) {
    std::vector<TEntry> playable;
    for (const TEntry& entry : library.Entries) {
        if (!entry.SizeValid) break;
        playable.push_back(entry);
    }
    return playable;
}

std::string DisplayLine(const TEntry& entry) { return entry.Name + " " + Levels::SizeName(entry.SizeCode); }

std::string EntryValue(const std::string& name, int sizeCode, const std::string& file) {
    return name + "~" + std::to_string(sizeCode) + "~" + file;
}

std::string FreeCopyName(const std::string& folder, int slot) {
    const std::filesystem::path dir(folder.empty() ? "." : folder);
    std::string name = "pic" + std::to_string(slot) + ".bmp";
    std::error_code ec;
    // A link counts as taken even when it leads nowhere: a copy never goes
    // through one.
    for (int k = 2; std::filesystem::exists(std::filesystem::symlink_status(dir / name, ec)); ++k)
        name = "pic" + std::to_string(slot) + "-" + std::to_string(k) + ".bmp";
    return name;
}

bool IsCopyName(const std::string& name) {
    const std::string upper = Upgrade::Upper(name);
    // "PIC" and ".BMP" take 7 characters, so at least one must lie between them.
    if (upper.size() < 8 || upper.compare(0, 3, "PIC") != 0 || upper.compare(upper.size() - 4, 4, ".BMP") != 0)
        return false;
    // "PIC12-3.BMP" gives "12-3"; the text before the first dash, and after it when there is one,
    // must be digits.
    const std::string number = upper.substr(3, upper.size() - 7);  // "<slot>" or "<slot>-<k>"
    const std::size_t dash = number.find('-');
    return Upgrade::IsDigits(number.substr(0, dash)) &&
           (dash == std::string::npos || Upgrade::IsDigits(number.substr(dash + 1)));
}

// Only these three pixel sizes give a code; every other size gives 0.
int SizeCodeOf(int width, int height) {
    if (width == 352 && height == 264) return 1;
    if (width == 352 && height == 352) return 2;
    if (width == 440 && height == 352) return 3;
    return 0;
}

}  // namespace PictureLibrary
