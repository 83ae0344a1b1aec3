// The about box: its values from the data file, its width rule (the home
// address and the product name set it, nothing else), the address switch
// and the links.

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "../game_folder.h"
#include "dialogs/about_box.h"

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void values();
    void width_data();
    void width();
    void switchAndLinks();
};

void AboutBoxTest::values() {
    TGameFolder folder;
    // VERNUM is empty, so the version label shows only VERSIONID and its trailing space.
    folder.Set({{"VERNUM", ""}, {"AUTHOR", "Ada"}, {"VERDATE", "2026-12-12"}});
    folder.OpenCatalogue();
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QString::fromStdString(Cat::ABOUTCAPTION));
    QCOMPARE(box.Version->text(), QString::fromStdString(Cat::VERSIONID) + QLatin1Char(' '));
    QCOMPARE(box.VersionDate->text(), QStringLiteral("2026-12-12"));
    QCOMPARE(box.Author->text(), QStringLiteral("Ada"));
    QCOMPARE(box.AuthorL->text(), QString::fromStdString(Cat::AUTHORID) + QStringLiteral(" : "));
    QCOMPARE(box.Home->text(), QString::fromStdString(Cat::Store->ReadString("HOMEPAGE")));
    // The button is centred in the height of the button panel, one pixel lower.
    QCOMPARE(box.BitBtn1->y(), (Cat::BPHEIGHT - Cat::BTNHEIGHT) / 2 + 1);
    // Drops the store that the catalogue opened, so the next test starts without one.
    Cat::Store.reset();
}

void AboutBoxTest::width_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // widens tells whether this one value alone makes the box wider than it is with the folder's
    // usual values.
    QTest::addColumn<bool>("widens");
    const QString longText = QStringLiteral("https://a-very-long-host-name.example.org/and/a/long/path/to/the/page/");
    QTest::newRow("long home address") << "HOMEPAGE" << longText << true;
    QTest::newRow("long mirror address") << "AHOMEPAGE" << longText << true;
    QTest::newRow("long product name") << "PRODUCT" << QStringLiteral("Zelmorant Deluxe Collector's Edition") << true;
    QTest::newRow("long mail address") << "EMAIL" << QStringLiteral("a-very-long-mailbox-name@a-very-long-host-name.example.org") << false;
    QTest::newRow("long author") << "AUTHOR" << QStringLiteral("The Zelmorant team and all of its many friends everywhere") << false;
}

void AboutBoxTest::width() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, widens);
    int usual = 0;
    {
        TGameFolder folder;
        folder.OpenCatalogue();
        usual = TAboutBox().width();
        Cat::Store.reset();
    }
    TGameFolder folder;
    // Only this one key is changed; every other value stays usual.
    folder.Set({{key.toStdString(), value.toStdString()}});
    folder.OpenCatalogue();
    TAboutBox box;
    QCOMPARE(box.width() > usual, widens);
    if (widens) {
        // Label column, three spacers and the widest of the home addresses
        // (main and mirror) and the product name.
        const QFontMetrics metrics(box.Home->font());
        // The mirror address counts too, even when only the main address was changed.
        const QString mirror = QString::fromStdString(Cat::Store->ReadString("AHOMEPAGE"));
        const int needed = std::max({metrics.horizontalAdvance(box.Home->text()), metrics.horizontalAdvance(mirror),
                                     box.Product->sizeHint().width()});
        // The three spacers take 5 pixels each, so the box is the label panel plus 15 pixels plus
        // the widest text.
        QCOMPARE(box.width(), box.LP->width() + 3 * 5 + needed);
    }
    Cat::Store.reset();
}

void AboutBoxTest::switchAndLinks() {
    TGameFolder folder;
    folder.OpenCatalogue();
    TAboutBox box;
    box.show();
    const QString home = QString::fromStdString(Cat::Store->ReadString("HOMEPAGE"));
    const QString mail = QString::fromStdString(Cat::Store->ReadString("EMAIL"));
    // The row labels share one colour.
    for (QLabel* label : {box.AuthorL, box.HomeL, box.EmailL}) QCOMPARE(Dialogs::TextColour(label), Dialogs::Maroon);
    // The first click switches to the mirror addresses. The links and labels change colour, except
    // the author label, and the button now offers PRIMINETTL to switch back.
    QTest::mouseClick(box.URLSW, Qt::LeftButton);
    QCOMPARE(Dialogs::TextColour(box.AuthorL), Dialogs::Maroon);
    QCOMPARE(box.Home->text(), QString::fromStdString(Cat::Store->ReadString("AHOMEPAGE")));
    QCOMPARE(box.EMail->text(), QString::fromStdString(Cat::Store->ReadString("AEMAIL")));
    QCOMPARE(Dialogs::TextColour(box.Home), Dialogs::Purple);
    QCOMPARE(Dialogs::TextColour(box.HomeL), Dialogs::Navy);
    QCOMPARE(box.URLSW->text(), QString::fromStdString(Cat::PRIMINETTL));
    // A second click restores the main addresses and the first colours, and the button offers
    // ALTINETTL again.
    QTest::mouseClick(box.URLSW, Qt::LeftButton);
    QCOMPARE(box.Home->text(), home);
    QCOMPARE(box.EMail->text(), mail);
    QCOMPARE(Dialogs::TextColour(box.Home), Dialogs::LinkBlue);
    QCOMPARE(Dialogs::TextColour(box.EmailL), Dialogs::Maroon);
    QCOMPARE(Dialogs::TextColour(box.URLSW), Dialogs::Purple);
    QCOMPARE(box.URLSW->text(), QString::fromStdString(Cat::ALTINETTL));

    // The box is back on the main addresses, so the clicks open the home page and then a mailto
    // link to the main mail, recorded in that order in the folder's Opened list.
    QTest::mouseClick(box.Home, Qt::LeftButton);
    QTest::mouseClick(box.EMail, Qt::LeftButton);
    QCOMPARE(folder.Opened.size(), std::size_t{2});
    QCOMPARE(folder.Opened[0].toString(), home);
    QCOMPARE(folder.Opened[1].toString(), QStringLiteral("mailto:") + mail);
    Cat::Store.reset();
}

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
