#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
        if (const std::optional<std::pair<QPointF, QPointF>> inside =
                clipped(QPointF(x(x1), y(y1)), QPointF(x(x2), y(y2)))) {
            target_.line(inside->first.x(), inside->first.y(), inside->second.x(),
                         inside->second.y(), color);
        }
    }
    // A line wholly inside the rectangle is drawn as one; one that leaves
    // it as its pieces inside, each one line, so that dashes run on.
    void polyline(const std::vector<QPointF>& points, Color color, bool closed) override {
        std::vector<QPointF> placed;
        placed.reserve(points.size());
        for (const QPointF& at : points) {
            placed.emplace_back(x(at.x()), y(at.y()));
        }
        if (std::all_of(placed.begin(), placed.end(),
                        [this](const QPointF& at) { return area_.contains(at); })) {
            target_.polyline(placed, color, closed);
            return;
        }
        std::vector<QPointF> piece;
        const auto draw = [&] {
            if (piece.size() >= 2) {
                target_.polyline(piece, color, false);
            }
            piece.clear();
        };
        const std::size_t edges = closed ? placed.size() : placed.size() - (placed.empty() ? 0 : 1);
        for (std::size_t i = 0; i < edges; ++i) {
            const QPointF& to = placed[(i + 1) % placed.size()];
            const std::optional<std::pair<QPointF, QPointF>> inside = clipped(placed[i], to);
            if (!inside) {
                draw();
                continue;
            }
            if (piece.empty() || piece.back() != inside->first) {
                draw();
                piece.push_back(inside->first);
            }
            piece.push_back(inside->second);
            if (inside->second != to) {
                draw();
            }
        }
        draw();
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
    void beginDrawing() override { target_.beginDrawing(); }
    void endDrawing() override { target_.endDrawing(); }

  private:
    // The part of the segment inside the rectangle (Liang-Barsky), if any.
    std::optional<std::pair<QPointF, QPointF>> clipped(const QPointF& a, const QPointF& b) const {
        double from = 0;
        double to = 1;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {a.x() - area_.left(), area_.right() - a.x(), a.y() - area_.top(),
                            area_.bottom() - a.y()};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) {
                    return std::nullopt;
                }
            } else if (p[k] < 0) {
                from = std::max(from, q[k] / p[k]);
            } else {
                to = std::min(to, q[k] / p[k]);
            }
        }
        if (from > to) {
            return std::nullopt;
        }
        return std::pair{QPointF(a.x() + from * dx, a.y() + from * dy),
                         QPointF(a.x() + to * dx, a.y() + to * dy)};
    }

    double x(double value) const { return area_.left() + value * factor_; }
    double y(double value) const { return area_.top() + value * factor_; }

    Canvas& target_;
    QRectF area_;
    double factor_;
    Canvas* measure_;
};

}  // namespace platform
