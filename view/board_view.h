#pragma once
// The on-screen board: a frame and a picture for every cell and a rotation
// button control on the grid corner of every button with a group. Controls are
// named from their grid position ("P_r_c" frames, "I_r_c" pictures, "B_r_c"
// buttons) so a handler that only receives a control finds its cell or button
// again.

#include <QColor>
#include <QImage>
#include <QString>

#include "view/custom_controls.h"

class QFrame;
class QObject;
class QWidget;
class TBoard;
class TBtn;

namespace View {

// Pitch of one cell in pixels: FISHSIZE for symbol boards, 44 or 45 for
// picture boards, times the board's zoom (set by every build).
inline int CellSize = 40;
// Side of the picture shown in a cell: 32 for symbols, 44 for picture pieces,
// times the board's zoom.
inline int TileImageSize = 32;
// Swap play (catalogue flag SWAPER): tiles are dragged instead of turned.
inline bool SwapMode = false;
// No scrambled game is in play; buttons are created locked.
inline bool GameIdle = true;
// The whole picture of a picture game.
inline QImage PuzzlePicture;
// Installed on every tile picture of a swap game; the main window sets them
// before each build.
inline TDragHandlers DragHandlers;

inline constexpr int SymbolTileSize = 32;
inline constexpr int PictureTileSize = 44;
// The cell pitch of symbol boards: FISHSIZE, or its fallback when it lies
// outside the range of Cat::NumberRanges, at the board's zoom.
int SymbolCellSize();
// Side of a rotation button control at the zoom, and its left (or top) for
// the grid corner after cell index.
int ButtonControlSize();
int ButtonControlLeft(int index);

// Creates the frames and pictures of every cell of board in panel and decides
// the display mode (Levels::PictureMode, CellSize, TileImageSize,
// PuzzlePicture). The previous board's controls must be gone already.
// symbolSet is the style code 0..3; builder shows every cell with the builder
// symbol. onHover goes to every frame and picture, onPress is the frames'
// press and the pictures' click handler.
void BuildBoardView(TBoard& board, QWidget* panel, int symbolSet, bool builder,
                    const THoverHandler& onHover, const TPressHandler& onPress);

// The rotation button control of btn at (row, col), named "B_row_col", stored
// in btn.Control.
TCustBtn* CreateButtonControl(QWidget* panel, int row, int col, const QString& imageCode,
                              const TTurnHandler& onTurn, const THoverHandler& onHover,
                              bool locked, TBtn& btn);

// Deletes every button control of the board and forgets it.
void FreeButtonControls(TBoard& board);
// Deletes the frame and picture of every cell and forgets them; the board
// keeps its contents, so BuildBoardView shows it again as it was.
void FreeCellControls(TBoard& board);

// Locks or unlocks every rotation button control found in panel.
void SetButtonsLocked(const TBoard& board, QWidget* panel, bool locked);

// The board's button behind a control named "<letter>_row_col"; null for
// anything else.
TBtn* ButtonOfControl(const TBoard& board, const QObject* control);

// Row and column of a control named "<letter>_row_col"; false when the name
// does not read so.
bool PositionOfControl(const QObject* control, int& row, int& col);

// The frame of the cell whose code is a row digit and a column digit ("23").
TCustBvl* FrameOfCell(QWidget* panel, const QString& code);

// Left (or top) of the cell with 1-based index, and of the picture inside it.
int CellLeft(int index);
int TileOffset(int index);

// A hidden coloured frame in panel that marks a control (the keyboard's
// cursor, a hinted piece); the pointer passes through it.
QFrame* NewMarker(QWidget* panel, const char* name, const QColor& colour);

// Control names.
QString ButtonName(int row, int col);
QString FrameName(int row, int col);
QString PictureName(int row, int col);

}  // namespace View
