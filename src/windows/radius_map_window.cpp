#include "windows/radius_map_window.h"

#include <QCloseEvent>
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
#include <memory>
#include <vector>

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

constexpr double WINDOW_WIDTH = 9450;
constexpr double WINDOW_HEIGHT = 7005;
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

    Rahmen4 = makeFrame(this, QStringLiteral("Rahmen4"), QString(), {60, 0, 2040, 480});
    Text5 = makeControl<QLineEdit>(Rahmen4, QStringLiteral("Text5"), {60, 150, 1920, 285});
    Text5->setText(COORDINATES_PROMPT);
    Text5->setEnabled(false);

    Rahmen2 = makeFrame(this, QStringLiteral("Rahmen2"), QString(), {6840, 0, 2550, 660});
    Text4 = makeControl<QPlainTextEdit>(Rahmen2, QStringLiteral("Text4"), {60, 150, 2430, 465});
    Text4->setReadOnly(true);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setPlainText(DISTANCE_PROMPT);

    Rahmen3 = makeFrame(this, QStringLiteral("Rahmen3"), QString(), {8670, 720, 720, 3720});
    Text6 =
        makeShownText(Rahmen3, QStringLiteral("Text6"), QStringLiteral("10"), {60, 150, 360, 225});
    VBildlauf1 =
        makeControl<QScrollBar>(Rahmen3, QStringLiteral("VBildlauf1"), {90, 390, 255, 3030});
    VBildlauf1->setOrientation(Qt::Vertical);
    VBildlauf1->setRange(10, 150);
    VBildlauf1->setSingleStep(5);
    VBildlauf1->setPageStep(10);
    VBildlauf1->setValue(10);
    Text8 = makeControl<QTextEdit>(Rahmen3, QStringLiteral("Text8"), {390, 390, 300, 3030});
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
                          {30, 3450, 450, 225});

    Rahmen1 = makeFrame(this, QStringLiteral("Rahmen1"), QStringLiteral("Platz-Kurzinfo"),
                        {6300, 4710, 3090, 2235});
    // Rows of the panel: name; coordinates | frequency; surface; approval;
    // direction | GAFOR; length | customs; elevation | fuel; hazards.
    const struct {
        int label;
        int row;
        bool right;
    } places[] = {{1, 0, false}, {2, 1, false}, {3, 1, true},  {4, 2, false},
                  {5, 3, false}, {6, 4, false}, {7, 4, true},  {8, 5, false},
                  {10, 5, true}, {9, 6, false}, {11, 6, true}, {12, 7, false}};
    for (const auto& place : places) {
        const double left = place.right ? 1680 : 90;
        const bool wholeRow =
            place.label == 1 || place.label == 4 || place.label == 5 || place.label == 12;
        const double width = wholeRow ? 2940 : (place.right ? 1350 : 1560);
        QLabel* label = makeLabel(Rahmen1, QStringLiteral("Bezeichnung%1").arg(place.label),
                                  QString(), {left, 210.0 + place.row * 240, width, 240});
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        if (place.label <= 3) {
            platform::setControlColors(label, std::nullopt, platform::RED);
        } else if (place.label == 12) {
            platform::setControlColors(label, std::nullopt, platform::paletteColor(13));
        }
        Bezeichnung[std::size_t(place.label - 1)] = label;
    }

    // The map must not show through the frames of the panels.
    for (QWidget* frame : {Rahmen1, Rahmen2, Rahmen3, Rahmen4}) {
        platform::setSurfaceColor(frame, platform::WHITE);
    }

    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("befehl3"),
                         {60, 5970, 2700, 375});
    Befehl3->setVisible(false);
    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Drucken"),
                         {2820, 5970, 1260, 375});
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("zurück"),
                         {4140, 5970, 1260, 375});

    Text1 = makeShownLines(this, QStringLiteral("Text1"), QString(), {60, 6420, 6150, 525}, true);

    Text2 =
        makeShownLines(this, QStringLiteral("Text2"), QStringLiteral("Text2"), {60, 30, 9330, 480});
    Text2->setFont(platform::programFont(CONTROL_FONT, 9.75, true));
    Text2->setVisible(false);
    Text3 = makeShownLines(this, QStringLiteral("Text3"), search::hardcopyFooter(),
                           {60, 6600, 9330, 345});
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
            [this](Qt::MouseButtons, double, double) {
                Text1->setPlainText(search::MAP_SURFACE_INFO);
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

void RadiusMapWindow::showFirstMap(const QString& centreText, const search::FilterBoxes& boxes) {
    search::SearchState& shared = registry_.state().search;
    search::MapRequest request;
    request.centre = search::positionOf(centreText);
    request.radiusKm = int(shared.searchRadiusKm);
    request.filter = boxes;
    request.centreText = centreText;
    // The map's own drawings and clicks work around this centre from now on.
    shared.searchCentreLatitude = request.centre.latitude;
    shared.searchCentreLongitude = request.centre.longitude;
    setWindowTitle(search::firstMapCaption(boxes, request.radiusKm, centreText));
    windows::SharedState& state = registry_.state();
    const search::SearchData data = search::readSearchData(
        state.dataDirectory, state.lists.airfieldList, state.filesToKeep, boxes.all);
    shared.mapLongitudeStep =
        search::drawRadiusMap(surface_->canvas(), request, data).mapLongitudeStep;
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
    const search::MapResult result = search::redrawMap(surface_->canvas(), shared, data);
    nearestPlace_ = result.nearestPlace;
    if (nearestPlace_) {
        Befehl3->setText(search::destinationCaption(*nearestPlace_));
    }
    Befehl3->setVisible(nearestPlace_.has_value());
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
    QWidget* const hidden[] = {VBildlauf1, Befehl1, Befehl2, Befehl3, Text1,   Text8,
                               Text4,      Text5,   Rahmen1, Rahmen2, Rahmen3, Rahmen4};
    std::vector<bool> wasVisible;
    for (QWidget* control : hidden) {
        wasVisible.push_back(control->isVisibleTo(this));
        control->setVisible(false);
    }
    Text2->setPlainText(windowTitle());
    Text2->setVisible(true);
    Text3->setVisible(true);
    platform::printHardcopy(*job, *this);
    Text2->setVisible(false);
    Text3->setVisible(false);
    for (std::size_t i = 0; i < std::size(hidden); ++i) {
        hidden[i]->setVisible(wasVisible[i]);
    }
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
