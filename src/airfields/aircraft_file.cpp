#include "airfields/aircraft_file.h"

#include <QRegularExpression>

#include "common/number_text.h"
#include "common/read_notes.h"

namespace airfields {

namespace {

// Airspeed, consumption and unit, then the deviations.
constexpr int AIRCRAFT_LINES = 3 + DEVIATION_COUNT;

// A line that is a number and nothing else, blanks around it allowed.
bool isNumberLine(const QString& line) {
    static const QRegularExpression NUMBER(
        QStringLiteral("^[ \\t]*[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?[ \\t]*$"));
    return NUMBER.match(line).hasMatch();
}

// Whether valueOf() finds a number at the start, rather than taking 0 for
// want of one.
bool hasLeadingNumber(const QString& line) {
    static const QRegularExpression LEADING(QStringLiteral("^[ \\t]*[+-]?[.,]?[0-9]"));
    return LEADING.match(line).hasMatch();
}

// The value of a number line. A line that is not one is reported; its
// leading number still counts (what the program always took from it), and
// without one the default stays.
void readNumber(const QString& line, double& value, qsizetype& faulty) {
    if (isNumberLine(line)) {
        value = common::decimalValueOf(line);
        return;
    }
    ++faulty;
    if (!common::hasControlCharacter(line) && hasLeadingNumber(line)) {
        value = common::decimalValueOf(line);
    }
}

QString linesProblem(qsizetype count, const QString& one, const QString& many) {
    return count == 1 ? one : many.arg(count);
}

}  // namespace

bool isAutomaticVariation(const QString& variationText) {
    return variationText.trimmed().compare(AUTOMATIC_VARIATION, Qt::CaseInsensitive) == 0;
}

common::FileLoad<AircraftData> loadAircraftFile(const QString& directory) {
    common::FileLoad<AircraftData> result;
    const QString path = aircraftFilePath(directory);
    const common::FileLoad<common::DecodedLines> read = common::readDecodedLines(path);
    result.seen = read.seen;
    if (!read.ok) {
        result.ok = false;
        result.message = read.message + QStringLiteral(
                                            " Es gelten die Grundwerte: 100 km/h, 10 l/h, "
                                            "keine Deviation.");
        return result;
    }
    QStringList text = read.value.lines;
    // Empty lines at the end are what an editor leaves.
    while (text.size() > AIRCRAFT_LINES && text.last().trimmed().isEmpty()) {
        text.removeLast();
    }
    const int count = int(text.size());
    AircraftData& aircraft = result.value;
    qsizetype faulty = 0;
    if (count >= 1) {
        double airspeed = common::decimalValueOf(aircraft.airspeedText);
        readNumber(text[0], airspeed, faulty);
        aircraft.airspeedText = common::numberText(airspeed);
    }
    if (count >= 2) {
        double consumption = common::decimalValueOf(aircraft.consumptionText);
        readNumber(text[1], consumption, faulty);
        aircraft.consumptionText = common::numberText(consumption);
    }
    if (count >= 3) {
        // Any other text than "kts" means km/h and is shown as it is.
        if (common::hasControlCharacter(text[2])) {
            ++faulty;
        } else {
            aircraft.speedUnit = text[2];
        }
    }
    for (int i = 1; i <= DEVIATION_COUNT && 2 + i < count; ++i) {
        readNumber(text[2 + i], aircraft.deviationTable[i], faulty);
    }
    QStringList problems;
    if (count < AIRCRAFT_LINES) {
        problems.append(QStringLiteral("sie hat %1 statt %2 Zeilen, für die fehlenden Werte "
                                       "gelten die Grundwerte")
                            .arg(count)
                            .arg(AIRCRAFT_LINES));
    } else if (count > AIRCRAFT_LINES) {
        problems.append(QStringLiteral("sie hat %1 statt %2 Zeilen, die übrigen wurden nicht "
                                       "gelesen")
                            .arg(count)
                            .arg(AIRCRAFT_LINES));
    }
    if (faulty > 0) {
        problems.append(linesProblem(
            faulty,
            QStringLiteral("1 Zeile enthält keinen lesbaren Wert, dafür gilt der Grundwert "
                           "oder die Zahl am Zeilenanfang"),
            QStringLiteral("%1 Zeilen enthalten keinen lesbaren Wert, dafür gelten die "
                           "Grundwerte oder die Zahlen am Zeilenanfang")));
    }
    if (!read.value.replacedLines.isEmpty()) {
        problems.append(common::replacedCharactersProblem(read.value.replacedLines.size()));
    }
    result.understood = problems.isEmpty();
    result.message = common::readNotes(path, read.value.encoding, problems);
    return result;
}

QString aircraftFilePath(const QString& directory) {
    return common::findFileIgnoringCase(directory, AIRCRAFT_FILE);
}

QStringList aircraftFileLines(const AircraftData& aircraft) {
    QStringList lines{aircraft.airspeedText, aircraft.consumptionText, aircraft.speedUnit};
    for (int i = 1; i <= DEVIATION_COUNT; ++i) {
        lines.append(common::spacedNumberText(aircraft.deviationTable[i]));
    }
    return lines;
}

common::FileSave saveAircraftFile(const QString& directory, const AircraftData& aircraft,
                                  common::FilesToKeep& toKeep) {
    return common::writeTextLines(aircraftFilePath(directory), aircraftFileLines(aircraft), toKeep);
}

common::FileLoad<QString> loadVariationFile(const QString& directory, bool* holdsNoVariation) {
    common::FileLoad<QString> result;
    result.value = AUTOMATIC_VARIATION;
    if (holdsNoVariation != nullptr) {
        *holdsNoVariation = false;
    }
    const QString path = variationFilePath(directory);
    const common::FileLoad<common::DecodedLines> read = common::readDecodedLines(path);
    result.seen = read.seen;
    if (!read.ok) {
        result.ok = false;
        result.value = AUTOMATIC_VARIATION;
        result.message = read.message + QStringLiteral(" Die Variation wird automatisch bestimmt.");
        return result;
    }
    const QStringList& lines = read.value.lines;
    QStringList problems;
    const QString first = lines.isEmpty() ? QString() : lines.first();
    // The variation is kept as typed; the program computes with the number
    // it begins with, so a line without one is no variation. Taking 0 for
    // it would give headings that look right and are not.
    const bool empty = first.trimmed().isEmpty();
    if (empty || (!isAutomaticVariation(first) &&
                  (common::hasControlCharacter(first) || !hasLeadingNumber(first)))) {
        problems.append(empty ? QStringLiteral("sie enthält keine Variation, die Variation wird "
                                               "automatisch bestimmt (\"auto\")")
                              : QStringLiteral("ihre erste Zeile ist keine Zahl, die Variation "
                                               "wird automatisch bestimmt (\"auto\")"));
        if (holdsNoVariation != nullptr) {
            *holdsNoVariation = true;
        }
    } else if (!isAutomaticVariation(first)) {
        result.value = first;
        if (read.value.replacedLines.contains(0)) {
            problems.append(common::replacedCharactersProblem(1));
        }
    }
    qsizetype further = 0;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        if (!lines[index].trimmed().isEmpty()) {
            ++further;
        }
    }
    if (further > 0) {
        problems.append(linesProblem(further, QStringLiteral("nach dem Wert folgt 1 weitere Zeile"),
                                     QStringLiteral("nach dem Wert folgen %1 weitere Zeilen")));
    }
    result.understood = problems.isEmpty();
    result.message = common::readNotes(path, read.value.encoding, problems);
    return result;
}

QString variationFilePath(const QString& directory) {
    return common::findFileIgnoringCase(directory, VARIATION_FILE);
}

common::FileSave saveVariationFile(const QString& directory, const QString& variationText,
                                   common::FilesToKeep& toKeep) {
    return common::writeTextLines(variationFilePath(directory), {variationText}, toKeep);
}

}  // namespace airfields
