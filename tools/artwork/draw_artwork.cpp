// Paints the game's artwork: the four image-list strips, the application icon
// and the help-mode icon. Everything is drawn with QPainter so the art can be
// regenerated and changed in code review like any other source.
//
//   zelmorant-artwork <output folder>
//
// Every picture is painted twice: at its own size and, for screens and zooms
// that need more pixels, at twice that size with Qt's "@2x" name beside it
// (game_tiles@2x.png). The larger one is painted afresh through a scaled
// painter, never enlarged from the small one, so its edges stay sharp.
//
// Within one symbol style the eight row symbols differ by shape as well as by
// colour, so players who cannot tell the colours apart can still play.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <cstdio>
#include <functional>

#include "../painter_main.h"

namespace {

using TCellPainter = std::function<void(QPainter&, int index)>;

// Pixels per unit of the designs below: 1 for the plain strips, 2 for @2x.
int ArtScale = 1;

// One horizontal strip of count square cells; every cell is painted in its own
// coordinate system with the origin at its top-left corner, in units of
// size, whatever ArtScale the strip has.
QImage PaintStrip(int size, int count, const TCellPainter& paintCell) {
    QImage strip(size * count * ArtScale, size * ArtScale, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(ArtScale, ArtScale);
    for (int i = 0; i < count; ++i) {
        p.save();
        p.setClipRect(i * size, 0, size, size);
        p.translate(i * size, 0);
        paintCell(p, i);
        p.restore();
    }
    return strip;
}

QImage PaintSingle(int size, const std::function<void(QPainter&)>& paint) {
    return PaintStrip(size, 1, [&](QPainter& p, int) { paint(p); });
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath RegularPolygon(QPointF c, double r, int corners, double startDeg) {
    QPolygonF poly;
    for (int i = 0; i < corners; ++i) {
        const double a = qDegreesToRadians(startDeg + 360.0 * i / corners);
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath Star(QPointF c, double outer, double inner, int points) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = qDegreesToRadians(-90.0 + 180.0 * i / points);
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF c, double r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// A heart filling the box (x, y, w, h), point at the bottom.
QPainterPath Heart(double x, double y, double w, double h) {
    QPainterPath path;
    const double cx = x + w / 2;
    path.moveTo(cx, y + h);
    path.cubicTo(x + w * 0.30, y + h * 0.80, x - w * 0.02, y + h * 0.55, x, y + h * 0.30);
    path.cubicTo(x, y + h * 0.05, x + w * 0.25, y - h * 0.04, x + w * 0.38, y + h * 0.05);
    path.cubicTo(x + w * 0.45, y + h * 0.10, cx, y + h * 0.20, cx, y + h * 0.25);
    path.cubicTo(cx, y + h * 0.20, x + w * 0.55, y + h * 0.10, x + w * 0.62, y + h * 0.05);
    path.cubicTo(x + w * 0.75, y - h * 0.04, x + w * 1.0, y + h * 0.05, x + w, y + h * 0.30);
    path.cubicTo(x + w * 1.02, y + h * 0.55, x + w * 0.70, y + h * 0.80, cx, y + h);
    path.closeSubpath();
    return path;
}

QPainterPath Stroked(const QPainterPath& path, double width,
                     Qt::PenCapStyle cap = Qt::RoundCap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

// ---- game tiles -----------------------------------------------------------

// The tiles themselves are drawn by the board's cell frames; the images here
// are symbols on a clear ground, so the same symbol can also stand on the
// surround's hatch and the player tells board from frame at a glance. The
// motif of the icons below copies the frames' ivory tile.
struct TTileLook {
    QColor Light, Dark, Border;
};

const TTileLook IvoryTile{QColor(0xfd, 0xf9, 0xef), QColor(0xe6, 0xdb, 0xc2), QColor(0xa8, 0x98, 0x78)};

// A board has at most six rows; markers 6 and 7 of a style are the top and
// bottom ornaments of the surround.
constexpr int RowSymbols = 6;
constexpr int TopOrnament = 6;

// Row symbols are drawn a little larger than their 32-pixel design grid:
// without a tile of their own they can fill the picture.
constexpr double RowSymbolScale = 1.16;

enum class TFinish { Gem, Glaze, Enamel };

// Unions leave inner edges and, where outlines nearly touch, specks of
// subpaths a pixel or so wide; both would be outlined as dark dots.
QPainterPath CleanOutline(const QPainterPath& outline) {
    const QPainterPath simple = outline.simplified();
    const QList<QPolygonF> parts = simple.toSubpathPolygons();
    bool speck = false;
    for (const QPolygonF& part : parts) {
        const QRectF b = part.boundingRect();
        speck = speck || (b.width() < 2.0 && b.height() < 2.0);
    }
    if (!speck) return simple;
    QPainterPath clean;
    clean.setFillRule(simple.fillRule());
    for (const QPolygonF& part : parts) {
        const QRectF b = part.boundingRect();
        if (b.width() >= 2.0 || b.height() >= 2.0) clean.addPolygon(part);
    }
    return clean;
}

// A symbol standing on a clear ground casts a wider, softer shadow, so it
// lifts off whatever is behind it: a tile, or the surround's hatch.
enum class TShadow { Crisp, Soft };

// Shadow, body and outline of one symbol. Gems get a radial sparkle, glazed
// symbols a soft top light, enamel ones stay nearly flat like a printed card.
void PaintSymbol(QPainter& p, const QPainterPath& outline, const QColor& base, TFinish finish,
                 TShadow shadow = TShadow::Crisp) {
    const QPainterPath shape = CleanOutline(outline);
    p.save();
    p.setPen(Qt::NoPen);
    if (shadow == TShadow::Soft) {
        const QPainterPath drop = shape.translated(0.6, 1.5);
        p.setBrush(QColor(40, 30, 20, 28));
        p.drawPath(Stroked(drop, 2.4).united(drop));
        p.setBrush(QColor(40, 30, 20, 60));
        p.drawPath(drop);
    } else {
        p.setBrush(QColor(40, 30, 20, 55));
        p.drawPath(shape.translated(0.7, 1.2));
    }

    const QRectF b = shape.boundingRect();
    QBrush body;
    if (finish == TFinish::Gem) {
        QRadialGradient g(b.left() + b.width() * 0.35, b.top() + b.height() * 0.30,
                          std::max(b.width(), b.height()) * 0.85);
        g.setColorAt(0, base.lighter(175));
        g.setColorAt(0.45, base);
        g.setColorAt(1, base.darker(150));
        body = g;
    } else if (finish == TFinish::Glaze) {
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, base.lighter(135));
        g.setColorAt(1, base.darker(112));
        body = g;
    } else {
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, base.lighter(112));
        g.setColorAt(1, base);
        body = g;
    }
    p.setBrush(body);
    p.setPen(QPen(base.darker(finish == TFinish::Enamel ? 190 : 165), 1));
    p.drawPath(shape);

    if (finish == TFinish::Gem) {
        // A specular glint, kept inside the shape.
        p.setClipPath(shape, Qt::IntersectClip);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawEllipse(QRectF(b.left() + b.width() * 0.18, b.top() + b.height() * 0.12,
                             b.width() * 0.32, b.height() * 0.22));
    }
    p.restore();
}

// Style 0, gems: circle, square, triangle, diamond, star, hexagon.
void PaintGem(QPainter& p, int symbol) {
    static const QColor colours[RowSymbols] = {
        QColor(0xd6, 0x28, 0x3c), QColor(0x1f, 0x66, 0xc8), QColor(0x2c, 0x9c, 0x40),
        QColor(0xe3, 0xa8, 0x00), QColor(0x8e, 0x44, 0xb0), QColor(0xef, 0x78, 0x12)};
    const QPointF c(16, 16);
    QPainterPath shape;
    switch (symbol) {
    case 0: shape = Circle(c, 9.5); break;
    case 1: shape.addRoundedRect(QRectF(7, 7, 18, 18), 2.5, 2.5); break;
    case 2: shape = Polygon({{16, 5.5}, {26.5, 25}, {5.5, 25}}); break;
    case 3: shape = Polygon({{16, 4.5}, {27, 16}, {16, 27.5}, {5, 16}}); break;
    case 4: shape = Star(QPointF(16, 17), 11.5, 5, 5); break;
    default: shape = RegularPolygon(c, 10.5, 6, 0); break;
    }
    PaintSymbol(p, shape, colours[symbol], TFinish::Gem, TShadow::Soft);
}

// Style 1, sky and garden: sun, moon, drop, leaf, flower, bolt.
void PaintNature(QPainter& p, int symbol) {
    static const QColor colours[RowSymbols] = {
        QColor(0xf0, 0x86, 0x1e), QColor(0xe6, 0xbf, 0x16), QColor(0x26, 0x78, 0xd8),
        QColor(0x3a, 0x9a, 0x36), QColor(0xcc, 0x3c, 0x9a), QColor(0xd8, 0x33, 0x2a)};
    const QColor colour = colours[symbol];
    const QPointF c(16, 16);
    QPainterPath shape;
    switch (symbol) {
    case 0: {  // sun: disc with eight pointed rays
        shape = Star(c, 12, 7.5, 8).united(Circle(c, 6.5));
        break;
    }
    case 1: {  // crescent moon
        shape = Circle(QPointF(15, 16), 10.5).subtracted(Circle(QPointF(20.5, 12.5), 9));
        break;
    }
    case 2: {  // water drop
        shape.moveTo(16, 4.5);
        shape.cubicTo(18, 9, 24.5, 14.5, 24.5, 19.5);
        shape.cubicTo(24.5, 24.5, 20.5, 27.5, 16, 27.5);
        shape.cubicTo(11.5, 27.5, 7.5, 24.5, 7.5, 19.5);
        shape.cubicTo(7.5, 14.5, 14, 9, 16, 4.5);
        shape.closeSubpath();
        break;
    }
    case 3: {  // leaf on a diagonal, with its vein cut out
        QPainterPath leaf;
        leaf.moveTo(6, 26);
        leaf.cubicTo(5, 14, 12, 6, 26.5, 5.5);
        leaf.cubicTo(26, 20, 18, 27, 6, 26);
        leaf.closeSubpath();
        QPainterPath vein;
        vein.moveTo(8.5, 23.5);
        vein.lineTo(21, 11);
        shape = leaf.subtracted(Stroked(vein, 1.4));
        break;
    }
    case 4: {  // five-petal flower with a golden heart
        for (int i = 0; i < 5; ++i) {
            QPainterPath petal;
            petal.addEllipse(QRectF(-3.8, -11.5, 7.6, 10));
            shape = shape.united(
                QTransform().translate(16, 16.5).rotate(72.0 * i).map(petal));
        }
        PaintSymbol(p, shape, colour, TFinish::Glaze, TShadow::Soft);
        PaintSymbol(p, Circle(QPointF(16, 16.5), 3.6), QColor(0xf2, 0xc4, 0x1c), TFinish::Glaze);
        return;
    }
    default:  // lightning bolt
        shape = Polygon({{19, 4}, {9, 18}, {15, 18}, {12, 28}, {23.5, 13}, {17.5, 13}, {21.5, 4}});
        break;
    }
    PaintSymbol(p, shape, colour, TFinish::Glaze, TShadow::Soft);
}

// Style 2, cards and tokens: spade, heart, club, diamond, crown, bell.
void PaintToken(QPainter& p, int symbol) {
    static const QColor colours[RowSymbols] = {
        QColor(0x34, 0x35, 0x40), QColor(0xcf, 0x24, 0x38), QColor(0x22, 0x7a, 0x3a),
        QColor(0xee, 0x78, 0x10), QColor(0xd8, 0xa2, 0x18), QColor(0x14, 0x8e, 0x9e)};
    QPainterPath shape;
    switch (symbol) {
    case 0: {  // spade: an upturned heart on a flared stem
        shape = QTransform().translate(0, 30).scale(1, -1).map(Heart(6, 5, 20, 17));
        shape = shape.united(Polygon({{16, 18}, {20.5, 27}, {11.5, 27}}));
        break;
    }
    case 1: shape = Heart(6, 7, 20, 19); break;
    case 2: {  // club: three lobes on a stem
        shape = Circle(QPointF(16, 10), 5.2)
                    .united(Circle(QPointF(10.3, 18), 5.2))
                    .united(Circle(QPointF(21.7, 18), 5.2))
                    .united(Circle(QPointF(16, 16), 3))
                    .united(Polygon({{16, 13}, {20.5, 27}, {11.5, 27}}));
        break;
    }
    case 3: {  // card diamond with curved sides
        shape.moveTo(16, 4);
        shape.quadTo(19, 11, 25, 16);
        shape.quadTo(19, 21, 16, 28);
        shape.quadTo(13, 21, 7, 16);
        shape.quadTo(13, 11, 16, 4);
        shape.closeSubpath();
        break;
    }
    case 4: {  // crown
        shape = Polygon({{6, 11}, {11, 17}, {16, 8}, {21, 17}, {26, 11}, {24, 23}, {8, 23}});
        QPainterPath band;
        band.addRoundedRect(QRectF(8, 22, 16, 4), 1, 1);
        shape = shape.united(band)
                    .united(Circle(QPointF(6, 10.5), 2))
                    .united(Circle(QPointF(16, 7.5), 2))
                    .united(Circle(QPointF(26, 10.5), 2));
        break;
    }
    default: {  // bell with its clapper
        shape.moveTo(16, 5);
        shape.cubicTo(22, 5, 23, 10, 23, 15);
        shape.cubicTo(23, 19, 24.5, 21, 26.5, 23);
        shape.lineTo(5.5, 23);
        shape.cubicTo(7.5, 21, 9, 19, 9, 15);
        shape.cubicTo(9, 10, 10, 5, 16, 5);
        shape.closeSubpath();
        shape = shape.united(Circle(QPointF(16, 25.5), 2.6)).united(Circle(QPointF(16, 4.5), 1.8));
        break;
    }
    }
    PaintSymbol(p, shape, colours[symbol], TFinish::Enamel, TShadow::Soft);
}

// The surround's top and bottom cells: a short rail that lines up with its
// neighbours into a frame moulding, a stud on it, and a double chevron
// pointing into the board. Small and flat on purpose, so it never reads as a
// playable symbol.
struct TOrnamentLook {
    QColor Rail;
    QColor Stud;
    TFinish StudFinish;
};

const TOrnamentLook OrnamentLooks[3] = {
    {QColor(0xc9, 0x95, 0x28), QColor(0x12, 0xa2, 0xa2), TFinish::Gem},     // gold rail, teal gem
    {QColor(0x9c, 0x6c, 0x3c), QColor(0x1c, 0xa6, 0xc8), TFinish::Glaze},   // twig rail, sky bead
    {QColor(0x6c, 0x3c, 0x9a), QColor(0xd8, 0xa2, 0x18), TFinish::Enamel},  // plum rail, gold pip
};

void PaintOrnament(QPainter& p, const TOrnamentLook& look, bool top) {
    // Drawn for the top cell; the bottom one is its mirror image, lit alike.
    const auto y = [top](double v) { return top ? v : 32 - v; };
    const QRectF rail(0.5, std::min(y(7), y(11.5)), 31, 4.5);
    QLinearGradient metal(rail.topLeft(), rail.bottomLeft());
    metal.setColorAt(0, look.Rail.lighter(150));
    metal.setColorAt(0.5, look.Rail);
    metal.setColorAt(1, look.Rail.darker(135));
    p.setPen(QPen(look.Rail.darker(175), 1));
    p.setBrush(metal);
    p.drawRoundedRect(rail, 2.2, 2.2);

    QPainterPath chevrons;
    chevrons.moveTo(11, y(17.5));
    chevrons.lineTo(16, y(22));
    chevrons.lineTo(21, y(17.5));
    chevrons.moveTo(12.5, y(23));
    chevrons.lineTo(16, y(26.2));
    chevrons.lineTo(19.5, y(23));
    PaintSymbol(p, Stroked(chevrons, 2.2), look.Rail, TFinish::Glaze);

    PaintSymbol(p, Circle(QPointF(16, y(9.25)), 4.2), look.Stud, look.StudFinish);
}

// Builder tile "30": an empty slot waiting to be picked.
void PaintUnpickedTile(QPainter& p) {
    p.setPen(QPen(QColor(0x8a, 0x8c, 0x88), 1.3, Qt::DashLine));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRectF(6.5, 6.5, 19, 19), 4, 4);
}

// Builder tile "31": a picked tile, a lit badge with a tick.
void PaintPickedTile(QPainter& p) {
    const QRectF box(3.5, 3.5, 25, 25);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(0xff, 0xf1, 0xc4));
    fill.setColorAt(1, QColor(0xf4, 0xc8, 0x5a));
    p.setPen(QPen(QColor(0xb9, 0x85, 0x1a), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 5, 5);
    QPainterPath tick;
    tick.moveTo(9.5, 16.5);
    tick.lineTo(14, 21);
    tick.lineTo(23, 10.5);
    PaintSymbol(p, Stroked(tick, 4.2), QColor(0x2c, 0x8a, 0x38), TFinish::Glaze);
}

// Builder tile "32": the blueprint surround of a puzzle under construction.
void PaintBuilderSurround(QPainter& p) {
    const QRectF box(1, 1, 30, 30);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(0x3b, 0x6f, 0xa6));
    fill.setColorAt(1, QColor(0x25, 0x50, 0x80));
    p.setPen(QPen(QColor(0x1a, 0x3a, 0x60), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (double v = 7.5; v < 30; v += 6) {
        p.drawLine(QPointF(v, 3), QPointF(v, 29));
        p.drawLine(QPointF(3, v), QPointF(29, v));
    }
    // A set square drawn in chalk.
    p.setPen(QPen(QColor(255, 255, 255, 215), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Polygon({{9, 9}, {9, 23}, {23, 23}}));
    p.drawPath(Polygon({{12, 15}, {12, 20}, {17, 20}}));
}

void PaintRowSymbol(QPainter& p, int style, int marker) {
    p.save();
    p.translate(16, 16);
    p.scale(RowSymbolScale, RowSymbolScale);
    p.translate(-16, -16);
    if (style == 0) PaintGem(p, marker);
    if (style == 1) PaintNature(p, marker);
    if (style == 2) PaintToken(p, marker);
    p.restore();
}

QImage PaintGameTiles() {
    return PaintStrip(32, 27, [](QPainter& p, int index) {
        const int style = index / 8;
        const int marker = index % 8;
        if (style < 3 && marker < RowSymbols) {
            PaintRowSymbol(p, style, marker);
        } else if (style < 3) {
            PaintOrnament(p, OrnamentLooks[style], marker == TopOrnament);
        } else if (marker == 0) {
            PaintUnpickedTile(p);
        } else if (marker == 1) {
            PaintPickedTile(p);
        } else {
            PaintBuilderSurround(p);
        }
    });
}

// ---- rotation buttons ---------------------------------------------------

enum class TKnobState { Normal, Hot, DownLeft, DownRight };

// Screen point at angle deg (Qt's convention: anticlockwise from three o'clock).
QPointF OnCircle(QPointF c, double r, double deg) {
    const double a = qDegreesToRadians(deg);
    return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
}

// Arrowhead on the circle at angle deg, pointing anticlockwise or clockwise.
void PaintArrowHead(QPainter& p, QPointF c, double r, double deg, bool clockwise,
                    double len, double half) {
    const double a = qDegreesToRadians(deg);
    const double dir = clockwise ? -1 : 1;
    const QPointF tangent(-std::sin(a) * dir, -std::cos(a) * dir);
    const QPointF normal(std::cos(a), -std::sin(a));
    const QPointF at = OnCircle(c, r, deg);
    p.drawPolygon(QPolygonF({at + tangent * len, at + normal * half - tangent * 0.4,
                             at - normal * half - tangent * 0.4}));
}

// A circular arrow round the centre; clockwise on screen when clockwise is true.
void PaintTurnArrow(QPainter& p, QPointF c, double r, bool clockwise, const QColor& colour,
                    double width) {
    const double start = clockwise ? 210 : -30;  // tail
    const double sweep = clockwise ? -225 : 225;
    QPainterPath arc;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    PaintArrowHead(p, c, r, start + sweep, clockwise, width * 2.2, width * 1.75);
}

// The resting hint: an arc over the hub with a head at each end, "turns
// either way".
void PaintEitherWayArrow(QPainter& p, QPointF c, double r, const QColor& colour, double width) {
    QPainterPath arc;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, 165);
    arc.arcTo(box, 165, -150);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    PaintArrowHead(p, c, r, 172, false, width * 1.9, width * 1.6);
    PaintArrowHead(p, c, r, 8, true, width * 1.9, width * 1.6);
}

void PaintKnob(QPainter& p, const QColor& base, TKnobState state, bool hollow) {
    const QPointF c(9.5, 9.5);
    const bool down = state == TKnobState::DownLeft || state == TKnobState::DownRight;
    const QColor body = state == TKnobState::Hot ? base.lighter(118) : (down ? base.darker(118) : base);

    if (state == TKnobState::Hot) {  // a soft halo says "this one can turn"
        QRadialGradient halo(c, 9.5);
        halo.setColorAt(0.7, QColor(255, 250, 220, 200));
        halo.setColorAt(1, QColor(255, 250, 220, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 9.5, 9.5);
    }

    // Pressed knobs light from below: they look pushed in.
    QRadialGradient g(down ? QPointF(11.5, 12.5) : QPointF(7, 6.5), 10);
    g.setColorAt(0, body.lighter(down ? 115 : 165));
    g.setColorAt(0.55, body);
    g.setColorAt(1, body.darker(145));
    p.setPen(QPen(base.darker(210), 1));
    p.setBrush(hollow ? QBrush(QColor(body.red(), body.green(), body.blue(), 150)) : QBrush(g));
    p.drawEllipse(c, 8, 8);

    const QColor mark = QColor(255, 255, 255, hollow ? 210 : 240);
    if (down) {
        PaintTurnArrow(p, c, 4.6, state == TKnobState::DownRight, mark, 1.7);
        return;
    }
    PaintEitherWayArrow(p, c + QPointF(0, 1.5), 4.8, mark, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(150));
    p.drawEllipse(c + QPointF(0, 1.8), 1.5, 1.5);
}

QImage PaintButtons() {
    struct TSet {
        QColor Base;
        bool Hollow;
    };
    static const TSet sets[5] = {
        {QColor(0xc9, 0x95, 0x28), false},  // "50" game, symbol mode: brass
        {QColor(0x9a, 0xa0, 0xaa), true},   // "54" empty builder position: ghost
        {QColor(0xe0, 0x4e, 0x24), false},  // "58" button being composed: signal red
        {QColor(0x2f, 0x9a, 0x4c), false},  // "5C" builder position with a group: green
        {QColor(0x3a, 0x74, 0xc0), false},  // "60" game, picture mode: steel blue
    };
    return PaintStrip(19, 20, [](QPainter& p, int index) {
        const TSet& set = sets[index / 4];
        PaintKnob(p, set.Base, static_cast<TKnobState>(index % 4), set.Hollow);
    });
}

// ---- message and dialog pictures ----------------------------------------

void PaintBadge(QPainter& p, const QColor& base) {
    QRadialGradient g(QPointF(12, 10), 18);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(0.6, base);
    g.setColorAt(1, base.darker(140));
    p.setPen(QPen(base.darker(170), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 90 * 16);
}

void PaintGlyph(QPainter& p, const QString& glyph, const QColor& colour, int pixelSize) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(pixelSize);
    QPainterPath text;
    text.addText(0, 0, font, glyph);
    const QRectF b = text.boundingRect();
    text.translate(16 - b.center().x(), 16 - b.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(text);
}

void PaintLightBulb(QPainter& p) {
    p.setPen(QPen(QColor(0xf0, 0xb4, 0x10, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {  // rays above the glass
        const double a = qDegreesToRadians(180.0 + 30.0 * i);
        p.drawLine(QPointF(16 + 12.5 * std::cos(a), 13 + 12.5 * std::sin(a)),
                   QPointF(16 + 15 * std::cos(a), 13 + 15 * std::sin(a)));
    }
    QPainterPath glass;
    glass.moveTo(12, 23);
    glass.cubicTo(12, 19, 7.5, 17.5, 7.5, 12.5);
    glass.cubicTo(7.5, 7.5, 11.5, 4, 16, 4);
    glass.cubicTo(20.5, 4, 24.5, 7.5, 24.5, 12.5);
    glass.cubicTo(24.5, 17.5, 20, 19, 20, 23);
    glass.closeSubpath();
    QRadialGradient g(QPointF(13.5, 10), 12);
    g.setColorAt(0, QColor(0xff, 0xfb, 0xd8));
    g.setColorAt(0.5, QColor(0xff, 0xe0, 0x4a));
    g.setColorAt(1, QColor(0xf0, 0xa8, 0x10));
    p.setPen(QPen(QColor(0xb8, 0x7a, 0x08), 1));
    p.setBrush(g);
    p.drawPath(glass);
    p.setPen(QPen(QColor(0xb8, 0x7a, 0x08), 1));  // filament
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{13.5, 22}, {13.5, 15}, {15, 13}, {16, 15}, {17, 13}, {18.5, 15}, {18.5, 22}}));
    QLinearGradient metal(QPointF(12, 0), QPointF(20, 0));
    metal.setColorAt(0, QColor(0x8c, 0x90, 0x98));
    metal.setColorAt(0.5, QColor(0xe4, 0xe6, 0xea));
    metal.setColorAt(1, QColor(0x74, 0x78, 0x80));
    p.setPen(QPen(QColor(0x55, 0x58, 0x60), 1));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(12, 23, 8, 5), 1.2, 1.2);
    p.drawLine(QPointF(12.5, 25.5), QPointF(19.5, 25.5));
    p.setBrush(QColor(0x55, 0x58, 0x60));
    p.drawRoundedRect(QRectF(14, 28, 4, 2), 1, 1);
}

void PaintPlaceholder(QPainter& p, int dots) {
    p.setPen(QPen(QColor(0xa0, 0xa4, 0xaa), 1.5));
    p.setBrush(QColor(0xea, 0xec, 0xef));
    p.drawRoundedRect(QRectF(5.5, 5.5, 21, 21), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa0, 0xa4, 0xaa));
    for (int i = 0; i < dots; ++i) p.drawEllipse(QPointF(16 + (i - (dots - 1) / 2.0) * 5, 16), 1.8, 1.8);
}

// A small board: four tiles round a brass knob, the game in one picture.
void PaintBoardMotif(QPainter& p, const QRectF& area) {
    const double cell = area.width() / 2;
    static const QColor marks[4] = {QColor(0xd6, 0x28, 0x3c), QColor(0x1f, 0x66, 0xc8),
                                    QColor(0x2c, 0x9c, 0x40), QColor(0xe3, 0xa8, 0x00)};
    for (int i = 0; i < 4; ++i) {
        const QRectF tile(area.left() + (i % 2) * cell + 0.5, area.top() + (i / 2) * cell + 0.5,
                          cell - 1, cell - 1);
        QLinearGradient fill(tile.topLeft(), tile.bottomRight());
        fill.setColorAt(0, IvoryTile.Light);
        fill.setColorAt(1, IvoryTile.Dark);
        p.setPen(QPen(IvoryTile.Border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(tile, cell * 0.15, cell * 0.15);
        const QPointF c = tile.center();
        const double r = cell * 0.22;
        QPainterPath mark;
        switch (i) {
        case 0: mark = Circle(c, r); break;
        case 1: mark.addRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
        case 2: mark = Polygon({{c.x(), c.y() - r * 1.15}, {c.x() + r * 1.15, c.y() + r}, {c.x() - r * 1.15, c.y() + r}}); break;
        default: mark = Polygon({{c.x(), c.y() - r * 1.25}, {c.x() + r * 1.25, c.y()}, {c.x(), c.y() + r * 1.25}, {c.x() - r * 1.25, c.y()}}); break;
        }
        PaintSymbol(p, mark, marks[i], TFinish::Gem);
    }
    const QPointF hub = area.center();
    const double knob = cell * 0.34;
    QRadialGradient g(hub - QPointF(knob * 0.4, knob * 0.45), knob * 1.3);
    g.setColorAt(0, QColor(0xf6, 0xdc, 0x94));
    g.setColorAt(0.55, QColor(0xc9, 0x95, 0x28));
    g.setColorAt(1, QColor(0x7c, 0x58, 0x10));
    p.setPen(QPen(QColor(0x5c, 0x40, 0x08), 1));
    p.setBrush(g);
    p.drawEllipse(hub, knob, knob);
    PaintTurnArrow(p, hub, knob * 0.58, true, Qt::white, std::max(1.2, knob * 0.18));
}

void PaintAddPicture(QPainter& p) {
    const QRectF frame(3.5, 6.5, 22, 17);
    p.setPen(QPen(QColor(0x5a, 0x4a, 0x3a), 1));
    p.setBrush(QColor(0xfa, 0xf6, 0xee));
    p.drawRect(frame);
    const QRectF view = frame.adjusted(2, 2, -2, -2);
    QLinearGradient sky(view.topLeft(), view.bottomLeft());
    sky.setColorAt(0, QColor(0x7c, 0xbc, 0xf0));
    sky.setColorAt(1, QColor(0xd2, 0xec, 0xfc));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(view);
    p.save();
    p.setClipRect(view);
    p.setBrush(QColor(0xf6, 0xc8, 0x2a));
    p.drawEllipse(QPointF(view.right() - 5, view.top() + 4), 2.4, 2.4);
    p.setBrush(QColor(0x4a, 0x9c, 0x3c));
    p.drawPath(Polygon({{view.left(), view.bottom()}, {view.left() + 6, view.top() + 5},
                        {view.left() + 11, view.bottom() - 4}, {view.left() + 14, view.bottom() - 6},
                        {view.right(), view.bottom()}}));
    p.restore();
    // The green "add" badge.
    p.setPen(QPen(QColor(0x1e, 0x6a, 0x2a), 1));
    p.setBrush(QColor(0x38, 0xa8, 0x48));
    p.drawEllipse(QPointF(23.5, 23.5), 7, 7);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(23.5, 19.5), QPointF(23.5, 27.5));
    p.drawLine(QPointF(19.5, 23.5), QPointF(27.5, 23.5));
}

QImage PaintPictures() {
    return PaintStrip(32, 10, [](QPainter& p, int index) {
        switch (index) {
        case 0:  // "40" confirmation
            PaintBadge(p, QColor(0x2a, 0x6c, 0xc8));
            PaintGlyph(p, "?", Qt::white, 20);
            break;
        case 1:  // "41" information
            PaintBadge(p, QColor(0x2a, 0x86, 0xc8));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
            p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 11), 1.2, 1.2);
            break;
        case 2: PaintLightBulb(p); break;                 // "42" idea
        case 4:                                          // "44" error
            PaintBadge(p, QColor(0xd2, 0x2a, 0x2a));
            p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(11, 11), QPointF(21, 21));
            p.drawLine(QPointF(21, 11), QPointF(11, 21));
            break;
        case 8: PaintBoardMotif(p, QRectF(3, 3, 26, 26)); break;  // "48" choosing a game
        case 9: PaintAddPicture(p); break;                        // "49" adding a picture
        default: PaintPlaceholder(p, index == 3 ? 1 : index - 3); break;  // unused slots
        }
    });
}

// ---- menu images --------------------------------------------------------

void PaintDie(QPainter& p) {
    QLinearGradient g(QPointF(2, 2), QPointF(14, 14));
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xd8, 0xdc, 0xe2));
    p.setPen(QPen(QColor(0x50, 0x54, 0x60), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x20, 0x30));
    for (QPointF pip : {QPointF(5, 5), QPointF(8, 8), QPointF(11, 11), QPointF(11, 5), QPointF(5, 11)})
        p.drawEllipse(pip, 1.35, 1.35);
}

void PaintGrid(QPainter& p) {
    static const QColor colours[4] = {QColor(0xd6, 0x28, 0x3c), QColor(0x1f, 0x66, 0xc8),
                                      QColor(0x2c, 0x9c, 0x40), QColor(0xe3, 0xa8, 0x00)};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6);
        p.setPen(QPen(colours[i].darker(150), 1));
        p.setBrush(colours[i]);
        p.drawRoundedRect(r, 1.2, 1.2);
    }
}

void PaintPlus(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(0x1e, 0x6a, 0x2a), 1));
    p.setBrush(QColor(0x38, 0xa8, 0x48));
    p.drawEllipse(c, 4.2, 4.2);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(0, -2.5), c + QPointF(0, 2.5));
    p.drawLine(c + QPointF(-2.5, 0), c + QPointF(2.5, 0));
}

void PaintDocumentPlus(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x64, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawPath(Polygon({{2.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {2.5, 14.5}}));
    p.setPen(QPen(QColor(0x9c, 0xb4, 0xd8), 1));
    for (double y : {5.5, 8.0, 10.5}) p.drawLine(QPointF(4.5, y), QPointF(9.5, y));
    PaintPlus(p, QPointF(11.3, 11.3));
}

void PaintRedCross(QPainter& p) {
    p.setPen(QPen(QColor(0x8a, 0x10, 0x10), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    p.setPen(QPen(QColor(0xe0, 0x34, 0x34), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void PaintPencil(QPainter& p) {
    p.save();
    p.translate(8, 8);
    p.rotate(45);
    p.setPen(QPen(QColor(0x6a, 0x50, 0x10), 0.8));
    p.setBrush(QColor(0xf2, 0xc0, 0x2a));
    p.drawRect(QRectF(-2.3, -7.5, 4.6, 10));
    p.setBrush(QColor(0xe8, 0x90, 0x9a));
    p.drawRect(QRectF(-2.3, -8.8, 4.6, 1.8));
    p.setBrush(QColor(0xf0, 0xd8, 0xb0));
    p.drawPolygon(QPolygonF({{-2.3, 2.5}, {2.3, 2.5}, {0, 7.3}}));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawPolygon(QPolygonF({{-0.8, 5.6}, {0.8, 5.6}, {0, 7.3}}));
    p.restore();
}

void PaintRename(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x64, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 1.5, 1.5);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(8);
    QPainterPath text;
    text.addText(2.5, 11, font, "ab");
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4c, 0xa0));
    p.drawPath(text);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.drawLine(QPointF(12.5, 2), QPointF(12.5, 14));
    p.drawLine(QPointF(11, 1.5), QPointF(14, 1.5));
    p.drawLine(QPointF(11, 14.5), QPointF(14, 14.5));
}

void PaintUndoArrow(QPainter& p) {
    QPainterPath bend;
    bend.moveTo(5, 6);
    bend.lineTo(9.5, 6);
    bend.cubicTo(13.5, 6, 14.5, 9, 14.5, 10.5);
    bend.cubicTo(14.5, 12.5, 12.5, 14, 9.5, 14);
    bend.lineTo(6, 14);
    PaintSymbol(p, Stroked(bend, 2.6).united(Polygon({{1, 6}, {6, 1.5}, {6, 10.5}})),
                QColor(0xe8, 0x74, 0x14), TFinish::Glaze);
}

void PaintFloppy(QPainter& p) {
    p.setPen(QPen(QColor(0x1a, 0x30, 0x60), 1));
    p.setBrush(QColor(0x2f, 0x5c, 0xb0));
    p.drawPath(Polygon({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd4, 0xd8, 0xe0));
    p.drawRect(QRectF(4, 2, 7, 4.5));
    p.setBrush(QColor(0x2f, 0x5c, 0xb0));
    p.drawRect(QRectF(8.5, 2.6, 1.6, 3.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 8.5, 9, 5.5));
    p.setPen(QPen(QColor(0xa0, 0xa8, 0xb8), 0.8));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.3), QPointF(11, 12.3));
}

void PaintGear(QPainter& p) {
    QPainterPath gear = Circle(QPointF(8, 8), 5.2);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRect(QRectF(-1.4, -7.6, 2.8, 3.5));
        gear = gear.united(QTransform().translate(8, 8).rotate(45.0 * i).map(tooth));
    }
    gear = gear.subtracted(Circle(QPointF(8, 8), 2.2));
    PaintSymbol(p, gear, QColor(0x7a, 0x82, 0x90), TFinish::Glaze);
}

void PaintDoor(QPainter& p) {
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x1a), 1));
    p.setBrush(QColor(0xf0, 0xe6, 0xd6));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setBrush(QColor(0xa8, 0x6a, 0x30));
    p.drawPath(Polygon({{1.5, 1.5}, {6.5, 3}, {6.5, 15.5}, {1.5, 14.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xc8, 0x40));
    p.drawEllipse(QPointF(5.3, 9), 0.8, 0.8);
    PaintSymbol(p, Polygon({{8.5, 6.5}, {11.5, 6.5}, {11.5, 4}, {15.5, 8}, {11.5, 12}, {11.5, 9.5}, {8.5, 9.5}}),
                QColor(0x2c, 0x9c, 0x40), TFinish::Glaze);
}

// The round, lit disc that several menu images stand on.
void PaintRoundBadge(QPainter& p, const QColor& light, const QColor& dark, const QColor& edge) {
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
}

void PaintPlayBadge(QPainter& p) {
    PaintRoundBadge(p, QColor(0x7c, 0xd0, 0x80), QColor(0x22, 0x84, 0x34), QColor(0x16, 0x5a, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{6.2, 4.5}, {11.8, 8}, {6.2, 11.5}}));
}

void PaintHelpBook(QPainter& p, double scale) {
    p.save();
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0x12, 0x2c, 0x60), 1.0 / scale * std::min(scale, 2.0) * 0.8));
    p.setBrush(QColor(0xf6, 0xf2, 0xe6));  // page edges
    p.drawRoundedRect(QRectF(3.5, 2.5, 11, 12.5), 1, 1);
    QLinearGradient cover(QPointF(2, 0), QPointF(13, 0));
    cover.setColorAt(0, QColor(0x1c, 0x40, 0x8c));
    cover.setColorAt(1, QColor(0x34, 0x66, 0xc0));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(1.5, 1, 11.5, 12.8), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x24, 0x50));
    p.drawRect(QRectF(1.5, 1, 1.8, 12.8));
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(9);
    QPainterPath mark;
    mark.addText(0, 0, font, "?");
    const QRectF b = mark.boundingRect();
    mark.translate(8 - b.center().x(), 7.4 - b.center().y());
    p.setBrush(QColor(0xf6, 0xd0, 0x48));
    p.drawPath(mark);
    p.restore();
}

void PaintInfoBadge(QPainter& p) {
    PaintRoundBadge(p, QColor(0x80, 0xb8, 0xf0), QColor(0x1e, 0x5c, 0xb0), QColor(0x12, 0x3c, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 5.8), 0.6, 0.6);
}

void PaintHouse(QPainter& p) {
    p.setPen(QPen(QColor(0x6a, 0x4a, 0x2a), 1));
    p.setBrush(QColor(0xf4, 0xe8, 0xd0));
    p.drawRect(QRectF(3.5, 7.5, 9, 7));
    p.setBrush(QColor(0xc8, 0x3a, 0x2a));
    p.setPen(QPen(QColor(0x80, 0x20, 0x18), 1));
    p.drawPath(Polygon({{1, 8.5}, {8, 1.5}, {15, 8.5}, {13, 8.5}, {8, 3.8}, {3, 8.5}}));
    p.setBrush(QColor(0x7a, 0x50, 0x2a));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6.5, 10, 3, 4.5));
}

void PaintEnvelope(QPainter& p) {
    p.setPen(QPen(QColor(0x5a, 0x60, 0x70), 1));
    p.setBrush(QColor(0xfc, 0xfa, 0xf2));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.setBrush(QColor(0xe8, 0xe2, 0xcc));
    p.drawPath(Polygon({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
}

void PaintGlobe(QPainter& p) {
    PaintRoundBadge(p, QColor(0x9c, 0xd4, 0xf4), QColor(0x22, 0x70, 0xb8), QColor(0x14, 0x48, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4c, 0xa4, 0x48));
    p.drawPath(Polygon({{4, 4.5}, {7.5, 3.5}, {8.5, 6}, {6.5, 8.5}, {4.5, 8}}));
    p.drawPath(Polygon({{9, 9}, {12.5, 8}, {13, 11}, {10, 13.5}}));
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 3, 6.8);
    p.drawLine(QPointF(1.2, 8), QPointF(14.8, 8));
}

QImage PaintMenuImages() {
    return PaintStrip(16, 19, [](QPainter& p, int index) {
        switch (index) {
        case 0: PaintDie(p); break;            // new game
        case 1: PaintGrid(p); break;           // select game
        case 2: PaintDocumentPlus(p); break;   // add picture, create puzzle
        case 3: PaintRedCross(p); break;       // delete
        case 4: PaintPencil(p); break;         // edit
        case 5: PaintRename(p); break;         // rename
        case 6: PaintUndoArrow(p); break;      // drop
        case 7: PaintFloppy(p); break;         // save
        case 8: PaintGear(p); break;           // options
        case 9: PaintDoor(p); break;           // exit
        case 10: PaintPlayBadge(p); break;     // demonstration
        case 12: PaintHelpBook(p, 1.0); break; // help contents
        case 13: PaintInfoBadge(p); break;     // about
        case 14: PaintHouse(p); break;         // home page
        case 15: PaintEnvelope(p); break;      // e-mail
        case 17: PaintGlobe(p); break;         // other games
        default:                               // spare slots: a quiet dot
            p.setPen(QPen(QColor(0xa0, 0xa4, 0xaa), 1));
            p.setBrush(QColor(0xe4, 0xe6, 0xea));
            p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
            break;
        }
    });
}

// The help window's and about box's link pictures, 32 x 32: the globe for the
// web page and the envelope for mail, drawn from the menu's 16-pixel designs
// at twice the scale so they stay sharp.
QImage PaintLinkIcons() {
    return PaintStrip(32, 2, [](QPainter& p, int index) {
        p.scale(2, 2);
        if (index == 0)
            PaintGlobe(p);
        else
            PaintEnvelope(p);
    });
}

// ---- builder palette ---------------------------------------------------------

// Compose a group: a ring of four picked cells round a plus.
void PaintCompose(QPainter& p) {
    p.setPen(QPen(QColor(0x8a, 0x6a, 0x1a), 1));
    p.setBrush(QColor(0xf4, 0xc8, 0x5a));
    for (QPointF cell : {QPointF(1.5, 1.5), QPointF(9.5, 1.5), QPointF(9.5, 9.5), QPointF(1.5, 9.5)})
        p.drawRoundedRect(QRectF(cell, QSizeF(5, 5)), 1.2, 1.2);
    PaintPlus(p, QPointF(8, 8));
}

// Complete the group: a green tick.
void PaintTick(QPainter& p) {
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    PaintSymbol(p, Stroked(tick, 3.2), QColor(0x2c, 0x9c, 0x40), TFinish::Glaze);
}

// The three command pictures of the builder palette: compose, complete, delete.
QImage PaintBuilderPalette() {
    return PaintStrip(16, 3, [](QPainter& p, int index) {
        switch (index) {
        case 0: PaintCompose(p); break;
        case 1: PaintTick(p); break;
        default: PaintRedCross(p); break;
        }
    });
}

// ---- application icons ----------------------------------------------------

QImage PaintAppIcon() {
    return PaintSingle(128, [](QPainter& p) {
        const QRectF plate(4, 4, 120, 120);
        QLinearGradient wood(plate.topLeft(), plate.bottomRight());
        wood.setColorAt(0, QColor(0x8a, 0x5a, 0x34));
        wood.setColorAt(1, QColor(0x4e, 0x2e, 0x18));
        p.setPen(QPen(QColor(0x30, 0x1c, 0x0e), 2));
        p.setBrush(wood);
        p.drawRoundedRect(plate, 22, 22);
        p.setPen(QPen(QColor(255, 255, 255, 50), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate.adjusted(4, 4, -4, -4), 18, 18);
        PaintBoardMotif(p, QRectF(16, 16, 96, 96));
    });
}

QImage PaintBookIcon() {
    return PaintSingle(64, [](QPainter& p) { PaintHelpBook(p, 4.0); });
}

bool Save(const QImage& image, const QDir& folder, const char* name) {
    QString file = QString::fromLatin1(name);
    if (ArtScale != 1) file.insert(file.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(ArtScale));
    const QString path = folder.filePath(file);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s  %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return RunPainter(argc, argv, "zelmorant-artwork", [](const QDir& folder) {
        bool ok = true;
        for (const int scale : {1, 2}) {
            ArtScale = scale;
            ok = Save(PaintGameTiles(), folder, "game_tiles.png") && ok;
            ok = Save(PaintButtons(), folder, "buttons.png") && ok;
            ok = Save(PaintPictures(), folder, "pictures.png") && ok;
            ok = Save(PaintMenuImages(), folder, "menu_images.png") && ok;
            ok = Save(PaintLinkIcons(), folder, "link_icons.png") && ok;
            ok = Save(PaintBuilderPalette(), folder, "builder_palette.png") && ok;
            ok = Save(PaintAppIcon(), folder, "zelmorant.png") && ok;
            ok = Save(PaintBookIcon(), folder, "book.png") && ok;
        }
        return ok;
    });
}
