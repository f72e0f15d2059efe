#include "windows/radius_map_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <vector>

#include "airspace/airspace_map.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/twips.h"
#include "search/radius_map.h"
#include "search/search_data.h"
#include "search/search_info_texts.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WINDOW_WIDTH = search::MAP_SURFACE_WIDTH;
constexpr double WINDOW_HEIGHT = search::MAP_SURFACE_HEIGHT;
// A control with a dot under it lets the dot show through.
constexpr double SEE_THROUGH_OPACITY = 0.45;
const QString CONTROL_FONT = QStringLiteral("MS Sans Serif");
constexpr double CONTROL_POINTS = 8.25;
const QString DISTANCE_PROMPT = QStringLiteral("Entfernungsanzeige");
const QString COORDINATES_PROMPT = QStringLiteral("Koordinaten");
const QString RADIUS_CAPTION = QStringLiteral("Radiu s   auswählen");

// The slider's caption runs down beside it, one letter a line. In the
// caption a single blank is where a word was broken, three blanks part
// the words.
QString verticalText(const QString& text) {
    QStringList lines;
    for (QString word : text.split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty()) {
            lines << QString();
        }
        for (const QChar letter : word.remove(QLatin1Char(' '))) {
            lines << QString(letter);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QPlainTextEdit* makeShownLines(QWidget* parent, const QString& name, const QString& text,
                               const TwipsRect& rect, bool framed = false) {
    auto* box = makeControl<QPlainTextEdit>(parent, name, rect);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!framed) {
        box->setFrameShape(QFrame::NoFrame);
        box->document()->setDocumentMargin(0);
    }
    box->setPlainText(text);
    return box;
}

}  // namespace

RadiusMapWindow::RadiusMapWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    buildControls();
    connectActions();
    platform::placeTopLeft(this);
    activate();
}

void RadiusMapWindow::buildControls() {
    setObjectName(windows::MAP_WINDOW);
    setWindowTitle(QStringLiteral("Graphische Darstellung"));
    setFont(platform::programFont(CONTROL_FONT, CONTROL_POINTS));
    platform::setSurfaceColor(this, platform::WHITE);
    platform::setFixedClientSizeTwips(this, WINDOW_WIDTH, WINDOW_HEIGHT);

    surface_ = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    surface_->setObjectName(QStringLiteral("Form2_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    surface_->setMouseTracking(true);

    // The controls keep to the corners and the right-hand edge, outside the
    // circle and clear of the grid labels along the top and the left edge,
    // where no dot of a map around a German place can lie.
    Rahmen4 = makeFrame(this, QStringLiteral("Rahmen4"), QString(), {765, 345, 1365, 315});
    Text5 = makeControl<QLineEdit>(Rahmen4, QStringLiteral("Text5"), {15, 15, 1335, 285});
    Text5->setText(COORDINATES_PROMPT);
    Text5->setEnabled(false);

    Text1 = makeShownLines(this, QStringLiteral("Text1"), QString(), {6420, 345, 2970, 540}, true);

    Rahmen2 = makeFrame(this, QStringLiteral("Rahmen2"), QString(), {7200, 915, 2190, 540});
    Text4 = makeControl<QPlainTextEdit>(Rahmen2, QStringLiteral("Text4"), {45, 45, 2100, 450});
    Text4->setReadOnly(true);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->document()->setDocumentMargin(2);
    Text4->setPlainText(DISTANCE_PROMPT);

    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("befehl3"),
                         {7260, 1485, 2130, 375});
    Befehl3->setVisible(false);
    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Drucken"),
                         {7800, 1905, 840, 375});
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("zurück"),
                         {7800, 2325, 840, 375});

    Rahmen3 = makeFrame(this, QStringLiteral("Rahmen3"), QString(), {8670, 1905, 720, 3090});
    Text6 =
        makeShownText(Rahmen3, QStringLiteral("Text6"), QStringLiteral("10"), {45, 45, 330, 225});
    VBildlauf1 =
        makeControl<QScrollBar>(Rahmen3, QStringLiteral("VBildlauf1"), {75, 285, 255, 2520});
    VBildlauf1->setOrientation(Qt::Vertical);
    VBildlauf1->setRange(10, 150);
    VBildlauf1->setSingleStep(5);
    VBildlauf1->setPageStep(10);
    VBildlauf1->setValue(10);
    // In the tab order: the arrow keys and Page Up/Down change the radius.
    VBildlauf1->setFocusPolicy(Qt::StrongFocus);
    Text8 = makeControl<QTextEdit>(Rahmen3, QStringLiteral("Text8"), {390, 75, 300, 2955});
    Text8->setReadOnly(true);
    Text8->setFocusPolicy(Qt::NoFocus);
    Text8->setFrameShape(QFrame::NoFrame);
    Text8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text8->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text8->document()->setDocumentMargin(0);
    Text8->setFont(platform::programFont(CONTROL_FONT, 7));
    Text8->setPlainText(verticalText(RADIUS_CAPTION));
    Text8->selectAll();
    Text8->setAlignment(Qt::AlignHCenter);
    Text8->moveCursor(QTextCursor::Start);
    Text8->setToolTip(RADIUS_CAPTION);
    Text7 = makeShownText(Rahmen3, QStringLiteral("Text7"), QStringLiteral("150"),
                          {30, 2820, 345, 225});

    Rahmen1 = makeFrame(this, QStringLiteral("Rahmen1"), QStringLiteral("Platz-Kurzinfo"),
                        {7250, 5175, 2185, 1815});
    // Rows of the panel: name; coordinates | frequency; surface; approval;
    // direction | GAFOR; length | customs; elevation | fuel; hazards. A
    // right-hand value stands at the right edge, so that each row needs
    // only the width of its own two texts.
    const struct {
        int label;
        int row;
        bool right;
    } places[] = {{1, 0, false}, {2, 1, false}, {3, 1, true},  {4, 2, false},
                  {5, 3, false}, {6, 4, false}, {7, 4, true},  {8, 5, false},
                  {10, 5, true}, {9, 6, false}, {11, 6, true}, {12, 7, false}};
    // The two labels of a row overlap in the middle; their texts do not.
    constexpr double PANEL_INNER_LEFT = 45;
    constexpr double PANEL_INNER_WIDTH = 2095;
    constexpr double LEFT_VALUE_WIDTH = 1350;
    constexpr double RIGHT_VALUE_WIDTH = 1100;
    for (const auto& place : places) {
        const bool wholeRow =
            place.label == 1 || place.label == 4 || place.label == 5 || place.label == 12;
        const double left = place.right ? PANEL_INNER_LEFT + PANEL_INNER_WIDTH - RIGHT_VALUE_WIDTH
                                        : PANEL_INNER_LEFT;
        const double width =
            wholeRow ? PANEL_INNER_WIDTH : (place.right ? RIGHT_VALUE_WIDTH : LEFT_VALUE_WIDTH);
        QLabel* label = makeLabel(Rahmen1, QStringLiteral("Bezeichnung%1").arg(place.label),
                                  QString(), {left, 195.0 + place.row * 200, width, 200});
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignVCenter | (place.right ? Qt::AlignRight : Qt::AlignLeft));
        if (place.label <= 3) {
            platform::setControlColors(label, std::nullopt, platform::RED);
        } else if (place.label == 12) {
            platform::setControlColors(label, std::nullopt, platform::paletteColor(13));
        }
        Bezeichnung[std::size_t(place.label - 1)] = label;
    }

    // The map must not show through the frames of the panels, unless a dot
    // lies under one (see showDotsUnderControls).
    for (QWidget* frame : {Rahmen1, Rahmen2, Rahmen3, Rahmen4}) {
        platform::setSurfaceColor(frame, platform::WHITE);
    }

    // The caption and the footer of the hardcopy, printed above and below
    // the map (never over it).
    Text2 = makeShownLines(this, QStringLiteral("Text2"), QStringLiteral("Text2"),
                           {0, 0, WINDOW_WIDTH, 540});
    Text2->setFont(platform::programFont(CONTROL_FONT, 9.75, true));
    Text2->document()->setDocumentMargin(4);
    Text2->setVisible(false);
    Text3 = makeShownLines(this, QStringLiteral("Text3"), QString(), {0, 0, WINDOW_WIDTH, 450});
    Text3->document()->setDocumentMargin(4);
    Text3->setVisible(false);
}

void RadiusMapWindow::connectActions() {
    connect(VBildlauf1, &QScrollBar::valueChanged, this,
            [this](int value) { onRadiusChanged(value); });
    connect(Befehl3, &QPushButton::clicked, this, [this] { onHandOver(); });
    connect(Befehl2, &QPushButton::clicked, this, [this] { onPrint(); });
    connect(Befehl1, &QPushButton::clicked, this, [this] { onBack(); });
    connect(surface_, &platform::DrawingSurfaceWidget::clicked, this,
            [this](double x, double y) { clickAt(x, y); });
    connect(surface_, &platform::DrawingSurfaceWidget::doubleClicked, this,
            [this](Qt::MouseButton button, double x, double y) {
                if (button == Qt::LeftButton) {
                    doubleClickAt(x, y);
                }
            });
    connect(surface_, &platform::DrawingSurfaceWidget::mouseMoved, this,
            [this](Qt::MouseButtons, double x, double y) {
                Text1->setPlainText(search::MAP_SURFACE_INFO);
                // A dot whose name found no room on the map names itself.
                const std::optional<QString> name = search::unnamedDotAt(drawn_, x, y);
                if (name) {
                    QToolTip::showText(QCursor::pos(), *name, surface_);
                } else {
                    QToolTip::hideText();
                }
            });
    for (QWidget* control : std::vector<QWidget*>{Rahmen1, Rahmen2, Text4, Rahmen3, Rahmen4, Text1,
                                                  Befehl1, Befehl2, Befehl3}) {
        control->installEventFilter(this);
    }
    Text4->viewport()->installEventFilter(this);
    Text1->viewport()->installEventFilter(this);
}

void RadiusMapWindow::showSliderRadius() {
    const QSignalBlocker quiet(VBildlauf1);
    VBildlauf1->setValue(int(registry_.state().search.searchRadiusKm));
}

void RadiusMapWindow::activate() {
    Text4->setPlainText(DISTANCE_PROMPT);
    showSliderRadius();
}

std::vector<QRectF> RadiusMapWindow::controlRects() const {
    std::vector<QRectF> rects;
    for (const QWidget* control : mapControls()) {
        const QRect at = control->geometry();
        rects.emplace_back(platform::pixelsToTwips(at.x()), platform::pixelsToTwips(at.y()),
                           platform::pixelsToTwips(at.width()),
                           platform::pixelsToTwips(at.height()));
    }
    return rects;
}

std::vector<QWidget*> RadiusMapWindow::mapControls() const {
    // Befehl3 counts while hidden: it shows up after the map's own drawing.
    return {Rahmen4, Text1, Rahmen2, Befehl3, Befehl2, Befehl1, Rahmen3, Rahmen1};
}

void RadiusMapWindow::showDotsUnderControls(const std::vector<QRectF>& dots) {
    const std::vector<QRectF> rects = controlRects();
    const std::vector<QWidget*> controls = mapControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const bool overDot = std::any_of(
            dots.begin(), dots.end(), [&](const QRectF& dot) { return dot.intersects(rects[i]); });
        QWidget* control = controls[i];
        if (overDot == (control->graphicsEffect() != nullptr)) {
            continue;
        }
        if (overDot) {
            auto* seeThrough = new QGraphicsOpacityEffect(control);
            seeThrough->setOpacity(SEE_THROUGH_OPACITY);
            control->setGraphicsEffect(seeThrough);
        } else {
            control->setGraphicsEffect(nullptr);
        }
    }
}

void RadiusMapWindow::showFirstMap(const QString& centreText, const search::FilterBoxes& boxes) {
    search::SearchState& shared = registry_.state().search;
    search::MapRequest request;
    request.centre = search::positionOf(centreText);
    request.radiusKm = int(shared.searchRadiusKm);
    request.filter = boxes;
    request.centreText = centreText;
    request.controls = controlRects();
    request.outlines =
        airspaceOutlines(request.centre.latitude, request.centre.longitude, request.radiusKm);
    // The map's own drawings and clicks work around this centre from now on.
    shared.searchCentreLatitude = request.centre.latitude;
    shared.searchCentreLongitude = request.centre.longitude;
    setWindowTitle(search::firstMapCaption(boxes, request.radiusKm, centreText));
    windows::SharedState& state = registry_.state();
    const search::SearchData data = search::readSearchData(
        state.dataDirectory, state.lists.airfieldList, state.filesToKeep, boxes.all);
    const search::MapResult result = search::drawRadiusMap(surface_->canvas(), request, data);
    request_ = request;
    drawn_ = result;
    shared.mapLongitudeStep = result.mapLongitudeStep;
    showDotsUnderControls(result.dots);
    nearestPlace_.reset();
    Befehl3->setVisible(false);
    showSliderRadius();
}

void RadiusMapWindow::redraw() {
    windows::SharedState& state = registry_.state();
    search::SearchState& shared = state.search;
    setWindowTitle(search::mapCaption(shared.currentPlaceText, int(shared.searchRadiusKm),
                                      shared.searchCentreLatitude, shared.searchCentreLongitude));
    Text4->setPlainText(DISTANCE_PROMPT);
    Text5->setText(COORDINATES_PROMPT);
    const search::SearchData data = search::readSearchData(
        state.dataDirectory, state.lists.airfieldList, state.filesToKeep, shared.filterAll);
    std::vector<search::MapOutline> outlines = airspaceOutlines(
        shared.searchCentreLatitude, shared.searchCentreLongitude, shared.searchRadiusKm);
    const search::MapResult result =
        search::redrawMap(surface_->canvas(), shared, data, controlRects(), outlines);
    request_ = search::ownMapRequest(shared, controlRects(), std::move(outlines));
    drawn_ = result;
    showDotsUnderControls(result.dots);
    nearestPlace_ = result.nearestPlace;
    if (nearestPlace_) {
        Befehl3->setText(search::destinationCaption(*nearestPlace_));
    }
    Befehl3->setVisible(nearestPlace_.has_value());
}

std::vector<search::MapOutline> RadiusMapWindow::airspaceOutlines(double latitude, double longitude,
                                                                  double radiusKm) const {
    const airspace::AirspaceState& airspace = registry_.state().airspace;
    return airspace::mapOutlines(airspace.data.airspaces, airspace.settings.classes, latitude,
                                 longitude, radiusKm);
}

void RadiusMapWindow::fillPanel(const search::ShortPanel& panel) {
    Rahmen1->setTitle(panel.frameCaption);
    for (std::size_t i = 0; i < Bezeichnung.size(); ++i) {
        Bezeichnung[i]->setText(panel.labels[i]);
    }
}

void RadiusMapWindow::clickAt(double x, double y) {
    windows::SharedState& state = registry_.state();
    const search::MapClick click = search::mapClickAt(x, y, state.search);
    Text4->setPlainText(click.distanceText);
    Text5->setText(click.coordinatesText);
    const search::SearchData data = search::readSearchData(
        state.dataDirectory, state.lists.airfieldList, state.filesToKeep, false);
    const std::optional<QString> nearest =
        search::nearestAirfield(click.latitude, click.longitude, data.airfields);
    fillPanel(nearest ? search::shortPanelTexts(*nearest) : search::emptyShortPanel());
}

void RadiusMapWindow::doubleClickAt(double x, double y) {
    clickAt(x, y);
    if (search::moveCentreTo(x, y, registry_.state().search)) {
        redraw();
    }
}

void RadiusMapWindow::onRadiusChanged(int value) {
    registry_.state().search.searchRadiusKm = search::sliderRadiusKm(value);
    redraw();
}

void RadiusMapWindow::onHandOver() {
    if (!nearestPlace_) {
        return;
    }
    search::handOverDestination(registry_.state().search, *nearestPlace_);
    hide();
    registry_.showModeless(windows::MAIN_WINDOW);
}

void RadiusMapWindow::onPrint() {
    std::unique_ptr<platform::PrintJob> job =
        registry_.printer().startJob(QStringLiteral("Umkreiskarte"));
    if (!job) {
        return;
    }
    // The map drawn again onto the page, its names measured on the surface,
    // so that they stand where they stand on the screen.
    windows::SharedState& state = registry_.state();
    const search::SearchData data = search::readSearchData(
        state.dataDirectory, state.lists.airfieldList, state.filesToKeep, request_.filter.all);
    Text2->setPlainText(windowTitle());
    Text3->setPlainText(search::hardcopyFooter(state.search.footerOrganisation));
    search::printRadiusMap(*job, request_, data, Text2->toPlainText(), Text3->toPlainText(),
                           &surface_->canvas());
    const platform::PrintOutcome outcome = job->finish();
    if (!outcome.ok) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_STOP);
    } else if (!outcome.pdfFile.isEmpty()) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_OK);
    }
}

void RadiusMapWindow::onBack() {
    Befehl3->setVisible(false);
    hide();
    if (registry_.isLoaded(windows::SEARCH_WINDOW)) {
        registry_.showModeless(windows::SEARCH_WINDOW);
    }
}

bool RadiusMapWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        activate();
    }
    return QWidget::event(event);
}

bool RadiusMapWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        const QObject* control = watched == Text4->viewport()   ? Text4
                                 : watched == Text1->viewport() ? Text1
                                                                : watched;
        const QString text = search::mapInfoText(control->objectName());
        if (!text.isEmpty()) {
            Text1->setPlainText(text);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RadiusMapWindow::closeEvent(QCloseEvent* event) {
    if (registry_.ending()) {
        event->accept();
        return;
    }
    event->ignore();
    onBack();
}

void RadiusMapWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        onBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace windows
