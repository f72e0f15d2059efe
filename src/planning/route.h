#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/one_based.h"
#include "planning/route_results.h"
#include "search/search_state.h"

namespace platform {
class Dialogs;
}  // namespace platform

namespace planning {

inline constexpr int POINT_COUNT = 7;
inline constexpr int DESTINATION_COUNT = 6;

// The record marker of a point that came from the own places or the map.
inline const QString NO_RECORD = QStringLiteral("nix");

// The placeholder of point k (1 = "START", 2..7 = "Ziel1".."Ziel6").
QString placeholderText(int point);

// What a route point's label shows of a picked, handed-over or loaded
// entry: its name and coordinates (with the blank after them in an
// airfield record), never the stored fields behind them. The whole entry
// stays in routePointText and routePointRecord.
QString pointLabelText(const QString& entry);

// The route of the main window: what its seven point labels, the option
// array that selects the next point, the landing boxes and the two
// direction captions show. Point 1 is the start, 2..7 destinations 1..6;
// landing box i belongs to destination i (point i + 1).
struct Route {
    Route();

    common::OneBased<QString, 7> pointText;         // the label captions
    common::OneBased<QString, 7> routePointText;    // what a route file stores
    common::OneBased<QString, 7> routePointRecord;  // airfield record, file line or "nix"
    common::OneBased<bool, 6> landingBoxVisible;
    common::OneBased<bool, 6> landingBoxTicked;
    common::OneBased<int, 6> landingFlags;
    int selectedPoint = 1;
    QString frameCaption = QStringLiteral("Hinflugroute");
    QString reverseCaption = QStringLiteral("Rückflug");
};

// The route with what travels with it: the description proposed for a
// route file, a route read from a file and waiting for the main window,
// and the figures of the last computation.
struct RouteState {
    Route route;
    QString routeDescription;
    // The seven point texts of a loaded route; its landing flags are in
    // route.landingFlags already.
    std::optional<common::OneBased<QString, 7>> loadedRoutePoints;
    RouteResults results;
    // The day the plan is for, as the overview's "Datum" has it; until it
    // is chosen (invalid) the plan is for today.
    QDate planDate;
};

// The two emptiness tests. The computation and saving ask for the exact
// placeholder; reversal and loading only look for a leading "Ziel", so a
// place whose name begins with "Ziel" counts as empty there.
bool isPlaceholder(const Route& route, int point);
bool startsWithZiel(const Route& route, int point);

// Option route(k - 1): point k takes the next pick.
void selectPoint(Route& route, int point);

// Puts a picked place into the selected point (overwriting it), shows its
// landing box and moves the selection on; at destination 6 the selection
// stays and tickLastLanding ticks its box. The search's currentPlaceText
// becomes the first 32 characters of the picked entry.
void fillSelectedPoint(Route& route, search::SearchState& search, const QString& labelText,
                       const QString& saveText, const QString& record, bool tickLastLanding);

// The landing box of destination i ticked or not; its flag follows, since
// the box and the flag must never disagree, whoever changes the box.
void setLandingBox(Route& route, int destination, bool ticked);

// Right mouse button on point k: asks, then empties the point (unticking
// and hiding its landing box). True when it was emptied.
bool deletePoint(Route& route, platform::Dialogs& dialogs, int point);

// "Route löschen".
void clearRoute(Route& route);

// "Rückflug"/"Hinflug": the filled points in reverse order. The landing
// boxes are unticked even when the reversal is refused. True when reversed.
bool reverseRoute(Route& route, platform::Dialogs& dialogs);

// The checks before a computation, in their fixed order; the first that
// fails is shown and nothing is returned. Otherwise the number of legs.
std::optional<int> checkRoute(const Route& route, platform::Dialogs& dialogs);

// The description proposed for a route file ("Die Route verläuft von A
// hinüber nach B, von dort nach C.").
QString describeRoute(const Route& route);

// "Route speichern" before the save window opens: refuses a route without
// destinations, otherwise leaves the description in routeDescription.
// True when the save window is to be shown.
bool prepareRouteSave(RouteState& routing, platform::Dialogs& dialogs);

}  // namespace planning
