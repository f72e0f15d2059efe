#include "routefiles/gpx_route.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <limits>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/geo.h"
#include "common/text_file.h"
#include "common/windows1252.h"
#include "planning/route.h"

namespace routefiles {

namespace {

QString coordinate(double degrees) {
    return QString::number(degrees, 'f', 6);
}

QString pointName(const QString& text) {
    QString name = airfields::toDisplayText(airfields::name(text));
    while (name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    return name;
}

bool sameName(const QString& record, const QString& name) {
    return pointName(record).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

double distanceTo(double latitude, double longitude, const GpxPoint& point) {
    return common::distanceKm(point.latitude, point.longitude, latitude, longitude).distanceKm;
}

// A record without a position is farther than any with one.
double distanceTo(const QString& record, const GpxPoint& point) {
    return airfields::hasPosition(record)
               ? distanceTo(airfields::latitudeOf(record), airfields::longitudeOf(record), point)
               : std::numeric_limits<double>::max();
}

// Of the places that pass the test, the one nearest to the point.
template <typename Test>
std::optional<QString> nearest(const QStringList& records, const GpxPoint& point, Test test) {
    std::optional<QString> found;
    double best = std::numeric_limits<double>::infinity();
    for (const QString& record : records) {
        if (!test(record)) {
            continue;
        }
        const double distance = distanceTo(record, point);
        if (!found || distance < best) {
            found = record;
            best = distance;
        }
    }
    return found;
}

// The same over the airfield store, read in place: `test` gets the
// record's index and its distance.
template <typename Test>
std::optional<QString> nearest(const airfields::AirfieldStore& store, const GpxPoint& point,
                               Test test) {
    int found = -1;
    double best = std::numeric_limits<double>::infinity();
    store.scanPositions([&](const airfields::AirfieldStore::Position& position) {
        const double distance = position.known
                                    ? distanceTo(position.latitude, position.longitude, point)
                                    : std::numeric_limits<double>::max();
        if (!test(position.index, distance)) {
            return;
        }
        if (found < 0 || distance < best) {
            found = position.index;
            best = distance;
        }
    });
    if (found < 0) {
        return std::nullopt;
    }
    return store.record(found);
}

// "DDMM" of decimal degrees rounded to the minute; nothing beyond 99°59'.
std::optional<QString> degreesAndMinutes(double degrees) {
    if (!std::isfinite(degrees) || degrees < 0) {
        return std::nullopt;
    }
    const long long minutes = std::llround(degrees * 60);
    if (minutes >= 100 * 60) {
        return std::nullopt;
    }
    return QStringLiteral("%1%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The name as a place text can keep it: no commas, only Windows-1252.
QString storableName(const QString& name) {
    QString kept;
    for (const QChar c : name.trimmed()) {
        if (common::canEncodeWindows1252(QString(c)) && c.isPrint()) {
            kept += c;
        }
    }
    return airfields::toStoredText(kept);
}

GpxPoint readPoint(QXmlStreamReader& xml) {
    GpxPoint point;
    bool latOk = false;
    bool lonOk = false;
    point.latitude = xml.attributes().value(QStringLiteral("lat")).toDouble(&latOk);
    point.longitude = xml.attributes().value(QStringLiteral("lon")).toDouble(&lonOk);
    point.positionKnown = latOk && lonOk;
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("name")) {
            point.name = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QStringLiteral("type")) {
            point.type = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    return point;
}

}  // namespace

GpxText gpxRouteText(const QString& routeName, const RouteFile& route) {
    GpxText result;
    QXmlStreamWriter xml(&result.text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(GPX_NAMESPACE);
    xml.writeStartElement(GPX_NAMESPACE, QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("ZIRKAVO"));
    xml.writeStartElement(GPX_NAMESPACE, QStringLiteral("rte"));
    xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("name"), routeName);
    xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("desc"), route.description);
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        const QString& text = route.routePointText[point];
        if (!airfields::hasPlaceTextShape(text)) {
            continue;
        }
        if (!airfields::hasPosition(text)) {
            result.ok = false;
            result.message = QStringLiteral(
                                 "Die Lage von \"%1\" ist unbekannt, deshalb kann die Route "
                                 "nicht als GPX-Datei gespeichert werden.")
                                 .arg(pointName(text));
            return result;
        }
        xml.writeStartElement(GPX_NAMESPACE, QStringLiteral("rtept"));
        xml.writeAttribute(QStringLiteral("lat"), coordinate(airfields::latitudeOf(text)));
        xml.writeAttribute(QStringLiteral("lon"), coordinate(airfields::longitudeOf(text)));
        xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("name"), pointName(text));
        if (point > 1) {
            xml.writeTextElement(
                GPX_NAMESPACE, QStringLiteral("type"),
                route.landingFlags[point - 1] == 1 ? LANDING_TYPE : OVERFLIGHT_TYPE);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return result;
}

common::FileSave writeGpxRoute(const QString& path, const QString& routeName,
                               const RouteFile& route) {
    common::FileSave result;
    const GpxText gpx = gpxRouteText(routeName, route);
    if (!gpx.ok) {
        result.ok = false;
        result.message = gpx.message;
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gpx.text) != gpx.text.size() ||
        !file.commit()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" konnte nicht geschrieben werden. Die bisherige "
                             "Datei bleibt unverändert.")
                             .arg(common::displayName(path));
    }
    return result;
}

common::FileLoad<GpxRoute> readGpxFile(const QString& path) {
    common::FileLoad<GpxRoute> result;
    const QString file = common::displayName(path);
    QFile input;
    if (!QFileInfo::exists(path)) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(file);
        return result;
    }
    if (!common::openRegularFile(path, input)) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(file);
        return result;
    }
    QXmlStreamReader xml(&input);
    std::vector<GpxPoint> waypoints;
    std::optional<GpxRoute> route;
    QString fileDescription;
    if (xml.readNextStartElement() && xml.name() == QStringLiteral("gpx")) {
        while (xml.readNextStartElement()) {
            const auto element = xml.name();
            if (element == QStringLiteral("wpt")) {
                waypoints.push_back(readPoint(xml));
            } else if (element == QStringLiteral("rte") && !route) {
                GpxRoute read;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QStringLiteral("rtept")) {
                        read.points.push_back(readPoint(xml));
                    } else if (xml.name() == QStringLiteral("desc")) {
                        read.description =
                            xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                route = read;
            } else if (element == QStringLiteral("metadata")) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QStringLiteral("desc")) {
                        fileDescription =
                            xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    } else if (!xml.hasError()) {
        xml.raiseError(QStringLiteral("kein gpx"));
    }
    if (xml.hasError()) {
        result.ok = false;
        result.message =
            QStringLiteral("Die Datei \"%1\" ist keine lesbare GPX-Datei (Fehler in Zeile %2).")
                .arg(file)
                .arg(xml.lineNumber());
        return result;
    }
    if (route && !route->points.empty()) {
        result.value = *route;
    } else {
        result.value.points = waypoints;
        if (route) {
            result.value.description = route->description;
        }
    }
    if (result.value.description.isEmpty()) {
        result.value.description = fileDescription;
    }
    if (result.value.points.empty()) {
        result.ok = false;
        result.message =
            QStringLiteral("Die Datei \"%1\" enthält keine Route und keine Wegpunkte.").arg(file);
        return result;
    }
    for (const GpxPoint& point : result.value.points) {
        if (!point.positionKnown) {
            result.ok = false;
            result.message = QStringLiteral(
                                 "Die Datei \"%1\" ist fehlerhaft: der Punkt \"%2\" hat keine "
                                 "gültige Breite und Länge.")
                                 .arg(file, point.name.trimmed());
            return result;
        }
    }
    return result;
}

std::optional<QString> matchRoutePoint(const GpxPoint& point, const airfields::PlaceLists& lists) {
    const airfields::AirfieldStore& store = lists.airfieldList;
    const auto named = [&point](const QString& record) { return sameName(record, point.name); };
    const auto near = [&point](const QString& record) {
        return airfields::hasPosition(record) && distanceTo(record, point) <= MATCH_RADIUS_KM;
    };
    const auto airfieldNamed = [&point, &store](int index, double) {
        return sameName(store.name(index), point.name);
    };
    const auto airfieldNear = [](int, double distance) { return distance <= MATCH_RADIUS_KM; };
    if (!point.name.trimmed().isEmpty()) {
        if (std::optional<QString> airfield = nearest(store, point, airfieldNamed)) {
            return airfield;
        }
    }
    if (std::optional<QString> airfield = nearest(store, point, airfieldNear)) {
        return airfield;
    }
    if (!point.name.trimmed().isEmpty()) {
        if (std::optional<QString> place = nearest(lists.placeList, point, named)) {
            return place;
        }
    }
    if (std::optional<QString> place = nearest(lists.placeList, point, near)) {
        return place;
    }
    const std::optional<QString> latitude = degreesAndMinutes(point.latitude);
    const std::optional<QString> longitude = degreesAndMinutes(point.longitude);
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    QString name = storableName(point.name);
    if (name.isEmpty()) {
        name = QStringLiteral("Punkt %1 %2").arg(*latitude, *longitude);
    }
    return airfields::makePlaceRecord(name, *latitude, *longitude);
}

common::FileLoad<RouteFile> readGpxRoute(const QString& path, const airfields::PlaceLists& lists) {
    common::FileLoad<RouteFile> result;
    const common::FileLoad<GpxRoute> gpx = readGpxFile(path);
    const QString file = common::displayName(path);
    if (!gpx.ok) {
        result.ok = false;
        result.message = gpx.message + QStringLiteral(" Die Route bleibt, wie sie ist.");
        return result;
    }
    RouteFile& route = result.value;
    route.description = gpx.value.description;
    const std::vector<GpxPoint>& points = gpx.value.points;
    const int taken = std::min<int>(int(points.size()), planning::POINT_COUNT);
    bool typed = false;
    for (int index = 0; index < taken; ++index) {
        const GpxPoint& point = points[std::size_t(index)];
        const std::optional<QString> text = matchRoutePoint(point, lists);
        if (!text) {
            result.ok = false;
            result.message = QStringLiteral(
                                 "Der Punkt \"%1\" der Datei \"%2\" liegt nicht nördlicher "
                                 "Breite und östlicher Länge unter 100 Grad und kann nicht "
                                 "übernommen werden. Die Route bleibt, wie sie ist.")
                                 .arg(point.name.trimmed(), file);
            return result;
        }
        route.routePointText[index + 1] = *text;
        if (index > 0) {
            typed = typed || point.type == LANDING_TYPE || point.type == OVERFLIGHT_TYPE;
            route.landingFlags[index] = point.type == LANDING_TYPE ? 1 : 0;
        }
    }
    if (!typed && taken > 1) {
        route.landingFlags[taken - 1] = 1;
    }
    if (int(points.size()) > planning::POINT_COUNT) {
        result.message = QStringLiteral(
                             "Die Datei \"%1\" enthält %2 Punkte; eine Route hat höchstens "
                             "sieben. Geladen wurden die ersten sieben.")
                             .arg(file)
                             .arg(points.size());
    }
    return result;
}

}  // namespace routefiles
