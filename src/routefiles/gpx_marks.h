#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QXmlStreamWriter;

namespace routefiles {

// How this program marks its points in a GPX file, in elements that other
// programs show or pass over: <type> says what the point is and, for a
// destination, whether the pilot lands there ("Flugplatz, Landung",
// "Ort, Überflug"); <sym> gives GPS units a symbol; <cmt> the airfield's
// location indicator and frequency ("EDFE 122,605 MHz").
inline const QString AIRFIELD_TYPE = QStringLiteral("Flugplatz");
inline const QString PLACE_TYPE = QStringLiteral("Ort");
inline const QString LANDING_TYPE = QStringLiteral("Landung");
inline const QString OVERFLIGHT_TYPE = QStringLiteral("Überflug");
inline const QString AIRFIELD_SYMBOL = QStringLiteral("Airport");
inline const QString PLACE_SYMBOL = QStringLiteral("Waypoint");

// "Flugplatz", "Flugplatz, Landung", "Ort, Überflug" …; a START has no
// landing flag (landing nullopt).
QString pointType(bool isAirfield, std::optional<bool> landing);

// "EDFE 122,605 MHz", "EDFE", "122,605 MHz" or empty, from the record's
// location indicator (when it is one) and its frequency (when known).
QString airfieldComment(const QString& record);

// The elevation field as a number of metres for <ele>; empty when unknown.
QString elevationOf(const QString& record);

// What <type> and <sym> say about a point, in this program's words and
// those other programs use: the kind of place and the landing.
enum class PointKind { Unknown, Airfield, Place };
struct PointMarks {
    PointKind kind = PointKind::Unknown;
    std::optional<bool> landing;
};
PointMarks readPointMarks(const QString& type, const QString& symbol);

// A route point text's name as a GPX point carries it: commas shown, the
// blanks that fill the field cut.
QString pointName(const QString& text);

// An airfield record is longer than a place text.
bool isAirfieldText(const QString& text);

// The XML declaration and the opening <gpx> of GPX 1.1 with this program as
// its creator.
void startGpxDocument(QXmlStreamWriter& xml);

// An airfield record or place text as a GPX point (`element` "rtept" or
// "wpt") with its marks: <ele> (airfields with a known elevation), <name>,
// <cmt> (airfields with an indicator or frequency), <sym>, <type> (the
// landing too where `landing` is set), in the order the schema asks. The
// position must be known.
void writeMarkedPoint(QXmlStreamWriter& xml, const QString& element, const QString& text,
                      std::optional<bool> landing);

// Four capital letters standing alone in a text ("EDFA Anspach/Ts."), the
// form of a location indicator.
QStringList locationIndicatorsIn(const QString& text);

}  // namespace routefiles
