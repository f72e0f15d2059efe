#pragma once

#include <QDate>
#include <QString>

#include "airfields/place_lists.h"
#include "airfields/shown_airfield.h"
#include "planning/flight_parameters.h"
#include "planning/route.h"
#include "search/search_state.h"

namespace planning {

// What the main window does for applyOnRepaint besides changing the state.
class RepaintActions {
  public:
    virtual ~RepaintActions() = default;
    virtual void setCaption(const QString& caption) = 0;
    // "Anzeigen / Drucken" as if the button had been pressed.
    virtual void performShowAndPrint() = 0;
    virtual void drawWindRose() = 0;
    // The mark offsets in the flight values are up to date when this is called.
    virtual void drawWindMark() = 0;
    // An airfield from the information window is back in the list at
    // `index`: the window shows it selected and saves the database, so a
    // change is not lost when the program ends some other way than "ENDE".
    virtual void airfieldTakenBack(int index) { (void)index; }
};

// "Eingabe der Flugdaten", six blanks and the date as dd.MM.yyyy.
QString mainWindowCaption(const QDate& today);

// What the main window's repaint step reads and changes.
struct MainWindowData {
    RouteState& routing;
    FlightParameters& flight;
    search::SearchState& search;
    airfields::PlaceLists& lists;
    airfields::ShownAirfield& shown;
    bool& returnFromWindTriangle;
};

// Takes over what other windows left for the main window, in this order: a
// place handed over from the map, the caption, an airfield record back from
// the information window, the return from the wind triangle, the wind rose,
// a loaded route, the wind mark. Every hand-over flag is reset as its value
// is taken.
void applyOnRepaint(const MainWindowData& data, const QDate& today, RepaintActions& actions);

// The route read from a route file into the labels and landing boxes
// (part of applyOnRepaint; does nothing unless one is waiting).
void takeOverLoadedRoute(RouteState& routing);

}  // namespace planning
