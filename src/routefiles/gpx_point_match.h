#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "airfields/place_lists.h"
#include "routefiles/gpx_file.h"

namespace routefiles {

// A GPX point becomes an airfield or own place only when it lies within
// this distance of it.
inline constexpr double MATCH_RADIUS_KM = 2;

// Whether decimal degrees fit the place layout: north and east, under 100
// degrees once rounded to the minute.
bool fitsPlaceText(double latitude, double longitude);

// The place text of a point whose coordinates fit: its name as
// airfields::storableName() gives it (or "Punkt DDMM DDMM" without one) and
// its coordinates rounded to the minute.
QString placeTextOf(const GpxPoint& point, bool& replaced);

// The nearest airfield that carries the point's name (or a location
// indicator the point names) but lies beyond MATCH_RADIUS_KM.
struct FarNamesake {
    QString name;  // as shown
    double distanceKm = 0;
};

// One entry of the note below: the point's name, the distance and the
// airfield's name.
QString farNamesakeEntry(const QString& pointName, const FarNamesake& namesake);

// The note after a load that names the points taken as places although an
// airfield of their name lies farther away.
QString farNamesakesNote(const QStringList& entries);

struct PointMatch {
    QString text;  // the route point text: a record, or the point's place text
    bool madeFromPoint = false;
    // Set when the text was made from the point although an airfield of its
    // name lies farther away.
    std::optional<FarNamesake> farNamesake;
    bool charactersReplaced = false;
};

// Matches the points of a file against the airfield store and the own
// places, read in place on every match (only the positions of the own
// places are read once); the lists must outlive it and stay as they are
// while it is in use.
class PointMatcher {
  public:
    explicit PointMatcher(const airfields::PlaceLists& lists);

    // The route point text for a GPX point whose coordinates fit the place
    // layout. This program's own marks come first: a point marked as an
    // airfield is the airfield of exactly its name and coordinates, one
    // marked as a place is the own place of exactly those or else its place
    // text.
    // Otherwise, always within MATCH_RADIUS_KM: the airfield whose location
    // indicator the point names (in <name>, <cmt>, <desc> or <sym>), the
    // airfield of its name, the own place of its name, the nearest airfield,
    // the nearest own place; a point that carries the name of an airfield
    // farther away takes none of the nearest, and the last resort is its place
    // text. A point marked as an airfield in the words of other programs too
    // ("Airport") is sought among the airfields only; one marked as a place
    // ("City") is never an airfield.
    PointMatch match(const GpxPoint& point) const;

    struct PlacePosition {
        double latitude = 0;
        double longitude = 0;
        bool known = false;
    };

  private:
    const airfields::PlaceLists& lists_;
    std::vector<PlacePosition> placePositions_;
};

}  // namespace routefiles
