#include "data/player_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    return Upgrade::Upper(path.extension().string()) == ".DAT";
}

bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::is_regular_file(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// Copies from into to, keeping its mode. By hand, because the library's
// copy loses the reason when a write fails (a full disk reads "Success").
std::error_code CopyBytes(const fs::path& from, const fs::path& to) {
    const auto failed = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failed();
    struct stat st {};
    const int out = ::fstat(in, &st) == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777) : -1;
    std::error_code ec = out < 0 ? failed() : std::error_code();
    char buffer[64 * 1024];
    while (!ec) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) ec = failed();
            continue;
        }
        for (ssize_t done = 0; !ec && done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) ec = failed();
            done += put > 0 ? put : 0;
        }
    }
    if (out >= 0 && ::close(out) != 0 && !ec) ec = failed();
    ::close(in);
    return ec;
}

// Copies through a temporary name, so an interrupted copy never leaves half a
// file under the real one.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& problem) {
    const fs::path part = to.string() + ".part";
    std::error_code ec = CopyBytes(from, part);
    if (!ec) fs::rename(part, to, ec);
    if (!ec) return true;
    std::error_code ignored;  // the reason is the copy's, not the clean-up's
    fs::remove(part, ignored);
    problem = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
}

}  // namespace

bool IsEditionName(std::string_view name) {
    return std::any_of(std::begin(Editions), std::end(Editions), [name](const char* e) { return name == e; });
}

std::string XdgFolder(const char* xdgValue, const char* home, const char* underHome) {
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
    return {(program.parent_path() / "share" / "zelmorant").lexically_normal().string(),
            (program / "game").string()};
}

std::vector<std::string> MissingEditions(const std::string& folder) {
    std::vector<std::string> missing;
    std::error_code ec;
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
    fs::create_directories(folder, ec);
    if (ec) {
        problem = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    // Permissions alone do not tell (a read-only mount, a full disk): try.
    const fs::path probe = fs::path(folder) / ".zelmorant-write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "x";
        out.flush();
        if (!out) {
            problem = "cannot write in the folder " + folder;
            out.close();
            fs::remove(probe, ec);
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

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

TPrepared PrepareDataFile(const std::string& shipped, const std::string& mine, const std::string& stamp) {
    TPrepared result;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(mine, ec);
    if (!fs::exists(status)) {
        CopyWhole(shipped, mine, result.Warning);
        return result;
    }
    if (const std::string damage = Upgrade::DamageOf(mine); !damage.empty()) {
        // Only a file can be kept aside; anything else the game reports.
        if (!fs::is_regular_file(mine, ec)) return result;
        std::string problem;
        const std::string kept = KeepAside(mine, stamp, problem);
        if (kept.empty()) {
            result.Warning = damage + "; " + problem;
            return result;
        }
        result.KeptDamaged = kept;
        CopyWhole(shipped, mine, result.Warning);
        return result;
    }
    try {
        const TEncriptor from(shipped, true);
        TEncriptor to(mine, true);
        Upgrade::Run(from, to);
        to.Flush(false);
    } catch (const std::exception& error) {
        // The player's file stays as it was; the game starts with it.
        result.Warning = "could not bring " + mine + " up to date: " + error.what();
    }
    return result;
}

}  // namespace PlayerFolder
