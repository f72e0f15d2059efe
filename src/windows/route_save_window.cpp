#include "windows/route_save_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"
#include "routefiles/route_file.h"
#include "routefiles/route_name.h"
#include "routefiles/route_storage.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WINDOW_WIDTH = 6075;
// The folder the files go to below the rest.
constexpr double WINDOW_HEIGHT = 4545;
constexpr double FOLDER_WIDTH = 5835;

// Where newly entered airfield data is welcome.
const QString DATA_ADDRESS = QStringLiteral("flugplatzdaten@zirkavo.example");

}  // namespace

RouteSaveWindow::RouteSaveWindow(windows::WindowRegistry& registry) : registry_(registry) {
    buildControls();
    Datei1->addItems(
        routefiles::listFiles(registry_.state().dataDirectory, routefiles::savedRouteExtensions()));
    Text2->setPlainText(registry_.state().routing.routeDescription);
    limitDescription();
    followName();

    connect(Datei1, &QListWidget::itemClicked, this, [this] { chooseListedFile(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { followName(); });
    // Typing shortens the box to its eight characters again after a longer
    // listed name was put there.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() <= routefiles::ROUTE_NAME_LENGTH) {
            Text1->setMaxLength(routefiles::ROUTE_NAME_LENGTH);
        }
    });
    connect(Text2, &QPlainTextEdit::textChanged, this, [this] { limitDescription(); });
    connect(Befehl2, &QPushButton::clicked, this, [this] { save(); });
    connect(Befehl3, &QPushButton::clicked, this, [this] { saveGpx(); });
    connect(Befehl1, &QPushButton::clicked, this, [this] { reject(); });
    Text1->setFocus();
}

void RouteSaveWindow::buildControls() {
    setObjectName(windows::SAVE_WINDOW);
    setWindowTitle(QStringLiteral("speichern"));
    setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 8.25));
    platform::setSurfaceColor(this, platform::LIGHT_GREY);
    platform::setFixedClientSizeTwips(this, WINDOW_WIDTH, WINDOW_HEIGHT);
    platform::placeAt(this, 1200, 1485);

    Bezeichnung4 =
        makeLabel(this, QStringLiteral("Bezeichnung4"),
                  QStringLiteral("Routennamen eingeben oder auswählen"), {120, 60, 2775, 420});
    Text1 = makeControl<QLineEdit>(this, QStringLiteral("Text1"), {120, 480, 2775, 315});
    Text1->setMaxLength(routefiles::ROUTE_NAME_LENGTH);
    Datei1 = makeList(this, QStringLiteral("Datei1"), {120, 855, 2775, 1365});

    Bezeichnung3 =
        makeLabel(this, QStringLiteral("Bezeichnung3"),
                  QStringLiteral("Dies ist eine Beschreibung der Route:"), {3120, 120, 2835, 255});
    Text2 = makeControl<QPlainTextEdit>(this, QStringLiteral("Text2"), {3120, 405, 2835, 1815});

    Bezeichnung2 =
        makeLabel(this, QStringLiteral("Bezeichnung2"),
                  QStringLiteral("Die Route wird abgespeichert in:"), {120, 2340, 2775, 255});
    // Two lines: the route file, and the GPX file "als GPX speichern" writes.
    Bezeichnung1 =
        makeLabel(this, QStringLiteral("Bezeichnung1"), QString(), {120, 2610, 2775, 660});
    Bezeichnung1->setTextFormat(Qt::PlainText);
    Bezeichnung1->setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 9.75, true));

    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("speichern"),
                         {3120, 2340, 1365, 375});
    Befehl2->setDefault(true);
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("abbrechen"),
                         {4590, 2340, 1365, 375});
    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("als GPX speichern"),
                         {3120, 2790, 2835, 375});

    Bezeichnung5 = makeLabel(
        this, QStringLiteral("Bezeichnung5"),
        QStringLiteral("Haben Sie neue Flugplätze eingegeben? Bitte schicken Sie die Daten per "
                       "E-Mail an %1, damit alle Piloten etwas davon haben. Vielen Dank!")
            .arg(DATA_ADDRESS),
        {120, 3330, 5835, 825});
    Bezeichnung5->setTextFormat(Qt::PlainText);
    platform::setControlColors(Bezeichnung5, std::nullopt, platform::Color::fromBgr(0x800000));

    // The whole path of the folder, shortened in its middle where it is
    // longer than the window is wide; the tip gives it whole.
    Ordner = makeLabel(this, QStringLiteral("Ordner"), QString(), {120, 4215, FOLDER_WIDTH, 255});
    Ordner->setTextFormat(Qt::PlainText);
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(registry_.state().dataDirectory).absoluteFilePath());
    Ordner->setText(Ordner->fontMetrics().elidedText(
        QStringLiteral("Ordner: ") + folder, Qt::ElideMiddle, platform::twips(FOLDER_WIDTH)));
    Ordner->setToolTip(folder);

    setTabOrder(Text1, Datei1);
    setTabOrder(Datei1, Text2);
    setTabOrder(Text2, Befehl2);
    setTabOrder(Befehl2, Befehl1);
    setTabOrder(Befehl1, Befehl3);
}

void RouteSaveWindow::chooseListedFile() {
    const QListWidgetItem* item = Datei1->currentItem();
    if (item == nullptr) {
        return;
    }
    // A listed name may be longer than a typed one; it is taken whole, so
    // that saving replaces that very file.
    const QString name = routefiles::routeNameOfFile(item->text());
    Text1->setMaxLength(std::max<int>(routefiles::ROUTE_NAME_LENGTH, int(name.size())));
    Text1->setText(name);
}

void RouteSaveWindow::followName() {
    Bezeichnung1->setText(routefiles::targetFilesText(Text1->text()));
}

void RouteSaveWindow::limitDescription() {
    const QString text = Text2->toPlainText();
    if (text.size() <= routefiles::DESCRIPTION_LENGTH) {
        return;
    }
    const QSignalBlocker blocker(Text2);
    Text2->setPlainText(text.left(routefiles::DESCRIPTION_LENGTH));
    Text2->moveCursor(QTextCursor::End);
}

void RouteSaveWindow::save() {
    windows::SharedState& state = registry_.state();
    if (routefiles::saveRoute(state.routing.route, registry_.dialogs(), state.dataDirectory,
                              Text1->text(), Text2->toPlainText())) {
        closeWindow();
    }
}

void RouteSaveWindow::saveGpx() {
    windows::SharedState& state = registry_.state();
    if (routefiles::saveGpxRoute(state.routing.route, registry_.dialogs(), state.dataDirectory,
                                 Text1->text(), Text2->toPlainText())) {
        closeWindow();
    }
}

void RouteSaveWindow::reject() {
    closeWindow();
}

void RouteSaveWindow::closeWindow() {
    hide();
    registry_.discard(windows::SAVE_WINDOW);
}

}  // namespace windows
