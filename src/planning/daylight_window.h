#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace planning {

// Ultralights fly by day: from the start of the morning civil twilight at
// the start to the end of the evening civil twilight at the last
// destination. Times are minutes after 0 UTC of the plan's date; a time is
// missing where the sun does not cross 6 degrees below the horizon that day:
// in polar day that bound falls away, in polar night (the civil twilight
// never begins, at the start or at the destination) there is no daylight.
struct DaylightWindow {
    QDate date;
    QString startName;
    QString destinationName;
    std::optional<int> earliestStart;  // morning civil twilight at the start
    std::optional<int> latestLanding;  // end of the evening civil twilight there
    int flightMinutes = 0;             // the total flight time as printed
    int groundMinutes = 0;             // 15 minutes for each landing on the way
    bool darkAllDay = false;           // polar night at the start or the destination

    // The latest landing less the flight and the time on the ground.
    std::optional<int> latestStart() const;
    // False in polar night, when the latest start lies before the earliest,
    // or before 0.00 UTC of the plan's date (it would fall on the day before).
    bool flyable() const;
};

inline constexpr int GROUND_MINUTES_PER_LANDING = 15;

// The window for a route from the place text `startText` to `destinationText`
// (name and coordinates) that takes `flightMinutes` in the air and lands
// `landingsOnTheWay` times before its last destination.
DaylightWindow daylightWindowOf(const QString& startText, const QString& destinationText,
                                int flightMinutes, int landingsOnTheWay, QDate date);

// The lines the overview and the printed plan show, in the time mode of the
// sun times ("UTC" or "lokal"): "Start frühestens ..." and "Start
// spätestens ...", or the one line saying the route cannot be flown by day.
QStringList daylightWindowLines(const DaylightWindow& window, const QString& timeMode);

}  // namespace planning
