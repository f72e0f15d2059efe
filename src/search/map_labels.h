#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace search {

// A name the map would write beside its dot or ring.
struct MapLabel {
    QPointF dot;  // the centre of the dot
    double dotRadius = 0;
    QSizeF size;  // of the written name
    // Own places give way to every airfield; within each kind the places
    // nearer the centre come first.
    bool ownPlace = false;
    double distanceKm = 0;
};

// A circle drawn on the map, whose line no name may cross.
struct MapRing {
    QPointF centre;
    double radius = 0;
};

// What the names of a map must leave free besides each other and the dots
// they belong to.
struct MapObstacles {
    // Rectangles no name may meet: the controls over the map, the grid
    // labels, the messages.
    std::vector<QRectF> blocked;
    // Further marks no name may cover (the centre mark).
    std::vector<QRectF> marks;
    std::vector<MapRing> rings;
};

// The light halo written under a name, so that no grid line runs through
// it; names keep their halos off every dot, ring and other name.
inline constexpr double LABEL_HALO = 15;

// Where a name goes: the top left corner of its text, and for a name that
// had to stand away from its dot the thin line that leads to it.
struct PlacedLabel {
    QPointF corner;
    std::optional<QLineF> leader;
};

// Where each name goes, or nothing when it is left out. Names are placed in
// order of importance, each at the first position around its dot, else
// farther away with a leader line (on a map of a few hundred names in more
// directions and farther than on a crowded one), whose box (with its halo)
// lies inside `bounds` and meets no dot, mark, ring, name or leader placed
// before it and nothing blocked; an airfield's name that finds no such
// place may move up to three names placed before it, each of which then finds
// another. Every dot stays drawn whatever happens to its name.
std::vector<std::optional<PlacedLabel>> placeMapLabels(const std::vector<MapLabel>& labels,
                                                       const MapObstacles& obstacles,
                                                       const QRectF& bounds);

// A grid label and the places it may stand, best first.
struct GridLabel {
    QSizeF size;
    std::vector<QPointF> positions;
};

// The grid labels in the order given, each at its first position that lies
// inside `bounds` and meets no grid label placed before it, nothing blocked,
// no mark and no ring; nothing for a label none of whose positions is free.
std::vector<std::optional<QPointF>> placeGridLabels(const std::vector<GridLabel>& labels,
                                                    const MapObstacles& obstacles,
                                                    const QRectF& bounds);

// The positions a name tries right around its dot, best first: beside it
// on the right, on the left, then at its corners, below and above, then
// beside, below and above a little shifted; each leaves the dot uncovered.
std::vector<QPointF> labelPositionsAround(const QPointF& dot, double dotRadius, const QSizeF& size);

// Whether the segment runs through (or touches) the rectangle.
bool segmentMeetsRect(const QLineF& segment, const QRectF& rect);

// Whether the rectangle crosses the line of the ring (lies neither wholly
// inside nor wholly outside it), the line taken `halfWidth` thick.
bool crossesRing(const QRectF& rect, const MapRing& ring, double halfWidth = LABEL_HALO);

}  // namespace search
