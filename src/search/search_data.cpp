#include "search/search_data.h"

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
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
        const common::FileLoad<airfields::PlaceList> places = airfields::readPlaceFile(
            common::findFileIgnoringCase(directory, airfields::PLACE_FILE));
        if (places.ok) {
            data.places = places.value;
        } else {
            data.problems.append(places.message);
        }
    }
    return data;
}

}  // namespace search
