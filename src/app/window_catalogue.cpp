#include "app/window_catalogue.h"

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
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace app {

namespace {

// For windows made as W(windows::WindowRegistry&); others take a define() of their own.
template <class W>
void add(windows::WindowRegistry& registry, const QString& name) {
    registry.define(name,
                    [](windows::WindowRegistry& registry) -> QWidget* { return new W(registry); });
}

}  // namespace

void registerWindows(windows::WindowRegistry& registry) {
    add<windows::StartWindow>(registry, windows::START_WINDOW);
    add<windows::RouteOverviewWindow>(registry, windows::OVERVIEW_WINDOW);
    // Both are thrown away when they close (laden only on "abbrechen"), so
    // each opening after that makes them afresh.
    add<windows::RouteSaveWindow>(registry, windows::SAVE_WINDOW);
    add<windows::RouteLoadWindow>(registry, windows::LOAD_WINDOW);
    registry.define(windows::MAIN_WINDOW, &windows::FlightDataWindow::load);
    add<windows::InformationPageWindow>(registry, windows::INFORMATION_PAGE);
    add<windows::JokeWindow>(registry, windows::JOKE_WINDOW);
    add<windows::WindTriangleWindow>(registry, windows::WIND_TRIANGLE_WINDOW);
    add<windows::AirfieldInfoWindow>(registry, windows::AIRFIELD_WINDOW);
    add<windows::RunwayPickerWindow>(registry, windows::RUNWAY_PICKER);
    add<windows::FrequencyPickerWindow>(registry, windows::FREQUENCY_PICKER);
    add<windows::GaforPickerWindow>(registry, windows::GAFOR_PICKER);
    add<windows::RadiusSearchWindow>(registry, windows::SEARCH_WINDOW);
    add<windows::RadiusMapWindow>(registry, windows::MAP_WINDOW);
}

}  // namespace app
