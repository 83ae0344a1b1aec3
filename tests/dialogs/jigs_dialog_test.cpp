// The select-game dialog: the list read from the picture entries, the
// preselection, what OK leaves for the next game, and the keys.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include "dialogs/help_form.h"
#include "dialogs/jigs_dialog.h"
#include "game/shared_records.h"
#include "picture_store_fixture.h"

namespace {

// Tests TJigsDlg, the dialog that lists pictures from the PICn catalogue entries with their board
// sizes and preselects the game in play and a difficulty. On OK it stores the choice in
// Game::PendingPictureChoice for the next game. init clears that pending choice, the difficulty
// preset and the JIG, JIGNAME and JIGGRID values before each test, because the dialog reads and
// writes them. TPictureStore supplies the entries and writes the picture files. Lines collects the
// combo box texts in order for comparison.
QStringList Lines(const TJigsDlg& dialog) {
    QStringList lines;
    for (int i = 0; i < dialog.GameBox->count(); ++i) lines << dialog.GameBox->itemText(i);
    return lines;
}

}  // namespace

class JigsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Game::PendingPictureChoice = {};
        Game::DifficultyPreset = 1;
        Cat::JIG.clear();
        Cat::JIGNAME.clear();
        Cat::JIGGRID = false;
    }

    void listReadUpToTheFirstEmptySlot_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        // A line is the name and the board: size code 1 gives 4x6, 2 gives 6x6, 3 gives 6x8. PIC4
        // is absent, so PIC5 is never read.
        QTest::newRow("gap hides what follows")
            << QStringList{"PIC1=Tower~2~a.bmp", "PIC2=Sea~1~a.bmp", "PIC3=Hills~3~a.bmp", "PIC5=Lost~1~a.bmp"}
            << QStringList{"Tower 6x6", "Sea 4x6", "Hills 6x8"};
        // Spaces around an entry and the empty fields from doubled, leading or trailing tildes are
        // skipped.
        QTest::newRow("spaces and doubled separators")
            << QStringList{"PIC1=  Tower~~2~~a.bmp  ", "PIC2=~Sea~~~3~a.bmp~"} << QStringList{"Tower 6x6", "Sea 6x8"};
        // Sea's size is not a number, so reading stops before it and ListCutShort reports the cut.
        QTest::newRow("a damaged size ends the list")
            << QStringList{"PIC1=Tower~2~a.bmp", "PIC2=Sea~two~a.bmp", "PIC3=Hills~3~a.bmp"}
            << QStringList{"Tower 6x6"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void listReadUpToTheFirstEmptySlot() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        std::vector<std::string> stored;
        for (const QString& entry : entries) stored.push_back(entry.toStdString());
        TPictureStore store(stored);
        // 440 by 352 is larger than any board these rows name.
        store.WritePicture(QStringLiteral("a.bmp"), {440, 352});  // large enough for every board
        TJigsDlg dialog;
        QCOMPARE(Lines(dialog), lines);
        // Only the row holding the word two is cut short.
        QCOMPARE(dialog.ListCutShort(), entries.join(u' ').contains(QStringLiteral("two")));
        // With nothing to play, OK stays off and stores nothing.
        QCOMPARE(dialog.BitBtn1->isEnabled(), !lines.isEmpty());
        // The OK handler is called directly, which also checks that a disabled OK stores nothing.
        dialog.BitBtn1Click();
        QCOMPARE(Game::PendingPictureChoice.Valid, !lines.isEmpty());
    }

    void preselection_data() {
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("difficulty");
        // Names match regardless of case. Preset 4 selects difficulty index 3, while presets 0 and
        // 9 fall back to index 0, Normal.
        QTest::newRow("found, in other letter case") << "SEA 4x6" << 4 << 1 << 3;
        QTest::newRow("not found: first and Normal") << "Lake 6x8" << 4 << 0 << 0;
        QTest::newRow("preset out of range: Normal") << "Sea 4x6" << 0 << 1 << 0;
        QTest::newRow("preset too high: Normal") << "Sea 4x6" << 9 << 1 << 0;
        // Gone is in play but its file does not exist, so the first entry is chosen instead.
        QTest::newRow("missing picture not preselected") << "Gone 6x6" << 2 << 0 << 0;
    }
    void preselection() {
        QFETCH(QString, playing);
        QFETCH(int, preset);
        QFETCH(int, picture);
        QFETCH(int, difficulty);
        TPictureStore store({"PIC1=Tower~2~a.bmp", "PIC2=Sea~1~b.bmp", "PIC3=Gone~2~gone.bmp"});
        store.WritePicture(QStringLiteral("a.bmp"));
        // b.bmp is 352 by 264, enough for Sea's 4x6 board.
        store.WritePicture(QStringLiteral("b.bmp"), {352, 264});
        Cat::JIGNAME = playing.toStdString();
        Cat::JIGGRID = true;
        Game::DifficultyPreset = preset;
        TJigsDlg dialog;
        QCOMPARE(dialog.GameBox->currentIndex(), picture);
        QCOMPARE(dialog.DifBox->currentIndex(), difficulty);
        // JIGGRID set before construction appears as a checked grid box.
        QVERIFY(dialog.GridCheck->isChecked());
        dialog.BitBtn1Click();
        QCOMPARE(Game::PendingPictureChoice.DifficultyIndex, difficulty);
    }

    void missingPictureMarkedAndNotOffered() {
        TPictureStore store({"PIC1=Gone~2~gone.bmp", "PIC2=Broken~2~broken.bmp"});
        // broken.bmp exists but cannot be decoded, and it is marked missing just like an absent
        // file.
        QFile broken(store.Path(QStringLiteral("broken.bmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM not really a bitmap");
        broken.close();
        TJigsDlg dialog;
        QCOMPARE(Lines(dialog), (QStringList{"Gone 6x6 (missing)", "Broken 6x6 (missing)"}));
        auto* model = qobject_cast<QStandardItemModel*>(dialog.GameBox->model());
        // Marked entries stay in the list but are disabled, and with no playable entry OK is off.
        QVERIFY(!model->item(0)->isEnabled());
        QVERIFY(!dialog.BitBtn1->isEnabled());
    }

    void damagedBoardSizeMarkedAndNotOffered() {
        // Size codes no board has: 0 used to set up the board in play, 7 a board without cells.
        TPictureStore store({"PIC1=Zero~0~a.bmp", "PIC2=Seven~7~a.bmp", "PIC3=Tower~2~a.bmp", "PIC4=Hills~3~a.bmp"});
        store.WritePicture(QStringLiteral("a.bmp"));
        TJigsDlg dialog;
        // An unknown size code is listed with 4x6 and marked damaged.
        QCOMPARE(Lines(dialog), (QStringList{"Zero 4x6 (damaged)", "Seven 4x6 (damaged)", "Tower 6x6",
                                             "Hills 6x8 (missing)"}));  // a 6x6 picture cannot cover a 6x8 board
        auto* model = qobject_cast<QStandardItemModel*>(dialog.GameBox->model());
        for (int i : {0, 1, 3}) QVERIFY(!model->item(i)->isEnabled());
        // Tower, the only enabled entry, is preselected.
        QCOMPARE(dialog.GameBox->currentIndex(), 2);
        dialog.GameBox->setCurrentIndex(0);
        // Forcing a damaged entry and pressing OK still leaves no valid choice.
        dialog.BitBtn1Click();
        QVERIFY(!Game::PendingPictureChoice.Valid);
    }

    void okLeavesTheChoiceAtThePlaceChosen() {
        // Two entries show the same line: the one chosen is the one played,
        // and the one in play is preselected.
        TPictureStore store({"PIC1=Tower~2~first.bmp", "PIC2=tower~2~second.bmp", "PIC3=Sea~1~sea.bmp"});
        store.WritePicture(QStringLiteral("first.bmp"));
        store.WritePicture(QStringLiteral("second.bmp"));
        store.WritePicture(QStringLiteral("sea.bmp"), {352, 264});
        // JIG names the file in play, which tells apart the two entries whose lines match apart
        // from case.
        Cat::JIG = "second.bmp";
        Cat::JIGNAME = "Tower 6x6";
        TJigsDlg dialog;
        QCOMPARE(dialog.GameBox->currentIndex(), 1);
        dialog.DifBox->setCurrentIndex(4);
        dialog.GridCheck->setChecked(true);
        dialog.BitBtn1Click();
        Cat::JIG.clear();
        const Game::TPictureChoice& choice = Game::PendingPictureChoice;
        QVERIFY(choice.Valid);
        QCOMPARE(choice.PictureFile, std::string("second.bmp"));
        QCOMPARE(choice.SizeCode, 2);
        // The stored name is the chosen entry's own text, in the lower case PIC2 gives it.
        QCOMPARE(choice.PictureName, std::string("tower 6x6"));
        QCOMPARE(choice.DifficultyIndex, 4);
        QVERIFY(choice.ShowGrid);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void helpKeyAndEscape() {
        TPictureStore store({"PIC1=Tower~2~a.bmp"});
        store.WritePicture(QStringLiteral("a.bmp"));
        int helpShown = 0;
        // The hook replaces the real help window, so the counter records each request.
        Dialogs::HelpShown = [&] { ++helpShown; };
        TJigsDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // F1 on a child control asks for help and leaves the dialog open.
        QTest::keyPress(dialog.DifBox, Qt::Key_F1);
        QCOMPARE(helpShown, 1);
        QVERIFY(dialog.isVisible());
        // The help button makes the same request as F1.
        dialog.BitBtn3->click();
        QCOMPARE(helpShown, 2);
        // Esc rejects the dialog and stores no choice.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!Game::PendingPictureChoice.Valid);
        Dialogs::HelpShown = nullptr;
    }

    void damagedEntryReportedWhenOpened() {
        TPictureStore store({"PIC1=Tower~2~a.bmp", "PIC2=Sea~x~b.bmp"});
        store.WritePicture(QStringLiteral("a.bmp"));
        // The zero-delay timer fires once the modal loop is running and closes the active modal
        // widget, so SelectGame can return.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(!SelectGame(QPoint(10, 10)));
        // The damaged PIC2 is reported once, as an error.
        QCOMPARE(store.Messages.size(), std::size_t(1));
        QCOMPARE(store.Messages[0].Kind, int(Msg::Error));
        QCOMPARE(store.Messages[0].Text, QStringLiteral("damaged"));
    }
};

QTEST_MAIN(JigsDialogTest)
#include "jigs_dialog_test.moc"
