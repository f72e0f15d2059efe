#pragma once

namespace start {

// The countdown of the joke window.
struct JokeState {
    int prankCountdown = 0;
};

}  // namespace start
