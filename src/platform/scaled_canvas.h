#pragma once

#include "platform/canvas.h"

namespace platform {

// Draws onto another canvas with every position, length and font size
// multiplied by one factor: a page laid out in fixed twips that would run
// past the paper is printed whole, a little smaller.
class ScaledCanvas final : public Canvas {
  public:
    ScaledCanvas(Canvas& target, double factor) : target_(target), factor_(factor) {}

    double factor() const { return factor_; }

    void clear() override { target_.clear(); }
    void setLineStyle(LineStyle style) override { target_.setLineStyle(style); }
    void setLineWidth(int pixels) override { target_.setLineWidth(pixels); }
    void line(double x1, double y1, double x2, double y2, Color color) override {
        target_.line(x1 * factor_, y1 * factor_, x2 * factor_, y2 * factor_, color);
    }
    void box(double x1, double y1, double x2, double y2, Color outline,
             std::optional<Color> fill = std::nullopt) override {
        target_.box(x1 * factor_, y1 * factor_, x2 * factor_, y2 * factor_, outline, fill);
    }
    void circle(double centreX, double centreY, double radius, Color outline,
                std::optional<Color> fill = std::nullopt) override {
        target_.circle(centreX * factor_, centreY * factor_, radius * factor_, outline, fill);
    }
    void polyline(const std::vector<QPointF>& points, Color color, bool closed) override {
        std::vector<QPointF> scaled;
        scaled.reserve(points.size());
        for (const QPointF& at : points) {
            scaled.push_back(at * factor_);
        }
        target_.polyline(scaled, color, closed);
    }
    void point(double x, double y, Color color) override {
        target_.point(x * factor_, y * factor_, color);
    }
    void setFont(const QString& family, double points, bool bold) override {
        target_.setFont(family, points * factor_, bold);
    }
    void setFontSize(double points) override { target_.setFontSize(points * factor_); }
    void setBold(bool bold) override { target_.setBold(bold); }
    void setTextColor(Color color) override { target_.setTextColor(color); }
    void moveTo(double x, double y) override { target_.moveTo(x * factor_, y * factor_); }
    double currentX() const override { return target_.currentX() / factor_; }
    double currentY() const override { return target_.currentY() / factor_; }
    void print(const QString& text) override { target_.print(text); }
    void endLine() override { target_.endLine(); }
    double textWidth(const QString& text) const override {
        return target_.textWidth(text) / factor_;
    }
    double textHeight() const override { return target_.textHeight() / factor_; }
    void beginDrawing() override { target_.beginDrawing(); }
    void endDrawing() override { target_.endDrawing(); }

  private:
    Canvas& target_;
    double factor_;
};

}  // namespace platform
