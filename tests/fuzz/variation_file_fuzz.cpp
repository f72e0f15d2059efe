// "variat.dat": load, save, reload; both loads must agree.
#include "airfields/aircraft_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = fuzz::folder(QStringLiteral("in"));
    fuzz::writeInput(in, airfields::VARIATION_FILE, data, size);
    const auto first = airfields::loadVariationFile(in);
    fuzz::require(first.ok, "a regular file loads");
    const QString out = fuzz::folder(QStringLiteral("out"));
    common::FilesToKeep toKeep;
    fuzz::require(airfields::saveVariationFile(out, first.value, toKeep).ok,
                  "what was loaded saves");
    if (fuzz::readsAsOtherEncoding(out + QStringLiteral("/variat.dat"))) {
        return 0;
    }
    const auto second = airfields::loadVariationFile(out);
    fuzz::require(second.understood, "what was saved is understood");
    fuzz::require(second.value == first.value, "the reload gives the same variation");
    return 0;
}
