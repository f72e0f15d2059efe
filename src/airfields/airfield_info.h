#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "airfields/daylight.h"
#include "airfields/shown_airfield.h"
#include "platform/dialogs.h"

namespace airfields {

// How the information window was opened.
enum class InfoMode { ExistingAirfield, NewAirfield, InformationOnly };
InfoMode infoMode(const ShownAirfield& shown);

// The radius search shows a found airfield as the file holds it; nothing
// of it may be changed.
void prepareInformationOnly(ShownAirfield& shown, const AirfieldRecord& record);

inline constexpr int APPROVAL_BOX_COUNT = 3;  // Kontroll1 .. Kontroll3
inline constexpr int HAZARD_BOX_COUNT = 3;    // Kontroll10 .. Kontroll12
inline constexpr int FUEL_BOX_COUNT = 6;      // Kontroll4 .. Kontroll9
inline constexpr int FUEL_UNKNOWN_BOX = 5;    // Kontroll9 "unbekannt"

// Option1(0..3) and the customs options Option2, Option3, Option4.
enum SurfaceOption { SURFACE_GRASS = 0, SURFACE_HARD = 1, SURFACE_BOTH = 2, SURFACE_UNKNOWN = 3 };
enum CustomsOption { CUSTOMS_YES = 0, CUSTOMS_NO = 1, CUSTOMS_UNKNOWN = 2 };

inline const QString INFO_ONLY_MESSAGE =
    QStringLiteral("Hier nur Auskunft. Den Datensatz ändern Sie bitte im Hauptmenü.");
inline const QString AUTOMATIC_ENTRY = QStringLiteral("automatischer Eintrag");
inline const QString INFO_LINE_START =
    QStringLiteral("Anmerkung: Zum Ändern die entsprechenden Daten anklicken.");

// Everything the information window shows, and its own state, which lives
// as long as the window (it is hidden between uses, not destroyed).
struct AirfieldInfoState {
    QString name;            // Bezeichnung1
    QString coordinates;     // Bezeichnung4
    QString frequency;       // Bezeichnung5
    QString gaforCode;       // Bezeichnung8
    QString gaforArea;       // Bezeichnung14
    QString gaforTelephone;  // Bezeichnung19
    QString runwayText;      // Bezeichnung11
    QString length;          // Bezeichnung22
    QString elevation;       // Bezeichnung24
    QString elevationFeet;   // Bezeichnung23
    QString indicator;       // Bezeichnung32
    QString remarks;         // Text1
    DaylightPanel daylight;

    std::array<bool, APPROVAL_BOX_COUNT> approvalTicked{};
    int approvalSum = 0;
    // hazardParachute, hazardHelicopter, hazardBalloon: 1, 2, 4 or 0.
    std::array<int, HAZARD_BOX_COUNT> hazardValues{};
    int surfaceOption = SURFACE_UNKNOWN;
    int customsOption = CUSTOMS_UNKNOWN;
    // " 1" or two blanks, in record order; the last is the unknown flag.
    std::array<QString, FUEL_BOX_COUNT> fuelFlags;
    std::array<bool, FUEL_BOX_COUNT> fuelTicked{};
    bool noFuelTicked = false;  // Kontroll13 "keine"
    bool fuelUnknownEnabled = true;

    // The remarks as last typed; while there is one, a refresh shows it in
    // place of the record's, so typing survives a trip to a picker. An
    // emptied box is a text too.
    std::optional<QString> remarksBuffer;
    // A new airfield shows "automatischer Eintrag" as its telephone until
    // a zone has been chosen in the picker.
    bool gaforChosen = false;

    bool valuesEnabled = true;   // customs, surface, approval, fuel, hazards, remarks
    bool backEnabled = true;     // Befehl1 "zurück"
    bool saveEnabled = false;    // Befehl10 "speichern"
    bool cancelEnabled = false;  // Befehl9 "abbrechen"
    bool deleteEnabled = true;   // Befehl11 "löschen"

    // Set while the window copies these values into its boxes and options:
    // the boxes' reactions ignore what the window itself sets.
    bool settingControls = false;
};

// A new opening: the daylight date is today, no zone has been chosen and
// the telephone of the airfield shown before is forgotten.
void openAirfieldInfo(AirfieldInfoState& state, QDate today);

// The refresh: every value from the record, the boxes' own values with
// them, and what is enabled in the mode. It never changes the record.
void refreshAirfieldInfo(AirfieldInfoState& state, ShownAirfield& shown, const QString& timeMode);

// The edits by input box. Each answers "Hier nur Auskunft ..." in the
// information-only mode, asks until the answer is valid or empty, and
// writes its field at once. True when the record may have changed.
bool editName(ShownAirfield& shown, platform::Dialogs& dialogs);
// A changed place also sets the daylight date back to today.
bool editCoordinates(ShownAirfield& shown, AirfieldInfoState& state, platform::Dialogs& dialogs,
                     QDate today);
bool editLength(ShownAirfield& shown, platform::Dialogs& dialogs);
bool editElevation(ShownAirfield& shown, platform::Dialogs& dialogs);
bool editIndicator(ShownAirfield& shown, platform::Dialogs& dialogs);

// The clicks that open a picker: true when the picker is to be shown (its
// inputs are prepared); false in the information-only mode, after its message.
bool startFrequencyEdit(ShownAirfield& shown, platform::Dialogs& dialogs);
bool startGaforEdit(ShownAirfield& shown, platform::Dialogs& dialogs);
bool startRunwayEdit(const ShownAirfield& shown, platform::Dialogs& dialogs);
// After the zone picker: a zone has been chosen in this opening.
void gaforPickerClosed(AirfieldInfoState& state, bool zoneChosen);

// The boxes and options; each writes its field at once. They do nothing
// while settingControls is set or in the information-only mode, and say
// whether they acted.
bool clickApproval(AirfieldInfoState& state, ShownAirfield& shown, int box, bool ticked);
bool clickHazard(AirfieldInfoState& state, ShownAirfield& shown, int box, bool ticked);
bool clickCustoms(AirfieldInfoState& state, ShownAirfield& shown, int option);
// The runway symbol is then drawn over for the new surface.
bool clickSurface(AirfieldInfoState& state, ShownAirfield& shown, int option);
// Kontroll4 .. Kontroll9 (box 0 .. 5) and "keine".
bool clickFuel(AirfieldInfoState& state, ShownAirfield& shown, int box, bool ticked);
bool clickNoFuel(AirfieldInfoState& state, ShownAirfield& shown, bool ticked);

// The surface code of a surface option ("1" for Gras ...).
QString surfaceCodeOf(int option);

// The remarks box. A typed text is kept as remarksBuffer. Line breaks and
// characters the file cannot hold are refused with a message and taken out;
// the box holds 200 characters. Returns the text the box is to show.
QString remarksTyped(AirfieldInfoState& state, const QString& text, platform::Dialogs& dialogs);
// Enter in the remarks box.
void refuseLineBreak(platform::Dialogs& dialogs);

// The four ways of leaving. True when the window closes.
enum class Leave { Back, Save, Cancel, Delete };
bool leaveAirfieldInfo(AirfieldInfoState& state, ShownAirfield& shown, Leave way,
                       const QString& remarksText, platform::Dialogs& dialogs);
// The window's close button and Escape: "zurück" for an existing airfield
// and in the information-only mode, "abbrechen" for a new one.
Leave closeButtonChoice(const ShownAirfield& shown);

// The help text of a control by its name; empty for a control without one.
QString infoHelpText(const QString& controlName);
// The help text of a point of the window surface.
QString infoSurfaceHelpText(double x, double y);

}  // namespace airfields
