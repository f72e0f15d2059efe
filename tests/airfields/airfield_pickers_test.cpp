#include "airfields/airfield_pickers.h"

#include <gtest/gtest.h>

#include <QSet>

#include "airfields/airfield_info.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace airfields;

ShownAirfield withField(Field field, const QString& value) {
    ShownAirfield shown;
    shown.currentAirfieldRecord = replaceField(NEW_RECORD, field, value);
    return shown;
}

TEST(RunwayPickerTest, CaptionsAndPreselection) {
    EXPECT_EQ(runwayOptionCaption(0), QStringLiteral("18/36"));
    EXPECT_EQ(runwayOptionCaption(1), QStringLiteral("01/19"));
    EXPECT_EQ(runwayOptionCaption(17), QStringLiteral("17/35"));
    EXPECT_EQ(runwayOptionCaption(18), QStringLiteral("unbekannt"));

    EXPECT_EQ(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "xx").currentAirfieldRecord), 18);
    EXPECT_EQ(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "00").currentAirfieldRecord), 0);
    EXPECT_EQ(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "09").currentAirfieldRecord), 9);
    EXPECT_EQ(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "18").currentAirfieldRecord), 18);
    EXPECT_EQ(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "17").currentAirfieldRecord), 17);
    EXPECT_FALSE(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "27").currentAirfieldRecord));
    EXPECT_FALSE(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "45").currentAirfieldRecord));
    EXPECT_FALSE(runwayOptionFor(withField(RUNWAY_DIRECTION_FIELD, "a1").currentAirfieldRecord));
}

TEST(RunwayPickerTest, ChoosingWritesTheCodeAtOnce) {
    ShownAirfield shown = withField(RUNWAY_DIRECTION_FIELD, "xx");
    shown.runwayHeading = 90;
    selectRunwayOption(shown, 9);
    EXPECT_EQ(shown.currentAirfieldRecord, replaceField(NEW_RECORD, RUNWAY_DIRECTION_FIELD, "09"));
    selectRunwayOption(shown, 0);
    EXPECT_EQ(shown.currentAirfieldRecord, replaceField(NEW_RECORD, RUNWAY_DIRECTION_FIELD, "00"));
    selectRunwayOption(shown, 18);
    EXPECT_EQ(shown.currentAirfieldRecord, NEW_RECORD);
    EXPECT_EQ(shown.runwayHeading, -1);

    // "18" is no code: showing the picker selects "unbekannt", which writes "xx".
    ShownAirfield eighteen = withField(RUNWAY_DIRECTION_FIELD, "18");
    selectRunwayOption(eighteen, *runwayOptionFor(eighteen.currentAirfieldRecord));
    EXPECT_EQ(eighteen.currentAirfieldRecord, NEW_RECORD);
}

FrequencyPicker openFrequency(ShownAirfield& shown) {
    support::ScriptedDialogs dialogs;
    EXPECT_TRUE(startFrequencyEdit(shown, dialogs));
    return showFrequencyPicker(shown);
}

TEST(FrequencyPickerTest, UnknownFrequencyStartsAtTheLeftEnd) {
    ShownAirfield shown;
    shown.currentAirfieldRecord = NEW_RECORD;
    FrequencyPicker picker = openFrequency(shown);
    EXPECT_EQ(shown.frequencyValueKHz, 108000);
    EXPECT_EQ(picker.barValue, 0);
    EXPECT_EQ(picker.text, QStringLiteral("???,???"));
    EXPECT_TRUE(picker.unknown);
    moveFrequencyBar(picker, 25);
    EXPECT_EQ(picker.text, QStringLiteral("108,025"));
    EXPECT_FALSE(picker.unknown);
    finishFrequencyPicker(shown, picker);
    EXPECT_EQ(shown.currentAirfieldRecord,
              replaceField(NEW_RECORD, FREQUENCY_FIELD, QStringLiteral("108\u00ce025")));
}

TEST(FrequencyPickerTest, AKnownFrequencyIsKeptWhenTheBarIsNotMoved) {
    ShownAirfield shown = withField(FREQUENCY_FIELD, QStringLiteral("123\u00ce450"));
    const AirfieldRecord before = shown.currentAirfieldRecord;
    FrequencyPicker picker = openFrequency(shown);
    EXPECT_EQ(picker.barValue, 15450);
    EXPECT_EQ(picker.text, QStringLiteral("123,450"));
    finishFrequencyPicker(shown, picker);
    EXPECT_EQ(shown.currentAirfieldRecord, before);

    chooseUnknownFrequency(picker);
    finishFrequencyPicker(shown, picker);
    EXPECT_EQ(shown.currentAirfieldRecord, NEW_RECORD);
}

TEST(FrequencyPickerTest, BarTextsAndMalformedFields) {
    EXPECT_EQ(frequencyTextForBar(10000), QStringLiteral("118,000"));
    EXPECT_EQ(frequencyTextForBar(10049), QStringLiteral("118,025"));
    EXPECT_EQ(frequencyTextForBar(10050), QStringLiteral("118,050"));
    EXPECT_EQ(frequencyTextForBar(FREQUENCY_BAR_MAXIMUM), QStringLiteral("136,000"));
    for (const char* stored : {"99\u00ce9999", "140\u00ce000", "12a\u00ce500", "       "}) {
        ShownAirfield shown = withField(FREQUENCY_FIELD, QString::fromUtf8(stored));
        const FrequencyPicker picker = openFrequency(shown);
        EXPECT_EQ(picker.barValue, 0) << stored;
        EXPECT_EQ(picker.text, QStringLiteral("???,???")) << stored;
    }
}

TEST(GaforPickerTest, TheGridHoldsEveryZoneInFiveColumns) {
    const std::vector<GaforOption>& options = gaforOptions();
    ASSERT_EQ(options.size(), 66u);  // 64 zones, "??" and the EU option
    QSet<int> indexes;
    for (const GaforOption& option : options) {
        indexes.insert(option.index);
    }
    EXPECT_EQ(indexes.size(), 66);
    EXPECT_FALSE(indexes.contains(29));
    const auto find = [&](int index) {
        for (const GaforOption& option : options) {
            if (option.index == index) {
                return option;
            }
        }
        return GaforOption{-1, {}, 0, 0};
    };
    EXPECT_EQ(find(1).left, 360);
    EXPECT_EQ(find(1).top, 600);
    EXPECT_EQ(find(13).top, 600 + 12 * 240);
    EXPECT_EQ(find(14).left, 1440);
    EXPECT_EQ(find(27).left, 2520);
    EXPECT_EQ(find(43).left, 3600);
    EXPECT_EQ(find(63).left, 4680);
    EXPECT_EQ(find(99).left, 4680);
    EXPECT_EQ(find(99).top, 600 + 12 * 240);
    EXPECT_EQ(find(99).caption, QStringLiteral("??"));
    EXPECT_EQ(find(85).caption, QStringLiteral("näheres EU-Ausland"));
    EXPECT_EQ(find(85).left, 3600);
    EXPECT_EQ(find(85).top, 600 + 13 * 240);
    EXPECT_EQ(find(7).caption, QStringLiteral("07"));
}

GaforPicker openGafor(ShownAirfield& shown) {
    support::ScriptedDialogs dialogs;
    EXPECT_TRUE(startGaforEdit(shown, dialogs));
    GaforPicker picker;
    picker.chosenGaforCode = QStringLiteral("12");  // from a showing before
    showGaforPicker(picker, shown);
    return picker;
}

TEST(GaforPickerTest, UnknownZonePreselectsUnknownAndEuStoresEu) {
    ShownAirfield shown;
    shown.currentAirfieldRecord = NEW_RECORD;
    GaforPicker picker = openGafor(shown);
    EXPECT_EQ(shown.gaforZoneNumber, 99);
    EXPECT_EQ(picker.selected, 99);
    EXPECT_EQ(picker.areaText, QStringLiteral("unbekannte GAFOR-Zone"));
    selectGaforOption(picker, GAFOR_EU_OPTION);
    EXPECT_EQ(picker.areaText, QStringLiteral("Näheres EU-Ausland"));
    finishGaforPicker(shown, picker);
    EXPECT_EQ(shown.currentAirfieldRecord, replaceField(NEW_RECORD, GAFOR_ZONE_FIELD, "EU"));
    EXPECT_EQ(openGafor(shown).selected, 85);
}

TEST(GaforPickerTest, AKnownZoneIsShownAndKept) {
    ShownAirfield shown = withField(GAFOR_ZONE_FIELD, "07");
    GaforPicker picker = openGafor(shown);
    EXPECT_EQ(picker.selected, 7);
    EXPECT_EQ(picker.areaText, QStringLiteral("Westliches Niedersachsen"));
    finishGaforPicker(shown, picker);
    EXPECT_EQ(shown.currentAirfieldRecord, replaceField(NEW_RECORD, GAFOR_ZONE_FIELD, "07"));
}

TEST(GaforPickerTest, AZoneOutsideTheTableStaysWhenNothingIsChosen) {
    ShownAirfield shown = withField(GAFOR_ZONE_FIELD, "29");
    const GaforPicker picker = openGafor(shown);
    EXPECT_FALSE(picker.selected);
    finishGaforPicker(shown, picker);
    EXPECT_EQ(shown.currentAirfieldRecord, replaceField(NEW_RECORD, GAFOR_ZONE_FIELD, "29"));
}

}  // namespace
