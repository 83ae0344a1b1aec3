#pragma once
// Writing a file the user named: a whole new file takes the name only once it
// is complete, and only where nothing stands or a regular file does. A fifo,
// a device, a folder or a symbolic link under that name is never written
// through or replaced.

#include <string>

namespace OutputFile {

// Empty when path may be written: nothing is there, or a regular file (not a
// symbolic link to one). Otherwise why not, naming path.
std::string Refusal(const std::string& path);

// Writes content to a new file beside path and renames it over path, after
// the Refusal check. False, with the reason in problem (naming path), when
// the check or any step fails; path is then left as it was.
bool Replace(const std::string& path, const std::string& content, std::string& problem);

}  // namespace OutputFile
