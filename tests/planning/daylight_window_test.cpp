#include <gtest/gtest.h>

#include "planning/daylight_window.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString place(const char* name, const char* coordinates) {
    return QString::fromUtf8(name).leftJustified(20, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::fromLatin1(coordinates);
}

const QString SUED = place("Südfeld", "4800N 0900E");
const QString NORD = place("Nordfeld", "4900N 0900E");
const QString AACHEN = place("Aachen-Merzbrück", "5049N 0611E");
const QString GOERLITZ = place("Görlitz", "5110N 1457E");
const QString TROMSOE = place("Tromsø", "6941N 1855E");
// Far enough north that in December the civil twilight never begins.
const QString LONGYEARBYEN = place("Longyearbyen", "7813N 1533E");

const QString LATE = QStringLiteral(", Ende der bürgerlichen Abenddämmerung)");

// The civil twilight of the sun model (the sun 6 degrees below the
// horizon): 21 June 2024 from 2.43 UTC at Südfeld to 20.15 UTC at Nordfeld,
// 21 December 2024 from 6.35 to 16.07 UTC; 21 June 2027 from 2.35 UTC at
// Aachen to 20.06 UTC at Görlitz.
TEST(DaylightWindow, EarliestAndLatestStartForShortAndLongRoutes) {
    const struct {
        const char* what;
        QDate date;
        const QString& start;
        const QString& destination;
        int flightMinutes;
        int landings;
        const char* timeMode;
        const char* earliest;
        const char* latest;
    } cases[] = {
        {"short in June", QDate(2024, 6, 21), SUED, NORD, 66, 0, "UTC",
         "Start frühestens  2.43 UTC (bürgerliche Morgendämmerung in Südfeld)",
         "Start spätestens  19.09 UTC (Landung in Nordfeld bis 20.15 UTC"},
        {"short in June, local time", QDate(2024, 6, 21), SUED, NORD, 66, 0, "lokal",
         "Start frühestens  4.43 Lokal (bürgerliche Morgendämmerung in Südfeld)",
         "Start spätestens  21.09 Lokal (Landung in Nordfeld bis 22.15 Lokal"},
        {"long in June, three landings on the way", QDate(2027, 6, 21), AACHEN, GOERLITZ, 400, 3,
         "UTC", "Start frühestens  2.35 UTC (bürgerliche Morgendämmerung in Aachen-Merzbrück)",
         "Start spätestens  12.41 UTC (Landung in Görlitz bis 20.06 UTC"},
        {"short in December", QDate(2024, 12, 21), SUED, NORD, 66, 0, "UTC",
         "Start frühestens  6.35 UTC (bürgerliche Morgendämmerung in Südfeld)",
         "Start spätestens  15.01 UTC (Landung in Nordfeld bis 16.07 UTC"},
        {"long in December, just in time", QDate(2024, 12, 21), SUED, NORD, 530, 2, "lokal",
         "Start frühestens  7.35 Lokal (bürgerliche Morgendämmerung in Südfeld)",
         "Start spätestens  7.47 Lokal (Landung in Nordfeld bis 17.07 Lokal"},
        {"latest equal to earliest", QDate(2024, 12, 21), SUED, NORD, 572, 0, "UTC",
         "Start frühestens  6.35 UTC (bürgerliche Morgendämmerung in Südfeld)",
         "Start spätestens  6.35 UTC (Landung in Nordfeld bis 16.07 UTC"},
        // Where the evening twilight never comes there is no latest start,
        // and where the morning twilight never comes no earliest.
        {"polar day at the destination", QDate(2024, 6, 21), SUED, TROMSOE, 600, 0, "UTC",
         "Start frühestens  2.43 UTC (bürgerliche Morgendämmerung in Südfeld)",
         "Start spätestens  --.-- UTC (Landung in Tromsø bis --.-- UTC"},
        {"polar day at the start", QDate(2024, 6, 21), TROMSOE, NORD, 66, 0, "UTC",
         "Start frühestens  --.-- UTC (bürgerliche Morgendämmerung in Tromsø)",
         "Start spätestens  19.09 UTC (Landung in Nordfeld bis 20.15 UTC"},
        {"polar day", QDate(2024, 6, 21), TROMSOE, TROMSOE, 60, 0, "UTC",
         "Start frühestens  --.-- UTC (bürgerliche Morgendämmerung in Tromsø)",
         "Start spätestens  --.-- UTC (Landung in Tromsø bis --.-- UTC"},
    };
    for (const auto& c : cases) {
        const planning::DaylightWindow window =
            planning::daylightWindowOf(c.start, c.destination, c.flightMinutes, c.landings, c.date);
        EXPECT_TRUE(window.flyable()) << c.what;
        const QStringList lines =
            planning::daylightWindowLines(window, QString::fromLatin1(c.timeMode));
        ASSERT_EQ(lines.size(), 2) << c.what;
        EXPECT_EQ(lines[0], QString::fromUtf8(c.earliest)) << c.what;
        EXPECT_EQ(lines[1], QString::fromUtf8(c.latest) + LATE) << c.what;
    }
}

// Not by daylight: a route longer than the day (9 h 32 min between the
// twilights; one minute more, in the air or on the ground, is too much),
// polar night at either end (the civil twilight never begins), and a latest
// start that would fall before 0.00 UTC, on the day before.
TEST(DaylightWindow, NotFlownByDaylight) {
    const struct {
        const char* what;
        QDate date;
        const QString& start;
        const QString& destination;
        int flightMinutes;
        int landings;
        const char* line;
    } cases[] = {
        {"one minute too long", QDate(2024, 12, 21), SUED, NORD, 573, 0, "21.12.2024"},
        {"too long with two landings", QDate(2024, 12, 21), SUED, NORD, 543, 2, "21.12.2024"},
        {"polar night", QDate(2024, 12, 21), LONGYEARBYEN, LONGYEARBYEN, 30, 0, "21.12.2024"},
        {"polar night at the start", QDate(2024, 12, 21), LONGYEARBYEN, NORD, 60, 0, "21.12.2024"},
        {"polar night at the destination", QDate(2024, 12, 21), NORD, LONGYEARBYEN, 60, 0,
         "21.12.2024"},
        {"latest start before midnight", QDate(2024, 6, 21), TROMSOE, NORD, 1360, 0, "21.06.2024"},
    };
    for (const auto& c : cases) {
        const planning::DaylightWindow window =
            planning::daylightWindowOf(c.start, c.destination, c.flightMinutes, c.landings, c.date);
        EXPECT_FALSE(window.flyable()) << c.what;
        for (const char* mode : {"UTC", "lokal"}) {
            EXPECT_EQ(planning::daylightWindowLines(window, QString::fromLatin1(mode)),
                      QStringList{QStringLiteral("Diese Strecke ist am %1 nicht bei Tageslicht zu "
                                                 "fliegen.")
                                      .arg(QLatin1String(c.line))})
                << c.what;
        }
    }
    // A latest start at 0.00 UTC still counts.
    EXPECT_TRUE(planning::daylightWindowOf(TROMSOE, NORD, 1215, 0, QDate(2024, 6, 21)).flyable());
}

}  // namespace
