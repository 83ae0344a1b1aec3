#include "game/start_checks.h"

#include <QDir>
#include <QMainWindow>

#include "data/catalogue.h"
#include "dialogs/message_dialog.h"
#include "game/puz1.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace Start {

// The running game cannot be asked to step forward, so the player hears why
// nothing opened. The texts are read from the data file, which stays as it
// is: the store is dropped unchanged.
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

TClaim ClaimDataFile(const std::vector<std::string>& args, std::unique_ptr<TDataFileLock>& lock,
                     std::string& complaint) {
    const std::string file = Cat::ChooseDataFile(args);
    if (std::string problem = Cat::DataFileProblem(file); !problem.empty()) {
        complaint = "cannot start: " + problem;
        if (!QDir::isAbsolutePath(QString::fromStdString(file)))
            complaint += " (looked in " + QDir::currentPath().toStdString() + ")";
        return TClaim::Unusable;
    }
    lock = std::make_unique<TDataFileLock>(file);
    switch (lock->Take()) {
    case TDataFileLock::TResult::Taken:
        return TClaim::Claimed;
    case TDataFileLock::TResult::Failed:
        // Better a game than none; the player is only unguarded against a
        // second game on the same file.
        complaint = "warning: " + lock->Problem() + "; a second game would not be noticed";
        return TClaim::Claimed;
    case TDataFileLock::TResult::HeldByOther:
        break;
    }
    complaint = "already running: " + lock->Problem() + "; this game ends";
    lock.reset();
    return TClaim::AlreadyRunning;
}

void ShowStartNotice(QWidget* window) {
    const QString kept = qEnvironmentVariable(KeptDamagedVariable);
    qunsetenv(KeptDamagedVariable);
    if (kept.isEmpty())
        return;
    const auto* main = qobject_cast<TPuz1*>(window);
    const QPoint at = main ? main->DialogAnchor() : QPoint(100, 100);
    ShowMessageBox(at, Msg::Information, Text(Cat::DAMAGEDMSG).arg(kept), window);
}

}  // namespace Start
