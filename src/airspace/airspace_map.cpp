/*
 * Turns airspaces into the outlines a radius map draws. mapOutlines() asks the map for its view
 * around the centre, takes the airspaces found in that box, drops those whose class is not listed
 * and copies the rest point by point. mapStyleOf() gives each its colour and line. Nothing is kept
 * between calls.
 */
#include "airspace/airspace_map.h"

#include "airspace/airspace_crossings.h"

namespace airspace {

MapStyle mapStyleOf(const Airspace& airspace) {
    switch (outlineStyleOf(airspace)) {
        case OutlineStyle::Red:
            return {platform::RED, platform::LineStyle::Solid};
        case OutlineStyle::BlueDashed:
            return {platform::paletteColor(9), platform::LineStyle::Dash};
        case OutlineStyle::Blue:
            return {platform::paletteColor(9), platform::LineStyle::Solid};
        case OutlineStyle::Dotted:
            return {platform::paletteColor(5), platform::LineStyle::Dot};
        case OutlineStyle::Grey:
            // Leaves the switch for the return below it, which also serves a value that has no
            // case, so the function returns a style on every path.
            break;
    }
    return {platform::paletteColor(8), platform::LineStyle::Solid};
}

std::vector<search::MapOutline> mapOutlines(const QList<Airspace>& airspaces,
                                            const std::optional<QStringList>& classes,
                                            double centreLatitude, double centreLongitude,
                                            double radiusKm) {
    // The search goes by the four edges of the view, not by the distance from the centre.
    const search::MapView view = search::mapViewAround(centreLatitude, centreLongitude, radiusKm);
    std::vector<search::MapOutline> outlines;
    for (const qsizetype index :
         airspacesInBox(airspaces, GeoBox{view.south, view.west, view.north, view.east})) {
        const Airspace& airspace = airspaces[index];
        // Tested before the points are copied, so an airspace of an unlisted class costs no copy
        // of its outline.
        if (!isListed(airspace.airspaceClass, classes)) {
            continue;
        }
        search::MapOutline outline;
        outline.points.reserve(std::size_t(airspace.outline.size()));
        for (const GeoPoint& at : airspace.outline) {
            outline.points.push_back({at.latitude, at.longitude});
        }
        const MapStyle style = mapStyleOf(airspace);
        outline.color = style.color;
        outline.style = style.line;
        outline.name = airspace.name;
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

}  // namespace airspace
