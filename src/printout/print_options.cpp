#include "printout/print_options.h"

#include <cmath>

#include "airfields/data_file_save.h"
#include "common/number_text.h"
#include "earth/sun_times.h"

namespace printout {

namespace {

int positionOf(const QStringList& lines, int line, int count, int fallback = 0) {
    if (line >= lines.size()) {
        return fallback;
    }
    const double value = common::valueOf(lines[line]);
    if (value < 0 || value >= count || value != std::floor(value)) {
        return fallback;
    }
    return int(value);
}

}  // namespace

QStringList fontSizes() {
    return {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12")};
}

QString fontChoicePath(const QString& directory) {
    return common::findFileIgnoringCase(directory, FONT_CHOICE_FILE);
}

namespace {

FontChoice fontChoiceOf(const common::FileLoad<QStringList>& file, int fontCount, int defaultFont) {
    FontChoice choice;
    choice.fontIndex = defaultFont;
    if (!file.ok) {
        return choice;
    }
    choice.fontIndex = positionOf(file.value, 0, fontCount, defaultFont);
    choice.sizeIndex = positionOf(file.value, 1, int(fontSizes().size()));
    return choice;
}

}  // namespace

FontChoice loadFontChoice(const QString& path, int fontCount, int defaultFont) {
    return fontChoiceOf(common::readTextLines(path), fontCount, defaultFont);
}

FontChoice loadFontChoice(const QString& path, int fontCount, common::FilesToKeep& toKeep,
                          int defaultFont) {
    const common::FileLoad<QStringList> file = common::readTextLines(path);
    toKeep.remember(path, file.seen);
    return fontChoiceOf(file, fontCount, defaultFont);
}

int defaultFontIndex(const QStringList& fonts, const QString& systemFixedFamily) {
    const QString preferred[] = {QStringLiteral("Liberation Mono"),
                                 QStringLiteral("DejaVu Sans Mono"), systemFixedFamily};
    for (const QString& family : preferred) {
        if (family.isEmpty()) {
            continue;
        }
        for (int index = 0; index < fonts.size(); ++index) {
            if (fonts[index].compare(family, Qt::CaseInsensitive) == 0) {
                return index;
            }
        }
    }
    return 0;
}

QString noFontMessage() {
    return QStringLiteral(
        "Auf diesem Rechner ist keine Schrift installiert, mit der gedruckt werden kann; die "
        "Seite bestünde nur aus schwarzen Balken. Bitte installieren Sie eine Schrift, zum "
        "Beispiel das Paket \"fonts-liberation\". Es wurde nichts gedruckt.");
}

namespace {

QStringList fontChoiceLines(const FontChoice& choice) {
    return {common::spacedNumberText(choice.fontIndex), common::spacedNumberText(choice.sizeIndex)};
}

}  // namespace

common::FileSave saveFontChoice(const QString& path, const FontChoice& choice) {
    return common::writeTextLines(path, fontChoiceLines(choice));
}

bool saveFontChoiceWithMessage(platform::Dialogs& dialogs, const QString& path,
                               const FontChoice& choice, common::FilesToKeep& toKeep) {
    const common::FileSave saved =
        airfields::saveDataFile(dialogs, path, fontChoiceLines(choice), toKeep);
    // A kept version of another writer was named already, with the file.
    if (saved.ok && saved.message.isEmpty()) {
        dialogs.message(QStringLiteral("Datei wurde gespeichert"), QStringLiteral("Speichern"),
                        platform::MB_OK);
    }
    return saved.ok;
}

void resetPrintOptions(PrintOptions& options) {
    options.printSize = PRINT_SIZE_SMALL;
    options.printLanguage = PRINT_LANGUAGE_ENGLISH;
}

void chooseOverviewOption(PrintOptions& options, OverviewOption option) {
    switch (option) {
        case OverviewOption::Large:
            options.printSize = PRINT_SIZE_LARGE;
            break;
        case OverviewOption::Small:
            options.printSize = PRINT_SIZE_SMALL;
            break;
        case OverviewOption::Extra:
            options.printSize = PRINT_SIZE_EXTRA;
            break;
        case OverviewOption::English:
            options.printLanguage = PRINT_LANGUAGE_ENGLISH;
            break;
        case OverviewOption::German:
            options.printLanguage = PRINT_LANGUAGE_GERMAN;
            break;
        case OverviewOption::Utc:
            options.timeMode = earth::TIME_MODE_UTC;
            break;
        case OverviewOption::Local:
            options.timeMode = earth::TIME_MODE_LOCAL;
            break;
    }
}

bool timeModeFrameVisible(const PrintOptions& options) {
    return options.printSize == PRINT_SIZE_EXTRA;
}

}  // namespace printout
