#include "windows/start_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "airfields/airfield_file.h"
#include "common/program_version.h"
#include "common/text_file.h"
#include "earth/sun_times.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/twips.h"
#include "start/start_logo.h"
#include "windows/controls.h"
#include "windows/information_page_window.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

const QString SANS = QStringLiteral("MS Sans Serif");

constexpr int ICON_PIXELS = 32;

}  // namespace

StartWindow::StartWindow(windows::WindowRegistry& registry) : registry_(registry) {
    // While the pilot reads this window, the memory the database will take
    // is made ready, so that START only reads the file into it.
    airfields::prepareAirfieldLoad(
        common::findFileIgnoringCase(registry_.state().dataDirectory, airfields::AIRFIELD_FILE));
    setObjectName(windows::START_WINDOW);
    setWindowTitle(QStringLiteral("         ZIRKAVO ") + common::programVersion());
    setWindowIcon(programIcon());
    setFont(platform::programFont(SANS, 8.25));
    platform::setSurfaceColor(this, platform::YELLOW);
    platform::setFixedClientSizeTwips(this, 3765, 4905);
    platform::placeAt(this, 1980, 1800);

    Bezeichnung1 = makeLabel(this, QStringLiteral("Bezeichnung1"), QStringLiteral("ZIRKAVO"),
                             {360, 0, 3135, 615});
    Bezeichnung1->setFont(platform::programFont(SANS, 24));
    platform::setControlColors(Bezeichnung1, platform::YELLOW);

    Bezeichnung2 = makeLabel(this, QStringLiteral("Bezeichnung2"),
                             QStringLiteral("UL-Flugplanung 1996–2026"), {240, 540, 3255, 375});
    Bezeichnung2->setFont(platform::programFont(SANS, 12));
    platform::setControlColors(Bezeichnung2, platform::YELLOW, platform::BLACK);

    Bezeichnung3 = makeLabel(
        this, QStringLiteral("Bezeichnung3"),
        QStringLiteral("Version %1 (BRD und umliegende Länder)").arg(common::programVersion()),
        {45, 900, 3705, 255});
    platform::setControlColors(Bezeichnung3, platform::YELLOW);

    Bild1 = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    const TwipsRect logo{960, 1125, 1935, 1095};
    platform::setTwipsGeometry(Bild1, logo.left, logo.top, logo.width, logo.height);
    start::drawStartLogo(Bild1->canvas(), logo.width, logo.height);

    Bezeichnung4 =
        makeLabel(this, QStringLiteral("Bezeichnung4"),
                  QStringLiteral("DAS Flugplanberechnungs- programm für den Ultraleichtflieger"),
                  {360, 2340, 3075, 465});
    platform::setControlColors(Bezeichnung4, platform::YELLOW);

    Bezeichnung5 =
        makeLabel(this, QStringLiteral("Bezeichnung5"),
                  QStringLiteral("Erstellt mit C++ und Qt.\nDaten: OurAirports, GeoNames"),
                  {135, 2790, 3525, 660});
    platform::setControlColors(Bezeichnung5, platform::YELLOW);

    Bezeichnung6 = makeLabel(this, QStringLiteral("Bezeichnung6"),
                             QStringLiteral("Diskettenversion"), {120, 3480, 3495, 255});
    Bezeichnung6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    platform::setControlColors(Bezeichnung6, platform::YELLOW);

    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Infos zum Programm"),
                         {120, 3780, 3495, 375});
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("START des Programmes"),
                         {120, 4200, 3495, 615});
    Befehl1->setDefault(true);

    connect(Befehl1, &QPushButton::clicked, this, &StartWindow::startProgram);
    connect(Befehl2, &QPushButton::clicked, this, &StartWindow::showProgramInfo);
}

QIcon StartWindow::programIcon() {
    QImage image(ICON_PIXELS, ICON_PIXELS, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::QtCanvas canvas(image, 1.0 / platform::TWIPS_PER_PIXEL, platform::WHITE);
    const double side = platform::pixelsToTwips(ICON_PIXELS);
    start::drawStartLogo(canvas, side, side);
    return QIcon(QPixmap::fromImage(image));
}

void StartWindow::startProgram() {
    windows::SharedState& state = registry_.state();
    state.airfield.runwayHeading = -1;
    state.print.timeMode = earth::TIME_MODE_UTC;
    // Without a main window to go on to, hiding would leave the user with
    // a program that runs and shows nothing.
    if (!registry_.isDefined(windows::MAIN_WINDOW)) {
        return;
    }
    // Hidden, not closed: it stays loaded for the rest of the run.
    hide();
    registry_.showModeless(windows::MAIN_WINDOW);
}

void StartWindow::showProgramInfo() {
    if (!registry_.isDefined(windows::INFORMATION_PAGE)) {
        return;
    }
    registry_.showModeless(windows::INFORMATION_PAGE);
    if (auto* page =
            dynamic_cast<InformationPageWindow*>(registry_.window(windows::INFORMATION_PAGE))) {
        page->writePage();
    }
}

void StartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Befehl1->click();  // "START des Programmes"
        return;
    }
    QWidget::keyPressEvent(event);
}

void StartWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!registry_.ending()) {
        registry_.endProgram();
    }
}

}  // namespace windows
