#pragma once

#include <QStringList>

namespace airfields {

// The main window's two lists: the airfield database and the own places,
// each in alphabetical order.
struct PlaceLists {
    QStringList airfieldList;
    QStringList placeList;
};

}  // namespace airfields
