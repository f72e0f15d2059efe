#include "airfields/airfield_info.h"

#include <gtest/gtest.h>

#include "airfields/airfield_record.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace airfields;

const QDate TODAY(2025, 7, 15);
const QString UTC = QStringLiteral("UTC");

// An airfield with every field filled in.
AirfieldRecord aalen() {
    AirfieldRecord r = NEW_RECORD;
    r = replaceField(r, NAME_FIELD, QStringLiteral("Aalen-Heidenheim"));
    r = replaceField(r, COORDINATES_FIELD, QStringLiteral("4846N 1016E"));
    r = replaceField(r, FREQUENCY_FIELD, QStringLiteral("122\u00ce500"));
    r = replaceField(r, SURFACE_FIELD, QStringLiteral("2"));
    r = replaceField(r, RUNWAY_DIRECTION_FIELD, QStringLiteral("09"));
    r = replaceField(r, APPROVAL_FIELD, QStringLiteral("5"));
    r = replaceField(r, GAFOR_ZONE_FIELD, QStringLiteral("62"));
    r = replaceField(r, REMARKS_FIELD, QStringLiteral("PPR\u00ce Platzrunde nord"));
    r = replaceField(r, 252, 31, QStringLiteral(" 1 3 1       1   1200  503 EDPA"));
    return r;
}

class AirfieldInfoTest : public ::testing::Test {
  protected:
    void open(const AirfieldRecord& record, InfoMode mode) {
        shown.currentAirfieldRecord = record;
        shown.infoOnlyMode = mode == InfoMode::InformationOnly;
        shown.newAirfieldMode = mode == InfoMode::NewAirfield;
        openAirfieldInfo(state, TODAY);
        refresh();
    }
    void refresh() { refreshAirfieldInfo(state, shown, UTC); }
    const AirfieldRecord& record() const { return shown.currentAirfieldRecord; }

    ShownAirfield shown;
    AirfieldInfoState state;
    support::ScriptedDialogs dialogs;
};

TEST_F(AirfieldInfoTest, TheRefreshShowsEveryFieldAndLeavesTheRecordAlone) {
    const AirfieldRecord before = aalen();
    ASSERT_EQ(before.size(), RECORD_LENGTH);
    ASSERT_EQ(customsCode(before), QStringLiteral("1"));
    open(before, InfoMode::ExistingAirfield);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(state.name, QStringLiteral("Aalen-Heidenheim    "));
    EXPECT_EQ(state.coordinates, QStringLiteral("4846N 1016E"));
    EXPECT_EQ(state.frequency, QStringLiteral("122,500"));
    EXPECT_EQ(state.gaforCode, QStringLiteral("62"));
    EXPECT_EQ(state.gaforArea, QStringLiteral("Schwäbische Alb"));
    EXPECT_EQ(state.gaforTelephone, QStringLiteral("07 11/22 79 64"));
    EXPECT_EQ(state.approvalTicked, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(state.approvalSum, 5);
    EXPECT_EQ(state.surfaceOption, SURFACE_HARD);
    EXPECT_EQ(state.customsOption, CUSTOMS_YES);
    EXPECT_EQ(state.hazardValues, (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(state.fuelTicked, (std::array<bool, 6>{true, false, false, false, true, false}));
    EXPECT_FALSE(state.noFuelTicked);
    EXPECT_TRUE(state.fuelUnknownEnabled);
    EXPECT_EQ(state.remarks, QStringLiteral("PPR, Platzrunde nord"));
    EXPECT_EQ(state.runwayText, QStringLiteral("09 / 27"));
    EXPECT_EQ(shown.runwayHeading, 90);
    EXPECT_EQ(state.length, QStringLiteral("1200"));
    EXPECT_EQ(state.elevation, QStringLiteral(" 503"));
    EXPECT_EQ(state.elevationFeet, QStringLiteral("( in ft:  1650)"));
    EXPECT_EQ(state.indicator, QStringLiteral("EDPA"));
    EXPECT_EQ(state.daylight.dateText, QStringLiteral("15.07.2025"));
    EXPECT_TRUE(state.daylight.sunriseText.endsWith(QStringLiteral(" UTC")));
    EXPECT_TRUE(state.valuesEnabled);
    EXPECT_TRUE(state.backEnabled && state.deleteEnabled);
    EXPECT_FALSE(state.saveEnabled || state.cancelEnabled);
}

TEST_F(AirfieldInfoTest, AShortRecordShowsUnknownsWithoutFuelOrIndicator) {
    open(NEW_RECORD.left(252), InfoMode::InformationOnly);
    EXPECT_EQ(state.customsOption, CUSTOMS_UNKNOWN);
    EXPECT_EQ(state.hazardValues, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(state.fuelTicked, (std::array<bool, 6>{}));
    EXPECT_FALSE(state.noFuelTicked);
    EXPECT_EQ(state.length, QStringLiteral(" ?? "));
    EXPECT_EQ(state.elevation, QStringLiteral(" ?? "));
    EXPECT_EQ(state.elevationFeet, QStringLiteral(" ?? "));
    EXPECT_EQ(state.indicator, QString());
    EXPECT_EQ(state.daylight.sunriseText, QStringLiteral("unbekannt"));
    EXPECT_EQ(state.runwayText, QStringLiteral("unbekannt"));
    EXPECT_EQ(shown.runwayHeading, -1);
    EXPECT_EQ(state.gaforArea, QStringLiteral("(noch) unbekannte GAFOR-Zone"));
    EXPECT_FALSE(state.valuesEnabled);
    EXPECT_TRUE(state.backEnabled);
    EXPECT_FALSE(state.deleteEnabled || state.saveEnabled || state.cancelEnabled);
}

TEST_F(AirfieldInfoTest, ANewAirfieldWaitsForItsZoneBeforeATelephoneIsShown) {
    open(aalen(), InfoMode::ExistingAirfield);
    open(NEW_RECORD, InfoMode::NewAirfield);
    EXPECT_EQ(state.gaforTelephone, AUTOMATIC_ENTRY);
    EXPECT_TRUE(state.saveEnabled && state.cancelEnabled);
    EXPECT_FALSE(state.backEnabled || state.deleteEnabled);
    shown.currentAirfieldRecord = replaceField(record(), GAFOR_ZONE_FIELD, QStringLiteral("EU"));
    refresh();
    EXPECT_EQ(state.gaforTelephone, AUTOMATIC_ENTRY);
    gaforPickerClosed(state, true);
    refresh();
    EXPECT_EQ(state.gaforArea, QStringLiteral("Näheres EU-Ausland"));
    EXPECT_EQ(state.gaforTelephone, QStringLiteral("ausserhalb Deutschlands"));

    // An unknown zone of the next airfield shows no telephone of the last one.
    AirfieldRecord unknownZone = aalen();
    unknownZone = replaceField(unknownZone, GAFOR_ZONE_FIELD, UNKNOWN_GAFOR_ZONE);
    open(unknownZone, InfoMode::ExistingAirfield);
    EXPECT_EQ(state.gaforTelephone, QString());
}

TEST_F(AirfieldInfoTest, SavingANewAirfieldNeedsANameAndCoordinates) {
    open(NEW_RECORD, InfoMode::NewAirfield);
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Save, QString(), dialogs));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Bitte geben Sie noch den Namen des neuen Flugplatzes ein."));

    dialogs.answerInput(QStringLiteral("Neuhausen"));
    EXPECT_TRUE(editName(shown, dialogs));
    EXPECT_EQ(record(), replaceField(NEW_RECORD, NAME_FIELD, QStringLiteral("Neuhausen")));
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Save, QString(), dialogs));
    EXPECT_EQ(dialogs.messages().back().text,
              QStringLiteral("Bitte geben Sie noch Koordinaten ein."));
    EXPECT_FALSE(shown.keepRecord);

    dialogs.answerInput(QStringLiteral("5041")).answerInput(QStringLiteral("0812"));
    EXPECT_TRUE(editCoordinates(shown, state, dialogs, TODAY));
    AirfieldRecord expected = replaceField(NEW_RECORD, NAME_FIELD, QStringLiteral("Neuhausen"));
    expected = replaceField(expected, COORDINATES_FIELD, QStringLiteral("5041N 0812E"));
    EXPECT_EQ(record(), expected);
    EXPECT_TRUE(
        leaveAirfieldInfo(state, shown, Leave::Save, QStringLiteral("Gras, kurz"), dialogs));
    expected = withRemarks(expected, QStringLiteral("Gras, kurz"));
    EXPECT_EQ(shown.keepRecord, expected);
}

TEST_F(AirfieldInfoTest, CancellingANewAirfieldKeepsNothing) {
    open(NEW_RECORD, InfoMode::NewAirfield);
    EXPECT_EQ(closeButtonChoice(shown), Leave::Cancel);
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Back, QString(), dialogs));
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Delete, QString(), dialogs));
    EXPECT_TRUE(leaveAirfieldInfo(state, shown, Leave::Cancel, QString(), dialogs));
    EXPECT_FALSE(shown.keepRecord);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AirfieldInfoTest, BackWithoutEditsOnlyNormalisesTheRemarks) {
    AirfieldRecord before = aalen();
    before = replaceField(before, REMARKS_FIELD, QStringLiteral("   "));
    open(before, InfoMode::ExistingAirfield);
    EXPECT_EQ(state.remarks, QString());
    EXPECT_EQ(closeButtonChoice(shown), Leave::Back);
    EXPECT_TRUE(leaveAirfieldInfo(state, shown, Leave::Back, state.remarks, dialogs));
    ASSERT_TRUE(shown.keepRecord);
    EXPECT_EQ(*shown.keepRecord, before);
    EXPECT_EQ(shown.keepRecord->size(), RECORD_LENGTH);
}

TEST_F(AirfieldInfoTest, DeletingAsksFirst) {
    open(aalen(), InfoMode::ExistingAirfield);
    dialogs.answerNo().escapeQuestion().answerYes();
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Delete, state.remarks, dialogs));
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Delete, state.remarks, dialogs));
    EXPECT_EQ(record(), aalen());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Wollen Sie den Flugplatz wirklich löschen"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Achtung"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_YES_NO | platform::MB_SAFE_NO);
    EXPECT_TRUE(leaveAirfieldInfo(state, shown, Leave::Delete, state.remarks, dialogs));
    EXPECT_FALSE(shown.keepRecord);
}

TEST_F(AirfieldInfoTest, InformationOnlyRefusesEveryChange) {
    prepareInformationOnly(shown, aalen());
    openAirfieldInfo(state, TODAY);
    refresh();
    EXPECT_FALSE(editName(shown, dialogs));
    EXPECT_FALSE(editCoordinates(shown, state, dialogs, TODAY));
    EXPECT_FALSE(editLength(shown, dialogs));
    EXPECT_FALSE(editElevation(shown, dialogs));
    EXPECT_FALSE(editIndicator(shown, dialogs));
    EXPECT_FALSE(startFrequencyEdit(shown, dialogs));
    EXPECT_FALSE(startGaforEdit(shown, dialogs));
    EXPECT_FALSE(startRunwayEdit(shown, dialogs));
    EXPECT_TRUE(dialogs.inputs().empty());
    ASSERT_EQ(dialogs.messages().size(), 8u);
    for (const support::ShownMessage& message : dialogs.messages()) {
        EXPECT_EQ(message.text, INFO_ONLY_MESSAGE);
        EXPECT_EQ(message.style, platform::MB_EXCLAMATION);
    }
    EXPECT_FALSE(clickApproval(state, shown, 1, true));
    EXPECT_FALSE(clickFuel(state, shown, 5, true));
    EXPECT_FALSE(clickNoFuel(state, shown, true));
    EXPECT_FALSE(clickSurface(state, shown, SURFACE_GRASS));
    EXPECT_FALSE(clickCustoms(state, shown, CUSTOMS_NO));
    EXPECT_FALSE(clickHazard(state, shown, 2, true));
    EXPECT_EQ(record(), aalen());

    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Delete, QString(), dialogs));
    EXPECT_FALSE(leaveAirfieldInfo(state, shown, Leave::Save, QString(), dialogs));
    EXPECT_EQ(closeButtonChoice(shown), Leave::Back);
    EXPECT_TRUE(leaveAirfieldInfo(state, shown, Leave::Back, QStringLiteral("neu"), dialogs));
    EXPECT_FALSE(shown.infoOnlyMode);
    EXPECT_FALSE(shown.keepRecord);
    EXPECT_EQ(record(), aalen());
}

TEST_F(AirfieldInfoTest, ApprovalBoxesKeepARunningSum) {
    open(NEW_RECORD, InfoMode::NewAirfield);
    EXPECT_TRUE(clickApproval(state, shown, 2, true));
    EXPECT_TRUE(clickApproval(state, shown, 0, true));
    EXPECT_EQ(record(), replaceField(NEW_RECORD, APPROVAL_FIELD, QStringLiteral("5")));
    EXPECT_TRUE(clickApproval(state, shown, 2, false));
    EXPECT_TRUE(clickApproval(state, shown, 0, false));
    EXPECT_EQ(record(), replaceField(NEW_RECORD, APPROVAL_FIELD, QStringLiteral("0")));
    // While the window itself sets the boxes, their reactions stay quiet.
    state.settingControls = true;
    EXPECT_FALSE(clickApproval(state, shown, 1, true));
    EXPECT_EQ(record(), replaceField(NEW_RECORD, APPROVAL_FIELD, QStringLiteral("0")));
}

TEST_F(AirfieldInfoTest, HazardsCustomsAndSurfaceWriteTheirPositions) {
    open(NEW_RECORD, InfoMode::NewAirfield);
    clickHazard(state, shown, 0, true);
    clickHazard(state, shown, 2, true);
    EXPECT_EQ(record(), replaceField(NEW_RECORD, 254, 2, QStringLiteral(" 5")));
    clickHazard(state, shown, 0, false);
    clickHazard(state, shown, 2, false);
    clickCustoms(state, shown, CUSTOMS_YES);
    clickSurface(state, shown, SURFACE_GRASS);
    AirfieldRecord expected = replaceField(NEW_RECORD, 252, 2, QStringLiteral(" 1"));
    expected = replaceField(expected, SURFACE_FIELD, QStringLiteral("1"));
    EXPECT_EQ(record(), expected);
    clickCustoms(state, shown, CUSTOMS_NO);
    clickSurface(state, shown, SURFACE_BOTH);
    expected = replaceField(expected, 252, 2, QStringLiteral("  "));
    expected = replaceField(expected, SURFACE_FIELD, QStringLiteral("3"));
    EXPECT_EQ(record(), expected);
    clickCustoms(state, shown, CUSTOMS_UNKNOWN);
    EXPECT_EQ(record(), replaceField(expected, 252, 2, QStringLiteral(" 2")));
}

TEST_F(AirfieldInfoTest, FuelBoxesFollowTheUnknownAndNoneRules) {
    open(NEW_RECORD, InfoMode::NewAirfield);
    // NEW_RECORD knows nothing of fuel: "unbekannt" ticked and greyed out.
    EXPECT_TRUE(state.fuelTicked[FUEL_UNKNOWN_BOX]);
    EXPECT_FALSE(state.fuelUnknownEnabled);

    EXPECT_TRUE(clickFuel(state, shown, 4, true));  // Superplus bleifrei
    EXPECT_EQ(record(), replaceField(NEW_RECORD, 256, 12, QStringLiteral("         1  ")));
    EXPECT_FALSE(state.fuelTicked[FUEL_UNKNOWN_BOX]);
    EXPECT_TRUE(state.fuelUnknownEnabled);

    EXPECT_TRUE(clickFuel(state, shown, 0, true));
    EXPECT_TRUE(clickFuel(state, shown, FUEL_UNKNOWN_BOX, true));
    EXPECT_EQ(record(), NEW_RECORD);
    EXPECT_EQ(state.fuelTicked, (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_FALSE(state.fuelUnknownEnabled);

    EXPECT_TRUE(clickNoFuel(state, shown, true));
    EXPECT_EQ(record(), replaceField(NEW_RECORD, 256, 12, QString(12, ' ')));
    EXPECT_EQ(state.fuelTicked, (std::array<bool, 6>{}));
    EXPECT_TRUE(state.fuelUnknownEnabled);

    EXPECT_TRUE(clickFuel(state, shown, 2, true));
    EXPECT_FALSE(state.noFuelTicked);
    EXPECT_EQ(record(), replaceField(NEW_RECORD, 256, 12, QStringLiteral("     1      ")));
    // A record without any fuel shows "keine".
    clickFuel(state, shown, 2, false);
    refresh();
    EXPECT_TRUE(state.noFuelTicked);
}

TEST_F(AirfieldInfoTest, NameRefusesLongNamesCommasAndForeignCharacters) {
    open(aalen(), InfoMode::ExistingAirfield);
    dialogs.answerInput(QStringLiteral("Ein sehr langer Flugplatz"))
        .answerInput(QStringLiteral("Aalen, Ost"))
        .answerInput(QStringLiteral("Aalen \u20ac\u0141"))
        .answerInput(QStringLiteral("Aalen Ost"));
    EXPECT_TRUE(editName(shown, dialogs));
    ASSERT_EQ(dialogs.inputs().size(), 4u);
    EXPECT_EQ(dialogs.inputs()[0].title, QStringLiteral("Flugplatzname"));
    EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("neuer Platz"));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Bitte geben Sie keine Kommas in der Bezeichnung ein"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Achtung"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_EXCLAMATION);
    EXPECT_TRUE(dialogs.messages()[1].text.contains(QStringLiteral("\"\u0141\"")));
    EXPECT_EQ(record(), replaceField(aalen(), NAME_FIELD, QStringLiteral("Aalen Ost")));

    // Empty and blanks alone change nothing, whatever the length.
    for (const QString& empty : {QString(), QStringLiteral(" "), QString(20, QLatin1Char(' ')),
                                 QString(25, QLatin1Char(' '))}) {
        dialogs.answerInput(empty);
        EXPECT_FALSE(editName(shown, dialogs)) << empty.size() << " blanks";
        EXPECT_EQ(record(), replaceField(aalen(), NAME_FIELD, QStringLiteral("Aalen Ost")));
    }
    // Blanks in front are taken off, also from a name that is only short
    // enough without them.
    dialogs.answerInput(QStringLiteral("   Aalen-Heidenheim El  "));
    EXPECT_TRUE(editName(shown, dialogs));
    EXPECT_EQ(record(), replaceField(aalen(), NAME_FIELD, QStringLiteral("Aalen-Heidenheim El")));
}

TEST_F(AirfieldInfoTest, CoordinatesUseTheCommonChecksAndResetTheDate) {
    open(aalen(), InfoMode::ExistingAirfield);
    state.daylight.sunYear = 2001;
    dialogs.answerInput(QStringLiteral("4499"))
        .answerInput(QStringLiteral("4500"))
        .answerInput(QStringLiteral("812"))
        .answerInput(QStringLiteral("1750"));
    EXPECT_TRUE(editCoordinates(shown, state, dialogs, TODAY));
    EXPECT_EQ(
        dialogs.inputs()[0].prompt,
        QStringLiteral(
            "Geben Sie die Nördliche Breite mit 4 Ziffern an, z.B. 5041 = 50 Grad 41 Minuten"));
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(record(), replaceField(aalen(), COORDINATES_FIELD, QStringLiteral("4500N 1750E")));
    EXPECT_EQ(state.daylight.sunYear, 2025);

    dialogs.answerInput(QStringLiteral("5000")).cancelInput();
    EXPECT_FALSE(editCoordinates(shown, state, dialogs, TODAY));
    EXPECT_EQ(record(), replaceField(aalen(), COORDINATES_FIELD, QStringLiteral("4500N 1750E")));
}

struct ValueCase {
    const char* answer;
    const char* stored;  // nullptr: refused
};

TEST_F(AirfieldInfoTest, LengthLimits) {
    const ValueCase cases[] = {{"5000", "5000"}, {"5001", nullptr}, {"01000", "1000"},
                               {"12m", nullptr}, {"-5", nullptr},   {"", "    "},
                               {"80", "80  "}};
    for (const ValueCase& c : cases) {
        support::ScriptedDialogs answers;
        answers.answerInput(QString::fromUtf8(c.answer));
        shown.currentAirfieldRecord = aalen();
        editLength(shown, answers);
        const QString expected = c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("1200");
        EXPECT_EQ(record(), replaceField(aalen(), RUNWAY_LENGTH_FIELD, expected)) << c.answer;
        // The refusal brings the box back; Escape there changes nothing.
        EXPECT_EQ(answers.inputs().size(), c.stored ? 1u : 2u) << c.answer;
        EXPECT_EQ(answers.messages().size(), c.stored ? 0u : 1u) << c.answer;
    }
    support::ScriptedDialogs answers;
    answers.answerInput(QStringLiteral("5001")).answerInput(QStringLiteral("a"));
    editLength(shown, answers);
    EXPECT_EQ(answers.messages()[0].text,
              QStringLiteral("So eine lange Landebahn gibt es nicht, oder?"));
    EXPECT_EQ(answers.messages()[1].text,
              QStringLiteral("Bitte nur Ziffern eingeben. Keine Buchstaben, Kommas, Minuszeichen "
                             "oder Sonderzeichen verwenden"));
    EXPECT_EQ(answers.messages()[1].style, platform::MB_STOP);
}

TEST_F(AirfieldInfoTest, ElevationLimits) {
    const ValueCase cases[] = {{"-151", "-151"},  {"-152", nullptr}, {"3000", "3000"},
                               {"3001", nullptr}, {"450", " 450"},   {"-20", "-20 "},
                               {"4a", nullptr},   {"", " 503"}};
    for (const ValueCase& c : cases) {
        support::ScriptedDialogs answers;
        answers.answerInput(QString::fromUtf8(c.answer));
        shown.currentAirfieldRecord = aalen();
        editElevation(shown, answers);
        const QString expected = c.stored ? QString::fromUtf8(c.stored) : QStringLiteral(" 503");
        EXPECT_EQ(record(), replaceField(aalen(), ELEVATION_FIELD, expected)) << c.answer;
        EXPECT_EQ(answers.messages().size(), c.stored ? 0u : 1u) << c.answer;
    }
    support::ScriptedDialogs answers;
    answers.answerInput(QStringLiteral("-152")).answerInput(QStringLiteral("1,5"));
    editElevation(shown, answers);
    EXPECT_EQ(answers.messages()[0].text,
              QStringLiteral("So einen tiefliegenden Platz gibt es in Deutschland nicht."));
    EXPECT_EQ(answers.messages()[1].text,
              QStringLiteral("Bitte nur Ziffern eingeben. Keine Buchstaben, Kommas oder "
                             "Sonderzeichen verwenden"));
}

TEST_F(AirfieldInfoTest, IndicatorRules) {
    const ValueCase cases[] = {{"edpa", "EDPA"}, {"ED1A", nullptr}, {"????", "    "},
                               {"----", "----"}, {"EDP", nullptr},  {"EDPAB", nullptr},
                               {"", "EDPA"}};
    for (const ValueCase& c : cases) {
        support::ScriptedDialogs answers;
        answers.answerInput(QString::fromUtf8(c.answer));
        shown.currentAirfieldRecord = aalen();
        editIndicator(shown, answers);
        const QString expected = c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("EDPA");
        EXPECT_EQ(record(), replaceField(aalen(), LOCATION_INDICATOR_FIELD, expected)) << c.answer;
        EXPECT_EQ(answers.messages().size(), c.stored ? 0u : 1u) << c.answer;
    }
    support::ScriptedDialogs answers;
    answers.answerInput(QStringLiteral("ED1A")).answerInput(QStringLiteral("ED"));
    editIndicator(shown, answers);
    EXPECT_EQ(answers.messages()[0].text,
              QStringLiteral("Bitte nur BUCHSTABEN eingeben. Falls es "
                             "keine Kennung gibt, bitte  '----' eingeben."));
    EXPECT_EQ(answers.messages()[1].text, QStringLiteral(" Bitte genau 4 Zeichen eingeben"));
    EXPECT_EQ(answers.messages()[1].style, platform::MB_EXCLAMATION);

    // "????" shows as "????" and keeps four blanks.
    shown.currentAirfieldRecord = replaceField(aalen(), LOCATION_INDICATOR_FIELD, QString());
    refresh();
    EXPECT_EQ(state.indicator, QStringLiteral("????"));
}

TEST_F(AirfieldInfoTest, RemarksSurviveARefreshAndRefuseLineBreaks) {
    open(aalen(), InfoMode::ExistingAirfield);
    EXPECT_EQ(remarksTyped(state, QStringLiteral("Neu, gemäht"), dialogs),
              QStringLiteral("Neu, gemäht"));
    refresh();
    EXPECT_EQ(state.remarks, QStringLiteral("Neu, gemäht"));
    EXPECT_EQ(remarksTyped(state, QStringLiteral("Zeile\nzwei \u0141"), dialogs),
              QStringLiteral("Zeilezwei "));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("ACHTUNG"));
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        QStringLiteral("Bitte geben Sie in diesem Feld keine Zeilenschaltung ein")));
    EXPECT_EQ(remarksTyped(state, QString(250, 'x'), dialogs).size(), 200);
    // An emptied box stays empty over a refresh.
    remarksTyped(state, QString(), dialogs);
    refresh();
    EXPECT_EQ(state.remarks, QString());
    EXPECT_TRUE(leaveAirfieldInfo(state, shown, Leave::Back, state.remarks, dialogs));
    EXPECT_EQ(*shown.keepRecord, replaceField(aalen(), REMARKS_FIELD, QString()));
    EXPECT_FALSE(state.remarksBuffer);
}

// A line break of any kind in a record would start a new record in the file.
TEST_F(AirfieldInfoTest, EveryKindOfLineBreakInTheRemarksIsRefusedAndTakenOut) {
    open(aalen(), InfoMode::ExistingAirfield);
    const struct {
        const char* kind;
        QString typed;
    } cases[] = {
        {"carriage return", QStringLiteral("Platzrunde\rSüd")},
        {"line feed", QStringLiteral("Platzrunde\nSüd")},
        {"both", QStringLiteral("Platzrunde\r\nSüd")},
        {"paragraph separator", QStringLiteral("Platzrunde\u2029Süd")},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs refusing;
        EXPECT_EQ(remarksTyped(state, c.typed, refusing), QStringLiteral("PlatzrundeSüd"))
            << c.kind;
        ASSERT_EQ(refusing.messages().size(), 1u) << c.kind;
        EXPECT_TRUE(refusing.messages()[0].text.startsWith(
            QStringLiteral("Bitte geben Sie in diesem Feld keine Zeilenschaltung ein")))
            << c.kind;
        EXPECT_EQ(refusing.messages()[0].style, platform::MB_STOP) << c.kind;
    }
    EXPECT_EQ(state.remarksBuffer, QStringLiteral("PlatzrundeSüd"));
}

TEST_F(AirfieldInfoTest, HelpTexts) {
    EXPECT_EQ(infoHelpText(QStringLiteral("Kontroll2")),
              QStringLiteral("Hier wählen Sie die Zulassung des Platzes aus."));
    EXPECT_EQ(infoHelpText(QStringLiteral("Befehl6")),
              QStringLiteral("Links anklicken = nächster Monat"));
    EXPECT_EQ(infoHelpText(QStringLiteral("Figur1")), QString());
    EXPECT_EQ(
        infoSurfaceHelpText(6000, 1000),
        QStringLiteral("Hier sehen Sie die Lage des Platzes in Deutschland und näherer Umgebung."));
    EXPECT_EQ(infoSurfaceHelpText(4000, 1000), INFO_LINE_START);
    EXPECT_EQ(infoSurfaceHelpText(6000, 2300), INFO_LINE_START);
}

}  // namespace
