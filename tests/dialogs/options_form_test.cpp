// The options dialog: the stored settings shown (clamped to what the
// controls offer), written back on OK and saved only when one changed,
// nothing written on Cancel or Esc, and F1 asking for help.

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "../game_folder.h"
#include "dialogs/options_form.h"

namespace {

// Counts how many saves the store has started. Test functions reset it after opening the
// catalogue.
int SaveAttempts = 0;

// Counts the saves the store begins, and lets each go on.
bool CountSave(const char* step) {
    // step is a C string, so it is turned into a std::string to compare text rather than pointers.
    if (std::string(step) == "create") ++SaveAttempts;
    return false;
}

// A snapshot of the four controls the store fills, so a test can compare them and then check that
// OK writes the same values back.
struct TShown {
    int Step;
    int Delay;
    int Position;  // checked index, -1 for none
    bool RestoreLast;
};

TShown Shown(const TOptForm& form) {
    return {form.StepMove->value(), form.DelayMove->value(), form.WinPosItems->checkedId(),
            form.RestLast->isChecked()};
}

}  // namespace

class OptionsFormTest : public QObject {
    Q_OBJECT

private slots:
    // The save counter is hooked in before each test function and removed after it, so no other
    // code sees it.
    void init() { StoreFaults::FailStep = CountSave; }
    void cleanup() { StoreFaults::FailStep = nullptr; }
    void shownFromTheStore_data();
    void shownFromTheStore();
    void okWritesAndSavesOnlyChanges();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void f1AsksForHelp();
    void zoomShownAndWritten_data();
    void zoomShownAndWritten();
};

void OptionsFormTest::shownFromTheStore_data() {
    QTest::addColumn<QString>("deltamove");
    QTest::addColumn<QString>("smooth");
    QTest::addColumn<QString>("winpos");
    QTest::addColumn<QString>("lastgame");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("restoreLast");
    QTest::newRow("in range") << "5" << "15" << "2" << "1" << 5 << 15 << 2 << true;
    // Out-of-range speeds are clamped to the sliders: 40 shows as 17 and 0 as 1. A position of 9
    // shows as the last of the three choices.
    QTest::newRow("speeds clamped") << "40" << "0" << "0" << "0" << 17 << 1 << 0 << false;
    QTest::newRow("position past the choices") << "3" << "57" << "9" << "0" << 3 << 57 << 2 << false;
    QTest::newRow("negative position selects none") << "1" << "1" << "-1" << "1" << 1 << 1 << -1 << true;
    // Damaged numbers show as 1 in both sliders and select the first position.
    QTest::newRow("damaged numbers") << "x" << "12y" << "?" << "1" << 1 << 1 << 0 << true;
}

void OptionsFormTest::shownFromTheStore() {
    QFETCH(QString, deltamove);
    QFETCH(QString, smooth);
    QFETCH(QString, winpos);
    QFETCH(QString, lastgame);
    TGameFolder folder;
    // The entries are written before OpenCatalogue, so the catalogue, and then the form, read
    // these values.
    folder.Set({{"DELTAMOVE", deltamove.toStdString()}, {"SMOOTH", smooth.toStdString()},
                {"WINPOS", winpos.toStdString()}, {"LASTGAME", lastgame.toStdString()}});
    folder.OpenCatalogue();
    TOptForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const TShown shown = Shown(form);
    QTEST(shown.Step, "step");
    QTEST(shown.Delay, "delay");
    QTEST(shown.Position, "position");
    QTEST(shown.RestoreLast, "restoreLast");
    QCOMPARE(form.WinPosItems->buttons().size(), 3);  // WINPOSITMS has three choices
    QVERIFY(form.StepMove->hasFocus());

    // OK writes what is shown, clamped values included.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(form.result(), int{QDialog::Accepted});
    // OK writes what is shown, so a stored 40 comes back as "17".
    QCOMPARE(folder.Stored("DELTAMOVE"), std::to_string(shown.Step));
    QCOMPARE(folder.Stored("SMOOTH"), std::to_string(shown.Delay));
    QCOMPARE(folder.Stored("WINPOS"), std::to_string(shown.Position));
    QCOMPARE(folder.Stored("LASTGAME"), std::string(shown.RestoreLast ? "1" : "0"));
    // Releasing the store lets the next row open a fresh catalogue.
    Cat::Store.reset();
}

void OptionsFormTest::okWritesAndSavesOnlyChanges() {
    TGameFolder folder;
    folder.Set({{"DELTAMOVE", "5"}, {"SMOOTH", "15"}, {"WINPOS", "1"}, {"LASTGAME", "1"}});
    folder.OpenCatalogue();
    SaveAttempts = 0;  // only the dialog's own saves count
    {
        TOptForm form;
        form.show();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    }
    QCOMPARE(SaveAttempts, 0);

    TOptForm form;
    form.show();
    form.StepMove->setValue(9);
    form.DelayMove->setValue(22);
    form.WinPosItems->button(0)->click();
    form.RestLast->setChecked(false);
    // With no SHOWTIMER entry stored, the box starts checked, so unchecking it is a change that
    // must reach the file as "0".
    QVERIFY(form.ShowTimer->isChecked());
    form.ShowTimer->setChecked(false);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    // Five changed settings still lead to exactly one save.
    QCOMPARE(SaveAttempts, 1);
    QCOMPARE(folder.Stored("SHOWTIMER"), std::string("0"));
    QCOMPARE(folder.Stored("DELTAMOVE"), std::string("9"));
    QCOMPARE(folder.Stored("SMOOTH"), std::string("22"));
    QCOMPARE(folder.Stored("WINPOS"), std::string("0"));
    QCOMPARE(folder.Stored("LASTGAME"), std::string("0"));
    Cat::Store.reset();
}

void OptionsFormTest::cancelWritesNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc") << true;
}

void OptionsFormTest::cancelWritesNothing() {
    QFETCH(bool, escape);
    TGameFolder folder;
    folder.Set({{"DELTAMOVE", "5"}, {"SMOOTH", "15"}, {"WINPOS", "1"}, {"LASTGAME", "1"}});
    folder.OpenCatalogue();
    SaveAttempts = 0;  // only the dialog's own saves count
    TOptForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.StepMove->setValue(12);
    form.DelayMove->setValue(50);
    form.WinPosItems->button(2)->click();
    form.RestLast->setChecked(false);
    // Every control is changed before cancelling, so a write of any one of them would show.
    form.ShowTimer->setChecked(!form.ShowTimer->isChecked());
    if (escape)
        QTest::keyClick(&form, Qt::Key_Escape);
    else
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(form.result(), int{QDialog::Rejected});
    QVERIFY(!Cat::Store->Modified());
    // The counter is read after the store is released, so a save started on release would also be
    // counted.
    Cat::Store.reset();
    QCOMPARE(SaveAttempts, 0);
    QCOMPARE(folder.Stored("DELTAMOVE"), std::string("5"));
    QCOMPARE(folder.Stored("WINPOS"), std::string("1"));
}

void OptionsFormTest::f1AsksForHelp() {
    TGameFolder folder;
    folder.OpenCatalogue();
    TOptForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // F1 pressed wherever the focus is, and the Help button.
    QTest::keyPress(form.StepMove, Qt::Key_F1);
    QTest::keyPress(form.RestLast, Qt::Key_F1);
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    QCOMPARE(folder.HelpRequests, 3);
    QVERIFY(form.isVisible());
    QCOMPARE(form.StepMove->value(), Cat::SettingNumber("DELTAMOVE"));
    Cat::Store.reset();
}

void OptionsFormTest::zoomShownAndWritten_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");
    // Button ids are the zoom percentages. Empty, unoffered, huge and damaged entries all show as
    // 100.
    QTest::newRow("150") << "150" << 150;
    QTest::newRow("200") << "200" << 200;
    QTest::newRow("missing") << "" << 100;
    QTest::newRow("not a choice") << "120" << 100;
    QTest::newRow("far too large") << "90000" << 100;
    QTest::newRow("damaged") << "2x0" << 100;
}

// A damaged zoom shows as the plain size; OK writes what is shown, and the
// choice the player makes.
void OptionsFormTest::zoomShownAndWritten() {
    QFETCH(QString, stored);
    QFETCH(int, shown);
    TGameFolder folder;
    folder.Set({{"ZOOM", stored.toStdString()}});
    folder.OpenCatalogue();
    {
        TOptForm form;
        form.show();
        QCOMPARE(form.ZoomItems->buttons().size(), 3);
        QCOMPARE(form.ZoomItems->checkedId(), shown);
        QVERIFY(form.ZoomGroup->geometry().bottom() < form.Panel2->geometry().top());
        // OK writes the shown value, so a damaged entry is rewritten as "100".
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    }
    QCOMPARE(folder.Stored("ZOOM"), std::to_string(shown));
    TOptForm form;
    form.show();
    // The 150 button is found by its object name and clicked, which checks it in its group.
    form.findChild<QRadioButton*>(QStringLiteral("Zoom_150"))->click();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(folder.Stored("ZOOM"), std::string("150"));
    Cat::Store.reset();
}

QTEST_MAIN(OptionsFormTest)
#include "options_form_test.moc"
