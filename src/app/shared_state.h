#pragma once

#include <QString>
#include <QStringList>

#include "airfields/aircraft_file.h"
#include "common/one_based.h"
#include "planning/route.h"

namespace app {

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
};

// Inputs and outputs of the sunrise and sunset routine.
struct SunTimes {
    int sunDay = 0;
    int sunMonth = 0;
    int sunYear = 0;
    double sunLongitude = 0;
    QString seasonName;
    QString sunriseText;
    QString sunsetText;
};

// The wind and flight values of the main window, as its labels show them.
struct FlightParameters {
    airfields::AircraftData aircraft;  // airspeed, consumption, unit, deviations
    QString variationText = QStringLiteral("0");
    QString windDirectionText = QStringLiteral("0");  // degrees the wind comes from
    QString windSpeedText = QStringLiteral("0");      // knots
    int windRoseDirection = 0;
    double windMarkX = 0;
    double windMarkY = 0;
};

// The one state every window of a run shares. Windows get a reference to
// it; nothing else keeps global values.
struct SharedState {
    // Where the data files live; they are addressed by bare name in it.
    QString dataDirectory = QStringLiteral(".");

    // Settings of the run.
    QString timeMode;          // "UTC" or "lokal"
    double runwayHeading = 0;  // -1 = unknown
    int returnFromWindTriangle = 0;
    QString printLanguage;  // "englisch" or "deutsch"
    QString printSize;      // "Klein", "Gross" or "Zusatz"

    RouteResults results;
    SunTimes sun;

    // The main window's data: the airfield database and the own places as
    // its two lists hold them, the route and the flight parameters.
    QStringList airfieldList;
    QStringList placeList;
    planning::Route route;
    FlightParameters flight;
    int speedUnit = 0;  // 0 = km/h, 1 = kts

    // Hand-over values between windows.
    QString routeDescription;
    common::OneBased<QString, 7> loadedRoutePoints;
    int routeLoaded = 0;
    double searchRadiusKm = 0;
    double searchCentreLatitude = 0;
    double searchCentreLongitude = 0;
    double mapLongitudeStep = 0;
    int filterAll = 0;
    int filterUltralight = 0;
    int filterGlider = 0;
    int filterPowered = 0;
    QString currentPlaceText;
    QString mapCentrePlaceText;
    int searchCentreKept = 0;
    QString handoverPlaceRecord;
    int handoverPending = 0;
    QString currentAirfieldRecord;
    int infoOnlyMode = 0;
    int newAirfieldMode = 0;
    int keepRecord = 0;
    QString frequencyText;
    double frequencyValueKHz = 0;
    int gaforZoneNumber = 0;
    int prankCountdown = 0;

    QString filePath(const QString& bareName) const {
        return dataDirectory + QLatin1Char('/') + bareName;
    }
};

}  // namespace app
