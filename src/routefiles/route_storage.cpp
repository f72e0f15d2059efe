#include "routefiles/route_storage.h"

#include <QDir>
#include <QFileInfo>

#include "airfields/place_file.h"
#include "common/text_file.h"
#include "exchange/cup_file.h"
#include "routefiles/cup_route.h"
#include "routefiles/gpx_route.h"
#include "routefiles/route_file.h"
#include "routefiles/route_name.h"

namespace routefiles {

namespace {

const QString SAVE_TITLE = QStringLiteral("Speichern");
const QString LOAD_TITLE = QStringLiteral("Datei laden");

bool isGpxFile(const QString& fileName) {
    return fileName.endsWith(GPX_EXTENSION, Qt::CaseInsensitive);
}

bool isCupFile(const QString& fileName) {
    return fileName.endsWith(exchange::CUP_EXTENSION, Qt::CaseInsensitive);
}

// The checks before either save; the path to write, or nothing when the
// user is to correct the name or keep the old file.
std::optional<QString> targetPath(platform::Dialogs& dialogs, const QString& directory,
                                  const QString& name, const QString& extension) {
    if (name.trimmed().isEmpty()) {
        dialogs.message(QStringLiteral("Bitte noch einen Dateinamen eingeben."),
                        QStringLiteral("Dateiname fehlt"), platform::MB_STOP);
        return std::nullopt;
    }
    if (!isRouteName(name)) {
        dialogs.message(ROUTE_NAME_RULE, QStringLiteral("Dateiname ungültig"), platform::MB_STOP);
        return std::nullopt;
    }
    // Replacing "Tour.rou" when "tour" is typed keeps one file per route
    // instead of two that differ in case only.
    const QString path = common::findFileIgnoringCase(directory, name + extension);
    if (QFileInfo::exists(path)) {
        const platform::Answer answer = dialogs.message(
            QStringLiteral(
                "Achtung, diese Datei ist schon vorhanden. Soll Sie überschrieben werden?"),
            QStringLiteral("Doppelte Datei"), platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
        if (answer != platform::Answer::Yes) {
            return std::nullopt;
        }
    }
    return path;
}

bool reportSave(platform::Dialogs& dialogs, const common::FileSave& saved) {
    if (!saved.ok) {
        dialogs.message(saved.message, SAVE_TITLE, platform::MB_STOP);
        return false;
    }
    dialogs.message(QStringLiteral("Datei wurde gespeichert"), SAVE_TITLE, platform::MB_OK);
    return true;
}

RouteFile routeFileOf(const planning::Route& route, const QString& description) {
    RouteFile file;
    file.description = description;
    file.routePointText = route.routePointText;
    file.landingFlags = route.landingFlags;
    return file;
}

}  // namespace

QString routeFileName(const QString& name) {
    return name + ROUTE_EXTENSION;
}

QString targetFilesText(const QString& name) {
    if (name.isEmpty()) {
        return QString();
    }
    return routeFileName(name) + QStringLiteral("\nals GPX: ") + name + GPX_EXTENSION;
}

QStringList savedRouteExtensions() {
    return {ROUTE_EXTENSION};
}

QStringList loadableRouteExtensions() {
    return {ROUTE_EXTENSION, GPX_EXTENSION, exchange::CUP_EXTENSION};
}

bool saveRoute(planning::Route& route, platform::Dialogs& dialogs, const QString& directory,
               const QString& name, const QString& description) {
    const std::optional<QString> path = targetPath(dialogs, directory, name, ROUTE_EXTENSION);
    if (!path) {
        return false;
    }
    for (int point = 3; point <= planning::POINT_COUNT; ++point) {
        if (route.routePointText[point].isEmpty()) {
            route.routePointText[point] = planning::placeholderText(point);
        }
    }
    return reportSave(dialogs, writeRouteFile(*path, routeFileOf(route, description)));
}

bool saveGpxRoute(const planning::Route& route, platform::Dialogs& dialogs,
                  const QString& directory, const QString& name, const QString& description) {
    const std::optional<QString> path = targetPath(dialogs, directory, name, GPX_EXTENSION);
    if (!path) {
        return false;
    }
    return reportSave(dialogs, writeGpxRoute(*path, name, routeFileOf(route, description)));
}

bool loadRoute(planning::RouteState& routing, platform::Dialogs& dialogs,
               const airfields::PlaceLists& lists, const QString& directory,
               const QString& fileName) {
    if (fileName.isEmpty()) {
        dialogs.message(QStringLiteral("Bitte wählen Sie noch eine Datei aus"),
                        QStringLiteral("Datei angeben"), platform::MB_STOP);
        return false;
    }
    const common::FileLoad<RouteFile> read =
        readLoadableRoute(QDir(directory).filePath(fileName), lists);
    if (!read.ok) {
        dialogs.message(read.message, LOAD_TITLE, platform::MB_STOP);
        return false;
    }
    if (!read.message.isEmpty()) {
        dialogs.message(read.message, LOAD_TITLE, platform::MB_EXCLAMATION);
    }
    putLoadedRoute(routing, read.value);
    return true;
}

common::FileLoad<RouteFile> readLoadableRoute(const QString& path,
                                              const airfields::PlaceLists& lists) {
    if (isCupFile(path)) {
        return readCupRoute(path, lists);
    }
    return isGpxFile(path) ? readGpxRoute(path, lists) : readRouteFile(path);
}

void putLoadedRoute(planning::RouteState& routing, const RouteFile& file) {
    planning::Route& route = routing.route;
    common::OneBased<QString, 7> loaded;
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        const QString& text = file.routePointText[point];
        route.routePointText[point] = text;
        route.routePointRecord[point] = text;
        // An empty point would otherwise show an empty label that the
        // route checks take for a place at 0° 0'.
        loaded[point] =
            text.size() < airfields::PLACE_TEXT_LENGTH ? planning::placeholderText(point) : text;
    }
    route.landingFlags = file.landingFlags;
    routing.loadedRoutePoints = loaded;
}

QString fileDescription(const QString& directory, const QString& fileName) {
    const QString path = QDir(directory).filePath(fileName);
    if (isGpxFile(fileName)) {
        const common::FileLoad<GpxFile> gpx = readGpxFile(path);
        return gpx.ok ? gpxDescription(gpx.value) : QString();
    }
    if (isCupFile(fileName)) {
        return cupTaskDescription(path);
    }
    return readRouteDescription(path);
}

}  // namespace routefiles
