#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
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

    // The lines of a data file whose write failed and that the user has
    // neither saved elsewhere nor let go (the question closed without a
    // choice): they stay in the program, and "ENDE" writes them again. A
    // later write of the file, or the user's choice, forgets them.
    void keepUnsaved(const QString& path, const QStringList& lines);
    void forgetUnsaved(const QString& path);
    // Path by path, as they were given.
    const QMap<QString, QStringList>& unsaved() const { return unsaved_; }

  private:
    QSet<QString> paths_;  // absolute
    QHash<QString, FileState> seen_;
    QMap<QString, QStringList> unsaved_;  // absolute
};

// "<path>.bak".
QString backupPath(const QString& path);

// `path`, or the first of "path-2", "path-3" ... that is free: a name for a
// new file that never stands in the place of another.
QString freePath(const QString& path);

}  // namespace common
