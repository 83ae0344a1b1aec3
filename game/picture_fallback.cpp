/*
 * Finds a library picture that can be shown. FirstPlayable reads the store's playable entries and
 * tests each file with Plays at that entry's own board size, then returns the first one that
 * passes.
 */
#include "game/picture_fallback.h"

#include <algorithm>

#include "data/picture_library.h"
#include "view/picture_file.h"

namespace PictureFallback {

bool Plays(const std::string& file, int level) {
    return !file.empty() && PictureFile::PlaysLevel(QString::fromStdString(file), level);
}

TPicture FirstPlayable(const TEncriptor& store, int level, std::vector<std::string>& unusable) {
    // Cleared only here, so on success the list may still hold files that failed before the
    // returned one.
    unusable.clear();
    const std::vector<PictureLibrary::TEntry> entries =
        PictureLibrary::PlayableEntries(PictureLibrary::ReadLibrary(store));
    // The first pass takes only entries of the wanted level and the second takes the rest; entries
    // without a board size are never tried.
    for (const bool sameSize : {true, false})
        for (const PictureLibrary::TEntry& entry : entries) {
            if (!entry.HasBoardSize() || (entry.SizeCode == level) != sameSize) continue;
            if (Plays(entry.File, entry.SizeCode))
                return {entry.File, PictureLibrary::DisplayLine(entry), entry.SizeCode};
            if (!entry.File.empty() && std::find(unusable.begin(), unusable.end(), entry.File) == unusable.end())
                unusable.push_back(entry.File);
        }
    return {};
}

}  // namespace PictureFallback
