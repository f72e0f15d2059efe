#include "airfields/daylight.h"

#include <algorithm>

#include "earth/sun_times.h"

namespace airfields {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void setDate(DaylightPanel& panel, int day, int month, int year) {
    panel.sunDay = day;
    panel.sunMonth = month;
    panel.sunYear = year;
}

// After a month or year step the day may not exist in the new month.
void keepDayInMonth(DaylightPanel& panel) {
    panel.sunDay = std::min(panel.sunDay, daysInPanelMonth(panel.sunMonth, panel.sunYear));
}

}  // namespace

int daysInPanelMonth(int month, int year) {
    switch (month) {
        case 2:
            return year % 4 == 0 ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

void stepPanelDate(DaylightPanel& panel, DateStep step, QDate today) {
    switch (step) {
        case DateStep::PreviousDay:
            panel.sunDay -= 1;
            if (panel.sunDay < 1) {
                panel.sunDay = daysInPanelMonth(panel.sunMonth, panel.sunYear);
            }
            break;
        case DateStep::NextDay:
            panel.sunDay += 1;
            if (panel.sunDay > daysInPanelMonth(panel.sunMonth, panel.sunYear)) {
                panel.sunDay = 1;
            }
            break;
        case DateStep::PreviousMonth:
            panel.sunMonth = panel.sunMonth <= 1 ? 12 : panel.sunMonth - 1;
            keepDayInMonth(panel);
            break;
        case DateStep::NextMonth:
            panel.sunMonth = panel.sunMonth >= 12 ? 1 : panel.sunMonth + 1;
            keepDayInMonth(panel);
            break;
        case DateStep::PreviousYear:
            panel.sunYear = std::max(FIRST_SUN_YEAR, panel.sunYear - 1);
            keepDayInMonth(panel);
            break;
        case DateStep::NextYear:
            panel.sunYear = std::min(LAST_SUN_YEAR, panel.sunYear + 1);
            keepDayInMonth(panel);
            break;
        case DateStep::Today:
            setDate(panel, today.day(), today.month(), today.year());
            break;
    }
}

void refreshDaylight(DaylightPanel& panel, const AirfieldRecord& record, const QString& timeMode) {
    panel.dateText = twoDigits(panel.sunDay) + QLatin1Char('.') + twoDigits(panel.sunMonth) +
                     QLatin1Char('.') +
                     QStringLiteral("%1").arg(panel.sunYear, 4, 10, QLatin1Char('0'));
    if (!hasPosition(record)) {
        panel.sunriseText = SUN_UNKNOWN;
        panel.sunsetText = SUN_UNKNOWN;
        return;
    }
    earth::SunTimes sun;
    sun.sunDay = panel.sunDay;
    sun.sunMonth = panel.sunMonth;
    sun.sunYear = panel.sunYear;
    setSunPlace(sun, record);
    sun.sunriseText = panel.sunriseText;
    sun.sunsetText = panel.sunsetText;
    // Summer or winter time of the day shown, so that a December date looked
    // at in July is not an hour off.
    const QDate shown(panel.sunYear, panel.sunMonth, panel.sunDay);
    earth::computeSunTimes(sun, timeMode, shown);
    panel.sunriseText = sun.sunriseText;
    panel.sunsetText = sun.sunsetText;
}

bool dateButton(DaylightPanel& panel, const AirfieldRecord& record, DateStep step, QDate today,
                const QString& timeMode, platform::Dialogs& dialogs) {
    if (!hasPosition(record)) {
        dialogs.message(NO_COORDINATES_MESSAGE, QString(), platform::MB_STOP);
        return false;
    }
    stepPanelDate(panel, step, today);
    refreshDaylight(panel, record, timeMode);
    return true;
}

void setSunPlace(earth::SunTimes& sun, const QString& placeText) {
    const QString latitudeText = fieldText(placeText, LATITUDE_FIELD);
    bool fourDigits = latitudeText.size() == LATITUDE_FIELD.width;
    for (const QChar digit : latitudeText) {
        fourDigits = fourDigits && digit >= QLatin1Char('0') && digit <= QLatin1Char('9');
    }
    sun.sunLatitude = fourDigits ? latitudeOf(placeText) : earth::SUN_LATITUDE;
    sun.sunLongitude = longitudeOf(placeText);
}

}  // namespace airfields
