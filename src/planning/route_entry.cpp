#include "planning/route_entry.h"

#include "airfields/airfield_record.h"
#include "app/shared_state.h"
#include "planning/route.h"

namespace planning {

namespace {

constexpr int PLACE_TEXT_LENGTH = 32;
// Name, coordinates and the blank after them.
constexpr int AIRFIELD_LABEL_LENGTH = 33;
constexpr double SEARCH_START_RADIUS_KM = 50;

}  // namespace

void selectListEntry(app::SharedState& state, const QString& entry) {
    state.currentPlaceText = entry.left(PLACE_TEXT_LENGTH);
}

void pickAirfield(app::SharedState& state, const QString& entry, bool byDoubleClick) {
    fillSelectedPoint(state, entry.left(AIRFIELD_LABEL_LENGTH), entry, entry, byDoubleClick);
    state.currentPlaceText = entry.left(PLACE_TEXT_LENGTH);
}

void pickPlace(app::SharedState& state, const QString& entry) {
    fillSelectedPoint(state, entry, entry, NO_RECORD, false);
    state.currentPlaceText = entry.left(PLACE_TEXT_LENGTH);
}

bool prepareAirfieldInfo(app::SharedState& state, int index) {
    if (index < 0 || index >= state.airfieldList.size()) {
        return false;
    }
    state.currentAirfieldRecord = state.airfieldList.takeAt(index);
    state.newAirfieldMode = 0;
    return true;
}

void prepareNewAirfield(app::SharedState& state) {
    state.currentAirfieldRecord = airfields::newAirfieldRecord();
    state.newAirfieldMode = 1;
}

bool takeBackAirfieldRecord(app::SharedState& state) {
    if (state.keepRecord != 1) {
        return false;
    }
    // An edited or new airfield goes to the end of the list, where the pilot
    // sees it at once; the next start reads it back into its alphabetical place.
    state.airfieldList.append(state.currentAirfieldRecord);
    state.keepRecord = 0;
    return true;
}

void prepareRadiusSearch(app::SharedState& state) {
    state.searchRadiusKm = SEARCH_START_RADIUS_KM;
    state.filterAll = 1;
}

}  // namespace planning
