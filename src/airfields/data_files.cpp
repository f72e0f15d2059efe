#include "airfields/data_files.h"

#include <QFileInfo>

#include "airfields/aircraft_file.h"
#include "airfields/airfield_file.h"
#include "airfields/place_file.h"

namespace airfields {

namespace {

QString problemTitle(const QString& directory, const QString& name) {
    return QFileInfo::exists(common::findFileIgnoringCase(directory, name))
               ? QStringLiteral("Datei fehlerhaft")
               : QStringLiteral("Datei fehlt");
}

void reportProblem(platform::Dialogs& dialogs, const QString& directory, const QString& name,
                   const QString& message) {
    if (!message.isEmpty()) {
        dialogs.message(message, problemTitle(directory, name), platform::MB_EXCLAMATION);
    }
}

}  // namespace

StartupOutcome loadStartupData(const QString& directory, StartupData& data,
                               platform::Dialogs& dialogs) {
    const common::FileLoad<QString> variation = loadVariationFile(directory);
    data.variationText = variation.value;
    reportProblem(dialogs, directory, VARIATION_FILE, variation.message);

    const common::FileLoad<AircraftData> aircraft = loadAircraftFile(directory);
    data.aircraft = aircraft.value;
    reportProblem(dialogs, directory, AIRCRAFT_FILE, aircraft.message);

    const common::FileLoad<AirfieldList> database =
        loadAirfieldFile(common::findFileIgnoringCase(directory, AIRFIELD_FILE));
    if (!database.ok) {
        const platform::Answer answer = dialogs.message(
            database.message +
                QStringLiteral(" Soll das Programm mit einer leeren Flugplatzliste beginnen? "
                               "Mit \"Nein\" wird es beendet."),
            problemTitle(directory, AIRFIELD_FILE), platform::MB_YES_NO_STOP);
        if (answer != platform::Answer::Yes) {
            return StartupOutcome::EndProgram;
        }
    }
    data.lists.airfieldList = database.value;

    const common::FileLoad<PlaceList> places =
        loadPlaceFile(common::findFileIgnoringCase(directory, PLACE_FILE));
    data.lists.placeList = places.value;
    reportProblem(dialogs, directory, PLACE_FILE, places.message);

    return StartupOutcome::Ready;
}

common::FileSave saveAirfieldDatabase(const QString& directory, const QStringList& airfieldList,
                                      platform::Dialogs& dialogs) {
    const QString path = common::findFileIgnoringCase(directory, AIRFIELD_FILE);
    common::FileSave saved;
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isReadable()) {
        saved.ok = false;
        saved.message =
            QStringLiteral(
                "Die Datei \"%1\" kann nicht gelesen werden und wird darum nicht "
                "überschrieben; die Änderungen an den Flugplätzen sind nicht gespeichert.")
                .arg(common::displayName(path));
    } else {
        saved = saveAirfieldFile(path, airfieldList);
    }
    if (!saved.ok) {
        dialogs.message(saved.message, QStringLiteral("Speichern"), platform::MB_STOP);
    }
    return saved;
}

}  // namespace airfields
