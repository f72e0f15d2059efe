#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "airfields/daylight.h"
#include "earth/sun_times.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using earth::computeSunTimes;

earth::SunTimes sunAt(QDate date, double longitude) {
    earth::SunTimes sun;
    sun.sunDay = date.day();
    sun.sunMonth = date.month();
    sun.sunYear = date.year();
    sun.sunLongitude = longitude;
    return sun;
}

earth::SunTimes sunAt(QDate date, double latitude, double longitude) {
    earth::SunTimes sun = sunAt(date, longitude);
    sun.sunLatitude = latitude;
    return sun;
}

// Minutes after 0 UTC of a text such as " 19.42 UTC".
int minutesOfDay(const QString& text) {
    const QString time = text.trimmed().section(QLatin1Char(' '), 0, 0);
    return time.section(QLatin1Char('.'), 0, 0).toInt() * 60 +
           time.section(QLatin1Char('.'), 1, 1).toInt();
}

TEST(SunTimes, DayCountStartsAtTheLastDayOf1899) {
    EXPECT_EQ(earth::sunDayNumber(1900, 1, 1), 1);
    EXPECT_EQ(earth::sunDayNumber(2000, 1, 1), 36525);
    // The month table must hold across leap days and the shift past August.
    const QDate epoch(1899, 12, 31);
    for (QDate date(1999, 12, 25); date <= QDate(2001, 3, 5); date = date.addDays(1)) {
        ASSERT_EQ(earth::sunDayNumber(date.year(), date.month(), date.day()), epoch.daysTo(date))
            << date.toString(Qt::ISODate).toStdString();
    }
}

TEST(SunTimes, WorkedExamplesInUtc) {
    const struct {
        QDate date;
        double longitude;
        const char* sunrise;
        const char* sunset;
    } cases[] = {
        {QDate(2024, 6, 21), 9, " 3.09 UTC", " 19.42 UTC"},
        {QDate(2024, 12, 21), 9, " 7.25 UTC", " 15.20 UTC"},
    };
    for (const auto& c : cases) {
        earth::SunTimes sun = sunAt(c.date, c.longitude);
        computeSunTimes(sun, QStringLiteral("UTC"), QDate(2024, 1, 10));
        EXPECT_EQ(sun.sunriseText, QString::fromUtf8(c.sunrise));
        EXPECT_EQ(sun.sunsetText, QString::fromUtf8(c.sunset));
        EXPECT_EQ(sun.seasonName, QStringLiteral("Winterzeit"));
    }
}

TEST(SunTimes, AgreeWithAnAlmanacWithinTwoMinutesAtThePlacesOwnLatitude) {
    // Almanac times (UTC, h:m:s) from PyEphem 4.1.4 (Debian python3-ephem):
    // upper limb, standard refraction (horizon -0:34, pressure 0,
    // use_center=False), sea level. At 51 degrees for every place these
    // were off by up to half an hour.
    const struct {
        double latitude;
        double longitude;
        QDate date;
        int riseH, riseM, riseS;
        int setH, setM, setS;
    } cases[] = {
        {47.5, 11.0, QDate(2026, 6, 21), 3, 18, 41, 19, 16, 55},
        {47.5, 11.0, QDate(2026, 12, 21), 7, 0, 49, 15, 27, 16},
        {54.5, 11.0, QDate(2026, 6, 21), 2, 40, 5, 19, 55, 31},
        {54.5, 11.0, QDate(2026, 12, 21), 7, 35, 52, 14, 52, 12},
        {47.5, 7.5, QDate(2026, 6, 21), 3, 32, 41, 19, 30, 55},
        {54.5, 13.5, QDate(2026, 12, 21), 7, 25, 52, 14, 42, 12},
        {54.5, 11.0, QDate(2026, 3, 15), 5, 31, 9, 17, 19, 41},
    };
    for (const auto& c : cases) {
        earth::SunTimes sun = sunAt(c.date, c.latitude, c.longitude);
        computeSunTimes(sun, QStringLiteral("UTC"), c.date);
        const std::string where = std::to_string(c.latitude) + " N " +
                                  c.date.toString(Qt::ISODate).toStdString() + ": " +
                                  sun.sunriseText.toStdString() + sun.sunsetText.toStdString();
        EXPECT_EQ(sun.sunPath, earth::SunPath::RisesAndSets) << where;
        const double rise = c.riseH * 60 + c.riseM + c.riseS / 60.0;
        const double set = c.setH * 60 + c.setM + c.setS / 60.0;
        EXPECT_LE(std::fabs(minutesOfDay(sun.sunriseText) - rise), 2.0) << where;
        EXPECT_LE(std::fabs(minutesOfDay(sun.sunsetText) - set), 2.0) << where;
    }
}

TEST(SunTimes, DaysWithoutSunriseOrSunsetShowDashesInEveryMode) {
    const struct {
        double latitude;
        QDate date;
        earth::SunPath path;
    } cases[] = {
        {70, QDate(2026, 6, 21), earth::SunPath::UpAllDay},
        {70, QDate(2026, 12, 21), earth::SunPath::DownAllDay},
        {90, QDate(2026, 6, 21), earth::SunPath::UpAllDay},
        {-90, QDate(2026, 6, 21), earth::SunPath::DownAllDay},
    };
    for (const auto& c : cases) {
        const std::string where =
            std::to_string(c.latitude) + " " + c.date.toString(Qt::ISODate).toStdString();
        earth::SunTimes sun = sunAt(c.date, c.latitude, 9);
        computeSunTimes(sun, QStringLiteral("UTC"), QDate(2025, 7, 15));
        EXPECT_EQ(sun.sunPath, c.path) << where;
        EXPECT_EQ(sun.sunriseText, QStringLiteral(" --.-- UTC")) << where;
        EXPECT_EQ(sun.sunsetText, QStringLiteral(" --.-- UTC")) << where;
        EXPECT_EQ(sun.seasonName, QStringLiteral("Sommerzeit"));

        computeSunTimes(sun, QStringLiteral("lokal"), QDate(2025, 7, 15));
        EXPECT_EQ(sun.sunriseText, QStringLiteral(" --.-- Lokal")) << where;
        EXPECT_EQ(sun.sunsetText, QStringLiteral(" --.-- Lokal")) << where;

        computeSunTimes(sun, QStringLiteral("Lokal"), QDate(2025, 7, 15));
        EXPECT_EQ(sun.sunriseText, QStringLiteral(" --.-- Lokal")) << where;
    }
    // Once the polar day is over the same place has times again.
    earth::SunTimes sun = sunAt(QDate(2026, 6, 21), 70, 9);
    computeSunTimes(sun, QStringLiteral("UTC"), QDate(2025, 7, 15));
    sun.sunMonth = 8;
    sun.sunDay = 15;
    computeSunTimes(sun, QStringLiteral("UTC"), QDate(2025, 7, 15));
    EXPECT_EQ(sun.sunPath, earth::SunPath::RisesAndSets);
    EXPECT_TRUE(sun.sunriseText.contains(QLatin1Char('.')) &&
                !sun.sunriseText.contains(QLatin1Char('-')))
        << sun.sunriseText.toStdString();
}

TEST(SunTimes, PlaceLatitudeFromTheRecordAndFiftyOneWhereItIsUnknown) {
    const struct {
        const char* placeText;
        double latitude;
        double longitude;
    } cases[] = {
        {"Bergwiese            4730N 1115E", 47.5, 11.25},
        {"Nordheim             5430N 0900E", 54.5, 9},
        {"unbekannter Platz    ????N ????E", 51, 0},
        {"Halbbekannt          ????N 0900E", 51, 9},
        {"Verschrieben         4?30N 0900E", 51, 9},
        {"nix", 51, 0},
    };
    for (const auto& c : cases) {
        earth::SunTimes sun;
        sun.sunLatitude = 0;
        airfields::setSunPlace(sun, QString::fromUtf8(c.placeText));
        EXPECT_DOUBLE_EQ(sun.sunLatitude, c.latitude) << c.placeText;
        EXPECT_DOUBLE_EQ(sun.sunLongitude, c.longitude) << c.placeText;
    }

    // An unknown latitude gives the worked example's times at 51 degrees;
    // so does a latitude that is not a number.
    earth::SunTimes sun = sunAt(QDate(2024, 6, 21), 9);
    airfields::setSunPlace(sun, QStringLiteral("Halbbekannt          ????N 0900E"));
    computeSunTimes(sun, QStringLiteral("UTC"), QDate(2024, 1, 10));
    EXPECT_EQ(sun.sunriseText, QStringLiteral(" 3.09 UTC"));
    EXPECT_EQ(sun.sunsetText, QStringLiteral(" 19.42 UTC"));
    sun.sunLatitude = std::nan("");
    sun.sunriseText.clear();
    computeSunTimes(sun, QStringLiteral("UTC"), QDate(2024, 1, 10));
    EXPECT_EQ(sun.sunriseText, QStringLiteral(" 3.09 UTC"));
}

TEST(SunTimes, NegativeMinutesEastOfTheReferenceMeridianBorrowFromTheHour) {
    earth::SunTimes sun = sunAt(QDate(2024, 1, 1), 17.5);
    computeSunTimes(sun, QStringLiteral("UTC"), QDate(2024, 1, 1));
    EXPECT_EQ(sun.sunriseText, QStringLiteral(" 6.53 UTC"));
}

TEST(SunTimes, MinutesAreAlwaysTwoDigitsBelowSixty) {
    // Sweeping the longitudes the program passes (0 to 17.5 degrees east)
    // over a year meets minutes of 0 to 9 and the one-hour correction at 0 E.
    for (double longitude : {0.0, 0.25, 6.0, 9.0, 15.0, 17.5}) {
        for (QDate date(2025, 1, 1); date.year() == 2025; date = date.addDays(3)) {
            earth::SunTimes sun = sunAt(date, longitude);
            computeSunTimes(sun, QStringLiteral("UTC"), date);
            for (const QString& text : {sun.sunriseText, sun.sunsetText}) {
                const QString minutes = text.section(QLatin1Char('.'), 1).left(2);
                ASSERT_EQ(text.section(QLatin1Char('.'), 1).mid(2), QStringLiteral(" UTC"))
                    << text.toStdString();
                ASSERT_TRUE(minutes[0].isDigit() && minutes[1].isDigit()) << text.toStdString();
                ASSERT_LT(minutes.toInt(), 60) << text.toStdString();
            }
        }
    }
}

TEST(SunTimes, SeasonChangesForTheWholeLastSundayOfMarchAndOctober) {
    const struct {
        QDate date;
        int offset;
    } cases[] = {
        {QDate(2025, 3, 29), 1},  {QDate(2025, 3, 30), 2},  {QDate(2025, 3, 31), 2},
        {QDate(2025, 3, 24), 1},  {QDate(2025, 10, 25), 2}, {QDate(2025, 10, 26), 1},
        {QDate(2025, 10, 31), 1}, {QDate(2025, 10, 24), 2}, {QDate(2025, 7, 15), 2},
        {QDate(2025, 2, 28), 1},  {QDate(2025, 11, 1), 1},  {QDate(2026, 3, 29), 2},
        {QDate(2026, 3, 28), 1},  {QDate(2026, 10, 25), 1}, {QDate(2021, 3, 28), 2},
        {QDate(2021, 3, 27), 1},  {QDate(2021, 10, 31), 1}, {QDate(2021, 10, 30), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(earth::utcOffsetHours(c.date), c.offset)
            << c.date.toString(Qt::ISODate).toStdString();
        earth::SunTimes sun = sunAt(QDate(2024, 6, 21), 9);
        computeSunTimes(sun, QStringLiteral("UTC"), c.date);
        EXPECT_EQ(sun.seasonName,
                  c.offset == 1 ? QStringLiteral("Winterzeit") : QStringLiteral("Sommerzeit"));
    }
}

TEST(SunTimes, SeasonChangesOnTheLastSundaysOfEveryYear) {
    // The last Sundays of March and October; between them they fall on
    // every day from the 25th to the 31st.
    const struct {
        int year;
        int marchSunday;
        int octoberSunday;
    } years[] = {
        {2024, 31, 27}, {2025, 30, 26}, {2026, 29, 25}, {2027, 28, 31},
        {2028, 26, 29}, {2029, 25, 28}, {2030, 31, 27}, {2031, 30, 26},
    };
    for (const auto& y : years) {
        for (const auto& [month, sunday, before, after] :
             {std::tuple{3, y.marchSunday, 1, 2}, std::tuple{10, y.octoberSunday, 2, 1}}) {
            const QDate lastSunday(y.year, month, sunday);
            ASSERT_EQ(lastSunday.dayOfWeek(), Qt::Sunday) << y.year << "-" << month;
            ASSERT_NE(lastSunday.addDays(7).month(), month) << y.year << "-" << month;
            // From the 24th to the first of the next month, the day before and
            // after the change included.
            for (QDate date(y.year, month, 24); date <= QDate(y.year, month + 1, 1);
                 date = date.addDays(1)) {
                const int offset = date >= lastSunday ? after : before;
                EXPECT_EQ(earth::utcOffsetHours(date), offset)
                    << date.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(earth::seasonNameFor(date),
                          offset == 1 ? QStringLiteral("Winterzeit") : QStringLiteral("Sommerzeit"))
                    << date.toString(Qt::ISODate).toStdString();
            }
        }
        EXPECT_EQ(earth::utcOffsetHours(QDate(y.year, 1, 1)), 1) << y.year;
        EXPECT_EQ(earth::utcOffsetHours(QDate(y.year, 3, 1)), 1) << y.year;
        EXPECT_EQ(earth::utcOffsetHours(QDate(y.year, 9, 30)), 2) << y.year;
        EXPECT_EQ(earth::utcOffsetHours(QDate(y.year, 12, 31)), 1) << y.year;
    }
}

TEST(SunTimes, LocalModeAddsTheSeasonOffsetAndOtherModesLeaveTheTexts) {
    earth::SunTimes sun = sunAt(QDate(2024, 6, 21), 9);
    computeSunTimes(sun, QStringLiteral("lokal"), QDate(2025, 7, 15));
    EXPECT_EQ(sun.sunriseText, QStringLiteral(" 5.09 Lokal"));
    EXPECT_EQ(sun.sunsetText, QStringLiteral(" 21.42 Lokal"));
    EXPECT_EQ(sun.seasonName, QStringLiteral("Sommerzeit"));

    computeSunTimes(sun, QStringLiteral("lokal"), QDate(2025, 1, 15));
    EXPECT_EQ(sun.sunriseText, QStringLiteral(" 4.09 Lokal"));

    sun.sunriseText = QStringLiteral("alt");
    sun.sunsetText = QStringLiteral("alt");
    computeSunTimes(sun, QStringLiteral("Lokal"), QDate(2025, 1, 15));
    EXPECT_EQ(sun.sunriseText, QStringLiteral("alt"));
    EXPECT_EQ(sun.sunsetText, QStringLiteral("alt"));
    EXPECT_EQ(sun.seasonName, QStringLiteral("Winterzeit"));
}

}  // namespace
