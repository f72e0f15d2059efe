#include "airfields/place_text.h"

#include "common/number_text.h"

namespace airfields {

bool hasPlaceTextShape(const QString& text) {
    constexpr int NAME_END = NAME_FIELD.width;                                 // the blank after it
    constexpr int NORTH = LATITUDE_FIELD.position - 1 + LATITUDE_FIELD.width;  // "N"
    constexpr int EAST = LONGITUDE_FIELD.position - 1 + LONGITUDE_FIELD.width;  // "E"
    return text.size() >= PLACE_TEXT_LENGTH && text[NAME_END] == QLatin1Char(' ') &&
           text[NORTH] == QLatin1Char('N') && text[NORTH + 1] == QLatin1Char(' ') &&
           text[EAST] == QLatin1Char('E');
}

QString makeCoordinatesText(const QString& latitude4, const QString& longitude4) {
    return latitude4 + QStringLiteral("N ") + longitude4 + QLatin1Char('E');
}

QString makePlaceRecord(const QString& name, const QString& latitude4, const QString& longitude4) {
    return name.leftJustified(NAME_FIELD.width, QLatin1Char(' '), true) + QLatin1Char(' ') +
           makeCoordinatesText(latitude4, longitude4);
}

namespace {

// The value of the two characters from `at` on: two digits, the usual
// case, at once; anything else as its text.
double pairValue(const QString& record, qsizetype at) {
    const auto digit = [&](qsizetype i) {
        return i < record.size() && record[i] >= QLatin1Char('0') && record[i] <= QLatin1Char('9');
    };
    if (digit(at) && digit(at + 1)) {
        return (record[at].unicode() - u'0') * 10 + (record[at + 1].unicode() - u'0');
    }
    return common::valueOf(record.mid(at, 2));
}

DegreesAndMinutes digitsAt(const QString& record, Field field) {
    return {pairValue(record, field.position - 1), pairValue(record, field.position + 1)};
}

}  // namespace

DegreesAndMinutes latitudeDigits(const QString& record) {
    return digitsAt(record, LATITUDE_FIELD);
}

DegreesAndMinutes longitudeDigits(const QString& record) {
    return digitsAt(record, LONGITUDE_FIELD);
}

double latitudeOf(const QString& record) {
    return decimalDegrees(latitudeDigits(record));
}

double longitudeOf(const QString& record) {
    return decimalDegrees(longitudeDigits(record));
}

bool hasPosition(const QString& record) {
    return coordinatesText(record) != UNKNOWN_COORDINATES;
}

}  // namespace airfields
