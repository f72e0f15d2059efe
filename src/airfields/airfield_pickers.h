#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "airfields/shown_airfield.h"

namespace airfields {

// Landerichtung: Option1(0) "18/36", Option1(1..17) "01/19" .. "17/35",
// Option1(18) "unbekannt".
inline constexpr int RUNWAY_OPTION_COUNT = 19;
inline constexpr int RUNWAY_UNKNOWN_OPTION = 18;
QString runwayOptionCaption(int index);

// The option a showing selects: the code's value for "00" .. "18", 18 for
// "xx", none for anything else.
std::optional<int> runwayOptionFor(const AirfieldRecord& record);

// Selecting an option writes its code at once: two digits, "xx" for
// "unbekannt" (which also makes the heading unknown).
void selectRunwayOption(ShownAirfield& shown, int index);

// Frequenz: the bar runs over 108,000 .. 136,000 MHz in steps of 25 kHz.
inline constexpr int FREQUENCY_BASE_KHZ = 108000;
inline constexpr int FREQUENCY_BAR_MAXIMUM = 28000;
inline constexpr int FREQUENCY_SMALL_STEP = 25;
inline constexpr int FREQUENCY_LARGE_STEP = 500;
inline const QString UNKNOWN_FREQUENCY_TEXT = QStringLiteral("???,???");

// What the frequency click hands the picker.
void prepareFrequencyPicker(ShownAirfield& shown);

struct FrequencyPicker {
    int barValue = 0;      // HBildlauf1
    QString text;          // Bezeichnung1
    bool unknown = false;  // Option1
};

// The picker as it is shown: the bar at the frequency, the label the
// frequency text. A text that is no frequency of the band (hand-edited
// files) starts as unknown with the bar at its left end.
FrequencyPicker showFrequencyPicker(const ShownAirfield& shown);

// "118,025" for the bar value 10025; values between steps fall to the step below.
QString frequencyTextForBar(int barValue);

void moveFrequencyBar(FrequencyPicker& picker, int barValue);
void chooseUnknownFrequency(FrequencyPicker& picker);
// "Fertig": the label's text is stored with the comma substitute.
void finishFrequencyPicker(ShownAirfield& shown, const FrequencyPicker& picker);

// Gafor: the options' indexes are the zone numbers, 85 the near EU
// countries and 99 unknown.
inline constexpr int GAFOR_EU_OPTION = 85;
inline constexpr int GAFOR_UNKNOWN_OPTION = 99;
inline const QString GAFOR_EU_CAPTION = QStringLiteral("näheres EU-Ausland");

struct GaforOption {
    int index;
    QString caption;
    double left;  // twips in the picker window
    double top;
};
// In code order, filled column by column into five columns of 13; the EU
// option under the fourth and fifth column.
const std::vector<GaforOption>& gaforOptions();

// What the GAFOR click hands the picker.
void prepareGaforPicker(ShownAirfield& shown);

struct GaforPicker {
    std::optional<int> selected;  // the option that is selected
    QString areaText;             // Bezeichnung2
    QString chosenGaforCode;      // empty until an option is chosen
};

// The picker as it is shown: the option of gaforZoneNumber, if there is one.
void showGaforPicker(GaforPicker& picker, const ShownAirfield& shown);
void selectGaforOption(GaforPicker& picker, int index);
// "Fertig": the chosen code replaces the field; without a choice it stays.
void finishGaforPicker(ShownAirfield& shown, const GaforPicker& picker);

}  // namespace airfields
