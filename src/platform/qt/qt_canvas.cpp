#include "platform/qt/qt_canvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <utility>

#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"

namespace platform {

namespace {

Qt::PenStyle penStyle(LineStyle style) {
    switch (style) {
        case LineStyle::Dash:
            return Qt::DashLine;
        case LineStyle::Dot:
            return Qt::DotLine;
        case LineStyle::DashDot:
            return Qt::DashDotLine;
        case LineStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

QFont defaultFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice& device, double unitsPerTwip, Color background)
    : device_(&device), scale_(unitsPerTwip), background_(background), font_(defaultFont()) {}

QtCanvas::QtCanvas(QPainter& painter, double unitsPerTwip, Color background)
    : painter_(&painter), scale_(unitsPerTwip), background_(background), font_(defaultFont()) {}

QtCanvas::~QtCanvas() = default;

void QtCanvas::setDrawingHooks(std::function<void()> before, std::function<void()> after) {
    before_ = std::move(before);
    after_ = std::move(after);
}

const QPaintDevice* QtCanvas::metricsDevice() const {
    return painter_ ? painter_->device() : device_;
}

void QtCanvas::beginDrawing() {
    if (drawings_++ > 0 || painter_ != nullptr) {
        return;
    }
    if (before_) {
        before_();
    }
    drawingPainter_ = std::make_unique<QPainter>(device_);
}

void QtCanvas::endDrawing() {
    if (drawings_ == 0 || --drawings_ > 0 || !drawingPainter_) {
        return;
    }
    drawingPainter_.reset();
    if (after_) {
        after_();
    }
}

void QtCanvas::paintWith(const std::function<void(QPainter&)>& draw) {
    if (drawingPainter_) {
        // Each primitive starts from the painter's state at the beginning,
        // as it would on a painter of its own.
        if (drawingPainter_->isActive()) {
            drawingPainter_->save();
            draw(*drawingPainter_);
            drawingPainter_->restore();
        }
        return;
    }
    if (before_) {
        before_();
    }
    if (painter_) {
        // A print job whose start failed has an inactive painter; its pages
        // take the drawing and keep nothing.
        if (painter_->isActive()) {
            painter_->save();
            draw(*painter_);
            painter_->restore();
        }
    } else {
        QPainter painter(device_);
        if (painter.isActive()) {
            draw(painter);
        }
    }
    if (after_) {
        after_();
    }
}

void QtCanvas::clear() {
    const Color colour = background_;
    paintWith([colour](QPainter& painter) {
        const QPaintDevice* target = painter.device();
        const double ratio = target->devicePixelRatioF();
        painter.fillRect(QRectF(0, 0, target->width() / ratio, target->height() / ratio),
                         toQColor(colour));
    });
    x_ = 0;
    y_ = 0;
}

void QtCanvas::line(double x1, double y1, double x2, double y2, Color color) {
    const QPen pen(toQColor(color), toDevice(lineWidth_ * TWIPS_PER_PIXEL), penStyle(lineStyle_),
                   Qt::SquareCap);
    const QLineF segment(toDevice(x1), toDevice(y1), toDevice(x2), toDevice(y2));
    paintWith([&](QPainter& painter) {
        painter.setPen(pen);
        painter.drawLine(segment);
    });
}

void QtCanvas::box(double x1, double y1, double x2, double y2, Color outline,
                   std::optional<Color> fill) {
    const QPen pen(toQColor(outline), toDevice(lineWidth_ * TWIPS_PER_PIXEL), penStyle(lineStyle_),
                   Qt::SquareCap, Qt::MiterJoin);
    const QRectF area =
        QRectF(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)))
            .normalized();
    paintWith([&](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
        painter.drawRect(area);
    });
}

void QtCanvas::circle(double centreX, double centreY, double radius, Color outline,
                      std::optional<Color> fill) {
    circles({{centreX, centreY, radius, outline, fill}});
}

void QtCanvas::circles(const std::vector<Circle>& all) {
    // One painter state for all of them.
    paintWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Circle& c : all) {
            painter.setPen(QPen(toQColor(c.outline), toDevice(lineWidth_ * TWIPS_PER_PIXEL),
                                penStyle(lineStyle_)));
            painter.setBrush(c.fill ? QBrush(toQColor(*c.fill)) : QBrush(Qt::NoBrush));
            const double r = toDevice(c.radius);
            painter.drawEllipse(QPointF(toDevice(c.centreX), toDevice(c.centreY)), r, r);
        }
    });
}

void QtCanvas::polyline(const std::vector<QPointF>& points, Color color, bool closed) {
    const QPen pen(toQColor(color), toDevice(lineWidth_ * TWIPS_PER_PIXEL), penStyle(lineStyle_),
                   Qt::FlatCap, Qt::RoundJoin);
    QPolygonF outline;
    outline.reserve(qsizetype(points.size()));
    for (const QPointF& at : points) {
        outline << QPointF(toDevice(at.x()), toDevice(at.y()));
    }
    paintWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (closed) {
            painter.drawPolygon(outline);
        } else {
            painter.drawPolyline(outline);
        }
    });
}

void QtCanvas::point(double x, double y, Color color) {
    // A point of width 1 is one dot of the device, on paper as on the screen:
    // drawings set single points to move the text position, and those must
    // not show as specks on a page. Wider points are squares of the line width.
    const double size = toDevice(lineWidth_ * TWIPS_PER_PIXEL);
    const QRectF dot(toDevice(x) - size / 2, toDevice(y) - size / 2, size, size);
    const QPointF at(toDevice(x), toDevice(y));
    const bool single = lineWidth_ == 1;
    // On paper a single point only moves the text position: a dot of one
    // device unit is invisible on a printed page, but PDF viewers widen it
    // to a whole screen pixel and sprinkle specks over the page.
    const QPaintDevice* target = metricsDevice();
    if (single && dynamic_cast<const QPagedPaintDevice*>(target) != nullptr) {
        x_ = x;
        y_ = y;
        return;
    }
    paintWith([&](QPainter& painter) {
        if (single) {
            // One device unit, not a cosmetic pen: PDF viewers draw cosmetic
            // pens at least a screen pixel wide, which shows as a speck.
            QPen pen(toQColor(color), 1.0);
            pen.setCosmetic(false);
            painter.setPen(pen);
            painter.drawPoint(at);
        } else {
            painter.fillRect(dot, toQColor(color));
        }
    });
    x_ = x;
    y_ = y;
}

void QtCanvas::setFont(const QString& family, double points, bool bold) {
    font_ = programFont(family, points, bold);
}

void QtCanvas::setFontSize(double points) {
    if (points > 0) {
        font_.setPointSizeF(points);
    }
}

void QtCanvas::setBold(bool bold) {
    font_.setBold(bold);
}

void QtCanvas::moveTo(double x, double y) {
    x_ = x;
    y_ = y;
}

void QtCanvas::print(const QString& text) {
    const QFontMetricsF metrics(font_, metricsDevice());
    // The position is the text's top left; Qt draws on the baseline.
    const QPointF baseline(toDevice(x_), toDevice(y_) + metrics.ascent());
    const QFont font = font_;
    const QColor colour = toQColor(textColor_);
    paintWith([&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, text);
    });
    // As measured before, a name of a map mostly.
    x_ += textWidth(text);
}

void QtCanvas::endLine() {
    x_ = 0;
    y_ += textHeight();
}

double QtCanvas::textWidth(const QString& text) const {
    // A few fonts, each with the names of a dense map.
    constexpr std::size_t FONTS = 4;
    constexpr qsizetype TEXTS = 20000;
    const QPaintDevice* device = metricsDevice();
    // Without a device (a print job that failed to start) the default
    // resolution.
    const int dpiX = device != nullptr ? device->logicalDpiX() : 0;
    const int dpiY = device != nullptr ? device->logicalDpiY() : 0;
    auto known = std::find_if(knownWidths_.begin(), knownWidths_.end(), [&](const KnownWidths& k) {
        return k.dpiX == dpiX && k.dpiY == dpiY && k.font == font_;
    });
    if (known == knownWidths_.end()) {
        if (knownWidths_.size() == FONTS) {
            knownWidths_.erase(knownWidths_.begin());
        }
        knownWidths_.push_back({font_, dpiX, dpiY, {}});
        known = knownWidths_.end() - 1;
    }
    if (const auto width = known->widths.constFind(text); width != known->widths.constEnd()) {
        return *width;
    }
    if (known->widths.size() >= TEXTS) {
        known->widths.clear();
    }
    const double width = QFontMetricsF(font_, device).horizontalAdvance(text) / scale_;
    known->widths.insert(text, width);
    return width;
}

double QtCanvas::textHeight() const {
    return QFontMetricsF(font_, metricsDevice()).lineSpacing() / scale_;
}

}  // namespace platform
