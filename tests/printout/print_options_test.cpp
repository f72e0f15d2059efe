#include <gtest/gtest.h>

#include <QFile>

#include "printout/print_options.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/shared_state.h"

static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using printout::FontChoice;

class FontChoiceTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

TEST_F(FontChoiceTest, SavedChoiceIsTwoNumberLinesAndComesBack) {
    support::ScriptedDialogs dialogs;
    ASSERT_TRUE(printout::saveFontChoiceWithMessage(dialogs, path("schrift.dat"), {3, 1}, toKeep));
    EXPECT_EQ(readBytes("schrift.dat"), QByteArray(" 3 \r\n 1 \r\n"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Speichern"));
    EXPECT_EQ(dialogs.messages()[0].style, 0);

    EXPECT_EQ(printout::loadFontChoice(printout::fontChoicePath(dir()), 5), (FontChoice{3, 1}));
}

TEST_F(FontChoiceTest, MissingOrUnfittingPositionsFallBackToTheFirstEntries) {
    EXPECT_EQ(printout::loadFontChoice(path("schrift.dat"), 5), (FontChoice{0, 0}));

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
        EXPECT_EQ(printout::loadFontChoice(path("schrift.dat"), c.fontCount), c.expected)
            << c.bytes;
    }
}

// Until a font is chosen the plan is printed in a fixed-pitch one that is
// there, whatever family the system happens to list first.
TEST_F(FontChoiceTest, TheDefaultFontIsAFixedPitchFamilyThatIsThere) {
    const struct {
        QStringList fonts;
        const char* systemFixed;
        int index;
    } cases[] = {
        {{"Bitstream Charter", "DejaVu Sans Mono", "Liberation Mono", "Liberation Sans"},
         "DejaVu Sans Mono",
         2},
        {{"Bitstream Charter", "DejaVu Sans Mono", "Liberation Sans"}, "Noto Mono", 1},
        {{"Bitstream Charter", "liberation mono"}, "", 1},
        {{"Bitstream Charter", "Noto Mono", "Noto Serif"}, "Noto Mono", 1},
        {{"Bitstream Charter", "Noto Serif"}, "Noto Mono", 0},
        {{}, "", 0},
    };
    for (const auto& c : cases) {
        const int index = printout::defaultFontIndex(c.fonts, QString::fromLatin1(c.systemFixed));
        EXPECT_EQ(index, c.index) << c.fonts.join(QLatin1Char(',')).toStdString();
        // Without a choice in the file, and with a position the list no
        // longer has, the default is taken; a valid position stays.
        EXPECT_EQ(printout::loadFontChoice(path("schrift.dat"), int(c.fonts.size()), index),
                  (FontChoice{index, 0}));
        writeBytes("schrift.dat", QByteArray(" 9 \r\n 2 \r\n"));
        EXPECT_EQ(printout::loadFontChoice(path("schrift.dat"), int(c.fonts.size()), index),
                  (FontChoice{index, 2}));
        writeBytes("schrift.dat", QByteArray(" 0 \r\n 2 \r\n"));
        EXPECT_EQ(printout::loadFontChoice(path("schrift.dat"), int(c.fonts.size()), toKeep, index),
                  (FontChoice{0, 2}));
        QFile::remove(path("schrift.dat"));
    }
}

TEST_F(FontChoiceTest, AFileNameInOtherLettersIsFound) {
    writeBytes("Schrift.DAT", QByteArray(" 2 \r\n 3 \r\n"));
    EXPECT_EQ(printout::loadFontChoice(printout::fontChoicePath(dir()), 3), (FontChoice{2, 3}));
}

TEST_F(FontChoiceTest, AFailedSaveSaysSoAndDoesNotConfirm) {
    support::ScriptedDialogs dialogs;
    dialogs.choose(2);
    const QString inMissingFolder = path("fehlt/schrift.dat");
    EXPECT_FALSE(printout::saveFontChoiceWithMessage(dialogs, inMissingFolder, {1, 1}, toKeep));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("schrift.dat")));
    EXPECT_NE(dialogs.messages()[0].text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
}

TEST(OverviewOptions, EachButtonSetsItsSettingAndTheTimeFrameFollowsTheSize) {
    windows::SharedState state;
    state.print.timeMode = QStringLiteral("UTC");
    printout::resetPrintOptions(state.print);
    EXPECT_EQ(state.print.printSize, QStringLiteral("Klein"));
    EXPECT_EQ(state.print.printLanguage, QStringLiteral("englisch"));
    EXPECT_FALSE(printout::timeModeFrameVisible(state.print));

    using printout::OverviewOption;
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
        printout::chooseOverviewOption(state.print, s.option);
        EXPECT_EQ(state.print.printSize, QString::fromLatin1(s.size));
        EXPECT_EQ(state.print.printLanguage, QString::fromLatin1(s.language));
        EXPECT_EQ(state.print.timeMode, QString::fromLatin1(s.timeMode));
        EXPECT_EQ(printout::timeModeFrameVisible(state.print), s.frame);
    }
    EXPECT_EQ(printout::fontSizes(), (QStringList{"8", "9", "10", "11", "12"}));
}

}  // namespace
