// Program entry: the game window, or (with "-h" first) the help window.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/puzzle_share.h"
#include "dialogs/help_form.h"
#include "game/command_line.h"
#include "game/single_instance.h"
#include "game/puz1.h"
#include "game/quit_signals.h"
#include "game/start_checks.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace {

// Started from a menu, nobody reads standard error: without a data file
// there are no texts of ours, so Qt's own box says it. Nobody would see it
// on the offscreen platform the tests use.
void TellCannotStart(const std::string& complaint) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QString reason = QString::fromStdString(complaint);
    reason.remove(QRegularExpression(QStringLiteral("^cannot start: ")));
    QMessageBox::critical(nullptr, QStringLiteral("Zelmorant"), QStringLiteral("Zelmorant cannot start.\n\n%1").arg(reason));
}

// The help window as the program's only window; closing it ends the program.
int RunHelp(QApplication& app, std::vector<std::string> args) {
    QCoreApplication::setApplicationName(QStringLiteral("Zelmorant Help"));
    // Away from a game folder the help reads the shipped files, which hold
    // the manual too; it writes nothing.
    if (Start::UsesPlayerFolder(args)) {
        std::string complaint;
        const std::string shipped =
            Start::ShippedEditionFile(args, QCoreApplication::applicationDirPath().toStdString(), complaint);
        if (shipped.empty()) {
            std::fprintf(stderr, "zelmorant: %s\n", complaint.c_str());
            TellCannotStart(complaint);
            return 1;
        }
        Start::PlayShippedFile(args, shipped);
    }
    const QIcon book = LoadIconFile(QLatin1String(Cat::HelpIconFile));
    if (!book.isNull()) QApplication::setWindowIcon(book);
    std::string problem;
    if (!Cat::OpenDataStore(args, &problem)) {
        std::fprintf(stderr, "zelmorant: cannot start: %s\n", problem.c_str());
        return 1;
    }
    try {
        Cat::LoadCatalogue();
    } catch (const TConversionError& error) {
        std::fprintf(stderr, "zelmorant: the data file %s is damaged: the value of %s (\"%s\") is not a whole number\n",
                     Cat::Store->FileName().c_str(), error.Key.c_str(), error.Text.c_str());
        return 1;
    }
    THelpForm form;
    form.show();
    // Test hook: name the windows on show and end, as the game's start does.
    if (qEnvironmentVariableIsSet("ZELMORANT_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, [] {
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible()) std::printf("shown: %s\n", window->metaObject()->className());
            QCoreApplication::quit();
        });
    }
    const int status = app.exec();
    Cat::Store.reset();
    return status;
}

// A puzzle file among the arguments (the file manager's "open with"),
// taken out so it is never mistaken for a data file; made absolute, as the
// start may change the working folder.
QString TakePuzzleFile(std::vector<std::string>& args) {
    QString puzzle;
    for (auto arg = args.begin(); arg != args.end();) {
        if (QString::fromStdString(*arg).endsWith(QLatin1String(PuzzleShare::FileSuffix), Qt::CaseInsensitive)) {
            puzzle = QFileInfo(QString::fromStdString(*arg)).absoluteFilePath();
            arg = args.erase(arg);
        } else {
            ++arg;
        }
    }
    return puzzle;
}

}  // namespace

int main(int argc, char** argv) {
    // A file that may grow no further makes the write fail and be reported,
    // instead of ending the program half-way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        const CommandLine::TVerdict verdict = CommandLine::Read(arguments);
        if (verdict.Action != CommandLine::TVerdict::Play) {
            const QByteArray text = verdict.Text.toLocal8Bit();
            std::fputs(text.constData(), verdict.Action == CommandLine::TVerdict::Refuse ? stderr : stdout);
            return verdict.Action == CommandLine::TVerdict::Refuse ? CommandLine::RefusedStatus : 0;
        }
    }
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    std::vector<std::string> args(argv + 1, argv + argc);

    if (!args.empty() && args.front() == "-h") return RunHelp(app, args);
    const QString puzzleFile = TakePuzzleFile(args);

    QCoreApplication::setApplicationName(QStringLiteral("Zelmorant"));
    // Held until the window has gone and saved; declared first, so it goes last.
    std::unique_ptr<TDataFileLock> lock;
    std::string complaint;
    Start::TNotice notice;
    const Start::TClaim claim =
        Start::UsesPlayerFolder(args)
            ? Start::ClaimPlayerData(args, QCoreApplication::applicationDirPath().toStdString(), lock, complaint, notice)
            : Start::ClaimDataFile(args, lock, complaint);
    // The game already playing comes forward instead (and opens the file);
    // this start then has nothing to say.
    if (claim == Start::TClaim::AlreadyRunning &&
        Instance::HandOver(Instance::SocketName(Cat::ChooseDataFile(args)), puzzleFile))
        return 0;
    if (!complaint.empty()) {
        std::fprintf(stderr, "zelmorant: %s\n", complaint.c_str());
        std::fflush(stderr);
    }
    if (claim == Start::TClaim::AlreadyRunning)
        Start::TellAlreadyRunning(args);
    if (claim == Start::TClaim::Unusable)
        TellCannotStart(complaint);
    if (claim != Start::TClaim::Claimed)
        return 1;
    // Ties the window to its edition's menu entry: its icon and name on
    // Wayland, its window class (taken from the application's name) on X11.
    const Start::TEditionIdentity identity = Start::EditionIdentity(Cat::ChooseDataFile(args));
    QGuiApplication::setDesktopFileName(QLatin1String(identity.DesktopId));
    QCoreApplication::setApplicationName(QLatin1String(identity.WindowClass));
    TPuz1 window(args);
    switch (window.Startup()) {
    case TPuz1::TStartup::Ok:
        break;
    case TPuz1::TStartup::NoDataStore:
        // Without a genuine data file there are no texts to say anything with.
        complaint = "cannot start: " + Cat::DataFileProblem(Cat::ChooseDataFile(args));
        std::fprintf(stderr, "zelmorant: %s\n", complaint.c_str());
        TellCannotStart(complaint);
        return 1;
    default:
        QMessageBox::critical(nullptr, QStringLiteral("Zelmorant"), window.StartupError());
        return 1;
    }
    // Ends the loop without questions; the window then saves as it goes, and
    // the lock is given back after it.
    QuitSignals::Install(&window, [] { QCoreApplication::exit(0); });
    window.show();
    TInstanceListener listener;
    QObject::connect(&listener, &TInstanceListener::Requested, &window, [&window](const QString& file) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
        if (!file.isEmpty()) window.RunCommand([&window, file] { window.OpenPuzzleFile(file); });
    });
    // Without the socket a second start still finds the lock and says so.
    if (!listener.Listen(Instance::SocketName(Cat::ChooseDataFile(args))))
        std::fprintf(stderr, "zelmorant: warning: a second start cannot reach this game\n");
    if (!qEnvironmentVariableIsSet("ZELMORANT_QUIT_AFTER_SHOW"))
        QTimer::singleShot(0, &window, [&window, notice, puzzleFile] {
            Start::ShowStartNotice(&window, notice);
            if (!puzzleFile.isEmpty()) window.RunCommand([&window, puzzleFile] { window.OpenPuzzleFile(puzzleFile); });
        });
    return app.exec();
}
