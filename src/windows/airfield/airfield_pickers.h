#pragma once

#include <QHash>
#include <QWidget>
#include <array>

#include "airfields/airfield_pickers.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace windows {

class WindowRegistry;

// Landerichtung: the runway direction of the airfield shown. Every choice
// is written into the record at once; "OK" (or closing the window) returns.
class RunwayPickerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RunwayPickerWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    std::array<QRadioButton*, airfields::RUNWAY_OPTION_COUNT> Option1{};
    QPushButton* Befehl1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    windows::WindowRegistry& registry_;
    QButtonGroup* group_ = nullptr;
};

// Frequenz: the radio frequency on a bar over the band, or unknown.
// "Fertig" (or closing the window) stores what the label shows.
class FrequencyPickerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit FrequencyPickerWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    QLabel* Bezeichnung1 = nullptr;
    QScrollBar* HBildlauf1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QPushButton* Befehl1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showPicker();
    void finish();

    windows::WindowRegistry& registry_;
    airfields::FrequencyPicker picker_;
    bool showingPicker_ = false;  // the window sets its own controls
};

// Gafor: the GAFOR area, one option per zone in a grid of five columns.
// "Fertig" (or closing the window) stores the zone chosen.
class GaforPickerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit GaforPickerWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    // Whether the last showing ended with a zone chosen.
    bool zoneChosen() const { return !picker_.chosenGaforCode.isEmpty(); }

    QLabel* Bezeichnung1 = nullptr;
    QHash<int, QRadioButton*> Option1;
    QLabel* Bezeichnung3 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QPushButton* Befehl1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void finish();

    windows::WindowRegistry& registry_;
    QButtonGroup* group_ = nullptr;
    airfields::GaforPicker picker_;
    bool showingPicker_ = false;
};

}  // namespace windows
