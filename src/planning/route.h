#pragma once

#include <QString>
#include <optional>

#include "common/one_based.h"

namespace app {
struct SharedState;
}  // namespace app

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

// The two emptiness tests. The computation and saving ask for the exact
// placeholder; reversal and loading only look for a leading "Ziel", so a
// place whose name begins with "Ziel" counts as empty there.
bool isPlaceholder(const Route& route, int point);
bool startsWithZiel(const Route& route, int point);

// Option route(k - 1): point k takes the next pick.
void selectPoint(app::SharedState& state, int point);

// Puts a picked place into the selected point (overwriting it), shows its
// landing box and moves the selection on; at destination 6 the selection
// stays and tickLastLanding ticks its box. currentPlaceText becomes the
// first 32 characters of the picked entry.
void fillSelectedPoint(app::SharedState& state, const QString& labelText, const QString& saveText,
                       const QString& record, bool tickLastLanding);

// The landing box of destination i ticked or not; its flag follows, since
// the box and the flag must never disagree, whoever changes the box.
void setLandingBox(app::SharedState& state, int destination, bool ticked);

// Right mouse button on point k: asks, then empties the point (unticking
// and hiding its landing box). True when it was emptied.
bool deletePoint(app::SharedState& state, platform::Dialogs& dialogs, int point);

// "Route löschen".
void clearRoute(app::SharedState& state);

// "Rückflug"/"Hinflug": the filled points in reverse order. The landing
// boxes are unticked even when the reversal is refused. True when reversed.
bool reverseRoute(app::SharedState& state, platform::Dialogs& dialogs);

// The checks before a computation, in their fixed order; the first that
// fails is shown and nothing is returned. Otherwise the number of legs.
std::optional<int> checkRoute(const app::SharedState& state, platform::Dialogs& dialogs);

// The description proposed for a route file ("Die Route verläuft von A
// hinüber nach B, von dort nach C.").
QString describeRoute(const Route& route);

// "Route speichern" before the save window opens: refuses a route without
// destinations, otherwise leaves the description in routeDescription.
// True when the save window is to be shown.
bool prepareRouteSave(app::SharedState& state, platform::Dialogs& dialogs);

}  // namespace planning
