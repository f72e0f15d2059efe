#include "planning/route.h"

namespace planning {

QString placeholderText(int point) {
    return point == 1 ? QStringLiteral("START") : QStringLiteral("Ziel%1").arg(point - 1);
}

Route::Route() {
    for (int point = 1; point <= POINT_COUNT; ++point) {
        pointText[point] = placeholderText(point);
    }
    // A fresh window shows the last landing box ticked (though hidden), so
    // the end of the route counts as a landing until the pilot says otherwise.
    landingBoxTicked[6] = true;
}

}  // namespace planning
