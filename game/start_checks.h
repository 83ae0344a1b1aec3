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

// How the desktop knows an edition's window: the menu entry it belongs to
// (Wayland) and its window class (X11, the entry's StartupWMClass), so a
// dock groups each edition's window with its own entry.
struct TEditionIdentity {
    const char* DesktopId;
    const char* WindowClass;
};
// For the edition of dataFile (by its name; any other file is the symbol game).
TEditionIdentity EditionIdentity(const std::string& dataFile);

// Tells the player in a message box that another game has the data file.
void TellAlreadyRunning(const std::vector<std::string>& args);

// Whether the game plays from the player's own folder: no data-file argument
// naming an existing file and no Verra.dat in the working folder, or a bare
// edition name (Pictures.dat, say) the working folder does not hold.
bool UsesPlayerFolder(const std::vector<std::string>& args);

// What a start from the player's folder has to tell the player.
struct TNotice {
    std::string KeptDamaged;  // a damaged data file kept aside
    std::string ReadOnly;     // why the player's folder could not be used
};

// The data file in the player's folder: the folder is filled from the
// shipped files beside the program in programFolder, the edition's data file
// locked, then copied, kept aside when damaged, or upgraded. The game then
// runs in that folder and args name the file. When the folder cannot be
// made or written, the game plays read-only from the shipped files. As
// ClaimDataFile otherwise.
TClaim ClaimPlayerData(std::vector<std::string>& args, const std::string& programFolder,
                       std::unique_ptr<TDataFileLock>& lock, std::string& complaint, TNotice& notice);

// The shipped data file of the edition args ask for, taken off args: beside
// the program in programFolder (installed or built). "" with the reason in
// complaint when the shipped files are missing or damaged.
std::string ShippedEditionFile(std::vector<std::string>& args, const std::string& programFolder,
                               std::string& complaint);

// Plays shippedFile as it is, never writing: the game runs in its folder
// and args name it.
void PlayShippedFile(std::vector<std::string>& args, const std::string& shippedFile);

// Tells the player what the start left to say.
void ShowStartNotice(QWidget* window, const TNotice& notice);

}  // namespace Start
