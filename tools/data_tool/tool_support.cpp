/*
 * Shared helpers for the zelmorant-data commands: the error prefix, the data file used when none
 * is given, opening an existing store with or without the marker requirement, installing a store
 * as the game's catalogue, and taking the writer's lock. A command that changes a file calls
 * LockForWriting first and keeps the lock until it returns, then opens the file through OpenStore
 * or LoadGameData. LoadGameData replaces the global Cat::Store, so the catalogue reads whichever
 * file was loaded last.
 */
#include "tools/data_tool/tool_support.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "data/catalogue.h"
#include "data/player_folder.h"

#ifndef ZEL_DEFAULT_DATA_FILE
// Used when no copy is found near the executable. Being a relative name, it resolves against the
// current directory.
#define ZEL_DEFAULT_DATA_FILE "Verra.dat"
#endif

// Returns cerr after the prefix, so the caller finishes the message, newline included.
std::ostream& Complain(const std::string& command) {
    return std::cerr << "zelmorant-data " << command << ": ";
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw. A missing path, an unreadable one or a directory all
    // give false.
    return std::filesystem::is_regular_file(path, ec);
}

std::string DefaultDataFile() {
    std::error_code ec;
    // Reading this Linux link gives the executable's own path. If the read fails, the default name
    // is returned.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path folder = self.parent_path();
        const std::filesystem::path installed = folder / ".." / "share" / "zelmorant" / "Verra.dat";
        // Installed, the game plays from the player's own copy: that is where
        // their puzzles and settings are.
        if (FileExists(installed.string())) {
            // The search order is the player's own copy, then the installed copy under
            // ../share/zelmorant, then game/Verra.dat beside the executable in a build tree, and
            // finally the default name.
            const std::string mine = PlayerFolder::FolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
            if (!mine.empty() && FileExists(mine + "/Verra.dat")) return mine + "/Verra.dat";
            return installed.lexically_normal().string();
        }
        const std::filesystem::path built = folder / "game" / "Verra.dat";
        if (FileExists(built.string())) return built.lexically_normal().string();
    }
    return ZEL_DEFAULT_DATA_FILE;
}

std::unique_ptr<TEncriptor> OpenStore(const std::string& command, const std::string& path,
                                      bool genuineOnly) {
    std::string problem;
    // OpenExistingStore fills problem with the reason when it returns null.
    auto store = OpenExistingStore(path, true, problem);
    if (!store) {
        std::error_code ec;
        Complain(command) << problem
                          << (std::filesystem::exists(path, ec) ? "" : " (the tool never creates one)") << "\n";
        return nullptr;
    }
    if (genuineOnly && !store->Valid()) {
        Complain(command) << path << ": not a genuine data file (marker entry missing)\n";
        return nullptr;
    }
    return store;
}

bool LoadGameData(const std::string& command, const std::string& path) {
    auto store = OpenStore(command, path, true);
    if (!store)
        return false;
    // A zero byte only draws a warning here; loading goes on with the lines before it.
    if (store->ZeroByteLine() != 0)
        Complain(command) << "warning: " << path << ": line " << store->ZeroByteLine()
                          << " holds a zero byte; the game reads nothing after it\n";
    // The store moves into Cat::Store before LoadCatalogue, which reads from it. It stays
    // installed even when loading then fails.
    Cat::Store = std::move(store);
    try {
        Cat::LoadCatalogue();
    } catch (const TConversionError& e) {
        Complain(command) << path << ": key " << e.Key << " holds '" << e.Text
                          << "', which is not a whole number the game can read\n";
        return false;
    }
    return true;
}

bool LockForWriting(const std::string& command, const std::string& path,
                    std::unique_ptr<TDataFileLock>& lock) {
    lock = std::make_unique<TDataFileLock>(path);
    // A lock that could not be taken at all only warns and lets the command go on. A lock held by
    // another process refuses, before anything is changed.
    switch (lock->Take()) {
    case TDataFileLock::TResult::Taken:
        return true;
    case TDataFileLock::TResult::Failed:
        Complain(command) << "warning: " << lock->Problem() << "; a running game is not noticed\n";
        return true;
    case TDataFileLock::TResult::HeldByOther:
        break;
    }
    Complain(command) << lock->Problem() << "; close the game first (nothing was changed)\n";
    return false;
}
