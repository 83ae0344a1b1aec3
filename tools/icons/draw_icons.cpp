// Paints the desktop menu icons of the three editions at every size the
// icon theme asks for:
//
//   zelmorant-icons <output folder>
//
// writes <output folder>/<N>x<N>/<icon name>.png. Each size is painted on its
// own rather than scaled down from a large one, so the small sizes keep
// whole-pixel edges: they drop the fine details (highlight ring, glints, the
// arrow on the knob) that would only blur at that size.
//
// The symbol game's icon follows the window icon (resources/zelmorant.png):
// a wooden plate holding four ivory cells with the row symbols and a gold
// turning knob. The picture game shows a landscape cut into four pieces round
// the same knob; the swap game shows the pieces with a two-headed arrow.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "../painter_main.h"

namespace {

enum class TEdition { Symbols, Pictures, Swaps };

struct TIconKind {
    TEdition Edition;
    const char* Name;  // the icon name the desktop entries use
};

constexpr TIconKind Kinds[] = {
    {TEdition::Symbols, "io.github.zelmorant.Zelmorant"},
    {TEdition::Pictures, "io.github.zelmorant.Zelmorant.Pictures"},
    {TEdition::Swaps, "io.github.zelmorant.Zelmorant.Swaps"},
};

constexpr int Sizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Where things go at one size. The board is laid on whole pixels so that the
// gaps between cells stay sharp at 16 and 24 pixels.
struct TFrame {
    int Size;
    double Scale;  // pixels per unit of the 128-unit design
    QRectF Plate;
    QRectF Board;
    double Cell;
    bool Fine() const { return Size >= 32; }
    double Line(double units) const { return std::max(1.0, units * Scale); }
};

TFrame FrameFor(int size) {
    TFrame f;
    f.Size = size;
    f.Scale = size / 128.0;
    const double inset = size >= 32 ? 4 * f.Scale : 0.5;
    f.Plate = QRectF(inset, inset, size - 2 * inset, size - 2 * inset);
    const int margin = static_cast<int>(std::lround(size * 16 / 128.0));
    const int cell = (size - 2 * margin) / 2;
    f.Board = QRectF(margin, margin, 2 * cell, 2 * cell);
    f.Cell = cell;
    return f;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPointF OnCircle(QPointF c, double r, double deg) {
    const double a = qDegreesToRadians(deg);
    return {c.x() + r * std::cos(a), c.y() - r * std::sin(a)};
}

void PaintPlate(QPainter& p, const TFrame& f) {
    QLinearGradient wood(f.Plate.topLeft(), f.Plate.bottomRight());
    wood.setColorAt(0, QColor(0x8a, 0x5a, 0x34));
    wood.setColorAt(1, QColor(0x4e, 0x2e, 0x18));
    const double radius = f.Plate.width() * 0.18;
    p.setPen(QPen(QColor(0x30, 0x1c, 0x0e), f.Line(2)));
    p.setBrush(wood);
    p.drawRoundedRect(f.Plate, radius, radius);
    if (!f.Fine()) return;
    const double in = 4 * f.Scale;
    p.setPen(QPen(QColor(255, 255, 255, 50), f.Line(2)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(f.Plate.adjusted(in, in, -in, -in), radius - in, radius - in);
}

// The four cells of the board. The small sizes fill whole pixels with no
// outline and leave one pixel of wood between the cells.
QRectF CellRect(const TFrame& f, int i) {
    const QPointF corner(f.Board.left() + (i % 2) * f.Cell, f.Board.top() + (i / 2) * f.Cell);
    if (f.Fine()) return QRectF(corner + QPointF(0.5, 0.5), QSizeF(f.Cell - 1, f.Cell - 1));
    return QRectF(corner, QSizeF(f.Cell - 1, f.Cell - 1));
}

double CellRadius(const TFrame& f) { return f.Fine() ? f.Cell * 0.15 : 0.0; }

QPen CellPen(const TFrame& f, const QColor& colour) {
    return f.Fine() ? QPen(colour, 1) : QPen(Qt::NoPen);
}

void PaintSymbols(QPainter& p, const TFrame& f) {
    static const QColor marks[4] = {QColor(0xd6, 0x28, 0x3c), QColor(0x1f, 0x66, 0xc8),
                                    QColor(0x2c, 0x9c, 0x40), QColor(0xe3, 0xa8, 0x00)};
    for (int i = 0; i < 4; ++i) {
        const QRectF tile = CellRect(f, i);
        QLinearGradient fill(tile.topLeft(), tile.bottomRight());
        fill.setColorAt(0, QColor(0xfd, 0xf9, 0xef));
        fill.setColorAt(1, QColor(0xe6, 0xdb, 0xc2));
        p.setPen(CellPen(f, QColor(0xa8, 0x98, 0x78)));
        p.setBrush(fill);
        p.drawRoundedRect(tile, CellRadius(f), CellRadius(f));

        // Without the knob in the way the small sizes can afford bigger marks.
        const QPointF c = tile.center();
        const double r = f.Cell * (f.Size >= 24 ? 0.22 : 0.3);
        QPainterPath mark;
        switch (i) {
        case 0: mark.addEllipse(c, r, r); break;
        case 1: mark.addRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
        case 2: mark = Polygon({{c.x(), c.y() - r * 1.15}, {c.x() + r * 1.15, c.y() + r}, {c.x() - r * 1.15, c.y() + r}}); break;
        default: mark = Polygon({{c.x(), c.y() - r * 1.25}, {c.x() + r * 1.25, c.y()}, {c.x(), c.y() + r * 1.25}, {c.x() - r * 1.25, c.y()}}); break;
        }
        const QRectF box = mark.boundingRect();
        if (f.Fine()) {
            QRadialGradient gem(box.center() - QPointF(box.width() * 0.2, box.height() * 0.25), box.width() * 0.75);
            gem.setColorAt(0, marks[i].lighter(160));
            gem.setColorAt(0.5, marks[i]);
            gem.setColorAt(1, marks[i].darker(140));
            p.setBrush(gem);
        } else {
            p.setBrush(marks[i]);
        }
        p.setPen(QPen(marks[i].darker(170), f.Fine() ? f.Line(1.2) : 0.8));
        p.drawPath(mark);
        if (f.Fine()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawEllipse(box.center() - QPointF(box.width() * 0.18, box.height() * 0.2),
                          box.width() * 0.12, box.height() * 0.09);
        }
    }
}

// A landscape under the whole board: sky, sun, a snow-capped mountain, a
// lake and a meadow, coloured so that each quarter differs from the others.
void PaintLandscape(QPainter& p, const QRectF& a, bool fine) {
    const auto at = [&a](double x, double y) { return QPointF(a.left() + x * a.width(), a.top() + y * a.height()); };
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(0x3c, 0x8c, 0xe0));
    sky.setColorAt(0.6, QColor(0xb4, 0xdc, 0xfa));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(a);
    p.setBrush(QColor(0xf8, 0xc8, 0x20));
    p.drawEllipse(at(0.76, 0.24), a.width() * 0.13, a.width() * 0.13);
    p.setBrush(QColor(0x6c, 0x74, 0x90));
    p.drawPath(Polygon({at(-0.05, 0.62), at(0.32, 0.16), at(0.7, 0.62)}));
    p.setBrush(Qt::white);
    p.drawPath(Polygon({at(0.32, 0.16), at(0.2, 0.31), at(0.27, 0.28), at(0.32, 0.33), at(0.37, 0.28), at(0.44, 0.31)}));
    p.setBrush(QColor(0x24, 0x6c, 0xc0));
    p.drawRect(QRectF(at(0, 0.6), at(1, 0.72)));
    QLinearGradient meadow(at(0, 0.7), at(0, 1));
    meadow.setColorAt(0, QColor(0x5c, 0xb8, 0x3c));
    meadow.setColorAt(1, QColor(0x2c, 0x78, 0x24));
    p.setBrush(meadow);
    QPainterPath hill;
    hill.moveTo(at(0, 0.76));
    hill.cubicTo(at(0.3, 0.66), at(0.6, 0.8), at(1, 0.7));
    hill.lineTo(at(1, 1));
    hill.lineTo(at(0, 1));
    hill.closeSubpath();
    p.drawPath(hill);
    if (!fine) return;
    // A red-roofed house on the meadow and a tree beside it.
    p.setBrush(QColor(0xf4, 0xec, 0xd8));
    p.drawRect(QRectF(at(0.62, 0.78), at(0.78, 0.9)));
    p.setBrush(QColor(0xc0, 0x30, 0x28));
    p.drawPath(Polygon({at(0.59, 0.79), at(0.7, 0.7), at(0.81, 0.79)}));
    p.setBrush(QColor(0x5a, 0x3a, 0x1c));
    p.drawRect(QRectF(at(0.21, 0.8), at(0.24, 0.9)));
    p.setBrush(QColor(0x1e, 0x5a, 0x1c));
    p.drawEllipse(at(0.225, 0.76), a.width() * 0.07, a.height() * 0.08);
}

void PaintPicturePieces(QPainter& p, const TFrame& f) {
    for (int i = 0; i < 4; ++i) {
        const QRectF tile = CellRect(f, i);
        QPainterPath shape;
        shape.addRoundedRect(tile, CellRadius(f) * 0.6, CellRadius(f) * 0.6);
        p.save();
        p.setClipPath(shape);
        PaintLandscape(p, f.Board, f.Fine());
        p.restore();
        p.setPen(CellPen(f, QColor(0x30, 0x1c, 0x0e, 160)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

// The gold knob that turns the four cells round it; the arrow only where
// there is room to read it.
void PaintKnob(QPainter& p, const TFrame& f) {
    if (f.Size < 24) return;
    const QPointF hub = f.Board.center();
    const double knob = std::max(3.5, f.Cell * 0.34);
    QRadialGradient g(hub - QPointF(knob * 0.4, knob * 0.45), knob * 1.3);
    g.setColorAt(0, QColor(0xf6, 0xdc, 0x94));
    g.setColorAt(0.55, QColor(0xc9, 0x95, 0x28));
    g.setColorAt(1, QColor(0x7c, 0x58, 0x10));
    p.setPen(QPen(QColor(0x5c, 0x40, 0x08), 1));
    p.setBrush(g);
    p.drawEllipse(hub, knob, knob);
    if (f.Size < 32) return;

    const double r = knob * 0.58;
    const double width = std::max(1.2, knob * 0.18);
    const double start = 210, sweep = -225;
    QPainterPath arc;
    const QRectF box(hub.x() - r, hub.y() - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head points along the circle, clockwise on screen.
    const double end = start + sweep;
    const double a = qDegreesToRadians(end);
    const QPointF tangent(std::sin(a), std::cos(a));
    const QPointF normal(std::cos(a), -std::sin(a));
    const QPointF tip = OnCircle(hub, r, end);
    const double len = width * 2.2, half = width * 1.75;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({tip + tangent * len, tip + normal * half - tangent * 0.4,
                             tip - normal * half - tangent * 0.4}));
}

// A two-headed arrow from the top left piece to the bottom right one: two
// pieces change places.
void PaintSwapArrow(QPainter& p, const TFrame& f) {
    // The small sizes run the arrow corner to corner, so it stays readable.
    const double reach = f.Fine() ? f.Cell * 0.5 : 1.5;
    const QPointF from = f.Board.topLeft() + QPointF(reach, reach);
    const QPointF to = f.Board.bottomRight() - QPointF(reach, reach);
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    const double shaft = f.Fine() ? f.Cell * 0.12 : 1.6;
    const double head = f.Fine() ? f.Cell * 0.32 : 4.0;
    const double half = f.Fine() ? f.Cell * 0.26 : 2.6;
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({
        from,
        from + along * head + across * half,
        from + along * head + across * (shaft / 2),
        to - along * head + across * (shaft / 2),
        to - along * head + across * half,
        to,
        to - along * head - across * half,
        to - along * head - across * (shaft / 2),
        from + along * head - across * (shaft / 2),
        from + along * head - across * half,
    }));
    arrow.closeSubpath();
    const QColor dark(0x30, 0x1c, 0x0e);
    if (f.Fine()) {
        p.setPen(QPen(dark, f.Line(1.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        // A shadow instead of an outline, which would swallow the shaft.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x1c, 0x0e, 200));
        p.drawPath(arrow.translated(0.8, 0.8));
    }
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

QImage PaintIcon(TEdition edition, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const TFrame f = FrameFor(size);
    PaintPlate(p, f);
    switch (edition) {
    case TEdition::Symbols:
        PaintSymbols(p, f);
        PaintKnob(p, f);
        break;
    case TEdition::Pictures:
        PaintPicturePieces(p, f);
        PaintKnob(p, f);
        break;
    case TEdition::Swaps:
        PaintPicturePieces(p, f);
        PaintSwapArrow(p, f);
        break;
    }
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    return RunPainter(argc, argv, "zelmorant-icons", [](const QDir& root) {
        bool ok = true;
        for (const int size : Sizes) {
            const QString sub = QStringLiteral("%1x%1").arg(size);
            if (!root.mkpath(sub)) {
                std::fprintf(stderr, "cannot create %s\n", qPrintable(root.filePath(sub)));
                return false;
            }
            for (const TIconKind& kind : Kinds) {
                const QString path = root.filePath(sub + QLatin1Char('/') + QLatin1String(kind.Name) + ".png");
                if (!PaintIcon(kind.Edition, size).save(path, "PNG")) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                    ok = false;
                    continue;
                }
                std::printf("%s\n", qPrintable(path));
            }
        }
        return ok;
    });
}
