#include "airfields/place_file.h"

#include <algorithm>

#include "airfields/airfield_record.h"
#include "common/number_text.h"

namespace airfields {

QString makePlaceRecord(const QString& name, const QString& latitude4, const QString& longitude4) {
    return name.leftJustified(NAME_FIELD.width, QLatin1Char(' '), true) + QLatin1Char(' ') +
           latitude4 + QStringLiteral("N ") + longitude4 + QLatin1Char('E');
}

namespace {

// The count line: digits, blanks around them allowed.
bool readCount(const QString& line, int& count) {
    const QString digits = line.trimmed();
    if (digits.isEmpty() || digits.size() > 9) {
        return false;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    count = digits.toInt();
    return true;
}

bool looksLikePlaceRecord(const QString& line) {
    return line.size() >= PLACE_RECORD_LENGTH && line[20] == QLatin1Char(' ') &&
           line[25] == QLatin1Char('N') && line[26] == QLatin1Char(' ') &&
           line[31] == QLatin1Char('E');
}

}  // namespace

common::FileLoad<PlaceList> loadPlaceFile(const QString& path) {
    common::FileLoad<PlaceList> result;
    const common::FileLoad<QStringList> lines = common::readTextLines(path);
    if (!lines.ok) {
        result.ok = false;
        result.message =
            lines.message + QStringLiteral(" Die Liste der eigenen Ziele bleibt leer.");
        return result;
    }
    const QString file = common::displayName(path);
    int count = 0;
    if (lines.value.isEmpty() || !readCount(lines.value.first(), count)) {
        // Without the count nothing tells records from other lines, so keep
        // what has the shape of a place and let the next save repair the file.
        for (const QString& line : lines.value) {
            if (looksLikePlaceRecord(line)) {
                result.value.append(line);
            }
        }
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" ist fehlerhaft: ihre erste Zeile enthält nicht die "
                             "Anzahl der Orte. Es wurden %2 lesbare Orte übernommen.")
                             .arg(file)
                             .arg(result.value.size());
    } else {
        const int present = int(lines.value.size()) - 1;
        const int taken = std::min(count, present);
        result.value = lines.value.mid(1, taken);
        if (taken < count) {
            result.message = QStringLiteral(
                                 "Die Datei \"%1\" kündigt %2 Orte an, enthält aber nur %3. "
                                 "Diese wurden übernommen.")
                                 .arg(file)
                                 .arg(count)
                                 .arg(taken);
        }
    }
    sortRecords(result.value);
    return result;
}

common::FileSave savePlaceFile(const QString& path, const PlaceList& list) {
    QStringList lines;
    lines.reserve(list.size() + 1);
    lines.append(common::spacedNumberText(double(list.size())));
    lines.append(list);
    return common::writeTextLines(path, lines);
}

}  // namespace airfields
