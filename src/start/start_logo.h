#pragma once

#include "platform/canvas.h"

namespace start {

// The program's logo: an ultralight seen from above, flying north over a
// compass rose, with a dashed course line across the sky. Drawn into the
// area (0, 0)-(width, height) in twips; nothing is drawn outside it.
void drawStartLogo(platform::Canvas& canvas, double width, double height);

}  // namespace start
