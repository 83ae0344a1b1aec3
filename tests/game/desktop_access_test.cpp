// The game on a desktop with a dark theme, a screen reader or only a
// keyboard: every text of every window reads at 4.5:1 under a light and a
// dark palette, the accessible tree names every control (rotation buttons as
// buttons, cells by row, column and content), turns, hints and wins are
// announced, and a group is composed in the builder with keys alone.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "builder_driver.h"
#include "data/catalogue.h"
#include "dialogs/about_box.h"
#include "dialogs/add_picture_dialog.h"
#include "dialogs/bldmnu_dialog.h"
#include "dialogs/help_form.h"
#include "dialogs/jigs_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/options_form.h"
#include "dialogs/puzprefs_dialog.h"
#include "dialogs/run_modal.h"
#include "game_fixture.h"
#include "view/board_access.h"
#include "view/theme_colours.h"

namespace {

// Every role that PoorTexts reads is set: light text on dark window, base, button and tooltip
// colours. Link and highlight colours are set as well.
QPalette DarkPalette() {
    QPalette dark;
    const QColor text(0xe8, 0xe8, 0xe8);
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x2b, 0x2b, 0x2b)}, {QPalette::WindowText, text},
        {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},   {QPalette::AlternateBase, QColor(0x33, 0x33, 0x33)},
        {QPalette::Text, text},                       {QPalette::Button, QColor(0x3a, 0x3a, 0x3a)},
        {QPalette::ButtonText, text},                 {QPalette::BrightText, Qt::white},
        {QPalette::Link, QColor(0x8a, 0xb4, 0xf8)},   {QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9)},
        {QPalette::Highlight, QColor(0x3d, 0x6f, 0xb0)}, {QPalette::HighlightedText, Qt::white},
        {QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a)}, {QPalette::ToolTipText, text},
        {QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0)}, {QPalette::Light, QColor(0x50, 0x50, 0x50)},
        {QPalette::Midlight, QColor(0x44, 0x44, 0x44)}, {QPalette::Mid, QColor(0x30, 0x30, 0x30)},
        {QPalette::Dark, QColor(0x20, 0x20, 0x20)},   {QPalette::Shadow, Qt::black}};
    for (const auto& [role, colour] : roles) dark.setColor(role, colour);
    return dark;
}

// Each window and dialog of the game, made fresh under the palette in force.
struct TWindowCase {
    QString Name;
    // Each call builds a new widget, so the dialog picks up whatever palette is set when the test
    // makes it.
    std::function<std::unique_ptr<QWidget>()> Make;
};

std::vector<TWindowCase> AllDialogs() {
    return {
        {"message", [] {
             auto dialog = std::make_unique<TMsgDlg>();
             // The message dialog gets a confirmation text so that its labels have text to check.
             dialog->Prepare(QPoint(0, 0), Msg::Confirmation, QStringLiteral("Abandon the game?~It is not solved."));
             return std::unique_ptr<QWidget>(std::move(dialog));
         }},
        {"select game", [] { return std::unique_ptr<QWidget>(std::make_unique<TJigsDlg>()); }},
        {"options", [] { return std::unique_ptr<QWidget>(std::make_unique<TOptForm>()); }},
        {"puzzle preferences", [] { return std::unique_ptr<QWidget>(std::make_unique<TPuzprefsDlg>()); }},
        {"builder palette", [] { return std::unique_ptr<QWidget>(std::make_unique<TBldMnuDlg>(Palette::CompleteMode)); }},
        {"add picture", [] { return std::unique_ptr<QWidget>(std::make_unique<TAddJigDlg>()); }},
        {"help", [] { return std::unique_ptr<QWidget>(std::make_unique<THelpForm>()); }},
        {"about", [] { return std::unique_ptr<QWidget>(std::make_unique<TAboutBox>()); }},
    };
}

// What a text widget paints with and on; false for widgets without text.
bool TextColours(const QWidget* widget, QColor& text, QColor& background) {
    // The shown text and its colour role depend on the widget's kind. Check-box and radio texts
    // sit on the window, so they use WindowText. Push buttons, and tool buttons that are not
    // auto-raised, paint their own face, so Button replaces the background from
    // Theme::BackgroundOf. Widgets of other kinds leave shown empty and are skipped.
    QString shown;
    background = Theme::BackgroundOf(widget);
    const QPalette& palette = widget->palette();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        shown = label->text();
        text = palette.color(label->foregroundRole());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        shown = group->title();
        text = palette.color(QPalette::WindowText);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        shown = button->text();
        const bool plain = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        text = palette.color(plain ? QPalette::WindowText : QPalette::ButtonText);
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (qobject_cast<const QPushButton*>(button) || (tool && !tool->autoRaise()))
            background = palette.color(QPalette::Button);
    }
    // Text that is blank or only whitespace, as on a label that shows only a picture, has nothing
    // to read and is skipped.
    return !shown.trimmed().isEmpty();
}

// Every text of the window that reads below 4.5:1, as "name: ratio".
QStringList PoorTexts(QWidget* window) {
    QStringList poor;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window is added first, so that its own text, if it has any, is checked too.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Hidden or disabled widgets are not checked, and neither are their texts.
        if (!widget->isVisibleTo(window) || !widget->isEnabled()) continue;
        QColor text;
        QColor background;
        if (!TextColours(widget, text, background)) continue;
        const double ratio = Theme::Contrast(text, background);
        if (ratio < Theme::ReadableContrast)
            poor << QStringLiteral("%1 %2 on %3: %4").arg(widget->objectName(), text.name(), background.name()).arg(ratio);
    }
    // A rich-text view: every run of its document against the view's base.
    for (QTextBrowser* view : window->findChildren<QTextBrowser*>()) {
        const QColor base = view->palette().color(QPalette::Base);
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                // A fragment with no foreground brush paints in the view's Text colour, so that
                // colour is compared with Base.
                const QColor text = format.foreground().style() == Qt::NoBrush ? view->palette().color(QPalette::Text)
                                                                               : format.foreground().color();
                if (Theme::Contrast(text, base) < Theme::ReadableContrast)
                    poor << QStringLiteral("%1 \"%2\" %3").arg(view->objectName(), it.fragment().text().left(20), text.name());
            }
    }
    return poor;
}

// The visible interfaces below iface.
void Walk(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& found) {
    // The walk is depth first, and an invisible child is skipped together with everything beneath
    // it.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || child->state().invisible) continue;
        found.push_back(child);
        Walk(child, found);
    }
}

// Something the player works: a role that acts, or anything taking focus.
bool IsControl(QAccessibleInterface* iface) {
    static const std::set<QAccessible::Role> acting = {
        QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton,  QAccessible::ComboBox,
        QAccessible::Slider,   QAccessible::SpinBox,  QAccessible::EditableText, QAccessible::Cell,
        QAccessible::MenuItem, QAccessible::Link,     QAccessible::ButtonMenu};
    // A read-only item that still takes focus counts as a control, so it needs a name too.
    return acting.count(iface->role()) || iface->state().focusable;
}

std::vector<QAccessibleInterface*> Controls(QWidget* window) {
    std::vector<QAccessibleInterface*> all;
    // Only descendants are collected, not the window's own interface.
    Walk(QAccessible::queryAccessibleInterface(window), all);
    std::vector<QAccessibleInterface*> controls;
    for (QAccessibleInterface* iface : all)
        if (IsControl(iface)) controls.push_back(iface);
    return controls;
}

QString Described(QAccessibleInterface* iface) {
    // Gives the object name and the numeric role for failure messages; an interface with no object
    // gives an empty name.
    return QStringLiteral("%1 (role %2)").arg(iface->object() ? iface->object()->objectName() : QString()).arg(iface->role());
}

// Uses literal replace rather than arg, so a catalogue text may leave out a placeholder or repeat
// one. For example, "%1/%2 %3" with 2, 3 and "x" gives "2/3 x", and with no third value it gives
// "2/3 ".
QString Filled(const std::string& text, int first, int second, const QString& third = {}) {
    return QString::fromStdString(text)
        .replace(QStringLiteral("%1"), QString::number(first))
        .replace(QStringLiteral("%2"), QString::number(second))
        .replace(QStringLiteral("%3"), third);
}

// Announcements a screen reader would get.
std::vector<std::pair<QAccessible::Event, QObject*>> Announced;

}  // namespace

class DesktopAccessTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test. It resets the palette and clears both hooks, so a lambda that captured
    // an earlier test's locals by reference is never called later.
    void cleanup() {
        QApplication::setPalette(QApplication::style()->standardPalette());
        Dialogs::RunModal = nullptr;
        View::AnnouncementSeen = nullptr;
    }

    void everyTextReadsUnderLightAndDarkThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void everyTextReadsUnderLightAndDarkThemes() {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        TGameFixture f;
        TPuz1& w = f.Start();
        QCOMPARE(PoorTexts(&w), QStringList());

        // Each dialog is shown and exposed before the check, so visibility and layout are final.
        for (const TWindowCase& entry : AllDialogs()) {
            std::unique_ptr<QWidget> window = entry.Make();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QVERIFY2(PoorTexts(window.get()).isEmpty(), qPrintable(entry.Name + ": " + PoorTexts(window.get()).join("; ")));
            // The lit entry of the palette and the other pair of addresses too.
            if (auto* palette = qobject_cast<TBldMnuDlg*>(window.get())) {
                // An enter event on entry 1's label lights it as a hover would, so its highlighted
                // colours are checked too.
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QApplication::sendEvent(palette->Entries[1].Label, &enter);
                QVERIFY2(PoorTexts(palette).isEmpty(), qPrintable(PoorTexts(palette).join("; ")));
            }
            // A dialog with the URLSW tool button is checked again after the click switches its
            // addresses.
            if (auto* switcher = window->findChild<QToolButton*>(QStringLiteral("URLSW"))) {
                switcher->click();
                QVERIFY2(PoorTexts(window.get()).isEmpty(), qPrintable(entry.Name + ", other addresses: " +
                                                                      PoorTexts(window.get()).join("; ")));
            }
        }
    }

    void designColoursStayOnALightWindow() {
        // On white the design's colours read already and are kept; on a dark
        // window each becomes a lighter colour of enough contrast.
        for (const QColor& design : {Dialogs::LinkBlue, Dialogs::Purple, Dialogs::Navy, Dialogs::Maroon}) {
            // A design colour that already reads on white must come back unchanged.
            QCOMPARE(Theme::Readable(design, Qt::white), design);
            const QColor onDark = Theme::Readable(design, QColor(0x2b, 0x2b, 0x2b));
            QVERIFY(onDark != design);
            QVERIFY(Theme::Contrast(onDark, QColor(0x2b, 0x2b, 0x2b)) >= Theme::ReadableContrast);
            // The lighter replacement has higher luminance than the design colour.
            QVERIFY(Theme::Luminance(onDark) > Theme::Luminance(design));
        }
    }

    void accessibleTreeNamesEveryControl() {
        TGameFixture f;
        TPuz1& w = f.Start();
        // A new game deals the board whose buttons and cells are counted below.
        w.NewGameItemClick();
        std::vector<QAccessibleInterface*> controls = Controls(&w);
        int buttons = 0;
        int cells = 0;
        for (QAccessibleInterface* iface : controls) {
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable("unnamed " + Described(iface)));
            if (qobject_cast<TCustBtn*>(iface->object())) {
                QCOMPARE(iface->role(), QAccessible::Button);
                ++buttons;
            }
            if (iface->role() == QAccessible::Cell) ++cells;
        }
        // There is one rotation button per inner corner and one cell per tile; for example, 4 rows
        // and 6 columns give 3 × 5 = 15 buttons and 24 cells.
        QCOMPARE(buttons, (w.CurrentBoard->Rows - 1) * (w.CurrentBoard->Cols - 1));
        QCOMPARE(cells, w.CurrentBoard->Rows * w.CurrentBoard->Cols);
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(f.ButtonControl(2, 3));
        // The name of the button at row 2, column 3 is ACCBTNTXT with 2 and 3 filled in, and a
        // screen reader can press it.
        QCOMPARE(button->text(QAccessible::Name), Filled(Cat::ACCBTNTXT, 2, 3));
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QAccessibleInterface* moves = QAccessible::queryAccessibleInterface(w.StatusPanel1);
        QVERIFY(!Cat::ACCMOVESTXT.empty());
        // The turn counter has a fixed name and carries the count as its value, which is 0 after a
        // new game.
        QCOMPARE(moves->text(QAccessible::Name), QString::fromStdString(Cat::ACCMOVESTXT));
        QCOMPARE(moves->text(QAccessible::Value), QStringLiteral("0"));
        // The status panel's accessible name is the text it shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(w.StatusPanel0)->text(QAccessible::Name), w.StatusPanel0->text());

        for (const TWindowCase& entry : AllDialogs()) {
            std::unique_ptr<QWidget> window = entry.Make();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            // Names are gathered per dialog to catch two controls that share one name.
            QStringList names;
            for (QAccessibleInterface* iface : Controls(window.get())) {
                const QString name = iface->text(QAccessible::Name).trimmed();
                QVERIFY2(!name.isEmpty(), qPrintable(entry.Name + ": unnamed " + Described(iface)));
                // The edit box inside a combo box shares the box's name.
                const bool part = iface->parent() && iface->parent()->text(QAccessible::Name).trimmed() == name;
                QVERIFY2(part || !names.contains(name), qPrintable(entry.Name + ": two controls named " + name));
                names << name;
            }
        }
    }

    void cellsSayWhatTheyHoldAfterATurn() {
        TGameFixture f;
        TPuz1& w = f.Start();
        w.NewGameItemClick();
        // A left click turns the group at (1,1), moving pictures into new cells.
        TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
        // The pictures moved and kept their names: each cell reads its
        // content from the board, not from the picture's first place.
        for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
            for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
                const TPnt* cell = w.CurrentBoard->Tile(r, c);
                // Both the frame and the picture of each cell must read the row, the column and
                // the Mark that the board now holds there.
                const QString expected =
                    Filled(Cat::ACCCELLTXT, r, c, QString::fromStdString(Cat::ACCSYMBOLTXT).arg(cell->Mark));
                auto* frame = dynamic_cast<QWidget*>(cell->Frame);
                auto* picture = dynamic_cast<QWidget*>(cell->Image);
                QCOMPARE(QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name), expected);
                QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name), expected);
            }
    }

    void turnHintAndWinAreAnnounced() {
        // Each announcement is recorded with its label, as a value change when value is true and
        // as a name change otherwise.
        View::AnnouncementSeen = [](QLabel* label, bool value) {
            Announced.emplace_back(value ? QAccessible::ValueChanged : QAccessible::NameChanged, label);
        };
        const auto announced = [](QAccessible::Event type, QObject* object) {
            return std::find(Announced.begin(), Announced.end(), std::make_pair(type, object)) != Announced.end();
        };
        {
            TGameFixture f;
            TPuz1& w = f.Start();
            // Announcements made while starting up are cleared so that they do not count.
            Announced.clear();
            View::GameIdle = false;
            // The buttons are unlocked on the board shown at start without dealing a new game. The
            // first turn must announce the counter's value and leave the status text unannounced.
            View::SetButtonsLocked(*w.CurrentBoard, w.BoardPanel, false);
            TGameFixture::Click(f.ButtonControl(1, 1), Qt::RightButton);
            QVERIFY(announced(QAccessible::ValueChanged, w.StatusPanel1));
            QVERIFY(!announced(QAccessible::NameChanged, w.StatusPanel0));
            // The second turn solves the board: the win is said in the status bar.
            TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
            // QTRY_VERIFY lets the event loop run until the win's status text is announced.
            QTRY_VERIFY(announced(QAccessible::NameChanged, w.StatusPanel0));
            QVERIFY(View::GameIdle);
        }
        {
            TGameFixture f;
            // With this setting, turning button (2,2) left and then right must bring up a hint
            // message titled HINTTTL and announce the status text.
            f.Set({{"TURNHINTCOUNT", "2"}});
            TPuz1& w = f.Start();
            w.NewGameItemClick();
            TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
            // The list is cleared after the first turn, so only the second turn's announcements
            // are checked.
            Announced.clear();
            TGameFixture::Click(f.ButtonControl(2, 2), Qt::RightButton);
            QTRY_COMPARE(f.Messages.size(), std::size_t(1));
            QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::HINTTTL));
            QVERIFY(announced(QAccessible::NameChanged, w.StatusPanel0));
        }
    }

    void builderGroupComposedWithKeysAlone() {
        TGameFixture f;
        TPuz1& w = f.Start();
        TBuilderDriver driver;
        driver.Entries.push_back({"Keys", "Keyboard", 0});
        w.CreatePuzzleItem->trigger();
        QCOMPARE(w.Builder.BuilderMode, 1);

        // The palette answers the keys queued for it, as the player types them.
        std::deque<std::vector<int>> paletteKeys;
        std::vector<int> modes;
        // Every modal dialog goes through this hook. A dialog that is not a palette, or any
        // palette opened with no keys queued, is rejected at once. Otherwise the hook records the
        // palette's mode, types the oldest queued key list into the focused widget, drops that
        // list, and returns the palette's result. One queued entry is used up per opening.
        Dialogs::RunModal = [&](QDialog& dialog) {
            auto* palette = qobject_cast<TBldMnuDlg*>(&dialog);
            if (!palette || paletteKeys.empty()) return int(QDialog::Rejected);
            modes.push_back(palette->Mode());
            palette->show();
            palette->activateWindow();
            // If activation is slow the keys are still sent, going to the palette itself when
            // nothing has focus.
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(palette);
            for (int key : paletteKeys.front()) {
                QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : palette->focusWidget();
                QTest::keyClick(focus ? focus : palette, Qt::Key(key));
            }
            paletteKeys.pop_front();
            palette->hide();
            return palette->result();
        };
        // Activates the main window and types each key there, as a player would.
        const auto keys = [&](std::initializer_list<int> typed) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            for (int key : typed) QTest::keyClick(&w, Qt::Key(key));
        };

        // The first arrow shows the cursor on the middle button (2, 3).
        keys({Qt::Key_Right, Qt::Key_Left, Qt::Key_Up});
        // The first arrow only shows the cursor at (2,3); then Left moves it to (2,2) and Up to
        // (1,2).
        QCOMPARE(std::make_pair(w.Keys.Row, w.Keys.Col), std::make_pair(1, 2));
        // Esc closes the palette without a command.
        paletteKeys.push_back({Qt::Key_Escape});
        keys({Qt::Key_Space});
        // Escape closed the palette without a command, so the builder stays in mode 1.
        QCOMPARE(w.Builder.BuilderMode, 1);
        // Return chooses "Compose a group"; the cursor goes on to the cells.
        paletteKeys.push_back({Qt::Key_Return});
        keys({Qt::Key_Return});
        // Return on the button opened the palette, and the queued Return chose composing, which
        // gives mode 2 with the cursor on the cells.
        QCOMPARE(w.Builder.BuilderMode, 2);
        QVERIFY(w.Keys.OnCells);
        // Space picks the cell under the cursor, a second Space drops it.
        keys({Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Left,
              Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space});
        // Traced from (1,2): Space picks 12, Right and Space pick 13, Down and Space pick 23, Left
        // and Space pick 22, and Down moves to 32, where Space picks it and a second Space drops
        // it. Each pick is written as row, column, comma.
        QCOMPARE(w.Builder.GroupSelection, std::string("12,13,23,22,"));
        // Return opens the composed button's palette; the arrows and Tab go
        // from entry to entry, Space chooses "Complete".
        paletteKeys.push_back({Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space});
        keys({Qt::Key_Return});
        // The three palette openings so far recorded two creation palettes (Escape, Return) and
        // then this completion palette.
        QCOMPARE(modes, (std::vector<int>{Palette::CreateMode, Palette::CreateMode, Palette::CompleteMode}));
        QCOMPARE(w.Builder.BuilderMode, 1);
        const TBtn* button = w.CurrentBoard->Button(1, 2);
        std::vector<std::pair<int, int>> group;
        for (const TPnt* cell : button->Tiles) group.emplace_back(cell->Row, cell->Col);
        // The composed button at (1,2) holds the four cells in the order they were picked.
        QCOMPARE(group, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}, {2, 2}}));
        QVERIFY(!w.Keys.OnCells);
        // After completion the cursor goes back to the buttons, at (1,2).
        QCOMPARE(std::make_pair(w.Keys.Row, w.Keys.Col), std::make_pair(1, 2));
    }
};

QTEST_MAIN(DesktopAccessTest)
#include "desktop_access_test.moc"
