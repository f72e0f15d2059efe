#include "platform/qt/control_style.h"

#include <QPalette>
#include <QWidget>

namespace platform {

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

QFont programFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setSurfaceColor(QWidget* window, Color background) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, toQColor(background));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void setControlColors(QWidget* control, std::optional<Color> background,
                      std::optional<Color> text) {
    QPalette palette = control->palette();
    if (background) {
        // Buttons paint QPalette::Button, everything else QPalette::Window.
        palette.setColor(QPalette::Window, toQColor(*background));
        palette.setColor(QPalette::Base, toQColor(*background));
        palette.setColor(QPalette::Button, toQColor(*background));
        control->setAutoFillBackground(true);
    }
    if (text) {
        palette.setColor(QPalette::WindowText, toQColor(*text));
        palette.setColor(QPalette::Text, toQColor(*text));
        palette.setColor(QPalette::ButtonText, toQColor(*text));
    }
    control->setPalette(palette);
}

}  // namespace platform
