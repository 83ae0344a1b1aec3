#pragma once
// What the program entry settles before the main window comes to life: a
// data file it can play with, held by no other game, and the notice the
// start command may leave for the player.

#include <memory>
#include <string>
#include <vector>

#include "data/data_file_lock.h"

class QWidget;

namespace Start {

// Checks the data file that args name (or the default one) and takes its
// lock into lock. False when the game must end; complaint then holds the line
// for standard error, naming the file and the reason. A second game on the
// same file also tells the player in a message box.
bool ClaimDataFile(const std::vector<std::string>& args, std::unique_ptr<TDataFileLock>& lock,
                   std::string& complaint);

// The start command sets this to the path of a damaged data file it kept
// aside before starting from the shipped one.
inline constexpr const char* KeptDamagedVariable = "ZELMORANT_KEPT_DAMAGED";

// Tells the player, once, what the start command left in KeptDamagedVariable,
// and clears it so nothing started later sees it.
void ShowStartNotice(QWidget* window);

}  // namespace Start
