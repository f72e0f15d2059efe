#include "routefiles/cup_route.h"

#include <QRegularExpression>

#include "airfields/airfield_record.h"
#include "airfields/place_text.h"
#include "common/geo.h"
#include "exchange/source_airfield.h"
#include "planning/route.h"

namespace routefiles {

namespace {

double distanceTo(double latitude, double longitude, const exchange::CupWaypoint& point) {
    return common::distanceKm(point.latitude, point.longitude, latitude, longitude).distanceKm;
}

bool sameName(const QString& recordOrName, const QString& storedName) {
    return airfields::name(recordOrName).trimmed().compare(storedName, Qt::CaseInsensitive) == 0;
}

// Of the own places within TASK_MATCH_KM that pass the test, the nearest.
template <typename Test>
std::optional<QString> nearestWithin(const QStringList& places, const exchange::CupWaypoint& point,
                                     Test test) {
    std::optional<QString> found;
    double best = TASK_MATCH_KM;
    for (const QString& place : places) {
        if (!airfields::hasPosition(place) || !test(place)) {
            continue;
        }
        const double km =
            distanceTo(airfields::latitudeOf(place), airfields::longitudeOf(place), point);
        if (km <= best) {
            found = place;
            best = km;
        }
    }
    return found;
}

// The same over the airfield store, read in place: `test` gets the index
// of a record within reach.
template <typename Test>
std::optional<QString> nearestWithin(const airfields::AirfieldStore& store,
                                     const exchange::CupWaypoint& point, Test test) {
    int found = -1;
    double best = TASK_MATCH_KM;
    store.scanPositionsNear(
        point.latitude, TASK_MATCH_KM, [&](const airfields::AirfieldStore::Position& position) {
            if (!position.known) {
                return;
            }
            const double km = distanceTo(position.latitude, position.longitude, point);
            if (km <= best && test(position.index)) {
                found = position.index;
                best = km;
            }
        });
    if (found < 0) {
        return std::nullopt;
    }
    return store.record(found);
}

bool isIndicator(const QString& code) {
    static const QRegularExpression FOUR_LETTERS(QStringLiteral("^[A-Z]{4}$"));
    return FOUR_LETTERS.match(code).hasMatch();
}

bool samePoint(const exchange::CupWaypoint& a, const exchange::CupWaypoint& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 &&
           exchange::storedCoordinates(a.latitude, a.longitude) ==
               exchange::storedCoordinates(b.latitude, b.longitude);
}

}  // namespace

std::optional<QString> matchTaskPoint(const exchange::CupWaypoint& point,
                                      const airfields::PlaceLists& lists) {
    const airfields::AirfieldStore& store = lists.airfieldList;
    const QString code = point.code.trimmed().toUpper();
    const QString name = exchange::storableName(point.name);
    if (isIndicator(code)) {
        if (auto coded = nearestWithin(store, point, [&](int index) {
                return airfields::locationIndicator(store.record(index)) == code;
            })) {
            return coded;
        }
    }
    if (auto airfield = nearestWithin(
            store, point, [&](int index) { return sameName(store.name(index), name); })) {
        return airfield;
    }
    if (auto airfield = nearestWithin(store, point, [](int) { return true; })) {
        return airfield;
    }
    const auto named = [&name](const QString& place) { return sameName(place, name); };
    if (auto place = nearestWithin(lists.placeList, point, named)) {
        return place;
    }
    if (auto place = nearestWithin(lists.placeList, point, [](const QString&) { return true; })) {
        return place;
    }
    return exchange::placeOfCup(point);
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
    for (int index = 0; index < taken; ++index) {
        const exchange::CupWaypoint& point = points[std::size_t(index)];
        const std::optional<QString> text = matchTaskPoint(point, lists);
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
    if (int(points.size()) > planning::POINT_COUNT) {
        result.message = QStringLiteral(
                             "Die Aufgabe \"%1\" der Datei \"%2\" hat %3 Punkte; eine Route hat "
                             "höchstens sieben. Geladen wurden die ersten sieben.")
                             .arg(task.name, file)
                             .arg(points.size());
    }
    return result;
}

QString cupTaskDescription(const QString& path) {
    const common::FileLoad<exchange::CupFile> cup = exchange::readCupFile(path);
    return cup.ok && !cup.value.tasks.empty() ? cup.value.tasks.front().name : QString();
}

}  // namespace routefiles
