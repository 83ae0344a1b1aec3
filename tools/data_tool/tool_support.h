#pragma once
// Helpers every family of zelmorant-data commands uses, so the commands open
// files and word their messages alike.

#include <iosfwd>
#include <memory>
#include <string>

#include "data/data_file_lock.h"
#include "data/encriptor.h"

// Starts a message on stderr with "zelmorant-data COMMAND: ".
std::ostream& Complain(const std::string& command);

bool FileExists(const std::string& path);

// The shipped symbol game the board commands read without --data: the one
// installed beside the tool (<prefix>/bin and <prefix>/share/zelmorant), else
// the build tree's game folder beside it, else the one the tool was built for.
std::string DefaultDataFile();

// Opens an existing enciphered data file; says why and returns null when it is
// missing, no regular file, too large, unreadable or, when genuineOnly is
// set, not genuine. The tool never creates a data file.
std::unique_ptr<TEncriptor> OpenStore(const std::string& command, const std::string& path,
                                      bool genuineOnly);

// Opens the data file as the game does (genuine files only), makes it
// Cat::Store and loads the catalogue from it; says why and returns false when
// it cannot.
bool LoadGameData(const std::string& command, const std::string& path);

// Takes the data file's lock for a command that writes, before the file is
// read. False, having said why, while a game (or another writer) holds it.
// When no lock file can be made at all the command goes on with a warning.
bool LockForWriting(const std::string& command, const std::string& path,
                    std::unique_ptr<TDataFileLock>& lock);
