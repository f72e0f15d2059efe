#pragma once

#include <QSet>
#include <QString>

namespace common {

// A file whose loader met lines it did not understand is kept before the
// program first writes over it: the old file is copied to "<name>.bak"
// beside it (replacing an older copy), once per run. The run owns the list
// of such files and hands it to every write of a data file.
class FilesToKeep {
  public:
    // Marks the file so that the next write over it keeps the old file first.
    void add(const QString& path);

    // Whether the file is marked and not yet kept.
    bool contains(const QString& path) const;

    // Called before every write: when the file is marked, copies it to its
    // ".bak" (through QSaveFile) and clears the mark. Returns an empty text
    // on success, otherwise the German reason why the copy failed; the mark
    // then stays and the caller must not write.
    QString keepBeforeWrite(const QString& path);

  private:
    QSet<QString> paths_;  // absolute
};

// "<path>.bak".
QString backupPath(const QString& path);

}  // namespace common
