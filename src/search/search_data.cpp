#include "search/search_data.h"

#include <algorithm>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/number_text.h"
#include "common/text_file.h"

namespace search {

QStringList airfieldRecordsInFileOrder(const QStringList& lines) {
    QStringList records;
    records.reserve(lines.size());
    for (const QString& line : lines) {
        if (line == airfields::END_MARKER) {
            break;
        }
        if (!line.isEmpty()) {
            records.append(airfields::normalizeRecord(line));
        }
    }
    return records;
}

QStringList placeRecordsInFileOrder(const QStringList& lines) {
    if (lines.isEmpty()) {
        return {};
    }
    const long long announced = std::max(0LL, common::intPart(common::valueOf(lines.first())));
    const long long present = lines.size() - 1;
    return lines.mid(1, qsizetype(std::min(announced, present)));
}

SearchData readSearchData(const QString& directory, bool withPlaces) {
    SearchData data;
    const common::FileLoad<QStringList> airfieldLines =
        common::readTextLines(common::findFileIgnoringCase(directory, airfields::AIRFIELD_FILE));
    if (airfieldLines.ok) {
        data.airfields = airfieldRecordsInFileOrder(airfieldLines.value);
    } else {
        data.problems.append(airfieldLines.message);
    }
    if (withPlaces) {
        const common::FileLoad<QStringList> placeLines =
            common::readTextLines(common::findFileIgnoringCase(directory, airfields::PLACE_FILE));
        if (placeLines.ok) {
            data.places = placeRecordsInFileOrder(placeLines.value);
        } else {
            data.problems.append(placeLines.message);
        }
    }
    return data;
}

}  // namespace search
