#include "common/file_backup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/text_file.h"

namespace common {

namespace {

QString keyOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

QString keyIgnoringCase(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + info.fileName().toLower();
}

}  // namespace

void FilesToKeep::remember(const QString& path, const FileState& state) {
    seen_.insert(keyIgnoringCase(path), state);
}

std::optional<FileState> FilesToKeep::remembered(const QString& path) const {
    const auto found = seen_.constFind(keyIgnoringCase(path));
    if (found == seen_.cend()) {
        return std::nullopt;
    }
    return *found;
}

void FilesToKeep::add(const QString& path) {
    paths_.insert(keyOf(path));
}

void FilesToKeep::keepUnsaved(const QString& path, const QStringList& lines) {
    unsaved_.insert(keyOf(path), lines);
}

void FilesToKeep::forgetUnsaved(const QString& path) {
    unsaved_.remove(keyOf(path));
}

bool FilesToKeep::contains(const QString& path) const {
    return paths_.contains(keyOf(path));
}

QString freePath(const QString& path) {
    QString free = path;
    for (int n = 2; QFileInfo::exists(free) || QFileInfo(free).isSymLink(); ++n) {
        free = path + QStringLiteral("-%1").arg(n);
    }
    return free;
}

QString backupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

QString FilesToKeep::keepBeforeWrite(const QString& path, QString& olderBackup) {
    olderBackup.clear();
    const QString key = keyOf(path);
    if (!paths_.contains(key)) {
        return QString();
    }
    const QFileInfo old(path);
    if (!old.exists()) {
        // Gone since it was read: nothing left to keep.
        paths_.remove(key);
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
    const QFileInfo older(backupPath(path));
    // Only a regular file is moved aside; a folder or anything else in the
    // place of the copy refuses the write below, as it always did.
    if (older.isFile() && !older.isSymLink()) {
        QFile kept(older.filePath());
        if (older.size() == bytes.size() && kept.open(QIODevice::ReadOnly) &&
            kept.readAll() == bytes) {
            // Kept already, by an earlier run that found the same file.
            paths_.remove(key);
            return QString();
        }
        kept.close();
        const QString dated =
            freePath(older.filePath() + QLatin1Char('-') +
                     older.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        if (!QFile::rename(older.filePath(), dated)) {
            return QStringLiteral(
                       "die ältere Sicherung \"%1\" kann nicht umbenannt werden, und sie wird "
                       "nicht ersetzt")
                .arg(name);
        }
        olderBackup = QFileInfo(dated).fileName();
    }
    QSaveFile copy(backupPath(path));
    if (!openForSafeWrite(copy) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        return QStringLiteral("die bisherige Datei konnte nicht als \"%1\" aufbewahrt werden")
            .arg(name);
    }
    paths_.remove(key);
    return QString();
}

}  // namespace common
