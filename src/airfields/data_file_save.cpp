#include "airfields/data_file_save.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace airfields {

namespace {

const QString SAVE_TITLE = QStringLiteral("Speichern");

enum Choice { WRITE_AGAIN = 0, WRITE_ELSEWHERE = 1, DISCARD = 2 };

QString question(const QString& failure, SaveMoment moment) {
    return failure +
           QStringLiteral(
               "\n\nDie Änderungen sind noch nicht gespeichert. Mit \"%1\" wird die Datei noch "
               "einmal geschrieben, etwa nachdem Sie auf dem Datenträger Platz geschaffen "
               "haben; mit \"%2\" wählen Sie eine Datei in einem anderen Ordner oder auf "
               "einem anderen Datenträger; \"%3\" gibt die Änderungen auf.")
               .arg(SAVE_CHOICES[WRITE_AGAIN], SAVE_CHOICES[WRITE_ELSEWHERE],
                    SAVE_CHOICES[DISCARD]) +
           (moment == SaveMoment::AtEnd
                ? QStringLiteral(" Das Programm wird beendet, sobald die Daten gespeichert oder "
                                 "verworfen sind; wird diese Frage geschlossen, läuft es weiter.")
                : QStringLiteral(
                      " Wird diese Frage geschlossen, bleiben die Änderungen im Programm und "
                      "werden beim Beenden noch einmal gespeichert."));
}

bool sameFile(const QString& one, const QString& other) {
    const QFileInfo a(one);
    const QFileInfo b(other);
    if (a.exists() && b.exists()) {
        return a.canonicalFilePath() == b.canonicalFilePath();
    }
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// "Anderswo speichern…": a file picked in the file dialog, asked about when
// it exists. Nothing when the user cancelled; the data file itself when it
// was picked (that is "Wiederholen").
std::optional<QString> pickFileElsewhere(platform::Dialogs& dialogs, const QString& path) {
    for (;;) {
        const std::optional<QString> picked =
            dialogs.fileToWrite(SAVE_CHOICES[WRITE_ELSEWHERE].chopped(1),
                                common::homeCopyPath(path, QDateTime::currentDateTime()));
        if (!picked || picked->isEmpty()) {
            return std::nullopt;
        }
        const QFileInfo target(*picked);
        if (sameFile(*picked, path) || !target.isFile()) {
            return picked;
        }
        const platform::Answer replace = dialogs.message(
            QStringLiteral("Die Datei \"%1\" besteht schon. Soll sie ersetzt werden?")
                .arg(QDir::toNativeSeparators(target.absoluteFilePath())),
            SAVE_TITLE, platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
        if (replace == platform::Answer::Yes) {
            return picked;
        }
    }
}

}  // namespace

SaveOutcome settleSave(platform::Dialogs& dialogs, const QString& path, common::FileSave& saved,
                       const std::function<common::FileSave()>& writeAgain,
                       const common::WriteTo& writeElsewhere, SaveMoment moment) {
    for (;;) {
        if (saved.ok) {
            if (!saved.message.isEmpty()) {
                dialogs.message(saved.message, SAVE_TITLE, platform::MB_EXCLAMATION);
            }
            return SaveOutcome::Done;
        }
        const std::optional<int> chosen =
            dialogs.choice(question(saved.message, moment), SAVE_TITLE, platform::MB_STOP,
                           SAVE_CHOICES, WRITE_AGAIN);
        if (!chosen) {
            return SaveOutcome::Open;
        }
        if (*chosen == DISCARD) {
            return SaveOutcome::Discarded;
        }
        if (*chosen == WRITE_AGAIN) {
            saved = writeAgain();
            continue;
        }
        const std::optional<QString> elsewhere = pickFileElsewhere(dialogs, path);
        if (!elsewhere) {
            continue;
        }
        if (sameFile(*elsewhere, path)) {
            // Its checks against other writers and its backup go with it.
            saved = writeAgain();
            continue;
        }
        const common::FileSave copy = writeElsewhere(*elsewhere);
        if (!copy.ok) {
            dialogs.message(
                copy.message + QStringLiteral(" Die Daten sind noch nicht gespeichert."),
                SAVE_TITLE, platform::MB_STOP);
            continue;
        }
        dialogs.message(
            QStringLiteral("Die Daten wurden in die Datei \"%1\" geschrieben. Von dort können Sie "
                           "sie später als \"%2\" zurückkopieren.")
                .arg(QDir::toNativeSeparators(QFileInfo(*elsewhere).absoluteFilePath()),
                     common::displayName(path)),
            SAVE_TITLE, platform::MB_OK);
        return SaveOutcome::Elsewhere;
    }
}

common::FileSave saveDataFile(platform::Dialogs& dialogs, const QString& path,
                              const QStringList& lines, common::FilesToKeep& toKeep,
                              SaveMoment moment, SaveOutcome* outcome) {
    common::FileSave saved = common::writeTextLines(path, lines, toKeep);
    const SaveOutcome settled = settleSave(
        dialogs, path, saved, [&] { return common::writeTextLines(path, lines, toKeep); },
        [&lines](const QString& elsewhere) { return common::writeTextLines(elsewhere, lines); },
        moment);
    if (settled == SaveOutcome::Open) {
        toKeep.keepUnsaved(path, lines);
    } else {
        toKeep.forgetUnsaved(path);
    }
    if (outcome != nullptr) {
        *outcome = settled;
    }
    return saved;
}

}  // namespace airfields
