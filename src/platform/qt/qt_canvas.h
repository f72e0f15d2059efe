#pragma once

#include <QFont>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"

class QPainter;
class QPaintDevice;

namespace platform {

// A Canvas on a Qt paint device. Positions in twips become device units
// through one scale: 1/15 on the screen (15 twips per logical pixel), the
// device's dots per inch / 1440 on a printer. Fonts are resolved by the
// device itself, so text keeps its point size on both. Line widths count
// screen pixels of 15 twips on every device, so a line drawn 1 wide keeps
// its weight on paper instead of shrinking to one printer dot.
class QtCanvas final : public Canvas {
  public:
    // Opens a painter on `device` for each drawing, so the device (a backing
    // image) can be read or replaced between drawings.
    QtCanvas(QPaintDevice& device, double unitsPerTwip, Color background);
    // Draws through `painter`, which stays active as long as the canvas is
    // used: a printed page, where ending the painter ends the job.
    QtCanvas(QPainter& painter, double unitsPerTwip, Color background);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void clear() override;
    void setLineStyle(LineStyle style) override { lineStyle_ = style; }
    void setLineWidth(int pixels) override { lineWidth_ = pixels < 1 ? 1 : pixels; }
    void line(double x1, double y1, double x2, double y2, Color color) override;
    void box(double x1, double y1, double x2, double y2, Color outline,
             std::optional<Color> fill = std::nullopt) override;
    void circle(double centreX, double centreY, double radius, Color outline,
                std::optional<Color> fill = std::nullopt) override;
    void circles(const std::vector<Circle>& all) override;
    void polyline(const std::vector<QPointF>& points, Color color, bool closed) override;
    void point(double x, double y, Color color) override;
    void setFont(const QString& family, double points, bool bold) override;
    void setFontSize(double points) override;
    void setBold(bool bold) override;
    void setTextColor(Color color) override { textColor_ = color; }
    void moveTo(double x, double y) override;
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void print(const QString& text) override;
    void endLine() override;
    double textWidth(const QString& text) const override;
    double textHeight() const override;
    // A drawing on the device keeps one painter open from its beginning to
    // its end; the hooks run once around it.
    void beginDrawing() override;
    void endDrawing() override;

    Color background() const { return background_; }
    // The colour clear() paints; what is drawn stays until then.
    void setBackground(Color color) { background_ = color; }
    double unitsPerTwip() const { return scale_; }
    const QFont& font() const { return font_; }

    // Called around every drawing: the surface widget grows its image before
    // and schedules a repaint after.
    void setDrawingHooks(std::function<void()> before, std::function<void()> after);

    // Runs `draw` with a painter on the surface in device units; for what the
    // Canvas primitives do not cover (a window's hardcopy).
    void paintWith(const std::function<void(QPainter&)>& draw);

  private:
    const QPaintDevice* metricsDevice() const;
    double toDevice(double twipsValue) const { return twipsValue * scale_; }

    QPaintDevice* device_ = nullptr;
    QPainter* painter_ = nullptr;
    // The painter a drawing on the device keeps open, and how deep the
    // drawings nest.
    std::unique_ptr<QPainter> drawingPainter_;
    int drawings_ = 0;

    // The widths of texts measured before, for each of the last few fonts
    // and the resolution they were measured at: a map measures the same
    // names again at every step of its radius.
    struct KnownWidths {
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        QHash<QString, double> widths;
    };
    mutable std::vector<KnownWidths> knownWidths_;
    double scale_;
    Color background_;
    std::function<void()> before_;
    std::function<void()> after_;

    LineStyle lineStyle_ = LineStyle::Solid;
    int lineWidth_ = 1;
    QFont font_;
    Color textColor_ = BLACK;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace platform
