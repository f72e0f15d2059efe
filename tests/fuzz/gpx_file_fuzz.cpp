// A GPX file as "Route laden" reads it: whatever it holds, the reader must
// not crash, and a route it loads must come back the same from the GPX file
// the program writes of it.
#include "airfields/airfield_record.h"
#include "fuzz/fuzz_support.h"
#include "routefiles/gpx_file.h"
#include "routefiles/gpx_route.h"

namespace {

QString airfield(const char* name, const char* coordinates, const char* indicator) {
    using namespace airfields;
    AirfieldRecord record = replaceField(NEW_RECORD, NAME_FIELD, QString::fromLatin1(name));
    record = replaceField(record, COORDINATES_FIELD, QString::fromLatin1(coordinates));
    return replaceField(record, LOCATION_INDICATOR_FIELD, QString::fromLatin1(indicator));
}

const airfields::PlaceLists& lists() {
    static const airfields::PlaceLists kept{
        {airfield("Anspach", "5017N 0832E", "EDFA"), airfield("Egelsbach", "4958N 0838E", "EDFE"),
         airfield("Nahfeld", "5017N 0833E", "----")},
        {QStringLiteral("Heimatort            5041N 0812E")}};
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto file = routefiles::parseGpx(input, QStringLiteral("f.gpx"));
    if (!file.ok) {
        return 0;
    }
    const routefiles::PointMatcher matcher(lists());
    const auto first = routefiles::gpxRouteOf(file.value, QStringLiteral("f.gpx"), matcher);
    if (!first.ok) {
        return 0;
    }
    const routefiles::GpxText written = routefiles::gpxRouteText(QStringLiteral("f"), first.value);
    fuzz::require(written.ok, "a loaded route can be written");
    const auto reread = routefiles::parseGpx(written.text, QStringLiteral("f.gpx"));
    fuzz::require(reread.ok, "what was written reads");
    const auto second = routefiles::gpxRouteOf(reread.value, QStringLiteral("f.gpx"), matcher);
    fuzz::require(second.ok, "what was written loads");
    fuzz::require(second.value.routePointText == first.value.routePointText,
                  "the points come back the same");
    fuzz::require(second.value.landingFlags == first.value.landingFlags,
                  "the landings come back the same");
    return 0;
}
