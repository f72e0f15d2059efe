#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "search/radius_map.h"
#include "search/radius_search.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// Form2: the map of a radius search. Clicks show distance, coordinates and
// the nearest airfield; a double click centres the map there; Befehl3 offers
// the place nearest to the centre as a destination of the route.
class RadiusMapWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RadiusMapWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    platform::DrawingSurfaceWidget& surface() { return *surface_; }

    // The map the search window draws: around `centreText` with the
    // search's filter boxes, captioned by the filter.
    void showFirstMap(const QString& centreText, const search::FilterBoxes& boxes);
    // The map's own drawing around the shared centre and radius.
    void redraw();

    void clickAt(double x, double y);
    void doubleClickAt(double x, double y);
    // Taken on every activation: the distance field and the radius.
    void activate();

    const search::MapResult& lastMap() const { return drawn_; }

    // Where the controls over the map lie, in twips of the map.
    std::vector<QRectF> controlRects() const;
    // The airspaces of the run on the map around a centre.
    std::vector<search::MapOutline> airspaceOutlines(double latitude, double longitude,
                                                     double radiusKm) const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    void connectActions();
    void showSliderRadius();
    void fillPanel(const search::ShortPanel& panel);
    std::vector<QWidget*> mapControls() const;
    // A control with a dot of the map under it becomes translucent, so that
    // the dot shows; the others stay opaque.
    void showDotsUnderControls(const std::vector<QRectF>& dots);

    void onRadiusChanged(int value);
    void onHandOver();
    void onPrint();
    void onBack();

    windows::WindowRegistry& registry_;
    platform::DrawingSurfaceWidget* surface_ = nullptr;
    std::optional<QString> nearestPlace_;
    // The last map drawn: its dots, and those without a name.
    search::MapResult drawn_;
    search::MapRequest request_;

    QGroupBox* Rahmen4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QGroupBox* Rahmen2 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QGroupBox* Rahmen3 = nullptr;
    QLineEdit* Text6 = nullptr;
    QScrollBar* VBildlauf1 = nullptr;
    QTextEdit* Text8 = nullptr;
    QLineEdit* Text7 = nullptr;
    QGroupBox* Rahmen1 = nullptr;
    std::array<QLabel*, 12> Bezeichnung{};
    QPushButton* Befehl3 = nullptr;
    QPushButton* Befehl2 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
};

}  // namespace windows
