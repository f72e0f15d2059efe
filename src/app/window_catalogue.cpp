#include "app/window_catalogue.h"

#include "app/window_names.h"
#include "app/window_registry.h"
#include "windows/flight_data_window.h"
#include "windows/radius_map_window.h"
#include "windows/radius_search_window.h"
#include "windows/route_overview_window.h"
#include "windows/start_window.h"

namespace app {

namespace {

// For windows made as W(WindowRegistry&); others take a define() of their own.
template <class W>
void add(WindowRegistry& registry, const QString& name) {
    registry.define(name, [](WindowRegistry& windows) -> QWidget* { return new W(windows); });
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    add<windows::StartWindow>(registry, START_WINDOW);
    add<windows::RouteOverviewWindow>(registry, OVERVIEW_WINDOW);
    registry.define(MAIN_WINDOW, &windows::FlightDataWindow::load);
    add<windows::RadiusSearchWindow>(registry, SEARCH_WINDOW);
    add<windows::RadiusMapWindow>(registry, MAP_WINDOW);
}

}  // namespace app
