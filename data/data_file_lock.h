#pragma once
// One game per data file. The game holds a lock file beside its data file for
// as long as it runs, and the data tool holds the same lock while it writes,
// so neither overwrites what the other saved. A lock left behind by a process
// that has ended (a crashed game) is taken over. Qt Core only: the game and
// the data tool share it, the core library stays free of Qt.

#include <QLockFile>

#include <string>

class TDataFileLock {
public:
    explicit TDataFileLock(const std::string& dataFile);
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
    // file in the temporary folder named after the data file's full path.
    static std::string LockFileName(const std::string& dataFile);

private:
    std::string DataFile_;
    QLockFile Lock_;
    std::string Problem_;
};
