// "flugzeug.dat": load, save, reload; both loads must agree.
#include "airfields/aircraft_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = fuzz::folder(QStringLiteral("in"));
    fuzz::writeInput(in, airfields::AIRCRAFT_FILE, data, size);
    const auto first = airfields::loadAircraftFile(in);
    fuzz::require(first.ok, "a regular file loads");
    const QString out = fuzz::folder(QStringLiteral("out"));
    common::FilesToKeep toKeep;
    fuzz::require(airfields::saveAircraftFile(out, first.value, toKeep).ok,
                  "what was loaded saves");
    if (fuzz::readsAsOtherEncoding(out + QStringLiteral("/flugzeug.dat"))) {
        return 0;
    }
    const auto second = airfields::loadAircraftFile(out);
    fuzz::require(second.understood, "what was saved is understood");
    const airfields::AircraftData& a = first.value;
    const airfields::AircraftData& b = second.value;
    fuzz::require(a.airspeedText == b.airspeedText && a.consumptionText == b.consumptionText &&
                      a.speedUnit == b.speedUnit && a.deviationTable == b.deviationTable,
                  "the reload gives the same aircraft");
    return 0;
}
