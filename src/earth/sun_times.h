#pragma once

#include <QDate>
#include <QString>

namespace earth {

// A low-precision solar model, evaluated at the place's own latitude: good to
// about a minute in Germany. A place whose latitude is not known ("????N")
// is taken at SUN_LATITUDE, the middle of the country.
inline constexpr double SUN_LATITUDE = 51;
inline constexpr int DAY_NUMBER_OFFSET = 693607;
inline constexpr int DAYS_PER_CENTURY = 36525;
inline constexpr double SUN_ALTITUDE_SINE = 0.01454;
// sin 6 degrees: civil twilight begins and ends with the sun 6 degrees below
// the horizon, the limits of flying by day.
inline constexpr double CIVIL_TWILIGHT_SINE = 0.10453;
inline constexpr double NOON_UTC_AT_15E = 11;
inline constexpr double REFERENCE_MERIDIAN = 15;
inline constexpr double MINUTES_PER_DEGREE = 4;

inline const QString TIME_MODE_UTC = QStringLiteral("UTC");
inline const QString TIME_MODE_LOCAL = QStringLiteral("lokal");

// Whether the sun crosses the horizon on the day asked for. Within the range
// of the airfield data it always does; north of the polar circles it may not.
enum class SunPath {
    RisesAndSets,
    UpAllDay,    // no sunrise or sunset: the sun stays above the horizon
    DownAllDay,  // no sunrise or sunset: the sun stays below the horizon
};

// Inputs and outputs of the sunrise and sunset routine.
struct SunTimes {
    // In: the date asked for and the place, in decimal degrees north and east.
    int sunDay = 0;
    int sunMonth = 0;
    int sunYear = 0;
    double sunLatitude = SUN_LATITUDE;
    double sunLongitude = 0;
    // Minus the sine of the sun's altitude at the moments asked for: rising
    // and setting, or CIVIL_TWILIGHT_SINE for the civil twilight.
    double sunAltitudeSine = SUN_ALTITUDE_SINE;
    // Out.
    SunPath sunPath = SunPath::RisesAndSets;
    QString seasonName;
    QString sunriseText;
    QString sunsetText;
    // The two times as the texts show them, in minutes after 0 UTC; 0 on a
    // day without sunrise and sunset.
    int sunriseMinutes = 0;
    int sunsetMinutes = 0;
};

// The text standing for a time on a day the sun neither rises nor sets.
inline const QString NO_TIME_TEXT = QStringLiteral("--.--");

// Days since 1899 December 31 (1900 January 1 is 1).
int sunDayNumber(int year, int month, int day);

// Hours German clocks are ahead of UTC on a date: 1 in winter, 2 in summer.
// The change is taken for the whole of the last Sunday of March and October.
int utcOffsetHours(QDate date);
// "Winterzeit" or "Sommerzeit".
QString seasonNameFor(QDate date);

// Sunrise and sunset for sun.sunDay/sunMonth/sunYear at sun.sunLatitude and
// sun.sunLongitude (airfields::setSunPlace sets both from a record or place text).
// The season comes from the system date, not from the date asked for. In
// "UTC" and "lokal" mode the two texts are written (" 7.25 UTC",
// " 8.25 Lokal"); any other mode leaves them as they were. seasonName and
// sunPath are written in every mode. On a day without sunrise and sunset
// both texts show NO_TIME_TEXT in place of the time (" --.-- UTC",
// " --.-- Lokal"). A latitude that is not a number from -90 to 90 counts as
// SUN_LATITUDE, a longitude that is not a number as 0.
void computeSunTimes(SunTimes& sun, const QString& timeMode, QDate systemDate);

// A time of day given in minutes after 0 UTC, written as the sun times are:
// " 4.05 UTC" in "UTC" mode, " 6.05 Lokal" in "lokal" mode with the season
// offset of `date`.
QString clockTimeText(int minutesUtc, const QString& timeMode, QDate date);

}  // namespace earth
