#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/text_file.h"
#include "platform/dialogs.h"

namespace airfields {

// When a write of a data file happens: while the program runs on, or as it
// ends ("ENDE"), which waits until nothing is left unsaved.
enum class SaveMoment { DuringRun, AtEnd };

// What became of data the program was to keep.
enum class SaveOutcome {
    // The data file holds them, or there was nothing to keep.
    Done,
    // Written to a file the user picked ("Anderswo speichern…").
    Elsewhere,
    // Let go by the user ("Änderungen verwerfen").
    Discarded,
    // Nothing decided: the question was closed (Escape, the close button).
    // The data stay in the program; "ENDE" does not end.
    Open,
};

// The buttons of the question after a failed write, in this order;
// "Wiederholen" is the default.
inline const QStringList SAVE_CHOICES = {QStringLiteral("Wiederholen"),
                                         QString::fromUtf8("Anderswo speichern…"),
                                         QString::fromUtf8("Änderungen verwerfen")};

// Writes the lines of a data file of the run (through the file layer's
// safe write, with the run's `toKeep`) and tells the user what there is to
// tell, in boxes titled "Speichern" (settleSave()). Lines left open are
// kept in `toKeep` for "ENDE" (FilesToKeep::keepUnsaved()). Returns what
// the last write of the data file itself gave; `outcome`, when given,
// receives what became of the lines.
common::FileSave saveDataFile(platform::Dialogs& dialogs, const QString& path,
                              const QStringList& lines, common::FilesToKeep& toKeep,
                              SaveMoment moment = SaveMoment::DuringRun,
                              SaveOutcome* outcome = nullptr);

// What follows a write already made to `path` with the outcome `saved`:
// - another writer had changed the file (or an older backup was kept): the
//   message naming the files;
// - the file cannot be written: the reason, and the choice of
//   "Wiederholen" (`writeAgain`, after the user freed some room, say),
//   "Anderswo speichern…" (a file dialog; `writeElsewhere` writes the same
//   content there with the file's own writer) and "Änderungen verwerfen".
//   Until one of them has worked the question comes back; closing it
//   decides nothing (SaveOutcome::Open).
// `saved` ends as the last write of the data file gave.
SaveOutcome settleSave(platform::Dialogs& dialogs, const QString& path, common::FileSave& saved,
                       const std::function<common::FileSave()>& writeAgain,
                       const common::WriteTo& writeElsewhere, SaveMoment moment);

}  // namespace airfields
