#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/print_job.h"
#include "windows/shared_state.h"

namespace windows {

// The program's windows by name. A window is made on its first use (that is
// its load step) and afterwards only shown and hidden, so its controls keep
// their contents; discard() throws one away so that the next use makes it
// afresh. The registry owns the windows and hands every window the run's
// shared state and platform services.
class WindowRegistry {
  public:
    using Factory = std::function<QWidget*(WindowRegistry&)>;

    WindowRegistry(SharedState& state, platform::Dialogs& dialogs, platform::Printer& printer,
                   platform::Clock& clock);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    SharedState& state() { return state_; }
    platform::Dialogs& dialogs() { return dialogs_; }
    platform::Printer& printer() { return printer_; }
    platform::Clock& clock() { return clock_; }

    // The factory makes a top-level window without a parent; the registry
    // takes it over.
    void define(const QString& name, Factory factory);
    bool isDefined(const QString& name) const;

    // The window, made now when it does not exist yet; nullptr for a name
    // nobody defined.
    QWidget* window(const QString& name);
    template <class W>
    W& as(const QString& name) {
        W* window = dynamic_cast<W*>(this->window(name));
        if (window == nullptr) {
            qFatal("Fenster \"%s\" fehlt oder hat eine andere Art", qPrintable(name));
        }
        return *window;
    }
    bool isLoaded(const QString& name) const;

    // The caller goes on; both windows stay usable.
    void showModeless(const QString& name);
    // Shows the window application-modal and returns when it has been
    // hidden (by itself, by hide() or by its frame's close button) or
    // destroyed. Any QWidget will do; it is modeless again afterwards.
    void showModal(const QString& name);
    void hide(const QString& name);
    // Hides the window and throws it away; its next use makes it afresh.
    void discard(const QString& name);

    // Ends the run at once: every window is hidden, without going through
    // the windows' close handlers (which would act as their return buttons),
    // and the running event loops end. Before the main loop has started,
    // ending() tells main() not to start it.
    void endProgram();
    bool ending() const { return ending_; }

  private:
    SharedState& state_;
    platform::Dialogs& dialogs_;
    platform::Printer& printer_;
    platform::Clock& clock_;
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> discarded_;
    bool ending_ = false;
};

}  // namespace windows
