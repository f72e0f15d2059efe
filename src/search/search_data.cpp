#include "search/search_data.h"

#include "airfields/airfield_file.h"
#include "common/text_file.h"

namespace search {

SearchData readSearchData(const QString& directory, airfields::AirfieldStore& store,
                          common::FilesToKeep& toKeep, bool withPlaces) {
    SearchData data;
    const common::FileLoad<bool> current = airfields::readAgainIfChanged(
        common::findFileIgnoringCase(directory, airfields::AIRFIELD_FILE), store, toKeep);
    if (current.ok) {
        data.airfields = store;
    } else {
        data.problems.append(current.message);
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
