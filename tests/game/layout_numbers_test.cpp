// Layout numbers from a damaged data file: the window and the message box
// keep sane sizes instead of asking for gigabytes of window.

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "game_fixture.h"

class LayoutNumbersTest : public QObject {
    Q_OBJECT

private slots:
    void windowSize_data();
    void windowSize();
    void messageBoxSize_data();
    void messageBoxSize();
};

void LayoutNumbersTest::windowSize_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("border");
    // Out-of-range values fall back to the defaults, cell 40 and border 4, while the limits
    // themselves are kept: FISHSIZE 33 to 96 and BORDERSIZE 0 to 40. So 3000, 20, 50000 and -3 all
    // give 40 and 4.
    QTest::newRow("FISHSIZE far too large") << "FISHSIZE" << "3000" << 40 << 4;
    QTest::newRow("FISHSIZE too small for a symbol") << "FISHSIZE" << "20" << 40 << 4;
    QTest::newRow("largest FISHSIZE kept") << "FISHSIZE" << "96" << 96 << 4;
    QTest::newRow("smallest FISHSIZE kept") << "FISHSIZE" << "33" << 33 << 4;
    QTest::newRow("BORDERSIZE far too large") << "BORDERSIZE" << "50000" << 40 << 4;
    QTest::newRow("negative BORDERSIZE") << "BORDERSIZE" << "-3" << 40 << 4;
    QTest::newRow("widest BORDERSIZE kept") << "BORDERSIZE" << "40" << 40 << 40;
    QTest::newRow("no border") << "BORDERSIZE" << "0" << 40 << 0;
}

void LayoutNumbersTest::windowSize() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, cell);
    QFETCH(int, border);
    TGameFixture f;
    f.Set({{key.toStdString(), value.toStdString()}});
    TPuz1& w = f.Start();
    // The largest board is used so that a bad size would grow the window as much as it can.
    w.SetUpGame(1, 3, false, false, false, false);  // 6x8, the largest board

    QCOMPARE(View::CellSize, cell);
    QCOMPARE(w.LLP->width(), border);
    // Eight columns, plus two ring cells, plus a border on each side, less one pixel; with cell 40
    // and border 4 that is 320 + 80 + 8 - 1 = 407.
    QCOMPARE(w.width(), 8 * cell + 2 * cell + 2 * border - 1);
    // The height has no border term: menu bar, plus six rows, plus two ring cells, less one, plus
    // the status bar.
    QCOMPARE(w.height(), w.menuBar()->height() + 6 * cell + 2 * cell - 1 + w.STB->height());
    // With cell 40 the board panel is 319 by 239.
    QCOMPARE(w.BoardPanel->size(), QSize(8 * cell - 1, 6 * cell - 1));
}

void LayoutNumbersTest::messageBoxSize_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row damages one dialog key, with a huge value or, for BTNWIDTH, a negative one; the
    // others keep their data-file values.
    QTest::newRow("BPHEIGHT") << "BPHEIGHT" << "90000";
    QTest::newRow("BTNLEFT") << "BTNLEFT" << "70000";
    QTest::newRow("BTNHEIGHT") << "BTNHEIGHT" << "70000";
    QTest::newRow("BTNWIDTH") << "BTNWIDTH" << "100000";
    QTest::newRow("DUALMSGSTRGHGT") << "DUALMSGSTRGHGT" << "50000";
    QTest::newRow("negative BTNWIDTH") << "BTNWIDTH" << "-400";
}

// Every dialog number is kept to 0..200, so even a two-line question with
// all of them at their largest fits well within a screen.
void LayoutNumbersTest::messageBoxSize() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    TGameFixture f;
    f.Set({{key.toStdString(), value.toStdString()}});
    f.Start(false);
    TMsgDlg dialog;
    // The "~" makes the text a two-line question, which exercises the DUALMSGSTRGHGT height.
    dialog.Prepare(QPoint(0, 0), Msg::Confirmation, QStringLiteral("Start a new game?~The moves are lost."));
    // On failure, the message gives the actual width and height.
    QVERIFY2(dialog.width() <= 1000 && dialog.height() <= 1000,
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // Each of the two buttons must keep its size within 0 to 200 and its left edge at or before
    // 600, whichever key was damaged.
    for (const QPushButton* button : {dialog.BitBtn1, dialog.BitBtn2}) {
        QVERIFY(button->width() >= 0 && button->width() <= 200);
        QVERIFY(button->height() >= 0 && button->height() <= 200);
        QVERIFY(button->x() <= 600);
    }
}

QTEST_MAIN(LayoutNumbersTest)
#include "layout_numbers_test.moc"
