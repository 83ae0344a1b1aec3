// The puzzle preferences dialog over a real data file: what it hands back,
// its checks in their order, the rename mode, and the name list it rebuilds
// when the name box is entered.

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs/help_form.h"
#include "dialogs/puzprefs_dialog.h"
#include "dialogs/run_modal.h"
#include "tests/game/game_fixture.h"

class PuzprefsDialogTest : public QObject {
    Q_OBJECT

    // The game's data with a few user puzzles, its catalogue loaded.
    static void StartWithPuzzles(TGameFixture& f) {
        f.Set({{"9_2", "Nature~Sunset"}, {"9_1", "Nature~Sunset"}, {"10_1", "NATURE~Lake"}, {"11_1", "Sea~Wave"}});
        f.Start(false);
    }

    // Types the entries, presses OK, and cancels when the dialog stays open.
    static bool Run(bool rename, const QString& category, const QString& name, int sizeIndex) {
        Dialogs::RunModal = [&](QDialog& dialog) {
            auto& prefs = static_cast<TPuzprefsDlg&>(dialog);
            prefs.CatBox->setEditText(category);
            prefs.NameEdit->setEditText(name);
            if (!rename) prefs.BoardBox->setCurrentIndex(sizeIndex);
            QTest::mouseClick(prefs.BitBtn1, Qt::LeftButton);
            if (prefs.result() != QDialog::Accepted) QTest::mouseClick(prefs.BitBtn2, Qt::LeftButton);
            return prefs.result();
        };
        const bool ok = EditPuzzlePrefs(QPoint(20, 20), rename);
        Dialogs::RunModal = nullptr;
        return ok;
    }

private slots:
    void checks_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sizeIndex");
        // number is the Game::PuzzlePrefs.Number expected afterwards. The rows also show the order
        // of the checks, for example an empty category reported before a name clash.
        QTest::addColumn<QString>("message");  // catalogue key, empty when accepted
        QTest::addColumn<int>("number");
        QTest::newRow("empty category") << false << " " << "Pond" << 0 << "CATEMPMSG" << 0;
        QTest::newRow("empty name") << false << "Nature" << "  " << 0 << "CATEMPMSG" << 0;
        QTest::newRow("empty beats a clash") << false << "" << "sunset" << 1 << "CATEMPMSG" << 0;
        QTest::newRow("name and size used, in any category") << false << "Sea" << "sunset" << 1 << "SAMEMSG" << 0;
        QTest::newRow("built-in name, every size") << false << "Mine" << "CORNERS" << 2 << "SAMEMSG" << 0;
        // " nature " is trimmed, matches Nature, and a free size is accepted with the existing
        // puzzle's number.
        QTest::newRow("same name, free size joins the puzzle") << false << " nature " << "sunset" << 2 << "" << 9;
        // "nature" does not match NATURE, so Lake is free here.
        QTest::newRow("category compared with its case") << false << "nature" << "lake" << 1 << "" << 0;
        QTest::newRow("tilde") << false << "Na~ture" << "Pond" << 0 << "PZLSEPMSG" << 0;
        QTest::newRow("comma") << false << "Nature" << "Pond, small" << 0 << "PZLSEPMSG" << 0;
        QTest::newRow("semicolon") << false << "Nature" << "Pond;small" << 0 << "PZLSEPMSG" << 0;
        QTest::newRow("name pasted with its line break") << false << "Nature" << "Pond\n" << 0 << "LINEBREAKMSG" << 0;
        QTest::newRow("line break in the category") << false << "Na\r\nture" << "Pond" << 0 << "LINEBREAKMSG" << 0;
        QTest::newRow("rename keeping the name in other case") << true << "Nature" << "SUNSET" << 0 << "" << 9;
        QTest::newRow("rename to another puzzle's name") << true << "Sea" << "wave" << 0 << "SAMEMSG" << 11;
    }
    void checks() {
        QFETCH(bool, rename);
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(int, sizeIndex);
        QFETCH(QString, message);
        QFETCH(int, number);
        TGameFixture f;
        StartWithPuzzles(f);
        Game::PuzzlePrefs = {"Nature", "Sunset", 1, 0, false};  // what Rename hands over for 9_1

        const bool ok = Run(rename, category, name, sizeIndex);
        QCOMPARE(ok, message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(f.Messages.empty());
        } else {
            // A failed check shows exactly one error, whose text is the catalogue entry for the
            // row's key.
            QCOMPARE(f.Messages.size(), std::size_t(1));
            QCOMPARE(f.Messages[0].Kind, int(Msg::Error));
            QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::Store->ReadString(message.toStdString())));
        }
        QCOMPARE(Game::PuzzlePrefs.Number, number);
        QCOMPARE(Game::PuzzlePrefs.RenameMode, rename);
    }

    void handsBackNormalisedTexts() {
        TGameFixture f;
        StartWithPuzzles(f);
        // Texts are trimmed and cased with only the first letter upper, so "  wild FLOWERS "
        // becomes "Wild flowers". Size index 2 hands back SizeCode 3.
        QVERIFY(Run(false, QStringLiteral("  wild FLOWERS "), QStringLiteral(" OLD mill "), 2));
        QCOMPARE(Game::PuzzlePrefs.Category, std::string("Wild flowers"));
        QCOMPARE(Game::PuzzlePrefs.Name, std::string("Old mill"));
        QCOMPARE(Game::PuzzlePrefs.SizeCode, 3);
        QCOMPARE(Game::PuzzlePrefs.Number, 0);
        // Cancel still hands back what the boxes held.
        QVERIFY(!Run(false, QStringLiteral("ÉTÉ"), QStringLiteral(""), 0));
        QCOMPARE(Game::PuzzlePrefs.Category, std::string("Été"));
        QCOMPARE(Game::PuzzlePrefs.Name, std::string());
    }

    void renameModeLocksTheSize() {
        TGameFixture f;
        StartWithPuzzles(f);
        Game::PuzzlePrefs = {"Nature", "Sunset", 2, 0, true};
        TPuzprefsDlg dialog;
        QVERIFY(!dialog.BoardBox->isEnabled());
        QCOMPARE(dialog.BoardBox->currentText(), QStringLiteral("6x6"));
        QCOMPARE(dialog.CatBox->currentText(), QStringLiteral("Nature"));
        QCOMPARE(dialog.NameEdit->currentText(), QStringLiteral("Sunset"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename the puzzle"));
        Game::PuzzlePrefs.RenameMode = false;
        // The create dialog is built from the same prefs with only RenameMode changed, and its
        // size box is enabled.
        TPuzprefsDlg create;
        QVERIFY(create.BoardBox->isEnabled());
        QCOMPARE(create.BoardBox->currentText(), QStringLiteral("4x6"));
        QCOMPARE(create.windowTitle(), QStringLiteral("Create a puzzle"));
        QCOMPARE(create.Label1->text(), QStringLiteral("Category :"));
        // The category list holds every group once, built-in ones first.
        QCOMPARE(create.CatBox->itemText(0), QStringLiteral("Classic"));
        QVERIFY(create.CatBox->findText(QStringLiteral("Nature")) >= 0);
    }

    void nameListFollowsTheCategoryTyped() {
        TGameFixture f;
        StartWithPuzzles(f);
        Game::PuzzlePrefs = {};
        TPuzprefsDlg dialog;
        dialog.CatBox->setEditText(QStringLiteral("Nature"));
        // The focus-in event is sent directly, so the name list is rebuilt without showing the
        // dialog.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(dialog.NameEdit, &focus);
        // Sunset is held in two sizes and listed once; NATURE's Lake is another category.
        QCOMPARE(dialog.NameEdit->count(), 1);
        QCOMPARE(dialog.NameEdit->itemText(0), QStringLiteral("Sunset"));
        dialog.CatBox->setEditText(QStringLiteral("NATURE"));
        QApplication::sendEvent(dialog.NameEdit, &focus);
        QCOMPARE(dialog.NameEdit->count(), 1);
        QCOMPARE(dialog.NameEdit->itemText(0), QStringLiteral("Lake"));
    }

    void f1AndHelpButtonOpenHelp() {
        TGameFixture f;
        StartWithPuzzles(f);
        int shown = 0;
        Dialogs::HelpShown = [&] { ++shown; };
        TPuzprefsDlg dialog;
        dialog.show();
        QTest::mouseClick(dialog.BitBtn3, Qt::LeftButton);
        QTest::keyPress(dialog.CatBox, Qt::Key_F1);
        // The hook is cleared before the compare, so a failed compare leaves no counter behind.
        Dialogs::HelpShown = nullptr;
        QCOMPARE(shown, 2);
    }
};

QTEST_MAIN(PuzprefsDialogTest)
#include "puzprefs_dialog_test.moc"
