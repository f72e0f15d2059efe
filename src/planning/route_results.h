#pragma once

#include <QString>
#include <optional>

#include "common/one_based.h"
#include "planning/daylight_window.h"

namespace planning {

// Figures of the last successful route computation, indexed by leg 1..6.
// Entries beyond legCount keep the values of an earlier computation.
struct RouteResults {
    int legCount = 0;
    common::OneBased<QString, 6> legFrom;
    common::OneBased<QString, 6> legTo;
    double windSpeedKmh = 0;
    double windSpeedKts = 0;
    double windToDirection = 0;
    double trueAirspeedKmh = 0;
    common::OneBased<int, 6> legTrueCourse;
    common::OneBased<int, 6> legTrueHeading;
    // The variation each leg was computed with; with "auto" the model's
    // whole degrees at the leg's midpoint.
    bool automaticVariation = false;
    common::OneBased<double, 6> legVariation;
    common::OneBased<int, 6> legMagneticHeading;
    common::OneBased<int, 6> legDeviation;
    common::OneBased<int, 6> legCompassHeading;
    common::OneBased<int, 6> legDistanceKm;
    common::OneBased<int, 6> legGroundSpeedKmh;
    common::OneBased<int, 6> legHours;
    common::OneBased<int, 6> legMinutes;
    common::OneBased<double, 6> legFuelLitres;
    double totalDistanceKm = 0;
    int totalHours = 0;
    int totalMinutes = 0;
    int reserveMinutes = 0;
    double totalFuelLitres = 0;
    std::optional<DaylightWindow> daylight;
};

}  // namespace planning
