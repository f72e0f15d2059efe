#include "common/file_backup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace common {

namespace {

// The run's marks, by absolute path. Kept here rather than in a state group
// because every write of the program passes through writeTextLines() and
// must see them, whichever window asks for the write.
QSet<QString>& marks() {
    static QSet<QString> marked;
    return marked;
}

QString keyOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

void keepBeforeFirstWrite(const QString& path) {
    marks().insert(keyOf(path));
}

bool keptBeforeFirstWrite(const QString& path) {
    return marks().contains(keyOf(path));
}

QString backupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

QString keepMarkedFile(const QString& path) {
    const QString key = keyOf(path);
    if (!marks().contains(key)) {
        return QString();
    }
    const QFileInfo old(path);
    if (!old.exists()) {
        // Gone since it was read: nothing left to keep.
        marks().remove(key);
        return QString();
    }
    const QString name = QFileInfo(backupPath(path)).fileName();
    QFile source(path);
    if (!old.isFile() || !source.open(QIODevice::ReadOnly)) {
        return QStringLiteral(
                   "die bisherige Datei kann nicht gelesen und darum nicht als \"%1\" "
                   "aufbewahrt werden")
            .arg(name);
    }
    const QByteArray bytes = source.readAll();
    QSaveFile copy(backupPath(path));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        return QStringLiteral("die bisherige Datei konnte nicht als \"%1\" aufbewahrt werden")
            .arg(name);
    }
    marks().remove(key);
    return QString();
}

void forgetMarkedFiles() {
    marks().clear();
}

}  // namespace common
