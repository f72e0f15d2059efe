#include "routefiles/cup_route.h"

#include "exchange/source_airfield.h"
#include "planning/route.h"

namespace routefiles {

namespace {

bool samePoint(const exchange::CupWaypoint& a, const exchange::CupWaypoint& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 &&
           exchange::storedCoordinates(a.latitude, a.longitude) ==
               exchange::storedCoordinates(b.latitude, b.longitude);
}

}  // namespace

TaskPointMatch matchTaskPoint(const exchange::CupWaypoint& point, const PointMatcher& matcher) {
    if (!fitsPlaceText(point.latitude, point.longitude)) {
        return {};
    }
    // A waypoint as the GPX import sees one: its code where a location
    // indicator may stand, and an airfield's style as the word other
    // programs use for one.
    GpxPoint gpx;
    gpx.latitude = point.latitude;
    gpx.longitude = point.longitude;
    gpx.latitudeText = QString::number(point.latitude, 'f', 6);
    gpx.longitudeText = QString::number(point.longitude, 'f', 6);
    gpx.positionKnown = true;
    gpx.name = point.name;
    gpx.comment = point.code.trimmed();
    if (exchange::isAirfieldStyle(point.style)) {
        gpx.symbol = QStringLiteral("Airport");
    }
    const PointMatch match = matcher.match(gpx);
    TaskPointMatch result;
    result.text = match.text;
    result.farNamesake = match.farNamesake;
    return result;
}

common::FileLoad<RouteFile> readCupRoute(const QString& path, const airfields::PlaceLists& lists) {
    common::FileLoad<RouteFile> result;
    const QString file = common::displayName(path);
    const QString unchanged = QStringLiteral(" Die Route bleibt, wie sie ist.");
    const common::FileLoad<exchange::CupFile> cup = exchange::readCupFile(path);
    if (!cup.ok) {
        result.ok = false;
        result.message = cup.message + unchanged;
        return result;
    }
    if (cup.value.tasks.empty() && !cup.value.unreadTasks.empty()) {
        const exchange::UnreadLine& first = cup.value.unreadTasks.front();
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" enthält keine Aufgabe, die eine Route "
                             "sein könnte: Zeile %2: %3.")
                             .arg(file)
                             .arg(first.line)
                             .arg(first.reason) +
                         unchanged;
        return result;
    }
    if (cup.value.tasks.empty()) {
        result.ok = false;
        result.message =
            QStringLiteral("Die Datei \"%1\" enthält keine Aufgabe, die eine Route sein könnte.")
                .arg(file) +
            unchanged;
        return result;
    }
    const exchange::CupTask& task = cup.value.tasks.front();
    std::vector<exchange::CupWaypoint> points;
    for (const exchange::CupWaypoint& point : task.points) {
        if (points.empty() || !samePoint(points.back(), point)) {
            points.push_back(point);
        }
    }
    if (points.empty()) {
        result.ok = false;
        result.message = QStringLiteral("Die Aufgabe \"%1\" der Datei \"%2\" hat keine Punkte.")
                             .arg(task.name, file) +
                         unchanged;
        return result;
    }
    RouteFile& route = result.value;
    route.description = task.name;
    const int taken = std::min<int>(int(points.size()), planning::POINT_COUNT);
    const PointMatcher matcher(lists);
    QStringList namesakes;
    for (int index = 0; index < taken; ++index) {
        const exchange::CupWaypoint& point = points[std::size_t(index)];
        const TaskPointMatch match = matchTaskPoint(point, matcher);
        if (match.farNamesake) {
            namesakes << farNamesakeEntry(point.name, *match.farNamesake);
        }
        const std::optional<QString>& text = match.text;
        if (!text) {
            result.ok = false;
            result.message = QStringLiteral(
                                 "Der Punkt \"%1\" der Datei \"%2\" liegt nicht nördlicher "
                                 "Breite und östlicher Länge unter 100 Grad und kann nicht "
                                 "übernommen werden.")
                                 .arg(point.name, file) +
                             unchanged;
            return result;
        }
        route.routePointText[index + 1] = *text;
    }
    if (taken > 1) {
        route.landingFlags[taken - 1] = 1;
    }
    QStringList notes;
    if (int(points.size()) > planning::POINT_COUNT) {
        notes << QStringLiteral(
                     "Die Aufgabe \"%1\" der Datei \"%2\" hat %3 Punkte; eine Route hat "
                     "höchstens sieben. Geladen wurden die ersten sieben.")
                     .arg(task.name, file)
                     .arg(points.size());
    }
    if (!namesakes.isEmpty()) {
        notes << farNamesakesNote(namesakes);
    }
    result.message = notes.join(QLatin1Char(' '));
    return result;
}

QString cupTaskDescription(const QString& path) {
    const common::FileLoad<exchange::CupFile> cup = exchange::readCupFile(path);
    return cup.ok && !cup.value.tasks.empty() ? cup.value.tasks.front().name : QString();
}

}  // namespace routefiles
