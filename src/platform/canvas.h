#pragma once

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "platform/color.h"

namespace platform {

enum class LineStyle { Solid, Dash, Dot, DashDot };

// A drawing surface in twips (1/1440 inch), origin top left, y down: a
// window's persistent surface or a printed page. Text is written at the
// current position, which every text and single point moves.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Paints the whole surface in its background colour; the current
    // position goes back to the top left.
    virtual void clear() = 0;

    virtual void setLineStyle(LineStyle style) = 0;
    virtual void setLineWidth(int pixels) = 0;

    virtual void line(double x1, double y1, double x2, double y2, Color color) = 0;
    // Rectangle between two corners; filled with `fill` when given.
    virtual void box(double x1, double y1, double x2, double y2, Color outline,
                     std::optional<Color> fill = std::nullopt) = 0;
    virtual void circle(double centreX, double centreY, double radius, Color outline,
                        std::optional<Color> fill = std::nullopt) = 0;
    // Many circles, drawn as circle() draws them one after the other (the
    // dots of a map); a surface may draw them in one go.
    struct Circle {
        double centreX = 0;
        double centreY = 0;
        double radius = 0;
        Color outline;
        std::optional<Color> fill;
    };
    virtual void circles(const std::vector<Circle>& all) {
        for (const Circle& c : all) {
            circle(c.centreX, c.centreY, c.radius, c.outline, c.fill);
        }
    }
    // A line through `points` in the current line style and width, back to
    // the first when `closed` (an outline, unfilled); a dash pattern runs on
    // around the corners.
    virtual void polyline(const std::vector<QPointF>& points, Color color, bool closed) {
        const std::size_t edges = closed ? points.size() : points.size() - (points.empty() ? 0 : 1);
        for (std::size_t i = 0; i < edges; ++i) {
            const QPointF& to = points[(i + 1) % points.size()];
            line(points[i].x(), points[i].y(), to.x(), to.y(), color);
        }
    }
    // A single point; it also becomes the current text position.
    virtual void point(double x, double y, Color color) = 0;

    virtual void setFont(const QString& family, double points, bool bold) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void setTextColor(Color color) = 0;

    virtual void moveTo(double x, double y) = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    // Writes text from the current position (its top left) and moves the
    // position to the end of the text on the same line.
    virtual void print(const QString& text) = 0;
    // Starts a new line: x back to the left edge, y one text line down.
    virtual void endLine() = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight() const = 0;

    // Around a drawing of many primitives (a whole map), so that a surface
    // may keep open what each of them needs instead of opening it for every
    // one; what is drawn is the same either way. Pairs may nest.
    virtual void beginDrawing() {}
    virtual void endDrawing() {}
};

// One drawing on a canvas, from its making to its end (beginDrawing(),
// endDrawing()).
class CanvasDrawing {
  public:
    explicit CanvasDrawing(Canvas& canvas) : canvas_(canvas) { canvas_.beginDrawing(); }
    ~CanvasDrawing() { canvas_.endDrawing(); }
    CanvasDrawing(const CanvasDrawing&) = delete;
    CanvasDrawing& operator=(const CanvasDrawing&) = delete;

  private:
    Canvas& canvas_;
};

}  // namespace platform
