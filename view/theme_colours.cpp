#include "view/theme_colours.h"

#include <QWidget>

#include <cmath>

namespace Theme {

namespace {

double Linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}

}  // namespace

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double Contrast(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsLight(const QColor& background) {
    // The luminance at which black and white text contrast equally.
    return Luminance(background) >= 0.179;
}

QColor Readable(const QColor& design, const QColor& background) {
    if (Contrast(design, background) >= ReadableContrast) return design;
    const QColor towards = IsLight(background) ? QColor(Qt::black) : QColor(Qt::white);
    // The contrast grows with the share of the far colour: halve the interval
    // to the smallest share that reads.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        if (Contrast(Mixed(design, towards, middle), background) >= ReadableContrast)
            high = middle;
        else
            low = middle;
    }
    QColor chosen = Mixed(design, towards, high);
    // Rounding to 8-bit channels may cost the last hundredth.
    if (Contrast(chosen, background) < ReadableContrast) chosen = towards;
    return chosen;
}

QColor BackgroundOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(w->backgroundRole());
    }
    return {};
}

}  // namespace Theme
