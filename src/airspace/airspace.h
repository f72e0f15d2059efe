#pragma once

#include <QList>
#include <QString>

// Airspace as OpenAir files describe it: controlled zones, restricted and
// danger areas, TMZ and RMZ, each an outline with a lower and an upper limit.
namespace airspace {

// Degrees north and east (south and west negative), on WGS84.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoPoint&) const = default;
};

// What a vertical limit is measured from.
enum class LimitReference {
    Ground,        // GND, SFC: the ground itself
    MeanSeaLevel,  // ft or m MSL
    AboveGround,   // ft or m AGL
    FlightLevel,   // FL: hundreds of feet on the standard pressure
    Unlimited,     // UNL
};

struct Limit {
    LimitReference reference = LimitReference::Ground;
    double feet = 0;  // above the reference; FL 65 is 6500
    bool operator==(const Limit&) const = default;
};

// "GND", "2500 ft MSL", "1500 ft AGL", "FL 65", "UNL".
QString limitText(const Limit& limit);

// The box around an outline.
struct GeoBox {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
    bool intersects(const GeoBox& other) const {
        return south <= other.north && other.south <= north && west <= other.east &&
               other.west <= east;
    }
};

struct Airspace {
    QString airspaceClass;  // AC as written: "D", "R", "CTR", "TMZ" ...
    QString name;           // AN
    QString type;           // AY, empty when the file gives none
    QString frequency;      // AF
    QString station;        // AG
    Limit lower;
    Limit upper;
    // The outline as a closed polygon (the first point is not repeated);
    // arcs and circles are points no more than 50 m from the true curve.
    QList<GeoPoint> outline;
    GeoBox box;
    QString fileName;  // the file it came from, bare
    int line = 0;      // of its AC line, from 1
};

// The box around the outline.
GeoBox boxOf(const QList<GeoPoint>& outline);

}  // namespace airspace
