#pragma once
// What the help viewer may read. The data file names the manual, and the
// manual names its pictures, style sheets and further pages: any of them
// could point at a fifo (the window would wait for ever), a device such as
// /dev/zero (reading it never ends) or a private file elsewhere. Only regular
// files of bounded size in the manual's own folder and below are read, and
// only a plain HTML file is handed to the desktop.

#include <cstdint>
#include <string>

namespace HelpFiles {

// The manual and its pictures are a few hundred kilobytes.
inline constexpr std::uintmax_t LargestFile = 8 * 1024 * 1024;

// The file that request names, with every symbolic link resolved, when it
// lies in folder or below and is a regular file of at most LargestFile bytes;
// empty otherwise. A relative request is taken from folder.
std::string ResourcePath(const std::string& folder, const std::string& request);

// Reads the file at path whole, never waiting on a fifo or device: false when
// it is (no longer) a regular file of at most LargestFile bytes or cannot be
// read.
bool ReadBounded(const std::string& path, std::string& content);

// The manual named by name, with every symbolic link resolved, when it is a
// regular, non-executable file of at most LargestFile bytes whose own name
// ends in ".html" or ".htm"; empty otherwise.
std::string Document(const std::string& name);

}  // namespace HelpFiles
