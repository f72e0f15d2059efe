#pragma once

#include <QDate>
#include <QString>

namespace planning {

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

// A low-precision solar model, evaluated for one latitude for every place:
// good to a few minutes in Germany, which is all a flight plan needs.
inline constexpr double SUN_LATITUDE = 51;
inline constexpr int DAY_NUMBER_OFFSET = 693607;
inline constexpr int DAYS_PER_CENTURY = 36525;
inline constexpr double SUN_ALTITUDE_SINE = 0.01454;
inline constexpr double NOON_UTC_AT_15E = 11;
inline constexpr double REFERENCE_MERIDIAN = 15;
inline constexpr double MINUTES_PER_DEGREE = 4;

inline const QString TIME_MODE_UTC = QStringLiteral("UTC");
inline const QString TIME_MODE_LOCAL = QStringLiteral("lokal");

// Days since 1899 December 31 (1900 January 1 is 1).
int sunDayNumber(int year, int month, int day);

// Hours German clocks are ahead of UTC on a date: 1 in winter, 2 in summer.
// The change is taken for the whole of the last Sunday of March and October.
int utcOffsetHours(QDate date);
// "Winterzeit" or "Sommerzeit".
QString seasonNameFor(QDate date);

// Sunrise and sunset for sun.sunDay/sunMonth/sunYear at sun.sunLongitude.
// The season comes from the system date, not from the date asked for. In
// "UTC" and "lokal" mode the two texts are written (" 7.25 UTC",
// " 8.25 Lokal"); any other mode leaves them as they were. seasonName is
// written in every mode.
void computeSunTimes(SunTimes& sun, const QString& timeMode, QDate systemDate);

}  // namespace planning
