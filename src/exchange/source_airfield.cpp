/*
 * Converts airfields and places between CUP waypoints and the program's own records, whose values
 * sit in columns of fixed width. Coming in, a position the record cannot hold drops the entry,
 * while another value that does not fit is merely left empty. Going out, cupWaypointOfRecord()
 * fills the CUP fields and adds marks, a copy of some record columns, to the user data. When such
 * a line is read again, sourceAirfieldOfCup() recognises the marks and rebuilds the record from
 * them instead of guessing from the CUP fields.
 */
#include "exchange/source_airfield.h"

#include <QRegularExpression>
#include <cmath>

#include "airfields/airfield_record.h"
#include "airfields/place_text.h"
#include "common/blanks.h"
#include "common/number_text.h"

namespace exchange {

namespace {

using airfields::AirfieldRecord;
using airfields::replaceField;

// The marks are this word, the 9 characters of MARKED_FRONT, a "|" and the 31 of MARKED_TAIL: 8 +
// 9 + 1 + 31 = 49 characters. recordMarks() writes this form and markedRecord() accepts no other,
// so a change to either field makes marks in files already exported unreadable.
const QString MARKS_START = QStringLiteral("Eintrag:");
constexpr airfields::Field MARKED_FRONT{42, 9};
constexpr airfields::Field MARKED_TAIL{252, 31};

// The record that recordMarks() describe, from the CUP line's other
// fields; nothing when the user data are no such marks.
std::optional<AirfieldRecord> markedRecord(const CupWaypoint& point, const QString& coordinates) {
    const QString& marks = point.userData;
    // User data is free text that other programs fill as well, so length, start and separator must
    // all fit. The length is tested first, which keeps the index of the "|" (8 + 9 = 17) inside
    // the text. Characters outside Windows-1252 also rule the marks out, since a record cannot
    // hold them.
    if (marks.size() != MARKS_START.size() + MARKED_FRONT.width + 1 + MARKED_TAIL.width ||
        !marks.startsWith(MARKS_START) ||
        marks[MARKS_START.size() + MARKED_FRONT.width] != QLatin1Char('|') ||
        airfields::windows1252Text(marks) != marks) {
        return std::nullopt;
    }
    // Name, position, frequency and description come from the CUP line, so a change made to them
    // in the CUP file takes effect. The line's style, code, runway and elevation are not
    // consulted.
    AirfieldRecord record = airfields::NEW_RECORD;
    record = replaceField(record, airfields::NAME_FIELD, airfields::storableName(point.name));
    record = replaceField(record, airfields::COORDINATES_FIELD, coordinates);
    record = replaceField(record, airfields::FREQUENCY_FIELD, storedFrequency(point.frequencyKHz));
    // storedFrequency() gives an empty text for 0, so the record's own sign for an unknown
    // frequency is put in its place.
    if (point.frequencyKHz == 0) {
        record = replaceField(record, airfields::FREQUENCY_FIELD, airfields::UNKNOWN_FREQUENCY);
    }
    record = replaceField(record, MARKED_FRONT, marks.mid(MARKS_START.size(), MARKED_FRONT.width));
    record = airfields::withRemarks(record, airfields::windows1252Text(point.description));
    // Written last, so that these columns end up exactly as marked, whatever the earlier steps put
    // there.
    return replaceField(record, MARKED_TAIL, marks.right(MARKED_TAIL.width));
}

}  // namespace

QString recordMarks(const AirfieldRecord& record) {
    // Normalised first because both fields must come out at their full width; a shorter text would
    // fail the length check in markedRecord().
    const AirfieldRecord full = airfields::normalizeRecord(record);
    return MARKS_START + airfields::fieldText(full, MARKED_FRONT) + QLatin1Char('|') +
           airfields::fieldText(full, MARKED_TAIL);
}

// Expects at least one entry; an empty list would give the plural sentence with a gap in it.
QString replacedNamesNote(const QStringList& entries) {
    return entries.size() == 1 ? QStringLiteral(
                                     "Im Namen %1 stehen Zeichen, die Windows-1252 nicht kennt; "
                                     "sie wurden durch \"?\" ersetzt.")
                                     .arg(entries.first())
                               : QStringLiteral(
                                     "In den Namen %1 stehen Zeichen, die Windows-1252 nicht "
                                     "kennt; sie wurden durch \"?\" ersetzt.")
                                     .arg(entries.join(QStringLiteral(", ")));
}

QString replacedNameEntry(const QString& name, const QString& taken) {
    // Both texts go in with one arg() call: chained calls would also replace a "%2" that happens
    // to stand in the name.
    return QStringLiteral("\"%1\" (übernommen als \"%2\")").arg(name, taken);
}

// Gives the form "4800N 1130E": four digits each, degrees and minutes, so only north and east
// below 100 degrees fit. placeOfCup() cuts the digits out by position and depends on this layout.
std::optional<QString> storedCoordinates(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || latitude < 0 || longitude < 0) {
        return std::nullopt;
    }
    // The whole angle is rounded to minutes before it is split, so the minutes never reach 60:
    // 47.995 degrees are 2879.7 minutes, rounded 2880, and become "4800", not "4760".
    const long long latitudeMinutes = common::rounded(latitude * 60);
    const long long longitudeMinutes = common::rounded(longitude * 60);
    // Tested after rounding, because 99.995 degrees round up to 6000 minutes, which would need
    // three digits for the degrees.
    if (latitudeMinutes >= 100 * 60 || longitudeMinutes >= 100 * 60) {
        return std::nullopt;
    }
    const auto four = [](long long minutes) {
        return QStringLiteral("%1%2")
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    return four(latitudeMinutes) + QStringLiteral("N ") + four(longitudeMinutes) + QLatin1Char('E');
}

// Three digits of MHz, the comma substitute and three digits of kHz: 118005 gives "118" and "005".
// The zeros in front matter, as frequencyKHzOfRecord() accepts only three digits on each side.
// Zero, negative values and anything from 1000000 on give an empty text, meaning unknown.
QString storedFrequency(int kHz) {
    if (kHz <= 0 || kHz >= 1000000) {
        return QString();
    }
    return QStringLiteral("%1%2%3")
        .arg(kHz / 1000, 3, 10, QLatin1Char('0'))
        .arg(airfields::COMMA_SUBSTITUTE)
        .arg(kHz % 1000, 3, 10, QLatin1Char('0'));
}

// Both directions of a runway share one code from "00" to "17". 264 degrees round to 26, less 18
// is "08", the same as for 84 degrees. North and south are "00": 3 degrees round to 0, count as
// 36, become 18 and are written as 0.
QString runwayCodeOfHeading(int degrees) {
    // The remainder of a negative number is negative in C++, so 360 is added before the second
    // one: -10 becomes 350.
    int number = int(common::rounded(double(((degrees % 360) + 360) % 360) / 10));
    if (number == 0) {
        number = 36;
    }
    if (number > 18) {
        number -= 18;
    }
    return QStringLiteral("%1").arg(number == 18 ? 0 : number, 2, 10, QLatin1Char('0'));
}

std::optional<int> headingOfRunwayCode(const QString& code) {
    const std::optional<int> number = airfields::runwayCodeNumber(code);
    if (!number) {
        return std::nullopt;
    }
    // The reverse of runwayCodeOfHeading(), except that the direction first given is lost: 260
    // degrees are stored as "08" and come back as 80. Code 0 stands for 180 rather than 0 degrees.
    return *number == 0 ? 180 : *number * 10;
}

QString storedRunwayLength(double metres) {
    const long long whole = common::rounded(metres);
    // A length that rounds to 0 counts as not given, and 9999 is the largest number with four
    // digits.
    if (!std::isfinite(metres) || whole <= 0 || whole > 9999) {
        return QString();
    }
    return QString::number(whole);
}

QString storedElevation(double metres) {
    const long long whole = common::rounded(metres);
    // Unlike a runway length, zero and negative heights are real values. The limits keep the text
    // to four characters, sign included.
    if (!std::isfinite(metres) || whole < -999 || whole > 9999) {
        return QString();
    }
    return common::numberText(double(whole)).right(airfields::ELEVATION_FIELD.width);
}

// Takes whole numbers only, with blanks around them allowed: " 450" gives 450, while an empty
// field or "45x" gives nothing. Callers use it as the test for whether a field is filled in at
// all.
std::optional<double> metresOfField(const QString& field) {
    static const QRegularExpression WHOLE(QStringLiteral("^-?\\d+$"));
    const QString value = field.trimmed();
    if (!WHOLE.match(value).hasMatch()) {
        return std::nullopt;
    }
    return value.toDouble();
}

// Returns 0 for anything but the complete stored form, which callers and CupWaypoint treat as "no
// frequency".
int frequencyKHzOfRecord(const AirfieldRecord& record) {
    static const QRegularExpression STORED(QStringLiteral("^\\d{3}\u00ce\\d{3}$"));
    return STORED.match(airfields::frequencyField(record)).hasMatch()
               ? airfields::frequencyKHz(record)
               : 0;
}

std::optional<SourceAirfield> sourceAirfieldOfCup(const CupWaypoint& point,
                                                  const QString& fileName) {
    const std::optional<QString> coordinates = storedCoordinates(point.latitude, point.longitude);
    if (!coordinates) {
        return std::nullopt;
    }
    // Marks take precedence over the guesses below. The position is still checked before them, so
    // a marked line outside the storable range is dropped too.
    if (const std::optional<AirfieldRecord> marked = markedRecord(point, *coordinates)) {
        std::optional<SourceAirfield> source = sourceAirfieldOfRecord(*marked);
        if (source) {
            // A record knows nothing of the CUP file, so the line number has to be added
            // afterwards.
            source->line = point.line;
        }
        return source;
    }
    SourceAirfield source;
    source.line = point.line;
    source.name = airfields::storableName(point.name);
    source.latitude = point.latitude;
    source.longitude = point.longitude;
    source.coordinates = *coordinates;
    // A code as written: "kars" is an abbreviation, no location indicator.
    const QString code = point.code.trimmed();
    if (airfields::isLocationIndicator(code)) {
        source.indicator = code;
    }
    // From here on a value that is missing or does not fit leaves its source field empty, and the
    // new record then keeps what NEW_RECORD holds there.
    source.frequency = storedFrequency(point.frequencyKHz);
    if (point.runwayHeading) {
        source.runwayDirection = runwayCodeOfHeading(*point.runwayHeading);
    }
    if (point.runwayLengthMetres) {
        source.runwayLength = storedRunwayLength(*point.runwayLengthMetres);
    }
    if (point.elevationMetres) {
        source.elevation = storedElevation(*point.elevationMetres);
    }
    if (point.style == STYLE_GRASS_AIRFIELD) {
        source.surface = QStringLiteral("1");
    } else if (point.style == STYLE_SOLID_AIRFIELD) {
        source.surface = QStringLiteral("2");
    }
    // The gliding style says nothing about the ground, so the surface stays empty and only the
    // approval is set.
    if (point.style == STYLE_GLIDING_AIRFIELD) {
        source.approvalBits = airfields::APPROVAL_GLIDER;
    }

    // The same values are also laid out as a complete record, for an airfield that has to be added
    // as a new one.
    AirfieldRecord record = airfields::NEW_RECORD;
    record = replaceField(record, airfields::NAME_FIELD, source.name);
    record = replaceField(record, airfields::COORDINATES_FIELD, source.coordinates);
    if (!source.frequency.isEmpty()) {
        record = replaceField(record, airfields::FREQUENCY_FIELD, source.frequency);
    }
    if (!source.surface.isEmpty()) {
        record = replaceField(record, airfields::SURFACE_FIELD, source.surface);
    }
    if (!source.runwayDirection.isEmpty()) {
        record = replaceField(record, airfields::RUNWAY_DIRECTION_FIELD, source.runwayDirection);
    }
    if (source.approvalBits != 0) {
        record =
            replaceField(record, airfields::APPROVAL_FIELD, QString::number(source.approvalBits));
    }
    // The remarks open with the file the airfield came from, followed by the CUP description if
    // there is one, as in "Quelle: alpen.cup Segelflug".
    QString remarks = QStringLiteral("Quelle: ") + airfields::windows1252Text(fileName).trimmed();
    const QString description = airfields::windows1252Text(point.description).trimmed();
    if (!description.isEmpty()) {
        remarks += QLatin1Char(' ') + description;
    }
    record = airfields::withRemarks(record, remarks);
    if (!source.runwayLength.isEmpty()) {
        record = replaceField(record, airfields::RUNWAY_LENGTH_FIELD, source.runwayLength);
    }
    if (!source.elevation.isEmpty()) {
        record = replaceField(record, airfields::ELEVATION_FIELD, source.elevation);
    }
    if (!source.indicator.isEmpty()) {
        record = replaceField(record, airfields::LOCATION_INDICATOR_FIELD, source.indicator);
    }
    source.newRecord = record;
    return source;
}

// Takes over only those fields that hold a usable value; the others stay empty in the source,
// while newRecord keeps the record unchanged. Without a position there is no result.
std::optional<SourceAirfield> sourceAirfieldOfRecord(const AirfieldRecord& record) {
    if (!airfields::hasPosition(record)) {
        return std::nullopt;
    }
    SourceAirfield source;
    source.name = common::withoutTrailingBlanks(airfields::name(record));
    source.latitude = airfields::latitudeOf(record);
    source.longitude = airfields::longitudeOf(record);
    source.coordinates = airfields::coordinatesText(record);
    source.indicator = airfields::locationIndicatorOf(record);
    // "----" is noted separately, so that it can be told from a field that merely yields no
    // indicator.
    source.withoutIndicator = airfields::locationIndicator(record) == QStringLiteral("----");
    if (frequencyKHzOfRecord(record) > 0) {
        source.frequency = airfields::frequencyField(record);
    }
    if (headingOfRunwayCode(airfields::runwayDirectionCode(record))) {
        source.runwayDirection = airfields::runwayDirectionCode(record);
    }
    if (metresOfField(airfields::runwayLengthField(record))) {
        source.runwayLength = airfields::runwayLengthField(record).trimmed();
    }
    if (metresOfField(airfields::elevationField(record))) {
        source.elevation = airfields::elevationField(record);
    }
    const QString surface = airfields::surfaceCode(record);
    if (surface == QStringLiteral("1") || surface == QStringLiteral("2") ||
        surface == QStringLiteral("3")) {
        source.surface = surface;
    }
    source.approvalBits = airfields::approvalBits(record);
    source.newRecord = record;
    return source;
}

std::optional<QString> placeOfCup(const CupWaypoint& point) {
    const std::optional<QString> coordinates = storedCoordinates(point.latitude, point.longitude);
    if (!coordinates) {
        return std::nullopt;
    }
    // In "4800N 1130E" the latitude digits are the first four characters and the longitude digits
    // start at index 6, after "N" and the blank.
    return airfields::makePlaceRecord(airfields::storableName(point.name), coordinates->left(4),
                                      coordinates->mid(6, 4));
}

// Some values do not survive in the CUP fields alone: surfaces "2" and "3" share one style, and a
// gliding site shows no surface. The position has minutes only, as in the record.
std::optional<CupWaypoint> cupWaypointOfRecord(const AirfieldRecord& record) {
    if (!airfields::hasPosition(record)) {
        return std::nullopt;
    }
    CupWaypoint point;
    point.name = airfields::toDisplayText(common::withoutTrailingBlanks(airfields::name(record)));
    point.code = airfields::locationIndicatorOf(record);
    point.latitude = airfields::latitudeOf(record);
    point.longitude = airfields::longitudeOf(record);
    point.elevationMetres = metresOfField(airfields::elevationField(record));
    const QString surface = airfields::surfaceCode(record);
    // Compared for equality, not as a single bit: a field approved for gliders and for something
    // else as well is described by its surface instead.
    if (airfields::approvalBits(record) == airfields::APPROVAL_GLIDER) {
        point.style = STYLE_GLIDING_AIRFIELD;
    } else if (surface == QStringLiteral("2") || surface == QStringLiteral("3")) {
        point.style = STYLE_SOLID_AIRFIELD;
    } else {
        // Unknown is written as grass: a pilot who expects grass on a
        // paved runway is the one who is not surprised. The marks keep
        // that it is unknown.
        point.style = STYLE_GRASS_AIRFIELD;
    }
    point.runwayHeading = headingOfRunwayCode(airfields::runwayDirectionCode(record));
    point.runwayLengthMetres = metresOfField(airfields::runwayLengthField(record));
    // metresOfField() accepts "0" and negative numbers, but neither is a runway length, so the CUP
    // field is left empty.
    if (point.runwayLengthMetres && *point.runwayLengthMetres <= 0) {
        point.runwayLengthMetres.reset();
    }
    point.frequencyKHz = frequencyKHzOfRecord(record);
    point.description = airfields::remarksDisplayText(record);
    // These marks let sourceAirfieldOfCup() recognise the line as the program's own when it is
    // read again.
    point.userData = recordMarks(record);
    return point;
}

// A place text is read with the same functions as an airfield record. The waypoint style makes it
// a place again on reading, and as a place has no further fields, no marks are added.
std::optional<CupWaypoint> cupWaypointOfPlace(const QString& place) {
    if (!airfields::hasPosition(place)) {
        return std::nullopt;
    }
    CupWaypoint point;
    point.name = airfields::toDisplayText(common::withoutTrailingBlanks(airfields::name(place)));
    point.latitude = airfields::latitudeOf(place);
    point.longitude = airfields::longitudeOf(place);
    point.style = STYLE_WAYPOINT;
    return point;
}

}  // namespace exchange
