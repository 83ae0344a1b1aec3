// The puzzle builder through the real window: creating a puzzle, composing
// groups with the palette, picking tiles, saving, dropping, deleting and
// renaming levels, the faults the builder guards against, and a puzzle that
// travels through a file and is played again.

#include <QAction>
#include <QMenu>
#include <QtTest>

#include "builder_driver.h"
#include "data/user_puzzles.h"
#include "engine/puzzle_catalogue.h"
#include "game_fixture.h"

namespace {

// Every PZ_ item of the Select game menu, submenus included.
QStringList PuzzleItems(const TPuz1& w) {
    // Collects names from every action below the menu, since findChildren searches recursively,
    // and sorts them so a comparison doesn't depend on the order the menus were filled.
    QStringList names;
    for (const QAction* action : w.SelectGameMenu->findChildren<QAction*>())
        if (action->objectName().startsWith(QStringLiteral("PZ_"))) names.push_back(action->objectName());
    names.sort();
    return names;
}

// Returns the first action whose object name matches exactly, or null when there is none; the
// tests use null to show that a level's item is gone after a delete or rename.
QAction* PuzzleItem(const TPuz1& w, const QString& name) {
    for (QAction* action : w.SelectGameMenu->findChildren<QAction*>())
        if (action->objectName() == name) return action;
    return nullptr;
}

// Looks the frame up by the name View::FrameName gives its cell; the result is null for a cell
// with no frame, so a caller must pass a cell that is on the board.
TCustBvl* Frame(const TPuz1& w, int row, int col) {
    return w.BoardPanel->findChild<TCustBvl*>(View::FrameName(row, col));
}

// The click goes to the frame's Image child rather than to the frame, which is the widget that
// picks a tile while a group is being composed.
void ClickTile(const TPuz1& w, int row, int col) {
    QTest::mouseClick(Frame(w, row, col)->Image, Qt::LeftButton);
}

// Ends the data file's text early: an entry holding a zero byte, and one more
// after it that the game cannot read. Returns the file as it now lies on disk.
QByteArray CutDataFile(const TGameFixture& f) {
    // Reads the data file deciphered, as the game would, so its entries can be written out again
    // before the cut is added.
    const TEncriptor store(f.DataFile().toStdString(), true);
    std::string text;
    for (const std::string& line : store.Lines()) text += line + "\r\n";
    // The length is given explicitly so the embedded zero byte stays in the string instead of
    // ending it after "CUT=a".
    text += std::string("CUT=a\0b\r\nAFTER=kept\r\n", 20);
    QFile file(f.DataFile());
    // An empty result tells the caller the file could not be rewritten; the caller checks for that
    // before starting the game.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    // The whole text is enciphered as one piece and written as a single line ending in CRLF,
    // replacing the old contents.
    file.write(QByteArray::fromStdString(Encoding::Encipher(text) + "\r\n"));
    file.close();
    // Reopened for reading so the caller gets the exact bytes on disk, which are compared with the
    // file after the game closes.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

int MessagesWith(const TGameFixture& f, const std::string& text) {
    // Counts only messages whose text equals the given text exactly; each match adds the bool's
    // value of 1.
    int count = 0;
    for (const TMessage& message : f.Messages) count += message.Text == QString::fromStdString(text);
    return count;
}

}  // namespace

// Each test builds its own fixture and, where dialogs appear, a driver declared after it, so the
// driver is destroyed first and clears Dialogs::RunModal before the fixture shuts the game down.
class BuilderTest : public QObject {
    Q_OBJECT

    // Starts the game and creates puzzle "Nature"/"Sunset" at 4x6 in the builder.
    static TPuz1& StartBuilder(TGameFixture& f, TBuilderDriver& d) {
        TPuz1& w = f.Start();
        // The entry has to be queued before the click, because the preferences dialog is answered
        // while CreatePuzzleItemClick runs; createOpensTheBuilder expects these entries to end up
        // as "Nature" and "Sunset".
        d.Entries.push_back({QStringLiteral("nature"), QStringLiteral(" SUNSET "), 0});
        w.CreatePuzzleItemClick();
        return w;
    }

    // Composes a group at (row, col) from the tiles, in picking order, and completes it.
    static void Compose(TGameFixture& f, TBuilderDriver& d, TPuz1& w, int row, int col,
                        const std::vector<std::pair<int, int>>& tiles) {
        // Create is queued before the first click so the palette that click opens chooses it and
        // composing starts on this button.
        d.Commands.push_back(Palette::Create);
        TGameFixture::Click(f.ButtonControl(row, col), Qt::LeftButton);
        // Tiles are picked in the order given, and that order is what gets saved for the group.
        for (const auto& [r, c] : tiles) ClickTile(w, r, c);
        // The second palette opens in CompleteMode because tiles have been picked; with none
        // picked it opens in DeleteMode, as composeThenDeleteBeforeAnyPick shows.
        d.Commands.push_back(Palette::Complete);
        TGameFixture::Click(f.ButtonControl(row, col), Qt::LeftButton);
    }

private slots:
    void createOpensTheBuilder() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        QCOMPARE(w.Builder.BuilderMode, 1);
        QCOMPARE(w.Builder.PuzzleCategory, std::string("Nature"));
        QCOMPARE(w.Builder.PuzzleName, std::string("Sunset"));
        // Puzzle 9 is the first number after the eight built-in puzzles.
        QCOMPARE(Levels::CurrentPuzzle, 9);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("New"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelmorant puzzle builder [Sunset 4x6]"));
        QCOMPARE(d.PrefsTitles.front(), QStringLiteral("Create a puzzle"));
        // Every button position is there, unlocked, answering the left button only.
        QVERIFY(f.ButtonControl(3, 5) && !f.ButtonControl(3, 5)->Locked && f.ButtonControl(3, 5)->LeftOnly);
        // Opening the Game menu offers Save only once there is something to save.
        w.GameItemClick();
        QVERIFY(!w.SavePuzzleItem->isEnabled());
        QVERIFY(w.DropPuzzleItem->isEnabled());
        QVERIFY(!w.NewGameItem->isEnabled() && !w.CreatePuzzleItem->isEnabled());
        // F2 with nothing to save saves nothing.
        w.SavePuzzleItemClick();
        // Save with no group composed leaves the builder in mode 1 and stores no "9_1" entry.
        QCOMPARE(w.Builder.BuilderMode, 1);
        QCOMPARE(f.Stored("9_1"), std::string());
        QCOMPARE(TGameFixture::GroupImages(*w.CurrentBoard->Button(1, 1)).size(), std::size_t(0));
    }

    void composeThenDeleteBeforeAnyPick() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        // Both commands are queued together: the first click consumes Create and the second
        // consumes Delete.
        d.Commands = {Palette::Create, Palette::Delete};
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
        QCOMPARE(w.Builder.BuilderMode, 2);
        // "#" marks a group being composed with no tiles picked yet; pickingTwiceUnpicks returns
        // to it once every pick is undone.
        QCOMPARE(w.Builder.GroupSelection, std::string("#"));
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::CREHINT));
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);

        // The second palette opens in DeleteMode because nothing had been picked.
        QCOMPARE(d.PaletteModes, (std::vector<int>{Palette::CreateMode, Palette::DeleteMode}));
        QCOMPARE(w.Builder.BuilderMode, 1);
        QVERIFY(w.CurrentBoard->Button(2, 2)->Tiles.empty());
        QVERIFY(w.Builder.GroupSelection.empty());
        // Composing locks the other buttons; deleting the group unlocks them again.
        QVERIFY(!f.ButtonControl(1, 1)->Locked);
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::DEFAHINT));
    }

    void gameKeysSleepWhileThePaletteIsOpen() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        Compose(f, d, w, 2, 2, {{2, 2}, {2, 3}, {3, 3}});
        // F2 would save and rebuild the board under the palette, Esc drop it.
        d.BeforeChoice = [](TBldMnuDlg& palette) {
            QTest::keyClick(&palette, Qt::Key_F2);
            QTest::keyClick(&palette, Qt::Key_F4);
        };
        d.Commands = {Palette::Delete};
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
        QCOMPARE(f.Stored("9_1"), std::string());
        QCOMPARE(w.Builder.BuilderMode, 1);
        QVERIFY(w.CurrentBoard->Button(2, 2)->Tiles.empty());
    }

    void pickingTwiceUnpicks() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        d.Commands = {Palette::Create};
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
        ClickTile(w, 2, 3);
        ClickTile(w, 3, 3);
        // Each pick appends the tile's row and column and a comma: picking (2,3) and then (3,3)
        // gives "23,33,".
        QCOMPARE(w.Builder.GroupSelection, std::string("23,33,"));
        QVERIFY(Frame(w, 2, 3)->Selected);
        // Picking a tile again removes only its own entry and clears its frame's selection.
        ClickTile(w, 2, 3);
        QCOMPARE(w.Builder.GroupSelection, std::string("33,"));
        QVERIFY(!Frame(w, 2, 3)->Selected);
        ClickTile(w, 3, 3);
        // Unpicking the last tile gives back "#", not an empty selection.
        QCOMPARE(w.Builder.GroupSelection, std::string("#"));
    }

    void hoverTexts() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        Compose(f, d, w, 1, 1, {{1, 1}, {1, 2}, {2, 2}});
        // Enter and Leave are sent directly with sendEvent, so the hints change without any real
        // mouse movement.
        const auto hover = [](QWidget* control, bool enter) {
            QEnterEvent entering(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QEvent leaving(QEvent::Leave);
            QApplication::sendEvent(control, enter ? static_cast<QEvent*>(&entering) : &leaving);
        };
        const auto shown = [&] { return w.StatusPanel0->text().toStdString(); };
        hover(f.ButtonControl(2, 2), true);
        // Button (2,2) holds no group yet, so the building hint is shown.
        QCOMPARE(shown(), Cat::BLDHINT);
        hover(f.ButtonControl(2, 2), false);
        hover(f.ButtonControl(1, 1), true);
        QCOMPARE(shown(), Cat::EDITHINT);
        // (2,2) is one of the cells of the group at (1,1), so hovering that group's button sinks
        // its frame.
        QCOMPARE(Frame(w, 2, 2)->Style(), TBevelStyle::Lowered);  // its cells sink
        hover(f.ButtonControl(1, 1), false);
        QCOMPARE(Frame(w, 2, 2)->Style(), TBevelStyle::Raised);

        d.Commands = {Palette::Create};
        TGameFixture::Click(f.ButtonControl(3, 3), Qt::LeftButton);
        hover(f.ButtonControl(3, 3), true);
        // The button being composed shows the completion hint; any other button shows the creation
        // hint.
        QCOMPARE(shown(), Cat::COMPHINT);
        hover(f.ButtonControl(3, 3), false);
        hover(f.ButtonControl(2, 2), true);
        QCOMPARE(shown(), Cat::CREHINT);
        hover(f.ButtonControl(2, 2), false);
        hover(Frame(w, 4, 4)->Image, true);
        // Hovering a tile's image shows the selection hint, and leaving it brings the creation
        // hint back.
        QCOMPARE(shown(), Cat::SELHINT);
        hover(Frame(w, 4, 4)->Image, false);
        QCOMPARE(shown(), Cat::CREHINT);
    }

    void onlyTheComposedButtonAnswers() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        d.Commands = {Palette::Create};
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
        TGameFixture::Click(f.ButtonControl(1, 1), Qt::LeftButton);
        TGameFixture::Click(f.ButtonControl(3, 4), Qt::LeftButton);
        // Clicks on buttons other than the one being composed open no palette: only one palette
        // was ever opened.
        QCOMPARE(d.PaletteModes.size(), std::size_t(1));
        QVERIFY(f.ButtonControl(1, 1)->Locked);
        QVERIFY(!f.ButtonControl(2, 2)->Locked);
        QCOMPARE(w.Builder.BuilderMode, 2);
        // Tiles clicked outside composing are ignored.
        d.Commands = {Palette::None};
        TGameFixture::Click(f.ButtonControl(2, 2), Qt::LeftButton);
        QCOMPARE(d.PaletteModes.back(), int(Palette::DeleteMode));
        QCOMPARE(w.Builder.BuilderMode, 2);
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::CREHINT));
    }

    void savedRingOrderIsThePickingOrder() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        // The tiles are picked out of reading order: (2,3), (2,2), (3,2), (3,3).
        Compose(f, d, w, 2, 2, {{2, 3}, {2, 2}, {3, 2}, {3, 3}});
        QCOMPARE(d.PaletteModes.back(), int(Palette::CompleteMode));
        QCOMPARE(w.CurrentBoard->Button(2, 2)->Tiles.size(), std::size_t(4));
        QVERIFY(!Frame(w, 2, 3)->Selected);
        w.GameItemClick();
        QVERIFY(w.SavePuzzleItem->isEnabled());

        w.SavePuzzleItemClick();
        // "9_1" holds category and name joined by "~", and "9_1_22" holds the group of button
        // (2,2) in the order its tiles were picked.
        QCOMPARE(f.Stored("9_1"), std::string("Nature~Sunset"));
        QCOMPARE(f.Stored("9_1_22"), std::string("23,22,32,33"));
        // A successful save leaves the builder and the game goes idle.
        QCOMPARE(w.Builder.BuilderMode, 0);
        QVERIFY(View::GameIdle);
        const QStringList items = PuzzleItems(w);
        QCOMPARE(items.size(), 25);  // 8 built-in puzzles at 3 sizes, and the new one
        QVERIFY(items.contains(QStringLiteral("PZ_9_1")));
        QVERIFY(f.Messages.empty());
        // The saved puzzle plays: its one group turns its four cells.
        w.NewGameItemClick();
        QVERIFY(!View::GameIdle);
        // Only buttons that own a group become controls: (2,2) exists, (1,1) does not.
        QVERIFY(f.ButtonControl(2, 2) && !f.ButtonControl(1, 1));
    }

    void aFailedSaveKeepsTheWork() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        Compose(f, d, w, 2, 2, {{2, 2}, {2, 3}, {3, 3}});
        // Every step the store reports is failed, so the save cannot be completed.
        StoreFaults::FailStep = [](const char*) { return true; };  // a full disk
        w.SavePuzzleItemClick();
        StoreFaults::FailStep = nullptr;
        QCOMPARE(f.Messages.size(), std::size_t(1));
        QCOMPARE(f.Messages[0].Kind, int(Msg::Error));
        QVERIFY(f.Messages[0].Text.startsWith(QStringLiteral("Your changes could not be saved")));
        // The builder stays open with all three tiles of the group still in place.
        QCOMPARE(w.Builder.BuilderMode, 1);
        QCOMPARE(w.CurrentBoard->Button(2, 2)->Tiles.size(), std::size_t(3));
        QCOMPARE(f.Stored("9_1"), std::string());
        // Dropping now must not let a later write file the board after all.
        QCOMPARE(Cat::Store->ReadString("9_1"), std::string());
        // Once the disk has room again, Save files it.
        w.SavePuzzleItemClick();
        // With FailStep cleared, the same work is saved in picking order and the builder closes.
        QCOMPARE(f.Stored("9_1_22"), std::string("22,23,33"));
        QCOMPARE(w.Builder.BuilderMode, 0);
    }

    // A refused command puts the store back as it was; the zero-byte guard
    // must survive that, or closing the game writes the cut file.
    void aCutDataFileSurvivesRefusedCommandsAndClosing() {
        // Each command runs against a fresh fixture and a freshly cut data file.
        for (const char* command : {"save", "import"}) {
            TGameFixture f;
            TBuilderDriver d;
            const QByteArray cut = CutDataFile(f);
            QVERIFY(!cut.isEmpty());
            TPuz1& w = f.Start();
            // A nonzero line shows that the store noticed the entry holding the zero byte.
            QVERIFY(Cat::Store->ZeroByteLine() != 0);
            if (std::string(command) == "save") {
                d.Entries.push_back({QStringLiteral("nature"), QStringLiteral("sunset"), 0});
                w.CreatePuzzleItemClick();
                Compose(f, d, w, 2, 2, {{2, 2}, {2, 3}, {3, 3}});
                w.SavePuzzleItemClick();
            } else {
                const QString file = f.Dir.filePath(QStringLiteral("one.zelpuzzle"));
                QFile out(file);
                QVERIFY(out.open(QIODevice::WriteOnly));
                // The last line gives a button followed by the cells of its group.
                out.write("Zelmorant puzzle 1\nCategory: A\nName: B\nLevel: 4x6\n2,2: 2,2 2,3 3,3\n");
                out.close();
                // The file chooser returns this file at once; it is restored afterwards so later
                // code sees the default chooser.
                Platform::ChooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
                    return file;
                };
                w.ImportPuzzleItemClick();
                Platform::ChooseOpenFile = Platform::DefaultChooseOpenFile;
            }
            // Both commands are expected to end with an error message.
            QVERIFY2(!f.Messages.empty() && f.Messages.back().Kind == int(Msg::Error), command);
            // Yes answers any question asked while closing, so the close goes ahead.
            f.AnswerYes = true;
            w.close();
            f.Stop();
            QFile file(f.DataFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The file must be exactly as it was after the cut, byte for byte.
            QVERIFY2(file.readAll() == cut, command);
        }
    }

    void editKeepsTheGroupsAndDropAsks() {
        TGameFixture f;
        // LASTPUZZLE and LASTLEVEL make the game start on puzzle 9 at level 2, which Edit then
        // opens.
        f.Set({{"9_2", "Nature~Sunset"}, {"9_2_33", "33,34,44,43"}, {"LASTPUZZLE", "9"}, {"LASTLEVEL", "2"}});
        TBuilderDriver d;
        TPuz1& w = f.Start();
        w.EditPuzzleItemClick();
        QCOMPARE(w.Builder.BuilderMode, 1);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("Edt"));
        QCOMPARE(w.Builder.PuzzleName, std::string("Sunset"));
        QCOMPARE(w.CurrentBoard->Button(3, 3)->Tiles.size(), std::size_t(4));
        // Unchanged: Drop leaves at once, back to the puzzle shown before.
        w.DropPuzzleItemClick();
        QVERIFY(f.Messages.empty());
        QCOMPARE(w.Builder.BuilderMode, 0);

        w.EditPuzzleItemClick();
        d.Commands = {Palette::Delete};
        TGameFixture::Click(f.ButtonControl(3, 3), Qt::LeftButton);
        QVERIFY(w.CurrentBoard->Button(3, 3)->Tiles.empty());
        // Answering no to the drop question keeps the builder open with the edit in place.
        f.AnswerYes = false;
        w.DropPuzzleItemClick();
        QCOMPARE(MessagesWith(f, Cat::DROPBUILDER), 1);
        QCOMPARE(w.Builder.BuilderMode, 1);
        f.AnswerYes = true;
        w.DropPuzzleItemClick();
        QCOMPARE(w.Builder.BuilderMode, 0);
        // Dropping discards the edit, so the stored group is unchanged.
        QCOMPARE(f.Stored("9_2_33"), std::string("33,34,44,43"));
        QCOMPARE(Levels::CurrentPuzzle, 9);
    }

    void closingWithUnsavedWorkAsks() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        Compose(f, d, w, 1, 1, {{1, 1}, {2, 1}, {2, 2}});
        f.AnswerYes = false;
        // close returns false when the player refuses to drop the work.
        QVERIFY(!w.close());
        QCOMPARE(MessagesWith(f, Cat::DROPBUILDER), 1);
        w.SelectPuzzleItem(PuzzleItem(w, QStringLiteral("PZ_2_1")));
        w.NewGameItemClick();
        // Choosing another puzzle and starting a new game each ask again, bringing the count from
        // 1 to 3.
        QCOMPARE(MessagesWith(f, Cat::DROPBUILDER), 3);
        QCOMPARE(w.Builder.BuilderMode, 1);
        QCOMPARE(w.CurrentBoard->Button(1, 1)->Tiles.size(), std::size_t(3));
    }

    void deletingLevel2KeepsLevels1And3() {
        TGameFixture f;
        f.Set({{"9_1", "Nature~Sunset"}, {"9_1_11", "11,12,22,21"}, {"9_2", "Nature~Sunset"},
               {"9_2_11", "11,12,22,21"}, {"9_3", "Nature~Sunset"}, {"9_3_11", "11,12,22,21"}});
        TPuz1& w = f.Start();
        // Triggering the menu item selects level 2 of puzzle 9.
        PuzzleItem(w, QStringLiteral("PZ_9_2"))->trigger();
        QCOMPARE(Levels::CurrentLevel, 2);
        f.AnswerYes = false;
        w.DeletePuzzleItemClick();
        QVERIFY(PuzzleItem(w, QStringLiteral("PZ_9_2")));
        f.AnswerYes = true;
        w.DeletePuzzleItemClick();
        // The question is asked for both attempts; only the second, answered yes, deletes.
        QCOMPARE(MessagesWith(f, Cat::DELBLDTXT), 2);
        QVERIFY(PuzzleItem(w, QStringLiteral("PZ_9_1")) && PuzzleItem(w, QStringLiteral("PZ_9_3")));
        QVERIFY(!PuzzleItem(w, QStringLiteral("PZ_9_2")));
        QCOMPARE(f.Stored("9_2"), std::string());
        QCOMPARE(f.Stored("9_2_11"), std::string());
        QCOMPARE(f.Stored("9_3_11"), std::string("11,12,22,21"));
        // After the delete, play moves to puzzle 1, a built-in puzzle, so Delete is disabled.
        QCOMPARE(Levels::CurrentPuzzle, 1);
        QVERIFY(!w.DeletePuzzleItem->isEnabled());
    }

    void renamingIntoAnotherPuzzlesNumber() {
        TGameFixture f;
        f.Set({{"9_1", "Nature~Sunset"}, {"9_1_11", "11,12,22,21"}, {"10_2", "Sea~Wave"},
               {"LASTPUZZLE", "9"}, {"LASTLEVEL", "1"}});
        TBuilderDriver d;
        TPuz1& w = f.Start();
        // Sea/Wave already exists as puzzle 10 at level 2, so the 4x6 level of puzzle 9 moves
        // there as level 1.
        d.Entries.push_back({QStringLiteral("Sea"), QStringLiteral("wave"), 0});
        w.RenamePuzzleItemClick();
        QCOMPARE(d.PrefsTitles.back(), QStringLiteral("Rename the puzzle"));
        QCOMPARE(f.Stored("10_1"), std::string("Sea~Wave"));
        QCOMPARE(f.Stored("10_1_11"), std::string("11,12,22,21"));
        // The old entries are removed once the board has moved.
        QCOMPARE(f.Stored("9_1"), std::string());
        QCOMPARE(Levels::CurrentPuzzle, 10);
        // The title shows the new name and the board size.
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelmorant [Wave 4x6]"));
        QVERIFY(PuzzleItem(w, QStringLiteral("PZ_10_1")) && !PuzzleItem(w, QStringLiteral("PZ_9_1")));
    }

    void renamingOntoALevelThatExistsIsRefused() {
        TGameFixture f;
        // Puzzle 10 holds a 4x6 board under another name (an older file).
        f.Set({{"9_1", "Nature~Sunset"}, {"9_1_11", "11,12,22,21"}, {"10_1", "Sea~Other"},
               {"10_2", "Sea~Wave"}, {"LASTPUZZLE", "9"}, {"LASTLEVEL", "1"}});
        TBuilderDriver d;
        TPuz1& w = f.Start();
        d.Entries.push_back({QStringLiteral("Sea"), QStringLiteral("Wave"), 0});
        w.RenamePuzzleItemClick();
        // Level 1 of puzzle 10 is already taken, so the rename is refused and neither puzzle
        // changes.
        QCOMPARE(MessagesWith(f, Cat::RENTAKENMSG), 1);
        QCOMPARE(f.Stored("9_1"), std::string("Nature~Sunset"));
        QCOMPARE(f.Stored("10_1"), std::string("Sea~Other"));
        QCOMPARE(Levels::CurrentPuzzle, 9);
    }

    void createRefusedWhenEveryNumberIsTaken() {
        TGameFixture f;
        std::map<std::string, std::string> full;
        // One entry for each number from 9 to 100 leaves none of those numbers free.
        for (int n = 9; n <= 100; ++n) full[std::to_string(n) + "_2"] = "Full~Board" + std::to_string(n);
        f.Set(full);
        TBuilderDriver d;
        TPuz1& w = f.Start();
        d.Entries.push_back({QStringLiteral("Other"), QStringLiteral("Thing"), 0});
        w.CreatePuzzleItemClick();
        QCOMPARE(MessagesWith(f, Cat::PZLFULLMSG), 1);
        // The builder never opens, and play stays on puzzle 1.
        QCOMPARE(w.Builder.BuilderMode, 0);
        QCOMPARE(Levels::CurrentPuzzle, 1);
    }

    void aPuzzleThatCannotBeMixedStaysIdle() {
        TGameFixture f;
        // One group, all in row 1: no turn ever takes a cell out of its row.
        f.Set({{"9_1", "Nature~Flat"}, {"9_1_12", "11,12,13"}, {"LASTPUZZLE", "9"}, {"LASTLEVEL", "1"}});
        TPuz1& w = f.Start();
        w.NewGameItemClick();
        // New game shows the message and leaves the game idle with its buttons locked.
        QCOMPARE(MessagesWith(f, Cat::NOMIXMSG), 1);
        QVERIFY(View::GameIdle);
        QVERIFY(f.ButtonControl(1, 2)->Locked);
        QCOMPARE(w.StatusPanel0->text(), QString::fromStdString(Cat::NEWGAMHINT));
        // No game in play: nothing more is asked, not even at close.
        w.NewGameItemClick();
        // With no game in play, closing succeeds and asks nothing.
        QVERIFY(w.close());
        QCOMPARE(MessagesWith(f, Cat::NEWGAMETXT), 0);
        // Two messages in all, and neither of them is the new-game question.
        QCOMPARE(f.Messages.size(), std::size_t(2));
    }

    void aSmallRingIsAlwaysMixed() {
        // One 2x2 ring never passes the mixing test; its scramble used to end
        // solved about one time in four, and the game blamed the puzzle.
        TGameFixture f;
        f.Set({{"9_1", "Nature~Ring"}, {"9_1_11", "11,12,22,21"}, {"LASTPUZZLE", "9"}, {"LASTLEVEL", "1"}});
        TPuz1& w = f.Start();
        // Each fixed seed gives a different scramble; every one must leave play running on an
        // unsolved board.
        for (int seed = 1; seed <= 12; ++seed) {
            Rnd::SetFixedSeed(seed);
            w.NewGameItemClick();
            QVERIFY2(!View::GameIdle, qPrintable(QStringLiteral("seed %1").arg(seed)));
            QVERIFY(!w.CurrentBoard->IsSolved());
        }
        QCOMPARE(MessagesWith(f, Cat::NOMIXMSG), 0);
    }

    void savingAPuzzleThatCannotBeMixedWarns() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        Compose(f, d, w, 1, 1, {{1, 1}, {1, 2}, {1, 3}});
        f.AnswerYes = false;
        // Answering no to the warning keeps the builder open and stores nothing.
        w.SavePuzzleItemClick();
        QCOMPARE(MessagesWith(f, Cat::NOMIXSAVEMSG), 1);
        QCOMPARE(w.Builder.BuilderMode, 1);
        QCOMPARE(f.Stored("9_1"), std::string());
        f.AnswerYes = true;
        w.SavePuzzleItemClick();
        // Answering yes stores the group even though it can never be mixed.
        QCOMPARE(f.Stored("9_1_11"), std::string("11,12,13"));
        QCOMPARE(w.Builder.BuilderMode, 0);
    }

    void buildSaveExportDeleteImportAndSolve() {
        TGameFixture f;
        TBuilderDriver d;
        TPuz1& w = StartBuilder(f, d);
        Compose(f, d, w, 2, 3, {{2, 3}, {2, 4}, {3, 4}, {3, 3}});
        w.SavePuzzleItemClick();
        QCOMPARE(Levels::CurrentPuzzle, 9);

        // The name has no extension; export adds ".zelpuzzle", which is what the check below looks
        // for.
        const QString file = f.Dir.filePath(QStringLiteral("sunset"));
        Platform::ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return file; };
        w.ExportPuzzleItemClick();
        Platform::ChooseSaveFile = Platform::DefaultChooseSaveFile;
        QVERIFY(QFile::exists(file + QStringLiteral(".zelpuzzle")));
        QCOMPARE(f.Messages.back().Kind, int(Msg::Information));

        // Delete removes level 1 of puzzle 9, so the import that follows has to file it again.
        w.DeletePuzzleItemClick();
        QVERIFY(!PuzzleItem(w, QStringLiteral("PZ_9_1")));

        Platform::ChooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            return file + QStringLiteral(".zelpuzzle");
        };
        w.ImportPuzzleItemClick();
        Platform::ChooseOpenFile = Platform::DefaultChooseOpenFile;
        QCOMPARE(f.Messages.back().Kind, int(Msg::Information));
        // The imported group comes back in the order its tiles were picked.
        QCOMPARE(f.Stored("9_1_23"), std::string("23,24,34,33"));

        PuzzleItem(w, QStringLiteral("PZ_9_1"))->trigger();
        w.NewGameItemClick();
        QVERIFY(!View::GameIdle);
        QVERIFY(!w.CurrentBoard->IsSolved());
        // The one group of four cells: at most three turns back bring it home.
        for (int turn = 0; turn < 4 && !w.CurrentBoard->IsSolved(); ++turn)
            TGameFixture::Click(f.ButtonControl(2, 3), Qt::LeftButton);
        QVERIFY(w.CurrentBoard->IsSolved());
        // QTRY_VERIFY keeps polling until the success text appears.
        QTRY_VERIFY(!f.SuccessText().isEmpty());
        // The win is recorded under puzzle 9, level 1.
        QCOMPARE(Records::Read(*Cat::Store, {9, 1, ""}).Won, 1);
    }

    void noBuilderInPictureGames() {
        TGameFixture f;
        // 4 rows and 6 columns plus their ring make 6 by 8 pieces: 8 × 44 = 352 wide and 6 × 44 =
        // 264 high.
        QImage picture(352, 264, QImage::Format_RGB32);  // a 4x6 board and its ring of 44-pixel pieces
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(f.Dir.filePath(QStringLiteral("harbour.bmp"))));
        // JIG and JIGNAME make the game start in picture mode with this file.
        f.Set({{"JIG", "harbour.bmp"}, {"JIGNAME", "Harbour"}});
        TBuilderDriver d;
        TPuz1& w = f.Start();
        QVERIFY(Levels::PictureMode);
        for (QAction* item : {w.CreatePuzzleItem, w.EditPuzzleItem, w.SavePuzzleItem, w.ExportPuzzleItem,
                              w.ImportPuzzleItem})
            QVERIFY2(!item->isVisible(), qPrintable(item->objectName()));
        int chooserShown = 0;
        Platform::ChooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            ++chooserShown;
            return QString();
        };
        w.CreatePuzzleItemClick();
        w.ImportPuzzleItemClick();
        Platform::ChooseOpenFile = Platform::DefaultChooseOpenFile;
        // The hidden items do nothing even when their handlers are called: no chooser and no
        // preferences dialog appear.
        QCOMPARE(chooserShown, 0);
        QVERIFY(d.PrefsTitles.empty());
        QCOMPARE(w.Builder.BuilderMode, 0);
    }

    void importInReadOnlyPlayKeepsNothing() {
        TGameFixture f;
        TPuz1& w = f.Start();
        // With the store read-only, import stops before asking for a file.
        Cat::Store->SetReadOnly(true);
        int chooserShown = 0;
        Platform::ChooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            ++chooserShown;
            return QString();
        };
        w.ImportPuzzleItemClick();
        Platform::ChooseOpenFile = Platform::DefaultChooseOpenFile;
        QCOMPARE(chooserShown, 0);
        QCOMPARE(f.Messages.size(), std::size_t(1));
        QCOMPARE(f.Messages[0].Text, QString::fromStdString(Cat::KEEPNONEMSG));
    }

    void importRefusesAMalformedFile() {
        TGameFixture f;
        TPuz1& w = f.Start();
        const QString file = f.Dir.filePath(QStringLiteral("bad.zelpuzzle"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The group lists cell 9,9, which is off a 4x6 board; the line naming it is the fifth line
        // of the file.
        out.write("Zelmorant puzzle 1\nCategory: A\nName: B\nLevel: 4x6\n1,1: 1,1 9,9\n");
        out.close();
        Platform::ChooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&) { return file; };
        w.ImportPuzzleItemClick();
        Platform::ChooseOpenFile = Platform::DefaultChooseOpenFile;
        QCOMPARE(f.Messages.size(), std::size_t(1));
        QCOMPARE(f.Messages[0].Kind, int(Msg::Error));
        QVERIFY(f.Messages[0].Text.contains(QStringLiteral("line 5")));
        // A refused import stores nothing.
        QCOMPARE(f.Stored("9_1"), std::string());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include is
// needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(BuilderTest)
#include "builder_test.moc"
