/*
 * Carries out what the user asks of the airspace data and reports the outcome in German.
 * loadAirspace() fills the state that the others then change: enterAltitude() its settings,
 * importAirspaceFileAsked() its data. Both work on the data directory through the file functions
 * and speak through the dialogs passed in. Their result tells the caller whether something
 * changed.
 */
#include "airspace/airspace_questions.h"

#include <QFileInfo>

#include "common/quoted.h"
#include "common/text_file.h"

namespace airspace {

namespace {

const QString ALTITUDE_TITLE = QStringLiteral("Flughöhe");

using common::quoted;

}  // namespace

QString importSummary(const AirspaceImport& imported, const QString& sourcePath) {
    // One arg() call fills all three places at once, so a "%1" within a file name stays as it is.
    // A count of 1 gives "1 Luftraum", 3 gives "3 Lufträume".
    return QStringLiteral("%1 aus %2 gelesen, im Datenordner unter %3.")
        .arg(imported.airspaceCount == 1
                 ? QStringLiteral("1 Luftraum")
                 : QStringLiteral("%1 Lufträume").arg(imported.airspaceCount),
             quoted(common::displayName(sourcePath)),
             quoted(AIRSPACE_FOLDER + QLatin1Char('/') + common::displayName(imported.target)));
}

QString loadAirspace(AirspaceState& state, const QString& dataDirectory) {
    state.data = loadAirspaceFolder(dataDirectory);
    const common::FileLoad<AirspaceSettings> settings = readAirspaceSettings(dataDirectory);
    // Taken even when there is a message: a value that was not understood has its default in here.
    state.settings = settings.value;
    QStringList messages = state.data.messages;
    if (!settings.message.isEmpty()) {
        messages << settings.message;
    }
    return messages.join(QStringLiteral("\n\n"));
}

bool enterAltitude(AirspaceSettings& settings, const QString& dataDirectory, const QString& typed,
                   platform::Dialogs& dialogs) {
    const std::optional<int> feet = parseAltitude(typed);
    if (!feet) {
        dialogs.message(QStringLiteral("Die Flughöhe %1 ist keine ganze Zahl von 0 bis %2 ft "
                                       "MSL. Die Flughöhe bleibt %3 ft MSL.")
                            .arg(quoted(typed.trimmed()))
                            .arg(MAXIMUM_ALTITUDE_FEET)
                            .arg(settings.altitudeFeet),
                        ALTITUDE_TITLE, platform::MB_EXCLAMATION);
        return false;
    }
    // Typing 2500 when 2500 is set neither writes the file nor shows a message.
    if (*feet == settings.altitudeFeet) {
        return false;
    }
    settings.altitudeFeet = *feet;
    // A setting that cannot be kept still holds for this run.
    const common::FileSave saved = saveAltitude(dataDirectory, *feet);
    // A message can come with a successful save too; the icon tells the two apart.
    if (!saved.message.isEmpty()) {
        dialogs.message(saved.message, ALTITUDE_TITLE,
                        saved.ok ? platform::MB_EXCLAMATION : platform::MB_STOP);
    }
    // True even when saving failed, since the altitude of this run has changed.
    return true;
}

bool importAirspaceFileAsked(AirspaceState& state, const QString& dataDirectory,
                             const QString& path, platform::Dialogs& dialogs) {
    const QString name = common::displayName(path);
    QString question = QStringLiteral(
                           "Die Datei %1 als Luftraumdatei in den Ordner %2 des Datenordners "
                           "übernehmen?")
                           .arg(quoted(name), quoted(AIRSPACE_FOLDER));
    const QString folder = common::findFileIgnoringCase(dataDirectory, AIRSPACE_FOLDER);
    // This lookup only words the question; nothing is written before the answer.
    if (QFileInfo::exists(common::findFileIgnoringCase(folder, QFileInfo(path).fileName()))) {
        question += QStringLiteral(" Die Datei dieses Namens dort wird als %1 aufbewahrt.")
                        .arg(quoted(QFileInfo(path).fileName() + QStringLiteral(".bak")));
    }
    // Any answer but Yes ends here, with folder and state untouched.
    if (dialogs.message(question, AIRSPACE_TITLE, platform::MB_YES_NO | platform::MB_SAFE_NO) !=
        platform::Answer::Yes) {
        return false;
    }
    const AirspaceImport imported = importAirspaceFile(dataDirectory, path);
    // The messages hold the reason here, and the state keeps the data it had.
    if (!imported.ok) {
        dialogs.message(imported.messages.join(QStringLiteral("\n\n")), AIRSPACE_TITLE,
                        platform::MB_STOP);
        return false;
    }
    QStringList shown{importSummary(imported, path)};
    shown << imported.messages;
    dialogs.message(shown.join(QStringLiteral("\n\n")), AIRSPACE_TITLE, platform::MB_OK);
    // The other files of the folder were named at start already.
    state.data = loadAirspaceFolder(dataDirectory);
    // Only the data was replaced, not the settings. What the second reading complained of stays in
    // state.data.messages and is not shown here.
    return true;
}

}  // namespace airspace
