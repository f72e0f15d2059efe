#pragma once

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

// Where each name goes: the top left corner of its text, or nothing when
// it is left out. Names are placed in order of importance, each at the first
// of a few positions around its dot (the first being the text's top left
// corner at the dot's centre) whose box lies inside `bounds` and overlaps
// no name placed before it and no rectangle of `blocked` (the controls over
// the map, the grid labels). A position that leaves the other dots
// uncovered is taken before one that hides one of them. Every dot stays
// drawn whatever happens to its name.
std::vector<std::optional<QPointF>> placeMapLabels(const std::vector<MapLabel>& labels,
                                                   const std::vector<QRectF>& blocked,
                                                   const QRectF& bounds);

// A grid label and the places it may stand, best first.
struct GridLabel {
    QSizeF size;
    std::vector<QPointF> positions;
};

// The grid labels in the order given, each at its first position that lies
// inside `bounds` and overlaps no grid label placed before it and nothing
// of `blocked`; nothing for a label none of whose positions is free.
std::vector<std::optional<QPointF>> placeGridLabels(const std::vector<GridLabel>& labels,
                                                    const std::vector<QRectF>& blocked,
                                                    const QRectF& bounds);

// The positions a name tries around its dot, best first: the top left
// corner of the text at the dot's centre, then above it, to its left, and
// centred beside, below and above the dot.
std::vector<QPointF> labelPositionsAround(const QPointF& dot, double dotRadius, const QSizeF& size);

}  // namespace search
