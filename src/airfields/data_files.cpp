#include "airfields/data_files.h"

#include <QFileInfo>

#include "airfields/aircraft_file.h"
#include "airfields/airfield_file.h"
#include "airfields/data_file_save.h"
#include "airfields/place_file.h"

namespace airfields {

namespace {

// Missing, read with faults, or only in another encoding than the one the
// program writes.
template <typename T>
QString problemTitle(const QString& directory, const QString& name,
                     const common::FileLoad<T>& load) {
    if (!QFileInfo::exists(common::findFileIgnoringCase(directory, name))) {
        return QStringLiteral("Datei fehlt");
    }
    if (!load.ok || !load.understood) {
        return QStringLiteral("Datei fehlerhaft");
    }
    return QStringLiteral("Anderer Zeichensatz");
}

// A file read with faults is kept before its first write, as its message
// says; and what every file held is remembered, so that a version another
// writer leaves meanwhile is kept too.
template <typename T>
void keepWhenFaulty(StartupData& data, const QString& path, const common::FileLoad<T>& load) {
    if (!load.understood) {
        data.filesToKeep.add(path);
    }
    data.filesToKeep.remember(path, load.seen);
}

template <typename T>
void reportProblem(platform::Dialogs& dialogs, const QString& directory, const QString& name,
                   const common::FileLoad<T>& load) {
    if (!load.message.isEmpty()) {
        dialogs.message(load.message, problemTitle(directory, name, load),
                        platform::MB_EXCLAMATION);
    }
}

// The airfields whose name stands on more than one record, each named once
// with how often: a file joined twice, or an import made again. The records
// are all kept; the user decides which to change or delete. Records of one
// name stand together in the store's order.
QString duplicatesNote(const QString& path, const AirfieldStore& store) {
    constexpr int NAMED = 20;
    QStringList named;
    int more = 0;
    for (const AirfieldStore::NameRun& run : store.repeatedNames()) {
        if (named.size() < NAMED) {
            named << QStringLiteral("%1 (%2-mal)")
                         .arg(store.name(run.first).trimmed())
                         .arg(run.count);
        } else {
            ++more;
        }
    }
    if (named.isEmpty()) {
        return QString();
    }
    QString list = named.join(QStringLiteral(", "));
    if (more > 0) {
        list += QStringLiteral(" und %1 weitere").arg(more);
    }
    return QStringLiteral(
               "In der Datei \"%1\" stehen diese Flugplätze mehrfach: %2. Alle Einträge "
               "bleiben erhalten; die überzähligen lassen sich im Informationsfenster ändern "
               "oder löschen.")
        .arg(common::displayName(path), list);
}

}  // namespace

StartupOutcome loadStartupData(const QString& directory, StartupData& data,
                               platform::Dialogs& dialogs) {
    const common::FileLoad<QString> variation =
        loadVariationFile(directory, &data.variationFileFaulty);
    data.variationText = variation.value;
    keepWhenFaulty(data, common::findFileIgnoringCase(directory, VARIATION_FILE), variation);
    reportProblem(dialogs, directory, VARIATION_FILE, variation);

    const common::FileLoad<AircraftData> aircraft = loadAircraftFile(directory);
    data.aircraft = aircraft.value;
    keepWhenFaulty(data, common::findFileIgnoringCase(directory, AIRCRAFT_FILE), aircraft);
    reportProblem(dialogs, directory, AIRCRAFT_FILE, aircraft);

    const QString databasePath = common::findFileIgnoringCase(directory, AIRFIELD_FILE);
    common::FileLoad<AirfieldStore> database = loadAirfieldFile(databasePath);
    if (!database.ok) {
        const platform::Answer answer = dialogs.message(
            database.message +
                QStringLiteral(" Soll das Programm mit einer leeren Flugplatzliste beginnen? "
                               "Mit \"Nein\" wird es beendet."),
            problemTitle(directory, AIRFIELD_FILE, database), platform::MB_YES_NO_STOP);
        if (answer != platform::Answer::Yes) {
            return StartupOutcome::EndProgram;
        }
    } else {
        reportProblem(dialogs, directory, AIRFIELD_FILE, database);
        const QString duplicates = duplicatesNote(databasePath, database.value);
        if (!duplicates.isEmpty()) {
            dialogs.message(duplicates, QStringLiteral("Doppelte Flugplätze"),
                            platform::MB_EXCLAMATION);
        }
    }
    data.lists.airfieldList = std::move(database.value);
    keepWhenFaulty(data, databasePath, database);

    const QString placesPath = common::findFileIgnoringCase(directory, PLACE_FILE);
    const common::FileLoad<PlaceList> places = loadPlaceFile(placesPath);
    data.lists.placeList = places.value;
    keepWhenFaulty(data, placesPath, places);
    reportProblem(dialogs, directory, PLACE_FILE, places);

    return StartupOutcome::Ready;
}

common::FileSave saveAirfieldDatabase(const QString& directory, AirfieldStore& airfieldList,
                                      common::FilesToKeep& toKeep, platform::Dialogs& dialogs,
                                      SaveMoment moment, SaveOutcome* outcome) {
    const QString path = common::findFileIgnoringCase(directory, AIRFIELD_FILE);
    const auto write = [&]() {
        common::FileSave saved;
        const QFileInfo existing(path);
        // What could not be read at start (a folder, a pipe, a file without
        // read rights in its place) was never loaded and stays as it is.
        if (existing.exists() && (!existing.isFile() || !existing.isReadable())) {
            saved.ok = false;
            saved.message = QStringLiteral(
                                "Die Datei \"%1\" kann nicht gelesen werden und wird darum nicht "
                                "überschrieben; die Änderungen an den Flugplätzen sind dort "
                                "nicht gespeichert.")
                                .arg(common::displayName(path));
            return saved;
        }
        saved = saveAirfieldFile(path, airfieldList, toKeep);
        if (saved.ok) {
            airfieldList.noteSaved(path);
        }
        return saved;
    };
    common::FileSave saved = write();
    const std::optional<common::FileState> read = toKeep.remembered(path);
    const bool nothingRead = !read || !read->stamp.exists || read->stamp.size < 0;
    SaveOutcome settled = SaveOutcome::Done;
    if (saved.ok || !airfieldList.isEmpty() || !nothingRead) {
        settled = settleSave(
            dialogs, path, saved, write,
            [&airfieldList](const QString& elsewhere) {
                common::FilesToKeep none;
                return saveAirfieldFile(elsewhere, airfieldList, none);
            },
            moment);
    }
    if (outcome != nullptr) {
        *outcome = settled;
    }
    return saved;
}

bool saveAtEnd(const QString& directory, AirfieldStore& airfieldList, common::FilesToKeep& toKeep,
               platform::Dialogs& dialogs) {
    SaveOutcome outcome = SaveOutcome::Done;
    static_cast<void>(saveAirfieldDatabase(directory, airfieldList, toKeep, dialogs,
                                           SaveMoment::AtEnd, &outcome));
    if (outcome == SaveOutcome::Open) {
        return false;
    }
    // A copy: each write takes its file off the list.
    const QMap<QString, QStringList> unsaved = toKeep.unsaved();
    for (auto file = unsaved.cbegin(); file != unsaved.cend(); ++file) {
        static_cast<void>(
            saveDataFile(dialogs, file.key(), file.value(), toKeep, SaveMoment::AtEnd, &outcome));
        if (outcome == SaveOutcome::Open) {
            return false;
        }
    }
    return true;
}

}  // namespace airfields
