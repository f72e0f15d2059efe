#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "common/one_based.h"
#include "planning/repaint.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class Clock;
class Dialogs;
class DrawingSurfaceWidget;
}  // namespace platform

namespace windows {

class WindowRegistry;
struct SharedState;

class RecordListView;

// zirkavo1: the flight data window, the program's main window. It shows the
// route, the two place lists and the flight parameters of the shared state
// and hands every action to the planning and airfield core.
class FlightDataWindow : public QWidget, private planning::RepaintActions {
    Q_OBJECT
  public:
    explicit FlightDataWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);
    ~FlightDataWindow() override;

    // Makes the window and runs its load step, as the registry does on the
    // first showing; when the user chose to stop at a missing database,
    // the program ends here.
    static FlightDataWindow* load(windows::WindowRegistry& registry);

    // The window's load step: reads the data files and shows what they hold.
    // False when the user chose to end the program instead.
    bool loadStep();

    // Copies everything the window shows from the shared state.
    void refreshFromState();

    // Takes over what other windows left for it (a place from the map, an
    // airfield back from the information window, a loaded route, the return
    // from the wind triangle) and redraws the wind rose.
    void applyOnRepaint();

    // "ENDE" and closing by the frame: the airfield database is written and
    // the program ends; a failed write keeps the program open.
    void endProgram();

    // The controls, named as the program's texts refer to them.
    QGroupBox* Rahmen1 = nullptr;
    std::array<QRadioButton*, 7> route{};  // route(0) .. route(6)
    QLabel* Bezeichnung1 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLabel* Bezeichnung3 = nullptr;
    QLabel* Bezeichnung4 = nullptr;
    QLabel* Bezeichnung5 = nullptr;
    QLabel* Bezeichnung22 = nullptr;
    QLabel* Bezeichnung23 = nullptr;
    QLabel* Bezeichnung24 = nullptr;
    QCheckBox* Kontroll1 = nullptr;
    QCheckBox* Kontroll2 = nullptr;
    QCheckBox* Kontroll3 = nullptr;
    QCheckBox* Kontroll4 = nullptr;
    QCheckBox* Kontroll5 = nullptr;
    QCheckBox* Kontroll6 = nullptr;
    QPushButton* Befehl14 = nullptr;
    QPushButton* Befehl10 = nullptr;
    QPushButton* Befehl11 = nullptr;
    QPushButton* Befehl12 = nullptr;
    QPushButton* Befehl2 = nullptr;
    QLabel* Bezeichnung13 = nullptr;
    RecordListView* List1 = nullptr;
    QLabel* Bezeichnung14 = nullptr;
    RecordListView* List2 = nullptr;
    QLabel* Bezeichnung12 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QPushButton* Befehl13 = nullptr;
    QPushButton* Befehl6 = nullptr;
    QLabel* Bezeichnung11 = nullptr;
    QLabel* Bezeichnung6 = nullptr;
    QLabel* Bezeichnung15 = nullptr;
    QLabel* Bezeichnung7 = nullptr;
    std::array<platform::DrawingSurfaceWidget*, 7> wind{};  // wind(0), wind(5) .. wind(30)
    QLabel* Bezeichnung8 = nullptr;
    QLabel* Bezeichnung9 = nullptr;
    QLabel* Bezeichnung10 = nullptr;
    QPushButton* Befehl4 = nullptr;
    QLabel* Bezeichnung16 = nullptr;
    QPushButton* Befehl15 = nullptr;
    QPushButton* Befehl5 = nullptr;
    QLabel* Bezeichnung18 = nullptr;
    QLabel* Bezeichnung19 = nullptr;
    QPushButton* Befehl3 = nullptr;
    platform::DrawingSurfaceWidget* Bild2 = nullptr;
    QPushButton* Befehl8 = nullptr;
    QLabel* Bezeichnung21 = nullptr;
    QLabel* Bezeichnung20 = nullptr;
    QFrame* Figur1 = nullptr;
    QFrame* Figur2 = nullptr;
    QPushButton* Befehl9 = nullptr;
    QPushButton* Befehl7 = nullptr;
    QLabel* Bezeichnung17 = nullptr;

    // The same controls by what they are, for callers from elsewhere.
    QGroupBox* routeFrame() const { return Rahmen1; }                    // "Hinflugroute"
    QLabel* pointLabel(int point) const { return pointLabels_[point]; }  // 1: start .. 7
    RecordListView* airfieldList() const { return List1; }               // "Flugplätze"
    RecordListView* ownPlacesList() const { return List2; }              // "eigene Ziele"
    QPushButton* airfieldSearchButton() const { return Befehl1; }        // "Platzsuche"
    QPushButton* showButton() const { return Befehl2; }                  // "Anzeigen / Drucken"
    QPushButton* endButton() const { return Befehl7; }                   // "ENDE"
    QLabel* infoLine() const { return Bezeichnung17; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A ".cup" file dropped onto the window is offered for the database,
    // an OpenAir file (".txt", ".openair") for the airspace folder.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildControls();
    void connectControls();
    void watchForInfo(QWidget* control);

    void scheduleRepaintTakeover();
    void setCaption(const QString& caption) override;
    void performShowAndPrint() override;
    void drawWindRose() override;
    void drawWindMark() override;
    void airfieldTakenBack(int index) override;
    void drawWindFlags();
    void redrawDeviationTable();

    // Shows a registered window modal and takes over what it left behind;
    // false when the window does not exist in this build.
    bool showModal(const QString& name);

    void onPointLabelRightClick(int point);
    void onLandingBox(int box, bool ticked);
    void onDisplayRoute();
    void onAirfieldInfo();
    void onNewAirfield();
    void onRadiusSearch();
    void onSaveRoute();
    void onLoadRoute();
    void onPrank();
    // Offers a CUP file for the database; on a merge the lists show it in
    // place and keep their selection.
    void offerCupFile(const QString& path);
    // Offers an OpenAir file for the folder "luftraum"; the plan then
    // lists its airspaces.
    void offerAirspaceFile(const QString& path);
    void offerStartFiles();
    void onSurfacePress(double x, double y, Qt::MouseButton button);
    void onSurfaceMove(double x, double y);

    windows::WindowRegistry& registry_;
    windows::SharedState& state_;
    platform::Dialogs& dialogs_;
    platform::Clock& clock_;

    platform::DrawingSurfaceWidget* surface_ = nullptr;
    common::OneBased<QLabel*, 7> pointLabels_;
    common::OneBased<QCheckBox*, 6> landingBoxes_;
    bool takeoverQueued_ = false;
    bool saving_ = false;  // a second close while the database is written
    // What the program was started with, offered once the window is shown.
    bool startOffersPending_ = false;
    QString startCupFile_;
    QString startRoute_;
    // What the airspace folder held that could not be read, shown once.
    QString airspaceMessage_;
    // The CUP or OpenAir file of a drag over the window, as it entered.
    QString draggedFile_;
    // An airfield back from the information window, to be shown selected.
    std::optional<int> airfieldToSelect_;
    bool airfieldWasTakenBack_ = false;
    void saveAirfieldDatabase();
};

}  // namespace windows
