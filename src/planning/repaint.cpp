#include "planning/repaint.h"

#include "planning/route.h"
#include "planning/route_entry.h"
#include "planning/wind_rose.h"

namespace planning {

QString mainWindowCaption(const QDate& today) {
    return QStringLiteral("Eingabe der Flugdaten      ") +
           today.toString(QStringLiteral("dd.MM.yyyy"));
}

void takeOverLoadedRoute(RouteState& routing) {
    if (!routing.loadedRoutePoints) {
        return;
    }
    Route& route = routing.route;
    for (int point = 1; point <= POINT_COUNT; ++point) {
        route.pointText[point] = pointLabelText((*routing.loadedRoutePoints)[point]);
    }
    route.landingBoxVisible[1] = true;
    for (int point = 3; point <= POINT_COUNT; ++point) {
        if (!startsWithZiel(route, point)) {
            route.landingBoxVisible[point - 1] = true;
        }
    }
    for (int box = 1; box <= DESTINATION_COUNT; ++box) {
        setLandingBox(route, box, route.landingFlags[box] == 1);
    }
    routing.loadedRoutePoints.reset();
}

void applyOnRepaint(const MainWindowData& data, const QDate& today, RepaintActions& actions) {
    if (data.search.handoverPlaceRecord) {
        const QString place = *data.search.handoverPlaceRecord;
        data.search.handoverPlaceRecord.reset();
        fillSelectedPoint(data.routing.route, data.search, pointLabelText(place), place, NO_RECORD,
                          false);
    }
    actions.setCaption(mainWindowCaption(today));
    if (const std::optional<int> index = takeBackAirfieldRecord(data.lists, data.shown)) {
        actions.airfieldTakenBack(*index);
    }
    if (data.returnFromWindTriangle) {
        data.returnFromWindTriangle = false;
        actions.performShowAndPrint();
    }
    actions.drawWindRose();
    takeOverLoadedRoute(data.routing);
    updateWindMark(data.flight);
    actions.drawWindMark();
}

}  // namespace planning
