#include <gtest/gtest.h>

#include <tuple>

#include "planning/sun_times.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using planning::computeSunTimes;

app::SunTimes sunAt(QDate date, double longitude) {
    app::SunTimes sun;
    sun.sunDay = date.day();
    sun.sunMonth = date.month();
    sun.sunYear = date.year();
    sun.sunLongitude = longitude;
    return sun;
}

TEST(SunTimes, DayCountStartsAtTheLastDayOf1899) {
    EXPECT_EQ(planning::sunDayNumber(1900, 1, 1), 1);
    EXPECT_EQ(planning::sunDayNumber(2000, 1, 1), 36525);
    // The month table must hold across leap days and the shift past August.
    const QDate epoch(1899, 12, 31);
    for (QDate date(1999, 12, 25); date <= QDate(2001, 3, 5); date = date.addDays(1)) {
        ASSERT_EQ(planning::sunDayNumber(date.year(), date.month(), date.day()), epoch.daysTo(date))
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
        app::SunTimes sun = sunAt(c.date, c.longitude);
        computeSunTimes(sun, QStringLiteral("UTC"), QDate(2024, 1, 10));
        EXPECT_EQ(sun.sunriseText, QString::fromUtf8(c.sunrise));
        EXPECT_EQ(sun.sunsetText, QString::fromUtf8(c.sunset));
        EXPECT_EQ(sun.seasonName, QStringLiteral("Winterzeit"));
    }
}

TEST(SunTimes, NegativeMinutesEastOfTheReferenceMeridianBorrowFromTheHour) {
    app::SunTimes sun = sunAt(QDate(2024, 1, 1), 17.5);
    computeSunTimes(sun, QStringLiteral("UTC"), QDate(2024, 1, 1));
    EXPECT_EQ(sun.sunriseText, QStringLiteral(" 6.53 UTC"));
}

TEST(SunTimes, MinutesAreAlwaysTwoDigitsBelowSixty) {
    // Sweeping the longitudes the program passes (0 to 17.5 degrees east)
    // over a year meets minutes of 0 to 9 and the one-hour correction at 0 E.
    for (double longitude : {0.0, 0.25, 6.0, 9.0, 15.0, 17.5}) {
        for (QDate date(2025, 1, 1); date.year() == 2025; date = date.addDays(3)) {
            app::SunTimes sun = sunAt(date, longitude);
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
        EXPECT_EQ(planning::utcOffsetHours(c.date), c.offset)
            << c.date.toString(Qt::ISODate).toStdString();
        app::SunTimes sun = sunAt(QDate(2024, 6, 21), 9);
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
                EXPECT_EQ(planning::utcOffsetHours(date), offset)
                    << date.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(planning::seasonNameFor(date),
                          offset == 1 ? QStringLiteral("Winterzeit") : QStringLiteral("Sommerzeit"))
                    << date.toString(Qt::ISODate).toStdString();
            }
        }
        EXPECT_EQ(planning::utcOffsetHours(QDate(y.year, 1, 1)), 1) << y.year;
        EXPECT_EQ(planning::utcOffsetHours(QDate(y.year, 3, 1)), 1) << y.year;
        EXPECT_EQ(planning::utcOffsetHours(QDate(y.year, 9, 30)), 2) << y.year;
        EXPECT_EQ(planning::utcOffsetHours(QDate(y.year, 12, 31)), 1) << y.year;
    }
}

TEST(SunTimes, LocalModeAddsTheSeasonOffsetAndOtherModesLeaveTheTexts) {
    app::SunTimes sun = sunAt(QDate(2024, 6, 21), 9);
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
