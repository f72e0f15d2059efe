#include "windows/joke_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/window_catalogue.h"
#include "platform/color.h"
#include "platform/qt/drawing_surface_widget.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "windows/window_registry.h"

namespace {

using windows::JokeWindow;

class JokeWindowTest : public ::testing::Test {
  protected:
    JokeWindowTest() { app::registerWindows(registry); }

    JokeWindow& joke() { return registry.as<JokeWindow>(QStringLiteral("zerstoren")); }
    QString countdownText() {
        return joke().findChild<QLabel*>(QStringLiteral("Bezeichnung2"))->text();
    }
    platform::DrawingSurfaceWidget& surface() {
        return *joke().findChild<platform::DrawingSurfaceWidget*>();
    }
    // Pixels of the surface that are not the window's light blue.
    int writtenPixels() {
        const QImage& image = surface().image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) != QColor(0, 0, 255) ? 1 : 0;
            }
        }
        return count;
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_F(JokeWindowTest, CountsDownFlashesAndAdmitsTheJoke) {
    state.joke.prankCountdown = 10;
    for (double random : {0.25, 0.75, 0.5, 0.0, 0.9, 0.1}) {
        clock.addRandom(random);
    }
    registry.showModeless(QStringLiteral("zerstoren"));
    EXPECT_GT(writtenPixels(), 0) << "the lines of the load step";
    for (int tick = 1; tick <= 6; ++tick) {
        joke().tick();
    }
    EXPECT_EQ(countdownText(), QStringLiteral(" 5"));
    for (int tick = 7; tick <= 11; ++tick) {
        joke().tick();
    }
    EXPECT_EQ(countdownText(), QStringLiteral("BUMM"));
    ASSERT_TRUE(joke().flashing());
    EXPECT_EQ(surface().surfaceColor(), platform::paletteColor(4));
    EXPECT_EQ(writtenPixels(), surface().image().width() * surface().image().height())
        << "the new background wipes the lines";
    int changes = 1;
    while (joke().flashing()) {
        joke().flashStep();
        ++changes;
    }
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(surface().surfaceColor(), platform::paletteColor(9));

    joke().tick();
    EXPECT_EQ(countdownText(), QStringLiteral("GRINS !!!!"));
    joke().tick();
    joke().tick();
    EXPECT_EQ(countdownText(), QStringLiteral("War nur ein Scherz !!"));
    joke().tick();
    EXPECT_TRUE(joke().isVisible());
    joke().tick();
    EXPECT_FALSE(joke().isVisible());
    EXPECT_TRUE(countdownText().isEmpty());

    // A second showing starts again at 10; the load step's lines stay gone.
    state.joke.prankCountdown = 10;
    registry.showModeless(QStringLiteral("zerstoren"));
    EXPECT_EQ(writtenPixels(), 0);
    joke().tick();
    EXPECT_EQ(countdownText(), QStringLiteral(" 10"));
}

TEST_F(JokeWindowTest, ShownModalItHoldsTheProgramUntilItGoesByItself) {
    state.joke.prankCountdown = -4;
    QElapsedTimer elapsed;
    elapsed.start();
    registry.showModal(QStringLiteral("zerstoren"));
    // Two ticks of 900 ms: -4 keeps the text, -5 ends the joke.
    EXPECT_GE(elapsed.elapsed(), 1700);
    EXPECT_FALSE(joke().isVisible());
    EXPECT_EQ(state.joke.prankCountdown, -6);
}

TEST_F(JokeWindowTest, EscapeOrTheCloseButtonEndTheJokeEarly) {
    for (const bool byEscape : {true, false}) {
        state.joke.prankCountdown = 10;
        QTimer::singleShot(100, [&] {
            if (byEscape) {
                QTest::keyClick(&joke(), Qt::Key_Escape);
            } else {
                joke().close();
            }
        });
        QElapsedTimer elapsed;
        elapsed.start();
        registry.showModal(QStringLiteral("zerstoren"));
        EXPECT_LT(elapsed.elapsed(), 900) << byEscape;
        EXPECT_FALSE(joke().isVisible()) << byEscape;
        EXPECT_TRUE(registry.isLoaded(QStringLiteral("zerstoren"))) << "hidden, not thrown away";
    }
}

}  // namespace
