// CUP waypoint files: read, write, read again; and what a merge makes of
// them must be records the database can hold and write.
#include "airfields/airfield_record.h"
#include "common/windows1252.h"
#include "exchange/airfield_merge.h"
#include "exchange/cup_file.h"
#include "exchange/data_merge.h"
#include "fuzz/fuzz_support.h"

namespace {

bool storable(const QString& text, int length) {
    return text.size() == length && common::fitsWindows1252(text) &&
           !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<exchange::CupFile> first = exchange::parseCupText(bytes);
    if (!first) {
        return 0;
    }
    const std::optional<exchange::CupFile> second =
        exchange::parseCupText(exchange::cupFileText(first->waypoints));
    fuzz::require(second.has_value(), "a written file is a CUP file");
    fuzz::require(second->unread.empty(), "every written line reads back");
    fuzz::require(second->waypoints.size() == first->waypoints.size(),
                  "the same number of waypoints reads back");
    for (std::size_t i = 0; i < first->waypoints.size(); ++i) {
        const exchange::CupWaypoint& a = first->waypoints[i];
        const exchange::CupWaypoint& b = second->waypoints[i];
        fuzz::require(a.style == b.style && a.frequencyKHz == b.frequencyKHz &&
                          a.runwayHeading == b.runwayHeading && a.code == b.code,
                      "style, frequency, heading and code read back");
        fuzz::require(
            std::abs(a.latitude - b.latitude) < 1e-5 && std::abs(a.longitude - b.longitude) < 1e-5,
            "the position reads back");
    }

    const exchange::MergeSource source =
        exchange::mergeSourceOfCup(*first, QStringLiteral("fuzz.cup"));
    const exchange::MergePlan plan =
        exchange::planMerge(airfields::AirfieldStore(), QStringList(), source, true);
    for (const QString& record : plan.airfields.added) {
        fuzz::require(storable(record, airfields::RECORD_LENGTH), "a new record can be stored");
    }
    for (const QString& place : plan.newPlaces) {
        fuzz::require(storable(place, 32), "a new place can be stored");
    }
    return 0;
}
