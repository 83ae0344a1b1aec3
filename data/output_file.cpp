/*
 * Writes a file the user named by creating a uniquely named temporary beside it, filling it and
 * renaming it over the name, so the name holds either what was there or the complete new content.
 * Refusal is checked before the temporary is made and again just before the rename.
 */
#include "data/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace OutputFile {

std::string Refusal(const std::string& path) {
    struct stat info {};
    // lstat judges a symbolic link itself, not its target; a missing name is allowed, while any
    // other lstat failure refuses with its reason.
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? "" : path + ": " + std::strerror(errno);
    if (S_ISREG(info.st_mode))
        return "";
    const char* what = S_ISLNK(info.st_mode)   ? "is a symbolic link"
                       : S_ISDIR(info.st_mode) ? "is a folder"
                                               : "is not a regular file";
    return path + ": " + what + ", and only a new file or a regular file is ever written: nothing was written";
}

bool Replace(const std::string& path, const std::string& content, std::string& problem) {
    problem = Refusal(path);
    if (!problem.empty())
        return false;
    // A name of our own making (mkstemp opens it exclusively), so nothing
    // that already stood beside path is written through either.
    std::string temporary = path + ".part-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        problem = path + ": cannot create a file beside it: " + std::strerror(errno);
        return false;
    }
    // The umask can only be read by setting it, so it is set to 0 and restored at once; the
    // temporary, which mkstemp makes 0600, then gets the mode a newly created file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t at = 0; written && at < content.size();) {
        const ssize_t n = ::write(fd, content.data() + at, content.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            at += static_cast<std::size_t>(n);
    }
    // errno is taken right after the write loop, before close can change it.
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // Looked at again just before the rename: something put there meanwhile
    // is left alone as well.
    if (written && !(problem = Refusal(path)).empty()) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        // EIO is reported when no errno was recorded, as when write returned 0.
        problem = path + ": " + std::strerror(error != 0 ? error : EIO);
    }
    return written;
}

}  // namespace OutputFile
