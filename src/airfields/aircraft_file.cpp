#include "airfields/aircraft_file.h"

#include "common/number_text.h"

namespace airfields {

namespace {

constexpr int AIRCRAFT_LINES = 15;

}  // namespace

common::FileLoad<AircraftData> loadAircraftFile(const QString& directory) {
    common::FileLoad<AircraftData> result;
    const QString path = common::findFileIgnoringCase(directory, AIRCRAFT_FILE);
    const common::FileLoad<QStringList> lines = common::readTextLines(path);
    if (!lines.ok) {
        result.ok = false;
        result.message = lines.message + QStringLiteral(
                                             " Es gelten die Grundwerte: 100 km/h, 10 l/h, "
                                             "keine Deviation.");
        return result;
    }
    const QStringList& text = lines.value;
    const int count = int(text.size());
    AircraftData& aircraft = result.value;
    if (count >= 1) {
        aircraft.airspeedText = common::numberText(common::valueOf(text[0]));
    }
    if (count >= 2) {
        aircraft.consumptionText = common::numberText(common::valueOf(text[1]));
    }
    if (count >= 3) {
        aircraft.speedUnit = text[2];
    }
    for (int i = 1; i <= 12 && 2 + i < count; ++i) {
        aircraft.deviationTable[i] = common::valueOf(text[2 + i]);
    }
    if (count < AIRCRAFT_LINES) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" ist unvollständig: sie hat %2 statt %3 Zeilen. "
                             "Für die fehlenden Werte gelten die Grundwerte.")
                             .arg(common::displayName(path))
                             .arg(count)
                             .arg(AIRCRAFT_LINES);
    }
    return result;
}

common::FileSave saveAircraftFile(const QString& directory, const AircraftData& aircraft) {
    QStringList lines{aircraft.airspeedText, aircraft.consumptionText, aircraft.speedUnit};
    for (int i = 1; i <= 12; ++i) {
        lines.append(common::spacedNumberText(aircraft.deviationTable[i]));
    }
    return common::writeTextLines(common::findFileIgnoringCase(directory, AIRCRAFT_FILE), lines);
}

common::FileLoad<QString> loadVariationFile(const QString& directory) {
    common::FileLoad<QString> result;
    result.value = QStringLiteral("0");
    const QString path = common::findFileIgnoringCase(directory, VARIATION_FILE);
    const common::FileLoad<QStringList> lines = common::readTextLines(path);
    if (!lines.ok) {
        result.ok = false;
        result.message = lines.message + QStringLiteral(" Die Variation wird auf 0 Grad gesetzt.");
        return result;
    }
    if (lines.value.isEmpty() || lines.value.first().trimmed().isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" enthält keinen Wert. Die Variation wird auf 0 Grad "
                             "gesetzt.")
                             .arg(common::displayName(path));
        return result;
    }
    result.value = lines.value.first();
    return result;
}

common::FileSave saveVariationFile(const QString& directory, const QString& variationText) {
    return common::writeTextLines(common::findFileIgnoringCase(directory, VARIATION_FILE),
                                  {variationText});
}

}  // namespace airfields
