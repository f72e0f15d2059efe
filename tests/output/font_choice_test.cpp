#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "output/font_choice.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using output::FontChoice;

class FontChoiceTest : public support::TempDirectoryTest {};

TEST_F(FontChoiceTest, SavedChoiceIsTwoNumberLinesAndComesBack) {
    support::ScriptedDialogs dialogs;
    ASSERT_TRUE(output::saveFontChoiceWithMessage(dialogs, path("schrift.dat"), {3, 1}));
    EXPECT_EQ(readBytes("schrift.dat"), QByteArray(" 3 \r\n 1 \r\n"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Speichern"));
    EXPECT_EQ(dialogs.messages()[0].style, 0);

    EXPECT_EQ(output::loadFontChoice(output::fontChoicePath(dir()), 5), (FontChoice{3, 1}));
}

TEST_F(FontChoiceTest, MissingOrUnfittingPositionsFallBackToTheFirstEntries) {
    EXPECT_EQ(output::loadFontChoice(path("schrift.dat"), 5), (FontChoice{0, 0}));

    const struct {
        const char* bytes;
        int fontCount;
        FontChoice expected;
    } cases[] = {
        {" 4 \r\n 4 \r\n", 5, {4, 4}}, {" 5 \r\n 2 \r\n", 5, {0, 2}},
        {" 2 \r\n 5 \r\n", 5, {2, 0}}, {"-1\r\n 3 \r\n", 5, {0, 3}},
        {" 2 \r\n", 5, {2, 0}},        {"", 5, {0, 0}},
        {"Arial\r\nx\r\n", 5, {0, 0}}, {" 1.5 \r\n 1 \r\n", 5, {0, 1}},
        {" 0 \r\n 0 \r\n", 0, {0, 0}},
    };
    for (const auto& c : cases) {
        writeBytes("schrift.dat", QByteArray(c.bytes));
        EXPECT_EQ(output::loadFontChoice(path("schrift.dat"), c.fontCount), c.expected) << c.bytes;
    }
}

TEST_F(FontChoiceTest, AFileNameInOtherLettersIsFound) {
    writeBytes("Schrift.DAT", QByteArray(" 2 \r\n 3 \r\n"));
    EXPECT_EQ(output::loadFontChoice(output::fontChoicePath(dir()), 3), (FontChoice{2, 3}));
}

TEST_F(FontChoiceTest, AFailedSaveSaysSoAndDoesNotConfirm) {
    support::ScriptedDialogs dialogs;
    const QString inMissingFolder = path("fehlt/schrift.dat");
    EXPECT_FALSE(output::saveFontChoiceWithMessage(dialogs, inMissingFolder, {1, 1}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("schrift.dat")));
    EXPECT_NE(dialogs.messages()[0].text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_EQ(dialogs.messages()[0].style, 16);
}

TEST(OverviewOptions, EachButtonSetsItsSettingAndTheTimeFrameFollowsTheSize) {
    app::SharedState state;
    state.timeMode = QStringLiteral("UTC");
    output::resetPrintOptions(state);
    EXPECT_EQ(state.printSize, QStringLiteral("Klein"));
    EXPECT_EQ(state.printLanguage, QStringLiteral("englisch"));
    EXPECT_FALSE(output::timeModeFrameVisible(state));

    using output::OverviewOption;
    const struct {
        OverviewOption option;
        const char* size;
        const char* language;
        const char* timeMode;
        bool frame;
    } steps[] = {
        {OverviewOption::Extra, "Zusatz", "englisch", "UTC", true},
        {OverviewOption::Local, "Zusatz", "englisch", "lokal", true},
        {OverviewOption::German, "Zusatz", "deutsch", "lokal", true},
        {OverviewOption::Large, "Gross", "deutsch", "lokal", false},
        {OverviewOption::Utc, "Gross", "deutsch", "UTC", false},
        {OverviewOption::English, "Gross", "englisch", "UTC", false},
        {OverviewOption::Small, "Klein", "englisch", "UTC", false},
    };
    for (const auto& s : steps) {
        output::chooseOverviewOption(state, s.option);
        EXPECT_EQ(state.printSize, QString::fromLatin1(s.size));
        EXPECT_EQ(state.printLanguage, QString::fromLatin1(s.language));
        EXPECT_EQ(state.timeMode, QString::fromLatin1(s.timeMode));
        EXPECT_EQ(output::timeModeFrameVisible(state), s.frame);
    }
    EXPECT_EQ(output::fontSizes(), (QStringList{"8", "9", "10", "11", "12"}));
}

}  // namespace
