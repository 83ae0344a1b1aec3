#pragma once
// Helpers for tests that need data files: a scratch folder removed afterwards,
// whole-file reads and writes, and a guard that puts the program-wide values
// (the one store, the puzzle count) back as they were.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/catalogue.h"
#include "data/encriptor.h"
#include "engine/levels.h"

namespace TestFiles {

class TScratchDir {
public:
    TScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltest-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch folder");
        Path = pattern;
    }
    ~TScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string File(const std::string& name) const { return (Path / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::filesystem::path Path;
};

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The unprivileged user tests become when they run as root, since root may
// write where nobody else may.
inline constexpr uid_t NobodyId = 65534;

// Runs body in a child process and returns its exit status, or -1 when it
// did not exit by itself. With unprivileged set, a child of root becomes
// NobodyId first, so permissions count as they do for a player.
inline int RunInChild(const std::function<int()>& body, bool unprivileged = false) {
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int status = 99;
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
            ::_exit(98);
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Hands a path to the unprivileged user when the tests run as root.
inline void GiveToNobody(const std::string& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), NobodyId, NobodyId) != 0)
        throw std::runtime_error("cannot hand " + path + " over");
}

// $XDG_STATE_HOME pointed at a scratch folder the player may write, where
// in-place rewrites keep their copies, for as long as this object lives.
class TStateHome {
public:
    TStateHome() {
        const char* previous = std::getenv("XDG_STATE_HOME");
        Had = previous != nullptr;
        if (Had)
            Previous = previous;
        GiveToNobody(Dir.Path.string());
        ::setenv("XDG_STATE_HOME", Dir.Path.c_str(), 1);
    }
    ~TStateHome() {
        if (Had)
            ::setenv("XDG_STATE_HOME", Previous.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    TScratchDir Dir;

private:
    bool Had = false;
    std::string Previous;
};

// An enciphered file holding exactly these lines.
inline void WriteStoreFile(const std::string& path, const std::vector<std::string>& lines) {
    WriteFile(path, "");
    TEncriptor store(path, true);
    store.ReplaceLines(lines);
    store.Flush(true);
}

inline std::string MarkerLine() {
    return std::string(Encoding::Marker) + "=" + Encoding::Marker;
}

// Saves Cat::Store, Levels::PuzzleCount and every catalogue value and puts
// them back afterwards, so tests in the same program do not see each other.
class TProgramValuesGuard {
public:
    TProgramValuesGuard() : SavedStore(std::move(Cat::Store)), SavedCount(Levels::PuzzleCount) {
        for (const Cat::TEntry& entry : Cat::Table()) {
            switch (entry.ValueKind) {
            case Cat::Kind::Text:
                Texts.push_back(*static_cast<std::string*>(entry.Value));
                break;
            case Cat::Kind::Number:
                Numbers.push_back(*static_cast<int*>(entry.Value));
                break;
            case Cat::Kind::Flag:
                Flags.push_back(*static_cast<bool*>(entry.Value));
                break;
            }
        }
    }
    ~TProgramValuesGuard() {
        Cat::Store = std::move(SavedStore);
        Levels::PuzzleCount = SavedCount;
        std::size_t text = 0, number = 0, flag = 0;
        for (const Cat::TEntry& entry : Cat::Table()) {
            switch (entry.ValueKind) {
            case Cat::Kind::Text:
                *static_cast<std::string*>(entry.Value) = Texts[text++];
                break;
            case Cat::Kind::Number:
                *static_cast<int*>(entry.Value) = Numbers[number++];
                break;
            case Cat::Kind::Flag:
                *static_cast<bool*>(entry.Value) = Flags[flag++];
                break;
            }
        }
    }

private:
    std::unique_ptr<TEncriptor> SavedStore;
    int SavedCount;
    std::vector<std::string> Texts;
    std::vector<int> Numbers;
    std::vector<bool> Flags;
};

}  // namespace TestFiles
