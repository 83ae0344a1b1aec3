#pragma once
// Colours chosen for the palette in use. The design names a few colours
// (blue links, maroon labels, a green product name); they were picked for a
// light window and vanish on a dark desktop, so each is kept where it reads
// well and moved towards white (or black) where it would not.

#include <QColor>

class QWidget;

namespace Theme {

// The smallest contrast a text keeps against its background.
inline constexpr double ReadableContrast = 4.5;

// Relative luminance (0 black .. 1 white) and the contrast ratio of two
// colours (1 .. 21), as accessibility guidelines measure them.
double Luminance(const QColor& colour);
double Contrast(const QColor& first, const QColor& second);

// True when the background is a light one.
bool IsLight(const QColor& background);

// design itself when it reaches ReadableContrast against background;
// otherwise the same hue mixed towards white on a dark background (black on
// a light one) just far enough to reach it.
QColor Readable(const QColor& design, const QColor& background);

// The colour a widget's text stands on: its own background when it fills
// it, else that of the nearest ancestor that does, else its window's.
QColor BackgroundOf(const QWidget* widget);

}  // namespace Theme
