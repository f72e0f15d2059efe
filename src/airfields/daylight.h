#pragma once

#include <QDate>
#include <QString>

#include "airfields/airfield_record.h"
#include "earth/sun_times.h"
#include "platform/dialogs.h"

namespace airfields {

// The date of the information window's daylight panel and the times shown
// for it.
struct DaylightPanel {
    int sunDay = 1;
    int sunMonth = 1;
    int sunYear = 2000;
    QString dateText;  // Bezeichnung16, dd.mm.yyyy
    QString sunriseText;
    QString sunsetText;
};

inline constexpr int FIRST_SUN_YEAR = 1950;
inline constexpr int LAST_SUN_YEAR = 2050;

// The seven buttons beside the date.
enum class DateStep {
    PreviousDay,    // Befehl3
    NextDay,        // Befehl5
    PreviousMonth,  // Befehl2
    NextMonth,      // Befehl6
    PreviousYear,   // Befehl4
    NextYear,       // Befehl7
    Today,          // Befehl8
};

inline const QString NO_COORDINATES_MESSAGE =
    QStringLiteral("Ohne Koordinaten kann ich nix berechnen !");
inline const QString SUN_UNKNOWN = QStringLiteral("unbekannt");

// February has 29 days in every year divisible by 4, as the panel counts.
int daysInPanelMonth(int month, int year);

// The panel's date moved by one button. The day buttons wrap within the
// month; month and year buttons keep the day unless the new month is
// shorter, when it becomes that month's last day. Years stay in 1950-2050.
void stepPanelDate(DaylightPanel& panel, DateStep step, QDate today);

// The date label and the sun times for the panel's date at the record's
// place ("unbekannt" without coordinates). The season offset of "lokal"
// is that of the panel's date.
void refreshDaylight(DaylightPanel& panel, const AirfieldRecord& record, const QString& timeMode);

// A click on one of the seven buttons: refused without coordinates,
// otherwise the date moves and the times follow. True when it moved.
bool dateButton(DaylightPanel& panel, const AirfieldRecord& record, DateStep step, QDate today,
                const QString& timeMode, platform::Dialogs& dialogs);

// Sets sun.sunLatitude and sun.sunLongitude from an airfield record or a
// place text (name and coordinates, the first 32 characters): degrees and
// minutes as the record gives them, SUN_LATITUDE where the latitude is not
// four digits ("????N"), longitude 0 where it is unknown.
void setSunPlace(earth::SunTimes& sun, const QString& placeText);

}  // namespace airfields
