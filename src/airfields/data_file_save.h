#pragma once

#include <QString>
#include <QStringList>

#include "common/text_file.h"
#include "platform/dialogs.h"

namespace airfields {

// When a write of a data file happens: while the program runs on, or as it
// ends ("ENDE"), which then follows whatever the user answers.
enum class SaveMoment { DuringRun, AtEnd };

// Writes the lines of a data file of the run (through the file layer's
// safe write, with the run's `toKeep`) and tells the user what there is to
// tell, in boxes titled "Speichern":
// - another writer had changed the file: its version was kept beside it,
//   and one message names both files;
// - the file cannot be written: the reason, and the offer to write the
//   content to a dated file in the home directory instead. "Ja" (and
//   Return, Escape and the close button, the safe answer) writes it and
//   names it; "Nein" lets the content go.
// Returns what the write of the data file itself gave.
common::FileSave saveDataFile(platform::Dialogs& dialogs, const QString& path,
                              const QStringList& lines, common::FilesToKeep& toKeep,
                              SaveMoment moment = SaveMoment::DuringRun);

// What saveDataFile() tells, for a write already made to `path` with
// the outcome `saved`; `writeCopy` writes the same content to the path it is
// given (the file's own writer), for the copy in the home directory.
void tellSaveOutcome(platform::Dialogs& dialogs, const QString& path, const common::FileSave& saved,
                     const common::WriteTo& writeCopy, SaveMoment moment);

}  // namespace airfields
