#include "view/custom_controls.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <qdrawutil.h>

#include "view/image_lists.h"

namespace {

// Only tile pictures of this game are dragged; the data names the source.
const QString TileMimeType = QStringLiteral("application/x-zelmorant-tile");

// The picture whose drag is running. Drops are taken only from it: a drag
// started elsewhere, even another game's with the same data type, has none.
QPointer<TCustImg> DraggedPicture;

void ReportHover(const THoverHandler& handler, QWidget* sender, bool entered) {
    if (handler) handler(sender, entered);
}

}  // namespace

// ---- TCustBtn ------------------------------------------------------------

TCustBtn::TCustBtn(QWidget* owner, const QString& imageCode, int left, int top,
                   TTurnHandler onTurn, THoverHandler onHover)
    : QWidget(owner), OnTurn(std::move(onTurn)), OnHover(std::move(onHover)) {
    LoadImages(imageCode);
    setCursor(Qt::PointingHandCursor);
    setGeometry(left, top, Zoomed(RotationButtonSize), Zoomed(RotationButtonSize));
    Show(Normal);
}

void TCustBtn::LoadImages(const QString& imageCode) {
    // A set is four consecutive images: at rest, hot, left-pressed, right-pressed.
    const int first = ButtonImageIndex(imageCode.left(2));
    QPixmap* const states[] = {&Normal, &Hot, &DownLeft, &DownRight};
    for (int k = 0; k < 4; ++k) *states[k] = ButtonImage(first + k);
}

void TCustBtn::SetImages(const QString& imageCode, bool locked, TTurnHandler onTurn,
                         THoverHandler onHover) {
    LoadImages(imageCode);
    SetLocked(locked);
    OnTurn = std::move(onTurn);
    OnHover = std::move(onHover);
    Show(Normal);
    Pressed = false;
}

void TCustBtn::SetLocked(bool locked) {
    Locked = locked;
    setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

bool TCustBtn::ShowPressed(Qt::MouseButton button, bool down) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return false;
    if (!down) {
        Show(Hot);
        return true;
    }
    if (button == Qt::RightButton && LeftOnly) return false;
    Show(button == Qt::LeftButton ? DownLeft : DownRight);
    return true;
}

void TCustBtn::ShowNormal() { Show(Normal); }

void TCustBtn::Show(const QPixmap& picture) {
    Work = picture;
    update();
}

void TCustBtn::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!Locked) Show(Hot);
    ReportHover(OnHover, this, true);
}

void TCustBtn::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!Locked) Show(Normal);
    // Leaving drops a pending press: no turn follows.
    if (Pressed) {
        Show(Normal);
        Pressed = false;
    }
    // The handler comes last: it may rebuild the board and delete this control.
    ReportHover(OnHover, this, false);
}

void TCustBtn::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!Locked && !Pressed) Pressed = ShowPressed(event->button(), true);
}

void TCustBtn::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (Locked || !Pressed) return;
    Pressed = false;
    // Qt sends the release to the pressed control wherever the pointer is, and
    // reports the leave only afterwards: a release elsewhere is no click.
    if (!rect().contains(event->position().toPoint())) {
        Show(Normal);
        return;
    }
    const Qt::MouseButton button = event->button();
    if (ShowPressed(button, false) && OnTurn) OnTurn(this, button);
}

void TCustBtn::paintEvent(QPaintEvent*) {
    if (Work.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, Work);
}

// ---- TCustPnl, TCustLbl ----------------------------------------------------

TCustPnl::TCustPnl(QWidget* owner, THoverHandler onHover)
    : QFrame(owner), OnHover(std::move(onHover)) {}

void TCustPnl::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    ReportHover(OnHover, this, true);
}

void TCustPnl::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    ReportHover(OnHover, this, false);
}

TCustLbl::TCustLbl(QWidget* owner, THoverHandler onHover)
    : QLabel(owner), OnHover(std::move(onHover)) {}

void TCustLbl::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    ReportHover(OnHover, this, true);
}

void TCustLbl::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    ReportHover(OnHover, this, false);
}

// ---- TCustShp --------------------------------------------------------------

TCustShp::TCustShp(QWidget* owner, THoverHandler onHover)
    : QWidget(owner), OnHover(std::move(onHover)) {}

void TCustShp::SetShape(TShapeKind shape) {
    Shape_ = shape;
    update();
}

void TCustShp::SetPen(const QPen& pen) {
    Pen_ = pen;
    update();
}

void TCustShp::SetBrush(const QBrush& brush) {
    Brush_ = brush;
    update();
}

void TCustShp::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    ReportHover(OnHover, this, true);
}

void TCustShp::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    ReportHover(OnHover, this, false);
}

void TCustShp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Pen_);
    painter.setBrush(Brush_);
    // The outline lies inside the control, as wide as the pen.
    const qreal inset = Pen_.style() == Qt::NoPen ? 0 : std::max<qreal>(Pen_.widthF(), 1) / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    switch (Shape_) {
    case TShapeKind::Rectangle:
        painter.drawRect(box);
        break;
    case TShapeKind::RoundRect:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(box, box.width() / 4, box.height() / 4);
        break;
    case TShapeKind::Ellipse:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(box);
        break;
    }
}

// ---- TCustBvl --------------------------------------------------------------

TCustBvl::TCustBvl(QWidget* owner, THoverHandler onHover, TPressHandler onPress)
    : QWidget(owner), OnHover(std::move(onHover)), OnPress(std::move(onPress)) {}

void TCustBvl::SetSelected(bool toggle) {
    Selected = toggle ? !Selected : false;
    SetStyle(Selected ? TBevelStyle::Lowered : TBevelStyle::Raised);
}

void TCustBvl::SetShape(TBevelShape shape) {
    Shape_ = shape;
    update();
}

void TCustBvl::SetStyle(TBevelStyle style) {
    Style_ = style;
    update();
    // A picture piece covers its invisible frame and shows the sinking itself.
    if (Image && Shape_ == TBevelShape::Spacer) Image->update();
}

void TCustBvl::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    ReportHover(OnHover, this, true);
}

void TCustBvl::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    ReportHover(OnHover, this, false);
}

void TCustBvl::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (OnPress) OnPress(this);
}

void TCustBvl::paintEvent(QPaintEvent*) {
    if (Shape_ == TBevelShape::Spacer) return;
    QPainter painter(this);
    const bool sunken = Style_ == TBevelStyle::Lowered;
    // A box that holds a tile picture is the tile: symbols are drawn on a
    // clear ground and stand on it. The surround's boxes hold no picture and
    // stay plain bevels round their hatch, so the board stands out from its
    // frame.
    if (Shape_ == TBevelShape::Box && Image) {
        // Every tile of a board looks the same: it is painted once per size
        // and state and then copied, which keeps New game within a frame.
        // It is painted at the screen's pixels, so it stays sharp when scaled.
        const QColor highlight = palette().color(QPalette::Highlight);
        const qreal ratio = devicePixelRatioF();
        const QString key = QStringLiteral("zelmorant-tile-%1x%2-%3-%4@%5")
                                .arg(width())
                                .arg(height())
                                .arg(sunken)
                                .arg(highlight.rgba())
                                .arg(ratio);
        QPixmap tile;
        if (!QPixmapCache::find(key, &tile)) {
            tile = QPixmap((QSizeF(size()) * ratio).toSize());
            tile.setDevicePixelRatio(ratio);
            tile.fill(Qt::transparent);
            QPainter tilePainter(&tile);
            PaintTile(tilePainter, sunken);
            tilePainter.end();
            QPixmapCache::insert(key, tile);
        }
        painter.drawPixmap(0, 0, tile);
        return;
    }
    if (sunken) {
        // A faint wash makes a sunk group easy to see on a busy board.
        QColor wash = palette().color(QPalette::Highlight);
        wash.setAlpha(60);
        painter.fillRect(rect(), wash);
    }
    if (Shape_ == TBevelShape::Box)
        qDrawShadePanel(&painter, rect(), palette(), sunken, 1);
    else
        qDrawShadeRect(&painter, rect(), palette(), sunken, 1, 0);
}

void TCustBvl::PaintTile(QPainter& painter, bool sunken) {
    // Ivory, lit from the top left. A sunk tile is darker, shadowed along its
    // top and left and tinted with the highlight colour, so a turning group
    // shows at a glance.
    static const QColor Light(0xfd, 0xf9, 0xef);
    static const QColor Dark(0xe6, 0xdb, 0xc2);
    static const QColor Edge(0xa8, 0x98, 0x78);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::max<qreal>(2, box.width() / 8);

    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, sunken ? Dark.darker(118) : Light);
    fill.setColorAt(1, sunken ? Dark.darker(104) : Dark);
    painter.setPen(QPen(sunken ? Edge.darker(135) : Edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (sunken) {
        QColor wash = palette().color(QPalette::Highlight);
        wash.setAlpha(40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(box, radius, radius);
    }

    // The bevel: light on the lit edges and dark on the others, the other way
    // round when sunk.
    const QRectF inner = box.adjusted(1.25, 1.25, -1.25, -1.25);
    QLinearGradient bevel(inner.topLeft(), inner.bottomRight());
    const QColor lit(255, 255, 255, sunken ? 150 : 220);
    const QColor shade(80, 60, 30, sunken ? 120 : 80);
    const QColor clear(255, 255, 255, 0);
    bevel.setColorAt(0, sunken ? shade : lit);
    bevel.setColorAt(0.45, clear);
    bevel.setColorAt(0.55, clear);
    bevel.setColorAt(1, sunken ? lit : shade);
    painter.setPen(QPen(QBrush(bevel), sunken ? 2 : 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, radius - 1, radius - 1);
}

// ---- TCustImg --------------------------------------------------------------

TCustImg::TCustImg(QWidget* owner, THoverHandler onHover)
    : QLabel(owner), OnHover(std::move(onHover)) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTransparent(false);
}

void TCustImg::paintEvent(QPaintEvent* event) {
    // Not transparent means a bitmap is shown as it is, on the window colour
    // where it leaves gaps; a picture with an alpha channel (a tile symbol)
    // always shows what lies behind it, as an icon does.
    const QPixmap shown = pixmap();
    if (!Transparent_ && (shown.isNull() || !shown.hasAlphaChannel())) {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(backgroundRole()));
    }
    QLabel::paintEvent(event);
    // Picture pieces meet without visible frames, so a sunk frame (the cells
    // a swap may reach) is shown on the piece: a tint and a sunken edge.
    if (Frame && Frame->Shape() == TBevelShape::Spacer && Frame->Style() == TBevelStyle::Lowered) {
        QPainter painter(this);
        QColor wash = palette().color(QPalette::Highlight);
        wash.setAlpha(70);
        painter.fillRect(rect(), wash);
        qDrawShadePanel(&painter, rect(), palette(), true, 2);
    }
}

void TCustImg::SetTransparent(bool transparent) {
    Transparent_ = transparent;
    update();
}

void TCustImg::SetDragHandlers(const TDragHandlers& handlers) {
    Drag_ = handlers;
    Draggable_ = static_cast<bool>(handlers.OnDragOver) || static_cast<bool>(handlers.OnDragDrop) ||
                 static_cast<bool>(handlers.OnStartDrag) || static_cast<bool>(handlers.OnEndDrag);
    setAcceptDrops(Draggable_);
}

void TCustImg::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    ReportHover(OnHover, this, true);
}

void TCustImg::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    ReportHover(OnHover, this, false);
}

void TCustImg::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    LeftDown_ = true;
    PressPos_ = event->position().toPoint();
}

void TCustImg::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    if (!Draggable_ || !LeftDown_ || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - PressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    LeftDown_ = false;  // a drag is no click
    StartDrag();
}

void TCustImg::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    const bool click = LeftDown_ && rect().contains(event->position().toPoint());
    LeftDown_ = false;
    if (click && OnClick) OnClick(this);
}

void TCustImg::StartDrag() {
    const QPointer<TCustImg> self(this);
    if (Drag_.OnStartDrag) Drag_.OnStartDrag(this);
    if (!self) return;
    auto* mime = new QMimeData;
    mime->setData(TileMimeType, objectName().toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap());
    drag->setHotSpot(PressPos_);
    DraggedPicture = this;
    RunDrag(*drag);
    DraggedPicture = nullptr;
    if (self && Drag_.OnEndDrag) Drag_.OnEndDrag(this);
}

TCustImg* TCustImg::DragSourceOf(const QDropEvent* event) const {
    if (!event->mimeData() || !event->mimeData()->hasFormat(TileMimeType)) return nullptr;
    return DraggedPicture.data();
}

void TCustImg::dragEnterEvent(QDragEnterEvent* event) {
    TCustImg* source = DragSourceOf(event);
    if (source && Drag_.OnDragOver && Drag_.OnDragOver(this, source))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCustImg::dragMoveEvent(QDragMoveEvent* event) {
    TCustImg* source = DragSourceOf(event);
    if (source && Drag_.OnDragOver && Drag_.OnDragOver(this, source))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCustImg::dropEvent(QDropEvent* event) {
    TCustImg* source = DragSourceOf(event);
    if (!source || !Drag_.OnDragDrop) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Drag_.OnDragDrop(this, source);
}

Qt::DropAction DefaultRunDrag(QDrag& drag) { return drag.exec(Qt::MoveAction); }

void MoveControl(QWidget* control, int left, int top) {
    if (control) control->move(left, top);
}
