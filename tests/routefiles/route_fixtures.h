#pragma once

#include <QString>

#include "airfields/airfield_record.h"
#include "planning/route.h"

namespace fixtures {

inline QString airfield(const QString& name, const QString& coordinates) {
    using namespace airfields;
    AirfieldRecord record = replaceField(NEW_RECORD, NAME_FIELD, name);
    record = replaceField(record, COORDINATES_FIELD, coordinates);
    return replaceField(record, LOCATION_INDICATOR_FIELD, QStringLiteral("EDFE"));
}

inline const QString EGELSBACH =
    airfield(QStringLiteral("Egelsbach"), QStringLiteral("4958N 0838E"));
inline const QString ANSPACH = airfield(QStringLiteral("Anspach"), QStringLiteral("5017N 0832E"));
inline const QString HOME = QStringLiteral("Heimatort            5041N 0812E");

// A point as the main window fills it from the airfield list or the places.
inline void setPoint(planning::Route& route, int point, const QString& text, bool isAirfield) {
    route.pointText[point] = isAirfield ? text.left(33) : text;
    route.routePointText[point] = text;
    route.routePointRecord[point] = isAirfield ? text : planning::NO_RECORD;
    if (point > 1) {
        route.landingBoxVisible[point - 1] = true;
    }
}

}  // namespace fixtures
