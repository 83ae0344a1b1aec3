#include "game/start_checks.h"

#include <QDateTime>
#include <QDir>
#include <QMainWindow>

#include <cstdlib>
#include <filesystem>

#include "data/catalogue.h"
#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "data/player_folder.h"
#include "data/rewrite_journal.h"
#include "dialogs/message_dialog.h"
#include "game/puz1.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace Start {

// The running game cannot be asked to step forward, so the player hears why
// nothing opened. The texts are read from the data file, which stays as it
// is: the store is dropped unchanged.
TEditionIdentity EditionIdentity(const std::string& dataFile) {
    const std::string edition = std::filesystem::path(dataFile).filename().string();
    if (edition == "Pictures.dat") return {"io.github.zelmorant.Zelmorant.Pictures", "ZelmorantPictures"};
    if (edition == "Swaps.dat") return {"io.github.zelmorant.Zelmorant.Swaps", "ZelmorantSwaps"};
    return {"io.github.zelmorant.Zelmorant", "Zelmorant"};
}

void TellAlreadyRunning(const std::vector<std::string>& args) {
    if (!Cat::OpenDataStore(args))
        return;
    // The message icons come from the image lists a window would hand over.
    TImageLists lists;
    if (LoadShippedImageLists(lists))
        SetImageLists(&lists.GameTiles, &lists.Buttons, &lists.Pictures);
    try {
        Cat::LoadCatalogue();
        ShowMessageBox(QPoint(100, 100), Msg::Error, Text(Cat::RUNNINGMSG));
    } catch (const TConversionError&) {
        // Without its numbers no message box can be laid out; stderr says it.
    }
    SetImageLists(nullptr, nullptr, nullptr);
    Cat::Store.reset();
}

namespace {

// Adds a line to what goes to standard error.
void Also(std::string& complaint, const std::string& line) {
    complaint += (complaint.empty() ? "" : "\nzelmorant: ") + line;
}

// Takes the lock of the data file the game is about to play with.
TClaim TakeLock(const std::string& file, std::unique_ptr<TDataFileLock>& lock, std::string& complaint) {
    lock = std::make_unique<TDataFileLock>(file);
    switch (lock->Take()) {
    case TDataFileLock::TResult::Taken:
        return TClaim::Claimed;
    case TDataFileLock::TResult::Failed:
        // Better a game than none; the player is only unguarded against a
        // second game on the same file.
        Also(complaint, "warning: " + lock->Problem() + "; a second game would not be noticed");
        return TClaim::Claimed;
    case TDataFileLock::TResult::HeldByOther:
        break;
    }
    complaint = "already running: " + lock->Problem() + "; this game ends";
    lock.reset();
    return TClaim::AlreadyRunning;
}

// Puts back the whole copy of a data file that a killed save left cut. The
// caller holds the file's lock. True when it was put back.
bool RepairKilledSave(const std::string& file, std::string& complaint) {
    std::string problem;
    if (RewriteJournal::Repair(file, problem)) {
        Also(complaint, "warning: a save was killed while rewriting " + file +
                            "; put back the whole copy kept of it, as it was before that save");
        return true;
    }
    if (!problem.empty())
        Also(complaint, "warning: " + problem);
    return false;
}

}  // namespace

TClaim ClaimDataFile(const std::vector<std::string>& args, std::unique_ptr<TDataFileLock>& lock,
                     std::string& complaint) {
    const std::string file = Cat::ChooseDataFile(args);
    std::string problem;
    // Read once: the window plays with what was read here.
    std::unique_ptr<TEncriptor> store = Cat::OpenGenuineStore(file, problem);
    const bool copyWaits = !RewriteJournal::CopyFor(file).empty() &&
                           std::filesystem::exists(RewriteJournal::CopyFor(file));
    if (store || copyWaits) {
        if (const TClaim claim = TakeLock(file, lock, complaint); claim != TClaim::Claimed)
            return claim;
        if (RepairKilledSave(file, complaint))
            store = Cat::OpenGenuineStore(file, problem);
    }
    if (!store) {
        lock.reset();
        complaint = "cannot start: " + problem;
        if (!QDir::isAbsolutePath(QString::fromStdString(file)))
            complaint += " (looked in " + QDir::currentPath().toStdString() + ")";
        return TClaim::Unusable;
    }
    Cat::KeepOpenedStore(std::move(store));
    return TClaim::Claimed;
}

bool UsesPlayerFolder(const std::vector<std::string>& args) {
    std::error_code ec;
    if (!args.empty() && PlayerFolder::IsEditionName(args.back()))
        return !std::filesystem::exists(args.back(), ec);
    // A file the player names, or a game folder, is played as it is.
    if (!args.empty() && Cat::ChooseDataFile(args) == args.back())
        return false;
    return !std::filesystem::exists(Cat::DefaultDataFile, ec);
}

namespace {

// The edition args ask for, taken off args.
std::string TakeEdition(std::vector<std::string>& args) {
    if (!args.empty() && PlayerFolder::IsEditionName(args.back())) {
        std::string edition = args.back();
        args.pop_back();
        return edition;
    }
    return Cat::DefaultDataFile;
}

}  // namespace

namespace {

// The shipped data file of the edition args ask for, taken off args, without
// reading it; "" with the reason in complaint when the shipped files are missing.
std::string ShippedEditionPath(std::vector<std::string>& args, const std::string& programFolder,
                               std::string& complaint) {
    const std::string edition = TakeEdition(args);
    const std::vector<std::string> candidates = PlayerFolder::ShippedCandidates(programFolder);
    const std::string shipped = PlayerFolder::FindShipped(candidates);
    if (shipped.empty()) {
        complaint = "cannot start: the game's own files are missing:";
        for (const std::string& candidate : candidates) {
            std::error_code ec;
            if (!std::filesystem::is_directory(candidate, ec)) {
                complaint += " there is no folder " + candidate + ";";
                continue;
            }
            complaint += " " + candidate + " lacks";
            for (const std::string& name : PlayerFolder::MissingEditions(candidate))
                complaint += " " + name;
            complaint += ";";
        }
        complaint += " install the game again";
        return "";
    }
    return (std::filesystem::path(shipped) / edition).string();
}

std::string ShippedDamaged(const std::string& damage) {
    return "cannot start: the game's own file is damaged: " + damage + "; install the game again";
}

// The shipped file, checked, for playing as it is; "" with the reason in
// complaint when it is damaged.
std::string PlayableShippedFile(const std::string& file, std::string& complaint) {
    std::string damage;
    std::unique_ptr<TEncriptor> store = Upgrade::OpenSound(file, damage);
    if (!store) {
        complaint = ShippedDamaged(damage);
        return "";
    }
    Cat::KeepOpenedStore(std::move(store));
    return file;
}

}  // namespace

std::string ShippedEditionFile(std::vector<std::string>& args, const std::string& programFolder,
                               std::string& complaint) {
    const std::string file = ShippedEditionPath(args, programFolder, complaint);
    return file.empty() ? file : PlayableShippedFile(file, complaint);
}

void PlayShippedFile(std::vector<std::string>& args, const std::string& shippedFile) {
    Cat::OpenReadOnly = true;
    QDir::setCurrent(QString::fromStdString(std::filesystem::path(shippedFile).parent_path().string()));
    args.push_back(shippedFile);
}

TClaim ClaimPlayerData(std::vector<std::string>& args, const std::string& programFolder,
                       std::unique_ptr<TDataFileLock>& lock, std::string& complaint, TNotice& notice) {
    namespace fs = std::filesystem;
    const std::string shippedFile = ShippedEditionPath(args, programFolder, complaint);
    if (shippedFile.empty())
        return TClaim::Unusable;
    const fs::path shipped = fs::path(shippedFile).parent_path();
    const std::string edition = fs::path(shippedFile).filename().string();

    const std::string folder = PlayerFolder::FolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::string problem = "neither XDG_DATA_HOME nor HOME tells where your folder is";
    if (folder.empty() || !PlayerFolder::MakeWritable(folder, problem)) {
        if (PlayableShippedFile(shippedFile, complaint).empty())
            return TClaim::Unusable;
        // Better a game that saves nothing than none; the player is told.
        // Nothing is written, so no lock is needed either.
        notice.ReadOnly = problem;
        complaint = "warning: " + problem + "; playing from " + shipped.string() + ", nothing will be saved";
        PlayShippedFile(args, shippedFile);
        return TClaim::Claimed;
    }
    const std::string mine = (fs::path(folder) / edition).string();
    // Named before the lock, so a second start can find the game that holds it.
    args.push_back(mine);
    QDir::setCurrent(QString::fromStdString(folder));
    if (TakeLock(mine, lock, complaint) == TClaim::AlreadyRunning)
        return TClaim::AlreadyRunning;
    // Only what was shipped anew since the last start is looked at again.
    PlayerFolder::TShippedRecord record = PlayerFolder::ReadRecord(folder);
    const PlayerFolder::TShippedRecord before = record;
    if (const std::string stamp = PlayerFolder::ShippedStamp(shipped.string()); stamp != record.Stamp)
        record = {stamp, false, {}};
    // The data file first: pictures filling the disk must not keep it out.
    const std::string when = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    const bool repaired = RepairKilledSave(mine, complaint);
    const auto upToDate = record.UpToDate.find(edition);
    PlayerFolder::TPrepared prepared = PlayerFolder::PrepareDataFile(
        shippedFile, mine, when, repaired || upToDate == record.UpToDate.end() ? nullptr : &upToDate->second);
    if (!prepared.ShippedDamage.empty()) {
        complaint = ShippedDamaged(prepared.ShippedDamage);
        lock.reset();
        return TClaim::Unusable;
    }
    notice.KeptDamaged = prepared.KeptDamaged;
    if (!prepared.KeptDamaged.empty())
        Also(complaint, "the data file was damaged; kept it as " + prepared.KeptDamaged +
                            " and started from the shipped " + edition);
    if (!prepared.Warning.empty())
        Also(complaint, "warning: " + prepared.Warning);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(mine, ec))) {
        // No copy could be made (a full disk, say): play the shipped file,
        // saying why nothing will be kept.
        lock.reset();
        notice.ReadOnly = prepared.Warning;
        Also(complaint, "warning: playing from " + shipped.string() + ", nothing will be saved");
        PlayShippedFile(args, shippedFile);
        return TClaim::Claimed;
    }
    std::unique_ptr<TEncriptor> store = std::move(prepared.Store);
    if (store && prepared.Warning.empty())
        record.UpToDate[edition] = prepared.Digest;
    else
        record.UpToDate.erase(edition);
    // A file left damaged but still playable (kept aside failed) is played.
    if (!store && !(store = Cat::OpenGenuineStore(mine, problem))) {
        complaint = "cannot start: " + problem;
        lock.reset();
        return TClaim::Unusable;
    }
    if (!record.Refreshed) {
        record.Refreshed = PlayerFolder::RefreshShippedFiles(shipped.string(), folder, problem);
        if (!record.Refreshed)
            Also(complaint, "warning: " + problem);  // help or pictures may be missing; play goes on
    }
    if (record.Stamp != before.Stamp || record.Refreshed != before.Refreshed || record.UpToDate != before.UpToDate)
        PlayerFolder::WriteRecord(folder, record);  // without it the next start only does more
    Cat::KeepOpenedStore(std::move(store));
    return TClaim::Claimed;
}

void ShowStartNotice(QWidget* window, const TNotice& notice) {
    const auto* main = qobject_cast<TPuz1*>(window);
    const QPoint at = main ? main->DialogAnchor() : QPoint(100, 100);
    if (!notice.KeptDamaged.empty())
        ShowMessageBox(at, Msg::Information, Text(Cat::DAMAGEDMSG).arg(QString::fromStdString(notice.KeptDamaged)),
                       window);
    if (!notice.ReadOnly.empty())
        ShowMessageBox(at, Msg::Information, Text(Cat::READONLYMSG).arg(QString::fromStdString(notice.ReadOnly)), window);
}

}  // namespace Start
