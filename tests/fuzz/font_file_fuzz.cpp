// "schrift.dat": load, save, reload; both loads must agree.
#include "fuzz/fuzz_support.h"
#include "printout/print_options.h"

namespace {

// As many fonts as a printer might offer.
constexpr int FONT_COUNT = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::writeInput(fuzz::folder(QStringLiteral("in")),
                                           printout::FONT_CHOICE_FILE, data, size);
    const printout::FontChoice first = printout::loadFontChoice(input, FONT_COUNT);
    fuzz::require(first.fontIndex >= 0 && first.fontIndex < FONT_COUNT && first.sizeIndex >= 0 &&
                      first.sizeIndex < int(printout::fontSizes().size()),
                  "the choice is within the lists");
    const QString output = fuzz::folder(QStringLiteral("out")) + QStringLiteral("/schrift.dat");
    fuzz::require(printout::saveFontChoice(output, first).ok, "what was loaded saves");
    fuzz::require(printout::loadFontChoice(output, FONT_COUNT) == first,
                  "the reload gives the same choice");
    return 0;
}
