#pragma once

#include <QRectF>
#include <algorithm>

#include "platform/canvas.h"

namespace platform {

// A drawing laid out for one surface, drawn into a rectangle of another: a
// window's map on a printed page. Every position and length is scaled by
// one factor and moved to the rectangle's corner, font sizes are scaled
// alike, and clear() paints only the rectangle. Texts are measured on
// `measure` (at the drawing's own size) when one is given, so that a
// drawing that places its texts by their widths places them on the page
// exactly as on the surface it was laid out for.
class PlacedCanvas final : public Canvas {
  public:
    PlacedCanvas(Canvas& target, const QRectF& area, double factor, Canvas* measure = nullptr)
        : target_(target), area_(area), factor_(factor), measure_(measure) {}

    void clear() override {
        target_.box(area_.left(), area_.top(), area_.right(), area_.bottom(), WHITE, WHITE);
        moveTo(0, 0);
    }
    void setLineStyle(LineStyle style) override { target_.setLineStyle(style); }
    void setLineWidth(int pixels) override { target_.setLineWidth(pixels); }
    // Lines are cut off at the rectangle, as the surface's edges cut them.
    void line(double x1, double y1, double x2, double y2, Color color) override {
        double from = 0;
        double to = 1;
        const double ax = x(x1);
        const double ay = y(y1);
        const double dx = x(x2) - ax;
        const double dy = y(y2) - ay;
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {ax - area_.left(), area_.right() - ax, ay - area_.top(),
                            area_.bottom() - ay};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) {
                    return;
                }
            } else if (p[k] < 0) {
                from = std::max(from, q[k] / p[k]);
            } else {
                to = std::min(to, q[k] / p[k]);
            }
        }
        if (from > to) {
            return;
        }
        target_.line(ax + from * dx, ay + from * dy, ax + to * dx, ay + to * dy, color);
    }
    void box(double x1, double y1, double x2, double y2, Color outline,
             std::optional<Color> fill = std::nullopt) override {
        target_.box(x(x1), y(y1), x(x2), y(y2), outline, fill);
    }
    void circle(double centreX, double centreY, double radius, Color outline,
                std::optional<Color> fill = std::nullopt) override {
        target_.circle(x(centreX), y(centreY), radius * factor_, outline, fill);
    }
    void point(double px, double py, Color color) override { target_.point(x(px), y(py), color); }
    void setFont(const QString& family, double points, bool bold) override {
        target_.setFont(family, points * factor_, bold);
        if (measure_ != nullptr) {
            measure_->setFont(family, points, bold);
        }
    }
    void setFontSize(double points) override {
        target_.setFontSize(points * factor_);
        if (measure_ != nullptr) {
            measure_->setFontSize(points);
        }
    }
    void setBold(bool bold) override {
        target_.setBold(bold);
        if (measure_ != nullptr) {
            measure_->setBold(bold);
        }
    }
    void setTextColor(Color color) override { target_.setTextColor(color); }
    void moveTo(double px, double py) override { target_.moveTo(x(px), y(py)); }
    double currentX() const override { return (target_.currentX() - area_.left()) / factor_; }
    double currentY() const override { return (target_.currentY() - area_.top()) / factor_; }
    void print(const QString& text) override {
        const double startX = currentX();
        const double startY = currentY();
        target_.print(text);
        // The position moves by the width the drawing measured.
        moveTo(startX + textWidth(text), startY);
    }
    void endLine() override { moveTo(0, currentY() + textHeight()); }
    double textWidth(const QString& text) const override {
        return measure_ != nullptr ? measure_->textWidth(text) : target_.textWidth(text) / factor_;
    }
    double textHeight() const override {
        return measure_ != nullptr ? measure_->textHeight() : target_.textHeight() / factor_;
    }

  private:
    double x(double value) const { return area_.left() + value * factor_; }
    double y(double value) const { return area_.top() + value * factor_; }

    Canvas& target_;
    QRectF area_;
    double factor_;
    Canvas* measure_;
};

}  // namespace platform
