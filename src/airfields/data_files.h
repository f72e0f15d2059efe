#pragma once

#include <QString>
#include <QStringList>

#include "airfields/aircraft_file.h"
#include "airfields/data_file_save.h"
#include "airfields/place_lists.h"
#include "common/text_file.h"
#include "platform/dialogs.h"

namespace airfields {

enum class [[nodiscard]] StartupOutcome{Ready, EndProgram};

// What the start-up files hold, or their defaults, and those of them that
// were read with faults: they are kept before they are first written over.
struct StartupData {
    QString variationText = QStringLiteral("0");
    // "variat.dat" held no variation: "auto" stands in for it, and the
    // file is kept as it was when the run writes over it.
    bool variationFileFaulty = false;
    AircraftData aircraft;
    PlaceLists lists;
    common::FilesToKeep filesToKeep;
};

// The main window's load step for the data files, in their fixed order:
// "variat.dat", "flugzeug.dat", "flughafn.dat", "orte.dat", all from the
// data directory (names matched without regard to letter case).
// A missing or faulty file, or one in another encoding, is named in a
// message box and its defaults (or what could be read) are used; no file is
// created here. Without a readable "flughafn.dat" the user
// chooses between an empty airfield list (Ready) and ending (EndProgram).
StartupOutcome loadStartupData(const QString& directory, StartupData& data,
                               platform::Dialogs& dialogs);

// "ENDE" and every kept change: writes the airfield store to
// "flughafn.dat" and notes the file in the store; what there is to tell is
// told as settleSave() tells it (data_file_save.h): another writer's
// version kept beside it, or a failure with the choice of writing again,
// elsewhere, or letting the changes go. An existing file that cannot be
// read is never replaced: the program could not have loaded what it holds.
// A file read with faults is kept first (`toKeep`). An empty store where no
// file was read (none there, or none readable) holds nothing to keep: its
// failure is not asked about. `outcome`, when given, receives what became
// of the data.
common::FileSave saveAirfieldDatabase(const QString& directory, AirfieldStore& airfieldList,
                                      common::FilesToKeep& toKeep, platform::Dialogs& dialogs,
                                      SaveMoment moment, SaveOutcome* outcome = nullptr);

// "ENDE": writes the airfield database, and the data files whose changes
// were left unsaved during the run (FilesToKeep::unsaved()), each until it
// is saved, saved elsewhere or let go. False while something is still open
// (a question closed without a choice): the program does not end then.
bool saveAtEnd(const QString& directory, AirfieldStore& airfieldList, common::FilesToKeep& toKeep,
               platform::Dialogs& dialogs);

}  // namespace airfields
