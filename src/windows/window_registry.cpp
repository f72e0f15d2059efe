#include "windows/window_registry.h"

#include "windows/window_names.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <utility>
#include <vector>

namespace windows {

namespace {

// Ends a modal showing when its window is hidden. Hide events that the
// window system sends on its own (minimising) do not count.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget* window, QEventLoop& loop) : QObject(window), loop_(loop) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            loop_.quit();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QEventLoop& loop_;
};

// A misspelt window name would otherwise do nothing at all, silently.
void requireKnownName(const QString& name) {
    if (!WINDOW_NAMES.contains(name)) {
        qFatal("Fenster \"%s\" gibt es nicht", qPrintable(name));
    }
}

}  // namespace

WindowRegistry::WindowRegistry(SharedState& state, platform::Dialogs& dialogs,
                               platform::Printer& printer, platform::Clock& clock)
    : state_(state), dialogs_(dialogs), printer_(printer), clock_(clock) {}

WindowRegistry::~WindowRegistry() {
    // Windows are deleted here, not later, so none outlives the state and
    // services it refers to.
    for (QPointer<QWidget>& window : discarded_) {
        delete window.data();
    }
    for (QPointer<QWidget>& window : windows_) {
        delete window.data();
    }
}

void WindowRegistry::define(const QString& name, Factory factory) {
    requireKnownName(name);
    factories_.insert(name, std::move(factory));
}

bool WindowRegistry::isDefined(const QString& name) const {
    requireKnownName(name);
    return factories_.contains(name);
}

QWidget* WindowRegistry::window(const QString& name) {
    requireKnownName(name);
    const QPointer<QWidget> existing = windows_.value(name);
    if (existing) {
        return existing.data();
    }
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd()) {
        qWarning("Fenster \"%s\" ist nicht eingetragen", qPrintable(name));
        return nullptr;
    }
    // Copied: a load step may define further windows.
    const Factory make = *factory;
    QWidget* made = make(*this);
    if (made != nullptr) {
        made->setObjectName(made->objectName().isEmpty() ? name : made->objectName());
        windows_.insert(name, made);
    }
    return made;
}

bool WindowRegistry::isLoaded(const QString& name) const {
    requireKnownName(name);
    return !windows_.value(name).isNull();
}

void WindowRegistry::showModeless(const QString& name) {
    QWidget* shown = window(name);
    if (shown == nullptr || ending_) {
        return;
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void WindowRegistry::showModal(const QString& name) {
    QPointer<QWidget> shown = window(name);
    if (shown.isNull() || ending_) {
        return;
    }
    // Modality takes effect when a window is shown, so a window already open
    // modeless is shown again.
    if (shown->isVisible()) {
        shown->hide();
    }
    const Qt::WindowModality before = shown->windowModality();
    shown->setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    auto* watcher = new HideWatcher(shown.data(), loop);
    QObject::connect(shown.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    shown->show();
    shown->raise();
    shown->activateWindow();
    if (shown->isVisible()) {
        loop.exec();
    }
    if (shown) {
        delete watcher;
        if (shown->isVisible()) {
            shown->hide();
        }
        shown->setWindowModality(before);
    }
}

void WindowRegistry::hide(const QString& name) {
    requireKnownName(name);
    const QPointer<QWidget> window = windows_.value(name);
    if (window) {
        window->hide();
    }
}

void WindowRegistry::discard(const QString& name) {
    requireKnownName(name);
    const QPointer<QWidget> window = windows_.take(name);
    if (window) {
        window->hide();
        window->deleteLater();
        std::erase_if(discarded_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
        discarded_.push_back(window);
    }
}

void WindowRegistry::endProgram() {
    ending_ = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    // Exiting marks the thread as quitting for good, so that every later
    // event loop would return at once; with no loop running there is nothing
    // to leave, and main() looks at ending() before it starts one.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
}

}  // namespace windows
