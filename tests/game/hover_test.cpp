// What the pointer shows: the sunken group of the button under it and the
// status texts of buttons and surround, in play and on an idle board.

#include <QEnterEvent>
#include <QLabel>
#include <QtTest>

#include <set>

#include "game_fixture.h"

namespace {

// Builds a synthetic enter event with local, window and screen positions all at (5, 5) and
// delivers it with sendEvent, so the control's hover handler has run before the next check, with
// no real pointer movement needed.
void Enter(QWidget* control) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(control, &event);
}

// A plain Leave event, delivered synchronously like Enter, so the effects of leaving can be
// checked on the very next line.
void Leave(QWidget* control) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(control, &event);
}

// The frames drawn lowered, as cells.
std::set<const TPnt*> LoweredCells(const TPuz1& w) {
    // Walks every cell from (1, 1) to (Rows, Cols) inclusive; a cell whose Frame is not a TCustBvl
    // fails the dynamic_cast and is skipped rather than counted.
    std::set<const TPnt*> cells;
    for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
            const TPnt* cell = w.CurrentBoard->Tile(r, c);
            auto* frame = dynamic_cast<TCustBvl*>(cell->Frame);
            if (frame && frame->Style() == TBevelStyle::Lowered) cells.insert(cell);
        }
    return cells;
}

// A catalogue text by its key, as the data file holds it.
QString Catalogue(const QString& key) {
    // Reads the text through the catalogue store, so the expectation follows whatever the data
    // file holds instead of a text fixed in the test.
    return QString::fromStdString(Cat::Store->ReadString(key.toStdString()));
}

}  // namespace

class HoverTest : public QObject {
    Q_OBJECT

private slots:
    void groupSinksUnderThePointer_data();
    void groupSinksUnderThePointer();
    void statusTexts_data();
    void statusTexts();
};

void HoverTest::groupSinksUnderThePointer_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("corner group of puzzle 1") << 1 << 1;
    QTest::newRow("inner group of puzzle 1") << 2 << 3;
}

void HoverTest::groupSinksUnderThePointer() {
    QFETCH(int, row);
    QFETCH(int, col);
    TGameFixture f;
    TPuz1& w = f.Start();

    // An idle board shows no group.
    Enter(f.ButtonControl(row, col));
    // Before a game starts, hovering lowers nothing, even over a button that will have a group
    // once play begins.
    QVERIFY(LoweredCells(w).empty());
    Leave(f.ButtonControl(row, col));

    w.NewGameItemClick();
    const TBtn* btn = w.CurrentBoard->Button(row, col);
    const std::set<const TPnt*> group(btn->Tiles.begin(), btn->Tiles.end());
    // A non-empty group keeps the comparison below from passing trivially on two empty sets.
    QVERIFY(!group.empty());
    Enter(f.ButtonControl(row, col));
    QCOMPARE(LoweredCells(w), group);
    Leave(f.ButtonControl(row, col));
    QVERIFY(LoweredCells(w).empty());

    // Moving straight to another button raises the first group.
    Enter(f.ButtonControl(row, col));
    // No Leave is sent for the first button, so this checks that entering the second one alone
    // restores the first group and lowers only its own.
    Enter(f.ButtonControl(3, 5));
    const TBtn* other = w.CurrentBoard->Button(3, 5);
    QCOMPARE(LoweredCells(w), (std::set<const TPnt*>(other->Tiles.begin(), other->Tiles.end())));
}

void HoverTest::statusTexts_data() {
    QTest::addColumn<bool>("inPlay");
    QTest::addColumn<QString>("over");  // "button", "surround icon" or "frame panel"
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("left");
    // In play, a button shows TURNTEXT while the surround icon and the frame panel show ASSTEXT,
    // and leaving any of them brings back DEFAHINT; on an idle board both entering and leaving
    // show NEWGAMHINT.
    QTest::newRow("button in play") << true << "button" << "TURNTEXT" << "DEFAHINT";
    QTest::newRow("surround icon in play") << true << "surround icon" << "ASSTEXT" << "DEFAHINT";
    QTest::newRow("frame panel in play") << true << "frame panel" << "ASSTEXT" << "DEFAHINT";
    QTest::newRow("button, idle") << false << "button" << "NEWGAMHINT" << "NEWGAMHINT";
    QTest::newRow("surround icon, idle") << false << "surround icon" << "NEWGAMHINT" << "NEWGAMHINT";
}

void HoverTest::statusTexts() {
    QFETCH(bool, inPlay);
    QFETCH(QString, over);
    QFETCH(QString, entered);
    QFETCH(QString, left);
    TGameFixture f;
    TPuz1& w = f.Start();
    if (inPlay) w.NewGameItemClick();
    // TopFrame is the "frame panel" case; the two checks below replace it for the other cases, and
    // QVERIFY catches a failed findChild lookup of HL_3.
    QWidget* control = w.TopFrame;
    if (over == QLatin1String("button")) control = f.ButtonControl(2, 2);
    if (over == QLatin1String("surround icon"))
        control = w.LeftFrame->findChild<QWidget*>(QStringLiteral("HL_3"));
    QVERIFY(control);

    Enter(control);
    QCOMPARE(w.StatusPanel0->text(), Catalogue(entered));
    Leave(control);
    QCOMPARE(w.StatusPanel0->text(), Catalogue(left));
}

QTEST_MAIN(HoverTest)
#include "hover_test.moc"
