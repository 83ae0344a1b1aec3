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

enum class TClaim { Claimed, Unusable, AlreadyRunning };

// Checks the data file that args name (or the default one) and takes its
// lock into lock. Anything but Claimed means the game must end; complaint
// then holds the line for standard error, naming the file and the reason
// (Claimed may bring a warning too).
TClaim ClaimDataFile(const std::vector<std::string>& args, std::unique_ptr<TDataFileLock>& lock,
                     std::string& complaint);

// Tells the player in a message box that another game has the data file.
void TellAlreadyRunning(const std::vector<std::string>& args);

// The start command sets this to the path of a damaged data file it kept
// aside before starting from the shipped one.
inline constexpr const char* KeptDamagedVariable = "ZELMORANT_KEPT_DAMAGED";

// Tells the player, once, what the start command left in KeptDamagedVariable,
// and clears it so nothing started later sees it.
void ShowStartNotice(QWidget* window);

}  // namespace Start
