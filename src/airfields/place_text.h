#pragma once

#include <QString>

namespace airfields {

// A place text: "Heimatort            5041N 0812E", the name blank-padded
// to 20, a blank, four digits of latitude (degrees and minutes) and "N", a
// blank, four digits of longitude and "E". Every line of "orte.dat" is one,
// every airfield record begins with one, and the route points, the search
// centre and the map's hand-overs are one. Only this header knows where its
// parts stand.
inline constexpr int PLACE_TEXT_LENGTH = 32;

// A field of a record: 1-based first position and width.
struct Field {
    int position;
    int width;
};

inline constexpr Field NAME_FIELD{1, 20};
inline constexpr Field COORDINATES_FIELD{22, 11};
inline constexpr Field LATITUDE_FIELD{22, 4};
inline constexpr Field LONGITUDE_FIELD{28, 4};

inline const QString UNKNOWN_COORDINATES = QStringLiteral("????N ????E");

// The text of a field; shorter where the record ends early (empty when it
// ends before the field).
inline QString fieldText(const QString& record, Field field) {
    return record.mid(field.position - 1, field.width);
}

// The first 32 characters of a place or an airfield record.
inline QString placeText(const QString& record) {
    return record.left(PLACE_TEXT_LENGTH);
}

// Positions 1-20 with their trailing blanks.
inline QString name(const QString& record) {
    return fieldText(record, NAME_FIELD);
}

// Positions 22-32: "5041N 0812E".
inline QString coordinatesText(const QString& record) {
    return fieldText(record, COORDINATES_FIELD);
}

// Whether a text is laid out like a place text (its first 32 characters
// at least): the blank after the name, "N", the blank and "E" where they
// belong. The digits are not looked at.
bool hasPlaceTextShape(const QString& text);

// "5041N 0812E" from the four digits of latitude and of longitude.
QString makeCoordinatesText(const QString& latitude4, const QString& longitude4);

// A place text from a name (blank-padded or cut to 20) and the four digits
// of latitude and of longitude.
QString makePlaceRecord(const QString& name, const QString& latitude4, const QString& longitude4);

// The two digit pairs of a latitude or longitude as numbers; unknown digits
// count as 0.
struct DegreesAndMinutes {
    double degrees = 0;
    double minutes = 0;
};
DegreesAndMinutes latitudeDigits(const QString& record);
DegreesAndMinutes longitudeDigits(const QString& record);
// Degrees + minutes / 60.
inline double decimalDegrees(const DegreesAndMinutes& digits) {
    return digits.degrees + digits.minutes / 60.0;
}

// Decimal degrees north and east from positions 22-25 and 28-31 (degrees
// and minutes); unknown digits count as 0.
double latitudeOf(const QString& record);
double longitudeOf(const QString& record);

// False for the "????N ????E" of an airfield whose position is not known.
bool hasPosition(const QString& record);

}  // namespace airfields
