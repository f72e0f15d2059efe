#include "app/gui_catalogue.h"

#include "app/window_registry.h"
#include "output/route_overview_window.h"
#include "output/start_window.h"
#include "planning/flight_data_window.h"

namespace app {

namespace {

// For windows made as W(WindowRegistry&); others take a define() of their own.
template <class W>
void add(WindowRegistry& registry, const char* name) {
    registry.define(QString::fromUtf8(name),
                    [](WindowRegistry& windows) -> QWidget* { return new W(windows); });
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    add<output::StartWindow>(registry, "Startform");
    add<output::RouteOverviewWindow>(registry, "zirkavo2");
    registry.define(QStringLiteral("zirkavo1"), &planning::FlightDataWindow::load);
}

}  // namespace app
