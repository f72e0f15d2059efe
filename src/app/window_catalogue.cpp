#include "app/window_catalogue.h"

#include "app/window_names.h"
#include "app/window_registry.h"
#include "windows/airfield/airfield_info_window.h"
#include "windows/airfield/airfield_pickers.h"
#include "windows/flight_data_window.h"
#include "windows/information_page_window.h"
#include "windows/joke_window.h"
#include "windows/radius_map_window.h"
#include "windows/radius_search_window.h"
#include "windows/route_load_window.h"
#include "windows/route_overview_window.h"
#include "windows/route_save_window.h"
#include "windows/start_window.h"
#include "windows/wind_triangle_window.h"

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
    // Both are thrown away when they close (laden only on "abbrechen"), so
    // each opening after that makes them afresh.
    add<windows::RouteSaveWindow>(registry, SAVE_WINDOW);
    add<windows::RouteLoadWindow>(registry, LOAD_WINDOW);
    registry.define(MAIN_WINDOW, &windows::FlightDataWindow::load);
    add<windows::InformationPageWindow>(registry, INFORMATION_PAGE);
    add<windows::JokeWindow>(registry, JOKE_WINDOW);
    add<windows::WindTriangleWindow>(registry, WIND_TRIANGLE_WINDOW);
    add<windows::AirfieldInfoWindow>(registry, AIRFIELD_WINDOW);
    add<windows::RunwayPickerWindow>(registry, RUNWAY_PICKER);
    add<windows::FrequencyPickerWindow>(registry, FREQUENCY_PICKER);
    add<windows::GaforPickerWindow>(registry, GAFOR_PICKER);
    add<windows::RadiusSearchWindow>(registry, SEARCH_WINDOW);
    add<windows::RadiusMapWindow>(registry, MAP_WINDOW);
}

}  // namespace app
