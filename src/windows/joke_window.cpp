#include "windows/joke_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "start/joke_countdown.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WIDTH_TWIPS = 2955;
constexpr double HEIGHT_TWIPS = 2280;

const QString SANS = QStringLiteral("MS Sans Serif");

const platform::Color LIGHT_BLUE = platform::Color::fromBgr(0xFF0000);
const platform::Color DARK_RED = platform::Color::fromBgr(0x0000C0);

}  // namespace

JokeWindow::JokeWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    setObjectName(windows::JOKE_WINDOW);
    setWindowTitle(QStringLiteral("Selbstzerstörung"));
    setFont(platform::programFont(SANS, 8.25));
    platform::setSurfaceColor(this, LIGHT_BLUE);
    platform::setFixedClientSizeTwips(this, WIDTH_TWIPS, HEIGHT_TWIPS);
    platform::placeAt(this, 2715, 2370);

    surface_ = new platform::DrawingSurfaceWidget(this, LIGHT_BLUE);
    surface_->setObjectName(QStringLiteral("zerstoren_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WIDTH_TWIPS, HEIGHT_TWIPS);

    Bezeichnung1 =
        makeLabel(this, QStringLiteral("Bezeichnung1"),
                  QStringLiteral("              ALARM !!!              Sie haben soeben die "
                                 "Deinstallation und Festplattenformatierung  aktiviert !!!"),
                  {105, 105, 2745, 1050});
    Bezeichnung1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    platform::setControlColors(Bezeichnung1, LIGHT_BLUE, DARK_RED);

    Bezeichnung2 =
        makeLabel(this, QStringLiteral("Bezeichnung2"), QString(), {285, 1185, 2415, 1005});
    Bezeichnung2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Bezeichnung2->setFont(platform::programFont(SANS, 18));
    platform::setControlColors(Bezeichnung2, LIGHT_BLUE, platform::YELLOW);

    // The load step: the lines behind the labels, and the countdown's pace.
    platform::Canvas& canvas = surface_->canvas();
    canvas.setFont(SANS, start::JOKE_SURFACE_POINTS, false);
    for (const QString& line : start::jokeSurfaceLines()) {
        canvas.print(line);
        canvas.endLine();
    }
    Zeit1 = new QTimer(this);
    Zeit1->setObjectName(QStringLiteral("Zeit1"));
    Zeit1->setInterval(start::COUNTDOWN_TICK_MS);
    connect(Zeit1, &QTimer::timeout, this, &JokeWindow::tick);

    flashTimer_ = new QTimer(this);
    flashTimer_->setInterval(start::FLASH_INTERVAL_MS);
    connect(flashTimer_, &QTimer::timeout, this, &JokeWindow::flashStep);
}

void JokeWindow::tick() {
    const start::CountdownStep step = start::countdownTick(registry_.state().joke);
    if (step.label) {
        Bezeichnung2->setText(*step.label);
    }
    if (step.flash) {
        // The countdown waits while the background flashes.
        Zeit1->stop();
        flashColours_ = start::flashColours(registry_.clock());
        flashIndex_ = 0;
        flashStep();
        flashTimer_->start();
    }
    if (step.hide) {
        hide();
    }
}

void JokeWindow::flashStep() {
    if (!flashing()) {
        return;
    }
    setBackground(flashColours_[flashIndex_]);
    ++flashIndex_;
    if (!flashing()) {
        flashTimer_->stop();
        if (isVisible()) {
            Zeit1->start();
        }
    }
}

void JokeWindow::setBackground(int paletteColour) {
    const platform::Color colour = platform::paletteColor(paletteColour);
    platform::setSurfaceColor(this, colour);
    // Like any change of the background, this wipes what was written on it.
    surface_->setSurfaceColor(colour);
}

void JokeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Zeit1->start();
}

void JokeWindow::hideEvent(QHideEvent* event) {
    Zeit1->stop();
    flashTimer_->stop();
    if (flashing()) {
        setBackground(start::FLASH_END_COLOUR);
    }
    flashColours_.clear();
    flashIndex_ = 0;
    QWidget::hideEvent(event);
}

// The close button and Escape end the joke early, as every window's way
// back does; nothing is lost by it.
void JokeWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void JokeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace windows
