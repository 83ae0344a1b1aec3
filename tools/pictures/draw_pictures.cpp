// Paints the pictures of the picture game: two for each board size, drawn
// with QPainter, given a fine painterly grain, and stored as 8-bit BMP files
// with a palette of their own, the format the game cuts byte for byte.
//
//   zelmorant-pictures <output folder>
//
// A picture puzzle is only playable when its pieces can be told apart, so no
// scene leaves a large flat area: skies carry clouds and birds, water carries
// ripples, and a grain of soft noise lies over everything.
// tests/view/shipped_pictures_test.cpp checks every piece against the others.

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
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "../painter_main.h"

namespace {

// Seeded draws that come out the same with every standard library.
class TDraws {
public:
    // Each scene builds its own TDraws from a fixed seed, so everything it paints depends on the
    // exact order and number of draws. Adding, removing or moving one draw changes every shape
    // drawn after it in that scene.
    explicit TDraws(std::uint32_t seed) : Engine_(seed) {}
    double Between(double low, double high) {
        // The engine yields 0 to 4294967295, and dividing by 2^32 turns that into a fraction in
        // [0, 1), so the result lies in [low, high). For example, Between(6, 38) with a raw value
        // of 2^31 gives 6 + 32 × 0.5 = 22.
        return low + (high - low) * (static_cast<double>(Engine_()) / 4294967296.0);
    }
    // Between(0, n) lies in [0, n), and the cast truncates it to 0..n-1, so Below(5) with fraction
    // 0.99 gives 4. The % n maps any result of exactly n back to 0. n must be at least 1.
    int Below(int n) { return static_cast<int>(Between(0, n)) % n; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        // Each element is equally likely. items must not be empty, since Below(0) would take a
        // remainder by zero.
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

private:
    // std::mt19937's output sequence for a given seed is fixed by the C++ standard, unlike the
    // standard distributions, which is why Between does its own scaling.
    std::mt19937 Engine_;
};

// ---- palette and grain --------------------------------------------------------

// The picture's own 256 colours: k-means over a fixed sample of its pixels,
// started from an even spread of them, so gradients keep their fine steps.
QList<QRgb> PictureColours(const QImage& image) {
    // Colours are kept as doubles so the cluster means below can be averaged without rounding.
    std::vector<std::array<double, 3>> sample;
    // Every third row, starting at row 1, is sampled, with every third column in it. The start
    // column (y / 3) % 3 cycles 0, 1, 2 over rows 1, 4, 7, 10, so the samples form a staggered
    // lattice. For 352 × 264 that is 88 rows and about 10,300 samples.
    for (int y = 1; y < image.height(); y += 3)
        for (int x = (y / 3) % 3; x < image.width(); x += 3) {
            // The image is Format_RGB32 here, because PaintScene calls this before conversion.
            const QRgb c = image.pixel(x, y);
            sample.push_back({double(qRed(c)), double(qGreen(c)), double(qBlue(c))});
        }
    // 256 is the largest palette that Format_Indexed8 can hold.
    constexpr std::size_t count = 256;
    std::vector<std::array<double, 3>> centres;
    // Centre i starts at sample i × size / 256. The samples are in raster order, so the starting
    // centres run from the top of the picture to the bottom. With about 10,300 samples, centre 1
    // starts from sample 40. This needs at least 256 samples to give distinct starts.
    for (std::size_t i = 0; i < count; ++i) centres.push_back(sample[i * sample.size() / count]);
    // nearest holds, for each sample, the index of its closest centre. Every round rewrites it
    // completely.
    std::vector<std::size_t> nearest(sample.size());
    // This is a fixed ten rounds of Lloyd's k-means with no convergence test. Each round costs
    // samples × 256 distance computations.
    for (int round = 0; round < 10; ++round) {
        for (std::size_t s = 0; s < sample.size(); ++s) {
            // 1e18 exceeds any squared RGB distance (at most 3 × 255² = 195075), so centre 0
            // always replaces it first.
            double best = 1e18;
            for (std::size_t c = 0; c < count; ++c) {
                const double dr = sample[s][0] - centres[c][0], dg = sample[s][1] - centres[c][1],
                             db = sample[s][2] - centres[c][2];
                const double distance = dr * dr + dg * dg + db * db;
                // With a strict comparison, ties go to the lower centre index.
                if (distance < best) best = distance, nearest[s] = c;
            }
        }
        // Each entry sums the member colours, and its fourth slot counts the members.
        std::vector<std::array<double, 4>> sums(count, {0, 0, 0, 0});
        for (std::size_t s = 0; s < sample.size(); ++s) {
            auto& sum = sums[nearest[s]];
            sum[0] += sample[s][0], sum[1] += sample[s][1], sum[2] += sample[s][2], sum[3] += 1;
        }
        // A centre that won no sample keeps its previous position instead of dividing by zero, and
        // may stay as an unused palette entry.
        for (std::size_t c = 0; c < count; ++c)
            if (sums[c][3] > 0)
                centres[c] = {sums[c][0] / sums[c][3], sums[c][1] / sums[c][3], sums[c][2] / sums[c][3]};
    }
    QList<QRgb> colours;
    // Means of values in 0..255 stay in 0..255, so rounding gives valid channel values.
    for (const auto& c : centres)
        colours << qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2])));
    // The list always has exactly 256 entries, in centre order. That order becomes the palette
    // order of the BMP.
    return colours;
}

// Mixes two lattice coordinates and a seed into a value in [0, 1]. Unsigned arithmetic wraps
// modulo 2^32, so large or negative inputs are well defined. The same inputs always give the same
// value.
double Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept. Dividing by 65535 makes both 0 and 1 reachable.
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

// Smooth value noise in 0..1 with cells of the given size.
double Noise(double x, double y, double size, int seed) {
    // The coordinates are expressed in cell units, so a cell is size pixels across.
    const double fx = x / size;
    const double fy = y / size;
    // floor rather than truncation keeps negative coordinates in the cell to their left.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    // The smoothstep 3t² − 2t³ flattens the blend at cell edges, so neighbouring cells join
    // without creases. tx = 0.5 gives 0.5, and tx = 0.25 gives 0.15625.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    // This is a bilinear blend of the four corner hashes, so the result stays in 0..1 and equals
    // the corner hash exactly at a lattice point.
    const double top = Hash(ix, iy, seed) * (1 - sx) + Hash(ix + 1, iy, seed) * sx;
    const double bottom = Hash(ix, iy + 1, seed) * (1 - sx) + Hash(ix + 1, iy + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

// A painterly grain: brightness wanders softly over the picture, so even a
// calm sky differs from one piece to the next.
void AddGrain(QImage& image, int seed, double strength) {
    // The image is changed in place, and scanLine is read as QRgb. The image must therefore be a
    // 32-bit format such as the RGB32 that PaintScene supplies.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // There are two octaves, with cells of 7 and 19 pixels. The second uses seed + 1, so
            // its lattice is independent. The weights sum to 1, so n lies in −0.5..0.5.
            const double n = 0.55 * Noise(x, y, 7, seed) + 0.45 * Noise(x, y, 19, seed + 1) - 0.5;
            // d spans −strength..+strength, which is ±9 levels with PaintScene's strength. For
            // example, n = 0.2 gives 0.2 × 18 = 3.6, rounded to 4.
            const int d = static_cast<int>(std::lround(n * 2 * strength));
            const QRgb c = line[x];
            // The same d is added to all three channels, so the grain changes brightness but not
            // hue. The clamp keeps each channel within 0..255.
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

// Broad, slow changes of light and colour across the whole picture, each
// colour channel along its own direction, so two pieces of one calm area
// still differ in their tint.
void AddLight(QImage& image, int seed) {
    // The phase depends on the seed, so each scene's waves sit differently. Seeds 1 to 6 give
    // phases 1.7 to 10.2.
    const double phase = seed * 1.7;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Red varies by ±11, mostly along x, with a period of about 2π / 0.021 ≈ 299 px. Green
            // varies by ±9, mostly along y, with a period of about 262 px. Blue varies by ±11
            // along the diagonal, with a period of about 419 px in x + y.
            const int dr = int(std::lround(11 * std::sin(x * 0.021 + y * 0.006 + phase)));
            const int dg = int(std::lround(9 * std::sin(y * 0.024 - x * 0.009 + phase * 2)));
            const int db = int(std::lround(11 * std::sin((x + y) * 0.015 + phase * 3)));
            const QRgb c = line[x];
            // Each channel gets its own offset, so the tint drifts as well as the brightness. The
            // clamp keeps each channel in range.
            line[x] = qRgb(std::clamp(qRed(c) + dr, 0, 255), std::clamp(qGreen(c) + dg, 0, 255),
                           std::clamp(qBlue(c) + db, 0, 255));
        }
    }
}

// ---- shapes shared by the scenes --------------------------------------------

void Cloud(QPainter& p, TDraws& d, QPointF at, double size, QColor light, QColor shade) {
    // The save and restore keep the pen and brush changes from reaching the caller.
    p.save();
    p.setPen(Qt::NoPen);
    // Four to seven puffs. Each puff takes four more draws, so a cloud consumes 1 + 4 × puffs
    // draws.
    const int puffs = 4 + d.Below(4);
    for (int i = 0; i < puffs; ++i) {
        // Puffs spread ±1.2 × size sideways, but only −0.35 to +0.25 × size vertically, leaning
        // upward, so the cloud is wide and flat. A puff can therefore reach well outside the point
        // it was given.
        const QPointF c(at.x() + d.Between(-1.2, 1.2) * size, at.y() + d.Between(-0.35, 0.25) * size);
        const double r = size * d.Between(0.35, 0.7);
        // The gradient centre sits up and to the left of the puff, so the light colour lands on
        // the upper left and the shade on the lower right.
        QRadialGradient g(c.x() - r * 0.2, c.y() - r * 0.3, r * 1.2);
        g.setColorAt(0, light);
        g.setColorAt(1, shade);
        p.setBrush(g);
        // The ellipse is 1.3r wide and 0.8r tall, which flattens each puff.
        p.drawEllipse(c, r * 1.3, r * 0.8);
    }
    p.restore();
}

// Two quadratic curves meet at `at`, which is the lowest point. The wing tips rise 0.3 and 0.35 ×
// span above it. The function has no save and restore, so the caller's painter keeps this
// round-capped pen and NoBrush afterwards.
void Bird(QPainter& p, QPointF at, double span, QColor colour) {
    QPainterPath path;
    path.moveTo(at.x() - span, at.y() - span * 0.3);
    path.quadTo(at.x() - span * 0.4, at.y() - span * 0.5, at.x(), at.y());
    path.quadTo(at.x() + span * 0.4, at.y() - span * 0.5, at.x() + span, at.y() - span * 0.35);
    // The pen is 22% of the span but never thinner than 1 px, so a span of 5 gives 1.1 px.
    p.setPen(QPen(colour, std::max(1.0, span * 0.22), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// One cloud in every piece of the band from top to bottom, each at its own
// place and size, so no stretch of sky repeats another.
void CloudsPerPiece(QPainter& p, TDraws& d, int w, double top, double bottom, QColor light, QColor shade) {
    // The band is walked in 44-pixel cells. 44 divides the widths 352 and 440 into 8 and 10
    // columns. A band from 0 to 132 gives rows at y = 0, 44 and 88.
    for (double y = top; y < bottom; y += 44)
        for (double x = 0; x < w; x += 44) {
            // About one cell in five gets a bird instead of a cloud. A bird cell uses four draws
            // besides this one.
            if (d.Below(5) == 0) {
                // darker(250) divides the shade's brightness by 2.5, so birds show against both
                // light and shade.
                Bird(p, QPointF(x + d.Between(8, 36), y + d.Between(8, 36)), d.Between(3, 6), shade.darker(250));
                continue;
            }
            // The cloud centre stays inside its own cell, with x offset 6..38 and y offset 8..36,
            // though its puffs may spill into neighbouring cells.
            Cloud(p, d, QPointF(x + d.Between(6, 38), y + d.Between(8, 36)), d.Between(5, 12), light, shade);
        }
}

// A ridge line from the left edge to the right, wandering by up to rough
// pixels around base.
QPainterPath Ridge(TDraws& d, double width, double height, double base, double rough, double step,
                   double peakAt = -1, double peakHeight = 0) {
    // The path starts at the bottom-left corner (0, height), so the closed shape fills everything
    // under the ridge line down to height.
    QPainterPath path;
    path.moveTo(0, height);
    double y = base;
    // x runs one step past width, so the line reaches the right edge. Width 352 with step 8 gives
    // x = 0, 8, …, 360, which is 46 points.
    for (double x = 0; x <= width + step; x += step) {
        // This is a random walk of up to ±rough per step, clamped to base ± 3 × rough. rough 2.5
        // keeps the line within base ± 7.5.
        y = std::clamp(y + d.Between(-rough, rough), base - rough * 3, base + rough * 3);
        double peak = 0;
        // The peak is triangular: full peakHeight at peakAt, falling linearly to zero 22% of the
        // width away. With width 352, peakAt 300 and height 18, the reach is 77.44 px, so x = 261
        // is lifted by about 8.9. A negative peakAt disables the peak.
        if (peakAt >= 0) peak = peakHeight * std::max(0.0, 1 - std::abs(x - peakAt) / (width * 0.22));
        // Screen y grows downward, so subtracting the peak raises the ridge.
        path.lineTo(x, y - peak);
    }
    // The path drops back to the bottom-right corner, and closeSubpath returns it to the starting
    // corner.
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush) {
    // Fill fills the path without an outline. The painter's own pen and brush are restored
    // afterwards.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
    p.restore();
}

// The gradient runs from y = top to y = bottom at x = 0, so only y matters. Stops are fractions of
// that span, and pixels outside it take the end colours.
QLinearGradient Vertical(double top, double bottom, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(0, top, 0, bottom);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// foot is the bottom centre of the trunk. The trunk is 8% of the height wide and 15% tall.
void PineTree(QPainter& p, QPointF foot, double height, QColor green) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 45, 30));
    p.drawRect(QRectF(foot.x() - height * 0.04, foot.y() - height * 0.15, height * 0.08, height * 0.15));
    for (int tier = 0; tier < 3; ++tier) {
        // Tier bottoms sit 0.1, 0.35 and 0.6 of the height above the foot. Each tier is 0.45 tall,
        // so tiers overlap and the apex reaches 1.05 × height. With height 20 the bottoms are 2, 7
        // and 12 px up and the top is 21 px up.
        const double bottom = foot.y() - height * (0.1 + tier * 0.25);
        const double top = bottom - height * 0.45;
        // Half-widths shrink 0.30, 0.23, 0.16 of the height from the lowest tier to the highest.
        const double half = height * (0.3 - tier * 0.07);
        QPainterPath t;
        t.moveTo(foot.x(), top);
        t.lineTo(foot.x() + half, bottom);
        t.lineTo(foot.x() - half, bottom);
        t.closeSubpath();
        // The horizontal gradient lights the left side of each tier and darkens the right.
        QLinearGradient g(foot.x() - half, 0, foot.x() + half, 0);
        g.setColorAt(0, green.lighter(125));
        g.setColorAt(1, green.darker(140));
        p.setBrush(g);
        p.drawPath(t);
    }
    p.restore();
}

// ---- the scenes -----------------------------------------------------------------

// 352 x 264: a harbour at dusk with a lighthouse and sailing boats.
void PaintHarbour(QPainter& p, int w, int h) {
    // The fixed coordinates below assume the 352 × 264 size given in Scenes.
    TDraws d(11);
    // The sky fills y 0..150 and the sea fills 150 to the bottom. Several positions below, such as
    // the boat scale and ripple depth, are measured from this line.
    const double horizon = 150;
    p.fillRect(QRectF(0, 0, w, horizon),
               Vertical(0, horizon, {{0, QColor(38, 40, 110)}, {0.55, QColor(192, 80, 122)},
                                     {1, QColor(250, 184, 104)}}));
    // The glow fades to full transparency at radius 60. It is drawn only over the rectangle x
    // 190..330, y 80..150, so it stops at the horizon.
    QRadialGradient sun(258, 138, 60);
    sun.setColorAt(0, QColor(255, 240, 170));
    sun.setColorAt(0.3, QColor(255, 200, 110, 200));
    sun.setColorAt(1, QColor(255, 160, 90, 0));
    p.fillRect(QRectF(190, 80, 140, 70), sun);
    // An immediately invoked lambda builds the circle path in one expression. The sun disc has
    // radius 18 at (258, 140).
    Fill(p, QPainterPath([&] { QPainterPath s; s.addEllipse(QPointF(258, 140), 18, 18); return s; }()),
         QColor(255, 236, 160));
    // t is the cloud's height as a fraction of the horizon, so lower clouds turn warmer. At y =
    // 115, t ≈ 0.77, which gives a light green of 230 and a shade red of 189.
    for (int i = 0; i < 16; ++i) {
        const QPointF at(d.Between(-10, w + 10), d.Between(12, 115));
        const double t = at.y() / horizon;
        Cloud(p, d, at, d.Between(8, 18), QColor(255, 200 + int(40 * t), 190, 210),
              QColor(120 + int(90 * t), 60, 110, 160));
    }
    // This covers the band 0..132, which is three rows of cells.
    CloudsPerPiece(p, d, w, 0, 132, QColor(255, 215, 200, 200), QColor(150, 70, 120, 150));
    // The twelve birds leave the painter with a bird pen, which the later Fill calls do not depend
    // on.
    for (int i = 0; i < 12; ++i) Bird(p, QPointF(d.Between(10, w - 10), d.Between(20, 110)), d.Between(3, 7), QColor(40, 20, 50));

    // Far hills and the headland with its lighthouse.
    Fill(p, Ridge(d, w, horizon + 2, 140, 2.5, 8, 300, 18), QColor(96, 52, 110));
    // The headland runs in from the left edge, curves down to (118, 152) just below the horizon,
    // and closes along y 156.
    QPainterPath headland;
    headland.moveTo(0, 118);
    headland.cubicTo(40, 112, 80, 126, 118, 152);
    headland.lineTo(0, 156);
    headland.closeSubpath();
    Fill(p, headland, Vertical(110, 156, {{0, QColor(70, 90, 60)}, {1, QColor(40, 50, 40)}}));
    // Nine pines step 11 px right, and each foot sits 1.5 px lower than the last. Their green
    // rises from 70 to 118.
    for (int i = 0; i < 9; ++i) PineTree(p, QPointF(8 + i * 11 + d.Between(-3, 3), 140 + i * 1.5), d.Between(10, 20), QColor(40, 70 + i * 6, 50));
    // The house wall is drawn first, then its lit window inside it.
    p.fillRect(QRectF(64, 128, 16, 10), QColor(230, 210, 170));
    p.fillRect(QRectF(68, 131, 4, 4), QColor(255, 220, 120));
    // The tower has seven 7-px bands from y 75 to 124. Each band is 1 px narrower and 0.5 px
    // further right, so every band stays centred on x = 45. Even bands are red and odd bands
    // white.
    for (int i = 0; i < 7; ++i) {
        const double y = 75 + i * 7;
        p.fillRect(QRectF(38 + i * 0.5, y, 14 - i, 7), i % 2 ? QColor(240, 236, 226) : QColor(200, 40, 40));
    }
    // The gallery is 20 px wide and the lamp room 12 px wide, both centred on x = 45.
    p.fillRect(QRectF(35, 68, 20, 7), QColor(60, 60, 70));
    p.fillRect(QRectF(39, 60, 12, 8), QColor(255, 240, 150));
    // The beam is a triangle from the lamp at (50, 64) widening to x = 170. An alpha of 60 keeps
    // the sky visible through it.
    QPainterPath beam;
    beam.moveTo(50, 64);
    beam.lineTo(170, 40);
    beam.lineTo(170, 80);
    beam.closeSubpath();
    Fill(p, beam, QColor(255, 245, 190, 60));

    // The sea: deep water with glittering ripples, brightest under the sun.
    p.fillRect(QRectF(0, horizon, w, h - horizon),
               Vertical(horizon, h, {{0, QColor(60, 70, 130)}, {1, QColor(16, 40, 70)}}));
    // There are 520 ripple strokes. depth is 0 at the horizon and 1 at the bottom, and a stroke's
    // length grows from 3 up to 3 + 18 × depth.
    for (int i = 0; i < 520; ++i) {
        const double y = d.Between(horizon + 1, h);
        const double depth = (y - horizon) / (h - horizon);
        const double x = d.Between(-10, w);
        const double len = 3 + depth * d.Between(6, 18);
        // A stroke glitters when it lies within 30 + 40 × depth px of the sun's x = 258, with a
        // two-in-three chance; at depth 0.5 that band is 258 ± 50. The && evaluates Below(3) only
        // inside that band, and the ternary draws its three Below values only for non-glitter
        // strokes, so the draw count varies with position.
        const bool glitter = std::abs(x - 258) < 30 + depth * 40 && d.Below(3) > 0;
        const QColor c = glitter ? QColor(255, 210, 130) : QColor(110 + d.Below(80), 90 + d.Below(60), 160 + d.Below(60));
        // The pen width grows from 1 to 2.2 px toward the viewer.
        p.setPen(QPen(c, 1 + depth * 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }

    // Sailing boats, nearer ones larger.
    const QColor sails[] = {QColor(245, 240, 225), QColor(230, 90, 60), QColor(250, 200, 70),
                            QColor(90, 160, 220), QColor(240, 130, 170), QColor(130, 200, 120)};
    // Boats lower on the screen are nearer to the viewer.
    const QPointF boats[] = {{150, 168}, {205, 160}, {300, 178}, {96, 196}, {232, 216}, {330, 238}};
    for (int i = 0; i < 6; ++i) {
        // The scale is 0.5 plus the distance below the horizon divided by 70. y = 168 gives 0.757
        // and y = 238 gives 1.757.
        const double s = 0.5 + (boats[i].y() - horizon) / 70.0;
        const QPointF b = boats[i];
        QPainterPath hull;
        hull.moveTo(b.x() - 14 * s, b.y());
        hull.lineTo(b.x() + 14 * s, b.y());
        hull.lineTo(b.x() + 10 * s, b.y() + 5 * s);
        hull.lineTo(b.x() - 10 * s, b.y() + 5 * s);
        hull.closeSubpath();
        // The hull's red rises from 90 to 190 across the six boats.
        Fill(p, hull, QColor(90 + 20 * i, 50, 40));
        QPainterPath sail;
        sail.moveTo(b.x(), b.y() - 30 * s);
        sail.lineTo(b.x() + 12 * s, b.y() - 2 * s);
        sail.lineTo(b.x(), b.y() - 2 * s);
        sail.closeSubpath();
        Fill(p, sail, sails[i]);
        QPainterPath jib;
        jib.moveTo(b.x() - 1, b.y() - 26 * s);
        jib.lineTo(b.x() - 1, b.y() - 3 * s);
        jib.lineTo(b.x() - 10 * s, b.y() - 3 * s);
        jib.closeSubpath();
        // Each jib takes the sail colour two boats on, darkened, so a boat's two sails never
        // match.
        Fill(p, jib, sails[(i + 2) % 6].darker(115));
        // The reflection is the hull moved 7s down, a 2s gap below the hull's 5s depth. It is
        // drawn with alpha 90 and a tint taken from the sail.
        Fill(p, hull.translated(0, 7 * s), QColor(sails[i].red() / 2, sails[i].green() / 3, 90, 90));
    }

    // The quay in the foreground: stone blocks, bollards and crates.
    QPainterPath quay;
    // The quay top slopes from y 226 at the left edge down to 240 at x = 150.
    quay.moveTo(0, 226);
    quay.lineTo(150, 240);
    quay.lineTo(150, h);
    quay.lineTo(0, h);
    quay.closeSubpath();
    Fill(p, quay, QColor(120, 100, 90));
    p.save();
    // The clip trims the block rows to the sloping quay. restore() then removes the clip before
    // the crates are drawn.
    p.setClipPath(quay);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows shift 9 px left, half a block plus gap, for a bond pattern. Each column
            // sits 1.6 px lower, loosely following the sloping top.
            const double x = col * 19 - (row % 2) * 9;
            const double y = 226 + row * 7 + col * 1.6;
            // shade ranges over 90..159, and the warm grey (shade+30, shade+10, shade) reaches at
            // most 189.
            const int shade = 90 + d.Below(70);
            p.setPen(QPen(QColor(60, 50, 45), 1));
            p.setBrush(QColor(shade + 30, shade + 10, shade));
            p.drawRect(QRectF(x, y, 18, 6));
        }
    p.restore();
    // Each crate sits 30 px right of and 4 px higher than the previous one. A diagonal line marks
    // the crate from corner to corner.
    const QColor crates[] = {QColor(170, 110, 50), QColor(60, 110, 160), QColor(180, 60, 50)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(50, 30, 20), 1));
        p.setBrush(crates[i]);
        p.drawRect(QRectF(18 + i * 30, 236 - i * 4, 20, 16));
        p.drawLine(QPointF(18 + i * 30, 236 - i * 4), QPointF(38 + i * 30, 252 - i * 4));
    }
    // The bollards sit at y 218 + x/12, about 218.7 and 228.7, so the right one is lower like the
    // quay edge. Only the brush is set here, so they keep the crates' dark outline pen.
    for (double x : {8.0, 128.0}) {
        p.setBrush(QColor(40, 40, 45));
        p.drawRoundedRect(QRectF(x, 218 + x / 12, 8, 12), 3, 3);
    }
}

// 352 x 264: tulip fields running to a windmill.
void PaintTulips(QPainter& p, int w, int h) {
    // The fixed coordinates assume 352 × 264. The horizon at y 112 leaves a taller field than in
    // the harbour.
    TDraws d(23);
    const double horizon = 112;
    p.fillRect(QRectF(0, 0, w, horizon),
               Vertical(0, horizon, {{0, QColor(70, 130, 210)}, {1, QColor(200, 225, 245)}}));
    for (int i = 0; i < 14; ++i)
        Cloud(p, d, QPointF(d.Between(-10, w + 10), d.Between(10, 85)), d.Between(9, 17),
              QColor(255, 255, 255, 230), QColor(170, 190, 220, 170));
    for (int i = 0; i < 9; ++i) Bird(p, QPointF(d.Between(10, w - 10), d.Between(15, 70)), d.Between(3, 5), QColor(40, 40, 60));
    CloudsPerPiece(p, d, w, 0, 88, QColor(255, 255, 255, 220), QColor(160, 180, 215, 160));

    // Tree line along the horizon.
    for (int i = 0; i < 46; ++i) {
        // 46 bushes every 8 px span x 0..360, enough for the 352 width. Each centre sits 0.6r
        // above the horizon, and the field fill painted later hides the bushes' lower edges.
        const double x = i * 8 + d.Between(-3, 3);
        const double r = d.Between(5, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40 + d.Below(40), 100 + d.Below(50), 40 + d.Below(30)));
        p.drawEllipse(QPointF(x, horizon - r * 0.6), r, r);
    }

    // The windmill and a farmhouse.
    QPainterPath tower;
    // The tower narrows from 32 px at the ground (horizon + 4) to 16 px at the cap at y = 52.
    tower.moveTo(258, horizon + 4);
    tower.lineTo(266, 52);
    tower.lineTo(282, 52);
    tower.lineTo(290, horizon + 4);
    tower.closeSubpath();
    Fill(p, tower, Vertical(50, horizon, {{0, QColor(150, 90, 60)}, {1, QColor(100, 60, 40)}}));
    p.fillRect(QRectF(270, 90, 8, 20), QColor(60, 40, 30));
    p.fillRect(QRectF(271, 66, 6, 7), QColor(250, 230, 160));
    // The sails are drawn in a frame rotated about the hub (274, 52). The rotations accumulate:
    // 20° then 90° more per arm, so the arms lie at 110°, 200°, 290° and 380° (which is 20°).
    // restore() undoes the translation and all the rotations.
    p.save();
    p.translate(274, 52);
    p.rotate(20);
    for (int arm = 0; arm < 4; ++arm) {
        p.rotate(90);
        // Each arm runs 44 px along its local +y axis. The sail panel lies to one side of it, from
        // 2 to 11, crossed by four battens 8 px apart.
        p.fillRect(QRectF(-2, 0, 4, 44), QColor(80, 60, 50));
        p.setPen(QPen(QColor(90, 70, 60), 1));
        p.setBrush(QColor(245, 240, 230));
        p.drawRect(QRectF(2, 8, 9, 34));
        for (int k = 0; k < 4; ++k) p.drawLine(QPointF(2, 14 + k * 8), QPointF(11, 14 + k * 8));
    }
    p.restore();
    // The hub is drawn last so it covers where the arms meet.
    Fill(p, QPainterPath([] { QPainterPath c; c.addEllipse(QPointF(274, 52), 4, 4); return c; }()), QColor(60, 40, 30));
    // The farmhouse wall is drawn first, then the roof over its top edge and three windows in a
    // row.
    p.fillRect(QRectF(40, 92, 34, 22), QColor(200, 190, 170));
    QPainterPath roof;
    roof.moveTo(36, 94);
    roof.lineTo(57, 76);
    roof.lineTo(78, 94);
    roof.closeSubpath();
    Fill(p, roof, QColor(160, 50, 40));
    for (int i = 0; i < 3; ++i) p.fillRect(QRectF(44 + i * 10, 98, 6, 6), QColor(70, 90, 120));

    // Stripes of tulips running to the vanishing point, green paths between.
    p.fillRect(QRectF(0, horizon, w, h - horizon),
               Vertical(horizon, h, {{0, QColor(60, 110, 50)}, {1, QColor(30, 80, 30)}}));
    // The stripes fan out from near x = 200, 6 px above the horizon.
    const QPointF vanish(200, horizon - 6);
    const QColor colours[] = {QColor(220, 30, 40),  QColor(250, 210, 40), QColor(240, 120, 170),
                              QColor(140, 60, 170), QColor(250, 130, 30), QColor(250, 245, 235),
                              QColor(200, 20, 90),  QColor(255, 180, 60)};
    // Sixteen slots share 1150 px of the bottom edge, from −400 to 750, so each slot is 71.875 px.
    // A stripe takes 78% of its slot (56.06 px), and the rest shows as a green path. Stripe 8
    // spans 175..231.06.
    const int stripes = 16;
    for (int s = 0; s < stripes; ++s) {
        const double left = -400 + s * 1150.0 / stripes;
        const double right = left + 1150.0 / stripes * 0.78;
        QPainterPath field;
        // The top edge sits on the horizon, 4% of the way from the vanishing x toward the bottom
        // corners. For stripe 8 that is 199.0 to 201.24.
        field.moveTo(vanish.x() + (left - vanish.x()) * 0.04, horizon);
        field.lineTo(vanish.x() + (right - vanish.x()) * 0.04, horizon);
        field.lineTo(right, h);
        field.lineTo(left, h);
        field.closeSubpath();
        // The colours repeat every eight stripes.
        const QColor c = colours[s % 8];
        // Each stripe darkens toward the horizon.
        Fill(p, field, Vertical(horizon, h, {{0, c.darker(130)}, {1, c}}));
        p.save();
        p.setClipPath(field);
        // Each stripe gets 170 tulips. u^0.8 exceeds u on (0, 1), so t leans toward the
        // foreground, where the heads grow to a radius of 4.
        for (int k = 0; k < 170; ++k) {
            const double t = std::pow(d.Between(0, 1), 0.8);
            const double y = horizon + t * (h - horizon);
            // x is drawn from a range wider than the stripe, and the clip drops tulips outside it.
            // Where the stripe is narrow, near the horizon, fewer of them show.
            const double x = d.Between(std::min(left, vanish.x()), std::max(right, vanish.x() + 200));
            const double r = 0.6 + t * 3.4;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 120, 40));
            // The stem runs downward from the head's centre, 0.3r wide and 1.6r tall, and the head
            // is painted over its top.
            p.drawRect(QRectF(x - r * 0.15, y, r * 0.3, r * 1.6));
            // One head in four is lighter. The others are 0..39% darker, and that Below(40) is
            // drawn only for them.
            p.setBrush(d.Below(4) == 0 ? c.lighter(140) : c.darker(100 + d.Below(40)));
            p.drawEllipse(QPointF(x, y), r * 0.8, r);
        }
        p.restore();
    }
}

// 352 x 352: a still life of fruit, flowers and a jug on a chequered cloth.
void PaintStillLife(QPainter& p, int w, int h) {
    // The fixed coordinates assume 352 × 352. The table edge at y 228 divides the wall above from
    // the table below.
    TDraws d(37);
    const double table = 228;
    // The wall gradient is centred up and to the left with radius 340, so the far corners are
    // darkest.
    QRadialGradient wall(90, 60, 340);
    wall.setColorAt(0, QColor(70, 120, 120));
    wall.setColorAt(1, QColor(18, 40, 48));
    p.fillRect(QRectF(0, 0, w, table), wall);
    // Wallpaper: small fleurons on an irregular lattice, lit from the left.
    for (double y = 6; y < table; y += 23)
        for (double x = 4 + std::fmod(y * 0.7, 29); x < w; x += 29) {
            // light falls from 1 at (90, 60) to 0 at 330 px away. At (300, 200) the distance is
            // about 252, so light ≈ 0.235 and the fleuron colour is (171, 146, 69).
            const double light = 1 - std::min(1.0, std::hypot(x - 90, y - 60) / 330);
            const QColor c(150 + int(90 * light), 130 + int(70 * light), 60 + int(40 * light));
            // Each fleuron is a diamond 6 px wide and 10 px tall, with a darker dot 7 px right and
            // 10 px down.
            QPainterPath f;
            f.moveTo(x, y - 5);
            f.lineTo(x + 3, y);
            f.lineTo(x, y + 5);
            f.lineTo(x - 3, y);
            f.closeSubpath();
            Fill(p, f, c);
            p.setPen(QPen(c.darker(130), 1));
            p.drawPoint(QPointF(x + 7, y + 10));
        }
    // A small framed landscape on the wall.
    p.setPen(QPen(QColor(120, 80, 30), 5));
    // The 5-px brown pen frames the gradient sky, meadow and grass drawn inside the rectangle.
    p.setBrush(Vertical(30, 100, {{0, QColor(140, 180, 220)}, {0.6, QColor(230, 220, 170)}, {1, QColor(80, 130, 70)}}));
    p.drawRect(QRectF(230, 28, 92, 70));
    // The ridge is built in the picture's own 92 × 70 space and then moved to the frame's corner.
    // It is drawn after the sky, so it covers the lower part of the sky.
    Fill(p, Ridge(d, 92, 70, 48, 3, 6).translated(230, 28), QColor(70, 110, 60));
    // A thin gold outline sits 4 px outside the frame.
    p.setPen(QPen(QColor(230, 190, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(226, 24, 100, 78));

    // Light from a window falls across the wall in two beams.
    for (int beam = 0; beam < 2; ++beam) {
        QPainterPath ray;
        ray.moveTo(110 + beam * 60, 0);
        ray.lineTo(150 + beam * 70, 0);
        ray.lineTo(60 + beam * 140, table);
        ray.lineTo(10 + beam * 120, table);
        ray.closeSubpath();
        Fill(p, ray, QColor(255, 240, 200, 34 - beam * 10));
    }
    // A wall clock between the flowers and the landscape.
    QRadialGradient face(168, 52, 30);
    face.setColorAt(0, QColor(255, 250, 235));
    face.setColorAt(1, QColor(210, 195, 160));
    p.setPen(QPen(QColor(110, 70, 30), 5));
    p.setBrush(face);
    p.drawEllipse(QPointF(172, 58), 27, 27);
    for (int hour = 0; hour < 12; ++hour) {
        // There is a tick every 30°, from radius 20 to 24. Every third tick is drawn 3 px thick.
        const double a = hour * M_PI / 6;
        p.setPen(QPen(QColor(60, 40, 30), hour % 3 ? 1.5 : 3));
        p.drawLine(QPointF(172 + 20 * std::cos(a), 58 + 20 * std::sin(a)), QPointF(172 + 24 * std::cos(a), 58 + 24 * std::sin(a)));
    }
    // The hands are drawn after the ticks so they cross them.
    p.setPen(QPen(QColor(30, 30, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(172, 58), QPointF(160, 48));
    p.setPen(QPen(QColor(30, 30, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(172, 58), QPointF(184, 76));
    // The pendulum rod runs from just below the dial down to the bob at (172, 132).
    p.setPen(QPen(QColor(130, 90, 40), 3));
    p.drawLine(QPointF(172, 85), QPointF(172, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 180, 70));
    p.drawEllipse(QPointF(172, 132), 8, 8);

    // The table: dark wood with grain, then the cloth.
    p.fillRect(QRectF(0, table, w, h - table), Vertical(table, h, {{0, QColor(110, 62, 32)}, {1, QColor(60, 30, 14)}}));
    // Sixty translucent grain lines run across the whole table. Their ends are random, so they
    // slant slightly.
    for (int i = 0; i < 60; ++i) {
        const double y = d.Between(table, h);
        p.setPen(QPen(QColor(140 + d.Below(40), 80 + d.Below(30), 40, 150), 1));
        p.drawLine(QPointF(d.Between(-40, w), y), QPointF(d.Between(0, w + 40), y + d.Between(-2, 2)));
    }
    // The cloth is a quadrilateral, narrow at the back and wider than the table at the front.
    QPainterPath cloth;
    cloth.moveTo(60, table + 6);
    cloth.lineTo(300, table + 2);
    cloth.lineTo(330, h);
    cloth.lineTo(20, h);
    cloth.closeSubpath();
    // The check squares are clipped to the cloth, and restore() removes the clip.
    p.save();
    p.setClipPath(cloth);
    for (int row = 0; row < 14; ++row) {
        // Row edges follow (row/14)^1.4 of the 124-px depth, so rows deepen toward the viewer. Row
        // 0 is about 3.1 px deep and row 13 about 12.2 px.
        const double y0 = table + 2 + std::pow(row / 14.0, 1.4) * (h - table);
        const double y1 = table + 2 + std::pow((row + 1) / 14.0, 1.4) * (h - table);
        for (int col = -2; col < 24; ++col) {
            // A column boundary c lies at 176 + (14c − 150) × scale. The scale grows from 0.7 at
            // the table edge to about 1.39 at the bottom, so the columns fan outward.
            const auto xAt = [&](double y, int c) { return 176 + (c * 14 - 150) * (0.7 + (y - table) / 180); };
            QPolygonF q;
            q << QPointF(xAt(y0, col), y0) << QPointF(xAt(y0, col + 1), y0) << QPointF(xAt(y1, col + 1), y1)
              << QPointF(xAt(y1, col), y1);
            // When row + col is negative, as with col −1 at row 0, C++ gives a remainder of −1.
            // That still counts as not red, so the alternation holds across negative columns.
            const bool red = (row + col) % 2 == 0;
            p.setPen(Qt::NoPen);
            p.setBrush(red ? QColor(200, 40, 50) : QColor(245, 235, 225));
            p.drawPolygon(q);
        }
    }
    p.restore();

    // Flowers in a vase on the left.
    for (int i = 0; i < 11; ++i) {
        // Heads land in x 10..95 and y 35..140. Stems run from the vase mouth at (62, 170). The
        // vase is drawn afterwards, so it covers the stem ends.
        const QPointF head(40 + d.Between(-30, 55), 60 + d.Between(-25, 80));
        p.setPen(QPen(QColor(50, 110, 40), 2));
        p.drawLine(QPointF(62, 170), head);
        // Adding 0, 110 or 220 to a hue of 0..59 by i % 3 gives three hue families. Saturation
        // varies from 170 to 249.
        const QColor petal = QColor::fromHsv(d.Below(60) + (i % 3) * 110, 170 + d.Below(80), 230);
        for (int k = 0; k < 6; ++k) {
            // The petal ring turns by i radians for each flower, so neighbouring flowers are not
            // aligned.
            const double a = k * M_PI / 3 + i;
            p.setPen(Qt::NoPen);
            p.setBrush(petal);
            p.drawEllipse(QPointF(head.x() + 6 * std::cos(a), head.y() + 6 * std::sin(a)), 5, 5);
        }
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(head, 3.5, 3.5);
    }
    // The vase's two side curves meet its flat base at y 244, on the table.
    QPainterPath vase;
    vase.moveTo(50, 160);
    vase.cubicTo(28, 190, 30, 230, 45, 244);
    vase.lineTo(80, 244);
    vase.cubicTo(96, 230, 98, 190, 74, 160);
    vase.closeSubpath();
    // The highlight stop at 35% puts the glaze's light left of centre.
    QLinearGradient glaze(30, 0, 96, 0);
    glaze.setColorAt(0, QColor(40, 70, 160));
    glaze.setColorAt(0.35, QColor(120, 170, 240));
    glaze.setColorAt(1, QColor(20, 30, 90));
    Fill(p, vase, glaze);
    p.setPen(QPen(QColor(240, 200, 80), 2));
    p.drawLine(QPointF(36, 205), QPointF(88, 205));

    // The bowl of fruit.
    const auto fruit = [&](QPointF c, double r, QColor colour) {
        QRadialGradient g(c.x() - r * 0.35, c.y() - r * 0.4, r * 1.3);
        g.setColorAt(0, colour.lighter(160));
        g.setColorAt(0.5, colour);
        g.setColorAt(1, colour.darker(190));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    };
    // The grapes are a 4 × 4 block. Each row is 3 px right of and 8 px below the last, so i = 5
    // sits at (232, 184).
    for (int i = 0; i < 16; ++i)
        fruit(QPointF(222 + (i % 4) * 7 + (i / 4) * 3, 176 + (i / 4) * 8), 5, QColor(110, 40, 120));
    // The larger fruits are drawn after the grapes, so they overlap them.
    fruit(QPointF(150, 190), 22, QColor(240, 140, 20));
    fruit(QPointF(192, 184), 19, QColor(200, 30, 30));
    fruit(QPointF(170, 168), 17, QColor(140, 200, 50));
    fruit(QPointF(128, 200), 15, QColor(250, 120, 30));
    // The banana's two cubics share their end points, forming a crescent.
    QPainterPath banana;
    banana.moveTo(120, 170);
    banana.cubicTo(150, 135, 200, 140, 228, 160);
    banana.cubicTo(200, 150, 160, 152, 128, 180);
    banana.closeSubpath();
    Fill(p, banana, Vertical(140, 180, {{0, QColor(255, 230, 90)}, {1, QColor(200, 160, 30)}}));
    // The bowl closes with a straight top edge from (100, 196) to (262, 196). It is drawn after
    // the fruit, so it covers the fruits' lower halves.
    QPainterPath bowl;
    bowl.moveTo(100, 196);
    bowl.cubicTo(110, 250, 250, 250, 262, 196);
    bowl.closeSubpath();
    QLinearGradient bowlShade(100, 0, 262, 0);
    bowlShade.setColorAt(0, QColor(230, 225, 210));
    bowlShade.setColorAt(0.4, QColor(255, 252, 240));
    bowlShade.setColorAt(1, QColor(150, 140, 130));
    Fill(p, bowl, bowlShade);
    // Nine blue arcs sit 16 px apart. They rise 1.5 px per step away from arc 4, which sits lowest
    // at 208. drawArc angles are in sixteenths of a degree, so 180 × 16 gives the upper half.
    for (int i = 0; i < 9; ++i) {
        p.setPen(QPen(QColor(40, 80, 170), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(112 + i * 16, 208 + std::abs(i - 4) * -1.5, 12, 10), 0, 180 * 16);
    }
    // A lemon and a jug on the right.
    fruit(QPointF(296, 270), 13, QColor(250, 220, 40));
    // The jug's sides bulge outward between its 32-px mouth and its base at y 250.
    QPainterPath jug;
    jug.moveTo(286, 120);
    jug.lineTo(318, 120);
    jug.cubicTo(340, 170, 336, 230, 322, 250);
    jug.lineTo(284, 250);
    jug.cubicTo(270, 230, 266, 170, 286, 120);
    jug.closeSubpath();
    // The clay highlight at 30% lights the jug's left side.
    QLinearGradient clay(270, 0, 336, 0);
    clay.setColorAt(0, QColor(170, 80, 40));
    clay.setColorAt(0.3, QColor(230, 140, 80));
    clay.setColorAt(1, QColor(90, 40, 20));
    Fill(p, jug, clay);
    p.setPen(QPen(QColor(120, 50, 20), 5));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles counterclockwise from 3 o'clock. Starting at −90° and spanning 180°
    // draws the right half of the ellipse, which forms the handle.
    p.drawArc(QRectF(318, 140, 24, 50), -90 * 16, 180 * 16);
    // Four light bands sit 18 px apart, each inset 1 px more per side.
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(250, 230, 190), 1.5));
        p.drawLine(QPointF(280 + i, 160 + i * 18), QPointF(326 - i, 160 + i * 18));
    }
    // Crumbs and a knife on the cloth keep its front row busy.
    p.setPen(QPen(QColor(180, 180, 190), 3, Qt::SolidLine, Qt::RoundCap));
    // The blade is drawn first, and the brown handle continues it from (262, 300).
    p.drawLine(QPointF(190, 320), QPointF(262, 300));
    p.setPen(QPen(QColor(90, 50, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(262, 300), QPointF(290, 292));
    // Forty crumbs are scattered over y 256..348. They are not clipped, so some fall on the bare
    // table beside the cloth.
    for (int i = 0; i < 40; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200 + d.Below(50), 150 + d.Below(60), 80));
        p.drawEllipse(QPointF(d.Between(10, w - 10), d.Between(256, h - 4)), 1.5, 1.2);
    }
}

// 352 x 352: a patchwork quilt, every patch with its own colour and motif.
void PaintPatchwork(QPainter& p, int w, int h) {
    // The fixed coordinates assume 352 × 352. The split recursion, colours and motifs all draw
    // from this one sequence.
    TDraws d(53);
    const std::vector<QColor> colours = {QColor(200, 60, 60),  QColor(240, 170, 60), QColor(70, 140, 190),
                                         QColor(90, 160, 90),  QColor(150, 90, 170), QColor(240, 220, 180),
                                         QColor(60, 70, 120),  QColor(230, 120, 150), QColor(120, 190, 180),
                                         QColor(180, 130, 80), QColor(250, 240, 120), QColor(40, 100, 80)};
    // Patches are collected depth-first, the first half before the second, so consecutive patches
    // usually touch.
    std::vector<QRectF> patches;
    // The lambda is held in a std::function so it can call itself by name.
    std::function<void(QRectF)> split = [&](QRectF r) {
        // The longer side is cut, and a square counts as wide.
        const bool wide = r.width() >= r.height();
        const double length = wide ? r.width() : r.height();
        // A side under 62 px stops with probability two in three. Below(3) is drawn only then,
        // because && skips it otherwise. A side of 62 or more is always split, so every patch's
        // longer side ends up under 62 px.
        if (length < 62 && d.Below(3) > 0) {
            patches.push_back(r);
            return;
        }
        // A side under 34 px always stops. A 34-px side cut at 35% leaves 11.9 px, so patches can
        // be that thin.
        if (length < 34) {
            patches.push_back(r);
            return;
        }
        // The cut falls at 35–65% of the length, so the first cut of the 352 square lands between
        // x 123 and 229.
        const double cut = length * d.Between(0.35, 0.65);
        if (wide) {
            split(QRectF(r.x(), r.y(), cut, r.height()));
            split(QRectF(r.x() + cut, r.y(), r.width() - cut, r.height()));
        } else {
            split(QRectF(r.x(), r.y(), r.width(), cut));
            split(QRectF(r.x(), r.y() + cut, r.width(), r.height() - cut));
        }
    };
    split(QRectF(0, 0, w, h));
    int previous = -1;
    for (const QRectF& r : patches) {
        int index = d.Below(static_cast<int>(colours.size()));
        // A repeated colour jumps five places; previous 7 drawn again becomes 0. Because 5 is not
        // a multiple of 12, the result always differs from the previous patch's colour.
        if (index == previous) index = (index + 5) % static_cast<int>(colours.size());
        previous = index;
        const QColor base = colours[static_cast<std::size_t>(index)];
        // The motif colour lies 3 to 8 places after the base, which is never 0 modulo 12, so it
        // never equals the base.
        const QColor motif = colours[static_cast<std::size_t>((index + 3 + d.Below(6)) % colours.size())];
        p.save();
        p.setClipRect(r);
        p.fillRect(r, base);
        p.setPen(Qt::NoPen);
        // Below(6) gives 0 to 5, and 5 falls to the flower case.
        switch (d.Below(6)) {
        case 0: {  // stripes at an angle
            // The stripes are drawn in a frame rotated about the patch centre. They cover a 240-px
            // square, far more than any patch, whose longer side is under 62.
            const double angle = d.Between(0, 180);
            const double gap = d.Between(6, 11);
            p.translate(r.center());
            p.rotate(angle);
            p.setBrush(motif);
            // Each stripe is 45% of the gap, so slightly more base colour than motif shows.
            for (double x = -120; x < 120; x += gap) p.drawRect(QRectF(x, -120, gap * 0.45, 240));
            break;
        }
        case 1:  // polka dots
            // Rows are 10 px apart. Each row's start shifts by half of y mod 20, so neighbouring
            // rows are staggered.
            p.setBrush(motif);
            for (double y = r.top() + 4; y < r.bottom(); y += 10)
                for (double x = r.left() + 4 + std::fmod(y, 20) / 2; x < r.right(); x += 10)
                    p.drawEllipse(QPointF(x, y), 2.6, 2.6);
            break;
        case 2: {  // little checks
            // Checks are 5 to 9 px. Every other row starts one check later, which gives the
            // checkerboard.
            const double s = d.Between(5, 9);
            p.setBrush(motif);
            for (double y = r.top(); y < r.bottom(); y += s)
                for (double x = r.left() + (int((y - r.top()) / s) % 2) * s; x < r.right(); x += 2 * s)
                    p.drawRect(QRectF(x, y, s, s));
            break;
        }
        case 3:  // scattered stars
            // The star count scales with area, so a 40 × 50 patch gets 22 stars. Each star
            // alternates radii 4.2 and 1.6 over ten points, with its first tip straight up at
            // −π/2.
            for (int k = 0; k < int(r.width() * r.height() / 90); ++k) {
                const QPointF c(d.Between(r.left(), r.right()), d.Between(r.top(), r.bottom()));
                QPolygonF star;
                for (int i = 0; i < 10; ++i) {
                    const double rr = i % 2 ? 1.6 : 4.2;
                    const double a = -M_PI / 2 + i * M_PI / 5;
                    star << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
                }
                // Every third star, starting with the first, is lighter.
                p.setBrush(k % 3 ? motif : motif.lighter(150));
                p.drawPolygon(star);
            }
            break;
        case 4:  // waves
            p.setPen(QPen(motif, 2));
            p.setBrush(Qt::NoBrush);
            // Rows are 7 px apart and extend 6 px past each side, so the clip hides the wave ends.
            for (double y = r.top() + 3; y < r.bottom() + 6; y += 7) {
                QPainterPath wave;
                wave.moveTo(r.left() - 6, y);
                for (double x = r.left() - 6; x < r.right() + 6; x += 8)
                    wave.quadTo(x + 2, y - 4, x + 4, y), wave.quadTo(x + 6, y + 4, x + 8, y);
                p.drawPath(wave);
            }
            break;
        default:  // flowers
            // The + 1 guarantees at least one flower; a 40 × 50 patch gets 13. The petals are
            // 1.2566 rad (one fifth of a turn) apart.
            for (int k = 0; k < int(r.width() * r.height() / 160) + 1; ++k) {
                const QPointF c(d.Between(r.left(), r.right()), d.Between(r.top(), r.bottom()));
                p.setBrush(motif);
                for (int i = 0; i < 5; ++i)
                    p.drawEllipse(QPointF(c.x() + 3.5 * std::cos(i * 1.2566), c.y() + 3.5 * std::sin(i * 1.2566)), 2.6, 2.6);
                p.setBrush(QColor(250, 230, 90));
                p.drawEllipse(c, 1.8, 1.8);
            }
            break;
        }
        p.restore();
        // Seams and stitches.
        p.setPen(QPen(base.darker(170), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        // The dashed stitch line runs 3 px inside the seam.
        QPen stitch(QColor(250, 245, 230), 1, Qt::DashLine);
        p.setPen(stitch);
        p.drawRect(r.adjusted(3, 3, -3, -3));
    }
    // Soft folds and a window's light make every stretch of the quilt its own.
    QImage light(w, h, QImage::Format_ARGB32_Premultiplied);
    light.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two crossing sine waves give fold a range of −1..1.
            const double fold = std::sin(x * 0.045 + y * 0.02) * 0.5 + std::sin(y * 0.07 - x * 0.015) * 0.5;
            // lamp falls from 1 at (60, 40) to 0 at 420 px away.
            const double lamp = 1 - std::min(1.0, std::hypot(x - 60, y - 40) / 420);
            // A positive v lightens with cream and a negative v darkens. v ranges from about −0.57
            // to 0.22. At (0, 0), fold is 0 and lamp ≈ 0.83, so v ≈ −0.06 and the alpha is 15
            // (dark).
            const double v = fold * 0.22 - (1 - lamp) * 0.35;
            const int a = std::clamp(int(std::abs(v) * 255), 0, 255);
            light.setPixel(x, y, v > 0 ? qPremultiply(qRgba(255, 250, 235, a)) : qPremultiply(qRgba(20, 10, 30, a)));
        }
    // The overlay is drawn over the whole finished quilt.
    p.drawImage(0, 0, light);
}

// 440 x 352: a mountain lake under drifting clouds.
void PaintMountainLake(QPainter& p, int w, int h) {
    // The fixed coordinates assume 440 × 352. The shore at y 236 ends the sky and mountains and
    // begins the lake.
    TDraws d(71);
    const double shore = 236;
    p.fillRect(QRectF(0, 0, w, shore),
               Vertical(0, shore, {{0, QColor(40, 90, 170)}, {0.7, QColor(150, 200, 235)}, {1, QColor(230, 235, 225)}}));
    for (int i = 0; i < 18; ++i)
        Cloud(p, d, QPointF(d.Between(-10, w + 10), d.Between(12, 110)), d.Between(9, 20),
              QColor(255, 255, 255, 235), QColor(150, 170, 200, 170));
    for (int i = 0; i < 10; ++i) Bird(p, QPointF(d.Between(10, w - 10), d.Between(20, 100)), d.Between(3, 6), QColor(30, 30, 50));
    CloudsPerPiece(p, d, w, 0, 132, QColor(255, 255, 255, 225), QColor(140, 160, 195, 160));

    // Three ranges of mountains, the far ones hazy, each with snow on top.
    const auto range = [&](double base, double rough, double peakAt, double peak, QColor rock, double snowLine) {
        const QPainterPath mountain = Ridge(d, w, shore, base, rough, 10, peakAt, peak);
        Fill(p, mountain, Vertical(base - peak, shore, {{0, rock.lighter(120)}, {1, rock.darker(130)}}));
        p.save();
        p.setClipPath(mountain);
        p.fillRect(QRectF(0, 0, w, snowLine), QColor(245, 248, 255));
        for (int i = 0; i < 260; ++i) {
            const double x = d.Between(0, w);
            // i < 70 chooses the snow band, from 8 px above to 30 px below the snow line.
            const double y = i < 70 ? d.Between(snowLine - 8, snowLine + 30) : d.Between(snowLine, shore);
            // Snow streaks near the top, gullies and ledges of rock below.
            const QColor streak = i < 70 ? (d.Below(2) ? QColor(240, 245, 255) : rock.darker(150))
                                         : (d.Below(2) ? rock.lighter(135) : rock.darker(140));
            p.setPen(QPen(streak, 1.5));
            p.drawLine(QPointF(x, y), QPointF(x + d.Between(-6, 6), y + d.Between(4, 12)));
        }
        p.restore();
    };
    // The far range, peaked at x 120, is drawn first. The middle range, peaked at x 330 and snowed
    // to y 122, is drawn second and overlaps it.
    range(150, 6, 120, 90, QColor(120, 130, 170), 88);
    range(178, 7, 330, 80, QColor(90, 100, 130), 122);
    // A trail zigzags up to a mountain hut; a waterfall drops beside it.
    QPainterPath trail;
    trail.moveTo(50, 205);
    // The legs alternate between x 150, 76, 142, 88, 134 and 100 while climbing from y 198 to 148.
    // The zigzag narrows toward the hut.
    for (int leg = 0; leg < 6; ++leg) trail.lineTo(leg % 2 ? 70 + leg * 6 : 150 - leg * 4, 198 - leg * 10);
    p.setPen(QPen(QColor(165, 140, 105), 1.2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trail);
    // The hut's wall is drawn first, then its roof.
    p.fillRect(QRectF(132, 136, 14, 9), QColor(150, 90, 50));
    QPainterPath hutRoof;
    hutRoof.moveTo(129, 137);
    hutRoof.lineTo(139, 129);
    hutRoof.lineTo(149, 137);
    hutRoof.closeSubpath();
    Fill(p, hutRoof, QColor(170, 50, 40));
    // The waterfall is a 4-px white stroke with a thin blue stroke 2 px to its right for shading.
    QPainterPath fall;
    fall.moveTo(100, 140);
    fall.cubicTo(104, 160, 96, 185, 102, 212);
    p.setPen(QPen(QColor(235, 245, 255), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fall);
    p.setPen(QPen(QColor(160, 200, 235), 1.5));
    p.drawPath(fall.translated(2, 0));
    // The near range is drawn after the trail and waterfall, so its ridge can cover the trail's
    // foot and the waterfall's bottom.
    range(208, 5, 40, 50, QColor(70, 85, 100), 170);

    // Pine forest along the shore.
    for (int i = 0; i < 70; ++i) {
        const double x = d.Between(-5, w + 5);
        // Below(3) is drawn only inside x 150..230, and a skipped tree draws nothing more. This
        // shifts the draws for every later tree.
        if (x > 150 && x < 230 && d.Below(3) > 0) continue;  // a clearing for the cabin's view
        PineTree(p, QPointF(x, shore + d.Between(-2, 4)), d.Between(18, 40),
                 QColor(30 + d.Below(30), 80 + d.Below(50), 40 + d.Below(30)));
    }

    // The lake, with the mountains mirrored in its ripples.
    const double bank = 300;
    // The lake spans from the shore to the bank at y 300, darkening toward the viewer.
    p.fillRect(QRectF(0, shore, w, bank - shore),
               Vertical(shore, bank, {{0, QColor(60, 110, 140)}, {1, QColor(20, 60, 90)}}));
    // There are 300 ripples. Two in three are light and the rest dark green, and their thickness
    // and length grow toward the bank.
    for (int i = 0; i < 300; ++i) {
        const double y = d.Between(shore + 2, bank);
        const double x = d.Between(-10, w);
        const double t = (y - shore) / (bank - shore);
        // Only the chosen branch of the ternary takes its draws.
        const QColor c = d.Below(3) ? QColor(170 + d.Below(60), 200 + d.Below(50), 230) : QColor(30, 70 + d.Below(40), 60);
        p.setPen(QPen(c, 1 + t));
        p.drawLine(QPointF(x, y), QPointF(x + 4 + t * 14, y));
    }
    // A red canoe with a paddler.
    QPainterPath canoe;
    // Both curves share the canoe's end points. The lower control point dips to 278, which gives
    // the canoe a curved belly.
    canoe.moveTo(250, 268);
    canoe.quadTo(275, 278, 300, 268);
    canoe.quadTo(275, 272, 250, 268);
    Fill(p, canoe, QColor(200, 40, 30));
    // The body, head and paddle are drawn in that order, with the paddle crossing the canoe
    // diagonally.
    p.fillRect(QRectF(272, 258, 5, 10), QColor(240, 200, 60));
    Fill(p, QPainterPath([] { QPainterPath c; c.addEllipse(QPointF(274.5, 255), 3, 3); return c; }()), QColor(230, 180, 140));
    p.setPen(QPen(QColor(110, 70, 30), 1.5));
    p.drawLine(QPointF(266, 254), QPointF(284, 276));

    // Meadow, stones, flowers and a cabin with smoke.
    QPainterPath meadow;
    // The meadow's top edge curves around the bank, from y 296 at the left to 302 at the right.
    meadow.moveTo(0, bank - 4);
    meadow.cubicTo(120, bank + 6, 300, bank - 10, w, bank + 2);
    meadow.lineTo(w, h);
    meadow.lineTo(0, h);
    meadow.closeSubpath();
    Fill(p, meadow, Vertical(bank - 10, h, {{0, QColor(110, 160, 60)}, {1, QColor(50, 100, 30)}}));
    p.save();
    p.setClipPath(meadow);
    // There are 700 grass blades, each slanting upward 3 to 8 px. They are clipped to the meadow.
    for (int i = 0; i < 700; ++i) {
        const double x = d.Between(0, w);
        const double y = d.Between(bank - 10, h);
        p.setPen(QPen(QColor(60 + d.Below(90), 120 + d.Below(90), 30 + d.Below(40)), 1));
        p.drawLine(QPointF(x, y), QPointF(x + d.Between(-2, 2), y - d.Between(3, 8)));
    }
    for (int i = 0; i < 90; ++i) {
        p.setPen(Qt::NoPen);
        // Pick chooses one of five hues from a list built anew on each pass.
        p.setBrush(QColor::fromHsv(d.Pick(std::vector<int>{0, 45, 280, 200, 330}), 200, 250));
        p.drawEllipse(QPointF(d.Between(0, w), d.Between(bank, h)), 1.8, 1.8);
    }
    p.restore();
    // The stones sit right of x 150, away from the cabin. They are drawn after restore() and are
    // not clipped.
    for (int i = 0; i < 6; ++i) {
        const QPointF c(d.Between(150, w - 20), d.Between(bank + 12, h - 10));
        QRadialGradient g(c.x() - 4, c.y() - 4, 12);
        g.setColorAt(0, QColor(190, 190, 185));
        g.setColorAt(1, QColor(90, 90, 95));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, d.Between(6, 12), d.Between(4, 7));
    }
    // The log wall comes first, with six dark joints, then the roof, window, door and chimney.
    p.fillRect(QRectF(36, 292, 60, 36), QColor(130, 80, 40));
    for (int i = 0; i < 6; ++i) p.fillRect(QRectF(36, 294 + i * 6, 60, 1.5), QColor(90, 50, 25));
    QPainterPath cabinRoof;
    cabinRoof.moveTo(30, 294);
    cabinRoof.lineTo(66, 270);
    cabinRoof.lineTo(102, 294);
    cabinRoof.closeSubpath();
    Fill(p, cabinRoof, QColor(70, 60, 60));
    p.fillRect(QRectF(48, 304, 12, 12), QColor(250, 220, 120));
    p.fillRect(QRectF(70, 308, 12, 20), QColor(70, 40, 20));
    p.fillRect(QRectF(80, 266, 7, 16), QColor(110, 100, 100));
    // The smoke puffs rise 9 px and drift 5 px right per step from the chimney. They grow and fade
    // from alpha 150 to 60, so puff 6 sits near (113, 204).
    for (int i = 0; i < 7; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 220, 225, 150 - i * 15));
        p.drawEllipse(QPointF(84 + i * 5 + std::sin(i) * 3, 258 - i * 9), 4 + i, 3 + i * 0.8);
    }
}

// 440 x 352: hot-air balloons rising over fields and a village.
void PaintBalloons(QPainter& p, int w, int h) {
    // The fixed coordinates assume 440 × 352. Sky fills above the land at y 262, and hills fill
    // below it.
    TDraws d(97);
    const double land = 262;
    p.fillRect(QRectF(0, 0, w, land),
               Vertical(0, land, {{0, QColor(30, 70, 150)}, {0.6, QColor(120, 170, 220)}, {1, QColor(250, 200, 160)}}));
    for (int i = 0; i < 12; ++i)
        Cloud(p, d, QPointF(d.Between(-10, w + 10), d.Between(20, 230)), d.Between(7, 14),
              QColor(255, 250, 245, 220), QColor(200, 180, 200, 150));
    CloudsPerPiece(p, d, w, 0, 220, QColor(255, 250, 245, 200), QColor(190, 170, 200, 140));

    // Balloons on a jittered grid, so every stretch of sky has one near it.
    const std::vector<QColor> colours = {QColor(220, 40, 40),  QColor(250, 200, 30), QColor(40, 120, 210),
                                         QColor(60, 170, 80),  QColor(240, 120, 30), QColor(160, 60, 180),
                                         QColor(250, 250, 245), QColor(20, 160, 170), QColor(240, 100, 160)};
    // n counts the balloons row by row from 0 to 19. It picks their colours and gore counts.
    int n = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col, ++n) {
            // Balloon size grows with the row: row 0 ranges from 8 to 16 and row 3 from 20 to 28.
            const double size = 11 + row * 4 + d.Between(-3, 5);
            // The grid cells are 88 × 58, five across the 440 width. Centres are jittered ±28
            // horizontally and ±14 vertically.
            const QPointF c(col * 88 + 44 + d.Between(-28, 28), row * 58 + 30 + d.Between(-14, 14));
            // Colour indices are (4n + row) mod 9 and (7n + 3) mod 9. Balloon 0 gets red and
            // green.
            const QColor a = colours[static_cast<std::size_t>((n * 4 + row) % 9)];
            const QColor b = colours[static_cast<std::size_t>((n * 7 + 3) % 9)];
            QPainterPath envelope;
            // The teardrop starts at its bottom tip, 1.35 × size below the centre, swells left,
            // crosses the top and comes back down the right side.
            envelope.moveTo(c.x(), c.y() + size * 1.35);
            envelope.cubicTo(c.x() - size * 0.6, c.y() + size * 0.9, c.x() - size * 1.25, c.y() + size * 0.2,
                             c.x() - size, c.y() - size * 0.4);
            envelope.cubicTo(c.x() - size * 0.8, c.y() - size * 1.2, c.x() + size * 0.8, c.y() - size * 1.2,
                             c.x() + size, c.y() - size * 0.4);
            envelope.cubicTo(c.x() + size * 1.25, c.y() + size * 0.2, c.x() + size * 0.6, c.y() + size * 0.9,
                             c.x(), c.y() + size * 1.35);
            p.save();
            p.setClipPath(envelope);
            // There are six to eight gores depending on n % 3. Each strip is half a pixel wider
            // than its step, so neighbouring strips overlap.
            const int gores = 6 + n % 3;
            for (int g = 0; g < gores; ++g) {
                const double x0 = c.x() - size * 1.1 + g * size * 2.2 / gores;
                QLinearGradient shade(x0, 0, x0 + size * 2.2 / gores, 0);
                const QColor base = g % 2 ? a : b;
                shade.setColorAt(0, base.lighter(115));
                shade.setColorAt(1, base.darker(125));
                p.fillRect(QRectF(x0, c.y() - size * 1.3, size * 2.2 / gores + 0.5, size * 2.8), shade);
            }
            // Every third balloon gets a dark band just below its middle.
            if (n % 3 == 0) p.fillRect(QRectF(c.x() - size * 1.2, c.y() - size * 0.1, size * 2.4, size * 0.3), b.darker(150));
            // The gloss fills the whole bounding rectangle. The clip still in force limits it to
            // the envelope.
            QRadialGradient gloss(c.x() - size * 0.4, c.y() - size * 0.6, size * 1.6);
            gloss.setColorAt(0, QColor(255, 255, 255, 90));
            gloss.setColorAt(1, QColor(0, 0, 30, 70));
            p.fillRect(envelope.boundingRect(), gloss);
            p.restore();
            // The ropes run from near the envelope's bottom to the basket, narrowing toward it.
            p.setPen(QPen(QColor(60, 40, 30), 1));
            p.drawLine(QPointF(c.x() - size * 0.35, c.y() + size * 1.2), QPointF(c.x() - size * 0.2, c.y() + size * 1.7));
            p.drawLine(QPointF(c.x() + size * 0.35, c.y() + size * 1.2), QPointF(c.x() + size * 0.2, c.y() + size * 1.7));
            p.fillRect(QRectF(c.x() - size * 0.22, c.y() + size * 1.7, size * 0.44, size * 0.3), QColor(130, 80, 40));
        }

    // Rolling fields in a patchwork of crops, hedges between them.
    const std::vector<QColor> crops = {QColor(120, 170, 60), QColor(200, 190, 80), QColor(90, 140, 50),
                                       QColor(170, 150, 70), QColor(140, 190, 90), QColor(210, 170, 60)};
    // There are five hill bands with tops at y 254, 274, 294, 314 and 334. Each ridge fills down
    // to the bottom, so later bands cover the lower parts of earlier ones.
    for (int band = 0; band < 5; ++band) {
        const double top = land - 8 + band * 20;
        const QPainterPath hill = Ridge(d, w, h, top, 2.5, 14);
        p.save();
        p.setClipPath(hill);
        // Fields run in widths of 40 to 95 from x −20 until past the right edge. Each field starts
        // 20 px above the ridge, so the clip shapes its top.
        double x = -20;
        while (x < w) {
            const double width = d.Between(40, 95);
            QPolygonF field;
            field << QPointF(x, top - 20) << QPointF(x + width, top - 20) << QPointF(x + width + 14, h) << QPointF(x + 10, h);
            const QColor c = d.Pick(crops);
            p.setPen(QPen(QColor(50, 90, 30), 2));
            // Lower bands are darker, up to darker(124) for band 4.
            p.setBrush(c.darker(100 + band * 6));
            p.drawPolygon(field);
            p.setPen(QPen(c.darker(130), 1));
            // Furrow lines every 5 px slant the same way as the field edges.
            for (double k = x + 6; k < x + width; k += 5) p.drawLine(QPointF(k, top), QPointF(k + 12, h));
            x += width;
        }
        p.restore();
        // The hedge clumps are drawn after restore(), so they can rise above the ridge line.
        for (int t = 0; t < 8; ++t) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40 + d.Below(30), 90 + d.Below(40), 30));
            p.drawEllipse(QPointF(d.Between(0, w), top + d.Between(-4, 6)), d.Between(4, 8), d.Between(3, 6));
        }
    }
    // The village: houses and a church spire on the first hill.
    for (int i = 0; i < 8; ++i) {
        const double x = 250 + i * 17;
        const double y = land - 2 + (i % 3) * 3;
        p.fillRect(QRectF(x, y - 10, 14, 10), QColor(235, 225, 200));
        QPainterPath roof;
        roof.moveTo(x - 2, y - 10);
        roof.lineTo(x + 7, y - 17);
        roof.lineTo(x + 16, y - 10);
        roof.closeSubpath();
        Fill(p, roof, QColor(170 + (i % 3) * 20, 60, 40));
        p.fillRect(QRectF(x + 4, y - 7, 4, 4), QColor(60, 70, 100));
    }
    // The church tower stands left of the houses, and its spire rises to y 204.
    p.fillRect(QRectF(226, land - 30, 12, 30), QColor(220, 210, 190));
    QPainterPath spire;
    spire.moveTo(224, land - 30);
    spire.lineTo(232, land - 58);
    spire.lineTo(240, land - 30);
    spire.closeSubpath();
    Fill(p, spire, QColor(90, 90, 110));
    // A road winding to the village.
    QPainterPath road;
    // The road runs from the bottom edge at x 120 and curves up to the church's foot at (232,
    // 264).
    road.moveTo(120, h);
    road.cubicTo(160, 320, 250, 300, 232, land + 2);
    p.setPen(QPen(QColor(210, 190, 150), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(road);
}

// One scene to paint. Each scene's Paint function receives the Width and Height, and PaintScene
// sizes the image to match.
struct TScene {
    const char* File;
    int Width;
    int Height;
    // AddLight uses this value directly, and AddGrain uses 101 times it.
    int Grain;  // seed of the grain
    void (*Paint)(QPainter&, int, int);
};

// The scenes are written in this order. Every width and height is a multiple of 44: 264, 352 and
// 440 are 6, 8 and 10 times 44. The fixed coordinates in each paint function assume the size
// listed here.
const TScene Scenes[] = {
    {"harbour.bmp", 352, 264, 1, PaintHarbour},
    {"tulips.bmp", 352, 264, 2, PaintTulips},
    {"still_life.bmp", 352, 352, 3, PaintStillLife},
    {"patchwork.bmp", 352, 352, 4, PaintPatchwork},
    {"mountain_lake.bmp", 440, 352, 5, PaintMountainLake},
    {"balloons.bmp", 440, 352, 6, PaintBalloons},
};

QImage PaintScene(const TScene& scene) {
    // RGB32 lets AddLight and AddGrain read each scanline as QRgb values.
    QImage image(scene.Width, scene.Height, QImage::Format_RGB32);
    // The black fill shows through wherever a scene leaves the canvas unpainted.
    image.fill(Qt::black);
    {
        // The QPainter lives only inside this block. It is destroyed, ending the painting, before
        // the pixels are changed directly below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        scene.Paint(p, scene.Width, scene.Height);
    }
    // Light comes first, then grain. Grain seeds are 101 × Grain, such as 303 for the still life,
    // and AddGrain also uses the seed + 1. Seeds 101 apart keep every scene's grain distinct.
    AddLight(image, scene.Grain);
    AddGrain(image, scene.Grain * 101, 9);
    // The palette is built from the final pixels, after light and grain. Qt's diffuse dither
    // spreads the quantisation error over neighbouring pixels, which helps keep gradients smooth.
    return image.convertToFormat(QImage::Format_Indexed8, PictureColours(image), Qt::DiffuseDither);
}

}  // namespace

int main(int argc, char** argv) {
    // RunPainter checks the command line and creates the folder. The lambda's result then becomes
    // exit status 0 or 1.
    return RunPainter(argc, argv, "zelmorant-pictures", [](const QDir& folder) {
        bool ok = true;
        // A failed save does not stop the loop, so the remaining pictures are still written.
        for (const TScene& scene : Scenes) {
            const QString path = folder.filePath(QString::fromLatin1(scene.File));
            // The image is Format_Indexed8, so Qt writes an 8-bit BMP with the image's own
            // palette.
            if (!PaintScene(scene).save(path, "BMP")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                ok = false;
            }
        }
        // The result is false when any one picture failed to save.
        return ok;
    });
}
