#pragma once

#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

#include "airspace/airspace.h"
#include "search/radius_map.h"

namespace airspace {

// The colour and line of an airspace on the map: restricted, prohibited
// and danger areas red, CTR and class D blue dashed, class C blue, TMZ and
// RMZ dotted, all others grey.
struct MapStyle {
    platform::Color color;
    platform::LineStyle line = platform::LineStyle::Solid;
};
MapStyle mapStyleOf(const Airspace& airspace);

// The outlines of the map around a centre at a radius: every airspace in
// its view whose class is listed (the classes of the plan), named by its
// AN line.
std::vector<search::MapOutline> mapOutlines(const QList<Airspace>& airspaces,
                                            const std::optional<QStringList>& classes,
                                            double centreLatitude, double centreLongitude,
                                            double radiusKm);

}  // namespace airspace
