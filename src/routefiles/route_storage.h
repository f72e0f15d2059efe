#pragma once

#include <QString>

#include "airfields/place_lists.h"
#include "planning/route.h"
#include "platform/dialogs.h"
#include "routefiles/route_file.h"

namespace routefiles {

// The file that "speichern" writes for a typed name: name + ".rou".
QString routeFileName(const QString& name);

// What the save window says it will write for a typed name: the route file
// and, on a second line, the GPX file of "als GPX speichern"; nothing before
// a name is typed.
QString targetFilesText(const QString& name);

// "speichern" of the save window: the name box's text and the description
// as typed. Refuses a missing name and one that breaks the name rule, asks
// before replacing an existing file (names compared without regard to
// case), fills the unset destinations 2-6 with their placeholders (the
// route keeps them) and writes the route file through a safe write. True
// when the file was written and the window may close; on false it stays
// open with everything as typed.
bool saveRoute(planning::Route& route, platform::Dialogs& dialogs, const QString& directory,
               const QString& name, const QString& description);

// "als GPX speichern": the same checks and question for name + ".gpx".
bool saveGpxRoute(const planning::Route& route, platform::Dialogs& dialogs,
                  const QString& directory, const QString& name, const QString& description);

// "laden" of the load window for the chosen file (empty: none chosen). A
// ".gpx" file is matched to the lists. On success the route waits in
// loadedRoutePoints for the main window, and routePointText,
// routePointRecord and the landing flags hold what was read; an unset
// point comes back as its placeholder on the label. On any failure the
// message names the file and the route stays as it was. True when loaded.
bool loadRoute(planning::RouteState& routing, platform::Dialogs& dialogs,
               const airfields::PlaceLists& lists, const QString& directory,
               const QString& fileName);

// A ".gpx" file or the first task of a ".cup" file (the extension in any
// case) matched to the lists, any other as a route file.
common::FileLoad<RouteFile> readLoadableRoute(const QString& path,
                                              const airfields::PlaceLists& lists);

// A route as read from a file into routePointText, routePointRecord and the
// landing flags, and waiting in loadedRoutePoints for the main window (an
// unset point as its placeholder).
void putLoadedRoute(planning::RouteState& routing, const RouteFile& file);

// What the load window shows for a listed file: the description of a route
// file or of a GPX route, the name of a CUP file's first task.
QString fileDescription(const QString& directory, const QString& fileName);

// The extensions the two windows list.
QStringList savedRouteExtensions();
QStringList loadableRouteExtensions();

}  // namespace routefiles
