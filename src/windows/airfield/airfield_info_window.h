#pragma once

#include <QWidget>
#include <array>

#include "airfields/airfield_info.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// auskunft: everything stored about one airfield, each field changed by a
// click on it, with the daylight panel, the map of Germany and the runway
// symbol. Always shown modal; it leaves the record to keep in keepRecord.
class AirfieldInfoWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AirfieldInfoWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    platform::DrawingSurfaceWidget* surface() const { return surface_; }

    std::array<QFrame*, 8> Figur{};
    QLabel* Bezeichnung1 = nullptr;
    QLabel* Bezeichnung31 = nullptr;
    QLabel* Bezeichnung32 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLabel* Bezeichnung4 = nullptr;
    QLabel* Bezeichnung3 = nullptr;
    QLabel* Bezeichnung5 = nullptr;
    QLabel* Bezeichnung7 = nullptr;
    QLabel* Bezeichnung8 = nullptr;
    QLabel* Bezeichnung14 = nullptr;
    QLabel* Bezeichnung20 = nullptr;
    QLabel* Bezeichnung19 = nullptr;
    QLabel* Bezeichnung6 = nullptr;
    QCheckBox* Kontroll1 = nullptr;
    QCheckBox* Kontroll2 = nullptr;
    QCheckBox* Kontroll3 = nullptr;
    QLabel* Bezeichnung9 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    QLabel* Bezeichnung10 = nullptr;
    platform::DrawingSurfaceWidget* Bild1 = nullptr;
    QLabel* Bezeichnung11 = nullptr;
    QLabel* Bezeichnung15 = nullptr;
    QLabel* Bezeichnung22 = nullptr;
    QLabel* Bezeichnung21 = nullptr;
    QLabel* Bezeichnung26 = nullptr;
    QLabel* Bezeichnung24 = nullptr;
    QLabel* Bezeichnung23 = nullptr;
    QWidget* Bild2 = nullptr;
    QLabel* Bezeichnung27 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QLabel* Bezeichnung30 = nullptr;
    QCheckBox* Kontroll10 = nullptr;
    QCheckBox* Kontroll11 = nullptr;
    QCheckBox* Kontroll12 = nullptr;
    platform::DrawingSurfaceWidget* Anzeige1 = nullptr;
    platform::DrawingSurfaceWidget* Anzeige2 = nullptr;
    platform::DrawingSurfaceWidget* Anzeige3 = nullptr;
    QLabel* Bezeichnung29 = nullptr;
    std::array<QCheckBox*, airfields::FUEL_BOX_COUNT> fuelBoxes{};  // Kontroll4 .. Kontroll9
    QCheckBox* Kontroll13 = nullptr;
    QLabel* Bezeichnung12 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Bezeichnung28 = nullptr;
    QLabel* Bezeichnung16 = nullptr;
    QPushButton* Befehl3 = nullptr;
    QPushButton* Befehl2 = nullptr;
    QPushButton* Befehl4 = nullptr;
    QPushButton* Befehl5 = nullptr;
    QPushButton* Befehl6 = nullptr;
    QPushButton* Befehl7 = nullptr;
    QPushButton* Befehl8 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Bezeichnung17 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* Bezeichnung18 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QPushButton* Befehl10 = nullptr;
    QPushButton* Befehl9 = nullptr;
    QPushButton* Befehl11 = nullptr;
    QLabel* Bezeichnung13 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildValues();
    void buildBoxes();
    void buildDaylight();
    void buildButtons();
    void connectActions();
    void watchControls();

    // The refresh: everything from the record, drawn afresh.
    void refresh();
    // The values of info_ into the controls, without their reactions.
    void showState();
    void drawRunway();

    void labelClicked(QObject* label);
    void openPicker(const QString& name);
    void dateButton(airfields::DateStep step);
    void leave(airfields::Leave way);

    windows::WindowRegistry& registry_;
    airfields::AirfieldInfoState info_;
    platform::DrawingSurfaceWidget* surface_ = nullptr;
};

}  // namespace windows
