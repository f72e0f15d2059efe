// "flughafn.dat": load, save, reload; both loads must agree.
#include "airfields/airfield_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        fuzz::writeInput(fuzz::folder(QStringLiteral("in")), airfields::AIRFIELD_FILE, data, size);
    const auto first = airfields::loadAirfieldFile(input);
    fuzz::require(first.ok, "a regular file loads");
    const QString output = fuzz::folder(QStringLiteral("out")) + QStringLiteral("/flughafn.dat");
    common::FilesToKeep toKeep;
    fuzz::require(airfields::saveAirfieldFile(output, first.value, toKeep).ok,
                  "what was loaded saves");
    if (fuzz::readsAsOtherEncoding(output)) {
        return 0;
    }
    const auto second = airfields::loadAirfieldFile(output);
    fuzz::require(second.understood, "what was saved is understood");
    fuzz::require(second.value == first.value, "the reload gives the same records");
    return 0;
}
