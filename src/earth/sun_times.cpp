#include "earth/sun_times.h"

#include <cmath>
#include <numbers>

#include "common/number_text.h"

namespace earth {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

struct ClockTime {
    long long hours = 0;
    long long minutes = 0;
};

ClockTime clockTime(double hoursUtcAt15E, double longitudeEast) {
    ClockTime time;
    time.hours = common::intPart(hoursUtcAt15E);
    time.minutes = common::intPart((hoursUtcAt15E - double(time.hours)) * 60 +
                                   MINUTES_PER_DEGREE * (REFERENCE_MERIDIAN - longitudeEast) + 0.5);
    // The longitude correction can exceed an hour near the edge of the range
    // (0 degrees east adds a full hour), so borrow until the minutes fit.
    while (time.minutes > 59) {
        time.minutes -= 60;
        time.hours += 1;
    }
    while (time.minutes < 0) {
        time.minutes += 60;
        time.hours -= 1;
    }
    return time;
}

QString timeText(long long hours, long long minutes, const QString& suffix) {
    const QString minutesText =
        minutes < 10 ? QStringLiteral("0%1").arg(minutes) : QString::number(minutes);
    return common::numberText(double(hours)) + QLatin1Char('.') + minutesText + suffix;
}

// Weekday as the season rule counts it: Sunday 1 ... Saturday 7.
int sundayFirstWeekday(QDate date) {
    return date.dayOfWeek() % 7 + 1;
}

}  // namespace

int sunDayNumber(int year, int month, int day) {
    long long count = (long long)(year - 1) * 365 + (month - 1) * 30 + day;
    if (month <= 2) {
        year -= 1;
    } else {
        count -= 2;
        if (month > 8) {
            month += 1;
        }
    }
    count += common::intPart(month / 2.0) + common::intPart(year / 4.0);
    if (year > 1582) {
        count = count - common::intPart(year / 100.0) + common::intPart(year / 400.0) + 12;
    }
    return int(count - DAY_NUMBER_OFFSET);
}

int utcOffsetHours(QDate date) {
    const int month = date.month();
    const int day = date.day();
    const int weekday = sundayFirstWeekday(date);
    switch (month) {
        case 3:
            if (day <= 24) {
                return 1;
            }
            if (day == 31) {
                return 2;
            }
            return weekday < day - 23 ? 2 : 1;
        case 10:
            if (day <= 24) {
                return 2;
            }
            if (day == 31) {
                return 1;
            }
            return weekday < day - 23 ? 1 : 2;
        default:
            return month >= 4 && month <= 9 ? 2 : 1;
    }
}

QString seasonNameFor(QDate date) {
    return utcOffsetHours(date) == 1 ? QStringLiteral("Winterzeit") : QStringLiteral("Sommerzeit");
}

void computeSunTimes(SunTimes& sun, const QString& timeMode, QDate systemDate) {
    const double d = sunDayNumber(sun.sunYear, sun.sunMonth, sun.sunDay);
    const double t = std::fabs(d / DAYS_PER_CENTURY);
    const double obliquity = 23.452294 - t * 0.0120135;
    const double meanLongitude = 279.69668 + 36000.76892 * t;
    const double meanAnomaly = 358.47583 + t * 35999.04975;
    const double y = std::tan(radians(obliquity) / 2);
    const double eccentricity = 0.01675104 - 0.0000418 * t;
    const double equationOfTime = 12 / std::numbers::pi *
                                  (y * y * std::sin(2 * radians(meanLongitude)) -
                                   2 * eccentricity * std::sin(radians(meanAnomaly)));
    const double trueLongitude = meanLongitude +
                                 std::sin(radians(meanAnomaly)) * (1.91946 - 0.0048 * t) +
                                 std::sin(2 * radians(meanAnomaly)) * 0.020094;
    const double sinDeclination = std::sin(radians(trueLongitude)) * std::sin(radians(obliquity));
    const double declination =
        std::atan(sinDeclination / std::sqrt(1 - sinDeclination * sinDeclination));

    const bool latitudeUsable = std::isfinite(sun.sunLatitude) && std::fabs(sun.sunLatitude) <= 90;
    const double latitude = radians(latitudeUsable ? sun.sunLatitude : SUN_LATITUDE);
    const double longitude = std::isfinite(sun.sunLongitude) ? sun.sunLongitude : 0;
    const double c = -(std::sin(declination) * std::sin(latitude) + sun.sunAltitudeSine) /
                     (std::cos(latitude) * std::cos(declination));
    // Beyond [-1, 1] the sun stays on one side of the horizon all day; at the
    // poles themselves c is infinite and lands here too.
    if (c < -1) {
        sun.sunPath = SunPath::UpAllDay;
    } else if (c > 1) {
        sun.sunPath = SunPath::DownAllDay;
    } else {
        sun.sunPath = SunPath::RisesAndSets;
    }

    ClockTime rise;
    ClockTime set;
    if (sun.sunPath == SunPath::RisesAndSets) {
        const double halfDayHours =
            degrees(std::numbers::pi / 2 - std::atan(c / std::sqrt(1 - c * c))) / 15;
        rise = clockTime(NOON_UTC_AT_15E - halfDayHours - equationOfTime, longitude);
        set = clockTime(NOON_UTC_AT_15E + halfDayHours - equationOfTime, longitude);
    }
    sun.sunriseMinutes = int(rise.hours * 60 + rise.minutes);
    sun.sunsetMinutes = int(set.hours * 60 + set.minutes);

    const int offset = utcOffsetHours(systemDate);
    sun.seasonName = seasonNameFor(systemDate);
    QString suffix;
    int shownOffset = 0;
    if (timeMode == TIME_MODE_UTC) {
        suffix = QStringLiteral(" UTC");
    } else if (timeMode == TIME_MODE_LOCAL) {
        suffix = QStringLiteral(" Lokal");
        shownOffset = offset;
    } else {
        return;
    }
    if (sun.sunPath == SunPath::RisesAndSets) {
        sun.sunriseText = timeText(rise.hours + shownOffset, rise.minutes, suffix);
        sun.sunsetText = timeText(set.hours + shownOffset, set.minutes, suffix);
    } else {
        sun.sunriseText = QLatin1Char(' ') + NO_TIME_TEXT + suffix;
        sun.sunsetText = sun.sunriseText;
    }
}

QString clockTimeText(int minutesUtc, const QString& timeMode, QDate date) {
    const bool local = timeMode == TIME_MODE_LOCAL;
    const long long hours = common::intPart(minutesUtc / 60.0);
    const long long minutes = minutesUtc - hours * 60;
    return timeText(hours + (local ? utcOffsetHours(date) : 0), minutes,
                    local ? QStringLiteral(" Lokal") : QStringLiteral(" UTC"));
}

}  // namespace earth
