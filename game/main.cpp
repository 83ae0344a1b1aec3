// Program entry: the game window, or (with "-h" first) the help window.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "dialogs/help_form.h"
#include "game/puz1.h"
#include "view/image_lists.h"
#include "view/qt_text.h"

namespace {

// Why the data file could not be opened, for a line on standard error.
std::string DataFileProblem(const std::string& file) {
    const QFileInfo info(QString::fromStdString(file));
    if (!info.exists()) return "there is no such file";
    if (!info.isFile()) return "it is not a regular file";
    return "it is not a genuine Zelmorant data file";
}

// The help window as the program's only window; closing it ends the program.
int RunHelp(QApplication& app, const std::vector<std::string>& args) {
    QCoreApplication::setApplicationName(QStringLiteral("Zelmorant Help"));
    const QIcon book = LoadIconFile(QLatin1String(Cat::HelpIconFile));
    if (!book.isNull()) QApplication::setWindowIcon(book);
    if (!Cat::OpenDataStore(args)) {
        const std::string file = Cat::ChooseDataFile(args);
        std::fprintf(stderr, "zelmorant: cannot open the data file %s: %s\n", file.c_str(),
                     DataFileProblem(file).c_str());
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    std::vector<std::string> args(argv + 1, argv + argc);

    if (!args.empty() && args.front() == "-h") return RunHelp(app, args);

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
