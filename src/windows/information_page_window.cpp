#include "windows/information_page_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "start/information_page.h"
#include "windows/controls.h"
#include "windows/window_names.h"

namespace windows {

namespace {

constexpr double WIDTH_TWIPS = 7365;
constexpr double HEIGHT_TWIPS = 6570;

const QString SANS = QStringLiteral("MS Sans Serif");
constexpr double SANS_POINTS = 8.25;

}  // namespace

InformationPageWindow::InformationPageWindow(windows::WindowRegistry&, QWidget* parent)
    : QWidget(parent) {
    setObjectName(windows::INFORMATION_PAGE);
    setWindowTitle(QStringLiteral("Informationsseite"));
    setFont(platform::programFont(SANS, SANS_POINTS));
    platform::setSurfaceColor(this, platform::LIGHT_GREY);
    platform::setFixedClientSizeTwips(this, WIDTH_TWIPS, HEIGHT_TWIPS);
    platform::placeAt(this, 630, 465);

    surface_ = new platform::DrawingSurfaceWidget(this, platform::LIGHT_GREY);
    surface_->setObjectName(QStringLiteral("Hinweis_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WIDTH_TWIPS, HEIGHT_TWIPS);
    surface_->canvas().setFont(SANS, SANS_POINTS, false);
    surface_->canvas().setTextColor(platform::BLACK);

    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("zurück"),
                         {6120, 5880, 1215, 615});
    connect(Befehl1, &QPushButton::clicked, this, &QWidget::hide);
}

void InformationPageWindow::writePage() {
    start::writeInformationPage(surface_->canvas());
}

void InformationPageWindow::keyPressEvent(QKeyEvent* event) {
    // "zurück" is the page's only choice: Escape and Return both take it.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hide();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace windows
