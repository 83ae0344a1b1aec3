// The picture game through the real main window: the picture cut into the
// board's pieces and its ring, the caption and menu of picture mode, the
// select-game dialog reached from the menu, success only when every piece is
// home, and swap play that ends when a drop solves the board.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "data/picture_library.h"
#include "dialogs/add_picture_dialog.h"
#include "dialogs/jigs_dialog.h"
#include "view/qt_text.h"
#include "game_fixture.h"

namespace {

constexpr int Piece = 44;

struct TPictureGame {
    const char* File;
    const char* Name;
    int Level;
};

const TPictureGame Harbour{"harbour.bmp", "Harbour 4x6", 1};
const TPictureGame StillLife{"still_life.bmp", "Still life 6x6", 2};
const TPictureGame Balloons{"balloons.bmp", "Balloons 6x8", 3};

std::map<std::string, std::string> PictureKeys(const TPictureGame& game, bool grid) {
    return {{"JIG", game.File},
            {"JIGNAME", game.Name},
            {"JIGGRID", grid ? "1" : "0"},
            {"LASTPUZZLE", "1"},
            {"LASTLEVEL", std::to_string(game.Level)},
            {"PIC1", "Harbour~1~harbour.bmp"},
            {"PIC2", "Still life~2~still_life.bmp"},
            {"PIC3", "Balloons~3~balloons.bmp"}};
}

// Where a control's piece belongs in the picture, counted in pieces: board
// pictures are named after their cell, surround icons after their side.
bool PieceOf(const QWidget* control, int rows, int cols, QPoint& piece) {
    const QString name = control->objectName();
    int a = 0, b = 0;
    if (name.startsWith(QStringLiteral("I_")) && View::PositionOfControl(control, a, b)) {
        piece = {b, a};
        return true;
    }
    const QStringList words = name.split(u'_');
    if (words.size() != 2 || words[0].size() != 2 || words[0][0] != u'H') return false;
    const int n = words[1].toInt();
    switch (words[0][1].unicode()) {
    case 'L': piece = {0, n}; return true;
    case 'R': piece = {cols + 1, n}; return true;
    case 'T': piece = {n - 1, 0}; return true;
    case 'B': piece = {n - 1, rows + 1}; return true;
    default: return false;
    }
}

TCustImg* Picture(const TPuz1& w, int row, int col) {
    return w.BoardPanel->findChild<TCustImg*>(View::PictureName(row, col));
}

// Answers the next modal dialog with act, once it is open.
void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) act(modal);
    });
}

}  // namespace

class PictureGameTest : public QObject {
    Q_OBJECT

private slots:
    void piecesAndRingCoverThePicture_data();
    void piecesAndRingCoverThePicture();
    void windowShowsTheWholePicture();
    void pictureModeMenuAndCaption();
    void selectGameFromTheMenu();
    void cancelledSelectionChangesNothing();
    void missingPictureGivesWayToOneThatPlays_data();
    void missingPictureGivesWayToOneThatPlays();
    void withNoPictureTheGameStaysAPictureGame();
    void pastedNameWithItsLineBreakIsRefused();
    void successOnlyWhenEveryPieceIsHome();
    void swapPlayEndsWithTheSolvingDrop();
    void demonstrationTurnsThePieces();
    void swapHighlightShowsOnThePieces();
};

void PictureGameTest::piecesAndRingCoverThePicture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("grid");
    for (const TPictureGame* game : {&Harbour, &StillLife, &Balloons})
        for (bool grid : {false, true})
            QTest::addRow("%s %s", game->Name, grid ? "grid" : "no grid")
                << QString::fromLatin1(game->File) << game->Level << grid;
}

void PictureGameTest::piecesAndRingCoverThePicture() {
    QFETCH(QString, file);
    QFETCH(int, level);
    QFETCH(bool, grid);
    TGameFixture f;
    const QByteArray fileName = file.toLocal8Bit();  // the game keeps a pointer into it
    const TPictureGame game{fileName.constData(), "Picture", level};
    f.Set(PictureKeys(game, grid));
    TPuz1& w = f.Start();
    QVERIFY(Levels::PictureMode);
    QCOMPARE(View::CellSize, grid ? 45 : 44);
    // With the grid a one-pixel gap lies between neighbouring pieces.
    QCOMPARE(Picture(w, 1, 2)->x() - Picture(w, 1, 1)->x(), grid ? 45 : 44);
    QCOMPARE(Picture(w, 2, 1)->y() - Picture(w, 1, 1)->y(), grid ? 45 : 44);
    const QImage source = QImage(file).convertToFormat(QImage::Format_RGB32);
    const int rows = w.CurrentBoard->Rows;
    const int cols = w.CurrentBoard->Cols;
    QCOMPARE(source.size(), QSize((cols + 2) * Piece, (rows + 2) * Piece));

    // Every piece shown anywhere in the window, pasted where it belongs.
    QImage rebuilt(source.size(), QImage::Format_RGB32);
    rebuilt.fill(Qt::black);
    std::vector<int> covered(static_cast<std::size_t>((rows + 2) * (cols + 2)), 0);
    for (TCustImg* control : w.MMP->findChildren<TCustImg*>()) {
        QPoint piece;
        QVERIFY2(PieceOf(control, rows, cols, piece), qPrintable(control->objectName()));
        QCOMPARE(control->size(), QSize(Piece, Piece));
        ++covered[static_cast<std::size_t>(piece.y() * (cols + 2) + piece.x())];
        QPainter painter(&rebuilt);
        painter.drawPixmap(piece * Piece, control->pixmap());
    }
    for (int count : covered) QCOMPARE(count, 1);
    QCOMPARE(rebuilt, source);
}

void PictureGameTest::windowShowsTheWholePicture() {
    // Without a grid the pieces meet: the board and its ring on screen are the
    // picture itself, to its last pixel.
    TGameFixture f;
    f.Set(PictureKeys(Balloons, false));
    TPuz1& w = f.Start();
    const QImage shown = w.MMP->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage source = QImage(QString::fromLatin1(Balloons.File)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, source);
}

void PictureGameTest::pictureModeMenuAndCaption() {
    TGameFixture f;
    f.Set(PictureKeys(Balloons, true));
    TPuz1& w = f.Start();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zelmorant [Balloons 6x8, normal]"));
    for (QAction* item : {w.CreatePuzzleItem, w.DeletePuzzleItem, w.EditPuzzleItem, w.DropPuzzleItem,
                          w.RenamePuzzleItem, w.SavePuzzleItem, w.N9})
        QVERIFY2(!item->isVisible(), qPrintable(item->objectName()));
    QVERIFY(w.AddpictureItem->isVisible());
    QVERIFY(w.SelectGameItem->isVisible());
    QVERIFY(!w.SelectGameItem->menu());
    QVERIFY(w.SelectGameItem->text().endsWith(QStringLiteral("..")));
    // An idle picture board has no buttons; a game has them, in the picture set.
    QVERIFY(w.BoardPanel->findChildren<TCustBtn*>().isEmpty());
    w.NewGameItemClick();
    const QList<TCustBtn*> buttons = w.BoardPanel->findChildren<TCustBtn*>();
    QVERIFY(!buttons.isEmpty());
    QCOMPARE(buttons.front()->Normal.toImage(), ButtonImage(ButtonImageIndex(QStringLiteral("60"))).toImage());
}

void PictureGameTest::selectGameFromTheMenu() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    f.Set({{"LASTGAME", "1"}});
    TPuz1& w = f.Start();
    QCOMPARE(w.CurrentBoard->Rows, 4);
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TJigsDlg*>(modal);
        QVERIFY(dialog);
        dialog->GameBox->setCurrentIndex(dialog->GameBox->findText(QStringLiteral("Balloons 6x8")));
        dialog->DifBox->setCurrentIndex(3);
        dialog->GridCheck->setChecked(true);
        dialog->BitBtn1->click();
    });
    w.SelectGameItem->trigger();

    QVERIFY(!Game::PendingPictureChoice.Valid);
    QCOMPARE(w.CurrentBoard->Rows, 6);
    QCOMPARE(w.CurrentBoard->Cols, 8);
    QCOMPARE(Levels::CurrentPuzzle, 4);
    QCOMPARE(View::CellSize, 45);
    QCOMPARE(w.windowTitle(), QStringLiteral("Zelmorant [Balloons 6x8, very hard]"));
    QVERIFY(View::GameIdle);
    // Remembered at once, for the next start.
    QCOMPARE(f.Stored("JIG"), std::string("balloons.bmp"));
    QCOMPARE(f.Stored("JIGNAME"), std::string("Balloons 6x8"));
    QCOMPARE(f.Stored("LASTPUZZLE"), std::string("4"));
    QCOMPARE(f.Stored("LASTLEVEL"), std::string("3"));
    QCOMPARE(f.Stored("JIGGRID"), std::string("1"));
}

void PictureGameTest::cancelledSelectionChangesNothing() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    TPuz1& w = f.Start();
    const TBoard* board = w.CurrentBoard.get();
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    w.SelectGameItemClick();
    QCOMPARE(w.CurrentBoard.get(), board);
    QVERIFY(!Game::PendingPictureChoice.Valid);
    QCOMPARE(Cat::JIG, std::string("harbour.bmp"));
}

void PictureGameTest::missingPictureGivesWayToOneThatPlays_data() {
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QString>("played");
    QTest::addColumn<int>("rows");
    // Harbour is 4x6: another 4x6 picture comes first, even after others.
    QTest::newRow("same board size first") << QStringList{"harbour.bmp"} << "tulips.bmp" << 4;
    QTest::newRow("else the first that plays") << QStringList{"harbour.bmp", "tulips.bmp"} << "still_life.bmp" << 6;
}

void PictureGameTest::missingPictureGivesWayToOneThatPlays() {
    QFETCH(QStringList, gone);
    QFETCH(QString, played);
    QFETCH(int, rows);
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    f.Set({{"PIC4", "Tulip fields~1~tulips.bmp"}, {"LASTGAME", "1"}});
    for (const QString& file : gone) QVERIFY(QFile::remove(f.Dir.filePath(file)));
    TPuz1& w = f.Start();
    QVERIFY(Levels::PictureMode);
    QCOMPARE(Text(Cat::JIG), played);
    QCOMPARE(w.CurrentBoard->Rows, rows);
    QVERIFY(!w.SelectGameItem->menu());
    QVERIFY(f.Messages.empty());
    // What is played is what the next start opens.
    QVERIFY(w.close());
    QCOMPARE(Text(f.Stored("JIG")), played);
    QCOMPARE(f.Stored("LASTLEVEL"), std::to_string(w.CurrentBoard->Level));
}

void PictureGameTest::withNoPictureTheGameStaysAPictureGame() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    f.Set({{"LASTGAME", "1"}});
    const QString harbour = f.Dir.filePath(QStringLiteral("harbour.bmp"));
    const QString kept = f.Dir.filePath(QStringLiteral("kept.bin"));
    QVERIFY(QFile::rename(harbour, kept));
    for (const char* file : {"still_life.bmp", "balloons.bmp"})
        QVERIFY(QFile::remove(f.Dir.filePath(QLatin1String(file))));
    TPuz1& w = f.Start();
    QVERIFY(!Levels::PictureMode);
    // The player hears which files are wanted.
    QTRY_COMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Kind, int(Msg::Error));
    QCOMPARE(f.Messages[0].Text,
             Filled(Cat::PICNONEMSG, QStringLiteral("harbour.bmp, still_life.bmp, balloons.bmp")));
    // Select game and Add picture stay the picture game's.
    QVERIFY(w.AddpictureItem->isVisible());
    QVERIFY(w.AddpictureItem->isEnabled());
    QVERIFY(!w.SelectGameItem->menu());
    QVERIFY(w.SelectGameItem->isEnabled());
    w.NewGameItemClick();
    QCOMPARE(f.Messages.size(), std::size_t(1));  // told once, not at every game

    // The picture comes back: Select game plays it.
    QVERIFY(QFile::rename(kept, harbour));
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TJigsDlg*>(modal);
        QVERIFY(dialog);
        dialog->GameBox->setCurrentIndex(dialog->GameBox->findText(QStringLiteral("Harbour 4x6")));
        dialog->BitBtn1->click();
    });
    f.AnswerYes = true;  // abandon the symbol game in play
    w.SelectGameItem->trigger();
    QVERIFY(Levels::PictureMode);
    QCOMPARE(w.CurrentBoard->Rows, 4);
    QCOMPARE(f.Stored("JIG"), std::string("harbour.bmp"));
}

void PictureGameTest::pastedNameWithItsLineBreakIsRefused() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    TPuz1& w = f.Start();
    const QString source = f.Dir.filePath(QStringLiteral("tulips.bmp"));
    WhenModal([source](QWidget* modal) {
        auto* dialog = qobject_cast<TAddJigDlg*>(modal);
        QVERIFY(dialog);
        dialog->Edit1->setText(source);
        QGuiApplication::clipboard()->setText(QStringLiteral("Tulips\n"));
        dialog->Edit2->setFocus();
        QTest::keySequence(dialog->Edit2, QKeySequence::Paste);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    w.AddpictureItem->trigger();
    QCOMPARE(f.Messages.size(), std::size_t(1));
    QCOMPARE(f.Messages[0].Text, Text(Cat::LINEBREAKMSG));
    QCOMPARE(f.Stored("PIC4"), std::string());
    QVERIFY(QDir(f.Dir.path()).entryList({QStringLiteral("pic[0-9]*")}).isEmpty());
    // The game goes on.
    w.NewGameItemClick();
    QVERIFY(!View::GameIdle);
}

void PictureGameTest::successOnlyWhenEveryPieceIsHome() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    // Rows hold their own pieces, but two pieces of row 1 are exchanged: a
    // symbol board would be solved, a picture is not.
    TPnt* a = w.CurrentBoard->Tile(1, 1);
    TPnt* b = w.CurrentBoard->Tile(1, 2);
    for (int r = 1; r <= w.CurrentBoard->Rows; ++r)
        for (int c = 1; c <= w.CurrentBoard->Cols; ++c) {
            TPnt* cell = w.CurrentBoard->Tile(r, c);
            cell->HomeRow = r;
            cell->HomeCol = c;
            cell->Mark = r;
        }
    a->HomeCol = 2;
    b->HomeCol = 1;
    QVERIFY(!w.CurrentBoard->IsSolved());
    std::swap(a->HomeCol, b->HomeCol);
    QVERIFY(w.CurrentBoard->IsSolved());
}

void PictureGameTest::swapPlayEndsWithTheSolvingDrop() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, true));
    f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    QVERIFY(w.BoardPanel->findChildren<TCustBtn*>().isEmpty());
    TBoard& board = *w.CurrentBoard;
    QVERIFY(!board.IsSolved());
    // Drops outside the pattern are refused: (1, 1) and (2, 2) are no orthogonal neighbours.
    QVERIFY(!w.TileDragOver(Picture(w, 2, 2), Picture(w, 1, 1)));

    // Put every piece home with drops onto orthogonal neighbours, in reading
    // order: along the piece's row to its column, then up that column. Every
    // cell passed on the way still waits for its own piece.
    int drops = 0;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            int pr = 0, pc = 0;
            for (int rr = 1; rr <= board.Rows && !pr; ++rr)
                for (int cc = 1; cc <= board.Cols; ++cc)
                    if (board.Tile(rr, cc)->HomeRow == r && board.Tile(rr, cc)->HomeCol == c) pr = rr, pc = cc;
            while (pc != c || pr != r) {
                const int nr = pc != c ? pr : pr - 1;
                const int nc = pc != c ? pc + (c > pc ? 1 : -1) : pc;
                QVERIFY(!board.IsSolved());
                QVERIFY(w.TileDragOver(Picture(w, nr, nc), Picture(w, pr, pc)));
                w.TileStartDrag(Picture(w, pr, pc));
                w.TileDragDrop(Picture(w, nr, nc), Picture(w, pr, pc));
                w.TileEndDrag(Picture(w, nr, nc));
                ++drops;
                pr = nr, pc = nc;
            }
        }
    QVERIFY(board.IsSolved());
    QCOMPARE(w.StatusPanel1->text(), QString::number(drops));
    // A drop on a solved board waiting for its message is refused.
    QVERIFY(!w.TileDragOver(Picture(w, 1, 2), Picture(w, 1, 1)));
    QTRY_VERIFY(!f.SuccessText().isEmpty());
    QVERIFY(f.SuccessText().contains(QString::number(drops)));
    QVERIFY(View::GameIdle);
    QVERIFY(!Picture(w, 1, 1)->Draggable());
}

void PictureGameTest::demonstrationTurnsThePieces() {
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    TPuz1& w = f.Start();
    w.ShowDemoItemClick();
    QVERIFY(w.DemoActive);
    QVERIFY(!w.BoardPanel->findChildren<TCustBtn*>().isEmpty());
    QTRY_VERIFY(w.DemoTimer.isActive());
    QVERIFY(!w.AddpictureItem->isEnabled());

    // Every piece slides with its content: each cell shows the piece of the
    // picture that now belongs to it.
    const TBoard& board = *w.CurrentBoard;
    const auto piecesFollow = [&] {
        for (int r = 1; r <= board.Rows; ++r)
            for (int c = 1; c <= board.Cols; ++c) {
                const TPnt* cell = board.Tile(r, c);
                auto* picture = dynamic_cast<TCustImg*>(cell->Image);
                if (!picture || picture->pos() != QPoint(View::TileOffset(c), View::TileOffset(r))) return false;
                const QImage piece = CutTileImage(View::PuzzlePicture, cell->HomeCol, cell->HomeRow, Piece);
                if (picture->pixmap().toImage() != QPixmap::fromImage(piece).toImage()) return false;
            }
        return true;
    };
    int ticks = 0;
    for (; ticks < 40; ++ticks) w.DemoTimerTimer();
    QVERIFY(w.DemoActive);
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("10"));
    QVERIFY(piecesFollow());
    // No frame sinks in picture mode: the pieces meet without frames.
    for (const TCustBvl* frame : w.BoardPanel->findChildren<TCustBvl*>())
        QCOMPARE(frame->Style(), TBevelStyle::Raised);

    while (w.DemoActive && ticks++ < 1000) w.DemoTimerTimer();
    QVERIFY(!w.DemoActive);
    QVERIFY(View::GameIdle);
    QVERIFY(Levels::PictureMode);
    QVERIFY(w.CurrentBoard->IsSolved());
    QVERIFY(w.BoardPanel->findChildren<TCustBtn*>().isEmpty());
    QVERIFY(w.AddpictureItem->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Zelmorant [Harbour 4x6, normal]"));
}

void PictureGameTest::swapHighlightShowsOnThePieces() {
    // The frames of picture pieces are invisible, so the pieces themselves
    // show which cells the piece under the pointer may swap with.
    TGameFixture f;
    f.Set(PictureKeys(Harbour, false));
    f.Set({{"SWAPER", "1"}, {"SWP_0", "22~12,21,23,32"}});
    TPuz1& w = f.Start();
    w.NewGameItemClick();
    TCustImg* partner = Picture(w, 2, 3);
    TCustImg* stranger = Picture(w, 4, 4);
    const QImage partnerPlain = partner->grab().toImage();
    const QImage strangerPlain = stranger->grab().toImage();
    w.TileHover(Picture(w, 2, 2), true);
    QVERIFY(partner->grab().toImage() != partnerPlain);
    QCOMPARE(stranger->grab().toImage(), strangerPlain);
    w.TileHover(Picture(w, 2, 2), false);
    QCOMPARE(partner->grab().toImage(), partnerPlain);
}

QTEST_MAIN(PictureGameTest)
#include "picture_game_test.moc"
