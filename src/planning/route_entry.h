#pragma once

#include <QString>
#include <optional>

#include "airfields/place_lists.h"
#include "airfields/shown_airfield.h"
#include "planning/route.h"
#include "search/search_state.h"

namespace planning {

// A click that selects an entry of either list: it becomes the centre of
// the next radius search.
void selectListEntry(search::SearchState& search, const QString& entry);

// Double click (byDoubleClick) or Enter on an airfield: the route label
// shows its name and coordinates, the point keeps the whole record. Only a
// double click ticks the last landing box.
void pickAirfield(Route& route, search::SearchState& search, const QString& entry,
                  bool byDoubleClick);

// Double click or Enter on an own place.
void pickPlace(Route& route, search::SearchState& search, const QString& entry);

// Right mouse button in the airfield list: the record at `index` leaves the
// list for the information window. False (and nothing changed) when no
// entry is selected (index outside the list).
bool prepareAirfieldInfo(airfields::PlaceLists& lists, airfields::ShownAirfield& shown, int index);

// "Neuen Flugplatz eingeben": the information window gets an unknown place.
void prepareNewAirfield(airfields::ShownAirfield& shown);

// A record the information window kept goes back into the airfield list,
// at its alphabetical place, and keepRecord is emptied. The record's index
// in the list, or nothing when none was waiting.
std::optional<int> takeBackAirfieldRecord(airfields::PlaceLists& lists,
                                          airfields::ShownAirfield& shown);

// "Platzsuche" always starts with 50 km and every kind of airfield.
void prepareRadiusSearch(search::SearchState& search);

}  // namespace planning
