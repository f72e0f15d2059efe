// "orte.dat": load, save, reload; both loads must agree.
#include "airfields/place_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        fuzz::writeInput(fuzz::folder(QStringLiteral("in")), airfields::PLACE_FILE, data, size);
    const auto first = airfields::loadPlaceFile(input);
    fuzz::require(first.ok, "a regular file loads");
    const QString output = fuzz::folder(QStringLiteral("out")) + QStringLiteral("/orte.dat");
    common::FilesToKeep toKeep;
    fuzz::require(airfields::savePlaceFile(output, first.value, toKeep).ok,
                  "what was loaded saves");
    if (fuzz::readsAsOtherEncoding(output)) {
        return 0;
    }
    const auto second = airfields::loadPlaceFile(output);
    fuzz::require(second.understood, "what was saved is understood");
    fuzz::require(second.value == first.value, "the reload gives the same places");
    return 0;
}
