// What every dialog shares: addresses from the data file are opened only
// when they are web pages or plain mail addresses, and a dialog asked to open
// off the screen is moved just enough to lie on it.

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "../game_folder.h"
#include "dialogs/about_box.h"
#include "dialogs/add_picture_dialog.h"
#include "dialogs/bldmnu_dialog.h"
#include "dialogs/dialog_support.h"
#include "dialogs/help_form.h"
#include "dialogs/jigs_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/options_form.h"
#include "dialogs/puzprefs_dialog.h"

// Checks helpers in Dialogs used by every dialog. OpenWebAddress, OpenMailAddress and OpenWebLink
// decide whether a string from the catalogue is handed to the desktop. PlaceOnScreen shifts a
// dialog back inside the available screen area, and the dialog classes all get the same window
// flags. The address and flag tests open a catalogue through TGameFolder, whose Opened and
// Messages lists record what would have been opened or shown. Cat::Store is reset afterwards so no
// catalogue carries into the next row. Each addresses_data row pairs a text with the exact string
// each opener should pass on, where empty means it must refuse.
class DialogSupportTest : public QObject {
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void placedOnScreen_data();
    void placedOnScreen();
    void dialogsHaveNoMinimiseOrMaximise();
};

void DialogSupportTest::addresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("web");   // what the web opener hands on, or empty
    QTest::addColumn<QString>("mail");  // what the mail opener hands on, or empty
    // A web page passes the web opener unchanged and is refused by the mail opener, and the
    // reverse holds for a plain mail address.
    QTest::newRow("https page") << "https://zelmorant.example.org/play/"
                                << "https://zelmorant.example.org/play/" << "";
    QTest::newRow("http page") << "http://example.com/x?a=1" << "http://example.com/x?a=1" << "";
    QTest::newRow("plain mail") << "team@zelmorant.example.org" << ""
                                << "mailto:team@zelmorant.example.org";
    // Every row from here is refused by both openers except the page with an encoded query.
    // Refused are: other schemes, file paths, mail texts with a query, extra field, scheme or
    // space, and percent escapes that hide such parts, a line break, a zero byte or part of the
    // host or user.
    QTest::newRow("local file") << "file:///usr/bin/xterm" << "" << "";
    QTest::newRow("bare path") << "/usr/bin/xterm" << "" << "";
    QTest::newRow("other scheme") << "javascript:alert(1)" << "" << "";
    QTest::newRow("desktop entry") << "/tmp/x.desktop" << "" << "";
    QTest::newRow("web without host") << "https:///etc/passwd" << "" << "";
    QTest::newRow("mail with a query") << "a@b.org?attach=/etc/passwd" << "" << "";
    QTest::newRow("mail with a second part") << "a@b.org&cc=c@d.org" << "" << "";
    QTest::newRow("mail with a scheme") << "mailto:a@b.org" << "" << "";
    QTest::newRow("mail with a space") << "a b@c.org" << "" << "";
    QTest::newRow("mail with an encoded query") << "a%3Fattach=%2Fetc%2Fpasswd@b.example" << "" << "";
    QTest::newRow("mail with an encoded second part") << "a%26cc%3Dc@b.example" << "" << "";
    // An escape inside a page's query is kept exactly as written, so refusal depends on what an
    // escape encodes and where it sits.
    QTest::newRow("web page with an encoded query") << "https://example.com/find?q=a%26b"
                                                    << "https://example.com/find?q=a%26b" << "";
    QTest::newRow("web with an encoded line break") << "https://example.com/a%0D%0Ab" << "" << "";
    QTest::newRow("web with an encoded zero") << "https://example.com/a%00" << "" << "";
    QTest::newRow("web with an encoded host") << "https://ex%61mple.com/" << "" << "";
    QTest::newRow("web with an encoded user") << "https://good.example%2F@evil.example/" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void DialogSupportTest::addresses() {
    QFETCH(QString, text);
    QFETCH(QString, web);
    QFETCH(QString, mail);
    TGameFolder folder;
    folder.OpenCatalogue();

    // Each opener returns true exactly when it handed something on.
    QCOMPARE(Dialogs::OpenWebAddress(text), !web.isEmpty());
    QCOMPARE(Dialogs::OpenMailAddress(text), !mail.isEmpty());
    QStringList opened;
    for (const QUrl& url : folder.Opened) opened << url.toString();
    QStringList expected;
    // At most one of web and mail is set in any row, so the expected list has zero or one address.
    for (const QString& url : {web, mail})
        if (!url.isEmpty()) expected << url;
    QCOMPARE(opened, expected);

    // A link in a dialog that is refused tells the player instead.
    folder.Opened.clear();
    QWidget owner;
    // Unlike OpenWebAddress, OpenWebLink also shows BADADDRTXT when it refuses, so each refused
    // row gives exactly one message and an accepted page gives none.
    Dialogs::OpenWebLink(text, &owner);
    QCOMPARE(folder.Messages.size(), web.isEmpty() ? std::size_t{1} : std::size_t{0});
    if (web.isEmpty()) QCOMPARE(folder.Messages.front().Text, QString::fromStdString(Cat::BADADDRTXT));
    Cat::Store.reset();
}

void DialogSupportTest::placedOnScreen_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("moved");
    // Rows are built from the primary screen's free area, so they hold on any screen size.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("inside stays") << area.topLeft() + QPoint(10, 10) << false;
    QTest::newRow("past the right edge") << QPoint(area.right() - 20, area.top() + 10) << true;
    QTest::newRow("past the bottom") << QPoint(area.left() + 10, area.bottom() - 5) << true;
    QTest::newRow("left of the screen") << QPoint(area.left() - 500, area.top() + 10) << true;
    // A point beyond every screen must still end up on the primary screen.
    QTest::newRow("far away") << QPoint(100000, 100000) << true;
}

void DialogSupportTest::placedOnScreen() {
    QFETCH(QPoint, at);
    QFETCH(bool, moved);
    QDialog dialog;
    // 200 by 120 is small enough to fit within any free area, which the containment check relies
    // on.
    dialog.resize(200, 120);
    Dialogs::PlaceOnScreen(&dialog, at);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(QRect(dialog.pos(), dialog.size())));
    // A dialog that already fits is left exactly where it was asked to go.
    QCOMPARE(dialog.pos() != at, moved);
    if (moved) {
        // Just far enough: one edge touches the screen's edge.
        const QRect placed(dialog.pos(), dialog.size());
        // A minimal move leaves at least one edge flush. For example, a dialog asked for at right
        // - 20 is shifted left until its right edge equals the area's right.
        QVERIFY(placed.left() == area.left() || placed.right() == area.right() ||
                placed.top() == area.top() || placed.bottom() == area.bottom());
    }
}

void DialogSupportTest::dialogsHaveNoMinimiseOrMaximise() {
    TGameFolder folder;
    folder.OpenCatalogue();
    QWidget game;
    TMsgDlg message(&game);
    THelpForm help(&game);
    TAboutBox about(&game);
    TOptForm options(&game);
    TJigsDlg select(&game);
    TAddJigDlg add(&game);
    TPuzprefsDlg prefs(&game);
    // The palette needs a mode to be built; CreateMode serves only that purpose here.
    TBldMnuDlg palette(Palette::CreateMode, &game);
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{&message, &help, &about, &options, &select, &add, &prefs, &palette}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        // The class name is the failure text, so a failing row names the dialog.
        QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), dialog->metaObject()->className());
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // The builder's palette is a tool window; every other one a dialog.
        QCOMPARE(dialog->windowType(), dialog == &palette ? Qt::Tool : Qt::Dialog);
        // Owned by the game's window, so it stays in front of it.
        QCOMPARE(dialog->parentWidget(), &game);
    }
    Cat::Store.reset();
}

QTEST_MAIN(DialogSupportTest)
#include "dialog_support_test.moc"
