#pragma once

#include <QString>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"

namespace search_fixture {

// An airfield record with the fields the search and the map look at; the
// rest is as for a new airfield.
inline QString airfield(const QString& name, const QString& latitude4, const QString& longitude4,
                        const QString& approval = QStringLiteral("0"),
                        const QString& fuelKinds = QStringLiteral("         ")) {
    using namespace airfields;
    QString record = replaceField(NEW_RECORD, NAME_FIELD, name);
    record = replaceField(record, COORDINATES_FIELD,
                          latitude4 + QStringLiteral("N ") + longitude4 + QStringLiteral("E"));
    record = replaceField(record, APPROVAL_FIELD, approval);
    return replaceField(record, FUEL_KINDS_FIELD, fuelKinds);
}

inline QString place(const QString& name, const QString& latitude4, const QString& longitude4) {
    return airfields::makePlaceRecord(name, latitude4, longitude4);
}

}  // namespace search_fixture
