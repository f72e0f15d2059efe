#include "airfields/place_file.h"

#include <algorithm>

#include "airfields/airfield_record.h"
#include "common/number_text.h"
#include "common/read_notes.h"

namespace airfields {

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

// A line as a place: laid out like one, without control characters; blanks
// after the 32 characters are dropped, a comma typed into the name becomes
// the comma substitute. Null when the line is no place.
QString placeOf(const QString& line) {
    if (!hasPlaceTextShape(line) || common::hasControlCharacter(line) ||
        !line.mid(PLACE_TEXT_LENGTH).trimmed().isEmpty()) {
        return QString();
    }
    return withStoredNameCommas(placeText(line));
}

QString placesCount(qsizetype count) {
    return common::countOf(count, QStringLiteral("Ort"), QStringLiteral("Orte"));
}

}  // namespace

common::FileLoad<PlaceList> readPlaceFile(const QString& path) {
    common::FileLoad<PlaceList> result;
    const common::FileLoad<common::DecodedLines> read = common::readDecodedLines(path);
    result.seen = read.seen;
    if (!read.ok) {
        result.ok = false;
        result.message = read.message;
        return result;
    }
    const common::DecodedLines& decoded = read.value;
    QStringList lines = decoded.lines;
    QStringList problems;
    qsizetype dropped = 0;
    qsizetype replaced = 0;
    const auto take = [&](qsizetype index) {
        const QString place = placeOf(lines[index]);
        if (place.isNull()) {
            ++dropped;
            return;
        }
        if (decoded.replacedLines.contains(index)) {
            ++replaced;
        }
        result.value.append(place);
    };
    int count = 0;
    if (lines.isEmpty() || !readCount(lines.first(), count)) {
        // Without the count nothing tells records from other lines, so keep
        // what has the shape of a place.
        for (qsizetype index = 0; index < lines.size(); ++index) {
            if (!placeOf(lines[index]).isNull()) {
                take(index);
            }
        }
        problems.append(QStringLiteral("ihre erste Zeile enthält nicht die Anzahl der Orte; "
                                       "übernommen wurden %1, die sich lesen ließen")
                            .arg(placesCount(result.value.size())));
    } else {
        // Empty lines at the end are what an editor leaves; they are no places.
        while (lines.size() > 1 && lines.last().isEmpty()) {
            lines.removeLast();
        }
        const qsizetype present = lines.size() - 1;
        for (qsizetype index = 1; index <= std::min<qsizetype>(count, present); ++index) {
            take(index);
        }
        if (present < count) {
            problems.append(QStringLiteral("sie kündigt %1 an, enthält aber nur %2")
                                .arg(placesCount(count))
                                .arg(present));
        } else if (present > count) {
            problems.append(
                QStringLiteral("sie kündigt %1 an, enthält aber %2, die nicht "
                               "übernommen wurden")
                    .arg(placesCount(count),
                         common::countOf(present - count, QStringLiteral("weitere Zeile"),
                                         QStringLiteral("weitere Zeilen"))));
        }
        if (dropped > 0) {
            problems.append(
                dropped == 1
                    ? QStringLiteral("1 Zeile ist nicht wie ein Ort aufgebaut oder enthält "
                                     "Steuerzeichen und wurde nicht übernommen")
                    : QStringLiteral("%1 Zeilen sind nicht wie ein Ort aufgebaut oder enthalten "
                                     "Steuerzeichen und wurden nicht übernommen")
                          .arg(dropped));
        }
    }
    if (replaced > 0) {
        problems.append(common::replacedCharactersProblem(replaced));
    }
    result.understood = problems.isEmpty();
    result.message = common::readNotes(path, decoded.encoding, problems);
    return result;
}

common::FileLoad<PlaceList> loadPlaceFile(const QString& path) {
    common::FileLoad<PlaceList> result = readPlaceFile(path);
    if (!result.ok) {
        result.message += QStringLiteral(" Die Liste der eigenen Ziele bleibt leer.");
    }
    sortRecords(result.value);
    return result;
}

QStringList placeFileLines(const PlaceList& list) {
    QStringList lines;
    lines.reserve(list.size() + 1);
    lines.append(common::spacedNumberText(double(list.size())));
    lines.append(list);
    return lines;
}

common::FileSave savePlaceFile(const QString& path, const PlaceList& list,
                               common::FilesToKeep& toKeep) {
    return common::writeTextLines(path, placeFileLines(list), toKeep);
}

}  // namespace airfields
