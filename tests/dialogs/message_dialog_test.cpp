// The message box: one- and two-line layouts, the look of each kind, the
// answer it gives, and the seam tests answer through.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "data/catalogue.h"
#include "dialogs/message_dialog.h"
#include "view/image_lists.h"

namespace {

// Hue steps of 30 give each icon index its own fully saturated colour, so a pixel read back from
// the dialog's icon names the index that was drawn.
QColor Colour(int index) { return QColor::fromHsv(index * 30, 255, 200); }

// Returns -1 when the label holds no pixmap and -2 when it holds one whose pixel matches none of
// the PicturesCount colours. Pixel (1,1) sits inside the icon cell, away from its edge.
int IconIndex(const QLabel* image) {
    const QPixmap shown = image->pixmap();
    if (shown.isNull()) return -1;
    const QRgb pixel = shown.toImage().pixel(1, 1);
    for (int i = 0; i < PicturesCount; ++i)
        if (Colour(i).rgb() == pixel) return i;
    return -2;
}

}  // namespace

class MessageDialogTest : public QObject {
    Q_OBJECT

    TImageList Pictures{32, 32};

private slots:
    // Fixed catalogue texts and sizes make the titles, captions and geometry compared below
    // predictable.
    void initTestCase() {
        Cat::OKTTL = "OK";
        Cat::YESTTL = "&Yes";
        Cat::NOTTL = "&No";
        Cat::MESSAGETTL = "Message";
        Cat::CONFIRMTTL = "Please confirm";
        Cat::IDEAMSGTTL = "A tip";
        Cat::ERRMSGTTL = "Error";
        Cat::BPHEIGHT = 41;
        Cat::BTNLEFT = 8;
        Cat::BTNHEIGHT = 25;
        Cat::BTNWIDTH = 80;
        Cat::DUALMSGSTRGHGT = 18;

        // The strip holds PicturesCount cells of 32 x 32, cell i filled with Colour(i), so
        // IconIndex can tell which icon the dialog took.
        QImage strip(32 * PicturesCount, 32, QImage::Format_ARGB32);
        QPainter painter(&strip);
        for (int i = 0; i < PicturesCount; ++i) painter.fillRect(i * 32, 0, 32, 32, Colour(i));
        // The painter is ended before SetStrip reads the image, so every fill has been drawn into
        // it.
        painter.end();
        QVERIFY(Pictures.SetStrip(strip, PicturesCount));
        SetImageLists(nullptr, nullptr, &Pictures);
    }

    // Clears any answer hook a test function installed, so the next function's ShowMessageBox
    // builds a real dialog.
    void cleanup() { Msg::Answer = nullptr; }

    // MessageWords splits on '~' and drops empty parts. For example, "a~~b~c" yields three words,
    // and "" yields none.
    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("one") << "Well done" << QStringList{"Well done"};
        QTest::newRow("two") << "First~Second" << QStringList{"First", "Second"};
        QTest::newRow("leading tilde") << "~Hello" << QStringList{"Hello"};
        QTest::newRow("trailing tilde") << "Hello~" << QStringList{"Hello"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("empty parts skipped") << "a~~b~c" << QStringList{"a", "b", "c"};
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(MessageWords(text), words);
    }

    // Unlike MessageWords, the layout shows a leading or trailing tilde on a single line, shows
    // only the first two parts of "a~b~c", and gives empty text two empty lines.
    void layout_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("one line") << "Well done, the board is solved." << false
                                  << "Well done, the board is solved." << "";
        QTest::newRow("tilde at the start stays visible") << "~Hello" << false << "~Hello" << "";
        QTest::newRow("tilde at the end stays visible") << "Hello~" << false << "Hello~" << "";
        QTest::newRow("two lines") << "Start a new game?~The moves so far are lost." << true
                                   << "Start a new game?" << "The moves so far are lost.";
        QTest::newRow("third part not shown") << "a~b~c" << true << "a" << "b";
        QTest::newRow("empty text takes two empty lines") << "" << true << "" << "";
    }
    void layout() {
        QFETCH(QString, text);
        QFETCH(bool, twoLines);
        QFETCH(QString, first);
        QFETCH(QString, second);
        TMsgDlg dialog;
        dialog.Prepare(QPoint(100, 80), Msg::Information, text);
        QCOMPARE(dialog.MP->text(), first);
        QCOMPARE(dialog.MB->text(), second);
        QCOMPARE(dialog.MB->isHidden(), !twoLines);
        QCOMPARE(dialog.P1->isHidden(), !twoLines);
        QCOMPARE(dialog.P2->isHidden(), !twoLines);
        // On one line, the dialog's height must be the single-line height worked out in
        // buttonRowGeometry.
        if (!twoLines) QCOMPARE(dialog.height(), dialog.SingleLineClientHeight());

        // Wide enough for the longer line in the font it is drawn in.
        const QFontMetrics metrics(dialog.MP->font());
        const int textWidth = std::max(metrics.horizontalAdvance(dialog.MP->text()),
                                       metrics.horizontalAdvance(dialog.MB->text()));
        // Lower bound: the longer line, three 6-pixel spacers, the 32-pixel icon and 8 more.
        QVERIFY(dialog.width() >= textWidth + 3 * 6 + 32 + 8);
        // The first line's right end, measured from the dialog's left edge through its panel MMP,
        // must fall inside the dialog.
        QVERIFY(dialog.MMP->geometry().left() + dialog.MP->geometry().left() +
                    metrics.horizontalAdvance(dialog.MP->text()) <= dialog.width());
        QCOMPARE(dialog.MP->font().pixelSize(), 13);
        QCOMPARE(dialog.BP->height(), 41);
        // bottom() is top + height - 1, so this puts the button row flush with the dialog's lower
        // edge.
        QCOMPARE(dialog.BP->geometry().bottom(), dialog.height() - 1);
    }

    // The catalogue's sizes: 41 high button row, 80 x 25 buttons from 8.
    void buttonRowGeometry() {
        TMsgDlg dialog;
        dialog.Prepare(QPoint(0, 0), Msg::Confirmation, QStringLiteral("Drop the puzzle?~Changes are lost."));
        // The second button starts at 8 + 80 + 8 = 96, one gap of 8 after the first.
        QCOMPARE(dialog.BitBtn1->geometry(), QRect(8, 8, 80, 25));
        QCOMPARE(dialog.BitBtn2->geometry(), QRect(96, 8, 80, 25));
        // Single line: two spacers, the button row less half the buttons' top,
        // and the icon.
        QCOMPARE(dialog.SingleLineClientHeight(), 2 * 6 + 41 - 8 / 2 + 32);
    }

    // The heights are compared only after the window is exposed, so the values checked are those
    // of the laid-out dialog on screen.
    void twoLinesShareTheRoomOnceShown() {
        TMsgDlg dialog;
        dialog.Prepare(QPoint(50, 50), Msg::Information, QStringLiteral("First line~Second line"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.MP->height(), dialog.MB->height());
        QVERIFY(dialog.MP->height() >= QFontMetrics(dialog.MP->font()).height());
        QVERIFY(dialog.MP->geometry().bottom() < dialog.MB->geometry().top());
        dialog.reject();
    }

    // Kinds are plain ints, so values with no named Msg constant, such as 1 and 9, can be passed.
    // Kinds 1, 3 and 9 all give icon 1 and the information title.
    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstCaption");
        QTest::addColumn<bool>("secondShown");
        QTest::newRow("confirmation") << 0 << 0 << "Please confirm" << "&Yes" << true;
        QTest::newRow("information (1)") << 1 << 1 << "Message" << "OK" << false;
        QTest::newRow("idea") << 2 << 2 << "A tip" << "OK" << false;
        QTest::newRow("information") << 3 << 1 << "Message" << "OK" << false;
        QTest::newRow("error") << 5 << 4 << "Error" << "OK" << false;
        QTest::newRow("unknown kind reads as information") << 9 << 1 << "Message" << "OK" << false;
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, firstCaption);
        QFETCH(bool, secondShown);
        TMsgDlg dialog;
        dialog.Prepare(QPoint(10, 10), kind, QStringLiteral("Text"));
        QCOMPARE(IconIndex(dialog.Image), icon);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.BitBtn1->text(), firstCaption);
        QCOMPARE(dialog.BitBtn2->isHidden(), !secondShown);
        // The second caption is only checked when that button is shown.
        if (secondShown) QCOMPARE(dialog.BitBtn2->text(), QStringLiteral("&No"));
    }

    // A question shorter than its buttons still shows both buttons whole.
    void shortQuestionKeepsItsButtons() {
        TMsgDlg dialog;
        dialog.Prepare(QPoint(10, 10), Msg::Confirmation, QStringLiteral("Quit?"));
        // right() is inclusive, so being less than width() means the button's last column is
        // inside the dialog.
        QVERIFY(dialog.BitBtn2->geometry().right() < dialog.width());
        dialog.Prepare(QPoint(10, 10), Msg::Information, QStringLiteral("!"));
        QVERIFY(dialog.BitBtn1->geometry().right() < dialog.width());
    }

    void emptyCatalogueStillOpensAndCloses() {
        const int saved[] = {Cat::BPHEIGHT, Cat::BTNHEIGHT, Cat::BTNWIDTH, Cat::BTNLEFT, Cat::DUALMSGSTRGHGT};
        // With every catalogue size zero, the dialog must still lay out a readable second line and
        // accept on Return.
        Cat::BPHEIGHT = Cat::BTNHEIGHT = Cat::BTNWIDTH = Cat::BTNLEFT = Cat::DUALMSGSTRGHGT = 0;
        {
            TMsgDlg dialog;
            dialog.Prepare(QPoint(10, 10), Msg::Information, QStringLiteral("a~b"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QVERIFY(dialog.MB->height() >= QFontMetrics(dialog.MB->font()).height());
            QTest::keyClick(&dialog, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        Cat::BPHEIGHT = saved[0];
        Cat::BTNHEIGHT = saved[1];
        Cat::BTNWIDTH = saved[2];
        Cat::BTNLEFT = saved[3];
        Cat::DUALMSGSTRGHGT = saved[4];
    }

    void opensAtThePointGiven() {
        TMsgDlg dialog;
        dialog.Prepare(QPoint(123, 77), Msg::Information, QStringLiteral("Here"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // pos() is the frame's top-left, which must be exactly the point given to Prepare.
        QCOMPARE(dialog.pos(), QPoint(123, 77));
        dialog.reject();
    }

    // Keys and clicks on a shown dialog, and the answer each gives.
    void answers_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("action");  // 0 Enter, 1 click first, 2 click second, 3 Escape, 4 close
        QTest::addColumn<bool>("accepted");
        // Enter gives No for a question because the focus starts on the second button, as checked
        // in answers.
        QTest::newRow("question: Enter lands on No") << 0 << 0 << false;
        QTest::newRow("question: Yes clicked") << 0 << 1 << true;
        QTest::newRow("question: No clicked") << 0 << 2 << false;
        QTest::newRow("question: Escape") << 0 << 3 << false;
        QTest::newRow("question: closed") << 0 << 4 << false;
        QTest::newRow("information: Enter is OK") << 3 << 0 << true;
        QTest::newRow("error: OK clicked") << 5 << 1 << true;
        // Closing the window rejects even a one-button kind.
        QTest::newRow("idea: closed") << 2 << 4 << false;
    }
    void answers() {
        QFETCH(int, kind);
        QFETCH(int, action);
        QFETCH(bool, accepted);
        TMsgDlg dialog;
        dialog.Prepare(QPoint(40, 40), kind, QStringLiteral("Start a new game?~The moves so far are lost."));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), kind == 0 ? dialog.BitBtn2 : dialog.BitBtn1);
        switch (action) {
        // Return goes to the focused widget, so the answer depends on which button got the focus.
        case 0: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
        case 1: QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); break;
        case 2: QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton); break;
        case 3: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        default: dialog.close(); break;
        }
        // Every action must hide the dialog, whether accepted or not.
        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    }

    // ShowMessageBox blocks in a modal loop, so the click is made from a 10 ms timer that keeps
    // firing inside that loop.
    void showMessageBoxRunsModallyAndAnswers() {
        bool clicked = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<TMsgDlg*>(QApplication::activeModalWidget());
            // The flag stops the timer clicking twice while the dialog is still closing.
            if (!dialog || !dialog->isVisible() || clicked) return;
            clicked = true;
            QCOMPARE(dialog->MP->text(), QStringLiteral("Delete the puzzle?"));
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        });
        poll.start();
        QVERIFY(ShowMessageBox(QPoint(30, 30), Msg::Confirmation, QStringLiteral("Delete the puzzle?~For good.")));
        QVERIFY(clicked);
        // After ShowMessageBox returns, no modal widget is left open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void seamAnswersWithoutADialog() {
        std::vector<std::pair<int, QString>> asked;
        // With Msg::Answer set, ShowMessageBox passes the kind and text to it and returns its
        // result without building a dialog. The cleanup slot clears it afterwards.
        Msg::Answer = [&](int kind, const QString& text) {
            asked.emplace_back(kind, text);
            return kind == Msg::Confirmation;
        };
        QVERIFY(ShowMessageBox(QPoint(0, 0), Msg::Confirmation, QStringLiteral("Sure?")));
        QVERIFY(!ShowMessageBox(QPoint(0, 0), Msg::Error, QStringLiteral("Bad name")));
        QCOMPARE(asked.size(), std::size_t(2));
        QCOMPARE(asked[0].first, int(Msg::Confirmation));
        QCOMPARE(asked[1].second, QStringLiteral("Bad name"));
        // No TMsgDlg window may exist after the seam has answered.
        for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<TMsgDlg*>(window));
    }
};

QTEST_MAIN(MessageDialogTest)
#include "message_dialog_test.moc"
