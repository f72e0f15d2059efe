#pragma once

#include <QWidget>

#include "search/radius_search.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QPlainTextEdit;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

class RecordListView;
class ListingView;

// Form1: the radius search. It lists the places around a centre on its own
// surface below the controls and leads to the map of the same search.
class RadiusSearchWindow : public QWidget {
    Q_OBJECT
  public:
    // Making the window is its load step: both lists show the main
    // window's lists.
    explicit RadiusSearchWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    platform::DrawingSurfaceWidget& surface() { return *surface_; }
    // What the last search listed.
    const search::SearchListing& listing() const { return listing_; }
    QString centreText() const;
    void setCentreText(const QString& text);

    // The search as the hidden "Umkreis-Suche" runs it.
    void runSearch();
    // The steps taken each time the window becomes the active window.
    void activate();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    void loadStep();
    void showLists();
    void connectActions();
    search::FilterBoxes boxes() const;
    void showBoxes(const search::FilterBoxes& boxes);

    void onRadiusChanged(int value);
    void onFilterClicked(search::FilterBox box, bool ticked);
    void onCoordinates();
    void onShowMap();
    void onAirfieldInfo();
    void onPrint();
    void onBack();

    windows::WindowRegistry& registry_;
    platform::DrawingSurfaceWidget* surface_ = nullptr;
    // Activation counts when the window is shown or another window of the
    // program hands over to it, not when a message box or another
    // application gives the focus back.
    bool shownAgain_ = false;
    bool leftForProgramWindow_ = false;

    QLabel* Bezeichnung1 = nullptr;
    RecordListView* Liste1 = nullptr;
    QLabel* Bezeichnung4 = nullptr;
    RecordListView* Liste2 = nullptr;
    QGroupBox* Rahmen1 = nullptr;
    QScrollBar* HBildlauf1 = nullptr;
    QLabel* Bezeichnung5 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLabel* suchort = nullptr;
    QLabel* Bezeichnung3 = nullptr;
    QCheckBox* Kontroll1 = nullptr;
    QCheckBox* Kontroll2 = nullptr;
    QCheckBox* Kontroll3 = nullptr;
    QCheckBox* Kontroll4 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QPushButton* Befehl2 = nullptr;
    QPushButton* Befehl3 = nullptr;
    QPushButton* Befehl5 = nullptr;
    QPushButton* Befehl4 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Bezeichnung6 = nullptr;
    QFrame* Linie1 = nullptr;
    ListingView* Liste3 = nullptr;
    search::SearchListing listing_;
};

}  // namespace windows
