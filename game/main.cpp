// Program entry: the game window, or (with "-h" first) the help window.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "game/puz1.h"
#include "game/start_checks.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    std::vector<std::string> args(argv + 1, argv + argc);

    if (!args.empty() && args.front() == "-h") {
        QCoreApplication::setApplicationName(QStringLiteral("Zelmorant Help"));
        std::fputs("zelmorant: the help window is not available yet.\n", stderr);
        return 0;
    }

    QCoreApplication::setApplicationName(QStringLiteral("Zelmorant"));
    // Held until the window has gone and saved; declared first, so it goes last.
    std::unique_ptr<TDataFileLock> lock;
    std::string complaint;
    const Start::TClaim claim = Start::ClaimDataFile(args, lock, complaint);
    if (!complaint.empty()) {
        std::fprintf(stderr, "zelmorant: %s\n", complaint.c_str());
        std::fflush(stderr);
    }
    if (claim == Start::TClaim::AlreadyRunning)
        Start::TellAlreadyRunning(args);
    if (claim != Start::TClaim::Claimed)
        return 1;
    TPuz1 window(args);
    switch (window.Startup()) {
    case TPuz1::TStartup::Ok:
        break;
    case TPuz1::TStartup::NoDataStore:
        // Without a genuine data file there are no texts to say anything with.
        std::fprintf(stderr, "zelmorant: cannot start: %s\n",
                     Cat::DataFileProblem(Cat::ChooseDataFile(args)).c_str());
        return 1;
    default:
        QMessageBox::critical(nullptr, QStringLiteral("Zelmorant"), window.StartupError());
        return 1;
    }
    window.show();
    QTimer::singleShot(0, &window, [&window] { Start::ShowStartNotice(&window); });
    return app.exec();
}
