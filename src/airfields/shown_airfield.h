#pragma once

#include <QString>
#include <optional>

#include "airfields/airfield_record.h"

namespace airfields {

// The airfield the information window shows, how it was opened, and the
// values handed to and from its pickers.
struct ShownAirfield {
    AirfieldRecord currentAirfieldRecord;
    // Opened from the radius search: the field is shown, not changed.
    bool infoOnlyMode = false;
    // Opened by "Neuen Flugplatz eingeben".
    bool newAirfieldMode = false;
    // A record the window kept, waiting to go back into the airfield list.
    std::optional<AirfieldRecord> keepRecord;
    double runwayHeading = 0;  // degrees; -1 = unknown
    QString frequencyText;
    double frequencyValueKHz = 0;
    int gaforZoneNumber = 0;
};

}  // namespace airfields
