#pragma once

#include "app/shared_state.h"
#include "common/text_file.h"
#include "platform/dialogs.h"

namespace airfields {

enum class StartupOutcome { Ready, EndProgram };

// The main window's load step for the data files, in their fixed order:
// "variat.dat", "flugzeug.dat", "flughafn.dat", "orte.dat", all from
// state.dataDirectory (names matched without regard to letter case).
// A missing or faulty file is named in a message box and its defaults are
// used; no file is created here. Without a readable "flughafn.dat" the user
// chooses between an empty airfield list (Ready) and ending (EndProgram).
StartupOutcome loadStartupData(app::SharedState& state, platform::Dialogs& dialogs);

// "ENDE": writes state.airfieldList to "flughafn.dat". A failure is shown
// (naming the file) and returned, so that the caller can keep the program
// open rather than lose the changes. An existing file that cannot be read is
// never replaced: the program could not have loaded what it holds.
common::FileSave saveAirfieldDatabase(const app::SharedState& state, platform::Dialogs& dialogs);

}  // namespace airfields
