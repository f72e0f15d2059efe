#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/dialogs.h"

namespace start {

// The file in the data directory that says a program works with its data.
inline const QString LOCK_FILE = QStringLiteral("zirkavo.lock");

// An advisory lock on the open data directory itself: it needs no file of
// its own, so it holds on a full disk and on a read-only medium too, and
// the system lets go of it when the program ends, however it ends. It says
// nothing about who holds it; the lock file does.
class FolderLock {
  public:
    enum class Taken { Held, HeldByAnother, NotPossible };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // NotPossible where the folder cannot be opened or its file system
    // takes no such lock.
    Taken take(const QString& directory);
    bool isHeld() const { return descriptor_ >= 0; }

  private:
    int descriptor_ = -1;
};

// What taking the data directory for a run gave.
struct DataDirectoryClaim {
    // Another program runs with these data (or the user did not take over a
    // lock of another computer); what there was to say was said, and the
    // caller ends without touching a file.
    bool refused = false;
    // The folder does not exist yet: nothing could be held. A first start
    // claims it again once it has made it.
    bool noFolder = false;
    // Held for the run, let go when destroyed. Empty where no lock file can
    // be made (a full disk, a read-only folder); the folder lock holds then.
    std::unique_ptr<QLockFile> lock;
    FolderLock folder;
    // Where neither could be taken: that a second program on these data
    // would not be kept out. The run goes on.
    QString warning;

    bool held() const { return lock != nullptr || folder.isHeld(); }
};

// Takes the data directory for one run: the windows, and every option of
// the command line that writes data files. A second program on the same
// data would write over what this one keeps, and the other way round.
// - A program of this computer that holds the data refuses, with a message
//   naming it and its process.
// - A lock file that names no live process of this computer (a crash, a
//   power cut, 0 bytes, garbage) is taken over.
// - A lock file written on another computer (a data folder synchronised
//   while ZIRKAVO ran there) is explained with that computer, its process
//   and its age; the windows ask whether to take it over ("Nein" is the
//   default), the command line refuses with the same explanation.
DataDirectoryClaim claimDataDirectory(const QString& directory, platform::Dialogs& dialogs);

// The same without a window: a refusal's message is put in refusalMessage;
// a lock of another computer is refused.
DataDirectoryClaim claimDataDirectory(const QString& directory, QString& refusalMessage);

}  // namespace start
