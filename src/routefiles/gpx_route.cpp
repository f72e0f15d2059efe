#include "routefiles/gpx_route.h"

#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cmath>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/quoted.h"
#include "exchange/source_airfield.h"
#include "planning/route.h"
#include "routefiles/gpx_marks.h"
#include "routefiles/track_turning_points.h"

namespace routefiles {

namespace {

const QString UNCHANGED = QStringLiteral(" Die Route bleibt, wie sie ist.");

using common::quoted;

// "534 km", "1,5 km".
QString pointLabel(const GpxPoint& point, std::size_t index) {
    const QString name = point.name.simplified();
    return name.isEmpty() ? QStringLiteral("Nr. %1").arg(index + 1) : quoted(name);
}

QString coordinatesAsWritten(const GpxPoint& point) {
    return QStringLiteral("lat=\"%1\" lon=\"%2\"").arg(point.latitudeText, point.longitudeText);
}

// As the schema has it: -90 to 90, and -180 up to but not including 180.
bool hasValidPosition(const GpxPoint& point) {
    return point.positionKnown && std::abs(point.latitude) <= 90 && point.longitude >= -180 &&
           point.longitude < 180;
}

// Why no route can be made of the points, or empty.
QString coordinateProblem(const std::vector<GpxPoint>& points, const QString& fileName) {
    for (std::size_t index = 0; index < points.size(); ++index) {
        const GpxPoint& point = points[index];
        if (!hasValidPosition(point)) {
            return QStringLiteral(
                       "Die Datei \"%1\" ist fehlerhaft: der Punkt %2 hat keine gültige Breite "
                       "und Länge (%3). Die Breite liegt zwischen -90 und 90 Grad, die Länge "
                       "zwischen -180 und 180 Grad.")
                .arg(fileName, pointLabel(point, index), coordinatesAsWritten(point));
        }
        if (!fitsPlaceText(point.latitude, point.longitude)) {
            return QStringLiteral(
                       "Der Punkt %1 der Datei \"%2\" (%3) liegt nicht in nördlicher Breite und "
                       "östlicher Länge unter 100 Grad und kann nicht übernommen werden.")
                .arg(pointLabel(point, index), fileName, coordinatesAsWritten(point));
        }
    }
    return QString();
}

QString severalRoutesNote(const GpxFile& file, const QString& fileName) {
    const QString named = file.route.name.simplified().isEmpty()
                              ? QString()
                              : QStringLiteral(" (%1)").arg(quoted(file.route.name.simplified()));
    return file.routeNumber == 1
               ? QStringLiteral("Die Datei \"%1\" enthält %2 Routen; geladen wurde die erste%3.")
                     .arg(fileName)
                     .arg(file.routeCount)
                     .arg(named)
               : QStringLiteral(
                     "Die Datei \"%1\" enthält %2 Routen; geladen wurde die %3.%4, die erste "
                     "mit Punkten.")
                     .arg(fileName)
                     .arg(file.routeCount)
                     .arg(file.routeNumber)
                     .arg(named);
}

QString trackNote(const GpxFile& file, const QString& fileName, std::size_t turns) {
    const qsizetype count = qsizetype(file.track.points.size());
    const QString which =
        file.trackCount == 1
            ? QStringLiteral("einen Track mit %1 Punkten").arg(count)
            : QStringLiteral(
                  "%1 Tracks; genommen wurde der %2. mit %3 Punkten, der erste mit "
                  "Punkten")
                  .arg(file.trackCount)
                  .arg(file.trackNumber)
                  .arg(count);
    const QString over =
        turns == 0 ? QStringLiteral("ohne Wendepunkt dazwischen")
        : turns == 1
            ? QStringLiteral(
                  "über den Punkt, an dem er am weitesten von der geraden Linie abweicht")
            : QStringLiteral(
                  "über die %1 Punkte, an denen er am weitesten von der geraden Linie abweicht")
                  .arg(turns);
    return QStringLiteral(
               "Die Datei \"%1\" enthält keine Route, aber %2. Die Route führt von seinem ersten "
               "zu seinem letzten Punkt %3.")
        .arg(fileName, which, over);
}

QString mergedNote(int merged) {
    return merged == 1 ? QStringLiteral(
                             "1 Punkt lag in derselben Bogenminute wie der Punkt davor und wurde "
                             "mit ihm zusammengefasst.")
                       : QStringLiteral(
                             "%1 Punkte lagen in derselben Bogenminute wie der Punkt davor und "
                             "wurden mit ihm zusammengefasst.")
                             .arg(merged);
}

std::optional<bool> eitherLands(std::optional<bool> a, std::optional<bool> b) {
    if (a.value_or(false) || b.value_or(false)) {
        return true;
    }
    return a ? a : b;
}

struct KeptPoint {
    QString text;
    std::optional<bool> landing;
};

}  // namespace

GpxText gpxRouteText(const QString& routeName, const RouteFile& route) {
    GpxText result;
    QXmlStreamWriter xml(&result.text);
    startGpxDocument(xml);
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
        writeMarkedPoint(
            xml, QStringLiteral("rtept"), text,
            point == 1 ? std::nullopt : std::optional<bool>(route.landingFlags[point - 1] == 1));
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
    return common::writeFileBytes(path, gpx.text);
}

common::FileLoad<RouteFile> gpxRouteOf(const GpxFile& file, const QString& fileName,
                                       const airfields::PlaceLists& lists) {
    return gpxRouteOf(file, fileName, PointMatcher(lists));
}

common::FileLoad<RouteFile> gpxRouteOf(const GpxFile& file, const QString& fileName,
                                       const PointMatcher& matcher) {
    common::FileLoad<RouteFile> result;
    const auto refuse = [&result](const QString& message) {
        result.ok = false;
        result.message = message + UNCHANGED;
        return result;
    };
    QStringList notes;
    const std::vector<GpxPoint>* points = &file.waypoints;
    if (file.routeNumber > 0) {
        points = &file.route.points;
        if (file.routeCount > 1) {
            notes << severalRoutesNote(file, fileName);
        }
    } else if (file.trackNumber > 0) {
        points = &file.track.points;
    }
    if (points->empty()) {
        return refuse(QStringLiteral(
                          "Die Datei \"%1\" enthält keine Route, keinen Track und keine Wegpunkte.")
                          .arg(fileName));
    }
    if (const QString problem = coordinateProblem(*points, fileName); !problem.isEmpty()) {
        return refuse(problem);
    }
    // The parts the route is not made of are only read: bad coordinates
    // there are passed over and named.
    const std::pair<const std::vector<GpxPoint>*, QString> parts[] = {
        {&file.route.points, QStringLiteral("der Route")},
        {&file.track.points, QStringLiteral("des Tracks")},
        {&file.waypoints, QStringLiteral("der Wegpunkte")}};
    for (const auto& [part, title] : parts) {
        if (part == points) {
            continue;
        }
        for (std::size_t index = 0; index < part->size(); ++index) {
            const GpxPoint& point = (*part)[index];
            if (!hasValidPosition(point)) {
                notes << QStringLiteral(
                             "In der Datei \"%1\" hat der Punkt %2 %3 keine gültige "
                             "Breite und Länge (%4); dieser Teil wird nicht gebraucht "
                             "und wurde übergangen.")
                             .arg(fileName, pointLabel(point, index), title,
                                  coordinatesAsWritten(point));
                break;
            }
        }
    }
    RouteFile& route = result.value;
    route.description = gpxDescription(file);

    std::vector<std::size_t> taken;
    if (points == &file.track.points) {
        taken = turningPoints(*points);
        notes << trackNote(file, fileName, taken.size() - std::min<std::size_t>(taken.size(), 2));
    } else {
        taken.resize(points->size());
        for (std::size_t i = 0; i < taken.size(); ++i) {
            taken[i] = i;
        }
    }

    std::vector<KeptPoint> kept;
    QString lastMinute;
    int merged = 0;
    bool cut = false;
    QStringList namesakes;
    QStringList replaced;
    for (const std::size_t index : taken) {
        const GpxPoint& point = (*points)[index];
        const std::optional<bool> landing = readPointMarks(point.type, point.symbol).landing;
        bool ignored = false;
        const QString minute = airfields::coordinatesText(placeTextOf(point, ignored));
        if (!kept.empty() && minute == lastMinute) {
            ++merged;
            kept.back().landing = eitherLands(kept.back().landing, landing);
            continue;
        }
        lastMinute = minute;
        const PointMatch match = matcher.match(point);
        if (!kept.empty() && airfields::coordinatesText(match.text) ==
                                 airfields::coordinatesText(kept.back().text)) {
            ++merged;
            kept.back().landing = eitherLands(kept.back().landing, landing);
            continue;
        }
        if (kept.size() == std::size_t(planning::POINT_COUNT)) {
            cut = true;
            break;
        }
        kept.push_back({match.text, landing});
        if (match.farNamesake) {
            namesakes << farNamesakeEntry(point.name, *match.farNamesake);
        }
        if (match.charactersReplaced) {
            replaced << exchange::replacedNameEntry(point.name.simplified(), pointName(match.text));
        }
    }
    if (kept.size() < std::size_t(MINIMUM_ROUTE_POINTS)) {
        return refuse(
            points->size() == 1
                ? QStringLiteral(
                      "Die Datei \"%1\" enthält nur einen Punkt; eine Route braucht einen Start "
                      "und mindestens ein Ziel.")
                      .arg(fileName)
                : QStringLiteral(
                      "Die Punkte der Datei \"%1\" liegen alle in derselben Bogenminute; eine "
                      "Route braucht einen Start und mindestens ein Ziel.")
                      .arg(fileName));
    }
    if (merged > 0) {
        notes << mergedNote(merged);
    }
    if (cut) {
        notes << QStringLiteral(
                     "Die Datei \"%1\" enthält %2 Punkte; eine Route hat höchstens sieben. "
                     "Geladen wurden die ersten sieben.")
                     .arg(fileName)
                     .arg(points->size());
    }
    if (!namesakes.isEmpty()) {
        notes << farNamesakesNote(namesakes);
    }
    if (!replaced.isEmpty()) {
        notes << exchange::replacedNamesNote(replaced);
    }

    bool typed = false;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        route.routePointText[int(index) + 1] = kept[index].text;
        if (index > 0) {
            typed = typed || kept[index].landing.has_value();
            route.landingFlags[int(index)] = kept[index].landing.value_or(false) ? 1 : 0;
        }
    }
    if (!typed) {
        route.landingFlags[int(kept.size()) - 1] = 1;
    }
    result.message = notes.join(QStringLiteral("\n\n"));
    return result;
}

common::FileLoad<RouteFile> readGpxRoute(const QString& path, const airfields::PlaceLists& lists) {
    const common::FileLoad<GpxFile> gpx = readGpxFile(path);
    if (!gpx.ok) {
        common::FileLoad<RouteFile> result;
        result.ok = false;
        result.message = gpx.message + UNCHANGED;
        return result;
    }
    return gpxRouteOf(gpx.value, common::displayName(path), lists);
}

}  // namespace routefiles
