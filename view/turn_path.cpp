#include "view/turn_path.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "engine/cells.h"
#include "view/board_view.h"
#include "view/image_lists.h"

TTurnPath::TTurnPath(QWidget* panel) : QWidget(panel) {
    setObjectName(QStringLiteral("TurnPath"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void TTurnPath::ShowFor(const TBtn& btn) {
    Ring_.clear();
    const double half = View::CellSize / 2.0;
    for (const TPnt* cell : btn.Tiles)
        if (cell) Ring_.emplace_back(View::CellLeft(cell->Col) + half, View::CellLeft(cell->Row) + half);
    if (Ring_.size() < 2) {
        hide();
        return;
    }
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void TTurnPath::paintEvent(QPaintEvent*) {
    if (Ring_.size() < 2) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = View::CellSize * 0.18;  // arrows stop short of the cells' centres
    const double head = View::CellSize * 0.16;
    const double zoom = BoardZoom() / 100.0;  // lines as thick as the tiles are large
    const std::size_t n = Ring_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A left turn moves the piece in cell k to cell k - 1, the first to the last.
        const QPointF from = Ring_[k];
        const QPointF to = Ring_[(k + n - 1) % n];
        QLineF line(from, to);
        if (line.length() < 2 * inset + 1) continue;
        line.setP1(line.pointAt(inset / line.length()));
        line.setP2(line.pointAt(1 - inset / line.length()));
        const double angle = std::atan2(line.dy(), line.dx());
        QPainterPath arrow;
        arrow.moveTo(line.p1());
        arrow.lineTo(line.p2());
        const QPointF tip = line.p2();
        arrow.moveTo(tip - QPointF(std::cos(angle - 0.5) * head, std::sin(angle - 0.5) * head));
        arrow.lineTo(tip);
        arrow.lineTo(tip - QPointF(std::cos(angle + 0.5) * head, std::sin(angle + 0.5) * head));
        // A light rim under a dark line reads on light tiles and dark pictures alike.
        p.setPen(QPen(QColor(255, 255, 255, 200), 5 * zoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(arrow);
        p.setPen(QPen(QColor(0x1a, 0x3c, 0x8c), 2.2 * zoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(arrow);
    }
}
