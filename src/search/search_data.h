#pragma once

#include <QString>
#include <QStringList>

#include "airfields/airfield_store.h"
#include "airfields/place_file.h"

namespace search {

// What a search or a map drawing looks at, and what went wrong reading it.
struct SearchData {
    // The program's airfield store: a handle that shares its records, no
    // copy of them (nothing is copied as long as neither changes). Empty
    // when "flughafn.dat" cannot be read now.
    airfields::AirfieldStore airfields;
    // The own places of "orte.dat" in file order (the listing keeps it).
    airfields::PlaceList places;
    // German, each naming its file; empty when both files were read.
    QStringList problems;
};

// The data a search sees as last saved: the airfield store, read again
// from "flughafn.dat" first when the file changed on disk since it was
// read or written, and "orte.dat" as it is on disk now, read by the place
// loader. A file that cannot be read contributes nothing and a message.
// "orte.dat" is read only when `withPlaces`. A database read again with
// faults joins `toKeep`, as at start.
SearchData readSearchData(const QString& directory, airfields::AirfieldStore& store,
                          common::FilesToKeep& toKeep, bool withPlaces = true);

}  // namespace search
