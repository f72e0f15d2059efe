#pragma once

#include <QDate>
#include <QString>

namespace app {
struct SharedState;
}  // namespace app

namespace planning {

// What the main window does for applyOnRepaint besides changing the state.
class RepaintActions {
  public:
    virtual ~RepaintActions() = default;
    virtual void setCaption(const QString& caption) = 0;
    // "Anzeigen / Drucken" as if the button had been pressed.
    virtual void performShowAndPrint() = 0;
    virtual void drawWindRose() = 0;
    // The mark offsets in state.flight are up to date when this is called.
    virtual void drawWindMark() = 0;
};

// "Eingabe der Flugdaten", six blanks and the date as dd.MM.yyyy.
QString mainWindowCaption(const QDate& today);

// Takes over what other windows left for the main window, in this order: a
// place handed over from the map, the caption, an airfield record back from
// the information window, the return from the wind triangle, the wind rose,
// a loaded route, the wind mark. Every hand-over flag is reset as its value
// is taken.
void applyOnRepaint(app::SharedState& state, const QDate& today, RepaintActions& actions);

// The route read from a route file into the labels and landing boxes
// (part of applyOnRepaint; does nothing unless routeLoaded is set).
void takeOverLoadedRoute(app::SharedState& state);

}  // namespace planning
