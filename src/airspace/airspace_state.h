#pragma once

#include "airspace/airspace_files.h"

namespace airspace {

// The airspace of a run: what the folder held at start (or after an
// import) and the settings of "einstellungen.ini", the planned altitude
// as the overview last took it.
struct AirspaceState {
    AirspaceData data;
    AirspaceSettings settings;
};

}  // namespace airspace
