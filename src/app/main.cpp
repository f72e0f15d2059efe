#include <QApplication>
#include <QDir>

#include "app/command_line.h"
#include "app/window_catalogue.h"
#include "platform/qt/control_style.h"
#include "platform/qt/cups_print_system.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/system_clock.h"
#include "windows/shared_state.h"
#include "windows/start_window.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

int main(int argc, char** argv) {
    // With options the program runs without a window and needs no display,
    // so the decision comes before any application object.
    if (app::isCommandLineRun(argc)) {
        return app::runCommandLine(argc, argv);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZIRKAVO"));
    platform::installFontSubstitutes();
    QApplication::setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 8.25));
    QApplication::setWindowIcon(windows::StartWindow::programIcon());

    // The program is started from its data directory and addresses its
    // files there by bare name.
    windows::SharedState state;
    state.dataDirectory = QDir::currentPath();

    platform::QtDialogs dialogs;
    platform::CupsPrintSystem printSystem;
    platform::QtPrinter printer(state.dataDirectory, printSystem, dialogs);
    platform::SystemClock clock;
    windows::WindowRegistry registry(state, dialogs, printer, clock);
    app::registerWindows(registry);

    registry.showModeless(windows::START_WINDOW);
    if (registry.ending()) {
        return 0;
    }
    return QApplication::exec();
}
