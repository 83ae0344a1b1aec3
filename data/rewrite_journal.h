#pragma once
// A data file rewritten in place (its folder takes no new files) is cut or
// mixed if the save is killed half-way. Before such a rewrite a whole copy of
// the file as it was, with a fingerprint of what it is to become, goes to the
// player's own state folder; the copy goes once the rewrite is on disk. A
// file found neither old nor new while a copy waits was cut by a killed save:
// the next start puts the copy back.

#include <string>
#include <string_view>

namespace RewriteJournal {

// $XDG_STATE_HOME/zelmorant, or ~/.local/state/zelmorant when the variable is
// unset, empty or not an absolute path. Empty when neither tells a folder.
std::string FolderPath(const char* xdgStateHome, const char* home);

// Where the copy kept for the data file at path lies ("" without a folder).
std::string CopyFor(const std::string& path);

// Puts a whole copy of old, with the fingerprint of fresh, safely on disk
// before path is rewritten in place. Throws TStoreIOError when it cannot:
// the rewrite must then not begin.
void Begin(const std::string& path, std::string_view old, std::string_view fresh);

// The rewrite of path is on disk, or the file was replaced whole: the copy
// is no longer needed.
void End(const std::string& path);

enum class TState {
    None,   // no copy waits for path
    Whole,  // a copy waits, but the file holds the old or the new content whole
    Cut,    // the file holds neither: a rewrite was killed half-way
};
// What the copy kept for path says of content, the file's bytes as read now.
TState Inspect(const std::string& path, std::string_view content);

// Puts the kept copy back when path was cut by a killed rewrite, and drops a
// copy no longer needed. True when the file was put back; problem says why
// it could not be when that failed.
bool Repair(const std::string& path, std::string& problem);

}  // namespace RewriteJournal
