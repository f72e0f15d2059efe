#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "planning/leg_computation.h"
#include "platform/canvas.h"
#include "printout/print_options.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// zirkavo2: the overview of the computed route. The main window hands it
// the plan of each computation; the window keeps the summary and offers the
// printout of the flight plan and the wind triangle.
class RouteOverviewWindow : public QWidget {
    Q_OBJECT
  public:
    // Making the window is its load step: the font choice of "schrift.dat",
    // the printer's fonts, the size list and the print options.
    explicit RouteOverviewWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    // The surface left of Linie1. It is sized for the longest summary (six
    // legs) and keeps what was written while the window is hidden.
    platform::Canvas& summaryCanvas();

    // Clears the surface and writes the summary of a freshly computed plan.
    void showSummary(const planning::RoutePlan& plan);

    // The airspace block the summary shows last; empty without one.
    const QStringList& shownAirspaceLines() const { return shownAirspace_; }

    // The current choice of the two lists, as "schrift.dat" stores it.
    printout::FontChoice fontChoice() const;

  protected:
    bool event(QEvent* event) override;
    // Escape is "zum Hauptmenü", as the close button is.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void loadStep();
    void connectActions();
    void chooseOption(printout::OverviewOption option, bool checked);

    // The airspace block of the route the plan was computed for.
    QStringList airspaceLines(int legCount) const;
    // "Flughöhe" as typed: taken, kept and shown, or refused.
    void enterAltitude();
    void showAltitude();

    void saveFontChoice();
    // "Datum" and "morgen": the plan for another day, its sun times,
    // daylight window and (with "auto") variation computed afresh. A day
    // the computation refuses leaves the plan as it was.
    void takeTypedDate();
    void planForDate(QDate date);
    void showPlanDate();
    void print();
    void openWindTriangle();
    void backToMainWindow();

    windows::WindowRegistry& registry_;
    std::optional<planning::RoutePlan> plan_;  // the one the summary shows
    QStringList shownAirspace_;

    QScrollArea* summaryArea_ = nullptr;
    platform::DrawingSurfaceWidget* summary_ = nullptr;

    QFrame* Linie1 = nullptr;
    QLabel* Bezeichnung1 = nullptr;
    QListWidget* Liste1 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLabel* Bezeichnung3 = nullptr;
    QLabel* Bezeichnung4 = nullptr;
    QListWidget* Liste2 = nullptr;
    QPushButton* Befehl3 = nullptr;
    QGroupBox* Rahmen2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QGroupBox* Rahmen1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option5 = nullptr;
    QGroupBox* Rahmen3 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QPushButton* Befehl2 = nullptr;
    QPushButton* Winddreieck = nullptr;
    QPushButton* Befehl1 = nullptr;
    QLabel* DatumBezeichnung = nullptr;
    QLineEdit* Datum = nullptr;
    QPushButton* Morgen = nullptr;
    QLabel* FlughoeheBezeichnung = nullptr;
    QLineEdit* Flughoehe = nullptr;  // ft MSL
};

}  // namespace windows
