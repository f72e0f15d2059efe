#pragma once

#include <QString>

namespace app {
struct SharedState;
}  // namespace app

namespace planning {

// A click that selects an entry of either list: it becomes the centre of
// the next radius search.
void selectListEntry(app::SharedState& state, const QString& entry);

// Double click (byDoubleClick) or Enter on an airfield: the route label
// shows its name and coordinates, the point keeps the whole record. Only a
// double click ticks the last landing box.
void pickAirfield(app::SharedState& state, const QString& entry, bool byDoubleClick);

// Double click or Enter on an own place.
void pickPlace(app::SharedState& state, const QString& entry);

// Right mouse button in the airfield list: the record at `index` leaves the
// list for the information window. False (and nothing changed) when no
// entry is selected (index outside the list).
bool prepareAirfieldInfo(app::SharedState& state, int index);

// "Neuen Flugplatz eingeben": the information window gets an unknown place.
void prepareNewAirfield(app::SharedState& state);

// A record the information window kept goes back into the airfield list,
// at the end of the list; keepRecord is reset. True when one was taken.
bool takeBackAirfieldRecord(app::SharedState& state);

// "Platzsuche" always starts with 50 km and every kind of airfield.
void prepareRadiusSearch(app::SharedState& state);

}  // namespace planning
