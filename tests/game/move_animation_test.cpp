// The slide of a turn: how many steps and pauses it takes, where the pictures
// end, and that nothing else may start while it runs.

#include <QLabel>
#include <QThread>
#include <QtTest>

#include "game_fixture.h"

class MoveAnimationTest : public QObject {
    Q_OBJECT

private slots:
    void pausesOfOneSlide_data();
    void pausesOfOneSlide();
    void secondTurnDuringSlideIsRefused();
    void deferredActionWaitsForSlide();
    void everyStepIsDrawn_data();
    void everyStepIsDrawn();
    void closeDuringSlideFollowsIt();
};

namespace {

// Counts the paints of one control.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* control) { control->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

}  // namespace

void MoveAnimationTest::pausesOfOneSlide_data() {
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("smooth");
    QTest::addColumn<int>("steps");
    // Puzzle 1 turns four cells round a corner: every picture travels one
    // cell, 40 pixels, along one axis.
    QTest::newRow("step beyond every distance: one step") << 1000 << 10 << 1;
    QTest::newRow("step equal to the distance") << 40 << 10 << 2;
    QTest::newRow("step divides the distance") << 4 << 10 << 11;
    QTest::newRow("step leaves a remainder") << 3 << 10 << 14;
    QTest::newRow("step 0 counts as 1") << 0 << 10 << 41;
    QTest::newRow("negative step counts as 1") << -5 << 10 << 41;
    QTest::newRow("no pause at all") << 4 << 0 << 11;
}

void MoveAnimationTest::pausesOfOneSlide() {
    QFETCH(int, delta);
    QFETCH(int, smooth);
    QFETCH(int, steps);
    TGameFixture f;
    f.Set({{"DELTAMOVE", std::to_string(delta)}, {"SMOOTH", std::to_string(smooth)}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QCOMPARE(View::CellSize, 40);

    // Pauses really pass, so each asks for at most SMOOTH of the clock. A
    // step that runs late (a busy machine) skips its pause to keep the
    // slide's total time, so only the steps are counted exactly.
    std::vector<int> waits;
    Platform::Wait = [&](int ms) {
        waits.push_back(ms);
        QThread::msleep(ms);
    };
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);

    QCOMPARE(w.SlideSteps, steps);
    QVERIFY(int(waits.size()) <= (smooth > 0 ? steps - 1 : 0));
    for (int ms : waits) QVERIFY2(ms > 0 && ms <= smooth, qPrintable(QString::number(ms)));
    const TBtn* btn = w.CurrentBoard->Button(2, 2);
    for (const TPnt* cell : btn->Tiles)
        QCOMPARE(dynamic_cast<QWidget*>(cell->Image)->pos(),
                 QPoint(View::TileOffset(cell->Col), View::TileOffset(cell->Row)));
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    QVERIFY(!w.Animating);
}

void MoveAnimationTest::secondTurnDuringSlideIsRefused() {
    TGameFixture f;
    // A long pause, so even a busy machine does not skip it to catch up.
    f.Set({{"DELTAMOVE", "10"}, {"SMOOTH", "50"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    const TBtn* other = w.CurrentBoard->Button(3, 5);
    const auto otherImages = TGameFixture::GroupImages(*other);

    bool clicked = false;
    Platform::Wait = [&](int) {
        if (clicked) return;
        clicked = true;
        TGameFixture::Click(f.ButtonControl(3, 5), Qt::LeftButton);
        w.NewGameItemClick();
    };
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);

    QVERIFY(clicked);
    QCOMPARE(TGameFixture::GroupImages(*other), otherImages);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));
    QVERIFY(f.Messages.empty());
}

void MoveAnimationTest::deferredActionWaitsForSlide() {
    TGameFixture f;
    f.Set({{"TURNHINTCOUNT", "1"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);  // queues the hint

    // The next slide takes longer than the hint's delay; timers keep running.
    w.Settings.DELTAMOVE = 10;
    w.Settings.SMOOTH = 60;
    bool shownDuringSlide = false;
    Platform::Wait = [&](int ms) {
        QTest::qWait(ms);
        shownDuringSlide = shownDuringSlide || !f.Messages.empty();
    };
    TGameFixture::Click(f.ButtonControl(2, 2), Qt::RightButton);

    QVERIFY(!shownDuringSlide);
    QTRY_COMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Idea));
}

void MoveAnimationTest::everyStepIsDrawn_data() {
    QTest::addColumn<int>("smooth");
    QTest::newRow("no pause") << 0;
    QTest::newRow("pauses that do not wait") << 10;
}

// Each picture is drawn right after each of its moves, whether or not the
// pause between steps lets events through.
void MoveAnimationTest::everyStepIsDrawn() {
    QFETCH(int, smooth);
    TGameFixture f;
    f.Set({{"DELTAMOVE", "4"}, {"SMOOTH", std::to_string(smooth)}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QTest::qWait(50);  // the new board's own paints are done
    const TBtn* btn = w.CurrentBoard->Button(2, 2);
    std::vector<std::unique_ptr<TPaintCounter>> counters;
    for (TBoardControl* picture : TGameFixture::GroupImages(*btn))
        counters.push_back(std::make_unique<TPaintCounter>(dynamic_cast<QWidget*>(picture)));

    TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
    // Every picture travels 40 pixels: nine steps of 4, then placed exactly.
    for (const auto& counter : counters)
        QVERIFY2(counter->Paints >= 10, qPrintable(QString::number(counter->Paints)));
}

// The window cannot close under a sliding turn; the close is kept and done
// once the slide has ended, asking as closing during play always does.
void MoveAnimationTest::closeDuringSlideFollowsIt() {
    TGameFixture f;
    // A pause no busy machine skips; without LASTGAME the close asks.
    f.Set({{"DELTAMOVE", "10"}, {"SMOOTH", "50"}, {"LASTGAME", "0"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    bool refused = false;
    Platform::Wait = [&](int) {
        if (!refused) refused = !w.close();
    };
    TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);

    QVERIFY(refused);
    QVERIFY(w.isVisible());
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("1"));  // the turn finished first
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::NEWGAMETXT));
}

QTEST_MAIN(MoveAnimationTest)
#include "move_animation_test.moc"
