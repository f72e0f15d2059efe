// OpenAir airspace files: every airspace read is an outline on the earth
// inside its box, and a leg across it gives passages within the leg.
#include <cmath>

#include "airspace/airspace_crossings.h"
#include "airspace/airspace_geometry.h"
#include "airspace/openair_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::writeInput(fuzz::folder(QStringLiteral("in")),
                                           QStringLiteral("luftraum.txt"), data, size);
    const auto read = airspace::readOpenAirFile(input);
    fuzz::require(read.ok != read.value.airspaces.isEmpty(), "refused exactly when none was read");
    fuzz::require(read.ok || !read.message.isEmpty(), "a refusal says why");
    for (const airspace::Airspace& space : read.value.airspaces) {
        fuzz::require(space.outline.size() >= 3, "an outline has three points at least");
        for (const airspace::GeoPoint& point : space.outline) {
            fuzz::require(std::isfinite(point.latitude) && std::isfinite(point.longitude),
                          "every point is a number");
            fuzz::require(point.latitude >= space.box.south && point.latitude <= space.box.north &&
                              point.longitude >= space.box.west &&
                              point.longitude <= space.box.east,
                          "every point lies in the box");
        }
        // A leg from the box's south-west corner to its north-east one.
        const airspace::Leg leg{
            {space.box.south, space.box.west}, {space.box.north, space.box.east}, 500};
        const double length = airspace::geodesicKm(leg.from, leg.to);
        for (const airspace::Crossing& crossing :
             airspace::crossingsOfLeg(read.value.airspaces, leg, 2500)) {
            fuzz::require(crossing.entryKm >= 0 && crossing.entryKm <= crossing.exitKm + 1e-6 &&
                              crossing.exitKm <= length + 1e-6,
                          "a passage lies within the leg");
            fuzz::require(!airspace::crossingLine(crossing, read.value.airspaces[crossing.airspace])
                               .isEmpty(),
                          "every crossing has its line");
        }
    }
    return 0;
}
