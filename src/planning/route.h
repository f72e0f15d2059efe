#pragma once

#include <QString>

#include "common/one_based.h"

namespace planning {

inline constexpr int POINT_COUNT = 7;
inline constexpr int DESTINATION_COUNT = 6;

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

}  // namespace planning
