#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "start/joke_state.h"

namespace start {

// "nicht drücken" starts the countdown here.
inline constexpr int PRANK_START = 10;
inline constexpr int COUNTDOWN_TICK_MS = 900;

// The lines the joke window writes on its surface when it is first shown.
QStringList jokeSurfaceLines();
inline constexpr double JOKE_SURFACE_POINTS = 15;

// What one tick of the countdown does to the window.
struct CountdownStep {
    std::optional<QString> label;  // the new text of the countdown label
    bool flash = false;            // the background flashes ("BUMM")
    bool hide = false;             // the joke is over
};

// One tick: 10 ... 1, "BUMM" with the flashing, "GRINS !!!!", "War nur ein
// Scherz !!", and at -5 the label is emptied and the window goes. The
// countdown goes down by one on every tick.
CountdownStep countdownTick(JokeState& joke);

// The flashing is kept to three changes a second at most, which is safe to
// look at, and lasts about two seconds.
inline constexpr int FLASH_INTERVAL_MS = 350;
inline constexpr int FLASH_CHANGES = 6;
inline constexpr int FLASH_END_COLOUR = 9;  // light blue, the window's own

// The palette colours (0-15) of the flashing in order: FLASH_CHANGES drawn at
// random, then the window's light blue.
std::vector<int> flashColours(platform::Clock& clock);

}  // namespace start
