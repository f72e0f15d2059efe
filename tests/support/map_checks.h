#pragma once

#include <QString>
#include <QStringList>

#include "search/radius_map.h"
#include "search/search_data.h"
#include "support/recording_canvas.h"

namespace support {

// The centre of the map examples: the airfield as the default data hold it.
inline const QString FRANKFURT = QStringLiteral("Frankfurt/Main       5002N 0834E");

// The data a search sees in `directory` with a store not read before: the
// airfield file and, when `withPlaces`, the own places.
search::SearchData searchDataIn(const QString& directory, bool withPlaces = true);

// What a map drawn on a recording canvas shows, measured against the rules
// that keep it readable.
struct MapCheck {
    QStringList overlaps;           // "A / B" for two texts on each other
    QStringList underControls;      // texts under a control's rectangle
    QStringList onDots;             // texts over a dot, ring or the centre mark
    QStringList onTheCircle;        // texts crossing the circle of the radius
    QStringList crossedByLines;     // texts a grid or leader line runs through
    QStringList gridLabelsInside;   // grid labels within the circle
    QStringList missingGridLabels;  // grid lines on the surface without their label
    int missingDots = 0;            // places within the radius without their dot or ring
    int dots = 0;                   // dots and rings drawn
    int names = 0;                  // names written
};

// Checks the last drawing on `canvas` (made with `request` and `data`):
// every text box against every other, the controls, the dots, rings and
// the circle, and the lines drawn before it without a halo over them in
// between; every place inside the radius for its dot (airfields) or ring
// (own places) at its map position; and every grid line on the surface for
// its label in the margin.
MapCheck checkMap(const RecordingCanvas& canvas, const search::MapRequest& request,
                  const search::SearchData& data, const search::MapResult& result);

}  // namespace support
