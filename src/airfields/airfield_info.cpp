#include "airfields/airfield_info.h"

#include <QHash>

#include "airfields/airfield_drawings.h"
#include "airfields/airfield_pickers.h"
#include "airfields/own_destinations.h"
#include "common/number_text.h"
#include "common/windows1252.h"

namespace airfields {

namespace {

const QString FOUR_BLANKS = QStringLiteral("    ");
const QString UNKNOWN_VALUE = QStringLiteral(" ?? ");
const QString UNKNOWN_INDICATOR = QStringLiteral("????");
const QString NO_INDICATOR = QStringLiteral("----");
const QString FLAG_SET = QStringLiteral(" 1");
const QString FLAG_CLEAR = QStringLiteral("  ");

const QString NAME_PROMPT = QStringLiteral(
    "Bitte den Platznamen eingeben. Maximale Länge 20 Zeichen. Geben Sie bei ausländischen "
    "Plätzen die Länderkennung an. (A) = Österr., (B) = Belgien, (CZ) = Tschech., (DK) = "
    "Dänem., (F) = Frankr., (FL) = Lichtenst., (I) = Ital., (L) = Luxemb., (NL) = Holland");
const QString LATITUDE_BOX = QStringLiteral(
    "Geben Sie die Nördliche Breite mit 4 Ziffern an, z.B. 5041 = 50 Grad 41 Minuten");
const QString LONGITUDE_BOX = QStringLiteral(
    "Geben Sie nun die Östliche Länge mit 4 Ziffern an, z.B. 0812 = 08 Grad 12 Minuten");
const QString FLOOR_MESSAGE =
    QStringLiteral("So einen tiefliegenden Platz gibt es in Deutschland nicht.");
const QString CEILING_MESSAGE = QStringLiteral(
    "So einen hochgelegenen Platz gibt es nicht. Die Höhe darf höchstens 3000 Meter sein.");

bool infoOnly(const ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (!shown.infoOnlyMode) {
        return false;
    }
    dialogs.message(INFO_ONLY_MESSAGE, QString(), platform::MB_EXCLAMATION);
    return true;
}

bool onlyCharacters(const QString& text, const QString& allowed) {
    for (const QChar c : text) {
        if (!allowed.contains(c)) {
            return false;
        }
    }
    return true;
}

const QString DIGITS = QStringLiteral("0123456789");

// The character as typed, also one that takes two UTF-16 units.
QString firstUnencodableCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!common::canEncodeWindows1252(text.mid(i, 1))) {
            return text.mid(i, text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        }
    }
    return QString();
}

QString unencodableMessage(const QString& text, const QString& what) {
    return QStringLiteral(
               "Das Zeichen \"%1\" kann in der Datei \"flughafn.dat\" nicht gespeichert werden. "
               "Bitte geben Sie %2 ohne dieses Zeichen ein.")
        .arg(firstUnencodableCharacter(text), what);
}

QString indicatorLabel(const AirfieldRecord& record) {
    const QString stored = locationIndicator(record);
    return stored == FOUR_BLANKS ? UNKNOWN_INDICATOR : stored;
}

QString lengthLabel(const AirfieldRecord& record) {
    const QString stored = runwayLengthField(record);
    return stored.size() < 4 || stored == FOUR_BLANKS || stored == UNKNOWN_VALUE ? UNKNOWN_VALUE
                                                                                 : stored;
}

void writeFuelFlags(AirfieldInfoState& state, ShownAirfield& shown) {
    QString flags;
    for (const QString& flag : state.fuelFlags) {
        flags += flag;
    }
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, FUEL_FLAGS_WITH_BLANKS_FIELD, flags);
}

bool boxesAct(const AirfieldInfoState& state, const ShownAirfield& shown) {
    return !state.settingControls && !shown.infoOnlyMode;
}

void refreshBoxes(AirfieldInfoState& state, const AirfieldRecord& record) {
    const int approval = approvalBits(record);
    state.approvalSum = 0;
    for (int box = 0; box < APPROVAL_BOX_COUNT; ++box) {
        state.approvalTicked[box] = (approval & (1 << box)) != 0;
        state.approvalSum += state.approvalTicked[box] ? (1 << box) : 0;
    }

    const QString surface = surfaceCode(record);
    state.surfaceOption = surface == QLatin1String("1")   ? SURFACE_GRASS
                          : surface == QLatin1String("2") ? SURFACE_HARD
                          : surface == QLatin1String("3") ? SURFACE_BOTH
                                                          : SURFACE_UNKNOWN;

    const QString customs = fieldText(record, CUSTOMS_WITH_BLANK_FIELD);
    state.customsOption = customs == QLatin1String("  ")   ? CUSTOMS_NO
                          : customs == QLatin1String(" 1") ? CUSTOMS_YES
                                                           : CUSTOMS_UNKNOWN;

    const int hazards = hazardBits(record);
    for (int box = 0; box < HAZARD_BOX_COUNT; ++box) {
        state.hazardValues[box] = hazards & (1 << box);
    }

    const QString fuel = fieldText(record, FUEL_FLAGS_WITH_BLANKS_FIELD);
    state.noFuelTicked = fuel == QString(FUEL_FLAGS_WITH_BLANKS_FIELD.width, QLatin1Char(' '));
    for (int box = 0; box < FUEL_BOX_COUNT; ++box) {
        const bool set = fieldText(record, fuelFlagField(box)) == QLatin1String("1");
        state.fuelTicked[box] = set;
        state.fuelFlags[box] = set ? FLAG_SET : FLAG_CLEAR;
    }
    state.fuelUnknownEnabled = !state.fuelTicked[FUEL_UNKNOWN_BOX];
}

void refreshEnabling(AirfieldInfoState& state, InfoMode mode) {
    state.valuesEnabled = mode != InfoMode::InformationOnly;
    state.backEnabled = mode != InfoMode::NewAirfield;
    state.deleteEnabled = mode == InfoMode::ExistingAirfield;
    state.saveEnabled = mode == InfoMode::NewAirfield;
    state.cancelEnabled = mode == InfoMode::NewAirfield;
}

void storeRemarks(ShownAirfield& shown, const QString& remarksText) {
    shown.currentAirfieldRecord = withRemarks(shown.currentAirfieldRecord, remarksText);
}

void closeWindow(AirfieldInfoState& state) {
    state.remarksBuffer.reset();
}

}  // namespace

InfoMode infoMode(const ShownAirfield& shown) {
    if (shown.infoOnlyMode) {
        return InfoMode::InformationOnly;
    }
    return shown.newAirfieldMode ? InfoMode::NewAirfield : InfoMode::ExistingAirfield;
}

void prepareInformationOnly(ShownAirfield& shown, const AirfieldRecord& record) {
    shown.currentAirfieldRecord = record;
    shown.infoOnlyMode = true;
    shown.newAirfieldMode = false;
}

void openAirfieldInfo(AirfieldInfoState& state, QDate today) {
    stepPanelDate(state.daylight, DateStep::Today, today);
    state.gaforChosen = false;
    state.gaforTelephone.clear();
    state.remarksBuffer.reset();
}

void refreshAirfieldInfo(AirfieldInfoState& state, ShownAirfield& shown, const QString& timeMode) {
    const AirfieldRecord& record = shown.currentAirfieldRecord;
    const InfoMode mode = infoMode(shown);
    refreshEnabling(state, mode);

    state.name = name(record);
    state.coordinates = coordinatesText(record);
    refreshDaylight(state.daylight, record, timeMode);
    state.frequency = frequencyDisplayText(record);

    state.gaforCode = gaforZoneCode(record);
    state.gaforArea = gaforAreaName(state.gaforCode);
    if (const std::optional<QString> telephone = gaforTelephone(state.gaforCode)) {
        state.gaforTelephone = *telephone;
    }
    if (mode == InfoMode::NewAirfield && !state.gaforChosen) {
        state.gaforTelephone = AUTOMATIC_ENTRY;
    }

    refreshBoxes(state, record);
    state.remarks = state.remarksBuffer ? *state.remarksBuffer : remarksDisplayText(record);

    const QString runway = runwayDirectionCode(record);
    if (runway == UNKNOWN_RUNWAY_DIRECTION) {
        state.runwayText = QStringLiteral("unbekannt");
        shown.runwayHeading = -1;
    } else {
        state.runwayText = runwayDirectionText(runway);
        shown.runwayHeading = common::valueOf(runway) * 10;
    }

    state.length = lengthLabel(record);
    state.elevation = elevationText(record);
    state.elevationFeet = elevationFeetText(record);
    state.indicator = indicatorLabel(record);
}

bool editName(ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    const QString title = QStringLiteral("Flugplatzname");
    for (;;) {
        const std::optional<QString> answer =
            dialogs.input(NAME_PROMPT, title, QStringLiteral("neuer Platz"));
        if (!answer) {
            return false;
        }
        // Blanks at the ends are no part of a name: one in front would sort
        // the record apart from its name; blanks alone are no name either,
        // the record would sort to the top of the list with nothing to show.
        const QString name = answer->trimmed();
        if (name.isEmpty()) {
            return false;
        }
        if (name.size() > NAME_FIELD.width) {
            continue;
        }
        if (refusedForComma(dialogs, name)) {
            continue;
        }
        if (!common::canEncodeWindows1252(name)) {
            dialogs.message(unencodableMessage(name, QStringLiteral("den Namen")),
                            QStringLiteral("Achtung"), platform::MB_EXCLAMATION);
            continue;
        }
        shown.currentAirfieldRecord = replaceField(shown.currentAirfieldRecord, NAME_FIELD, name);
        return true;
    }
}

bool editCoordinates(ShownAirfield& shown, AirfieldInfoState& state, platform::Dialogs& dialogs,
                     QDate today) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    const std::optional<QString> latitude = askLatitude(dialogs, LATITUDE_BOX);
    if (!latitude) {
        return false;
    }
    const std::optional<QString> longitude = askLongitude(dialogs, LONGITUDE_BOX);
    if (!longitude) {
        return false;
    }
    shown.currentAirfieldRecord = replaceField(shown.currentAirfieldRecord, COORDINATES_FIELD,
                                               makeCoordinatesText(*latitude, *longitude));
    // A new place: its daylight is shown from today on, as after "heute".
    stepPanelDate(state.daylight, DateStep::Today, today);
    return true;
}

bool editLength(ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    for (;;) {
        const std::optional<QString> answer = dialogs.input(
            QStringLiteral("Geben Sie die Länge der Landebahn in ganzen Metern an. Maximale "
                           "Länge ist 5000 Meter."),
            QStringLiteral("Länge der Bahn"), QString());
        // Escape leaves the length as it was; an empty answer makes it unknown.
        if (!answer) {
            return false;
        }
        if (answer->isEmpty()) {
            shown.currentAirfieldRecord =
                replaceField(shown.currentAirfieldRecord, RUNWAY_LENGTH_FIELD, FOUR_BLANKS);
            return true;
        }
        if (!onlyCharacters(*answer, DIGITS)) {
            dialogs.message(QStringLiteral("Bitte nur Ziffern eingeben. Keine Buchstaben, Kommas, "
                                           "Minuszeichen oder Sonderzeichen verwenden"),
                            QString(), platform::MB_STOP);
            continue;
        }
        const double value = common::valueOf(*answer);
        if (value > 5000) {
            dialogs.message(QStringLiteral("So eine lange Landebahn gibt es nicht, oder?"),
                            QString(), platform::MB_STOP);
            continue;
        }
        // Leading zeros would not fit the four places: the value is stored.
        shown.currentAirfieldRecord = replaceField(shown.currentAirfieldRecord, RUNWAY_LENGTH_FIELD,
                                                   common::numberText(value).trimmed());
        return true;
    }
}

bool editElevation(ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    for (;;) {
        const std::optional<QString> answer = dialogs.input(
            QStringLiteral("Geben Sie die Höhe der Landebahn in ganzen METERN über NN an. "
                           "Maximale Höhe ist 3000 METER."),
            QStringLiteral("Höhe der Bahn"), QString());
        if (!answer) {
            return false;
        }
        if (answer->isEmpty()) {
            shown.currentAirfieldRecord = replaceField(shown.currentAirfieldRecord, ELEVATION_FIELD,
                                                       elevationText(shown.currentAirfieldRecord));
            return true;
        }
        const double value = common::valueOf(*answer);
        QString refusal;
        if (value <= -152) {
            refusal = FLOOR_MESSAGE;
        } else if (value > 3000) {
            refusal = CEILING_MESSAGE;
        } else if (!onlyCharacters(*answer, DIGITS + QLatin1Char('-'))) {
            refusal = QStringLiteral(
                "Bitte nur Ziffern eingeben. Keine Buchstaben, Kommas oder Sonderzeichen "
                "verwenden");
        }
        if (!refusal.isEmpty()) {
            dialogs.message(refusal, QString(), platform::MB_STOP);
            continue;
        }
        shown.currentAirfieldRecord = replaceField(shown.currentAirfieldRecord, ELEVATION_FIELD,
                                                   common::numberText(value).right(4));
        return true;
    }
}

bool editIndicator(ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    for (;;) {
        const std::optional<QString> answer = dialogs.input(
            QStringLiteral("Geben Sie die Ortskennung des Platzes ein (z.B. EDPA für Aalen). Die "
                           "Kennung muss 4 Zeichen lang sein. Ist Ihnen die Kennung unbekannt, "
                           "dann geben Sie bitte ???? ein. Gibt es keine Kennung, geben Sie ---- "
                           "ein."),
            QStringLiteral("Ortskennung des Platzes"), QString());
        if (!answer) {
            return false;
        }
        QString indicator;
        if (answer->isEmpty()) {
            indicator = indicatorLabel(shown.currentAirfieldRecord);
        } else if (*answer == UNKNOWN_INDICATOR) {
            indicator = FOUR_BLANKS;
        } else if (answer->size() != 4) {
            dialogs.message(QStringLiteral(" Bitte genau 4 Zeichen eingeben"), QString(),
                            platform::MB_EXCLAMATION);
            continue;
        } else if (*answer == NO_INDICATOR) {
            indicator = NO_INDICATOR;
        } else {
            indicator = answer->toUpper();
            if (!onlyCharacters(indicator, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))) {
                dialogs.message(QStringLiteral("Bitte nur BUCHSTABEN eingeben. Falls es keine "
                                               "Kennung gibt, bitte  '----' eingeben."),
                                QString(), platform::MB_STOP);
                continue;
            }
        }
        shown.currentAirfieldRecord =
            replaceField(shown.currentAirfieldRecord, LOCATION_INDICATOR_FIELD, indicator);
        return true;
    }
}

bool startFrequencyEdit(ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    prepareFrequencyPicker(shown);
    return true;
}

bool startGaforEdit(ShownAirfield& shown, platform::Dialogs& dialogs) {
    if (infoOnly(shown, dialogs)) {
        return false;
    }
    prepareGaforPicker(shown);
    return true;
}

bool startRunwayEdit(const ShownAirfield& shown, platform::Dialogs& dialogs) {
    return !infoOnly(shown, dialogs);
}

void gaforPickerClosed(AirfieldInfoState& state, bool zoneChosen) {
    state.gaforChosen = state.gaforChosen || zoneChosen;
}

bool clickApproval(AirfieldInfoState& state, ShownAirfield& shown, int box, bool ticked) {
    if (!boxesAct(state, shown) || box < 0 || box >= APPROVAL_BOX_COUNT ||
        state.approvalTicked[box] == ticked) {
        return false;
    }
    state.approvalTicked[box] = ticked;
    state.approvalSum += ticked ? (1 << box) : -(1 << box);
    shown.currentAirfieldRecord = replaceField(shown.currentAirfieldRecord, APPROVAL_FIELD,
                                               common::numberText(state.approvalSum).right(1));
    return true;
}

bool clickHazard(AirfieldInfoState& state, ShownAirfield& shown, int box, bool ticked) {
    if (!boxesAct(state, shown) || box < 0 || box >= HAZARD_BOX_COUNT) {
        return false;
    }
    state.hazardValues[box] = ticked ? (1 << box) : 0;
    const int sum = state.hazardValues[0] + state.hazardValues[1] + state.hazardValues[2];
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, HAZARDS_WITH_BLANK_FIELD,
                     sum == 0 ? FLAG_CLEAR : common::numberText(sum));
    return true;
}

bool clickCustoms(AirfieldInfoState& state, ShownAirfield& shown, int option) {
    if (!boxesAct(state, shown)) {
        return false;
    }
    QString code;
    switch (option) {
        case CUSTOMS_YES:
            code = FLAG_SET;
            break;
        case CUSTOMS_NO:
            code = FLAG_CLEAR;
            break;
        case CUSTOMS_UNKNOWN:
            code = QStringLiteral(" 2");
            break;
        default:
            return false;
    }
    state.customsOption = option;
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, CUSTOMS_WITH_BLANK_FIELD, code);
    return true;
}

QString surfaceCodeOf(int option) {
    switch (option) {
        case SURFACE_GRASS:
            return QStringLiteral("1");
        case SURFACE_HARD:
            return QStringLiteral("2");
        case SURFACE_BOTH:
            return QStringLiteral("3");
        default:
            return QStringLiteral("0");
    }
}

bool clickSurface(AirfieldInfoState& state, ShownAirfield& shown, int option) {
    if (!boxesAct(state, shown) || option < SURFACE_GRASS || option > SURFACE_UNKNOWN) {
        return false;
    }
    state.surfaceOption = option;
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, SURFACE_FIELD, surfaceCodeOf(option));
    return true;
}

bool clickFuel(AirfieldInfoState& state, ShownAirfield& shown, int box, bool ticked) {
    if (!boxesAct(state, shown) || box < 0 || box >= FUEL_BOX_COUNT) {
        return false;
    }
    if (box == FUEL_UNKNOWN_BOX) {
        if (!ticked) {
            return false;  // it greys itself out once ticked; a real box unticks it
        }
        state.fuelFlags.fill(FLAG_CLEAR);
        state.fuelFlags[FUEL_UNKNOWN_BOX] = FLAG_SET;
        state.fuelTicked.fill(false);
        state.fuelTicked[FUEL_UNKNOWN_BOX] = true;
        state.noFuelTicked = false;
        state.fuelUnknownEnabled = false;
    } else {
        state.fuelFlags[box] = ticked ? FLAG_SET : FLAG_CLEAR;
        state.fuelTicked[box] = ticked;
        // "unbekannt" is unticked either way, so its flag goes with it.
        state.fuelFlags[FUEL_UNKNOWN_BOX] = FLAG_CLEAR;
        state.fuelTicked[FUEL_UNKNOWN_BOX] = false;
        state.noFuelTicked = false;
        state.fuelUnknownEnabled = true;
    }
    writeFuelFlags(state, shown);
    return true;
}

bool clickNoFuel(AirfieldInfoState& state, ShownAirfield& shown, bool ticked) {
    if (!boxesAct(state, shown)) {
        return false;
    }
    state.fuelFlags.fill(FLAG_CLEAR);
    state.fuelTicked.fill(false);
    state.noFuelTicked = ticked;
    state.fuelUnknownEnabled = true;
    writeFuelFlags(state, shown);
    return true;
}

QString remarksTyped(AirfieldInfoState& state, const QString& text, platform::Dialogs& dialogs) {
    QString accepted = text;
    if (accepted.contains(QLatin1Char('\n')) || accepted.contains(QLatin1Char('\r')) ||
        accepted.contains(QChar(0x2029))) {
        refuseLineBreak(dialogs);
        accepted.remove(QLatin1Char('\r'));
        accepted.remove(QLatin1Char('\n'));
        accepted.remove(QChar(0x2029));
    }
    if (!common::canEncodeWindows1252(accepted)) {
        dialogs.message(unencodableMessage(accepted, QStringLiteral("die Informationen")),
                        QStringLiteral("ACHTUNG"), platform::MB_STOP);
        QString kept;
        for (qsizetype i = 0; i < accepted.size(); ++i) {
            const QString one = accepted.mid(i, accepted[i].isHighSurrogate() ? 2 : 1);
            if (one.size() == 2) {
                ++i;
            }
            if (common::canEncodeWindows1252(one)) {
                kept += one;
            }
        }
        accepted = kept;
    }
    accepted.truncate(REMARKS_FIELD.width);
    state.remarksBuffer = accepted;
    return accepted;
}

void refuseLineBreak(platform::Dialogs& dialogs) {
    dialogs.message(
        QStringLiteral("Bitte geben Sie in diesem Feld keine Zeilenschaltung ein, da ansonsten die "
                       "gespeicherten Daten durcheinanderkommen. Dummerweise wird die "
                       "Zeilenschaltung als Beginn eines neuen Datensatzes interpretiert."),
        QStringLiteral("ACHTUNG"), platform::MB_STOP);
}

bool leaveAirfieldInfo(AirfieldInfoState& state, ShownAirfield& shown, Leave way,
                       const QString& remarksText, platform::Dialogs& dialogs) {
    const InfoMode mode = infoMode(shown);
    switch (way) {
        case Leave::Back:
            if (mode == InfoMode::InformationOnly) {
                shown.infoOnlyMode = false;
                closeWindow(state);
                return true;
            }
            if (mode != InfoMode::ExistingAirfield) {
                return false;
            }
            storeRemarks(shown, remarksText);
            shown.keepRecord = shown.currentAirfieldRecord;
            closeWindow(state);
            return true;
        case Leave::Save:
            if (mode != InfoMode::NewAirfield) {
                return false;
            }
            if (name(shown.currentAirfieldRecord) == NEW_RECORD_NAME) {
                dialogs.message(
                    QStringLiteral("Bitte geben Sie noch den Namen des neuen Flugplatzes ein."),
                    QString(), platform::MB_STOP);
                return false;
            }
            if (!hasPosition(shown.currentAirfieldRecord)) {
                dialogs.message(QStringLiteral("Bitte geben Sie noch Koordinaten ein."), QString(),
                                platform::MB_STOP);
                return false;
            }
            storeRemarks(shown, remarksText);
            shown.keepRecord = shown.currentAirfieldRecord;
            closeWindow(state);
            return true;
        case Leave::Cancel:
            if (mode != InfoMode::NewAirfield) {
                return false;
            }
            closeWindow(state);
            return true;
        case Leave::Delete:
            if (mode != InfoMode::ExistingAirfield) {
                return false;
            }
            if (dialogs.message(QStringLiteral("Wollen Sie den Flugplatz wirklich löschen"),
                                QStringLiteral("Achtung"),
                                platform::MB_YES_NO | platform::MB_SAFE_NO) !=
                platform::Answer::Yes) {
                return false;
            }
            closeWindow(state);
            return true;
    }
    return false;
}

Leave closeButtonChoice(const ShownAirfield& shown) {
    return infoMode(shown) == InfoMode::NewAirfield ? Leave::Cancel : Leave::Back;
}

QString infoHelpText(const QString& controlName) {
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> t;
        const auto add = [&t](std::initializer_list<const char16_t*> names, const QString& text) {
            for (const char16_t* controlName : names) {
                t.insert(QString::fromUtf16(controlName), text);
            }
        };
        add({u"Bezeichnung1"}, QStringLiteral("Hier geben Sie den Namen des Flugplatzes ein."));
        add({u"Bezeichnung4"}, QStringLiteral("Hier geben Sie die Koordinaten des Platzes ein"));
        add({u"Bezeichnung5"}, QStringLiteral("Hier geben Sie die Funkfrequenz des Platzes ein."));
        add({u"Bezeichnung6", u"Kontroll1", u"Kontroll2", u"Kontroll3"},
            QStringLiteral("Hier wählen Sie die Zulassung des Platzes aus."));
        add({u"Bezeichnung8"}, QStringLiteral("Hier geben Sie die GAFOR-Zone des Platzes ein."));
        add({u"Bezeichnung14"},
            QStringLiteral("Dies ist die Bezeichnung der ausgewählten GAFOR-Zone."));
        add({u"Bezeichnung19"},
            QStringLiteral("Dies ist die nächstbeste Telefonnr. für die "
                           "GAFOR-Wettermeldung für den ausgewählten Bereich."));
        add({u"Bezeichnung9", u"Option1"},
            QStringLiteral("Hier wählen Sie den Belag der Rollbahn des Platzes aus."));
        add({u"Bezeichnung11"}, QStringLiteral("Hier wählen Sie die Richtung der Rollbahn des "
                                               "Platzes aus, indem Sie auf das Symbol klicken."));
        add({u"Bild1"},
            QStringLiteral("Hier wählen Sie die Richtung der Rollbahn des Platzes aus."));
        add({u"Bezeichnung15", u"Bezeichnung22"},
            QStringLiteral("Hier können Sie die Länge der Rollbahn des Platzes eingeben."));
        add({u"Bezeichnung21", u"Bezeichnung24", u"Bezeichnung26"},
            QStringLiteral(
                "Hier können Sie die Höhe (über NM) der Rollbahn des Platzes eingeben."));
        add({u"Bezeichnung23"},
            QStringLiteral("Hier wird die Höhe (über NM) in Fuss berechnet und dargestellt."));
        add({u"Bezeichnung32"}, QStringLiteral("Hier geben Sie die Ortskennung des Platzes ein."));
        add({u"Bild2"},
            QStringLiteral("Hier klicken Sie an, ob der Platz über eine Zollabfertigung verfügt."));
        add({u"Bezeichnung29", u"Kontroll4", u"Kontroll5", u"Kontroll6", u"Kontroll7", u"Kontroll8",
             u"Kontroll9", u"Kontroll13"},
            QStringLiteral("Hier können Sie auswählen, welche Spritsorten am Flugplatz zur "
                           "Verfügung stehen."));
        add({u"Bezeichnung30", u"Anzeige1", u"Anzeige2", u"Anzeige3"},
            QStringLiteral("Hier können Sie auf weitere Gefahrenquellen hinweisen."));
        add({u"Kontroll10"}, QStringLiteral("Anklicken : Gefahrenquelle = Fallschirmspringer."));
        add({u"Kontroll11"}, QStringLiteral("Anklicken : Gefahrenquelle = Helicopter."));
        add({u"Kontroll12"},
            QStringLiteral("Anklicken : Gefahrenquelle = (Heissluft-)Ballonstarts."));
        add({u"Bezeichnung12", u"Text1"},
            QStringLiteral("Hier können Sie sonstige Informationen zum Platz eingeben."));
        add({u"Bezeichnung16", u"Bezeichnung28"},
            QStringLiteral("Hier erhalten Sie Infos über Sunrise und Sunset des ausgewählten "
                           "Platzes am ausgewählten Tag."));
        add({u"Bezeichnung17"}, QStringLiteral("Uhrzeit des Sonnenaufganges (Sunrise)"));
        add({u"Bezeichnung18"}, QStringLiteral("Uhrzeit des Sonnenunterganges (Sunset)"));
        add({u"Text5"}, QStringLiteral("Sunrise = Sonnenaufgang"));
        add({u"Text6"}, QStringLiteral("Sunset = Sonnenuntergang"));
        add({u"Befehl3"}, QStringLiteral("Links anklicken = vorheriger Tag"));
        add({u"Befehl2"}, QStringLiteral("Links anklicken = vorheriger Monat"));
        add({u"Befehl4"}, QStringLiteral("Links anklicken = vorheriges Jahr"));
        add({u"Befehl5"}, QStringLiteral("Links anklicken = nächster Tag"));
        add({u"Befehl6"}, QStringLiteral("Links anklicken = nächster Monat"));
        add({u"Befehl7"}, QStringLiteral("Links anklicken = nächstes Jahr"));
        add({u"Befehl8"}, QStringLiteral("Links anklicken = heutiger Tag"));
        add({u"Befehl1"}, QStringLiteral("Zurück zum Hauptmenü."));
        add({u"Befehl10"},
            QStringLiteral("Hiermit können Sie den neuen Platz in der Datenbank speichern."));
        add({u"Befehl9"}, QStringLiteral("Ohne Änderung zurück zum Hauptmenü."));
        add({u"Befehl11"},
            QStringLiteral("Hiermit können Sie den Platz aus der Datenbank löschen."));
        return t;
    }();
    return texts.value(controlName);
}

QString infoSurfaceHelpText(double x, double y) {
    return insideMapRegion(x, y)
               ? QStringLiteral(
                     "Hier sehen Sie die Lage des Platzes in Deutschland und näherer Umgebung.")
               : INFO_LINE_START;
}

}  // namespace airfields
