// The data store from raw bytes: the file read and deciphered, split into
// entries, and every entry read back by its key. Deciphering any text and
// enciphering it again must give the same plain text back.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string plain = Encoding::Decipher(Encoding::JoinLines(bytes));
    if (Encoding::Decipher(Encoding::Encipher(plain)) != plain)
        std::abort();
    Encoding::SplitLines(plain);
    Encoding::LineOfZeroByte(plain);

    Fuzz::WriteScratch(data, size);
    for (const bool encrypted : {true, false}) {
        std::string problem;
        const auto store = OpenExistingStore(Fuzz::ScratchFile(), encrypted, problem);
        if (!store)
            continue;
        for (const std::string& line : store->Lines()) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos || equals == 0)
                continue;
            const std::string key = line.substr(0, equals);
            store->ReadString(key);
            store->ReadBool(key);
            try {
                store->ReadInteger(key);
            } catch (const TConversionError&) {
            }
        }
        Cat::ScanHighestPuzzle(*store, 0);
        // Changes stay in memory: the destructor of an unmodified store
        // writes nothing.
    }
    return 0;
}
