#pragma once

#include <QString>

namespace common {

// A file whose loader met lines it did not understand is kept before the
// program first writes over it: the old file is copied to "<name>.bak"
// beside it (replacing an older copy), once per run.

// Marks the file so that the next write over it keeps the old file first.
void keepBeforeFirstWrite(const QString& path);

// Whether the file is marked and not yet kept.
bool keptBeforeFirstWrite(const QString& path);

// "<path>.bak".
QString backupPath(const QString& path);

// Called before every write: when the file is marked, copies it to its
// ".bak" (through QSaveFile) and clears the mark. Returns an empty text on
// success, otherwise the German reason why the copy failed; the mark then
// stays and the caller must not write.
QString keepMarkedFile(const QString& path);

// Forgets every mark (a new run, for tests).
void forgetMarkedFiles();

}  // namespace common
