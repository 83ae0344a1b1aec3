#pragma once
// A game to drive in a test: the main window created in a copy of the game
// folder (see TGameFolder).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../game_folder.h"
#include "dialogs/success_box.h"
#include "game/puz1.h"
#include "view/board_view.h"

class TGameFixture : public TGameFolder {
public:
    TGameFixture() {
        // Slides finish in one step unless a test asks for more; the first
        // steps' guide stays out of the status texts other tests read.
        Set({{"SMOOTH", "0"}, {"DELTAMOVE", "1000"}, {"FIRSTSTEPS", "0"}});
    }

    ~TGameFixture() { Window.reset(); }

    TGameFixture(const TGameFixture&) = delete;
    TGameFixture& operator=(const TGameFixture&) = delete;

    TPuz1& Start(bool show = true) {
        Window = std::make_unique<TPuz1>(std::vector<std::string>{DataName.toStdString()});
        if (show && Window->Startup() == TPuz1::TStartup::Ok) {
            Window->show();
            if (!QTest::qWaitForWindowExposed(Window.get())) qWarning("window not exposed");
        }
        return *Window;
    }

    // Closes the game the way the program ends: the window is destroyed,
    // which saves the settings.
    void Stop() { Window.reset(); }

    TCustBtn* ButtonControl(int row, int col) const {
        return Window->BoardPanel->findChild<TCustBtn*>(View::ButtonName(row, col));
    }

    // A full click: press and release over the control.
    static void Click(QWidget* control, Qt::MouseButton button) {
        QTest::mousePress(control, button, Qt::NoModifier, QPoint(9, 9));
        QTest::mouseRelease(control, button, Qt::NoModifier, QPoint(9, 9));
    }

    // The text of the won game's score beside the window; empty while none shows.
    QString SuccessText() const {
        const TSuccessBox* box = Window ? Window->findChild<TSuccessBox*>() : nullptr;
        return box && box->isVisible() ? box->Message->text() : QString();
    }

    // The picture controls in the group's cells, in ring order.
    static std::vector<TBoardControl*> GroupImages(const TBtn& button) {
        std::vector<TBoardControl*> images;
        for (const TPnt* cell : button.Tiles) images.push_back(cell->Image);
        return images;
    }

    std::unique_ptr<TPuz1> Window;
};
