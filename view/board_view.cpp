/*
 * Builds the board's widgets and the geometry they share. BuildBoardView first settles picture or
 * symbol mode, which fixes the shared TileImageSize and CellSize. It then makes a frame and a
 * picture for each marked cell, links them both ways and records them on the board's cell.
 * Rotation buttons sit on grid corners and markers are plain frames. Every control gets an object
 * name of the form letter_row_column, which PositionOfControl and the accessibility code parse
 * back into a position. Free functions delete the widgets and clear the board's pointers so none
 * dangle.
 */
#include "view/board_view.h"

#include <QFrame>

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QWidget>

#include "data/catalogue.h"
#include "data/picture_library.h"
#include "engine/levels.h"
#include "view/board_access.h"
#include "view/image_lists.h"
#include "view/picture_file.h"
#include "view/qt_text.h"

namespace View {

namespace {

// Picture mode needs a picture that loads and holds the board's pieces plus
// the surrounding ring; anything else falls back to symbols rather than
// showing a board of holes.
bool LoadPuzzlePicture(const TBoard& board) {
    // An empty picture name means symbol mode without trying to read a file.
    if (Cat::JIG.empty()) return false;
    QImage picture = PictureFile::ReadBoardPicture(QString::fromStdString(Cat::JIG), board.Rows, board.Cols);
    if (picture.isNull()) return false;
    PuzzlePicture = std::move(picture);
    return true;
}

void DecideDisplayMode(const TBoard& board) {
    // This must run before any cell is built, since cell geometry depends on the sizes set here.
    Levels::PictureMode = LoadPuzzlePicture(board);
    // The zoom scales the pieces; the grid between them stays one pixel.
    if (Levels::PictureMode) {
        TileImageSize = Zoomed(PictureTileSize);
        // With the grid on, each cell gains one pixel for the line: a 48-pixel tile gives a
        // 49-pixel cell.
        CellSize = Cat::JIGGRID ? TileImageSize + 1 : TileImageSize;
    } else {
        // Dropping the picture keeps a previous game's image from lingering in symbol mode.
        PuzzlePicture = QImage();
        TileImageSize = Zoomed(SymbolTileSize);
        CellSize = SymbolCellSize();
    }
}

QPixmap CellPicture(const TPnt& cell, int symbolSet, bool builder) {
    QPixmap picture;
    if (builder) {
        GetTileIcon(picture, QStringLiteral("30"));
    } else if (Levels::PictureMode) {
        // Cuts the tile by the cell's home row and column, so each piece shows the part of the
        // picture where it belongs, whatever cell it stands in.
        picture = PiecePixmap(CutTileImage(PuzzlePicture, cell.HomeCol, cell.HomeRow, PictureTileSize),
                              TileImageSize);
    } else {
        // The icon code is the symbol set followed by the mark less one: set 2 with mark 3 gives
        // "22".
        GetTileIcon(picture, QString::number(symbolSet) + QString::number(cell.Mark - 1));
    }
    return picture;
}

// What a screen reader says the cell holds.
QString CellContentText(const TPnt& cell, bool builder) {
    if (builder) return Text(Cat::ACCBLDCELLTXT);
    QString text = Text(Levels::PictureMode ? Cat::ACCPIECETXT : Cat::ACCSYMBOLTXT);
    // Picture mode names the piece by its home row and column; symbol mode names it by its mark.
    if (Levels::PictureMode)
        return text.replace(QStringLiteral("%1"), QString::number(cell.HomeRow))
            .replace(QStringLiteral("%2"), QString::number(cell.HomeCol));
    return text.replace(QStringLiteral("%1"), QString::number(cell.Mark));
}

// Dragging is offered only when at least one drag handler exists.
bool DragHandlersSet() {
    return DragHandlers.OnStartDrag || DragHandlers.OnDragOver || DragHandlers.OnDragDrop ||
           DragHandlers.OnEndDrag;
}

void BuildCell(TPnt& cell, QWidget* panel, int symbolSet, bool builder,
               const THoverHandler& onHover, const TPressHandler& onPress) {
    const int r = cell.Row;
    const int c = cell.Col;

    auto* frame = new TCustBvl(panel, onHover, onPress);
    frame->setObjectName(FrameName(r, c));
    frame->SetStyle(TBevelStyle::Raised);
    // One pixel short of the cell leaves a gap between neighbouring frames.
    frame->setGeometry(CellLeft(c), CellLeft(r), CellSize - 1, CellSize - 1);
    // Frames lie under every picture: a picture swapped into a cell made
    // later would otherwise sit under that cell's frame, which would take
    // its presses and drops.
    frame->lower();

    auto* picture = new TCustImg(panel, onHover);
    picture->setObjectName(PictureName(r, c));
    picture->SetTransparent(false);
    // TileOffset centres the tile in the cell: CellSize 49 and tile 48 give an offset of 0 past
    // the cell's left edge.
    picture->setGeometry(TileOffset(c), TileOffset(r), TileImageSize, TileImageSize);
    picture->OnClick = onPress;

    // Pictures can be dragged only in swap mode, while a game runs, and with handlers set.
    if (SwapMode && !GameIdle && DragHandlersSet()) {
        picture->setCursor(Qt::PointingHandCursor);
        picture->SetDragHandlers(DragHandlers);
    }

    // Picture and frame point at each other, and the board cell is given both below.
    picture->Frame = frame;
    frame->Image = picture;

    picture->setPixmap(CellPicture(cell, symbolSet, builder));
    SetCellContent(picture, CellContentText(cell, builder));
    // In picture mode the frame is a spacer so the pieces form one image; the builder and symbol
    // mode show boxes.
    frame->SetShape(Levels::PictureMode && !builder ? TBevelShape::Spacer : TBevelShape::Box);

    frame->show();
    picture->show();
    cell.Image = picture;
    cell.Frame = frame;
}

}  // namespace

// These name formats are parsed back by PositionOfControl; the P prefix is what the accessibility
// factory checks for cells.
QString ButtonName(int row, int col) { return QStringLiteral("B_%1_%2").arg(row).arg(col); }
QString FrameName(int row, int col) { return QStringLiteral("P_%1_%2").arg(row).arg(col); }
QString PictureName(int row, int col) { return QStringLiteral("I_%1_%2").arg(row).arg(col); }

int SymbolCellSize() {
    return Zoomed(Cat::Bounded("FISHSIZE", Cat::FISHSIZE));
}

int ButtonControlSize() { return Zoomed(RotationButtonSize); }

int ButtonControlLeft(int index) {
    // Centred on the grid corner: at 19 pixels, 10 before it and 9 after.
    return index * CellSize - (ButtonControlSize() + 1) / 2;
}

// Indices start at 1, so cell 1 begins at pixel 0.
int CellLeft(int index) { return (index - 1) * CellSize; }
int TileOffset(int index) { return CellLeft(index) + (CellSize - TileImageSize) / 2; }

void BuildBoardView(TBoard& board, QWidget* panel, int symbolSet, bool builder,
                    const THoverHandler& onHover, const TPressHandler& onPress) {
    InstallBoardAccessibility();
    DecideDisplayMode(board);
    // Every cell's links are cleared before holes (mark 0) are skipped, so a hole keeps no pointer
    // to an earlier board's widgets.
    for (int r = 1; r <= board.Rows; ++r) {
        for (int c = 1; c <= board.Cols; ++c) {
            TPnt* cell = board.Tile(r, c);
            if (!cell) continue;
            cell->Image = nullptr;
            cell->Frame = nullptr;
            if (cell->Mark == 0) continue;
            BuildCell(*cell, panel, symbolSet, builder, onHover, onPress);
        }
    }
}

TCustBtn* CreateButtonControl(QWidget* panel, int row, int col, const QString& imageCode,
                              const TTurnHandler& onTurn, const THoverHandler& onHover,
                              bool locked, TBtn& btn) {
    // The row and column index grid corners, so the button centres where cells row and row+1 and
    // columns col and col+1 meet.
    auto* control = new TCustBtn(panel, imageCode, ButtonControlLeft(col), ButtonControlLeft(row),
                                 onTurn, onHover);
    InstallBoardAccessibility();
    control->setObjectName(ButtonName(row, col));
    control->SetLocked(locked);
    control->show();
    btn.Control = control;
    return control;
}

void FreeButtonControls(TBoard& board) {
    // Buttons exist only on inner corners, so indices run to one less than the row and column
    // counts.
    for (int r = 1; r < board.Rows; ++r) {
        for (int c = 1; c < board.Cols; ++c) {
            TBtn* btn = board.Button(r, c);
            if (!btn || !btn->Control) continue;
            // The pointer is cleared after deletion so later passes and ButtonOfControl never
            // reach a deleted widget.
            delete btn->Control;
            btn->Control = nullptr;
        }
    }
}

void FreeCellControls(TBoard& board) {
    for (int r = 1; r <= board.Rows; ++r) {
        for (int c = 1; c <= board.Cols; ++c) {
            TPnt* cell = board.Tile(r, c);
            if (!cell) continue;
            // Both widgets are deleted and both links cleared; the frame and picture pointers on
            // each other go with them.
            delete cell->Image;
            delete cell->Frame;
            cell->Image = nullptr;
            cell->Frame = nullptr;
        }
    }
}

void SetButtonsLocked(const TBoard& board, QWidget* panel, bool locked) {
    for (int r = 1; r < board.Rows; ++r) {
        for (int c = 1; c < board.Cols; ++c) {
            // Looks each button up on the panel by name instead of through the board's button
            // records.
            auto* control =
                panel->findChild<TCustBtn*>(ButtonName(r, c), Qt::FindDirectChildrenOnly);
            if (control) control->SetLocked(locked);
        }
    }
}

bool PositionOfControl(const QObject* control, int& row, int& col) {
    if (!control) return false;
    // "B_2_4" splits into B, 2 and 4, giving row 2 and column 4; the leading letter is not
    // checked, so buttons, frames and pictures all parse.
    const QStringList words = control->objectName().split(u'_', Qt::SkipEmptyParts);
    // A name with fewer than three parts, or a non-numeric row or column, yields false.
    if (words.size() < 3) return false;
    bool rowOk = false;
    bool colOk = false;
    row = words[1].toInt(&rowOk);
    col = words[2].toInt(&colOk);
    return rowOk && colOk;
}

TBtn* ButtonOfControl(const TBoard& board, const QObject* control) {
    int row = 0;
    int col = 0;
    if (!PositionOfControl(control, row, col)) return nullptr;
    return board.Button(row, col);
}

TCustBvl* FrameOfCell(QWidget* panel, const QString& code) {
    // Each of the first two characters names one index: "35" finds P_3_5.
    if (code.size() < 2) return nullptr;
    return panel->findChild<TCustBvl*>(QStringLiteral("P_%1_%2").arg(code[0]).arg(code[1]),
                                       Qt::FindDirectChildrenOnly);
}

QFrame* NewMarker(QWidget* panel, const char* name, const QColor& colour) {
    auto* marker = new QFrame(panel);
    marker->setObjectName(QLatin1String(name));
    // The marker lets mouse events through to the cells under it and stays hidden until a caller
    // places and shows it.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->setStyleSheet(QStringLiteral("QFrame { border: 3px solid %1; border-radius: 6px; background: transparent; }")
                              .arg(colour.name()));
    marker->hide();
    return marker;
}

}  // namespace View
