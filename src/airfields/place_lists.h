#pragma once

#include <QStringList>

#include "airfields/airfield_store.h"

namespace airfields {

// The main window's two lists: the airfield database (the one store every
// window reads) and the own places, each in alphabetical order.
struct PlaceLists {
    AirfieldStore airfieldList;
    QStringList placeList;
};

}  // namespace airfields
