#include "airfields/airfield_pickers.h"

#include "common/number_text.h"

namespace airfields {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool isDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return !text.isEmpty();
}

// Three digits, a comma, three digits, inside the band.
bool isBandFrequency(const QString& text) {
    if (text.size() != 7 || text[3] != QLatin1Char(',') || !isDigits(text.left(3)) ||
        !isDigits(text.right(3))) {
        return false;
    }
    const int kHz = frequencyKHzOfText(text);
    return kHz >= FREQUENCY_BASE_KHZ && kHz <= FREQUENCY_BASE_KHZ + FREQUENCY_BAR_MAXIMUM;
}

std::vector<GaforOption> makeGaforOptions() {
    std::vector<GaforOption> options;
    int slot = 0;
    const auto add = [&](int index, const QString& caption) {
        options.push_back(
            {index, caption, 360.0 + 1080.0 * (slot / 13), 600.0 + 240.0 * (slot % 13)});
        ++slot;
    };
    for (const GaforZone& zone : gaforZones()) {
        if (zone.code != QLatin1String("EU")) {
            add(int(common::valueOf(zone.code)), zone.code);
        }
    }
    add(GAFOR_UNKNOWN_OPTION, UNKNOWN_GAFOR_ZONE);
    options.push_back({GAFOR_EU_OPTION, GAFOR_EU_CAPTION, 360.0 + 1080.0 * 3, 600.0 + 240.0 * 13});
    return options;
}

}  // namespace

QString runwayOptionCaption(int index) {
    if (index == RUNWAY_UNKNOWN_OPTION) {
        return QStringLiteral("unbekannt");
    }
    const int lower = index == 0 ? 18 : index;
    return twoDigits(lower) + QLatin1Char('/') + twoDigits(lower + 18);
}

std::optional<int> runwayOptionFor(const AirfieldRecord& record) {
    const QString code = runwayDirectionCode(record);
    // "18" is no runway code, but the option at its value is "unbekannt".
    if (code == UNKNOWN_RUNWAY_DIRECTION || code == QLatin1String("18")) {
        return RUNWAY_UNKNOWN_OPTION;
    }
    return runwayCodeNumber(code);
}

void selectRunwayOption(ShownAirfield& shown, int index) {
    if (index < 0 || index >= RUNWAY_OPTION_COUNT) {
        return;
    }
    QString code;
    if (index == RUNWAY_UNKNOWN_OPTION) {
        code = UNKNOWN_RUNWAY_DIRECTION;
        shown.runwayHeading = -1;
    } else {
        code = twoDigits(index);
    }
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, RUNWAY_DIRECTION_FIELD, code);
}

void prepareFrequencyPicker(ShownAirfield& shown) {
    shown.frequencyText = frequencyDisplayText(shown.currentAirfieldRecord);
    const int kHz = frequencyKHzOfText(shown.frequencyText);
    shown.frequencyValueKHz = kHz == 0 ? FREQUENCY_BASE_KHZ : kHz;
}

FrequencyPicker showFrequencyPicker(const ShownAirfield& shown) {
    FrequencyPicker picker;
    if (!isBandFrequency(shown.frequencyText)) {
        picker.barValue = 0;
        chooseUnknownFrequency(picker);
        return picker;
    }
    picker.barValue = int(shown.frequencyValueKHz) - FREQUENCY_BASE_KHZ;
    picker.text = shown.frequencyText;
    picker.unknown = false;
    return picker;
}

QString frequencyTextForBar(int barValue) {
    const int kHz = (barValue + FREQUENCY_BASE_KHZ) / FREQUENCY_SMALL_STEP * FREQUENCY_SMALL_STEP;
    return QStringLiteral("%1,%2").arg(kHz / 1000).arg(kHz % 1000, 3, 10, QLatin1Char('0'));
}

void moveFrequencyBar(FrequencyPicker& picker, int barValue) {
    picker.barValue = barValue;
    picker.text = frequencyTextForBar(barValue);
    picker.unknown = picker.text == UNKNOWN_FREQUENCY_TEXT;
}

void chooseUnknownFrequency(FrequencyPicker& picker) {
    picker.text = UNKNOWN_FREQUENCY_TEXT;
    picker.unknown = true;
}

void finishFrequencyPicker(ShownAirfield& shown, const FrequencyPicker& picker) {
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, FREQUENCY_FIELD, toStoredText(picker.text));
}

const std::vector<GaforOption>& gaforOptions() {
    static const std::vector<GaforOption> options = makeGaforOptions();
    return options;
}

void prepareGaforPicker(ShownAirfield& shown) {
    const QString code = gaforZoneCode(shown.currentAirfieldRecord);
    if (code == UNKNOWN_GAFOR_ZONE) {
        shown.gaforZoneNumber = GAFOR_UNKNOWN_OPTION;
    } else if (code == QLatin1String("EU")) {
        shown.gaforZoneNumber = GAFOR_EU_OPTION;
    } else {
        shown.gaforZoneNumber = int(common::valueOf(code));
    }
}

void showGaforPicker(GaforPicker& picker, const ShownAirfield& shown) {
    picker.selected.reset();
    picker.chosenGaforCode.clear();
    for (const GaforOption& option : gaforOptions()) {
        if (option.index == shown.gaforZoneNumber) {
            selectGaforOption(picker, option.index);
            return;
        }
    }
    // No option for the field: the label keeps what it showed.
}

void selectGaforOption(GaforPicker& picker, int index) {
    for (const GaforOption& option : gaforOptions()) {
        if (option.index != index) {
            continue;
        }
        picker.selected = index;
        if (index == GAFOR_UNKNOWN_OPTION) {
            picker.areaText = QStringLiteral("unbekannte GAFOR-Zone");
            picker.chosenGaforCode = UNKNOWN_GAFOR_ZONE;
        } else if (index == GAFOR_EU_OPTION) {
            picker.areaText = QStringLiteral("Näheres EU-Ausland");
            picker.chosenGaforCode = QStringLiteral("EU");
        } else {
            picker.areaText = gaforAreaName(option.caption);
            picker.chosenGaforCode = option.caption;
        }
        return;
    }
}

void finishGaforPicker(ShownAirfield& shown, const GaforPicker& picker) {
    if (picker.chosenGaforCode.isEmpty()) {
        return;
    }
    shown.currentAirfieldRecord =
        replaceField(shown.currentAirfieldRecord, GAFOR_ZONE_FIELD, picker.chosenGaforCode);
}

}  // namespace airfields
