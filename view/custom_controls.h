#pragma once
// The six small controls of the board. Each reports the pointer entering and
// leaving it to a handler its owner passes in; the rotation button TCustBtn
// also shows four state pictures and reports a completed click with the
// mouse button used.
//
// Ownership: Qt parents every control to the widget passed in. Cell pictures
// and frames are in addition owned by the board (through TBoardControl),
// which deletes them; deleting a child widget detaches it from its parent, so
// discard the board before the panel that holds its controls.

#include <QBrush>
#include <QFrame>
#include <QLabel>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "engine/cells.h"

class QDrag;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEnterEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;

// Entered is true when the pointer enters the sender, false when it leaves.
using THoverHandler = std::function<void(QWidget* sender, bool entered)>;
using TPressHandler = std::function<void(QWidget* sender)>;
using TTurnHandler = std::function<void(QWidget* sender, Qt::MouseButton button)>;

inline constexpr int RotationButtonSize = 19;

// The rotation button: a picture with Normal, Hot, DownLeft and DownRight
// states. A turn is reported on release over the same control, with the button
// released; the middle button never turns, and leaving the control drops a
// pending press.
class TCustBtn : public QWidget, public TBoardControl {
    Q_OBJECT
public:
    // The pictures come from the Buttons list by imageCode (a set code such as
    // "50"); the control is placed at (left, top), 19 x 19.
    TCustBtn(QWidget* owner, const QString& imageCode, int left, int top, TTurnHandler onTurn,
             THoverHandler onHover);

    // Reloads the pictures, sets Locked and both handlers, shows Normal.
    void SetImages(const QString& imageCode, bool locked, TTurnHandler onTurn,
                   THoverHandler onHover);
    // Sets Locked with its cursor: the arrow when locked, the hand otherwise.
    void SetLocked(bool locked);
    // The picture of a press (down) or release for button; false when the
    // button is not accepted (middle, or right while LeftOnly), and then the
    // picture stays. Does not look at Locked: the demonstration presses locked
    // buttons with it.
    bool ShowPressed(Qt::MouseButton button, bool down);
    void ShowNormal();

    QPixmap Work;  // the picture on show
    QPixmap Normal;
    QPixmap Hot;
    QPixmap DownLeft;
    QPixmap DownRight;
    TTurnHandler OnTurn;
    THoverHandler OnHover;
    bool Pressed = false;
    bool Locked = false;   // no picture changes, presses or turns; hover is still reported
    bool LeftOnly = false; // the right button is refused (buttons shown in the builder)
    int Tag = 0;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadImages(const QString& imageCode);
    void Show(const QPixmap& picture);
};

class TCustPnl : public QFrame {
    Q_OBJECT
public:
    TCustPnl(QWidget* owner, THoverHandler onHover);
    THoverHandler OnHover;
    int Tag = 0;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class TCustLbl : public QLabel {
    Q_OBJECT
public:
    TCustLbl(QWidget* owner, THoverHandler onHover);
    THoverHandler OnHover;
    int Tag = 0;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

enum class TShapeKind { Rectangle, RoundRect, Ellipse };

// A drawn shape: the surround's hatch and the animation's markers.
class TCustShp : public QWidget {
    Q_OBJECT
public:
    TCustShp(QWidget* owner, THoverHandler onHover);

    void SetShape(TShapeKind shape);
    void SetPen(const QPen& pen);
    void SetBrush(const QBrush& brush);
    TShapeKind Shape() const { return Shape_; }
    const QPen& Pen() const { return Pen_; }
    const QBrush& Brush() const { return Brush_; }

    THoverHandler OnHover;
    int Tag = 0;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeKind Shape_ = TShapeKind::Rectangle;
    QPen Pen_{Qt::black};
    QBrush Brush_{Qt::white};
};

class TCustImg;

enum class TBevelShape { Box, Frame, Spacer };  // Spacer draws nothing
enum class TBevelStyle { Raised, Lowered };

// A cell's bevel frame. A left press on it reports OnPress; SetSelected
// sinks it while the builder has the cell picked.
class TCustBvl : public QWidget, public TBoardControl {
    Q_OBJECT
public:
    TCustBvl(QWidget* owner, THoverHandler onHover, TPressHandler onPress);

    // Toggle true flips Selected, false clears it; lowered while selected.
    void SetSelected(bool toggle);
    void SetShape(TBevelShape shape);
    void SetStyle(TBevelStyle style);
    TBevelShape Shape() const { return Shape_; }
    TBevelStyle Style() const { return Style_; }

    THoverHandler OnHover;
    TPressHandler OnPress;
    bool Selected = false;
    QPointer<TCustImg> Image;  // the picture inside this frame; not owned
    int Tag = 0;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTile(QPainter& painter, bool sunken);

    TBevelShape Shape_ = TBevelShape::Box;
    TBevelStyle Style_ = TBevelStyle::Raised;
};

// Swap play: a tile picture dragged onto another. OnDragOver answers whether
// target accepts source; OnEndDrag follows every drag, dropped or not.
struct TDragHandlers {
    std::function<void(TCustImg* source)> OnStartDrag;
    std::function<bool(TCustImg* target, TCustImg* source)> OnDragOver;
    std::function<void(TCustImg* target, TCustImg* source)> OnDragDrop;
    std::function<void(TCustImg* source)> OnEndDrag;
};

// A cell's (or the surround's) picture. A left click reports OnClick.
class TCustImg : public QLabel, public TBoardControl {
    Q_OBJECT
public:
    TCustImg(QWidget* owner, THoverHandler onHover);

    // Not transparent: a bitmap sits on the window colour. Pictures with an
    // alpha channel are drawn with it either way, as icons are.
    void SetTransparent(bool transparent);
    // Makes the picture draggable onto other pictures with the same kind of
    // handlers; empty handlers switch dragging off.
    void SetDragHandlers(const TDragHandlers& handlers);
    bool Draggable() const { return Draggable_; }

    THoverHandler OnHover;
    TPressHandler OnClick;
    QPointer<TCustBvl> Frame;  // the bevel round this picture; not owned
    int Tag = 0;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void StartDrag();
    TCustImg* DragSourceOf(const QDropEvent* event) const;

    bool Transparent_ = false;
    bool Draggable_ = false;
    TDragHandlers Drag_;
    bool LeftDown_ = false;
    QPoint PressPos_;
};

// Moves a control to (left, top) in one bounds change, keeping its size.
void MoveControl(QWidget* control, int left, int top);

// Runs a picture's drag through the window system (QDrag::exec) until it is
// dropped or given up, and returns the action done. Replaceable, so a test can
// deliver the drag's events itself where the platform runs no drags.
Qt::DropAction DefaultRunDrag(QDrag& drag);
inline std::function<Qt::DropAction(QDrag& drag)> RunDrag = DefaultRunDrag;
