#include "windows/route_load_window.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"
#include "routefiles/route_name.h"
#include "routefiles/route_storage.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WINDOW_WIDTH = 6495;
constexpr double WINDOW_HEIGHT = 5265;

}  // namespace

RouteLoadWindow::RouteLoadWindow(windows::WindowRegistry& registry) : registry_(registry) {
    buildControls();
    listFiles();
    // A file counts as chosen when it is selected; the focus alone marks an
    // entry without choosing it.
    connect(Datei1, &QListWidget::itemSelectionChanged, this, [this] { chooseFile(); });
    connect(Datei1, &QListWidget::itemDoubleClicked, this, [this] { load(); });
    connect(Befehl1, &QPushButton::clicked, this, [this] { load(); });
    connect(Befehl2, &QPushButton::clicked, this, [this] { reject(); });
    Datei1->setFocus();
}

void RouteLoadWindow::buildControls() {
    setObjectName(windows::LOAD_WINDOW);
    setWindowTitle(QStringLiteral("Datei laden"));
    setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 8.25));
    platform::setSurfaceColor(this, platform::LIGHT_GREY);
    platform::setFixedClientSizeTwips(this, WINDOW_WIDTH, WINDOW_HEIGHT);
    platform::placeAt(this, 1350, 750);

    Figur1 = makeShape(this, QStringLiteral("Figur1"), {60, 60, 6375, 3630});
    Figur2 = makeShape(this, QStringLiteral("Figur2"), {60, 3750, 6375, 1455});

    Bezeichnung2 =
        makeLabel(this, QStringLiteral("Bezeichnung2"),
                  QStringLiteral("Wählen Sie sich eine Route aus:"), {180, 165, 2895, 255});
    Datei1 = makeList(this, QStringLiteral("Datei1"), {180, 450, 2895, 3120});
    Bezeichnung4 =
        makeLabel(this, QStringLiteral("Bezeichnung4"),
                  QStringLiteral("Kurze Beschreibung der Datei:"), {3240, 165, 3075, 255});
    Text1 = makeControl<QPlainTextEdit>(this, QStringLiteral("Text1"), {3240, 450, 3075, 3120});
    Text1->setReadOnly(true);

    Bezeichnung5 =
        makeLabel(this, QStringLiteral("Bezeichnung5"),
                  QStringLiteral("Folgende Datei wird geladen:"), {180, 3870, 2895, 255});
    Bezeichnung6 =
        makeLabel(this, QStringLiteral("Bezeichnung6"), QString(), {180, 4170, 2895, 315});
    Bezeichnung6->setTextFormat(Qt::PlainText);
    Bezeichnung6->setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 9.75, true));

    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("laden"),
                         {3240, 3990, 1455, 495});
    Befehl1->setDefault(true);
    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("abbrechen"),
                         {4860, 3990, 1455, 495});

    setTabOrder(Datei1, Befehl1);
    setTabOrder(Befehl1, Befehl2);
    setTabOrder(Befehl2, Text1);
}

void RouteLoadWindow::listFiles() {
    const QString chosen = Bezeichnung6->text();
    const QSignalBlocker blocker(Datei1);
    Datei1->clear();
    Datei1->addItems(routefiles::listFiles(registry_.state().dataDirectory,
                                           routefiles::loadableRouteExtensions()));
    const QList<QListWidgetItem*> found = Datei1->findItems(chosen, Qt::MatchExactly);
    if (!chosen.isEmpty() && !found.isEmpty()) {
        Datei1->setCurrentItem(found.first());
    }
}

void RouteLoadWindow::showEvent(QShowEvent* event) {
    // Kept from the last load, the list would miss the routes saved since.
    listFiles();
    QDialog::showEvent(event);
}

QListWidgetItem* RouteLoadWindow::chosenItem() const {
    const QList<QListWidgetItem*> selected = Datei1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void RouteLoadWindow::chooseFile() {
    const QListWidgetItem* item = chosenItem();
    if (item == nullptr) {
        return;
    }
    Bezeichnung6->setText(item->text());
    Text1->setPlainText(routefiles::fileDescription(registry_.state().dataDirectory, item->text()));
}

void RouteLoadWindow::load() {
    const QListWidgetItem* item = chosenItem();
    const QString fileName = item != nullptr ? item->text() : QString();
    windows::SharedState& state = registry_.state();
    if (routefiles::loadRoute(state.routing, registry_.dialogs(), state.lists, state.dataDirectory,
                              fileName)) {
        hide();
    }
}

void RouteLoadWindow::reject() {
    hide();
    registry_.discard(windows::LOAD_WINDOW);
}

}  // namespace windows
