#pragma once
// One game per data file. The game holds a lock file beside its data file for
// as long as it runs, and the data tool holds the same lock while it writes,
// so neither overwrites what the other saved. The lock is the system's own
// lock on that file, which ends with its holder: a lock file left by a game
// that crashed, or by a power loss, is simply taken over, whatever it holds
// (even nothing). Qt Core only: the game and the data tool share it, the core
// library stays free of Qt.

#include <string>

class TDataFileLock {
public:
    explicit TDataFileLock(const std::string& dataFile);
    // Gives the lock back and removes the lock file.
    ~TDataFileLock();
    TDataFileLock(const TDataFileLock&) = delete;
    TDataFileLock& operator=(const TDataFileLock&) = delete;

    enum class TResult {
        Taken,        // ours until this object goes
        HeldByOther,  // a running game or tool has it
        Failed,       // no lock file could be made (see Problem)
    };
    // Tries once, without waiting.
    TResult Take();

    // Who holds the lock after HeldByOther, or why none could be made after
    // Failed; names the data file.
    const std::string& Problem() const { return Problem_; }

    // The lock file of a data file: "<file>.lock" beside the file the name
    // leads to (links followed), or, when that folder takes no new files, a
    // file named after the data file's full path in a folder only this user
    // may write: $XDG_RUNTIME_DIR, else a private folder of the user's in the
    // temporary folder. "" with the reason in problem when there is none.
    static std::string LockFileName(const std::string& dataFile, std::string& problem);

private:
    std::string DataFile_;
    std::string Path_;
    int Fd_ = -1;
    std::string Problem_;
};
