/*
 * Looks up the German help texts for the info line, by control name or by mouse position. A name
 * lookup first catches the indexed wind flags by their prefix and sends the remaining names to one
 * hash table, which is built on first use and then kept. Texts needed in more than one place are
 * constants, so the table and the lookup functions give the same wording. An unknown name yields
 * an empty string, whereas a surface position yields a text in either case.
 */
#include "planning/info_texts.h"

#include <QHash>

namespace planning {

namespace {

// Serves both the Bezeichnung11 entry and the rose area of the bare surface, so the two read
// alike.
const QString WIND_ROSE_TEXT = QStringLiteral(
    "Hier können Sie durch einen Linksklick die Windrichtung eingeben. Diese wird durch ein X "
    "angezeigt.");
// Shared by the six entries Kontroll1 to Kontroll6.
const QString LANDING_TEXT = QStringLiteral(
    "Klick links: Eingabe der Landezielpunkte. Wird bei der Spritberechnung berücksichtigt.");
// Returned for an indexed flag name and also stored under plain "wind".
const QString WIND_FLAG_TEXT = QStringLiteral(
    "Durch linkes Anklicken eines dieser Windfähnchen übernehmen Sie die Windgeschwindigkeit.");

// The wind-rose area of the surface.
constexpr double ROSE_AREA_RIGHT = 3000;
// In twips, like the mouse position. At 96 dpi a pixel is 15 twips, so the area reaches 200 pixels
// across and about 233 down from the origin.
constexpr double ROSE_AREA_BOTTOM = 3500;

// The keys are exact, case-sensitive control names: a control renamed in the window loses its help
// text without any error.
const QHash<QString, QString>& controlTexts() {
    // Filled on the first call, because the entries copy the text constants above, which are
    // themselves set up at program start. A call from another file's static initializer could come
    // before them.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Befehl1"),
         QStringLiteral("Klick links: Suche nach Zielpunkten in bis zu 150 km Entfernung. Listen "
                        "oder Grafikdarstellung.")},
        {QStringLiteral("Befehl10"),
         QStringLiteral("Klick links: Kehrt die bisher eingegebene Flugroute um zur Berechnung des "
                        "Rückfluges.")},
        {QStringLiteral("Befehl11"),
         QStringLiteral("Klick links: Speichern Ihrer eingegebenen Route als '*.ROU' Datei im "
                        "Zirkavo-Verzeichnis.")},
        {QStringLiteral("Befehl12"),
         QStringLiteral("Klick links: Hier können Sie Ihre gespeicherten Routen wieder laden.")},
        {QStringLiteral("Befehl13"),
         QStringLiteral("Klick links: Eingabe eines neuen Flugplatzes")},
        {QStringLiteral("Befehl14"),
         QStringLiteral("Klick links: Löschung der bisher eingegebenen Route für neue Eingaben.")},
        {QStringLiteral("Befehl15"),
         QStringLiteral("Geschwindigkeitsdarstellung. Hier entscheiden Sie, ob diese in kts oder "
                        "km/h erfolgt.")},
        {QStringLiteral("Befehl2"),
         QStringLiteral("Klick links: Neue Anzeige mit Darstellung des Flugplans am Monitor und "
                        "Ausdruckmöglichkeit als Tabelle.")},
        {QStringLiteral("Befehl3"),
         QStringLiteral("Klick links: Abfrage der Deviationstabelle Ihres Fliegers. Wird beim "
                        "Flugplan berücksichtigt.")},
        {QStringLiteral("Befehl4"),
         QStringLiteral("Klick links: Eingabe Ihrer True Airspeed. Bitte "
                        "Geschwindigkeitsdarstellung (kts oder km/h) beachten")},
        {QStringLiteral("Befehl5"),
         QStringLiteral("Klick links : Eingabe des Spritverbrauchs in Litern pro Stunde")},
        {QStringLiteral("Befehl6"),
         QStringLiteral("Klick links: Eingabe eines eigenen Ziels. Keine Flugplätze, sondern "
                        "andere, z.B. landschaftliche Punkte.")},
        {QStringLiteral("Befehl7"),
         QStringLiteral("Hier beenden Sie das Programm. Wenn\u00b4s gefallen hat, dann EMPFEHLEN "
                        "SIE ES WEITER !")},
        {QStringLiteral("Befehl8"),
         QStringLiteral("Klick links: Eingabe der Variation Ihres Fluggebietes. Wird bei der "
                        "Flugplanberechnung berücksichtigt.")},
        {QStringLiteral("Befehl9"), QStringLiteral("Bloss nicht anklicken !!!!!")},
        {QStringLiteral("Bezeichnung11"), WIND_ROSE_TEXT},
        {QStringLiteral("Bezeichnung15"),
         QStringLiteral("Klick links: Eingabe der Windrichtung per Tastatur.")},
        {QStringLiteral("Bezeichnung17"),
         QStringLiteral("Sie finden oft hellblaue Infozeilen, in denen Sie kleine Tips zum "
                        "Programm erhalten.")},
        {QStringLiteral("Bezeichnung24"),
         QStringLiteral("Nach Eingabe von Zielen in dieser Spalte Landeplätze (zur korrekten "
                        "Spritberechnung) auswählen.")},
        {QStringLiteral("Bezeichnung9"),
         QStringLiteral("Klick links: Manuelle Eingabe der Windgeschwindigkeit für 'krumme' "
                        "Werte.")},
        {QStringLiteral("Bild2"),
         QStringLiteral("Deviationstabelle. Die Werte können Sie durch einen Klick links auf den "
                        "Knopf DEVIATION eingeben.")},
        {QStringLiteral("Kontroll1"), LANDING_TEXT},
        {QStringLiteral("Kontroll2"), LANDING_TEXT},
        {QStringLiteral("Kontroll3"), LANDING_TEXT},
        {QStringLiteral("Kontroll4"), LANDING_TEXT},
        {QStringLiteral("Kontroll5"), LANDING_TEXT},
        {QStringLiteral("Kontroll6"), LANDING_TEXT},
        {QStringLiteral("List1"),
         QStringLiteral("Flugplätze: Klick links: Auswählen, Doppelklick links = Flugplätze als "
                        "Ziel, Klick rechts = Infoseite")},
        {QStringLiteral("List2"),
         QStringLiteral("Eigene Plätze: Klick links = Auswählen,  Doppelklick links = Als Ziel "
                        "übernehmen, Klick rechts = löschen.")},
        {QStringLiteral("Rahmen1"),
         QStringLiteral("Übersicht der Start- und Zielpunkte. Rechtsklick = Löschen")},
        {QStringLiteral("wind"), WIND_FLAG_TEXT},
    };
    return texts;
}

}  // namespace

QString infoTextFor(const QString& controlName) {
    // The wind flags are one control array: "wind(0)" ... "wind(30)".
    if (controlName.startsWith(QLatin1String("wind("))) {
        // A name such as "wind(15)" has no key of its own, so it must be caught before the table
        // is asked. The index is not checked.
        return WIND_FLAG_TEXT;
    }
    // For a missing key, value() returns an empty QString and inserts nothing.
    return controlTexts().value(controlName);
}

QString surfaceInfoText(double x, double y) {
    // Both limits are exclusive: (2999, 3499) is still the rose, (3000, 100) is not.
    if (x < ROSE_AREA_RIGHT && y < ROSE_AREA_BOTTOM) {
        return WIND_ROSE_TEXT;
    }
    // Not empty, so it replaces a control's help text once the mouse is back on the bare surface.
    return QStringLiteral("Infozeile");
}

}  // namespace planning
