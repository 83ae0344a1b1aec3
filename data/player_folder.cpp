/*
 * Sets up the player's own data folder: finds the folder of shipped game files, checks the
 * player's folder can be written, copies shipped files in and prepares the player's data file from
 * the shipped one. A record file in the folder holds a stamp of the shipped folder's listing, a
 * refreshed mark and a digest per edition, to be compared with ShippedStamp and Upgrade::Digest.
 * Copies go through a ".part" name and a rename, so an interrupted copy never stands under the
 * real name. PrepareDataFile opens, keeps aside or brings up to date the player's data file,
 * opening the shipped one only when needed.
 */
#include "data/player_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "data/picture_library.h"

namespace fs = std::filesystem;

namespace PlayerFolder {

namespace {

bool IsDataFile(const fs::path& path) {
    // The extension is compared in upper case, so ".dat" and ".Dat" both count.
    return Upgrade::Upper(path.extension().string()) == ".DAT";
}

bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Sizes are compared first so a difference skips the byte comparison; a missing or non-regular
    // b counts as different, so the file gets copied.
    if (!fs::is_regular_file(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// Copies from into to, keeping its mode. By hand, because the library's
// copy loses the reason when a write fails (a full disk reads "Success").
std::error_code CopyBytes(const fs::path& from, const fs::path& to) {
    // Turns errno into an error code straight after the failing call, before later calls can
    // change it.
    const auto failed = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failed();
    struct stat st {};
    // A newly created output gets the input's permission bits, reduced by the umask; an existing
    // output keeps its own mode and is only truncated.
    const int out = ::fstat(in, &st) == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777) : -1;
    std::error_code ec = out < 0 ? failed() : std::error_code();
    char buffer[64 * 1024];
    while (!ec) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        // A read of 0 is the end of the input; an interrupted read is tried again.
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) ec = failed();
            continue;
        }
        for (ssize_t done = 0; !ec && done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) ec = failed();
            // Only a positive count advances, so an interrupted write is repeated from the same
            // place.
            done += put > 0 ? put : 0;
        }
    }
    // A close failure is reported only when nothing failed before, so the first reason wins.
    if (out >= 0 && ::close(out) != 0 && !ec) ec = failed();
    ::close(in);
    return ec;
}

// Copies through a temporary name, so an interrupted copy never leaves half a
// file under the real one.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& problem) {
    // A copy to "pic1.bmp" is written as "pic1.bmp.part" and then renamed.
    const fs::path part = to.string() + ".part";
    std::error_code ec = CopyBytes(from, part);
    if (!ec) fs::rename(part, to, ec);
    if (!ec) return true;
    std::error_code ignored;  // the reason is the copy's, not the clean-up's
    fs::remove(part, ignored);
    problem = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
}

// The small files of every start are read and written with plain system
// calls: a stream would set up the C++ library's locales, which a start
// pays for in memory.
bool WriteSmallFile(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A single write: a short one counts as failure, and a failed close does too.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

std::string ReadSmallFile(const fs::path& file) {
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    // Reading stops once 64 KiB are held, possibly up to 4095 bytes past it; a read error ends the
    // loop like the end of file, keeping what was read.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

}  // namespace

bool IsEditionName(std::string_view name) {
    // An exact, case-sensitive match against one of Editions.
    return std::any_of(std::begin(Editions), std::end(Editions), [name](const char* e) { return name == e; });
}

std::string XdgFolder(const char* xdgValue, const char* home, const char* underHome) {
    // A relative XDG value is ignored: "/x/data" gives "/x/data/zelmorant", while with no value
    // and home "/h" the result is "/h/.local/share/zelmorant"; empty when neither is usable.
    if (xdgValue && *xdgValue && fs::path(xdgValue).is_absolute())
        return (fs::path(xdgValue) / "zelmorant").string();
    if (home && *home)
        return (fs::path(home) / underHome / "zelmorant").string();
    return "";
}

std::string FolderPath(const char* xdgDataHome, const char* home) {
    return XdgFolder(xdgDataHome, home, ".local/share");
}

std::vector<std::string> ShippedCandidates(const std::string& programFolder) {
    const fs::path program(programFolder);
    // Tried in this order: "/opt/z/bin" gives "/opt/z/share/zelmorant" and then "/opt/z/bin/game".
    return {(program.parent_path() / "share" / "zelmorant").lexically_normal().string(),
            (program / "game").string()};
}

std::vector<std::string> MissingEditions(const std::string& folder) {
    std::vector<std::string> missing;
    std::error_code ec;
    // An entry whose status cannot be read counts as missing.
    for (const char* edition : Editions)
        if (!fs::is_regular_file(fs::path(folder) / edition, ec))
            missing.push_back(edition);
    return missing;
}

std::string FindShipped(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates)
        if (MissingEditions(candidate).empty())
            return candidate;
    return "";
}

bool MakeWritable(const std::string& folder, std::string& problem) {
    std::error_code ec;
    // An existing folder is no error here.
    fs::create_directories(folder, ec);
    if (ec) {
        problem = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    // Permissions alone do not tell (a read-only mount, a full disk): try.
    const fs::path probe = fs::path(folder) / ".zelmorant-write-test";
    // The probe file is removed on either outcome.
    if (!WriteSmallFile(probe, "x")) {
        problem = "cannot write in the folder " + folder;
        fs::remove(probe, ec);
        return false;
    }
    fs::remove(probe, ec);
    return true;
}

std::string ShippedStamp(const std::string& shipped) {
    std::vector<std::string> entries;
    std::error_code ec;
    // The shipped folder's own path length, stripped from each entry so the stamp does not depend
    // on where the folder lies.
    const std::size_t prefix = fs::path(shipped).string().size();
    for (auto it = fs::recursive_directory_iterator(shipped, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat info {};
        const std::string path = it->path().string();
        // stat follows links, so a link to a regular file counts by its target; every other kind
        // of entry is skipped.
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Relative path, size and modification time to the nanosecond: adding, removing, resizing
        // or touching a file changes the stamp.
        entries.push_back(path.substr(prefix) + " " + std::to_string(info.st_size) + " " +
                          std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec));
    }
    if (ec) return "";  // unreadable: never matches a record
    std::sort(entries.begin(), entries.end());  // the order of a listing is the file system's
    // Each entry is hashed with a newline after it, so the entries "ab","c" and "a","bc" hash
    // differently.
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const std::string& entry : entries)
        for (const char c : entry + "\n") {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    char text[24];
    // The file count, a dash and the hash as 16 hex digits.
    std::snprintf(text, sizeof text, "%zu-%016llx", entries.size(), static_cast<unsigned long long>(hash));
    return text;
}

TShippedRecord ReadRecord(const std::string& folder) {
    TShippedRecord record;
    const std::string text = ReadSmallFile(fs::path(folder) / RecordFile);
    std::size_t at = 0;
    // Each line is a word and, after the first space, a value; a last line without newline is
    // still read.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "shipped") {
            record.Stamp = value;
        } else if (word == "refreshed") {
            record.Refreshed = true;
        } else if (IsEditionName(word)) {
            try {
                // An edition's digest is read as hex; a later line for the same edition replaces
                // an earlier one, and unknown words are ignored.
                record.UpToDate[word] = std::stoull(value, nullptr, 16);
            } catch (const std::exception&) {
                // A damaged record only costs a refresh.
            }
        }
    }
    return record;
}

bool WriteRecord(const std::string& folder, const TShippedRecord& record) {
    // Written in the form ReadRecord reads, one edition per line.
    std::string text = "shipped " + record.Stamp + "\n";
    if (record.Refreshed) text += "refreshed\n";
    for (const auto& [edition, digest] : record.UpToDate) {
        char line[20];
        std::snprintf(line, sizeof line, "%016llx", static_cast<unsigned long long>(digest));
        text += edition + " " + line + "\n";
    }
    const fs::path file = fs::path(folder) / RecordFile;
    const fs::path part = file.string() + ".part";
    std::error_code ec;
    // The record goes through a ".part" name and a rename, so a half-written record never stands
    // under the real name.
    bool written = WriteSmallFile(part, text);
    if (written) fs::rename(part, file, ec);
    written = written && !ec;
    if (!written) fs::remove(part, ec);
    return written;
}

// Copies every file of shipped into folder at the same relative path; a failure with one file does
// not stop the rest, and only the first is reported in problem.
bool RefreshShippedFiles(const std::string& shipped, const std::string& folder, std::string& problem) {
    std::error_code ec;
    bool ok = true;
    for (auto it = fs::recursive_directory_iterator(shipped, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), shipped, ec);
        const fs::path target = fs::path(folder) / relative;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            continue;
        }
        const std::string name = it->path().filename().string();
        // Data files are left to PrepareDataFile, names of player copies are never replaced, and
        // files already the same are not copied again.
        if (IsDataFile(it->path()) || PictureLibrary::IsCopyName(name) || SameContent(it->path(), target)) continue;
        std::string failure;
        if (!CopyWhole(it->path(), target, failure) && ok) {
            problem = failure;
            ok = false;
        }
    }
    if (ec && ok) {
        problem = "cannot read the folder " + shipped + ": " + ec.message();
        ok = false;
    }
    return ok;
}

std::string KeepAside(const std::string& file, const std::string& stamp, std::string& problem) {
    // "x.dat" with stamp "5-ab" becomes "x.dat.damaged-5-ab", or with "-2", "-3" and so on added
    // when taken; a link counts as taken.
    const std::string base = file + ".damaged-" + stamp;
    std::string kept = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n)
        kept = base + "-" + std::to_string(n);
    fs::rename(file, kept, ec);
    if (ec) {
        problem = "cannot rename " + file + " to " + kept + ": " + ec.message();
        return "";
    }
    return kept;
}

TPrepared PrepareDataFile(const std::string& shipped, const std::string& mine, const std::string& stamp,
                          const std::uint64_t* upToDate) {
    TPrepared result;
    std::unique_ptr<TEncriptor> from;
    // The shipped file is read only when it is needed, and then checked.
    const auto readShipped = [&] {
        // The shipped file is opened at most once: after a failure its damage is kept and no
        // second attempt is made.
        if (!from && result.ShippedDamage.empty()) {
            std::string damage;
            from = Upgrade::OpenSound(shipped, damage);
            if (!from)
                result.ShippedDamage = damage;
        }
        return from != nullptr;
    };
    const auto copyShipped = [&] {
        if (!readShipped()) return;
        std::string problem;
        // The player's copy is opened only after a whole copy succeeded; a copy failure leaves its
        // reason in Warning.
        if (CopyWhole(shipped, mine, result.Warning))
            result.Store = Upgrade::OpenSound(mine, problem);
    };
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(mine, ec);
    // Nothing, not even a broken link, stands under the player's name, so the shipped file is
    // copied in.
    if (!fs::exists(status)) {
        copyShipped();
    } else if (std::string damage; !(result.Store = Upgrade::OpenSound(mine, damage))) {
        // Only a file can be kept aside; anything else the game reports.
        if (!fs::is_regular_file(mine, ec)) return result;
        std::string problem;
        const std::string kept = KeepAside(mine, stamp, problem);
        if (kept.empty()) {
            // The warning joins why the file would not open with why it could not be moved aside;
            // no store is returned.
            result.Warning = damage + "; " + problem;
            return result;
        }
        result.KeptDamaged = kept;
        copyShipped();
    } else if (!upToDate || *upToDate != Upgrade::Digest(*result.Store)) {
        if (!readShipped()) return result;
        try {
            Upgrade::Run(*from, *result.Store);
            result.Store->Flush(false);
        } catch (const std::exception& error) {
            // The player's file stays as it was; the game starts with it.
            result.Warning = "could not bring " + mine + " up to date: " + error.what();
        }
    }
    // Taken after any upgrade, so the caller can record it and pass it as upToDate next time.
    if (result.Store) result.Digest = Upgrade::Digest(*result.Store);
    return result;
}

}  // namespace PlayerFolder
