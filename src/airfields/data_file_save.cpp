#include "airfields/data_file_save.h"

#include <QDateTime>
#include <QDir>

namespace airfields {

namespace {

const QString SAVE_TITLE = QStringLiteral("Speichern");

QString ending(SaveMoment moment) {
    return moment == SaveMoment::AtEnd ? QStringLiteral(" Das Programm wird trotzdem beendet.")
                                       : QString();
}

// The offer to write the content to the home directory instead; true when
// the copy was written.
bool offerHomeCopy(platform::Dialogs& dialogs, const QString& path,
                   const common::WriteTo& writeCopy, const QString& failure, SaveMoment moment) {
    const QString copyPath = common::homeCopyPath(path, QDateTime::currentDateTime());
    const QString question =
        failure +
        QStringLiteral(
            "\n\nSollen die Daten stattdessen in die Datei \"%1\" in Ihrem "
            "persönlichen Ordner geschrieben werden? Von dort können Sie sie später "
            "als \"%2\" zurückkopieren.")
            .arg(QDir::toNativeSeparators(copyPath), common::displayName(path)) +
        (moment == SaveMoment::AtEnd ? QStringLiteral(" Danach wird das Programm beendet.")
                                     : QString());
    // Leaving the box any other way than with "Nein" keeps the data.
    if (dialogs.message(question, SAVE_TITLE, platform::MB_YES_NO_STOP | platform::MB_SAFE_YES) ==
        platform::Answer::No) {
        return false;
    }
    const common::HomeCopy copy = common::writeHomeCopy(copyPath, writeCopy);
    if (!copy.ok) {
        dialogs.message(copy.message +
                            QStringLiteral(" Die Daten konnten nirgends gespeichert werden.") +
                            ending(moment),
                        SAVE_TITLE, platform::MB_STOP);
        return false;
    }
    dialogs.message(QStringLiteral("Die Daten wurden in die Datei \"%1\" geschrieben.")
                        .arg(QDir::toNativeSeparators(copy.path)),
                    SAVE_TITLE, platform::MB_OK);
    return true;
}

}  // namespace

void tellSaveOutcome(platform::Dialogs& dialogs, const QString& path, const common::FileSave& saved,
                     const common::WriteTo& writeCopy, SaveMoment moment) {
    if (!saved.ok) {
        static_cast<void>(offerHomeCopy(dialogs, path, writeCopy, saved.message, moment));
    } else if (!saved.message.isEmpty()) {
        dialogs.message(saved.message, SAVE_TITLE, platform::MB_EXCLAMATION);
    }
}

common::FileSave saveDataFile(platform::Dialogs& dialogs, const QString& path,
                              const QStringList& lines, common::FilesToKeep& toKeep,
                              SaveMoment moment) {
    const common::FileSave saved = common::writeTextLines(path, lines, toKeep);
    tellSaveOutcome(
        dialogs, path, saved,
        [&lines](const QString& copyPath) { return common::writeTextLines(copyPath, lines); },
        moment);
    return saved;
}

}  // namespace airfields
