#include "planning/flight_parameters.h"

#include <QString>
#include <cmath>
#include <optional>

#include "airfields/aircraft_file.h"
#include "airfields/data_file_save.h"
#include "common/number_text.h"
#include "common/windows1252.h"
#include "planning/leg_computation.h"
#include "platform/dialogs.h"

namespace planning {

namespace {

const QString VALUE_TITLE = QStringLiteral("Werteeingabe");
const QString CHECK_TITLE = QStringLiteral("Eingabekontrolle");
const QString DIGITS_ONLY =
    QStringLiteral("Bitte geben Sie nur Ziffern und keine Kommazahlen als Wert ein");

constexpr double MAXIMUM_AIRSPEED_KMH = 350;
constexpr double MAXIMUM_AIRSPEED_KTS = 189;
// Beyond this no aircraft flies, and the leg figures would overflow.
constexpr double LARGEST_AIRSPEED = 9999;
constexpr double MAXIMUM_CONSUMPTION = 50;
constexpr double MAXIMUM_PLAIN_DEVIATION = 10;
constexpr double VARIATION_LIMIT = 20;

// The answer of an input box; empty and cancel both mean "leave it".
std::optional<QString> ask(platform::Dialogs& dialogs, const QString& prompt, const QString& title,
                           const QString& proposed) {
    std::optional<QString> answer = dialogs.input(prompt, title, proposed);
    if (!answer || answer->isEmpty()) {
        return std::nullopt;
    }
    return answer;
}

// What an input box proposes: the value in force, in the decimal sign the
// pilot used, so that Return on it changes nothing.
QString proposedValue(const QString& text) {
    QString shown = common::numberText(common::decimalValueOf(text)).trimmed();
    if (text.contains(QLatin1Char(','))) {
        shown.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return shown;
}

bool consistsOf(const QString& text, bool minusAllowed) {
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !(minusAllowed && c == QLatin1Char('-'))) {
            return false;
        }
    }
    return true;
}

bool isYes(platform::Answer answer) {
    return answer == platform::Answer::Yes;
}

// "... nicht zu hoch?" stores the value only on a plain "Nein"; Escape keeps
// the old one.
bool confirmsHighValue(platform::Answer answer) {
    return answer == platform::Answer::No;
}

bool saveAircraft(platform::Dialogs& dialogs, const FlightParameters& flight,
                  const QString& dataDirectory, common::FilesToKeep& toKeep) {
    return airfields::saveDataFile(dialogs, airfields::aircraftFilePath(dataDirectory),
                                   airfields::aircraftFileLines(flight.aircraft), toKeep)
        .ok;
}

bool storeVariation(platform::Dialogs& dialogs, FlightParameters& flight,
                    const QString& dataDirectory, const QString& variationText,
                    common::FilesToKeep& toKeep) {
    flight.variationText = variationText;
    return airfields::saveDataFile(dialogs, airfields::variationFilePath(dataDirectory),
                                   {variationText}, toKeep)
        .ok;
}

}  // namespace

bool enterAirspeed(platform::Dialogs& dialogs, FlightParameters& flight,
                   const QString& dataDirectory, common::FilesToKeep& toKeep) {
    airfields::AircraftData& aircraft = flight.aircraft;
    const bool knots = aircraft.inKnots();
    const QString unit = knots ? QStringLiteral("kts") : QStringLiteral("km/h");
    const QString proposed = proposedValue(aircraft.airspeedText);
    std::optional<QString> answer;
    double value = 0;
    for (;;) {
        answer = ask(dialogs,
                     knots ? QStringLiteral("Bitte geben Sie Ihre True Airspeed in KNOTEN ein")
                           : QStringLiteral("Bitte geben Sie Ihre True Airspeed in KM/H ein"),
                     QStringLiteral("True Airspeed"), proposed);
        if (!answer || *answer == proposed) {
            return false;
        }
        if (!consistsOf(*answer, false)) {
            dialogs.message(DIGITS_ONLY, VALUE_TITLE, platform::MB_EXCLAMATION);
            return false;
        }
        value = common::decimalValueOf(*answer);
        if (value <= LARGEST_AIRSPEED) {
            break;
        }
        dialogs.message(QStringLiteral("Mit ") + *answer + QLatin1Char(' ') + unit +
                            QStringLiteral(" kann nicht gerechnet werden. Bitte geben Sie "
                                           "höchstens %1 ein.")
                                .arg(common::numberText(LARGEST_AIRSPEED).trimmed()),
                        CHECK_TITLE, platform::MB_STOP);
    }
    if (value > (knots ? MAXIMUM_AIRSPEED_KTS : MAXIMUM_AIRSPEED_KMH) &&
        !confirmsHighValue(dialogs.message(QStringLiteral("Ist die Geschwindigkeit von ") +
                                               *answer + QLatin1Char(' ') + unit +
                                               QStringLiteral(" nicht zu hoch?"),
                                           CHECK_TITLE, platform::MB_YES_NO))) {
        return false;
    }
    if (value < (knots ? MINIMUM_AIRSPEED_KTS : MINIMUM_AIRSPEED_KMH)) {
        dialogs.message(QStringLiteral("Bei ") + *answer + QLatin1Char(' ') + unit +
                            QStringLiteral(" bleiben Sie doch niemals in der Luft. Bitte "
                                           "richtigen Wert eingeben!"),
                        CHECK_TITLE, platform::MB_OK);
        return false;
    }
    aircraft.airspeedText = *answer;
    return saveAircraft(dialogs, flight, dataDirectory, toKeep);
}

void toggleSpeedUnit(platform::Dialogs& dialogs, FlightParameters& flight,
                     const QString& dataDirectory, common::FilesToKeep& toKeep) {
    airfields::AircraftData& aircraft = flight.aircraft;
    const double airspeed = common::decimalValueOf(aircraft.airspeedText);
    // Rounded in floating point: an airspeed the pilot confirmed as high may
    // lie beyond every whole-number type and must still convert to its size.
    if (aircraft.inKnots()) {
        aircraft.speedUnit = QStringLiteral("km/h");
        aircraft.airspeedText = common::numberText(std::floor(airspeed * KMH_PER_KNOT + 0.5));
    } else {
        aircraft.speedUnit = QStringLiteral("kts");
        aircraft.airspeedText = common::numberText(std::floor(airspeed / KMH_PER_KNOT + 0.5));
    }
    saveAircraft(dialogs, flight, dataDirectory, toKeep);
}

bool enterConsumption(platform::Dialogs& dialogs, FlightParameters& flight,
                      const QString& dataDirectory, common::FilesToKeep& toKeep) {
    const QString proposed = proposedValue(flight.aircraft.consumptionText);
    const std::optional<QString> answer =
        ask(dialogs,
            QStringLiteral("Wie hoch ist Ihr durchschnittlicher Spritverbrauch in der Stunde?"),
            QStringLiteral("Spritverbrauch"), proposed);
    if (!answer || *answer == proposed) {
        return false;
    }
    if (!consistsOf(*answer, false)) {
        dialogs.message(DIGITS_ONLY, VALUE_TITLE, platform::MB_EXCLAMATION);
        return false;
    }
    const double value = common::decimalValueOf(*answer);
    if (value > MAXIMUM_CONSUMPTION &&
        !confirmsHighValue(dialogs.message(QStringLiteral("Ist der Verbrauch von ") + *answer +
                                               QStringLiteral(" l/h nicht zu hoch?"),
                                           CHECK_TITLE, platform::MB_YES_NO))) {
        return false;
    }
    if (value < MINIMUM_CONSUMPTION) {
        dialogs.message(QStringLiteral("Der Motor mit dem Sie mit ") + *answer +
                            QStringLiteral(" l/h fliegen können muß erst noch erfunden werden. "
                                           "Bitte richtigen Wert eingeben!"),
                        CHECK_TITLE, platform::MB_OK);
        return false;
    }
    flight.aircraft.consumptionText = *answer;
    return saveAircraft(dialogs, flight, dataDirectory, toKeep);
}

bool enterDeviationTable(platform::Dialogs& dialogs, FlightParameters& flight,
                         const QString& dataDirectory, common::FilesToKeep& toKeep) {
    common::OneBased<double, airfields::DEVIATION_COUNT>& table = flight.aircraft.deviationTable;
    bool changed = false;
    for (int entry = 1; entry <= airfields::DEVIATION_COUNT;) {
        const std::optional<QString> answer =
            ask(dialogs,
                QStringLiteral("Geben Sie die Deviation Ihres Fluggeräts bei ") +
                    common::numberText(30.0 * entry) + QStringLiteral(" Grad ein"),
                QStringLiteral("Deviation"), QStringLiteral("0"));
        if (!answer) {
            break;
        }
        if (!consistsOf(*answer, true)) {
            dialogs.message(QStringLiteral("Bitte geben Sie nur Ziffern und keine Kommazahlen als "
                                           "Wert ein. Negative Zahlen sind erlaubt."),
                            VALUE_TITLE, platform::MB_EXCLAMATION);
            continue;
        }
        const double value = common::decimalValueOf(*answer);
        if (std::abs(value) > MAXIMUM_PLAIN_DEVIATION &&
            !isYes(dialogs.message(QStringLiteral("Ist diese Deviation von ") + *answer +
                                       QStringLiteral(" Grad WIRKLICH richtig?"),
                                   CHECK_TITLE, platform::MB_YES_NO))) {
            continue;
        }
        table[entry] = value;
        changed = true;
        ++entry;
    }
    saveAircraft(dialogs, flight, dataDirectory, toKeep);
    // The picture shows the table; after a series ended early it would
    // otherwise keep showing deviations that no longer hold.
    return changed;
}

bool enterVariation(platform::Dialogs& dialogs, FlightParameters& flight,
                    const QString& dataDirectory, common::FilesToKeep& toKeep) {
    const QString proposed = airfields::isAutomaticVariation(flight.variationText)
                                 ? airfields::AUTOMATIC_VARIATION
                                 : proposedValue(flight.variationText);
    for (;;) {
        const std::optional<QString> answer =
            ask(dialogs, QStringLiteral("Geben Sie die derzeitige Variation in Deutschland ein"),
                QStringLiteral("Variation"), proposed);
        if (!answer) {
            return false;
        }
        if (airfields::isAutomaticVariation(*answer)) {
            return storeVariation(dialogs, flight, dataDirectory, airfields::AUTOMATIC_VARIATION,
                                  toKeep);
        }
        const double value = common::decimalValueOf(*answer);
        if (!(value > -VARIATION_LIMIT && value < VARIATION_LIMIT)) {
            dialogs.message(QStringLiteral("Dieser Wert ist wohl falsch. Bitte geben Sie den "
                                           "richtigen ein"),
                            QString(), platform::MB_OK);
            continue;
        }
        // The answer is written to "variat.dat" as typed.
        const QString unencodable = common::firstCharacterOutsideWindows1252(*answer);
        if (!unencodable.isEmpty()) {
            dialogs.message(QStringLiteral("Das Zeichen \"%1\" kann in der Datei \"variat.dat\" "
                                           "nicht gespeichert werden. Bitte geben Sie die "
                                           "Variation ohne dieses Zeichen ein.")
                                .arg(unencodable),
                            VALUE_TITLE, platform::MB_STOP);
            continue;
        }
        return storeVariation(dialogs, flight, dataDirectory, *answer, toKeep);
    }
}

bool typeWindDirection(platform::Dialogs& dialogs, FlightParameters& flight) {
    const std::optional<QString> answer =
        ask(dialogs,
            QStringLiteral("Nun, wenns sein muss geben Sie halt ihre Windrichtung per Hand ein. "
                           "Macht es Ihnen mit der Windrose keinen Spass ??"),
            QStringLiteral("Windrichtung"), QString());
    if (!answer) {
        return false;
    }
    const double value = common::decimalValueOf(*answer);
    if (value < 0) {
        dialogs.message(QStringLiteral("Sie Witzbold versuchen auch jeden Scherz !! Eine "
                                       "Minus-Windrichtung gibts bei uns nicht. "),
                        QStringLiteral("Na was solln das ?!!!"), platform::MB_STOP);
        return false;
    }
    if (value > MAXIMUM_WIND_DIRECTION) {
        dialogs.message(QStringLiteral("Na ich weiss nicht so recht. Meinen Sie wirklich daß eine "
                                       "Gradzahl grösser als %1 einen Sinn gibt? Geben Sie einen "
                                       "vernünftigen Wert ein, sonst wird mir schlecht!")
                            .arg(common::numberText(MAXIMUM_WIND_DIRECTION).trimmed()),
                        QStringLiteral("Drehwurm !!!"), platform::MB_STOP);
        return false;
    }
    flight.windDirectionText = common::numberText(value);
    return true;
}

bool typeWindSpeed(platform::Dialogs& dialogs, FlightParameters& flight) {
    const std::optional<QString> answer =
        ask(dialogs,
            QStringLiteral("Na dann geben Sie halt ihre Windgeschwindigkeit per Hand ein. (Wenns "
                           "unbedingt sein muss) Ich frag mich halt, warum ich mir solche Mühe "
                           "mit den Bildern gegeben habe ??"),
            QStringLiteral("Wind"), QString());
    if (!answer) {
        return false;
    }
    const double value = common::decimalValueOf(*answer);
    if (value < 0) {
        dialogs.message(QStringLiteral("Sie Witzbold versuchen auch jeden Scherz !! Eine "
                                       "Minus-Windgeschwindigkeit gibts bei uns nicht. "
                                       "(Vielleicht in Australien?)"),
                        QStringLiteral("Na also BITTE !!!"), platform::MB_STOP);
        return false;
    }
    if (value > MAXIMUM_WIND_SPEED) {
        dialogs.message(QStringLiteral("Na also bei DEM Lüftchen würde ich lieber unten bleiben. "
                                       "Geben Sie einen vernünftigen Wert ein, oder ist gerade "
                                       "Sturm?"),
                        QStringLiteral("Puuuuuuuuust !!!"), platform::MB_STOP);
        return false;
    }
    flight.windSpeedText = common::numberText(value);
    return true;
}

void pickWindFlag(FlightParameters& flight, int knots) {
    flight.windSpeedText = common::numberText(double(knots));
}

}  // namespace planning
