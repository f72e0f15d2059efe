#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/dialogs.h"

namespace start {

// The file in the data directory that says a program works with its data.
inline const QString LOCK_FILE = QStringLiteral("zirkavo.lock");

// What taking the data directory for a run gave.
struct DataDirectoryClaim {
    // Another program runs with these data; the message saying so was
    // shown, and the caller ends without touching a file.
    bool refused = false;
    // Held for the run, let go when destroyed. Empty when no lock file can
    // be made there (a read-only folder, where no data file can be
    // written either).
    std::unique_ptr<QLockFile> lock;
};

// Takes the data directory for one run: the windows, and every option of
// the command line that writes data files. A second program on the same
// data would write over what this one keeps, and the other way round. A
// lock left by a run that never let go (a crash, a power cut) is taken
// over; one held by a running program refuses, with a message naming it
// and its process.
DataDirectoryClaim claimDataDirectory(const QString& directory, platform::Dialogs& dialogs);

// The same without a window: a refusal's message is put in refusalMessage.
DataDirectoryClaim claimDataDirectory(const QString& directory, QString& refusalMessage);

}  // namespace start
