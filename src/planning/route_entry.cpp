#include "planning/route_entry.h"

#include "airfields/airfield_record.h"
#include "planning/route.h"

namespace planning {

namespace {

constexpr double SEARCH_START_RADIUS_KM = 50;

}  // namespace

void selectListEntry(search::SearchState& search, const QString& entry) {
    search.currentPlaceText = airfields::placeText(entry);
}

void pickAirfield(Route& route, search::SearchState& search, const QString& entry,
                  bool byDoubleClick) {
    fillSelectedPoint(route, search, pointLabelText(entry), entry, entry, byDoubleClick);
    search.currentPlaceText = airfields::placeText(entry);
}

void pickPlace(Route& route, search::SearchState& search, const QString& entry) {
    fillSelectedPoint(route, search, pointLabelText(entry), entry, NO_RECORD, false);
    search.currentPlaceText = airfields::placeText(entry);
}

bool prepareAirfieldInfo(airfields::PlaceLists& lists, airfields::ShownAirfield& shown, int index) {
    if (index < 0 || index >= lists.airfieldList.size()) {
        return false;
    }
    shown.currentAirfieldRecord = lists.airfieldList.take(index);
    shown.newAirfieldMode = false;
    return true;
}

void prepareNewAirfield(airfields::ShownAirfield& shown) {
    shown.currentAirfieldRecord = airfields::newAirfieldRecord();
    shown.newAirfieldMode = true;
}

std::optional<int> takeBackAirfieldRecord(airfields::PlaceLists& lists,
                                          airfields::ShownAirfield& shown) {
    if (!shown.keepRecord) {
        return std::nullopt;
    }
    // The list is kept in its order everywhere, so a changed or new airfield
    // goes to its alphabetical place, where the pilot finds it again.
    const int index = lists.airfieldList.insert(*shown.keepRecord);
    shown.keepRecord.reset();
    return index;
}

void prepareRadiusSearch(search::SearchState& search) {
    search.searchRadiusKm = SEARCH_START_RADIUS_KM;
    search.filterAll = true;
}

}  // namespace planning
