#include "start/joke_countdown.h"

#include <algorithm>

#include "common/number_text.h"

namespace start {

QStringList jokeSurfaceLines() {
    return {QStringLiteral("Sie haben die"), QStringLiteral("Deinstallation"),
            QStringLiteral("und Formatierung"), QStringLiteral("aktiviert")};
}

CountdownStep countdownTick(JokeState& joke) {
    CountdownStep step;
    const int c = joke.prankCountdown;
    if (c == 0) {
        step.label = QStringLiteral("BUMM");
        step.flash = true;
    } else if (c > 0) {
        step.label = common::numberText(c);
    } else if (c == -1) {
        step.label = QStringLiteral("GRINS !!!!");
    } else if (c == -3) {
        step.label = QStringLiteral("War nur ein Scherz !!");
    } else if (c == -5) {
        step.label = QString();
        step.hide = true;
    }
    joke.prankCountdown = c - 1;
    return step;
}

std::vector<int> flashColours(platform::Clock& clock) {
    std::vector<int> colours;
    for (int change = 0; change < FLASH_CHANGES; ++change) {
        colours.push_back(std::clamp(int(clock.random() * 16), 0, 15));
    }
    colours.push_back(FLASH_END_COLOUR);
    return colours;
}

}  // namespace start
