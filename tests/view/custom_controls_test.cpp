// The board's custom controls: hover reports, the rotation button's
// press-and-release protocol and pictures, the bevel's selection.

#include <QEnterEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

#include "view/custom_controls.h"
#include "view/image_lists.h"

namespace {

// Button picture i of the test list is a solid colour of its own, so the
// picture on show tells which list image it is.
QColor ButtonColour(int index) { return QColor::fromHsv(index * 17, 255, 200); }

// Reads the centre pixel (9, 9) of a 19-pixel button picture and looks it up among the test
// colours. It gives -1 for no picture and -2 for a colour that is not in the list.
int ShownIndex(const QPixmap& shown) {
    if (shown.isNull()) return -1;
    const QRgb pixel = shown.toImage().pixel(9, 9);
    for (int i = 0; i < ButtonsCount; ++i)
        if (ButtonColour(i).rgb() == pixel) return i;
    return -2;
}

// One call of a button's turn handler, with the control that sent it and the mouse button used.
struct TTurn {
    QWidget* Sender;
    Qt::MouseButton Button;
};
// One call of a hover handler: true on enter, false on leave.
struct THover {
    QWidget* Sender;
    bool Entered;
};

// sendEvent delivers the event at once, so the hover handler has run before the next line; the
// pointer itself never has to move.
void Enter(QWidget* w) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &event);
}

void Leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

}  // namespace

// The turn and hover handlers of the created controls append to Turns and Hovers. Tests then check
// those vectors for how many calls were made, from which control and with which button.
class CustomControlsTest : public QObject {
    Q_OBJECT

    TImageList Buttons{19, 19};
    std::unique_ptr<QWidget> Panel;
    std::vector<TTurn> Turns;
    std::vector<THover> Hovers;

    // Every test button sits at (20, 20), takes its size from the 19×19 list and records turns and
    // hovers. It is shown so that the simulated mouse events reach it.
    TCustBtn* NewButton(const QString& code = QStringLiteral("50")) {
        auto* btn = new TCustBtn(
            Panel.get(), code, 20, 20,
            [this](QWidget* sender, Qt::MouseButton button) { Turns.push_back({sender, button}); },
            [this](QWidget* sender, bool entered) { Hovers.push_back({sender, entered}); });
        btn->show();
        return btn;
    }

private slots:
    void initTestCase() {
        // A strip of ButtonsCount solid 19-pixel squares, so each button picture can be recognised
        // by its colour.
        QImage strip(19 * ButtonsCount, 19, QImage::Format_ARGB32);
        QPainter painter(&strip);
        for (int i = 0; i < ButtonsCount; ++i) painter.fillRect(i * 19, 0, 19, 19, ButtonColour(i));
        painter.end();
        QVERIFY(Buttons.SetStrip(strip, ButtonsCount));
        // Only the button list is set; the tiles and pictures are null because these controls use
        // no other list.
        SetImageLists(nullptr, &Buttons, nullptr);
    }

    void init() {
        Panel = std::make_unique<QWidget>();
        // A shown, exposed 120-pixel panel gives the button room. Releasing at (80, 80) of the
        // button is panel point (100, 100): inside the panel but off the 19-pixel button.
        Panel->resize(120, 120);
        Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Panel.get()));
        Turns.clear();
        Hovers.clear();
    }

    // Deleting the panel deletes every control that the test created on it.
    void cleanup() { Panel.reset(); }

    void pictureSetsFollowTheCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("first");
        QTest::newRow("game symbol mode") << "50" << 0;
        // The second hex digit picks the first picture of a set of four: "54" starts at 4, "58" at
        // 8 and "5C" at 12. "60" is 0x60 - 0x50 = 16.
        QTest::newRow("empty builder position") << "54" << 4;
        QTest::newRow("being composed") << "58" << 8;
        QTest::newRow("builder group") << "5C" << 12;
        QTest::newRow("lower-case hex") << "5c" << 12;
        QTest::newRow("picture mode") << "60" << 16;
    }
    void pictureSetsFollowTheCode() {
        QFETCH(QString, code);
        QFETCH(int, first);
        TCustBtn* btn = NewButton(code);
        // A set is four pictures in a row: normal, hot, pressed left, pressed right. Work, the
        // picture on show, starts as the normal one.
        QCOMPARE(ShownIndex(btn->Normal), first);
        QCOMPARE(ShownIndex(btn->Hot), first + 1);
        QCOMPARE(ShownIndex(btn->DownLeft), first + 2);
        QCOMPARE(ShownIndex(btn->DownRight), first + 3);
        QCOMPARE(ShownIndex(btn->Work), first);
        QCOMPARE(btn->geometry(), QRect(20, 20, 19, 19));
    }

    void badCodeGivesNoPicturesAndNoCrash() {
        // As the image list tests show, bad hex counts as 0, so "zz" gives index -0x50, outside
        // the list, and every picture stays empty.
        TCustBtn* btn = NewButton(QStringLiteral("zz"));
        QVERIFY(btn->Normal.isNull());
        QVERIFY(btn->DownRight.isNull());
        QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(9, 9));
        QCOMPARE(Turns.size(), std::size_t(1));  // the protocol works without pictures
    }

    void pressAndRelease_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("leftOnly");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("releaseInside");
        QTest::addColumn<int>("pressedPicture");  // list index while pressed
        QTest::addColumn<bool>("turns");
        QTest::addColumn<int>("releasedPicture");
        // Set "50": 0 normal, 1 hot, 2 left pressed, 3 right pressed.
        QTest::newRow("left click turns") << int(Qt::LeftButton) << false << false << true << 2 << true << 1;
        QTest::newRow("right click turns") << int(Qt::RightButton) << false << false << true << 3 << true << 1;
        QTest::newRow("release outside") << int(Qt::LeftButton) << false << false << false << 2 << false << 0;
        QTest::newRow("right release outside") << int(Qt::RightButton) << false << false << false << 3 << false << 0;
        // The middle button neither presses nor turns, so the hot picture from the earlier Enter
        // stays on show.
        QTest::newRow("middle ignored") << int(Qt::MiddleButton) << false << false << true << 1 << false << 1;
        // A locked button shows no hot picture and takes no press, so the normal picture 0 stays
        // before and after.
        QTest::newRow("locked ignores left") << int(Qt::LeftButton) << false << true << true << 0 << false << 0;
        QTest::newRow("locked ignores right") << int(Qt::RightButton) << false << true << true << 0 << false << 0;
        // With LeftOnly set, a right press is refused like the middle button: the hot picture
        // remains and there is no turn.
        QTest::newRow("left-only refuses right") << int(Qt::RightButton) << true << false << true << 1 << false << 1;
        QTest::newRow("left-only takes left") << int(Qt::LeftButton) << true << false << true << 2 << true << 1;
    }
    void pressAndRelease() {
        QFETCH(int, button);
        QFETCH(bool, leftOnly);
        QFETCH(bool, locked);
        QFETCH(bool, releaseInside);
        QFETCH(int, pressedPicture);
        QFETCH(bool, turns);
        QFETCH(int, releasedPicture);
        // The button is kept in the table as an int and cast back for QTest.
        const auto mouseButton = static_cast<Qt::MouseButton>(button);

        TCustBtn* btn = NewButton();
        btn->LeftOnly = leftOnly;
        // The lock is set before Enter, so whether the hot picture shows depends on the lock.
        btn->SetLocked(locked);
        Enter(btn);
        QTest::mousePress(btn, mouseButton, {}, QPoint(9, 9));
        QCOMPARE(ShownIndex(btn->Work), pressedPicture);
        // Pressed is true exactly when a pressed picture (2 or 3) is on show.
        QCOMPARE(btn->Pressed, pressedPicture >= 2);
        // A release off the button cancels the turn and shows the normal picture, since the
        // pointer is no longer over the button.
        QTest::mouseRelease(btn, mouseButton, {}, releaseInside ? QPoint(9, 9) : QPoint(80, 80));
        QCOMPARE(ShownIndex(btn->Work), releasedPicture);
        // Whatever the row, a release always clears Pressed.
        QVERIFY(!btn->Pressed);
        QCOMPARE(Turns.size(), std::size_t(turns ? 1 : 0));
        if (turns) {
            QCOMPARE(Turns[0].Sender, btn);
            QCOMPARE(Turns[0].Button, mouseButton);
        }
    }

    // The pointer leaving the control between press and release cancels the turn.
    void leavingDropsThePress() {
        TCustBtn* btn = NewButton();
        Enter(btn);
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(9, 9));
        Leave(btn);
        QVERIFY(!btn->Pressed);
        // Leaving shows the normal picture, not the hot one, because the pointer is gone.
        QCOMPARE(ShownIndex(btn->Work), 0);
        // The release comes back over the button, yet no turn follows, because the press was
        // already dropped.
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(9, 9));
        QVERIFY(Turns.empty());
    }

    // A second button pressed during a press starts nothing: the picture stays
    // and one turn follows, with the button released first.
    void secondPressDuringPressIsIgnored() {
        TCustBtn* btn = NewButton();
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(9, 9));
        QTest::mousePress(btn, Qt::RightButton, {}, QPoint(9, 9));
        // The left press still shows picture 2; the right press did not switch it to 3.
        QCOMPARE(ShownIndex(btn->Work), 2);
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(9, 9));
        // Only the left release turns; the later right release finds no press of its own.
        QTest::mouseRelease(btn, Qt::RightButton, {}, QPoint(9, 9));
        QCOMPARE(Turns.size(), std::size_t(1));
        QCOMPARE(Turns[0].Button, Qt::LeftButton);
    }

    void hoverShowsHotUnlessLocked_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("hoverPicture");
        QTest::newRow("unlocked") << false << 1;
        QTest::newRow("locked") << true << 0;
    }
    void hoverShowsHotUnlessLocked() {
        QFETCH(bool, locked);
        QFETCH(int, hoverPicture);
        TCustBtn* btn = NewButton();
        btn->SetLocked(locked);
        Enter(btn);
        // Hovering shows hot picture 1 only when unlocked; leaving always goes back to picture 0.
        QCOMPARE(ShownIndex(btn->Work), hoverPicture);
        Leave(btn);
        QCOMPARE(ShownIndex(btn->Work), 0);
        // Hover is reported whether locked or not.
        QCOMPARE(Hovers.size(), std::size_t(2));
        QCOMPARE(Hovers[0].Sender, btn);
        QVERIFY(Hovers[0].Entered);
        QVERIFY(!Hovers[1].Entered);
    }

    // The demonstration shows presses on locked buttons.
    void showPressedIgnoresLock() {
        TCustBtn* btn = NewButton();
        btn->SetLocked(true);
        // ShowPressed returns true and changes only the picture: right pressed shows 3, and its
        // release shows hot 1.
        QVERIFY(btn->ShowPressed(Qt::RightButton, true));
        QCOMPARE(ShownIndex(btn->Work), 3);
        QVERIFY(btn->ShowPressed(Qt::RightButton, false));
        QCOMPARE(ShownIndex(btn->Work), 1);
        btn->ShowNormal();
        QCOMPARE(ShownIndex(btn->Work), 0);
        // The demonstration pictures never call the turn handler.
        QVERIFY(Turns.empty());
    }

    void setImagesReplacesEverything() {
        TCustBtn* btn = NewButton();
        // A press is left open so that SetImages is seen to clear it.
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(9, 9));
        std::vector<int> newTurns;
        // SetImages replaces the pictures, the lock and both handlers at once. Here the lock is
        // false and there is no hover handler.
        btn->SetImages(QStringLiteral("58"), false, [&](QWidget*, Qt::MouseButton) { newTurns.push_back(1); },
                       nullptr);
        QVERIFY(!btn->Pressed);
        // Set "58" starts at picture 8, so its right-pressed picture is 8 + 3 = 11.
        QCOMPARE(ShownIndex(btn->Work), 8);
        QCOMPARE(ShownIndex(btn->DownRight), 11);
        QCOMPARE(btn->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(9, 9));
        QCOMPARE(newTurns.size(), std::size_t(1));
        // The old handler from NewButton is gone; only the new one was called.
        QVERIFY(Turns.empty());

        // Locked, with null handlers: the arrow cursor shows, and clicking must do nothing rather
        // than call a missing handler.
        btn->SetImages(QStringLiteral("54"), true, nullptr, nullptr);
        QVERIFY(btn->Locked);
        QCOMPARE(btn->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(9, 9));  // no handler, no crash
    }

    // Every control reports enter and leave with itself as sender.
    void everyControlReportsHover() {
        const THoverHandler record = [this](QWidget* sender, bool entered) {
            Hovers.push_back({sender, entered});
        };
        // One control of each kind, all children of Panel, so cleanup deletes them. The bevel's
        // last argument is its press handler, here none.
        const std::vector<QWidget*> controls = {
            new TCustBtn(Panel.get(), QStringLiteral("50"), 0, 0, nullptr, record),
            new TCustPnl(Panel.get(), record),
            new TCustLbl(Panel.get(), record),
            new TCustShp(Panel.get(), record),
            new TCustBvl(Panel.get(), record, nullptr),
            new TCustImg(Panel.get(), record),
        };
        for (QWidget* control : controls) {
            // Hovers is cleared for each control, so the counts below belong to that control
            // alone.
            Hovers.clear();
            Enter(control);
            Leave(control);
            QCOMPARE(Hovers.size(), std::size_t(2));
            QCOMPARE(Hovers[0].Sender, control);
            QVERIFY(Hovers[0].Entered);
            QCOMPARE(Hovers[1].Sender, control);
            QVERIFY(!Hovers[1].Entered);
        }
        // Without a handler nothing is called and nothing breaks.
        auto* quiet = new TCustImg(Panel.get(), nullptr);
        Enter(quiet);
        Leave(quiet);
    }

    void bevelSelection() {
        TCustBvl bevel(Panel.get(), nullptr, nullptr);
        QCOMPARE(bevel.Style(), TBevelStyle::Raised);
        // SetSelected(true) toggles the selection: the first call selects and lowers the bevel,
        // and a second call deselects and raises it.
        bevel.SetSelected(true);
        QVERIFY(bevel.Selected);
        QCOMPARE(bevel.Style(), TBevelStyle::Lowered);
        bevel.SetSelected(true);
        QVERIFY(!bevel.Selected);
        QCOMPARE(bevel.Style(), TBevelStyle::Raised);
        bevel.SetSelected(true);
        // SetSelected(false) always deselects, and leaves an unselected bevel raised.
        bevel.SetSelected(false);
        QVERIFY(!bevel.Selected);
        QCOMPARE(bevel.Style(), TBevelStyle::Raised);
        bevel.SetSelected(false);
        QCOMPARE(bevel.Style(), TBevelStyle::Raised);
    }

    void bevelReportsLeftPressOnly() {
        std::vector<QWidget*> pressed;
        auto* bevel = new TCustBvl(Panel.get(), nullptr, [&](QWidget* sender) { pressed.push_back(sender); });
        bevel->setGeometry(0, 0, 39, 39);
        bevel->show();
        QTest::mousePress(bevel, Qt::RightButton, {}, QPoint(1, 1));
        QTest::mouseRelease(bevel, Qt::RightButton, {}, QPoint(1, 1));
        QVERIFY(pressed.empty());
        QTest::mousePress(bevel, Qt::LeftButton, {}, QPoint(1, 1));
        // The handler runs on the left press itself, before any release, and is given the bevel as
        // sender.
        QCOMPARE(pressed.size(), std::size_t(1));  // on the press, before any release
        QCOMPARE(pressed[0], bevel);
    }

    void pictureReportsLeftClick() {
        std::vector<QWidget*> clicked;
        auto* image = new TCustImg(Panel.get(), nullptr);
        image->OnClick = [&](QWidget* sender) { clicked.push_back(sender); };
        image->setGeometry(0, 0, 32, 32);
        image->show();
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(clicked.empty());
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
        // The release at (90, 90) lies off the 32-pixel picture, so this press and release make no
        // click.
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(90, 90));
        QVERIFY(clicked.empty());
        // A click needs a left press and a left release, both over the picture.
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.size(), std::size_t(1));
        QCOMPARE(clicked[0], image);
    }

    void frameAndPictureLinksForgetDeletedControls() {
        auto* bevel = new TCustBvl(Panel.get(), nullptr, nullptr);
        auto* image = new TCustImg(Panel.get(), nullptr);
        bevel->Image = image;
        image->Frame = bevel;
        delete image;
        // The link from frame to picture clears itself when the picture is deleted, so the frame
        // never holds a dangling pointer.
        QVERIFY(bevel->Image.isNull());
    }

    // The board deletes cell controls through TBoardControl; the panel must
    // then no longer hold them.
    void deletingThroughTheBoardInterfaceDetaches() {
        QPointer<TCustImg> image = new TCustImg(Panel.get(), nullptr);
        image->setObjectName(QStringLiteral("I_1_1"));
        // The deletion goes through the TBoardControl pointer, yet it must still remove the widget
        // from the panel's children.
        TBoardControl* owned = image.data();
        delete owned;
        QVERIFY(image.isNull());
        QVERIFY(!Panel->findChild<TCustImg*>(QStringLiteral("I_1_1")));
    }

    void findByName() {
        auto* btn = NewButton();
        btn->setObjectName(QStringLiteral("B_3_5"));
        QCOMPARE(Panel->findChild<TCustBtn*>(QStringLiteral("B_3_5")), btn);
        // findChild matches the type as well as the name, so a bevel search finds nothing under a
        // button's name.
        QVERIFY(!Panel->findChild<TCustBvl*>(QStringLiteral("B_3_5")));
    }

    void moveControlKeepsSize() {
        auto* image = new TCustImg(Panel.get(), nullptr);
        image->setGeometry(4, 4, 32, 32);
        // MoveControl sets the top-left corner and keeps the 32×32 size.
        MoveControl(image, 44, 84);
        QCOMPARE(image->geometry(), QRect(44, 84, 32, 32));
        // A null control is accepted and nothing happens.
        MoveControl(nullptr, 1, 1);
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs each slot between init
// and cleanup.
QTEST_MAIN(CustomControlsTest)
#include "custom_controls_test.moc"
