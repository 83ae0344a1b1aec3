#include "data/help_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

namespace HelpFiles {

namespace fs = std::filesystem;

namespace {

bool IsBoundedRegular(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    return !ec && size <= LargestFile;
}

bool Inside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (const fs::path& part : folder) {
        if (part.empty())
            continue;  // a trailing separator
        if (f == file.end() || *f != part)
            return false;
        ++f;
    }
    return f != file.end();
}

}  // namespace

std::string ResourcePath(const std::string& folder, const std::string& request) {
    if (folder.empty() || request.empty() || request.find('\0') != std::string::npos)
        return {};
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec)
        return {};
    const fs::path asked(request);
    const fs::path file = fs::canonical(asked.is_absolute() ? asked : root / asked, ec);
    if (ec || !Inside(file, root) || !IsBoundedRegular(file))
        return {};
    return file.string();
}

bool ReadBounded(const std::string& path, std::string& content) {
    content.clear();
    // Non-blocking, so a fifo put in the file's place since it was judged
    // does not hold the window; fstat then judges what was really opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uintmax_t>(info.st_size) <= LargestFile;
    if (ok) {
        content.resize(static_cast<std::size_t>(info.st_size));
        std::size_t at = 0;
        while (ok && at < content.size()) {
            const ssize_t n = ::read(fd, content.data() + at, content.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n >= 0;
            if (n <= 0)
                break;  // the file shrank meanwhile: what is there is read
            at += static_cast<std::size_t>(n);
        }
        content.resize(at);
    }
    ::close(fd);
    if (!ok)
        content.clear();
    return ok;
}

std::string Document(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos)
        return {};
    std::error_code ec;
    const fs::path file = fs::canonical(name, ec);
    if (ec || !IsBoundedRegular(file))
        return {};
    // The name the desktop will see is the resolved one: a link named .html
    // that leads to a desktop entry or a program is no manual.
    std::string suffix = file.extension().string();
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (suffix != ".html" && suffix != ".htm")
        return {};
    const fs::perms executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((fs::status(file, ec).permissions() & executable) != fs::perms::none || ec)
        return {};
    return file.string();
}

}  // namespace HelpFiles
