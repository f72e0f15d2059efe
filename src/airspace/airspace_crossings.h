#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "airspace/airspace.h"

namespace airspace {

// Where the planned altitude lies against an airspace's limits.
enum class VerticalPosition {
    Within,  // "in Flughöhe": between the limits, both included
    Below,   // "darunter": the flight passes under it
    Above,   // "darüber": the flight passes over it
};

struct VerticalCheck {
    VerticalPosition position = VerticalPosition::Within;
    // A limit above ground was taken against a ground elevation that is
    // only the higher of the leg's ends: the answer is an estimate.
    bool estimated = false;
};

// The planned altitude (ft MSL) against the limits, a limit above ground
// taken from `groundFeet` (ft MSL). A flight level is taken as feet on the
// standard pressure, GND as the ground and UNL as no limit.
VerticalCheck verticalCheck(const Airspace& airspace, double altitudeFeet, double groundFeet);

// "in Flughöhe", "darunter", "darüber", with " (geschätzt)" for an estimate.
QString verticalText(const VerticalCheck& check);

// The classes listed by default: every class but E, F and G (E covers the
// country above a few thousand feet).
bool listedByDefault(const QString& airspaceClass);

// Whether an airspace of this class is listed: among `classes` (matched
// without regard to case) when they are given, else by default.
bool isListed(const QString& airspaceClass, const std::optional<QStringList>& classes);

// One leg of a route: its ends and the higher of their ground
// elevations (ft MSL; 0 when neither is known).
struct Leg {
    GeoPoint from;
    GeoPoint to;
    double groundFeet = 0;
};

struct Crossing {
    qsizetype airspace = 0;  // index into the airspaces given
    double entryKm = 0;
    double exitKm = 0;
    bool startsInside = false;
    bool endsInside = false;
    VerticalCheck vertical;
};

// Every listed airspace whose area the leg passes through, in the order
// the leg enters them (an airspace left and entered again twice), with
// entry and exit in km from the leg's start. Airspaces whose box the
// leg's box does not meet are passed over at once.
QList<Crossing> crossingsOfLeg(const QList<Airspace>& airspaces, const Leg& leg,
                               double altitudeFeet,
                               const std::optional<QStringList>& classes = std::nullopt);

// "km 12–19 CTR Köln/Bonn (D) GND – 2500 ft MSL in Flughöhe", with the
// frequency where the file gives one, and where the leg starts or ends
// inside the airspace.
QString crossingLine(const Crossing& crossing, const Airspace& airspace);

// How the map draws an airspace.
enum class OutlineStyle {
    Red,         // restricted, prohibited and danger areas
    BlueDashed,  // CTR and class D
    Blue,        // class C
    Dotted,      // TMZ and RMZ
    Grey,        // all others
};
OutlineStyle outlineStyleOf(const Airspace& airspace);

// The airspaces (their indices) whose box meets the map's box, for the
// map to draw with outlineStyleOf() and name once each.
QList<qsizetype> airspacesInBox(const QList<Airspace>& airspaces, const GeoBox& view);

}  // namespace airspace
