/*
 * Keeps a copy of a file before it is rewritten in place, so that an interrupted rewrite can be
 * undone. Begin stores, under the XDG state folder, the old bytes together with a
 * size-and-fingerprint shape of both the old and the new content. The copy's name comes from a
 * fingerprint of the file's resolved path. End removes the copy once the rewrite is done. On a
 * later start, Inspect compares the file's present shape with the two recorded shapes, and Repair
 * writes the old bytes back when the file matches neither. Begin must come before the rewrite and
 * End after it.
 */
#include "data/rewrite_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/encriptor.h"
#include "data/player_folder.h"

namespace fs = std::filesystem;

namespace RewriteJournal {

namespace {

constexpr const char* Heading = "zelmorant rewrite 1";

// A fingerprint to tell two contents apart, not a guard against forgery.
std::uint64_t Fingerprint(std::string_view bytes) {
    // Each byte is XORed into the hash, which is then multiplied, all in 64 bits with wraparound.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Describe(std::string_view bytes) {
    // The output is the byte count and 16 hex digits, for example "5 0123456789abcdef". The
    // longest form, 20 digits + 1 + 16 + NUL, fits in 48 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%zu %016llx", bytes.size(),
                  static_cast<unsigned long long>(Fingerprint(bytes)));
    return text;
}

// Every spelling of a path, and every link to the file, shares one copy.
std::string RealPath(const std::string& path) {
    std::error_code ec;
    // Symbolic links in the existing part of the path are resolved, so two routes to one file give
    // one copy name. If that fails, the absolute, lexically normalised path is used.
    const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path).lexically_normal().string() : real.string();
}

[[noreturn]] void Refuse(const std::string& path, const std::string& where, int error) {
    throw TStoreIOError("cannot keep a copy of '" + path + "' in " + where + " before rewriting it: " +
                        std::strerror(error) + "; nothing was saved");
}

bool WriteAllAt(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Each write goes to the file offset equal to the bytes written so far, so content always
        // starts at offset 0 whatever the descriptor's position. The file is not shortened here.
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure, so the loop cannot spin forever.
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

struct TCopy {
    std::string Old;       // the file as it was
    std::string OldShape;  // Describe of the old content
    std::string NewShape;  // Describe of the content it was to become
};

// The copy kept for real, when there is one whole copy of it.
bool ReadCopy(const std::string& real, TCopy& copy) {
    const std::string name = CopyFor(real);
    if (name.empty())
        return false;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    std::string heading, path;
    // The layout is the heading, the resolved path, the old shape, the new shape and then the old
    // bytes up to the end. Comparing the path rejects a copy that belongs to a different file
    // whose path fingerprint happens to be the same.
    if (!std::getline(in, heading) || heading != Heading || !std::getline(in, path) || path != real ||
        !std::getline(in, copy.OldShape) || !std::getline(in, copy.NewShape))
        return false;
    copy.Old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A copy cut short by a crash fails this check and is treated as absent.
    return Describe(copy.Old) == copy.OldShape;
}

}  // namespace

std::string FolderPath(const char* xdgStateHome, const char* home) {
    return PlayerFolder::XdgFolder(xdgStateHome, home, ".local/state");
}

std::string CopyFor(const std::string& path) {
    const std::string folder = FolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (folder.empty())
        return "";
    char name[40];
    // The name is "rewrite-" plus 16 hex digits, 25 bytes with the NUL, which fits in 40.
    std::snprintf(name, sizeof name, "rewrite-%016llx",
                  static_cast<unsigned long long>(Fingerprint(RealPath(path))));
    return (fs::path(folder) / name).string();
}

void Begin(const std::string& path, std::string_view old, std::string_view fresh) {
    const std::string real = RealPath(path);
    const std::string name = CopyFor(real);
    if (name.empty())
        throw TStoreIOError("cannot keep a copy of '" + path +
                            "' before rewriting it: neither XDG_STATE_HOME nor HOME tells where; nothing was saved");
    const std::string folder = fs::path(name).parent_path().string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        Refuse(path, folder, ec.value());
    // Whole or absent under its name: written beside it, renamed when on disk.
    std::string temporary = name + ".tmp-XXXXXX";
    // The temporary file sits in the same folder, so the rename below replaces the copy in one
    // step.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        Refuse(path, folder, errno);
    const std::string content = std::string(Heading) + "\n" + real + "\n" + Describe(old) + "\n" +
                                Describe(fresh) + "\n" + std::string(old);
    bool written = WriteAllAt(fd, content) && ::fsync(fd) == 0;
    // errno is saved before close can overwrite it, so a failed write or sync is reported with its
    // own cause.
    const int error = errno;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), name.c_str()) != 0) {
        const int failure = written ? errno : error;
        ::unlink(temporary.c_str());
        Refuse(path, folder, failure);
    }
    // Syncing the folder makes the rename itself durable. A failure here is ignored, because the
    // copy is already whole under its name.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void End(const std::string& path) {
    // A missing copy, or a failed removal, is not reported.
    const std::string name = CopyFor(path);
    if (!name.empty())
        ::unlink(name.c_str());
}

TState Inspect(const std::string& path, std::string_view content) {
    const std::string name = CopyFor(path);
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0)
        return TState::None;  // the usual case, told by one look
    TCopy copy;
    // A copy that exists but is cut short or belongs to another path reads as None, just as if
    // there were no copy.
    if (!ReadCopy(RealPath(path), copy))
        return TState::None;
    const std::string shape = Describe(content);
    // If the present content matches the old or the new shape, the file is whole. A write stopped
    // part of the way usually matches neither shape and gives Cut.
    return shape == copy.OldShape || shape == copy.NewShape ? TState::Whole : TState::Cut;
}

bool Repair(const std::string& path, std::string& problem) {
    problem.clear();
    const std::string real = RealPath(path);
    TCopy copy;
    if (!ReadCopy(real, copy))
        return false;
    std::error_code ec;
    if (!fs::exists(real, ec)) {  // nothing to put back into: the file was removed
        End(real);
        return false;
    }
    std::ifstream in(real, std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string shape = Describe(now);
    // A file that cannot be read counts as damaged too, and gets the old bytes back.
    if (in.bad() || (shape != copy.OldShape && shape != copy.NewShape)) {
        // Written over in place once more; killed again, the copy still waits.
        const int fd = ::open(real.c_str(), O_WRONLY | O_CLOEXEC);
        // The old bytes are written over the file in place, and only then is the file truncated to
        // their length. The copy is removed only after both steps and the sync have succeeded.
        const bool back = fd >= 0 && WriteAllAt(fd, copy.Old) &&
                          ::ftruncate(fd, static_cast<off_t>(copy.Old.size())) == 0 && ::fsync(fd) == 0;
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (!back) {
            problem = "cannot put back '" + path + "' from its copy " + CopyFor(real) + ": " + std::strerror(error);
            return false;
        }
        End(real);
        return true;
    }
    // The file already holds either the old or the new content, so the copy is no longer needed.
    // false with an empty problem means nothing was put back.
    End(real);
    return false;
}

}  // namespace RewriteJournal
