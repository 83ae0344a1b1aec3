// The window's Web and Help commands and Options: addresses read from the
// data file at the moment of the command and opened only when safe, help
// through its seam, the about box at the dialog anchor, and Options applied
// to the window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "dialogs/about_box.h"
#include "dialogs/message_dialog.h"
#include "dialogs/options_form.h"
#include "game_fixture.h"
#include "view/qt_text.h"

namespace {

// Runs answer on the modal dialog the next command opens.
template <typename TDialog, typename TAnswer>
void WhenShown(TAnswer answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
}

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void aStoreFailureNeverEndsTheGame();
    void webCommands_data();
    void webCommands();
    void helpAndAbout();
    void aboutKeyOpensNoHelp();
    void optionsApplied();
    void everyCommandHasAKey_data();
    void everyCommandHasAKey();
    void desktopKeysReachTheirCommands();
};

void CommandsTest::aStoreFailureNeverEndsTheGame() {
    // A command the store refuses half way: the player is told, the store
    // holds what it held before the command, and the game goes on.
    TGameFixture game;
    TPuz1& w = game.Start();
    const std::string before = Cat::Store->ReadString("DELTAMOVE");
    w.RunCommand([] {
        Cat::Store->WriteString("DELTAMOVE", "7");
        Cat::Store->WriteString("HINTTTL", "two\nlines");
    });
    QCOMPARE(game.Messages.size(), std::size_t(1));
    QCOMPARE(game.Messages[0].Kind, int(Msg::Error));
    QVERIFY(game.Messages[0].Text.startsWith(Text(Cat::SAVEFAILMSG).section(QLatin1Char('%'), 0, 0)));
    QCOMPARE(Cat::Store->ReadString("DELTAMOVE"), before);
    w.NewGameItem->trigger();
    QVERIFY(!View::GameIdle);
}

void CommandsTest::webCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("opened");  // empty: nothing may open
    QTest::newRow("home page") << "HomePageItem" << "WEBPAGE" << "https://a.example/play" << "https://a.example/play";
    QTest::newRow("other games") << "OtherGamesItem" << "DOWNLOADPAGE" << "http://b.example/more" << "http://b.example/more";
    QTest::newRow("mail") << "EmailmeItem" << "EMAIL" << "me@c.example" << "mailto:me@c.example";
    QTest::newRow("local program") << "HomePageItem" << "WEBPAGE" << "file:///usr/bin/xterm" << "";
    QTest::newRow("bare path") << "OtherGamesItem" << "DOWNLOADPAGE" << "/usr/bin/xterm" << "";
    QTest::newRow("mail with a query") << "EmailmeItem" << "EMAIL" << "me@c.example?attach=x" << "";
    QTest::newRow("missing key") << "HomePageItem" << "WEBPAGE" << "" << "";
}

void CommandsTest::webCommands() {
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, opened);
    TGameFixture game;
    TPuz1& w = game.Start();
    // Read when the command runs, not at start-up.
    Cat::Store->WriteString(key.toStdString(), value.toStdString());
    w.findChild<QAction*>(item)->trigger();
    if (opened.isEmpty()) {
        QVERIFY(game.Opened.empty());
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::BADADDRTXT));
    } else {
        QCOMPARE(game.Opened.size(), std::size_t{1});
        QCOMPARE(game.Opened.front().toString(), opened);
    }
}

void CommandsTest::helpAndAbout() {
    TGameFixture game;
    TPuz1& w = game.Start();
    w.HelpContentsItem->trigger();
    QCOMPARE(game.HelpRequests, 1);

    QPoint shownAt;
    WhenShown<TAboutBox>([&](TAboutBox& box) {
        shownAt = box.pos();
        box.BitBtn1->click();
    });
    w.AboutItem->trigger();
    QCOMPARE(shownAt, w.DialogAnchor());
}

void CommandsTest::aboutKeyOpensNoHelp() {
    TGameFixture game;
    TPuz1& w = game.Start();
    int helpBeforeF1 = -1;
    WhenShown<TAboutBox>([&](TAboutBox& box) {
        // The release of Shift+F1, the keys that opened the box, lands in it.
        QTest::keyRelease(&box, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyRelease(&box, Qt::Key_Shift);
        helpBeforeF1 = game.HelpRequests;
        QTest::keyPress(&box, Qt::Key_F1);
        QTest::keyRelease(&box, Qt::Key_F1);
        box.BitBtn1->click();
    });
    QTest::keyPress(&w, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(helpBeforeF1, 0);
    // F1 pressed in the box opens help, once.
    QCOMPARE(game.HelpRequests, 1);
}

void CommandsTest::optionsApplied() {
    TGameFixture game;
    game.Set({{"WINPOS", "1"}, {"DELTAMOVE", "4"}});
    TPuz1& w = game.Start();
    w.move(200, 150);

    // Cancel changes nothing.
    WhenShown<TOptForm>([](TOptForm& form) { form.BitBtn2->click(); });
    w.OptionsItem->trigger();
    QCOMPARE(w.pos(), QPoint(200, 150));

    // OK with a new position and speed: read again, the window placed anew.
    WhenShown<TOptForm>([](TOptForm& form) {
        form.WinPosItems->button(0)->click();
        form.StepMove->setValue(9);
        form.BitBtn1->click();
    });
    w.OptionsItem->trigger();
    QCOMPARE(w.Settings.WINPOS, 0);
    QCOMPARE(w.Settings.DELTAMOVE, 9);
    QCOMPARE(w.pos(), QPoint(0, 0));
    QCOMPARE(game.Stored("WINPOS"), std::string("0"));
}

void CommandsTest::everyCommandHasAKey_data() {
    QTest::addColumn<bool>("pictures");
    QTest::newRow("symbol game") << false;
    QTest::newRow("picture game") << true;
}

void CommandsTest::everyCommandHasAKey() {
    QFETCH(bool, pictures);
    TGameFixture game;
    if (pictures) game.Set({{"JIG", "harbour.bmp"}, {"JIGNAME", "Harbour"}});
    TPuz1& w = game.Start();
    QCOMPARE(Levels::PictureMode, pictures);
    for (QMenu* menu : {w.GameItem, w.WebItem, w.HelpItem})
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible()) continue;
            QVERIFY2(!item->shortcut().isEmpty(), qPrintable(item->objectName()));
        }
    // A key held by two commands does nothing at all; a desktop's standard key
    // does what it does everywhere else, or nothing here.
    const QList<QKeySequence::StandardKey> elsewhere = {
        QKeySequence::Open,  QKeySequence::Save,  QKeySequence::Close,     QKeySequence::Find,
        QKeySequence::Replace, QKeySequence::Print, QKeySequence::SelectAll, QKeySequence::Copy};
    QMap<QKeySequence, QString> holder;
    for (const QAction* item : w.findChildren<QAction*>()) {
        if (!item->isVisible() || item->menu()) continue;
        for (const QKeySequence& key : item->shortcuts()) {
            QVERIFY2(!holder.contains(key), qPrintable(key.toString() + " twice: " + holder.value(key) + ", " +
                                                       item->objectName()));
            holder.insert(key, item->objectName());
            for (QKeySequence::StandardKey standard : elsewhere)
                QVERIFY2(!QKeySequence::keyBindings(standard).contains(key),
                         qPrintable(item->objectName() + " takes " + key.toString()));
        }
    }
}

void CommandsTest::desktopKeysReachTheirCommands() {
    TGameFixture game;
    TPuz1& w = game.Start();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(View::GameIdle);
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!View::GameIdle);
    // Ctrl+Q leaves like Alt+X: the game in play is asked about first.
    Msg::Answer = [](int, const QString&) { return true; };
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    Msg::Answer = nullptr;
    QTRY_VERIFY(!w.isVisible());
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
