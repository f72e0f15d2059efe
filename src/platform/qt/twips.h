#pragma once

#include <QRect>

class QWidget;

namespace platform {

// The program lays its windows out in twips; on the screen one logical
// pixel is 15 twips (96 dots per inch), and Qt scales logical pixels on
// high-DPI screens.
inline constexpr double TWIPS_PER_PIXEL = 15.0;

// Twips to logical pixels, to the nearest pixel.
constexpr int twips(double value) {
    const double pixels = value / TWIPS_PER_PIXEL;
    return static_cast<int>(pixels >= 0 ? pixels + 0.5 : pixels - 0.5);
}

// Logical pixels to twips.
constexpr double pixelsToTwips(double pixels) {
    return pixels * TWIPS_PER_PIXEL;
}

// A rectangle given as left, top, width, height in twips, in pixels.
constexpr QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Puts a child control where the layout tables place it.
void setTwipsGeometry(QWidget* widget, double left, double top, double width, double height);

// The size of a window's inner surface, which is what the layout tables give;
// the window cannot be resized: its controls sit at fixed places.
void setFixedClientSizeTwips(QWidget* window, double width, double height);

// Moves a window's frame to a position on the screen given in twips,
// counted from the top left of the screen's usable area.
void placeAt(QWidget* window, double leftTwips, double topTwips);

// Windows that draw or print their own surface sit at the top left corner.
void placeTopLeft(QWidget* window);

}  // namespace platform
