#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

#include "common/file_state.h"

namespace common {

// A file whose loader met lines it did not understand is kept before the
// program first writes over it: the old file is copied to "<name>.bak"
// beside it, once per run. A ".bak" from an earlier run (perhaps the only
// copy of records dropped then) is never replaced: it is first renamed to
// "<name>.bak-<date>-<time>" of when it was made. And what every data
// file held when the run read it or last wrote it is remembered, so that a
// version another writer left meanwhile is kept before the file is written
// over (text_file.h). The run owns these and hands them to every write of a
// data file.
class FilesToKeep {
  public:
    // Marks the file so that the next write over it keeps the old file first.
    void add(const QString& path);

    // Whether the file is marked and not yet kept.
    bool contains(const QString& path) const;

    // Called before every write: when the file is marked, copies it to its
    // ".bak" (through QSaveFile) and clears the mark. Returns an empty text
    // on success, otherwise the German reason why the copy failed; the mark
    // then stays and the caller must not write. An older ".bak" that holds
    // something else is renamed first; its new bare name is put in
    // `olderBackup` (empty when there was none to keep).
    QString keepBeforeWrite(const QString& path, QString& olderBackup);

    // The file as the run read it or last wrote it (names matched without
    // regard to letter case, as data files are); nothing before either.
    void remember(const QString& path, const FileState& state);
    std::optional<FileState> remembered(const QString& path) const;

  private:
    QSet<QString> paths_;  // absolute
    QHash<QString, FileState> seen_;
};

// "<path>.bak".
QString backupPath(const QString& path);

// `path`, or the first of "path-2", "path-3" ... that is free: a name for a
// new file that never stands in the place of another.
QString freePath(const QString& path);

}  // namespace common
