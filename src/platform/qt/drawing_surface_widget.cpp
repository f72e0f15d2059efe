#include "platform/qt/drawing_surface_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"

namespace platform {

namespace {

// 96 dots per inch: one logical pixel is 15 twips and fonts are measured
// the way the layouts were made, whatever the screen says.
constexpr int DOTS_PER_METER_96_DPI = 3780;

QImage blankImage(QSize logicalSize, double ratio, Color background) {
    QImage image(QSize(std::max(1, int(std::ceil(logicalSize.width() * ratio))),
                       std::max(1, int(std::ceil(logicalSize.height() * ratio)))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(DOTS_PER_METER_96_DPI);
    image.setDotsPerMeterY(DOTS_PER_METER_96_DPI);
    image.fill(toQColor(background));
    return image;
}

QPointF twipsOf(const QMouseEvent* event) {
    const QPointF at = event->position();
    return QPointF(pixelsToTwips(at.x()), pixelsToTwips(at.y()));
}

}  // namespace

DrawingSurfaceWidget::DrawingSurfaceWidget(QWidget* parent, Color background)
    : QWidget(parent),
      image_(blankImage(QSize(1, 1), 1.0, background)),
      canvas_(std::make_unique<QtCanvas>(image_, 1.0 / TWIPS_PER_PIXEL, background)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A window that draws right after building itself has not been laid
    // out or shown yet: the image follows the size the widget has now.
    canvas_->setDrawingHooks([this] { coverWidget(); }, [this] { update(); });
}

DrawingSurfaceWidget::~DrawingSurfaceWidget() = default;

void DrawingSurfaceWidget::setSurfaceColor(Color color) {
    canvas_->setBackground(color);
    canvas_->clear();
}

void DrawingSurfaceWidget::coverWidget() {
    const double ratio = devicePixelRatioF();
    const QSizeF current = image_.deviceIndependentSize();
    if (image_.devicePixelRatio() == ratio && current.width() >= width() &&
        current.height() >= height()) {
        return;
    }
    const QSize logical(std::max(width(), int(std::ceil(current.width()))),
                        std::max(height(), int(std::ceil(current.height()))));
    QImage grown = blankImage(logical, ratio, canvas_->background());
    {
        QPainter painter(&grown);
        painter.drawImage(QPointF(0, 0), image_);
    }
    // Swapped, not reassigned: the canvas keeps painting on this member.
    image_.swap(grown);
}

void DrawingSurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QSizeF covered = image_.deviceIndependentSize();
    if (covered.width() < width() || covered.height() < height()) {
        painter.fillRect(dirty, toQColor(canvas_->background()));
    }
    painter.drawImage(QPointF(0, 0), image_);
}

void DrawingSurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    coverWidget();
}

void DrawingSurfaceWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF at = twipsOf(event);
    emit mousePressed(event->button(), at.x(), at.y());
}

void DrawingSurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = twipsOf(event);
    const bool endsDoubleClick = std::exchange(releaseEndsDoubleClick_, false);
    if (!endsDoubleClick && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        emit clicked(at.x(), at.y());
    }
}

void DrawingSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = twipsOf(event);
    emit mouseMoved(event->buttons(), at.x(), at.y());
}

void DrawingSurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF at = twipsOf(event);
    releaseEndsDoubleClick_ = true;
    emit doubleClicked(event->button(), at.x(), at.y());
}

}  // namespace platform
