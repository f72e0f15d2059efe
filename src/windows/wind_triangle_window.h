#pragma once

#include <QWidget>

#include "common/one_based.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// Form5: the wind triangle of one leg of the computed route, drawn to scale
// on a compass rose. Legs picked one after another are overlaid; the chosen
// leg can be printed.
class WindTriangleWindow : public QWidget {
    Q_OBJECT
  public:
    explicit WindTriangleWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    // The leg of the selected option, 0 when none is selected.
    int selectedLeg() const;

    // The leg labels and options of the last computation and the base
    // picture over the surface; the scale is taken for the leg drawings.
    void drawBasePicture();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void unselectLegs();
    void drawLeg(int leg);
    void wipe();
    void print();
    void back();

    windows::WindowRegistry& registry_;
    platform::DrawingSurfaceWidget* surface_ = nullptr;
    double scale_ = 0;

    QPushButton* Befehl2 = nullptr;
    QPushButton* Befehl3 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QGroupBox* Rahmen1 = nullptr;
    QButtonGroup* legGroup_ = nullptr;
    common::OneBased<QRadioButton*, 6> Option1{};
    common::OneBased<QLabel*, 12> Bezeichnung{};
};

}  // namespace windows
