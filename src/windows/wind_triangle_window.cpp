#include "windows/wind_triangle_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "printout/wind_triangle.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WIDTH_TWIPS = 9555;
constexpr double HEIGHT_TWIPS = 6900;

const QString SANS = QStringLiteral("MS Sans Serif");
constexpr double SANS_POINTS = 8.25;

const platform::Color LABEL_BLUE = platform::Color::fromBgr(0xFF0000);

constexpr int LEG_COUNT = printout::WindTriangleLegChoice::LEG_COUNT;

// The tops of the leg labels in the frame: start and end of each leg.
constexpr double LABEL_TOP[2 * LEG_COUNT] = {600,  840,  1320, 1560, 2040, 2280,
                                             2760, 3000, 3480, 3720, 4200, 4440};

}  // namespace

WindTriangleWindow::WindTriangleWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    setObjectName(windows::WIND_TRIANGLE_WINDOW);
    setWindowTitle(QStringLiteral("Darstellung des Winddreiecks"));
    setFont(platform::programFont(SANS, SANS_POINTS));
    platform::setSurfaceColor(this, platform::LIGHT_GREY);
    platform::setFixedClientSizeTwips(this, WIDTH_TWIPS, HEIGHT_TWIPS);

    // The drawing covers the window; the controls lie on top of it.
    surface_ = new platform::DrawingSurfaceWidget(this, platform::LIGHT_GREY);
    surface_->setObjectName(QStringLiteral("Form5_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WIDTH_TWIPS, HEIGHT_TWIPS);
    surface_->canvas().setFont(SANS, SANS_POINTS, false);

    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Sauber wischen"),
                         {75, 90, 1515, 525});
    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("Drucken"),
                         {5280, 120, 1575, 495});
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("zurück"),
                         {120, 6225, 1020, 510});

    Rahmen1 = makeFrame(this, QStringLiteral("Rahmen1"), QStringLiteral("Strecke auswählen"),
                        {6900, 120, 2610, 4740});
    platform::setSurfaceColor(Rahmen1, platform::LIGHT_GREY);
    for (int label = 1; label <= 2 * LEG_COUNT; ++label) {
        auto* shown =
            makeControl<QLabel>(Rahmen1, QStringLiteral("Bezeichnung%1").arg(label),
                                {label == 9 ? 75.0 : 60.0, LABEL_TOP[label - 1], 2520, 255});
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        platform::setControlColors(shown, std::nullopt, LABEL_BLUE);
        Bezeichnung[label] = shown;
    }

    // One group over the frame, not inside it.
    legGroup_ = new QButtonGroup(this);
    for (int leg = 1; leg <= LEG_COUNT; ++leg) {
        Option1[leg] = makeOption(this, QStringLiteral("Option1(%1)").arg(leg),
                                  QStringLiteral("Strecke %1").arg(leg),
                                  {6960, 480.0 + 720 * (leg - 1), 2175, 255});
        legGroup_->addButton(Option1[leg], leg);
        connect(Option1[leg], &QRadioButton::clicked, this, [this, leg] { drawLeg(leg); });
    }

    connect(Befehl2, &QPushButton::clicked, this, [this] { wipe(); });
    connect(Befehl3, &QPushButton::clicked, this, [this] { print(); });
    connect(Befehl1, &QPushButton::clicked, this, [this] { back(); });

    platform::placeTopLeft(this);
}

int WindTriangleWindow::selectedLeg() const {
    const int leg = legGroup_->checkedId();
    return leg < 1 ? 0 : leg;
}

void WindTriangleWindow::drawBasePicture() {
    const planning::RouteResults& results = registry_.state().routing.results;
    const printout::WindTriangleLegChoice choice = printout::windTriangleLegChoice(results);
    for (int label = 1; label <= 2 * LEG_COUNT; ++label) {
        Bezeichnung[label]->setText(choice.labels[label]);
    }
    for (int leg = 1; leg <= LEG_COUNT; ++leg) {
        Option1[leg]->setVisible(choice.optionVisible[leg]);
    }
    // "Strecke 1" is let go at every activation (after a print message a
    // second "Drucken" would print leg 1 again), and a hidden option must not
    // stay chosen for the printout.
    if (selectedLeg() == 1 || (selectedLeg() != 0 && !choice.optionVisible[selectedLeg()])) {
        unselectLegs();
    }
    scale_ = printout::drawWindTriangleBase(surface_->canvas(), results, platform::LIGHT_GREY);
}

bool WindTriangleWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        drawBasePicture();
    }
    return QWidget::event(event);
}

void WindTriangleWindow::showEvent(QShowEvent* event) {
    // Every showing starts on a clean rose with no leg chosen: the legs of
    // an earlier showing may belong to another computation and scale.
    unselectLegs();
    surface_->canvas().clear();
    drawBasePicture();
    QWidget::showEvent(event);
}

void WindTriangleWindow::closeEvent(QCloseEvent* event) {
    // The frame's close button is "zurück".
    event->accept();
    back();
}

void WindTriangleWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindTriangleWindow::unselectLegs() {
    // An exclusive group keeps one button checked; it lets go for a moment.
    legGroup_->setExclusive(false);
    for (int leg = 1; leg <= LEG_COUNT; ++leg) {
        Option1[leg]->setChecked(false);
    }
    legGroup_->setExclusive(true);
}

void WindTriangleWindow::drawLeg(int leg) {
    printout::drawWindTriangleLeg(surface_->canvas(), registry_.state().routing.results, leg,
                                  scale_);
}

void WindTriangleWindow::wipe() {
    unselectLegs();
    surface_->canvas().clear();
    drawBasePicture();
}

void WindTriangleWindow::print() {
    const int leg = selectedLeg();
    if (leg == 0) {
        return;
    }
    std::unique_ptr<platform::PrintJob> job =
        registry_.printer().startJob(QStringLiteral("Winddreieck"));
    if (!job) {
        return;
    }
    printout::printWindTriangle(job->page(), registry_.state().routing.results, leg);
    const platform::PrintOutcome outcome = job->finish();
    if (!outcome.ok) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_STOP);
    } else if (!outcome.pdfFile.isEmpty()) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_OK);
    }
}

void WindTriangleWindow::back() {
    hide();
    registry_.state().windTriangle.returnFromWindTriangle = true;
}

}  // namespace windows
