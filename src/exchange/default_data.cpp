/*
 * Finds out whether the default airfields and places still have to be merged into a pilot's data,
 * then plans and carries out that merge. A set of default data is known by a digest of its two
 * files, and the data directory remembers one digest merged and one declined.
 * defaultDataAwaitsMerge() compares the installed set with both, planDefaultDataMerge() works out
 * the changes without touching the lists, and finishDefaultDataMerge() applies and writes them.
 * The digest travels inside the plan and is recorded last, so an unfinished merge is not taken for
 * a done one.
 */
#include "exchange/default_data.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"

namespace exchange {

namespace {

// An unopened file and an empty one both give an empty array, so callers that must tell them apart
// check isFile() first.
QByteArray bytesOf(const QString& path) {
    QFile file;
    if (!common::openRegularFile(path, file)) {
        return QByteArray();
    }
    return file.readAll();
}

QString fileIn(const QString& directory, const QString& name) {
    return common::findFileIgnoringCase(directory, name);
}

}  // namespace

QString defaultDataStand(const QString& defaultDirectory) {
    const QString airfieldPath = fileIn(defaultDirectory, airfields::AIRFIELD_FILE);
    if (!QFileInfo(airfieldPath).isFile()) {
        return QString();
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // The airfield file goes in first, then the place file, into one running digest; swapping them
    // would change every stand already recorded. A missing place file adds no bytes.
    digest.addData(bytesOf(airfieldPath));
    digest.addData(bytesOf(fileIn(defaultDirectory, airfields::PLACE_FILE)));
    // The first 16 hex digits, 8 bytes of the digest, are enough to tell one set from another and
    // keep the line short.
    return QString::fromLatin1(digest.result().toHex().left(16));
}

QString mergedDefaultDataStand(const QString& dataDirectory) {
    const common::FileLoad<QStringList> read =
        common::readTextLines(fileIn(dataDirectory, MERGED_DEFAULTS_FILE));
    // value(0) gives an empty string when the file has no lines, so an empty file reads like an
    // unreadable one: nothing merged yet.
    return read.ok ? read.value.value(0).trimmed() : QString();
}

common::FileSave recordMergedDefaultData(const QString& dataDirectory, const QString& stand,
                                         common::FilesToKeep& toKeep) {
    // The file is written with this one line only, which drops a stand declined earlier.
    return common::writeTextLines(fileIn(dataDirectory, MERGED_DEFAULTS_FILE), {stand}, toKeep);
}

QString declinedDefaultDataStand(const QString& dataDirectory) {
    const common::FileLoad<QStringList> read =
        common::readTextLines(fileIn(dataDirectory, MERGED_DEFAULTS_FILE));
    return read.ok ? read.value.value(1).trimmed() : QString();
}

common::FileSave recordDeclinedDefaultData(const QString& dataDirectory, const QString& stand,
                                           common::FilesToKeep& toKeep) {
    // The merged stand is read back before the file is rewritten, otherwise "Nein" would erase it.
    // When none was recorded the first line stays empty, so that the declined stand still lands on
    // the second.
    return common::writeTextLines(fileIn(dataDirectory, MERGED_DEFAULTS_FILE),
                                  {mergedDefaultDataStand(dataDirectory), stand}, toKeep);
}

bool defaultDataAwaitsMerge(const QString& dataDirectory, const QString& defaultDirectory,
                            common::FilesToKeep& toKeep) {
    // The program run in the folder of its own default data has nothing to
    // merge, and nothing is written there.
    const QString own = QFileInfo(dataDirectory).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; without the isEmpty() check two
    // missing folders would count as the same one.
    if (!own.isEmpty() && own == QFileInfo(defaultDirectory).canonicalFilePath()) {
        return false;
    }
    const QString stand = defaultDataStand(defaultDirectory);
    if (stand.isEmpty() || stand == mergedDefaultDataStand(dataDirectory) ||
        stand == declinedDefaultDataStand(dataDirectory)) {
        return false;
    }
    // The pilot's file has to exist: bytesOf() gives nothing for a missing file, which would
    // otherwise equal an empty or missing default.
    const auto same = [&](const QString& name) {
        const QString own = fileIn(dataDirectory, name);
        return QFileInfo(own).isFile() && bytesOf(own) == bytesOf(fileIn(defaultDirectory, name));
    };
    if (same(airfields::AIRFIELD_FILE) && same(airfields::PLACE_FILE)) {
        // Should the record fail, the same is found and recorded next time.
        static_cast<void>(recordMergedDefaultData(dataDirectory, stand, toKeep));
        return false;
    }
    return true;
}

common::FileLoad<DefaultDataMerge> planDefaultDataMerge(const airfields::AirfieldStore& database,
                                                        const QStringList& placeList,
                                                        const QString& defaultDirectory) {
    common::FileLoad<DefaultDataMerge> result;
    const common::FileLoad<airfields::AirfieldStore> airfieldDefaults =
        airfields::loadAirfieldFile(fileIn(defaultDirectory, airfields::AIRFIELD_FILE));
    if (!airfieldDefaults.ok) {
        result.ok = false;
        // The loader's own message is appended, so the pilot also sees the reason.
        result.message = QStringLiteral("Die mitgelieferten Daten wurden nicht gefunden: ") +
                         airfieldDefaults.message;
        return result;
    }
    // Without the default places the airfields still come.
    const common::FileLoad<airfields::PlaceList> placeDefaults =
        airfields::loadPlaceFile(fileIn(defaultDirectory, airfields::PLACE_FILE));
    DefaultDataMerge& merge = result.value;
    merge.source = mergeSourceOfDefaults(airfieldDefaults.value, placeDefaults.value);
    // Places are taken without a separate question, unlike with a CUP file, hence the fixed true.
    merge.plan = planMerge(database, placeList, merge.source, true);
    merge.stand = defaultDataStand(defaultDirectory);
    return result;
}

common::FileSave finishDefaultDataMerge(airfields::PlaceLists& lists, const QString& dataDirectory,
                                        const DefaultDataMerge& merge,
                                        common::FilesToKeep& toKeep) {
    // The lists are changed first because saveMerged() writes from them; `undo` holds what is
    // needed to take that back if the write fails.
    const MergeUndo undo = applyMerge(lists, merge.plan);
    const common::FileSave saved = saveMerged(dataDirectory, lists, merge.plan, toKeep);
    if (!saved.ok) {
        undoMerge(lists, undo);
        return saved;
    }
    // By now lists and files hold the merge. If only this record fails, its failure is returned
    // but the merge stays, and the stand still counts as not merged at the next comparison.
    return recordMergedDefaultData(dataDirectory, merge.stand, toKeep);
}

}  // namespace exchange
