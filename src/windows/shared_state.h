#pragma once

#include <QString>

#include "airfields/place_lists.h"
#include "airfields/shown_airfield.h"
#include "airspace/airspace_state.h"
#include "common/file_backup.h"
#include "planning/flight_parameters.h"
#include "planning/route.h"
#include "printout/print_options.h"
#include "printout/wind_triangle_state.h"
#include "search/search_state.h"
#include "start/joke_state.h"

namespace windows {

// The one state every window of a run shares: the groups of the
// subsystems side by side. Windows get a reference to it and hand each core
// call the group it needs; nothing else keeps global values.
struct SharedState {
    // Where the data files live; they are addressed by bare name in it.
    QString dataDirectory = QStringLiteral(".");
    // Those read with faults at start, kept before they are first written.
    common::FilesToKeep filesToKeep;
    // A route file the program was started with: loaded once START has read
    // the data files, then forgotten.
    QString routeToOpen;
    // A CUP file the program was started with: offered for the database
    // once START has read the data files, then forgotten.
    QString cupFileToOffer;
    // The program's own default data, merged into the data directory when
    // it is newer than what was merged last; empty when there is none.
    QString defaultDataDirectory;

    airfields::PlaceLists lists;
    planning::RouteState routing;
    planning::FlightParameters flight;
    printout::PrintOptions print;
    airfields::ShownAirfield airfield;
    search::SearchState search;
    printout::WindTriangleState windTriangle;
    start::JokeState joke;
    airspace::AirspaceState airspace;
};

}  // namespace windows
