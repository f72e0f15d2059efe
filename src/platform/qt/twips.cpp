#include "platform/qt/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

QPoint usableTopLeft(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint(0, 0);
}

}  // namespace

void setTwipsGeometry(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

void setFixedClientSizeTwips(QWidget* window, double width, double height) {
    window->setFixedSize(twips(width), twips(height));
}

void placeAt(QWidget* window, double leftTwips, double topTwips) {
    window->move(usableTopLeft(window) + QPoint(twips(leftTwips), twips(topTwips)));
}

void placeTopLeft(QWidget* window) {
    window->move(usableTopLeft(window));
}

}  // namespace platform
