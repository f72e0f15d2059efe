#include "support/recording_canvas.h"

#include <algorithm>
#include <map>

namespace support {

using Kind = CanvasOperation::Kind;

namespace {

CanvasOperation operation(Kind kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0,
                          platform::Color color = {}) {
    CanvasOperation op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    return op;
}

}  // namespace

void RecordingCanvas::clear() {
    operations_.push_back(operation(Kind::Clear));
    x_ = 0;
    y_ = 0;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, platform::Color color) {
    CanvasOperation op = operation(Kind::Line, x1, y1, x2, y2, color);
    op.lineStyle = lineStyle_;
    operations_.push_back(op);
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, platform::Color outline,
                          std::optional<platform::Color> fill) {
    CanvasOperation op = operation(Kind::Box, x1, y1, x2, y2, outline);
    op.filled = fill.has_value();
    op.fillColor = fill.value_or(platform::Color{});
    op.lineStyle = lineStyle_;
    operations_.push_back(op);
}

void RecordingCanvas::circle(double x, double y, double radius, platform::Color outline,
                             std::optional<platform::Color> fill) {
    CanvasOperation op = operation(Kind::Circle, x, y, radius, 0, outline);
    op.filled = fill.has_value();
    op.fillColor = fill.value_or(platform::Color{});
    op.lineStyle = lineStyle_;
    operations_.push_back(op);
}

void RecordingCanvas::polyline(const std::vector<QPointF>& points, platform::Color color,
                               bool closed) {
    CanvasOperation op = operation(Kind::Polyline, 0, 0, 0, 0, color);
    op.points = points;
    op.closed = closed;
    op.lineStyle = lineStyle_;
    op.lineWidth = lineWidth_;
    operations_.push_back(op);
}

void RecordingCanvas::point(double x, double y, platform::Color color) {
    operations_.push_back(operation(Kind::Point, x, y, x, y, color));
    x_ = x;
    y_ = y;
}

void RecordingCanvas::setFont(const QString& family, double points, bool bold) {
    fontFamily_ = family;
    fontPoints_ = points;
    bold_ = bold;
}

void RecordingCanvas::moveTo(double x, double y) {
    x_ = x;
    y_ = y;
}

void RecordingCanvas::print(const QString& text) {
    CanvasOperation op = operation(Kind::Text, x_, y_, x_ + textWidth(text), y_, textColor_);
    op.text = text;
    op.fontFamily = fontFamily_;
    op.fontPoints = fontPoints_;
    op.bold = bold_;
    operations_.push_back(op);
    x_ += textWidth(text);
}

void RecordingCanvas::endLine() {
    x_ = 0;
    y_ += textHeight();
}

std::vector<CanvasOperation> RecordingCanvas::texts() const {
    std::vector<CanvasOperation> found;
    std::copy_if(operations_.begin(), operations_.end(), std::back_inserter(found),
                 [](const CanvasOperation& op) { return op.kind == Kind::Text; });
    return found;
}

std::vector<CanvasOperation> RecordingCanvas::lines() const {
    std::vector<CanvasOperation> found;
    std::copy_if(operations_.begin(), operations_.end(), std::back_inserter(found),
                 [](const CanvasOperation& op) { return op.kind == Kind::Line; });
    return found;
}

QStringList RecordingCanvas::textLines() const {
    std::map<double, QString> byLine;
    for (const CanvasOperation& op : operations_) {
        if (op.kind == Kind::Clear) {
            byLine.clear();
        } else if (op.kind == Kind::Text) {
            byLine[op.y1] += op.text;
        }
    }
    QStringList result;
    for (const auto& [y, text] : byLine) {
        result.append(text);
    }
    return result;
}

const CanvasOperation* RecordingCanvas::findText(const QString& text) const {
    for (const CanvasOperation& op : operations_) {
        if (op.kind == Kind::Text && op.text == text) {
            return &op;
        }
    }
    return nullptr;
}

}  // namespace support
