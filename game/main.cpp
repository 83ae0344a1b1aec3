// Program entry: the game window, or (with "-h" first) the help window.

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "game/puz1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    std::vector<std::string> args(argv + 1, argv + argc);

    if (!args.empty() && args.front() == "-h") {
        QCoreApplication::setApplicationName(QStringLiteral("Zelmorant Help"));
        std::fputs("zelmorant: the help window is not available yet.\n", stderr);
        return 0;
    }

    QCoreApplication::setApplicationName(QStringLiteral("Zelmorant"));
    TPuz1 window(args);
    switch (window.Startup()) {
    case TPuz1::TStartup::Ok:
        break;
    case TPuz1::TStartup::NoDataStore:
        // Without a genuine data file there are no texts to say anything with.
        return 1;
    default:
        QMessageBox::critical(nullptr, QStringLiteral("Zelmorant"), window.StartupError());
        return 1;
    }
    window.show();
    return app.exec();
}
