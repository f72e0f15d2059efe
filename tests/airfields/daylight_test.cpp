#include "airfields/daylight.h"

#include <gtest/gtest.h>

#include "earth/sun_times.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace airfields;

const QDate TODAY(2025, 7, 15);
const AirfieldRecord KNOWN = replaceField(NEW_RECORD, COORDINATES_FIELD, "5041N 0812E");

DaylightPanel at(int day, int month, int year) {
    DaylightPanel panel;
    panel.sunDay = day;
    panel.sunMonth = month;
    panel.sunYear = year;
    return panel;
}

TEST(DaylightTest, DateButtonsWrapAndStopAtTheirLimits) {
    struct Case {
        QDate from;
        DateStep step;
        QDate to;
    };
    const Case cases[] = {
        {{2000, 3, 1}, DateStep::PreviousDay, {2000, 3, 31}},
        {{2001, 2, 28}, DateStep::NextDay, {2001, 2, 1}},
        {{2000, 2, 28}, DateStep::NextDay, {2000, 2, 29}},
        {{2001, 4, 30}, DateStep::NextDay, {2001, 4, 1}},
        {{2001, 4, 12}, DateStep::PreviousDay, {2001, 4, 11}},
        {{2001, 12, 5}, DateStep::NextMonth, {2001, 1, 5}},
        {{2001, 1, 5}, DateStep::PreviousMonth, {2001, 12, 5}},
        {{2050, 6, 1}, DateStep::NextYear, {2050, 6, 1}},
        {{1950, 6, 1}, DateStep::PreviousYear, {1950, 6, 1}},
        {{2001, 6, 1}, DateStep::NextYear, {2002, 6, 1}},
        // A day the new month does not have becomes its last day.
        {{2001, 1, 31}, DateStep::NextMonth, {2001, 2, 28}},
        {{2004, 3, 31}, DateStep::PreviousMonth, {2004, 2, 29}},
        {{2004, 2, 29}, DateStep::NextYear, {2005, 2, 28}},
        {{1999, 5, 31}, DateStep::Today, {2025, 7, 15}},
    };
    for (const Case& c : cases) {
        DaylightPanel panel = at(c.from.day(), c.from.month(), c.from.year());
        stepPanelDate(panel, c.step, TODAY);
        EXPECT_EQ(QDate(panel.sunYear, panel.sunMonth, panel.sunDay), c.to)
            << c.from.toString().toStdString() << " step " << int(c.step);
    }
}

TEST(DaylightTest, ShowsTheDateAndTheRoutinesTimes) {
    DaylightPanel panel = at(5, 1, 2025);
    refreshDaylight(panel, KNOWN, earth::TIME_MODE_UTC);
    EXPECT_EQ(panel.dateText, QStringLiteral("05.01.2025"));
    earth::SunTimes sun;
    sun.sunDay = 5;
    sun.sunMonth = 1;
    sun.sunYear = 2025;
    airfields::setSunPlace(sun, KNOWN);  // at the airfield's own latitude
    earth::computeSunTimes(sun, earth::TIME_MODE_UTC, TODAY);
    EXPECT_EQ(panel.sunriseText, sun.sunriseText);
    EXPECT_EQ(panel.sunsetText, sun.sunsetText);
}

TEST(DaylightTest, LocalTimeTakesTheSeasonOfTheDateShown) {
    DaylightPanel winter = at(10, 12, 2025);
    DaylightPanel winterUtc = winter;
    refreshDaylight(winter, KNOWN, earth::TIME_MODE_LOCAL);
    refreshDaylight(winterUtc, KNOWN, earth::TIME_MODE_UTC);
    const auto hours = [](const QString& text) { return text.section('.', 0, 0).toInt(); };
    EXPECT_EQ(hours(winter.sunriseText), hours(winterUtc.sunriseText) + 1);
    EXPECT_TRUE(winter.sunriseText.endsWith(QStringLiteral(" Lokal")));

    DaylightPanel summer = at(10, 7, 2025);
    DaylightPanel summerUtc = summer;
    refreshDaylight(summer, KNOWN, earth::TIME_MODE_LOCAL);
    refreshDaylight(summerUtc, KNOWN, earth::TIME_MODE_UTC);
    EXPECT_EQ(hours(summer.sunsetText), hours(summerUtc.sunsetText) + 2);
}

TEST(DaylightTest, WithoutCoordinatesNothingIsComputed) {
    DaylightPanel panel = at(1, 3, 2000);
    refreshDaylight(panel, NEW_RECORD, earth::TIME_MODE_UTC);
    EXPECT_EQ(panel.sunriseText, QStringLiteral("unbekannt"));
    EXPECT_EQ(panel.sunsetText, QStringLiteral("unbekannt"));

    support::ScriptedDialogs dialogs;
    EXPECT_FALSE(
        dateButton(panel, NEW_RECORD, DateStep::NextDay, TODAY, earth::TIME_MODE_UTC, dialogs));
    EXPECT_EQ(panel.sunDay, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Ohne Koordinaten kann ich nix berechnen !"));

    EXPECT_TRUE(dateButton(panel, KNOWN, DateStep::NextDay, TODAY, earth::TIME_MODE_UTC, dialogs));
    EXPECT_EQ(panel.dateText, QStringLiteral("02.03.2000"));
    EXPECT_TRUE(panel.sunriseText.endsWith(QStringLiteral(" UTC")));
}

}  // namespace
