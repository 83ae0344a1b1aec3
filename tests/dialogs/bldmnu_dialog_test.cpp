// The builder palette: its entries and size per mode, the command each
// entry returns, Esc, and the blue text under the pointer.

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "data/catalogue.h"
#include "dialogs/bldmnu_dialog.h"
#include "dialogs/run_modal.h"
#include "view/custom_controls.h"

// Tests the builder palette, TBldMnuDlg, and ChooseBuilderCommand, which runs it modally and turns
// the chosen entry into a Palette command. Choose swaps Dialogs::RunModal for a lambda that shows
// the palette, clicks an entry or presses Esc, and returns the dialog's result. It then sets
// RunModal back to nullptr so later tests run without the lambda. initTestCase fixes the catalogue
// texts, so the expected labels and sizes can be computed from font metrics. The metatype
// declaration lets QTest data rows carry a vector of strings.
Q_DECLARE_METATYPE(std::vector<QString>)

class BldMnuDialogTest : public QObject {
    Q_OBJECT

    // Runs the palette, clicking the entry with this tag (or Esc for -1).
    static int Choose(int mode, int tag) {
        // ChooseBuilderCommand calls this lambda in place of the modal loop, and the command it
        // returns follows from the result the lambda gives back.
        Dialogs::RunModal = [tag](QDialog& dialog) {
            auto& palette = static_cast<TBldMnuDlg&>(dialog);
            palette.show();
            if (tag < 0) QTest::keyClick(&palette, Qt::Key_Escape);
            // Tag 1 is clicked through its picture rather than its text, so the rows also cover
            // the image as a click target.
            for (const TBldMnuDlg::TEntry& entry : palette.Entries)
                if (entry.Label->Tag == tag) QTest::mouseClick(tag == 1 ? static_cast<QWidget*>(entry.Image)
                                                                        : entry.Label,
                                                               Qt::LeftButton);
            return palette.result();
        };
        // The point is only where the palette is asked to open; none of the checks depend on it.
        const int chosen = ChooseBuilderCommand(QPoint(50, 50), mode);
        Dialogs::RunModal = nullptr;
        return chosen;
    }

private slots:
    void initTestCase() {
        Cat::BLDMNUCAP = "Builder";
        Cat::BLDCRETXT = "Compose a group";
        Cat::BLDCMPLTXT = "Complete";
        Cat::BLDDELTXT = "Delete the group, and more";
    }

    void entriesAndSize_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::vector<QString>>("texts");
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<int>("lines");
        // Mode 0 has one entry, so the expected height is one text line plus 10.
        QTest::newRow("create") << 0 << std::vector<QString>{"Compose a group"} << "Compose a group" << 1;
        // The width follows the first entry only; a longer second text is cut.
        QTest::newRow("complete or delete") << 1 << std::vector<QString>{"Complete", "Delete the group, and more"}
                                            << "Complete" << 2;
        QTest::newRow("delete") << 2 << std::vector<QString>{"Delete the group, and more"}
                                << "Delete the group, and more" << 1;
    }
    void entriesAndSize() {
        QFETCH(int, mode);
        QFETCH(std::vector<QString>, texts);
        QFETCH(QString, widthText);
        QFETCH(int, lines);
        TBldMnuDlg palette(mode);
        std::vector<QString> shown;
        for (const TBldMnuDlg::TEntry& entry : palette.Entries) {
            shown.push_back(entry.Label->text());
            QVERIFY(!entry.Image->pixmap().isNull());  // the painter's picture
        }
        QCOMPARE(shown, texts);
        const QFontMetrics metrics(palette.font());
        const int h = metrics.height();
        // One entry gives width = advance of the first text + 32 and height h + 10. Two entries
        // give height 2h + 14: with h = 16 that is 26 and 46.
        QCOMPARE(palette.size(), QSize(metrics.horizontalAdvance(widthText) + 32, lines == 1 ? h + 10 : 2 * h + 14));
        QCOMPARE(palette.windowTitle(), QStringLiteral("Builder"));
        // The second picture sits 4 in from the left and one line height plus 8 down, below the
        // first entry.
        if (lines == 2) QCOMPARE(palette.Entries[1].Image->pos(), QPoint(4, h + 8));
    }

    void otherModeIsEmptyAtDesignSize() {
        TBldMnuDlg palette(7);
        QVERIFY(palette.Entries.empty());
        // An unknown mode adds no entries and keeps the size the dialog was designed with.
        QCOMPARE(palette.size(), QSize(123, 67));
    }

    void choices_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("command");
        QTest::newRow("create") << 0 << 0 << int(Palette::Create);
        // A tag matches its entry's place in the full list (0 create, 1 complete, 2 delete), so
        // mode 2 keeps tag 2 even when delete is alone.
        QTest::newRow("complete, by its picture") << 1 << 1 << int(Palette::Complete);
        QTest::newRow("delete below complete") << 1 << 2 << int(Palette::Delete);
        QTest::newRow("delete alone") << 2 << 2 << int(Palette::Delete);
        QTest::newRow("Esc") << 0 << -1 << int(Palette::None);
        QTest::newRow("Esc with two entries") << 1 << -1 << int(Palette::None);
    }
    void choices() {
        QFETCH(int, mode);
        QFETCH(int, tag);
        QFETCH(int, command);
        QCOMPARE(Choose(mode, tag), command);
    }

    void closeBoxGivesNothing() {
        // Closing the window without a choice leaves the result as it was, and
        // ChooseBuilderCommand must turn that into None.
        Dialogs::RunModal = [](QDialog& dialog) {
            dialog.show();
            dialog.close();
            return dialog.result();
        };
        QCOMPARE(ChooseBuilderCommand(QPoint(10, 10), 1), int(Palette::None));
        Dialogs::RunModal = nullptr;
    }

    void hoverTurnsTheTextBlue() {
        TBldMnuDlg palette(1);
        const auto colour = [&](int k) { return palette.Entries[k].Label->palette().color(QPalette::WindowText); };
        // The same point is given three times; only the arrival of the event matters for the
        // colouring.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);
        // The picture of the lower entry lights the lower text only.
        QApplication::sendEvent(palette.Entries[1].Image, &enter);
        // Pure blue on the lower text, while the upper text stays black.
        QCOMPARE(colour(1), QColor(0, 0, 255));
        QCOMPARE(colour(0), QColor(Qt::black));
        QApplication::sendEvent(palette.Entries[1].Image, &leave);
        QCOMPARE(colour(1), QColor(Qt::black));
        // The text reacts on its own as well, not only through its picture.
        QApplication::sendEvent(palette.Entries[0].Label, &enter);
        QCOMPARE(colour(0), QColor(0, 0, 255));
    }
};

QTEST_MAIN(BldMnuDialogTest)
#include "bldmnu_dialog_test.moc"
