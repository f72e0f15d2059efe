#include "airfields/own_destinations.h"

#include "airfields/airfield_record.h"
#include "airfields/data_file_save.h"
#include "airfields/place_file.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "common/windows1252.h"

namespace airfields {

namespace {

const QString NAME_TITLE = QStringLiteral("Zieleingabe");
const QString LATITUDE_TITLE = QStringLiteral("Nördliche Breite");
const QString LONGITUDE_TITLE = QStringLiteral("Östliche Länge");
const QString OUTSIDE_MESSAGE = QStringLiteral(
    "Die Eingabe ist nicht richtig. Der Platz wäre zu weit ausserhalb von Deutschland");

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

struct CoordinateBox {
    QString prompt;
    QString title;
    QString proposed;
    QString wrongLengthMessage;
    double minimum;
    double maximum;
};

std::optional<QString> askCoordinate(platform::Dialogs& dialogs, const CoordinateBox& box) {
    for (;;) {
        const std::optional<QString> answer = dialogs.input(box.prompt, box.title, box.proposed);
        if (!answer || answer->isEmpty()) {
            return std::nullopt;
        }
        const double value = common::valueOf(*answer);
        QString refusal;
        if (answer->size() != 4) {
            refusal = box.wrongLengthMessage;
        } else if (value < box.minimum || value > box.maximum) {
            refusal = OUTSIDE_MESSAGE;
        } else if (!allDigits(*answer)) {
            refusal = QStringLiteral("Bitte nur Zahlen eingeben");
        } else {
            return answer;
        }
        // The refusals have no title of their own: they carry the program's.
        dialogs.message(refusal, QString(), platform::MB_STOP);
    }
}

std::optional<QString> askName(platform::Dialogs& dialogs) {
    for (;;) {
        const std::optional<QString> answer = dialogs.input(
            QStringLiteral(
                "Geben Sie den Namen Ihres neuen Ziels an. Maximale Länge ist 20 Buchstaben."),
            NAME_TITLE, QStringLiteral("Heimatort"));
        if (!answer) {
            return std::nullopt;
        }
        // Blanks at the ends are no part of a name: one in front would move
        // the name in the place text, and blanks alone are no name at all.
        const QString name = answer->trimmed();
        if (name.isEmpty()) {
            return std::nullopt;
        }
        if (name.size() > NAME_FIELD.width) {
            continue;
        }
        if (refusedForComma(dialogs, name)) {
            continue;
        }
        if (!common::fitsWindows1252(name)) {
            dialogs.message(
                QStringLiteral(
                    "Das Zeichen \"%1\" kann in der Datei \"%2\" nicht gespeichert werden. "
                    "Bitte geben Sie den Namen ohne dieses Zeichen ein.")
                    .arg(common::firstCharacterOutsideWindows1252(name), PLACE_FILE),
                NAME_TITLE, platform::MB_STOP);
            continue;
        }
        return name;
    }
}

void savePlaces(platform::Dialogs& dialogs, const QStringList& placeList,
                const QString& dataDirectory, common::FilesToKeep& toKeep) {
    // The place stays in the list for the run whatever the write gave;
    // saveDataFile() has said what there was to say.
    static_cast<void>(saveDataFile(dialogs, common::findFileIgnoringCase(dataDirectory, PLACE_FILE),
                                   placeFileLines(placeList), toKeep));
}

}  // namespace

bool refusedForComma(platform::Dialogs& dialogs, const QString& name) {
    if (!name.contains(QLatin1Char(','))) {
        return false;
    }
    dialogs.message(QStringLiteral("Bitte geben Sie keine Kommas in der Bezeichnung ein"),
                    QStringLiteral("Achtung"), platform::MB_EXCLAMATION);
    return true;
}

std::optional<QString> askLatitude(platform::Dialogs& dialogs, const QString& prompt) {
    const CoordinateBox box{prompt,
                            LATITUDE_TITLE,
                            QStringLiteral("5041"),
                            QStringLiteral("Die Eingabe ist nicht richtig. Bitte korrigieren"),
                            4500,
                            5600};
    return askCoordinate(dialogs, box);
}

std::optional<QString> askLongitude(platform::Dialogs& dialogs, const QString& prompt) {
    const CoordinateBox box{
        prompt,
        LONGITUDE_TITLE,
        QStringLiteral("0812"),
        QStringLiteral("Die Eingabe ist zu lang oder zu kurz. Bitte korrigieren"),
        200,
        1750};
    return askCoordinate(dialogs, box);
}

bool addOwnDestination(platform::Dialogs& dialogs, QStringList& placeList,
                       const QString& dataDirectory, common::FilesToKeep& toKeep) {
    const std::optional<QString> name = askName(dialogs);
    if (!name) {
        return false;
    }
    const std::optional<QString> latitude = askLatitude(dialogs);
    if (!latitude) {
        return false;
    }
    const std::optional<QString> longitude = askLongitude(dialogs);
    if (!longitude) {
        return false;
    }
    insertSorted(placeList, makePlaceRecord(*name, *latitude, *longitude));
    savePlaces(dialogs, placeList, dataDirectory, toKeep);
    return true;
}

bool deleteOwnDestination(platform::Dialogs& dialogs, QStringList& placeList,
                          const QString& dataDirectory, common::FilesToKeep& toKeep, int index) {
    if (index < 0 || index >= placeList.size()) {
        return false;
    }
    const platform::Answer answer = dialogs.message(
        QStringLiteral("Soll der Eintrag wirklich entfernt werden?"), QStringLiteral("Ort löschen"),
        platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
    if (answer != platform::Answer::Yes) {
        return false;
    }
    placeList.removeAt(index);
    savePlaces(dialogs, placeList, dataDirectory, toKeep);
    return true;
}

}  // namespace airfields
