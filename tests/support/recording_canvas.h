#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/canvas.h"

namespace support {

// One drawing operation as the canvas received it.
struct CanvasOperation {
    enum class Kind { Clear, Line, Box, Circle, Polyline, Point, Text } kind = Kind::Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // positions; radius in x2 for circles
    platform::Color color;
    bool filled = false;
    platform::Color fillColor;
    std::vector<QPointF> points;  // of a polyline
    bool closed = false;
    int lineWidth = 1;
    QString text;
    QString fontFamily;
    double fontPoints = 0;
    bool bold = false;
    platform::LineStyle lineStyle = platform::LineStyle::Solid;
};

// A canvas that records every operation. Text advances the position by
// 100 twips a character and a line is 240 twips high (or lineHeight, where a
// test needs a font of another height), so positions stay predictable in
// tests; a test of a crowded drawing may give it the measures of the
// program's font instead.
class RecordingCanvas : public platform::Canvas {
  public:
    static constexpr double CHARACTER_WIDTH = 100;
    static constexpr double LINE_HEIGHT = 240;

    RecordingCanvas() = default;
    RecordingCanvas(double widthOfACharacter, double heightOfALine)
        : characterWidth(widthOfACharacter), lineHeight(heightOfALine) {}

    void clear() override;
    void setLineStyle(platform::LineStyle style) override { lineStyle_ = style; }
    void setLineWidth(int pixels) override { lineWidth_ = pixels; }
    void line(double x1, double y1, double x2, double y2, platform::Color color) override;
    void box(double x1, double y1, double x2, double y2, platform::Color outline,
             std::optional<platform::Color> fill) override;
    void circle(double x, double y, double radius, platform::Color outline,
                std::optional<platform::Color> fill) override;
    void polyline(const std::vector<QPointF>& points, platform::Color color, bool closed) override;
    void point(double x, double y, platform::Color color) override;
    void setFont(const QString& family, double points, bool bold) override;
    void setFontSize(double points) override { fontPoints_ = points; }
    void setBold(bool bold) override { bold_ = bold; }
    void setTextColor(platform::Color color) override { textColor_ = color; }
    void moveTo(double x, double y) override;
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void print(const QString& text) override;
    void endLine() override;
    double textWidth(const QString& text) const override {
        return characterWidth * sizeFactor() * double(text.size());
    }
    double textHeight() const override { return lineHeight * sizeFactor(); }
    double characterWidth = CHARACTER_WIDTH;
    double lineHeight = LINE_HEIGHT;
    // When set, the two measures hold for a font of this many points and
    // follow the size of the font in use, as a fixed-pitch font's do.
    double measuredPoints = 0;
    double sizeFactor() const { return measuredPoints > 0 ? fontPoints_ / measuredPoints : 1; }

    const std::vector<CanvasOperation>& operations() const { return operations_; }
    std::vector<CanvasOperation> texts() const;
    std::vector<CanvasOperation> lines() const;
    // The texts joined per line (same y, in order of writing), top to bottom.
    QStringList textLines() const;
    // The first text operation whose text equals `text`, or nullptr.
    const CanvasOperation* findText(const QString& text) const;
    bool hasText(const QString& text) const { return findText(text) != nullptr; }
    void forget() { operations_.clear(); }

  private:
    std::vector<CanvasOperation> operations_;
    double x_ = 0;
    double y_ = 0;
    platform::LineStyle lineStyle_ = platform::LineStyle::Solid;
    int lineWidth_ = 1;
    QString fontFamily_;
    double fontPoints_ = 8.25;
    bool bold_ = false;
    platform::Color textColor_;
};

}  // namespace support
