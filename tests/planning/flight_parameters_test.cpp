#include "planning/flight_parameters.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/shared_state.h"

namespace {

const QString DIGITS_ONLY =
    QStringLiteral("Bitte geben Sie nur Ziffern und keine Kommazahlen als Wert ein");

class FlightParametersTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override { state.dataDirectory = dir(); }

    // What the aircraft file holds after its first three lines.
    static QByteArray zeroDeviations() {
        QByteArray lines;
        for (int i = 0; i < 12; ++i) {
            lines += " 0 \r\n";
        }
        return lines;
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
};

TEST_F(FlightParametersTest, AirspeedChecksInKilometresPerHour) {
    struct Case {
        const char* answer;
        bool question;        // "nicht zu hoch?" asked
        bool answerYes;       // the pilot agrees it is too high
        const char* message;  // a refusal, or nullptr
        const char* stored;   // the label afterwards
    };
    const std::vector<Case> cases = {
        {"351", true, false, nullptr, "351"},
        {"351", true, true, nullptr, " 100"},
        {"350", false, false, nullptr, "350"},
        {"15", false, false, nullptr, "15"},
        {"14", false, false,
         "Bei 14 km/h bleiben Sie doch niemals in der Luft. Bitte richtigen "
         "Wert eingeben!",
         " 100"},
        {"12a", false, false, "digits", " 100"},
        {"-80", false, false, "digits", " 100"},
        {"80.5", false, false, "digits", " 100"},
    };
    for (const Case& c : cases) {
        state.flight.aircraft.airspeedText = QStringLiteral(" 100");
        dialogs = support::ScriptedDialogs();
        dialogs.answerInput(QString::fromLatin1(c.answer));
        if (c.question) {
            c.answerYes ? dialogs.answerYes() : dialogs.answerNo();
        }
        const bool stored =
            planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep);
        EXPECT_EQ(state.flight.aircraft.airspeedText, QString::fromLatin1(c.stored)) << c.answer;
        EXPECT_EQ(stored, QString::fromLatin1(c.stored) != QLatin1String(" 100")) << c.answer;
        ASSERT_EQ(dialogs.inputs().size(), 1u) << "never asked again";
        EXPECT_EQ(dialogs.inputs()[0].prompt,
                  QStringLiteral("Bitte geben Sie Ihre True Airspeed in KM/H ein"));
        EXPECT_EQ(dialogs.inputs()[0].title, QStringLiteral("True Airspeed"));
        EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("100"));
        const auto& shown = dialogs.messages();
        ASSERT_EQ(shown.size(), (c.question ? 1u : 0u) + (c.message ? 1u : 0u)) << c.answer;
        if (c.question) {
            EXPECT_EQ(shown[0].text, QStringLiteral("Ist die Geschwindigkeit von 351 km/h nicht "
                                                    "zu hoch?"));
            EXPECT_EQ(shown[0].title, QStringLiteral("Eingabekontrolle"));
            EXPECT_EQ(shown[0].style, platform::MB_YES_NO);
        }
        if (c.message && QLatin1String(c.message) == QLatin1String("digits")) {
            EXPECT_EQ(shown[0].text, DIGITS_ONLY);
            EXPECT_EQ(shown[0].title, QStringLiteral("Werteeingabe"));
            EXPECT_EQ(shown[0].style, platform::MB_EXCLAMATION);
        } else if (c.message) {
            EXPECT_EQ(shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(shown[0].title, QStringLiteral("Eingabekontrolle"));
            EXPECT_EQ(shown[0].style, platform::MB_OK);
        }
    }
}

// The boxes propose the value in force, so Return on the proposal keeps it
// and writes nothing.
TEST_F(FlightParametersTest, TheBoxesProposeTheCurrentValueAndReturnKeepsIt) {
    struct Case {
        const char* what;
        const char* airspeed;
        const char* unit;
        const char* consumption;
        const char* variation;
        const char* proposedAirspeed;
        const char* proposedConsumption;
        const char* proposedVariation;
    };
    const std::vector<Case> cases = {
        {"km/h", " 120", "km/h", " 14", "3", "120", "14", "3"},
        {"kts", " 65", "kts", " 8.5", "-2", "65", "8.5", "-2"},
        {"decimal comma", " 100", "km/h", "9,5", "3,5", "100", "9,5", "3,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planning::FlightParameters flight;
        flight.aircraft.airspeedText = QString::fromLatin1(c.airspeed);
        flight.aircraft.speedUnit = QString::fromLatin1(c.unit);
        flight.aircraft.consumptionText = QString::fromLatin1(c.consumption);
        flight.variationText = QString::fromLatin1(c.variation);
        const planning::FlightParameters before = flight;
        support::ScriptedDialogs script;
        script.answerInput(QString::fromLatin1(c.proposedAirspeed))
            .answerInput(QString::fromLatin1(c.proposedConsumption))
            .answerInput(QString::fromLatin1(c.proposedVariation));
        EXPECT_FALSE(planning::enterAirspeed(script, flight, dir(), state.filesToKeep));
        EXPECT_FALSE(planning::enterConsumption(script, flight, dir(), state.filesToKeep));
        planning::enterVariation(script, flight, dir(), state.filesToKeep);
        ASSERT_EQ(script.inputs().size(), 3u);
        EXPECT_EQ(script.inputs()[0].proposed, QString::fromLatin1(c.proposedAirspeed));
        EXPECT_EQ(script.inputs()[1].proposed, QString::fromLatin1(c.proposedConsumption));
        EXPECT_EQ(script.inputs()[2].proposed, QString::fromLatin1(c.proposedVariation));
        EXPECT_TRUE(script.messages().empty());
        EXPECT_EQ(flight.aircraft.airspeedText, before.aircraft.airspeedText);
        EXPECT_EQ(flight.aircraft.consumptionText, before.aircraft.consumptionText);
        EXPECT_EQ(flight.variationText, before.variationText);
        EXPECT_FALSE(exists("flugzeug.dat"));
    }
}

TEST_F(FlightParametersTest, AirspeedInKnotsHasItsOwnLimitsAndTexts) {
    state.flight.aircraft.speedUnit = QStringLiteral("kts");
    dialogs.answerInput("190").answerYes().answerInput("7").answerInput("8");
    EXPECT_FALSE(
        planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_FALSE(
        planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_TRUE(
        planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(dialogs.inputs()[0].prompt,
              QStringLiteral("Bitte geben Sie Ihre True Airspeed in KNOTEN ein"));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Ist die Geschwindigkeit von 190 kts nicht zu hoch?"));
    EXPECT_EQ(dialogs.messages()[1].text,
              QStringLiteral("Bei 7 kts bleiben Sie doch niemals in der Luft. Bitte richtigen "
                             "Wert eingeben!"));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral("8"));
    EXPECT_EQ(readBytes("flugzeug.dat"), "8\r\n 10\r\nkts\r\n" + zeroDeviations());
}

TEST_F(FlightParametersTest, EscapeOnAHighValueQuestionKeepsTheOldValue) {
    dialogs.answerInput("400").escapeQuestion().answerInput("60").escapeQuestion();
    EXPECT_FALSE(
        planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_FALSE(
        planning::enterConsumption(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral(" 100"));
    EXPECT_EQ(state.flight.aircraft.consumptionText, QStringLiteral(" 10"));
    EXPECT_FALSE(exists("flugzeug.dat"));
}

TEST_F(FlightParametersTest, AnAirspeedBeyondWhatCanBeComputedIsRefusedAndAskedAgain) {
    for (const char* unit : {"km/h", "kts"}) {
        support::ScriptedDialogs script;
        state.flight.aircraft.speedUnit = QString::fromLatin1(unit);
        state.flight.aircraft.airspeedText = QStringLiteral(" 100");
        script.answerInput("99999999999").answerInput("10000").answerInput("9999").answerNo();
        EXPECT_TRUE(
            planning::enterAirspeed(script, state.flight, state.dataDirectory, state.filesToKeep))
            << unit;
        ASSERT_EQ(script.messages().size(), 3u) << unit;
        EXPECT_EQ(script.messages()[0].text,
                  QStringLiteral("Mit 99999999999 %1 kann nicht gerechnet werden. Bitte geben "
                                 "Sie höchstens 9999 ein.")
                      .arg(QLatin1String(unit)));
        EXPECT_EQ(script.messages()[0].style, 16);
        EXPECT_EQ(script.inputs().size(), 3u) << "the box comes back after each refusal";
        EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral("9999")) << unit;
    }
}

TEST_F(FlightParametersTest, CancelledAirspeedChangesNothingAndWritesNothing) {
    dialogs.cancelInput().answerInput("");
    EXPECT_FALSE(
        planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_FALSE(
        planning::enterAirspeed(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral(" 100"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(exists("flugzeug.dat"));
}

TEST_F(FlightParametersTest, TogglingTheUnitConvertsTheAirspeedAndWritesTheFile) {
    planning::toggleSpeedUnit(dialogs, state.flight, state.dataDirectory, state.filesToKeep);
    EXPECT_EQ(state.flight.aircraft.speedUnit, QStringLiteral("kts"));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral(" 54"));
    EXPECT_TRUE(state.flight.aircraft.inKnots());
    EXPECT_EQ(readBytes("flugzeug.dat"), " 54\r\n 10\r\nkts\r\n" + zeroDeviations());

    planning::toggleSpeedUnit(dialogs, state.flight, state.dataDirectory, state.filesToKeep);
    EXPECT_EQ(state.flight.aircraft.speedUnit, QStringLiteral("km/h"));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral(" 100"));
    EXPECT_FALSE(state.flight.aircraft.inKnots());
    EXPECT_EQ(readBytes("flugzeug.dat"), " 100\r\n 10\r\nkm/h\r\n" + zeroDeviations());
    EXPECT_TRUE(dialogs.messages().empty());

    // An airspeed confirmed as high, beyond every whole-number type, keeps its size.
    state.flight.aircraft.airspeedText = QStringLiteral("99999999999999999999");
    planning::toggleSpeedUnit(dialogs, state.flight, state.dataDirectory, state.filesToKeep);
    EXPECT_TRUE(state.flight.aircraft.airspeedText.startsWith(QStringLiteral(" 5399568034557")))
        << state.flight.aircraft.airspeedText.toStdString();
    EXPECT_EQ(state.flight.aircraft.airspeedText.size(), 21);
}

TEST_F(FlightParametersTest, AFailedWriteIsShownAndNamesTheFile) {
    state.dataDirectory = path("fehlt");  // no such directory
    dialogs.choose(2);
    planning::toggleSpeedUnit(dialogs, state.flight, state.dataDirectory, state.filesToKeep);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("flugzeug.dat")));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    EXPECT_EQ(dialogs.messages()[0].buttons.size(), 3);
}

TEST_F(FlightParametersTest, AValueWhoseFileCannotBeWrittenIsNotReportedAsStored) {
    using Enter = bool (*)(platform::Dialogs&, planning::FlightParameters&, const QString&,
                           common::FilesToKeep&);
    struct Case {
        Enter enter;
        const char* answer;
        const char* file;
    };
    const Case cases[] = {
        {planning::enterAirspeed, "90", "\"flugzeug.dat\""},
        {planning::enterConsumption, "12", "\"flugzeug.dat\""},
        {planning::enterVariation, "3", "\"variat.dat\""},
    };
    state.dataDirectory = path("fehlt");  // no such directory
    for (const Case& c : cases) {
        support::ScriptedDialogs script;
        script.answerInput(c.answer).choose(2);
        EXPECT_FALSE(c.enter(script, state.flight, state.dataDirectory, state.filesToKeep))
            << c.answer;
        ASSERT_EQ(script.messages().size(), 1u) << c.answer;
        EXPECT_TRUE(script.messages()[0].text.contains(QString::fromUtf8(c.file))) << c.answer;
        EXPECT_EQ(script.messages()[0].style, platform::MB_STOP);
    }
    // The labels show what was typed for the rest of the run.
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral("90"));
    EXPECT_EQ(state.flight.aircraft.consumptionText, QStringLiteral("12"));
    EXPECT_EQ(state.flight.variationText, QStringLiteral("3"));
}

TEST_F(FlightParametersTest, ConsumptionChecks) {
    dialogs.answerInput("51").answerYes();
    dialogs.answerInput("0");
    dialogs.answerInput("9,5");
    dialogs.answerInput("51").answerNo();
    EXPECT_FALSE(
        planning::enterConsumption(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_FALSE(
        planning::enterConsumption(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_FALSE(
        planning::enterConsumption(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_FALSE(exists("flugzeug.dat"));
    EXPECT_TRUE(
        planning::enterConsumption(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(dialogs.inputs()[0].prompt,
              QStringLiteral("Wie hoch ist Ihr durchschnittlicher Spritverbrauch in der Stunde?"));
    EXPECT_EQ(dialogs.inputs()[0].title, QStringLiteral("Spritverbrauch"));
    EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("10"));
    const auto& shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Ist der Verbrauch von 51 l/h nicht zu hoch?"));
    EXPECT_EQ(shown[0].style, platform::MB_YES_NO);
    EXPECT_EQ(shown[1].text, QStringLiteral("Der Motor mit dem Sie mit 0 l/h fliegen können muß "
                                            "erst noch erfunden werden. Bitte richtigen Wert "
                                            "eingeben!"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Eingabekontrolle"));
    EXPECT_EQ(shown[1].style, platform::MB_OK);
    EXPECT_EQ(shown[2].text, DIGITS_ONLY);
    EXPECT_EQ(state.flight.aircraft.consumptionText, QStringLiteral("51"));
    EXPECT_EQ(readBytes("flugzeug.dat"), " 100\r\n51\r\nkm/h\r\n" + zeroDeviations());
}

TEST_F(FlightParametersTest, DeviationSeriesAsksAgainAfterRefusalsAndStopsAtAnEmptyAnswer) {
    state.flight.aircraft.deviationTable[3] = 7;
    dialogs.answerInput("-3");
    dialogs.answerInput("12").answerNo();
    dialogs.answerInput("2,5");
    dialogs.answerInput("12").answerYes();
    dialogs.answerInput("");
    EXPECT_TRUE(planning::enterDeviationTable(dialogs, state.flight, state.dataDirectory,
                                              state.filesToKeep));

    const auto& asked = dialogs.inputs();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Geben Sie die Deviation Ihres Fluggeräts bei  30 "
                                              "Grad ein"));
    EXPECT_EQ(asked[0].title, QStringLiteral("Deviation"));
    EXPECT_EQ(asked[0].proposed, QStringLiteral("0"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(asked[i].prompt.contains(QStringLiteral(" 60 Grad"))) << i;
    }
    EXPECT_TRUE(asked[4].prompt.contains(QStringLiteral(" 90 Grad")));

    const auto& shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Ist diese Deviation von 12 Grad WIRKLICH richtig?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Eingabekontrolle"));
    EXPECT_EQ(shown[0].style, platform::MB_YES_NO);
    EXPECT_EQ(shown[1].text, QStringLiteral("Bitte geben Sie nur Ziffern und keine Kommazahlen als "
                                            "Wert ein. Negative Zahlen sind erlaubt."));
    EXPECT_EQ(shown[1].style, platform::MB_EXCLAMATION);

    const auto& table = state.flight.aircraft.deviationTable;
    EXPECT_EQ(table[1], -3);
    EXPECT_EQ(table[2], 12);
    EXPECT_EQ(table[3], 7);
    EXPECT_EQ(readBytes("flugzeug.dat"),
              QByteArray(" 100\r\n 10\r\nkm/h\r\n-3 \r\n 12 \r\n 7 \r\n") +
                  zeroDeviations().mid(0, 9 * 5));
}

TEST_F(FlightParametersTest, AFullDeviationSeriesFillsAllTwelve) {
    for (int i = 1; i <= 12; ++i) {
        dialogs.answerInput(QString::number(i - 6));
    }
    EXPECT_TRUE(planning::enterDeviationTable(dialogs, state.flight, state.dataDirectory,
                                              state.filesToKeep));
    EXPECT_EQ(dialogs.inputs().size(), 12u);
    EXPECT_TRUE(dialogs.inputs()[11].prompt.contains(QStringLiteral(" 360 Grad")));
    EXPECT_EQ(state.flight.aircraft.deviationTable[1], -5);
    EXPECT_EQ(state.flight.aircraft.deviationTable[12], 6);

    // Nothing entered: nothing to redraw, the file is written as it stands.
    support::ScriptedDialogs none;
    none.cancelInput();
    EXPECT_FALSE(
        planning::enterDeviationTable(none, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(state.flight.aircraft.deviationTable[1], -5);
}

TEST_F(FlightParametersTest, VariationLimitsAskAgainAndKeepTheAnswerAsTyped) {
    state.flight.variationText = QStringLiteral("2.5 Ost");
    dialogs.answerInput("20").answerInput("-20").answerInput("19.5");
    EXPECT_TRUE(
        planning::enterVariation(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    ASSERT_EQ(dialogs.inputs().size(), 3u);
    EXPECT_EQ(dialogs.inputs()[0].prompt,
              QStringLiteral("Geben Sie die derzeitige Variation in Deutschland ein"));
    EXPECT_EQ(dialogs.inputs()[0].title, QStringLiteral("Variation"));
    EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("2.5"));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const auto& shown : dialogs.messages()) {
        EXPECT_EQ(shown.text,
                  QStringLiteral("Dieser Wert ist wohl falsch. Bitte geben Sie den richtigen ein"));
        EXPECT_EQ(shown.style, platform::MB_OK);
    }
    EXPECT_EQ(state.flight.variationText, QStringLiteral("19.5"));
    EXPECT_EQ(readBytes("variat.dat"), QByteArray("19.5\r\n"));

    dialogs = support::ScriptedDialogs();
    dialogs.answerInput("-19.5 West");
    EXPECT_TRUE(
        planning::enterVariation(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(readBytes("variat.dat"), QByteArray("-19.5 West\r\n"));
}

TEST_F(FlightParametersTest, AutoInAnyCaseIsStoredAsAutoAndProposedNextTime) {
    state.flight.variationText = QStringLiteral("3");
    dialogs.answerInput(" Auto ");
    EXPECT_TRUE(
        planning::enterVariation(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(state.flight.variationText, QStringLiteral("auto"));
    EXPECT_EQ(readBytes("variat.dat"), QByteArray("auto\r\n"));

    // The next time "auto" is proposed, and a typed number takes over again.
    dialogs = support::ScriptedDialogs();
    dialogs.answerInput("-1.5");
    EXPECT_TRUE(
        planning::enterVariation(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("auto"));
    EXPECT_EQ(state.flight.variationText, QStringLiteral("-1.5"));
    EXPECT_EQ(readBytes("variat.dat"), QByteArray("-1.5\r\n"));
}

TEST_F(FlightParametersTest, VariationTheFileCannotHoldIsRefusedAndAskedAgain) {
    dialogs.answerInput(QStringLiteral("3 \u2192 Ost")).cancelInput();
    EXPECT_FALSE(
        planning::enterVariation(dialogs, state.flight, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(dialogs.inputs().size(), 2u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("variat.dat")));
    EXPECT_EQ(state.flight.variationText, QStringLiteral("0"));
    EXPECT_FALSE(exists("variat.dat"));
}

TEST_F(FlightParametersTest, TypedWindIsCheckedAndShownAsNumberText) {
    struct Case {
        bool direction;
        const char* answer;
        const char* title;  // refusal title, or nullptr
        const char* shown;
    };
    const std::vector<Case> cases = {
        {true, "361", "Drehwurm !!!", "0"},
        {true, "-1", "Na was solln das ?!!!", "0"},
        {true, "360", nullptr, " 360"},
        {false, "101", "Puuuuuuuuust !!!", "0"},
        {false, "-5", "Na also BITTE !!!", "0"},
        {false, "100", nullptr, " 100"},
        // The decimal comma counts as the point does.
        {false, "12,5", nullptr, " 12.5"},
        {false, "12.5", nullptr, " 12.5"},
        {true, "247,5", nullptr, " 247.5"},
        {false, "100,5", "Puuuuuuuuust !!!", "0"},
    };
    for (const Case& c : cases) {
        state.flight.windDirectionText = state.flight.windSpeedText = QStringLiteral("0");
        dialogs = support::ScriptedDialogs();
        dialogs.answerInput(QString::fromLatin1(c.answer));
        const bool stored = c.direction ? planning::typeWindDirection(dialogs, state.flight)
                                        : planning::typeWindSpeed(dialogs, state.flight);
        EXPECT_EQ(stored, c.title == nullptr) << c.answer;
        EXPECT_EQ(c.direction ? state.flight.windDirectionText : state.flight.windSpeedText,
                  QString::fromLatin1(c.shown))
            << c.answer;
        EXPECT_EQ(dialogs.inputs()[0].proposed, QString());
        if (c.title) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
        } else {
            EXPECT_TRUE(dialogs.messages().empty());
        }
    }
    // Typing a direction leaves the mark on the rose where it was.
    EXPECT_EQ(state.flight.windRoseDirection, 0);
}

TEST_F(FlightParametersTest, AWindFlagSetsItsKnots) {
    planning::pickWindFlag(state.flight, 15);
    EXPECT_EQ(state.flight.windSpeedText, QStringLiteral(" 15"));
    planning::pickWindFlag(state.flight, 0);
    EXPECT_EQ(state.flight.windSpeedText, QStringLiteral(" 0"));
}

}  // namespace
