#pragma once

#include <QString>

#include "airfields/aircraft_file.h"
#include "common/file_backup.h"

namespace platform {
class Dialogs;
}  // namespace platform

namespace planning {

// The wind and flight values of the main window, as its labels show them.
struct FlightParameters {
    airfields::AircraftData aircraft;                 // airspeed, consumption, unit, deviations
    QString variationText = QStringLiteral("0");      // degrees east, or "auto"
    QString windDirectionText = QStringLiteral("0");  // degrees the wind comes from
    QString windSpeedText = QStringLiteral("0");      // knots
    int windRoseDirection = 0;
    double windMarkX = 0;
    double windMarkY = 0;
};

// Below these an aircraft cannot fly: 15 km/h is the fixed limit; in knots
// the limit is 8 kts (about 15 km/h), and no engine runs on less than
// 1 litre per hour.
inline constexpr double MINIMUM_AIRSPEED_KMH = 15;
inline constexpr double MINIMUM_AIRSPEED_KTS = 8;
inline constexpr double MINIMUM_CONSUMPTION = 1;

// The largest wind the wind boxes and the command line take: the direction
// it comes from in degrees, its speed in knots.
inline constexpr double MAXIMUM_WIND_DIRECTION = 360;
inline constexpr double MAXIMUM_WIND_SPEED = 100;

// The input boxes of the flight parameters. Each one asks, checks, shows
// its messages and, once a value is accepted, stores it in the flight values
// and writes "flugzeug.dat" or "variat.dat" at once (kept first when
// `toKeep` holds it). A failed write is shown and the value stays for this
// run. They return true when a value was stored and written.

// "TAS": the true airspeed in the current unit.
bool enterAirspeed(platform::Dialogs& dialogs, FlightParameters& flight,
                   const QString& dataDirectory, common::FilesToKeep& toKeep);

// The unit button: km/h and kts, the airspeed converted along.
void toggleSpeedUnit(platform::Dialogs& dialogs, FlightParameters& flight,
                     const QString& dataDirectory, common::FilesToKeep& toKeep);

// "Verbrauch": litres per hour.
bool enterConsumption(platform::Dialogs& dialogs, FlightParameters& flight,
                      const QString& dataDirectory, common::FilesToKeep& toKeep);

// "Deviation": the twelve compass deviations one after the other; an empty
// answer ends the series and keeps what was entered so far. True when the
// table picture must be drawn again.
bool enterDeviationTable(platform::Dialogs& dialogs, FlightParameters& flight,
                         const QString& dataDirectory, common::FilesToKeep& toKeep);

// "Variation": kept as typed, its leading number must lie between -20 and 20;
// "auto" in any case has each leg take its variation from the magnetic model.
bool enterVariation(platform::Dialogs& dialogs, FlightParameters& flight,
                    const QString& dataDirectory, common::FilesToKeep& toKeep);

// A click on the wind direction or the wind speed: typed by hand.
bool typeWindDirection(platform::Dialogs& dialogs, FlightParameters& flight);
bool typeWindSpeed(platform::Dialogs& dialogs, FlightParameters& flight);

// A click on the wind flag for `knots`.
void pickWindFlag(FlightParameters& flight, int knots);

}  // namespace planning
