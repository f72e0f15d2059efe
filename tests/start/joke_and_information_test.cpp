/*
 * Tests a joke countdown with its flashing colours and the text of an information page, without a
 * window or a timer. The countdown keeps its position in a JokeState that is passed to each tick,
 * so the test plays the ticks in a loop and collects what each one asks for. Random numbers come
 * from a fixed clock and drawing goes to a recording canvas, which makes colours and positions
 * exact.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "common/program_version.h"
#include "start/information_page.h"
#include "start/joke_countdown.h"
#include "support/fixed_clock.h"
#include "support/recording_canvas.h"

namespace {

TEST(JokeCountdownTest, RunsFromTenToTheEndOfTheJoke) {
    start::JokeState joke;
    joke.prankCountdown = start::PRANK_START;
    QStringList shown;
    int flashedAt = 0;
    int hiddenAt = 0;
    for (int tick = 1; tick <= 16; ++tick) {
        const start::CountdownStep step = start::countdownTick(joke);
        // A step without a label leaves the old text standing and is listed as "(bleibt)". That
        // differs from tick 16, whose label is present but empty and so clears the text.
        shown.append(step.label.value_or(QStringLiteral("(bleibt)")));
        if (step.flash) {
            EXPECT_EQ(flashedAt, 0) << "flashes once";
            flashedAt = tick;
        }
        if (step.hide) {
            hiddenAt = tick;
        }
    }
    EXPECT_EQ(shown,
              QStringList({" 10", " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1", "BUMM",
                           "GRINS !!!!", "(bleibt)", "War nur ein Scherz !!", "(bleibt)", ""}));
    EXPECT_EQ(flashedAt, 11);
    EXPECT_EQ(hiddenAt, 16);
    EXPECT_EQ(joke.prankCountdown, -6);

    // Ticks after the end change nothing.
    const start::CountdownStep late = start::countdownTick(joke);
    EXPECT_FALSE(late.label || late.flash || late.hide);
}

TEST(JokeCountdownTest, FlashingIsSafeToLookAtAndEndsLightBlue) {
    // No more than three changes in any second: four changes in a row
    // span more than a second.
    EXPECT_GT(3 * start::FLASH_INTERVAL_MS, 1000);
    // With whole milliseconds the check above needs an interval of at least 334, so at most 7
    // changes fit into the 2500 allowed here.
    const int lasting = start::FLASH_CHANGES * start::FLASH_INTERVAL_MS;
    EXPECT_GE(lasting, 1500);
    EXPECT_LE(lasting, 2500);

    support::FixedClock clock;
    for (double random : {0.0, 0.999999, 0.5, 0.0625, 0.3, 0.7}) {
        clock.addRandom(random);
    }
    // Each random number picks one of 16 colours by multiplying and cutting off: 0.999999 gives
    // 15, 0.3 gives 4.8 and so 4, 0.7 gives 11.2 and so 11. Six numbers stand against seven
    // colours; the closing 9 has none of its own.
    EXPECT_EQ(start::flashColours(clock), (std::vector<int>{0, 15, 8, 1, 4, 11, 9}));
}

TEST(InformationPageTest, IsWrittenFromTheTopOnceForEveryPress) {
    support::RecordingCanvas canvas;
    // Starting away from the corner proves that the page sets its own position, as its first text
    // must still land at 0, 0.
    canvas.moveTo(500, 700);
    start::writeInformationPage(canvas);
    start::writeInformationPage(canvas);

    const QStringList lines = start::informationPageLines();
    // A second press clears the page before it is written again.
    EXPECT_EQ(canvas.textLines(), lines);
    const auto texts = canvas.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().x1, 0);
    EXPECT_EQ(texts.front().y1, 0);
    EXPECT_TRUE(texts.front().text.isEmpty()) << "the page begins with an empty line";
    EXPECT_EQ(lines.value(1), QStringLiteral("  ZIRKAVO ") + common::programVersion());
    for (const QString& line : lines) {
        EXPECT_TRUE(line.isEmpty() || line.startsWith(QStringLiteral("  "))) << line.toStdString();
    }

    const QStringList disclaimer = {
        QStringLiteral("  Ich übernehme keine Haftung für die Richtigkeit der eingegebenen Daten."),
        QStringLiteral("  Dieses Programm ersetzt NICHT den Blick in die notwendigen Unterlagen "),
        QStringLiteral("  (z.B. AIP) zur Flugvorbereitung, sondern soll diese unterstützen."),
        QString(),
        QStringLiteral("  Sollten Ihnen falsche Daten auffallen, so würde ich mich über eine "),
        QStringLiteral("  Benachrichtigung freuen."),
    };
    // indexOf gives -1 when the line is missing, and 0 would leave no line before it, so the
    // assertion also guards the at(at - 1) below.
    const qsizetype at = lines.indexOf(disclaimer.first());
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines.at(at - 1).isEmpty());
    EXPECT_EQ(lines.mid(at, disclaimer.size()), disclaimer);
    EXPECT_TRUE(lines.join(' ').contains(QStringLiteral("OurAirports")));
    EXPECT_TRUE(lines.join(' ').contains(QStringLiteral("GeoNames")));
    // Joining puts one space before the two that indent each line, so the sentence has three
    // spaces wherever the page wraps it.
    EXPECT_TRUE(lines.join(' ').contains(
        QStringLiteral("freie Software: Sie dürfen es unter den Bedingungen   der GNU General "
                       "Public License, Version 3 oder (nach Ihrer Wahl) jeder   späteren "
                       "Version")));
}

}  // namespace
