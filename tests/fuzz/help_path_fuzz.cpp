// The help viewer's check on paths the manual names: whatever the request,
// an accepted path is a bounded regular file inside the manual's folder.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/help_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Base() {
    static const fs::path base = fs::path(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") /
                                 ("zelmorant-fuzz-help-" + std::to_string(::getpid()));
    return base;
}

void RemoveTree() {
    std::error_code ec;
    fs::remove_all(Base(), ec);
}

// manual/ with a page, a picture, a link leading out, a link to /dev/zero and
// a fifo; secret.txt beside it. Made once per process, gone when it ends.
const fs::path& Tree() {
    static const fs::path root = [] {
        const fs::path& base = Base();
        RemoveTree();
        std::atexit(RemoveTree);
        fs::create_directories(base / "manual" / "pictures");
        std::ofstream(base / "manual" / "page.html") << "<p>manual</p>";
        std::ofstream(base / "manual" / "pictures" / "board.png") << "png";
        std::ofstream(base / "secret.txt") << "secret";
        fs::create_symlink(base / "secret.txt", base / "manual" / "leak.png");
        fs::create_symlink("/dev/zero", base / "manual" / "zero.png");
        fs::create_symlink("..", base / "manual" / "up");
        ::mkfifo((base / "manual" / "pipe.png").c_str(), 0600);
        return fs::canonical(base / "manual");
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Tree();
    const std::string request(reinterpret_cast<const char*>(data), size);
    const std::string path = HelpFiles::ResourcePath(folder.string(), request);
    if (path.empty())
        return 0;
    const std::string inside = folder.string() + "/";
    struct stat info {};
    if (path.compare(0, inside.size(), inside) != 0 || ::lstat(path.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > HelpFiles::LargestFile)
        std::abort();
    return 0;
}
