#pragma once

#include <QString>
#include <optional>

namespace search {

// What the radius search and its map share with the main window: the
// centre and radius of the next search, its approval filter, the map's
// geometry, and a place the map hands to the route.
struct SearchState {
    double searchRadiusKm = 0;
    double searchCentreLatitude = 0;
    double searchCentreLongitude = 0;
    double mapLongitudeStep = 0;
    bool filterAll = false;
    bool filterUltralight = false;
    bool filterGlider = false;
    bool filterPowered = false;
    // The place text (32 characters) last picked or selected in the main
    // window's lists: the centre the next search proposes.
    QString currentPlaceText;
    QString mapCentrePlaceText;
    bool searchCentreKept = false;
    // A place text from the map, waiting for the main window to put it
    // into the selected route point.
    std::optional<QString> handoverPlaceRecord;
    // The organisation the hardcopies' footer names; empty for none.
    QString footerOrganisation;
};

}  // namespace search
