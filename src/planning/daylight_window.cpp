#include "planning/daylight_window.h"

#include "airfields/airfield_record.h"
#include "airfields/daylight.h"
#include "earth/sun_times.h"

namespace planning {

namespace {

earth::SunTimes civilTwilight(const QString& placeText, QDate date) {
    earth::SunTimes sun;
    airfields::setSunPlace(sun, placeText);
    sun.sunDay = date.day();
    sun.sunMonth = date.month();
    sun.sunYear = date.year();
    sun.sunAltitudeSine = earth::CIVIL_TWILIGHT_SINE;
    earth::computeSunTimes(sun, earth::TIME_MODE_UTC, date);
    return sun;
}

QString timeText(std::optional<int> minutes, const QString& timeMode, QDate date) {
    if (!minutes) {
        const QString suffix =
            timeMode == earth::TIME_MODE_LOCAL ? QStringLiteral(" Lokal") : QStringLiteral(" UTC");
        return QLatin1Char(' ') + earth::NO_TIME_TEXT + suffix;
    }
    return earth::clockTimeText(*minutes, timeMode, date);
}

}  // namespace

std::optional<int> DaylightWindow::latestStart() const {
    if (!latestLanding) {
        return std::nullopt;
    }
    return *latestLanding - flightMinutes - groundMinutes;
}

bool DaylightWindow::flyable() const {
    if (darkAllDay) {
        return false;
    }
    const std::optional<int> latest = latestStart();
    return !latest || *latest >= earliestStart.value_or(0);
}

DaylightWindow daylightWindowOf(const QString& startText, const QString& destinationText,
                                int flightMinutes, int landingsOnTheWay, QDate date) {
    DaylightWindow window;
    window.date = date;
    window.startName = airfields::name(startText).trimmed();
    window.destinationName = airfields::name(destinationText).trimmed();
    window.flightMinutes = flightMinutes;
    window.groundMinutes = GROUND_MINUTES_PER_LANDING * landingsOnTheWay;
    const earth::SunTimes morning = civilTwilight(startText, date);
    if (morning.sunPath == earth::SunPath::RisesAndSets) {
        window.earliestStart = morning.sunriseMinutes;
    }
    const earth::SunTimes evening = civilTwilight(destinationText, date);
    if (evening.sunPath == earth::SunPath::RisesAndSets) {
        window.latestLanding = evening.sunsetMinutes;
    }
    window.darkAllDay = morning.sunPath == earth::SunPath::DownAllDay ||
                        evening.sunPath == earth::SunPath::DownAllDay;
    return window;
}

QStringList daylightWindowLines(const DaylightWindow& window, const QString& timeMode) {
    if (!window.flyable()) {
        return {QStringLiteral("Diese Strecke ist am %1 nicht bei Tageslicht zu fliegen.")
                    .arg(window.date.toString(QStringLiteral("dd.MM.yyyy")))};
    }
    return {
        QStringLiteral("Start frühestens ") +
            timeText(window.earliestStart, timeMode, window.date) +
            QStringLiteral(" (bürgerliche Morgendämmerung in ") + window.startName +
            QStringLiteral(")"),
        QStringLiteral("Start spätestens ") +
            timeText(window.latestStart(), timeMode, window.date) +
            QStringLiteral(" (Landung in ") + window.destinationName + QStringLiteral(" bis") +
            timeText(window.latestLanding, timeMode, window.date) +
            QStringLiteral(", Ende der bürgerlichen Abenddämmerung)"),
    };
}

}  // namespace planning
