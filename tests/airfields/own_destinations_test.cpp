#include <gtest/gtest.h>

#include "airfields/data_file_save.h"
#include "airfields/own_destinations.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/shared_state.h"

namespace {

using namespace airfields;

const QString NAME_PROMPT =
    QStringLiteral("Geben Sie den Namen Ihres neuen Ziels an. Maximale Länge ist 20 Buchstaben.");
const QString OUTSIDE = QStringLiteral(
    "Die Eingabe ist nicht richtig. Der Platz wäre zu weit ausserhalb von Deutschland");
const QString HOME = QStringLiteral("Heimatort            5041N 0812E");

class OwnDestinationsTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override { state.dataDirectory = dir(); }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
};

TEST_F(OwnDestinationsTest, ProposedAnswersGiveTheHomePlaceAndSaveTheFile) {
    dialogs.answerInput("Heimatort").answerInput("5041").answerInput("0812");
    EXPECT_TRUE(
        addOwnDestination(dialogs, state.lists.placeList, state.dataDirectory, state.filesToKeep));

    ASSERT_EQ(dialogs.inputs().size(), 3u);
    EXPECT_EQ(dialogs.inputs()[0].prompt, NAME_PROMPT);
    EXPECT_EQ(dialogs.inputs()[0].title, QStringLiteral("Zieleingabe"));
    EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("Heimatort"));
    EXPECT_EQ(
        dialogs.inputs()[1].prompt,
        QStringLiteral(
            "Geben Sie nun die Nördliche Breite mit 4 Ziffern an, z.B. 5041 = 50 Grad 41 Minuten"));
    EXPECT_EQ(dialogs.inputs()[1].title, QStringLiteral("Nördliche Breite"));
    EXPECT_EQ(dialogs.inputs()[1].proposed, QStringLiteral("5041"));
    EXPECT_EQ(
        dialogs.inputs()[2].prompt,
        QStringLiteral(
            "Geben Sie nun die Östliche Länge mit 4 Ziffern an, z.B. 0812 = 08 Grad 12 Minuten"));
    EXPECT_EQ(dialogs.inputs()[2].title, QStringLiteral("Östliche Länge"));
    EXPECT_EQ(dialogs.inputs()[2].proposed, QStringLiteral("0812"));
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_EQ(state.lists.placeList, QStringList{HOME});
    EXPECT_EQ(HOME.size(), 32);
    EXPECT_EQ(readBytes("orte.dat"), " 1 \r\n" + HOME.toLatin1() + "\r\n");
}

TEST_F(OwnDestinationsTest, NewPlaceGoesToItsAlphabeticalPlace) {
    state.lists.placeList = {QStringLiteral("Aalen                4847N 1016E"),
                             QStringLiteral("Zell                 4759N 1130E")};
    dialogs.answerInput("Öhringen").answerInput("4911").answerInput("0931");
    ASSERT_TRUE(
        addOwnDestination(dialogs, state.lists.placeList, state.dataDirectory, state.filesToKeep));
    ASSERT_EQ(state.lists.placeList.size(), 3);
    EXPECT_EQ(state.lists.placeList[1], QStringLiteral("Öhringen             4911N 0931E"));
    EXPECT_EQ(readBytes("orte.dat"), QByteArray(" 3 \r\nAalen                4847N 1016E\r\n"
                                                "\xd6hringen             4911N 0931E\r\n"
                                                "Zell                 4759N 1130E\r\n"));
}

TEST_F(OwnDestinationsTest, NameOfTwentyIsTakenWholeAndLongerOrWithACommaOrUnstorableComesBack) {
    const QString twenty = QStringLiteral("Zwanzig Buchstaben!!");
    dialogs.answerInput(twenty + "x")
        .answerInput("Wiese, Süd")
        .answerInput("Łódź")
        .answerInput(twenty)
        .answerInput("5041")
        .answerInput("0812");
    ASSERT_TRUE(
        addOwnDestination(dialogs, state.lists.placeList, state.dataDirectory, state.filesToKeep));

    ASSERT_EQ(dialogs.inputs().size(), 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialogs.inputs()[i].prompt, NAME_PROMPT);
        EXPECT_EQ(dialogs.inputs()[i].proposed, QStringLiteral("Heimatort"));
    }
    // Too long comes back silently; a comma (which a route file would end
    // the point at) and what the file cannot hold are explained.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Bitte geben Sie keine Kommas in der Bezeichnung ein"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Achtung"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_EXCLAMATION);
    EXPECT_TRUE(dialogs.messages()[1].text.contains(QStringLiteral("\"Ł\"")));
    EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("Zieleingabe"));
    EXPECT_EQ(dialogs.messages()[1].style, 16);
    EXPECT_EQ(state.lists.placeList, QStringList{twenty + QStringLiteral(" 5041N 0812E")});
}

// Blanks in front would move the name in the place text; blanks alone are
// no name and end the entry as an empty one does.
TEST_F(OwnDestinationsTest, BlanksAroundANameAreTakenOffAndBlanksAloneAreNoName) {
    dialogs.answerInput("   Zwanzig Buchstaben!!  ").answerInput("5041").answerInput("0812");
    ASSERT_TRUE(
        addOwnDestination(dialogs, state.lists.placeList, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(state.lists.placeList,
              QStringList{QStringLiteral("Zwanzig Buchstaben!! 5041N 0812E")});

    const QStringList before = state.lists.placeList;
    dialogs.answerInput("     ");
    EXPECT_FALSE(
        addOwnDestination(dialogs, state.lists.placeList, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(state.lists.placeList, before);
}

TEST_F(OwnDestinationsTest, CoordinateLimitsAndRefusalsInTheirOrder) {
    const struct {
        bool latitude;
        const char* answer;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {true, "4500", nullptr},
        {true, "5600", nullptr},
        {true, "4499", "outside"},
        {true, "5601", "outside"},
        {true, "504", "Die Eingabe ist nicht richtig. Bitte korrigieren"},
        {true, "50411", "Die Eingabe ist nicht richtig. Bitte korrigieren"},
        {true, "50a1", "outside"},  // the value of its leading digits, 50, is out of range first
        {true, "5e03", "Bitte nur Zahlen eingeben"},
        {false, "0200", nullptr},
        {false, "1750", nullptr},
        {false, "0199", "outside"},
        {false, "1751", "outside"},
        {false, "812", "Die Eingabe ist zu lang oder zu kurz. Bitte korrigieren"},
        {false, " 812", "Bitte nur Zahlen eingeben"},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs script;
        script.answerInput(QString::fromLatin1(c.answer));
        const std::optional<QString> result =
            c.latitude ? askLatitude(script) : askLongitude(script);
        if (c.message == nullptr) {
            EXPECT_EQ(result, QString::fromLatin1(c.answer)) << c.answer;
            EXPECT_TRUE(script.messages().empty()) << c.answer;
            continue;
        }
        // After the refusal the same box comes back; it is cancelled here.
        EXPECT_FALSE(result.has_value()) << c.answer;
        ASSERT_EQ(script.messages().size(), 1u) << c.answer;
        const QString expected = QString::fromLatin1(c.message) == QLatin1String("outside")
                                     ? OUTSIDE
                                     : QString::fromLatin1(c.message);
        EXPECT_EQ(script.messages()[0].text, expected) << c.answer;
        // No title of its own: the box shows the program's, not the input box's.
        EXPECT_TRUE(script.messages()[0].title.isEmpty()) << c.answer;
        EXPECT_EQ(script.messages()[0].style, 16);
        ASSERT_EQ(script.inputs().size(), 2u) << c.answer;
        EXPECT_EQ(script.inputs()[1].prompt, script.inputs()[0].prompt);
        EXPECT_EQ(script.inputs()[1].proposed, script.inputs()[0].proposed);
    }
}

TEST_F(OwnDestinationsTest, EmptyAnswerOrCancelInAnyBoxChangesNothing) {
    writeBytes("orte.dat", " 0\r\n");
    support::ScriptedDialogs emptyName;
    emptyName.answerInput("");
    EXPECT_FALSE(addOwnDestination(emptyName, state.lists.placeList, state.dataDirectory,
                                   state.filesToKeep));

    support::ScriptedDialogs emptyLatitude;
    emptyLatitude.answerInput("Heimatort").answerInput("");
    EXPECT_FALSE(addOwnDestination(emptyLatitude, state.lists.placeList, state.dataDirectory,
                                   state.filesToKeep));

    support::ScriptedDialogs cancelledLongitude;
    cancelledLongitude.answerInput("Heimatort")
        .answerInput("5041")
        .answerInput("812")
        .cancelInput();
    EXPECT_FALSE(addOwnDestination(cancelledLongitude, state.lists.placeList, state.dataDirectory,
                                   state.filesToKeep));
    EXPECT_EQ(cancelledLongitude.inputs().size(), 4u);

    EXPECT_TRUE(state.lists.placeList.isEmpty());
    EXPECT_EQ(readBytes("orte.dat"), QByteArray(" 0\r\n"));
}

TEST_F(OwnDestinationsTest, FailedSaveIsShownAndThePlaceKeptForTheRun) {
    state.dataDirectory = path("gibt-es-nicht");
    dialogs.answerInput("Heimatort").answerInput("5041").answerInput("0812").choose(2);
    EXPECT_TRUE(
        addOwnDestination(dialogs, state.lists.placeList, state.dataDirectory, state.filesToKeep));
    EXPECT_EQ(state.lists.placeList, QStringList{HOME});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\"orte.dat\"")));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    EXPECT_EQ(dialogs.messages()[0].buttons, airfields::SAVE_CHOICES);
    EXPECT_TRUE(state.filesToKeep.unsaved().isEmpty()) << "let go by the user";
}

TEST_F(OwnDestinationsTest, DeleteAsksAndYesRemovesAndSaves) {
    const QString zell = QStringLiteral("Zell                 4759N 1130E");
    state.lists.placeList = {HOME, zell};
    writeBytes("orte.dat", "unverändert");

    EXPECT_FALSE(deleteOwnDestination(dialogs, state.lists.placeList, state.dataDirectory,
                                      state.filesToKeep, -1));
    EXPECT_TRUE(dialogs.messages().empty());

    dialogs.answerNo();
    EXPECT_FALSE(deleteOwnDestination(dialogs, state.lists.placeList, state.dataDirectory,
                                      state.filesToKeep, 0));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Soll der Eintrag wirklich entfernt werden?"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Ort löschen"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
    EXPECT_EQ(state.lists.placeList.size(), 2);
    EXPECT_EQ(readBytes("orte.dat"), QByteArray("unverändert"));

    dialogs.answerYes();
    EXPECT_TRUE(deleteOwnDestination(dialogs, state.lists.placeList, state.dataDirectory,
                                     state.filesToKeep, 0));
    EXPECT_EQ(state.lists.placeList, QStringList{zell});
    EXPECT_EQ(readBytes("orte.dat"), " 1 \r\n" + zell.toLatin1() + "\r\n");

    dialogs.answerYes();
    EXPECT_TRUE(deleteOwnDestination(dialogs, state.lists.placeList, state.dataDirectory,
                                     state.filesToKeep, 0));
    EXPECT_TRUE(state.lists.placeList.isEmpty());
    EXPECT_EQ(readBytes("orte.dat"), QByteArray(" 0 \r\n"));
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

}  // namespace
