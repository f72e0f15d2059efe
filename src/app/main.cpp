#include <QApplication>
#include <QDir>
#include <QTimer>

#include "app/command_line.h"
#include "app/window_catalogue.h"
#include "batch/route_batch.h"
#include "common/data_directory.h"
#include "platform/qt/control_style.h"
#include "platform/qt/cups_print_system.h"
#include "platform/qt/focus_frame.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/system_clock.h"
#include "start/data_directory_lock.h"
#include "windows/shared_state.h"
#include "windows/start_window.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

int main(int argc, char** argv) {
    // With options the program runs without a window and needs no display,
    // so the decision comes before any application object.
    const std::optional<batch::Request> start = app::windowStart(argc, argv);
    if (!start) {
        return app::runCommandLine(argc, argv);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZIRKAVO"));
    // The desktop entry and icon the window system files the windows under.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zirkavo.zirkavo"));
    platform::installFontSubstitutes();
    platform::showFocusFrames(application);
    QApplication::setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 8.25));
    QApplication::setWindowIcon(windows::StartWindow::programIcon());

    // The data files are addressed by bare name in the data directory, which
    // a first start sets up with the default data.
    windows::SharedState state;
    state.dataDirectory =
        common::chooseDataDirectory(common::dataDirectoryInputs(start->dataDirectory));
    platform::QtDialogs dialogs;
    if (state.dataDirectory.isEmpty()) {
        dialogs.message(common::unknownDataDirectoryMessage(), QString(), platform::MB_STOP);
        return 1;
    }
    // One program per data directory, held until the program ends: a second
    // one on the same data ends here, before it has read or written anything,
    // not even the default data of a first start.
    start::DataDirectoryClaim claim = start::claimDataDirectory(state.dataDirectory, dialogs);
    if (claim.refused) {
        return 1;
    }
    const common::DataDirectorySetup setup =
        common::prepareDataDirectory(state.dataDirectory, common::defaultDataDirectory());
    if (!setup.ok) {
        dialogs.message(setup.message, QString(), platform::MB_STOP);
        return 1;
    }
    if (claim.noFolder) {
        // A directory the first start has only just made.
        claim = start::claimDataDirectory(state.dataDirectory, dialogs);
        if (claim.refused) {
            return 1;
        }
    }
    const batch::FilesToOpen files =
        batch::filesToOpen(start->files, QDir::currentPath(), state.dataDirectory);
    state.routeToOpen = files.route;
    state.cupFileToOffer = files.cupFile;
    state.defaultDataDirectory = common::defaultDataDirectory();

    platform::CupsPrintSystem printSystem;
    platform::QtPrinter printer(platform::documentsFolder(), printSystem, dialogs);
    platform::SystemClock clock;
    windows::WindowRegistry registry(state, dialogs, printer, clock);
    app::registerWindows(registry);

    registry.showModeless(windows::START_WINDOW);
    if (registry.ending()) {
        return 0;
    }
    // Said once the start window is on the screen, so the box stands over it.
    QStringList notes;
    for (const QString& note : {setup.message, files.message}) {
        if (!note.isEmpty()) {
            notes << note;
        }
    }
    if (!notes.isEmpty()) {
        QTimer::singleShot(0, &application, [&dialogs, notes] {
            for (const QString& note : notes) {
                dialogs.message(note, QString(), platform::MB_OK);
            }
        });
    }
    return QApplication::exec();
}
