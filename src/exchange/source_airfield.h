#pragma once

#include <QString>
#include <optional>

#include "airfields/airfield_record.h"
#include "exchange/cup_file.h"

namespace exchange {

// An airfield of another source (a CUP file, the program's own default
// data) with each value already in the form the record stores it; an empty
// text where the source says nothing.
struct SourceAirfield {
    int line = 0;  // in its file, for messages; 0 when it has none
    QString name;  // as airfields::storableName() gives it
    double latitude = 0;
    double longitude = 0;
    QString coordinates;            // "5041N 0812E"
    QString indicator;              // four capitals
    bool withoutIndicator = false;  // known to have none ("----")
    QString frequency;              // "122Î875"
    QString runwayDirection;        // "08"
    QString runwayLength;           // "1130"
    QString elevation;              // " 450"
    QString surface;                // "1", "2" or "3"
    int approvalBits = 0;
    // The record it becomes when it matches no airfield of the database.
    airfields::AirfieldRecord newRecord;
};

// The note after an import that names the names in which characters
// Windows-1252 lacks became "?": each entry as "\"Čáslav\" (übernommen als
// \"?áslav\")".
QString replacedNamesNote(const QStringList& entries);
QString replacedNameEntry(const QString& name, const QString& taken);

// "5041N 0812E" from decimal degrees, rounded to the whole minute; nothing
// when the place lies south or west, or beyond what two digits of degrees
// hold.
std::optional<QString> storedCoordinates(double latitude, double longitude);

// "122Î875" for 122875 kHz; empty for 0.
QString storedFrequency(int kHz);

// The lower number of the runway pair a heading in degrees belongs to:
// 80 and 260 give "08", 180, 360 and 0 give "00" (the pair 18/36).
QString runwayCodeOfHeading(int degrees);

// The heading of a runway code ("08" gives 80, "00" gives 180); nothing
// for "xx" and anything else that is no code.
std::optional<int> headingOfRunwayCode(const QString& code);

// Whole metres as the length field holds them ("1130"); empty when the
// length does not fit its four places or is none.
QString storedRunwayLength(double metres);

// Whole metres as the elevation field holds them (" 450", "1234", "-20");
// empty beyond -999 to 9999 m.
QString storedElevation(double metres);

// Whole metres of a stored length or elevation; nothing when unknown.
std::optional<double> metresOfField(const QString& field);

// The record's frequency in kHz; 0 when unknown or not a frequency.
int frequencyKHzOfRecord(const airfields::AirfieldRecord& record);

// What a CUP line has no column for, as the program's own export carries it
// in the "userdata" column, which other programs pass over: "Eintrag:",
// positions 42-50 of the record (surface, runway direction, approval, GAFOR
// zone), "|", positions 252-282 (customs, hazards, fuel, length, elevation,
// location indicator, "----" and "????" among them).
QString recordMarks(const airfields::AirfieldRecord& record);

// A CUP waypoint of style 2, 4 or 5 as a source airfield. A line that
// carries recordMarks() is read as the record it was written from: those
// fields from the marks, the description as its remarks. Otherwise: the new record
// has its name, position, frequency, runway, approval (bit 2 for style 4),
// length, elevation and ICAO code (a code of four letters), and remarks
// starting "Quelle: <file name>", followed by its description. Nothing when
// its position cannot be stored.
std::optional<SourceAirfield> sourceAirfieldOfCup(const CupWaypoint& point,
                                                  const QString& fileName);

// A record of another database as a source airfield: its known fields, the
// record itself as the new one. Nothing when its position is unknown.
std::optional<SourceAirfield> sourceAirfieldOfRecord(const airfields::AirfieldRecord& record);

// The place text of a CUP waypoint ("Name                5041N 0812E");
// nothing when its position cannot be stored.
std::optional<QString> placeOfCup(const CupWaypoint& point);

// An airfield as a CUP waypoint (its name with commas for the comma
// substitute, as shown), with recordMarks() as its user data: style 2 for
// grass or an unknown surface,
// 5 for a solid runway or both, 4 where the glider bit is the only
// approval; heading, length, elevation and frequency where known, the ICAO
// code where the record has one, the remarks as description. Nothing for an
// airfield whose position is unknown.
std::optional<CupWaypoint> cupWaypointOfRecord(const airfields::AirfieldRecord& record);

// An own place as a CUP waypoint of style 1, its name as shown.
std::optional<CupWaypoint> cupWaypointOfPlace(const QString& place);

}  // namespace exchange
