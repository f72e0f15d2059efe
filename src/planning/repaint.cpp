#include "planning/repaint.h"

#include "app/shared_state.h"
#include "planning/route.h"
#include "planning/route_entry.h"
#include "planning/wind_rose.h"

namespace planning {

QString mainWindowCaption(const QDate& today) {
    return QStringLiteral("Eingabe der Flugdaten      ") +
           today.toString(QStringLiteral("dd.MM.yyyy"));
}

void takeOverLoadedRoute(app::SharedState& state) {
    if (state.routeLoaded == 0) {
        return;
    }
    Route& route = state.route;
    for (int point = 1; point <= POINT_COUNT; ++point) {
        route.pointText[point] = state.loadedRoutePoints[point];
    }
    route.landingBoxVisible[1] = true;
    for (int point = 3; point <= POINT_COUNT; ++point) {
        if (!startsWithZiel(route, point)) {
            route.landingBoxVisible[point - 1] = true;
        }
    }
    for (int box = 1; box <= DESTINATION_COUNT; ++box) {
        setLandingBox(state, box, route.landingFlags[box] == 1);
    }
    state.routeLoaded = 0;
}

void applyOnRepaint(app::SharedState& state, const QDate& today, RepaintActions& actions) {
    if (state.handoverPending != 0) {
        state.handoverPending = 0;
        fillSelectedPoint(state, state.handoverPlaceRecord, state.handoverPlaceRecord, NO_RECORD,
                          false);
    }
    actions.setCaption(mainWindowCaption(today));
    takeBackAirfieldRecord(state);
    if (state.returnFromWindTriangle == 1) {
        state.returnFromWindTriangle = 0;
        actions.performShowAndPrint();
    }
    actions.drawWindRose();
    takeOverLoadedRoute(state);
    updateWindMark(state.flight);
    actions.drawWindMark();
}

}  // namespace planning
