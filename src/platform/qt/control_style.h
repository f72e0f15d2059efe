#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "platform/color.h"

class QWidget;

namespace platform {

constexpr QColor toQColor(Color color) {
    return QColor(color.red, color.green, color.blue);
}
inline Color fromQColor(const QColor& color) {
    return Color{std::uint8_t(color.red()), std::uint8_t(color.green()),
                 std::uint8_t(color.blue())};
}

// The fonts the layouts were made for are not on a Linux desktop; these
// metric-compatible families keep the texts the size the twips layout expects.
// Called once, before any window exists.
void installFontSubstitutes();

// A font by family, size in points and weight, as the windows name it.
QFont programFont(const QString& family, double points, bool bold = false);

// The background of a window or container (frame, picture); its child
// controls keep their own colours for buttons, text boxes and lists.
void setSurfaceColor(QWidget* window, Color background);

// The background and text colour of one control (label, button, text box,
// list); a given background is painted even for controls that are
// transparent by default (labels). Not for containers: their children
// would take the colours over.
void setControlColors(QWidget* control, std::optional<Color> background,
                      std::optional<Color> text = std::nullopt);

}  // namespace platform
