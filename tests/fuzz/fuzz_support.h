#pragma once
// Shared by the fuzz targets: the fuzzer's bytes as a file the store can read,
// and the store installed as the game's one store.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/catalogue.h"
#include "data/encriptor.h"

namespace Fuzz {

// One file per fuzzing process in memory-backed /dev/shm when there is one.
inline const std::string& ScratchFile() {
    static const std::string name = [] {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/zelmorant-fuzz-" + std::to_string(::getpid()) + ".dat";
    }();
    return name;
}

inline void WriteScratch(const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

// The bytes as the game's store, in plain text so the fuzzer reaches the
// entries directly. Null when the store refuses the file.
inline bool InstallPlainStore(const std::uint8_t* data, std::size_t size) {
    WriteScratch(data, size);
    std::string problem;
    Cat::Store = OpenExistingStore(ScratchFile(), false, problem);
    return Cat::Store != nullptr;
}

}  // namespace Fuzz
