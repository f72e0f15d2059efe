#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/canvas.h"
#include "platform/qt/qt_canvas.h"

namespace platform {

// A surface that keeps what was drawn on it: a window's background, with
// the window's controls on top, or a picture control. Drawings go into a
// backing image and stay there until cleared; repainting only copies the
// image to the screen. Mouse positions are reported in twips.
class DrawingSurfaceWidget : public QWidget {
    Q_OBJECT
  public:
    explicit DrawingSurfaceWidget(QWidget* parent = nullptr, Color background = WHITE);
    ~DrawingSurfaceWidget() override;

    Canvas& canvas() { return *canvas_; }

    Color surfaceColor() const { return canvas_->background(); }
    // Takes a new background colour; like clear(), it wipes what was drawn.
    void setSurfaceColor(Color color);

    // What has been drawn: the backing image, at least as large as the
    // widget (it only grows), in device pixels.
    const QImage& image() const { return image_; }

  signals:
    void mousePressed(Qt::MouseButton button, double x, double y);
    void mouseMoved(Qt::MouseButtons buttons, double x, double y);
    // Left button pressed and released over the surface; the release that
    // ends a double click is not a click again.
    void clicked(double x, double y);
    // Takes the place of the second press of a double click.
    void doubleClicked(Qt::MouseButton button, double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // Grows the backing image to the widget's size (and screen scale),
    // keeping what was drawn.
    void coverWidget();

    QImage image_;
    std::unique_ptr<QtCanvas> canvas_;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace platform
