#include "windows/flight_data_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComplex>
#include <QTimer>
#include <utility>

#include "airfields/data_files.h"
#include "airfields/own_destinations.h"
#include "airfields/place_text.h"
#include "airspace/airspace_questions.h"
#include "exchange/cup_file.h"
#include "exchange/merge_questions.h"
#include "planning/flight_parameters.h"
#include "planning/info_texts.h"
#include "planning/leg_computation.h"
#include "planning/repaint.h"
#include "planning/route.h"
#include "planning/route_entry.h"
#include "planning/wind_rose.h"
#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "routefiles/route_storage.h"
#include "windows/controls.h"
#include "windows/record_list_view.h"
#include "windows/route_overview_window.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WIDTH_TWIPS = 9435;
constexpr double HEIGHT_TWIPS = 6900;
constexpr platform::Color INFO_BACKGROUND = platform::Color::fromBgr(0x00FFFF00);
const QString SANS = QStringLiteral("MS Sans Serif");
const QString FIXED = QStringLiteral("Courier");
constexpr double SANS_POINTS = 8.25;
constexpr double FIXED_POINTS = 9.75;

// The wind flags stand for 0, 5, ... 30 knots; their tops and lefts.
constexpr int WIND_FLAG_COUNT = 7;
constexpr double WIND_FLAG_TOP = 4095;
constexpr std::array<double, WIND_FLAG_COUNT> WIND_FLAG_LEFT = {120,  720,  1335, 1950,
                                                                2565, 3180, 3780};
constexpr double WIND_FLAG_SIZE = 600;

// Route point rows inside the frame.
constexpr std::array<double, 7> OPTION_TOP = {375, 615, 855, 1095, 1350, 1590, 1830};
constexpr std::array<double, 7> POINT_LABEL_TOP = {420, 660, 900, 1140, 1365, 1620, 1845};
constexpr std::array<double, 6> LANDING_BOX_TOP = {600, 855, 1080, 1320, 1560, 1785};

// The controls take the sans-serif font; the window's own font, which the
// surface prints with, is the fixed-pitch one.
template <typename T>
T* sans(T* control) {
    control->setFont(platform::programFont(SANS, SANS_POINTS));
    return control;
}

// The route frame reaches above the window's top edge, as its layout has
// it, and its large caption would lose the tops of its letters there. The
// caption alone is moved down by that much; the frame line and the rows
// inside keep their places.
class CaptionInsideWindowStyle : public QProxyStyle {
  public:
    explicit CaptionInsideWindowStyle(int shiftPixels) : shift_(shiftPixels) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        if (control == CC_GroupBox && subControl == SC_GroupBoxLabel) {
            rect.translate(0, shift_);
        }
        return rect;
    }

  private:
    int shift_;
};

bool isCupFile(const QString& path) {
    return path.endsWith(exchange::CUP_EXTENSION, Qt::CaseInsensitive);
}

// The one local ".cup" or OpenAir file (".txt", ".openair") a drag
// carries; empty for anything else.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return QString();
    }
    const QUrl url = data->urls().first();
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    return isCupFile(path) || airspace::isAirspaceFileName(QFileInfo(path).fileName()) ? path
                                                                                       : QString();
}

// After the list changed around it, the entry that was selected is
// selected again: itself, or the record it became (a completed record
// keeps its name and place).
void selectAgain(RecordListView* list, const QString& record) {
    if (record.isEmpty() || list->recordAt(list->selectedRow()) == record) {
        return;
    }
    for (int row = 0; row < list->count(); ++row) {
        if (airfields::placeText(list->recordAt(row)) == airfields::placeText(record)) {
            list->selectRow(row);
            return;
        }
    }
}

}  // namespace

FlightDataWindow::FlightDataWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent),
      registry_(registry),
      state_(registry.state()),
      dialogs_(registry.dialogs()),
      clock_(registry.clock()) {
    setObjectName(windows::MAIN_WINDOW);
    setWindowTitle(QStringLiteral("Eingabe der Flugdaten"));
    setFont(platform::programFont(FIXED, FIXED_POINTS));
    setAcceptDrops(true);
    platform::setFixedClientSizeTwips(this, WIDTH_TWIPS, HEIGHT_TWIPS);
    platform::setSurfaceColor(this, platform::LIGHT_GREY);
    buildControls();
    connectControls();
    surface_->canvas().setFont(FIXED, FIXED_POINTS, false);
    drawWindFlags();
    refreshFromState();
}

FlightDataWindow::~FlightDataWindow() = default;

void FlightDataWindow::buildControls() {
    // The surface carries the wind rose; every control lies on top of it.
    surface_ = new platform::DrawingSurfaceWidget(this, platform::LIGHT_GREY);
    surface_->setObjectName(QStringLiteral("zirkavo1_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WIDTH_TWIPS, HEIGHT_TWIPS);
    surface_->setMouseTracking(true);

    // Route frame with its option array and point labels.
    Rahmen1 =
        sans(makeControl<QGroupBox>(this, QStringLiteral("Rahmen1"), {3180, -60, 5325, 2115}));
    Rahmen1->setFont(platform::programFont(SANS, 13.5));
    Rahmen1->setTitle(QStringLiteral("Hinflugroute"));
    if (Rahmen1->y() < 0) {
        auto* captionStyle = new CaptionInsideWindowStyle(-Rahmen1->y());
        captionStyle->setParent(Rahmen1);
        Rahmen1->setStyle(captionStyle);
    }
    for (int index = 0; index < planning::POINT_COUNT; ++index) {
        route[index] = sans(makeOption(Rahmen1, QStringLiteral("route(%1)").arg(index),
                                       index == 0 ? QStringLiteral("von") : QStringLiteral("nach"),
                                       {120, OPTION_TOP[index], 740, 250}));
    }
    const std::array<QString, 7> pointNames = {
        QStringLiteral("Bezeichnung1"), QStringLiteral("Bezeichnung2"),
        QStringLiteral("Bezeichnung3"), QStringLiteral("Bezeichnung4"),
        QStringLiteral("Bezeichnung5"), QStringLiteral("Bezeichnung22"),
        QStringLiteral("Bezeichnung23")};
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        auto* label = makeControl<QLabel>(Rahmen1, pointNames[point - 1],
                                          {870, POINT_LABEL_TOP[point - 1], 4400, 210});
        // Fixed pitch, one line: an airfield record is far longer than the
        // label, and only its name and coordinates are meant to show. The
        // line is a pixel taller than the label; from the top, the accent of
        // a capital ("Š", "É") and the descenders both stay inside.
        label->setFont(platform::programFont(FIXED, FIXED_POINTS));
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        label->setText(planning::placeholderText(point));
        pointLabels_[point] = label;
    }
    Bezeichnung1 = pointLabels_[1];
    Bezeichnung2 = pointLabels_[2];
    Bezeichnung3 = pointLabels_[3];
    Bezeichnung4 = pointLabels_[4];
    Bezeichnung5 = pointLabels_[5];
    Bezeichnung22 = pointLabels_[6];
    Bezeichnung23 = pointLabels_[7];

    Bezeichnung24 = sans(makeLabel(this, QStringLiteral("Bezeichnung24"),
                                   QStringLiteral("Landung?"), {8565, 285, 870, 270}));
    for (int box = 1; box <= planning::DESTINATION_COUNT; ++box) {
        auto* check =
            sans(makeCheckBox(this, QStringLiteral("Kontroll%1").arg(box), QStringLiteral("Ja"),
                              {8565, LANDING_BOX_TOP[box - 1], 740, 230}));
        check->hide();
        landingBoxes_[box] = check;
    }
    Kontroll1 = landingBoxes_[1];
    Kontroll2 = landingBoxes_[2];
    Kontroll3 = landingBoxes_[3];
    Kontroll4 = landingBoxes_[4];
    Kontroll5 = landingBoxes_[5];
    Kontroll6 = landingBoxes_[6];

    // Wind rose instruction and the wind values.
    Bezeichnung11 = sans(makeLabel(
        this, QStringLiteral("Bezeichnung11"),
        QStringLiteral("Klicken Sie die Windrichtung auf der Windrose an"), {45, 15, 3135, 480}));
    Bezeichnung6 =
        sans(makeLabel(this, QStringLiteral("Bezeichnung6"),
                       QStringLiteral("Der Wind kommt aus Richtung"), {105, 3720, 2640, 285}));
    Bezeichnung15 =
        sans(makeValueLabel(this, QStringLiteral("Bezeichnung15"), {2745, 3615, 795, 435}));
    Bezeichnung7 = sans(makeLabel(this, QStringLiteral("Bezeichnung7"), QStringLiteral("Grad"),
                                  {3570, 3720, 420, 285}));
    for (int flag = 0; flag < WIND_FLAG_COUNT; ++flag) {
        auto* picture = new platform::DrawingSurfaceWidget(this, platform::LIGHT_GREY);
        picture->setObjectName(QStringLiteral("wind(%1)").arg(flag * 5));
        platform::setTwipsGeometry(picture, WIND_FLAG_LEFT[flag], WIND_FLAG_TOP, WIND_FLAG_SIZE,
                                   WIND_FLAG_SIZE);
        wind[flag] = picture;
    }
    Bezeichnung8 =
        sans(makeLabel(this, QStringLiteral("Bezeichnung8"),
                       QStringLiteral("mit einer Geschwindigkeit von"), {90, 4815, 2640, 240}));
    Bezeichnung9 =
        sans(makeValueLabel(this, QStringLiteral("Bezeichnung9"), {2730, 4725, 735, 420}));
    Bezeichnung10 = sans(makeLabel(this, QStringLiteral("Bezeichnung10"), QStringLiteral("Knoten"),
                                   {3690, 4830, 675, 240}));

    // Flight parameters.
    Figur1 = sans(makeShape(this, QStringLiteral("Figur1"), {1935, 5160, 675, 495}));
    Befehl4 = sans(
        makeButton(this, QStringLiteral("Befehl4"), QStringLiteral("TAS"), {135, 5220, 960, 375}));
    Bezeichnung16 =
        sans(makeValueLabel(this, QStringLiteral("Bezeichnung16"), {1200, 5220, 705, 375}));
    Befehl15 = sans(makeButton(this, QStringLiteral("Befehl15"), QStringLiteral("km/h"),
                               {1965, 5190, 615, 435}));
    Befehl5 = sans(makeButton(this, QStringLiteral("Befehl5"), QStringLiteral("Verbrauch"),
                              {120, 5700, 975, 375}));
    Bezeichnung18 =
        sans(makeValueLabel(this, QStringLiteral("Bezeichnung18"), {1200, 5700, 690, 375}));
    Bezeichnung19 = sans(makeLabel(this, QStringLiteral("Bezeichnung19"), QStringLiteral("l/h"),
                                   {1920, 5820, 360, 255}));
    Befehl8 = sans(makeButton(this, QStringLiteral("Befehl8"), QStringLiteral("Variation"),
                              {120, 6180, 975, 375}));
    Bezeichnung21 =
        sans(makeValueLabel(this, QStringLiteral("Bezeichnung21"), {1215, 6165, 675, 375}));
    Bezeichnung20 = sans(makeLabel(this, QStringLiteral("Bezeichnung20"), QStringLiteral("Grad"),
                                   {1890, 6285, 480, 285}));
    Befehl3 = sans(makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("Deviation"),
                              {3120, 5220, 960, 360}));
    Bild2 = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    Bild2->setObjectName(QStringLiteral("Bild2"));
    platform::setTwipsGeometry(Bild2, 2640, 5595, 1950, 990);

    // Route commands.
    Befehl10 = sans(makeButton(this, QStringLiteral("Befehl10"), QStringLiteral("Rückflug"),
                               {3180, 2085, 1320, 360}));
    Befehl14 = sans(makeButton(this, QStringLiteral("Befehl14"), QStringLiteral("Route löschen"),
                               {3180, 2475, 1320, 375}));
    Befehl9 = sans(makeButton(this, QStringLiteral("Befehl9"), QStringLiteral("nicht drücken"),
                              {3180, 3165, 1305, 345}));
    Bezeichnung12 = sans(makeLabel(this, QStringLiteral("Bezeichnung12"),
                                   QStringLiteral("Klicken Sie oben die gewünschte Eingabe an, und "
                                                  "suchen sich dann unten den Start/Zielpunkt aus"),
                                   {4485, 2115, 4500, 405}));

    // The two place lists.
    Bezeichnung13 = sans(makeLabel(this, QStringLiteral("Bezeichnung13"),
                                   QStringLiteral("Flugplätze : (rechte Maustaste = Zusatzinfo)"),
                                   {4560, 2520, 4860, 240}));
    List1 =
        sans(makeControl<RecordListView>(this, QStringLiteral("List1"), {4590, 2745, 4260, 1200}));
    List1->setFont(platform::programFont(FIXED, FIXED_POINTS));
    Bezeichnung14 = sans(makeLabel(this, QStringLiteral("Bezeichnung14"),
                                   QStringLiteral("eigene Ziele :   (rechte Maustaste = Löschen)"),
                                   {4560, 3960, 4260, 210}));
    List2 =
        sans(makeControl<RecordListView>(this, QStringLiteral("List2"), {4575, 4200, 4275, 1200}));
    List2->setFont(platform::programFont(FIXED, FIXED_POINTS));

    Befehl6 = sans(makeButton(this, QStringLiteral("Befehl6"),
                              QStringLiteral("Eigenes Ziel eingeben"), {4680, 5400, 2055, 375}));
    Befehl13 =
        sans(makeButton(this, QStringLiteral("Befehl13"),
                        QStringLiteral("Neuen Flugplatz eingeben"), {6825, 5400, 2415, 375}));
    Befehl1 = sans(makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("Platzsuche"),
                              {4680, 5760, 2055, 360}));
    Befehl11 = sans(makeButton(this, QStringLiteral("Befehl11"), QStringLiteral("Route speichern"),
                               {6825, 5760, 1575, 375}));
    Figur2 = sans(makeShape(this, QStringLiteral("Figur2"), {4650, 6135, 2115, 450}));
    Befehl2 = sans(makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Anzeigen / Drucken"),
                              {4695, 6180, 2040, 360}));
    Befehl12 = sans(makeButton(this, QStringLiteral("Befehl12"), QStringLiteral("Route laden"),
                               {6825, 6180, 1575, 360}));
    Befehl7 = sans(makeButton(this, QStringLiteral("Befehl7"), QStringLiteral("ENDE"),
                              {8505, 6165, 735, 375}));

    Bezeichnung17 = sans(makeLabel(this, QStringLiteral("Bezeichnung17"),
                                   QStringLiteral("Infozeile"), {120, 6600, 9255, 315}));
    Bezeichnung17->setWordWrap(false);
    Bezeichnung17->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setControlColors(Bezeichnung17, INFO_BACKGROUND);
}

void FlightDataWindow::connectControls() {
    for (int index = 0; index < planning::POINT_COUNT; ++index) {
        connect(route[index], &QRadioButton::clicked, this, [this, index] {
            planning::selectPoint(state_.routing.route, index + 1);
            refreshFromState();
        });
    }
    for (int box = 1; box <= planning::DESTINATION_COUNT; ++box) {
        connect(landingBoxes_[box], &QCheckBox::clicked, this,
                [this, box](bool ticked) { onLandingBox(box, ticked); });
    }
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        pointLabels_[point]->installEventFilter(this);
    }
    Bezeichnung15->installEventFilter(this);
    Bezeichnung9->installEventFilter(this);

    connect(Befehl14, &QPushButton::clicked, this, [this] {
        planning::clearRoute(state_.routing.route);
        refreshFromState();
    });
    connect(Befehl10, &QPushButton::clicked, this, [this] {
        planning::reverseRoute(state_.routing.route, dialogs_);
        refreshFromState();
    });
    connect(Befehl11, &QPushButton::clicked, this, &FlightDataWindow::onSaveRoute);
    connect(Befehl12, &QPushButton::clicked, this, &FlightDataWindow::onLoadRoute);
    connect(Befehl2, &QPushButton::clicked, this, &FlightDataWindow::onDisplayRoute);

    connect(List1, &RecordListView::rowSelected, this,
            [this](int row) { planning::selectListEntry(state_.search, List1->recordAt(row)); });
    connect(List1, &RecordListView::rowDoubleClicked, this, [this](int row) {
        planning::pickAirfield(state_.routing.route, state_.search, List1->recordAt(row), true);
        refreshFromState();
    });
    connect(List1, &RecordListView::enterPressed, this, [this](int row) {
        planning::pickAirfield(state_.routing.route, state_.search, List1->recordAt(row), false);
        refreshFromState();
    });
    connect(List1, &RecordListView::rightButtonPressed, this, &FlightDataWindow::onAirfieldInfo);
    connect(List2, &RecordListView::rowSelected, this,
            [this](int row) { planning::selectListEntry(state_.search, List2->recordAt(row)); });
    connect(List2, &RecordListView::rowDoubleClicked, this, [this](int row) {
        planning::pickPlace(state_.routing.route, state_.search, List2->recordAt(row));
        refreshFromState();
    });
    connect(List2, &RecordListView::enterPressed, this, [this](int row) {
        planning::pickPlace(state_.routing.route, state_.search, List2->recordAt(row));
        refreshFromState();
    });
    connect(List2, &RecordListView::rightButtonPressed, this, [this] {
        airfields::deleteOwnDestination(dialogs_, state_.lists.placeList, state_.dataDirectory,
                                        state_.filesToKeep, List2->selectedRow());
        refreshFromState();
    });
    connect(Befehl6, &QPushButton::clicked, this, [this] {
        airfields::addOwnDestination(dialogs_, state_.lists.placeList, state_.dataDirectory,
                                     state_.filesToKeep);
        refreshFromState();
    });
    connect(Befehl13, &QPushButton::clicked, this, &FlightDataWindow::onNewAirfield);
    connect(Befehl1, &QPushButton::clicked, this, &FlightDataWindow::onRadiusSearch);

    connect(Befehl4, &QPushButton::clicked, this, [this] {
        planning::enterAirspeed(dialogs_, state_.flight, state_.dataDirectory, state_.filesToKeep);
        refreshFromState();
    });
    connect(Befehl15, &QPushButton::clicked, this, [this] {
        planning::toggleSpeedUnit(dialogs_, state_.flight, state_.dataDirectory,
                                  state_.filesToKeep);
        refreshFromState();
    });
    connect(Befehl5, &QPushButton::clicked, this, [this] {
        planning::enterConsumption(dialogs_, state_.flight, state_.dataDirectory,
                                   state_.filesToKeep);
        refreshFromState();
    });
    connect(Befehl3, &QPushButton::clicked, this, [this] {
        if (planning::enterDeviationTable(dialogs_, state_.flight, state_.dataDirectory,
                                          state_.filesToKeep)) {
            redrawDeviationTable();
        }
        refreshFromState();
    });
    connect(Befehl8, &QPushButton::clicked, this, [this] {
        planning::enterVariation(dialogs_, state_.flight, state_.dataDirectory, state_.filesToKeep);
        refreshFromState();
    });
    for (int flag = 0; flag < WIND_FLAG_COUNT; ++flag) {
        const int knots = flag * 5;
        connect(wind[flag], &platform::DrawingSurfaceWidget::clicked, this, [this, knots] {
            planning::pickWindFlag(state_.flight, knots);
            refreshFromState();
        });
    }
    connect(Befehl9, &QPushButton::clicked, this, &FlightDataWindow::onPrank);
    connect(Befehl7, &QPushButton::clicked, this, &FlightDataWindow::endProgram);

    connect(surface_, &platform::DrawingSurfaceWidget::mousePressed, this,
            [this](Qt::MouseButton button, double x, double y) { onSurfacePress(x, y, button); });
    connect(surface_, &platform::DrawingSurfaceWidget::doubleClicked, this,
            [this](Qt::MouseButton button, double x, double y) { onSurfacePress(x, y, button); });
    connect(surface_, &platform::DrawingSurfaceWidget::mouseMoved, this,
            [this](Qt::MouseButtons, double x, double y) { onSurfaceMove(x, y); });

    // Every control explains itself in the info line while the mouse is on it.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != surface_) {
            watchForInfo(control);
        }
    }
}

void FlightDataWindow::watchForInfo(QWidget* control) {
    control->installEventFilter(this);
    if (auto* list = qobject_cast<RecordListView*>(control)) {
        list->viewport()->installEventFilter(this);
    }
}

bool FlightDataWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter: {
            QObject* control = watched;
            // The lists receive the mouse in their viewports.
            if (auto* list = qobject_cast<RecordListView*>(watched->parent())) {
                control = list;
            }
            const QString text = planning::infoTextFor(control->objectName());
            if (!text.isEmpty()) {
                Bezeichnung17->setText(text);
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            for (int point = 1; point <= planning::POINT_COUNT; ++point) {
                if (watched == pointLabels_[point] && mouse->button() == Qt::RightButton) {
                    onPointLabelRightClick(point);
                    return true;
                }
            }
            if (watched == Bezeichnung15 || watched == Bezeichnung9) {
                // Taken here, so that the release, the click, comes back to the label.
                return mouse->button() == Qt::LeftButton;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = qobject_cast<QLabel*>(watched);
            if (mouse->button() != Qt::LeftButton || label == nullptr ||
                !label->rect().contains(mouse->position().toPoint())) {
                break;
            }
            if (watched == Bezeichnung15) {
                planning::typeWindDirection(dialogs_, state_.flight);
                refreshFromState();
                return true;
            }
            if (watched == Bezeichnung9) {
                planning::typeWindSpeed(dialogs_, state_.flight);
                refreshFromState();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool FlightDataWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        scheduleRepaintTakeover();
    }
    return QWidget::event(event);
}

void FlightDataWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (startOffersPending_) {
        // Asked once the window stands on the screen, so that the boxes
        // stand over it, and before the route named at the start is taken
        // over, so that the route holds the merged airfields.
        startOffersPending_ = false;
        QTimer::singleShot(0, this, [this] { offerStartFiles(); });
    }
    scheduleRepaintTakeover();
}

void FlightDataWindow::closeEvent(QCloseEvent* event) {
    if (registry_.ending()) {
        event->accept();
        return;
    }
    // Closing by the frame is "ENDE".
    event->ignore();
    endProgram();
}

void FlightDataWindow::dragEnterEvent(QDragEnterEvent* event) {
    draggedFile_ = droppedFile(event->mimeData());
    if (!draggedFile_.isEmpty()) {
        event->acceptProposedAction();
    }
}

void FlightDataWindow::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    draggedFile_.clear();
}

void FlightDataWindow::dropEvent(QDropEvent* event) {
    // Some programs a file is dragged from hand its name over only while
    // the drag moves, not at the drop: then it is the one that entered.
    QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        path = draggedFile_;
    }
    draggedFile_.clear();
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The questions stand over this window, and come once the drop is over,
    // so that the program the file came from is not held up by them.
    activateWindow();
    QTimer::singleShot(0, this, [this, path] {
        if (isCupFile(path)) {
            offerCupFile(path);
        } else {
            offerAirspaceFile(path);
        }
    });
}

void FlightDataWindow::offerAirspaceFile(const QString& path) {
    static_cast<void>(
        airspace::importAirspaceFileAsked(state_.airspace, state_.dataDirectory, path, dialogs_));
}

void FlightDataWindow::offerCupFile(const QString& path) {
    const QString airfield = List1->recordAt(List1->selectedRow());
    const QString place = List2->recordAt(List2->selectedRow());
    if (!exchange::mergeCupFileAsked(state_.lists, state_.dataDirectory, path, state_.filesToKeep,
                                     dialogs_)) {
        return;
    }
    refreshFromState();
    selectAgain(List1, airfield);
    selectAgain(List2, place);
}

bool FlightDataWindow::loadStep() {
    platform::placeTopLeft(this);
    state_.routing.route.landingFlags.fill(0);
    airfields::StartupData data;
    const bool ready = airfields::loadStartupData(state_.dataDirectory, data, dialogs_) ==
                       airfields::StartupOutcome::Ready;
    state_.flight.variationText = data.variationText;
    state_.flight.aircraft = data.aircraft;
    state_.lists = std::move(data.lists);
    state_.filesToKeep = data.filesToKeep;
    if (ready && data.variationFileFaulty) {
        // The message has named the file; it is kept as its ".bak" and holds
        // "auto" from now on, so the next start does not ask again.
        (void)airfields::saveDataFile(dialogs_, airfields::variationFilePath(state_.dataDirectory),
                                      {airfields::AUTOMATIC_VARIATION}, state_.filesToKeep);
    }
    state_.routing.route.selectedPoint = 1;
    airspaceMessage_ =
        ready ? airspace::loadAirspace(state_.airspace, state_.dataDirectory) : QString();
    refreshFromState();
    redrawDeviationTable();
    // Newer default data, the airfields of a file the program was started
    // with and the route named at the start come once the window is shown.
    startOffersPending_ = ready;
    startCupFile_ = ready ? state_.cupFileToOffer : QString();
    startRoute_ = ready ? state_.routeToOpen : QString();
    state_.cupFileToOffer.clear();
    state_.routeToOpen.clear();
    return ready;
}

void FlightDataWindow::offerStartFiles() {
    if (registry_.ending()) {
        return;
    }
    if (!airspaceMessage_.isEmpty()) {
        dialogs_.message(std::exchange(airspaceMessage_, QString()), airspace::AIRSPACE_TITLE,
                         platform::MB_EXCLAMATION);
    }
    if (exchange::offerDefaultDataMerge(state_.lists, state_.dataDirectory,
                                        state_.defaultDataDirectory, state_.filesToKeep,
                                        dialogs_)) {
        refreshFromState();
    }
    if (!startCupFile_.isEmpty()) {
        offerCupFile(std::exchange(startCupFile_, QString()));
    }
    // Taken over with the next repaint, as a route from "Route laden".
    if (!startRoute_.isEmpty()) {
        routefiles::loadRoute(state_.routing, dialogs_, state_.lists, state_.dataDirectory,
                              std::exchange(startRoute_, QString()));
        scheduleRepaintTakeover();
    }
}

FlightDataWindow* FlightDataWindow::load(windows::WindowRegistry& registry) {
    auto* window = new FlightDataWindow(registry);
    if (!window->loadStep()) {
        registry.endProgram();
    }
    return window;
}

void FlightDataWindow::endProgram() {
    if (saving_) {
        return;
    }
    saving_ = true;
    // Nothing unsaved is lost without the user's word: while a question
    // about it was closed without a choice, the program runs on.
    const bool saved = airfields::saveAtEnd(state_.dataDirectory, state_.lists.airfieldList,
                                            state_.filesToKeep, dialogs_);
    saving_ = false;
    if (saved) {
        registry_.endProgram();
    }
}

void FlightDataWindow::refreshFromState() {
    const planning::Route& current = state_.routing.route;
    Rahmen1->setTitle(current.frameCaption);
    Befehl10->setText(current.reverseCaption);
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        pointLabels_[point]->setText(current.pointText[point]);
    }
    if (current.selectedPoint >= 1 && current.selectedPoint <= planning::POINT_COUNT) {
        route[current.selectedPoint - 1]->setChecked(true);
    }
    for (int box = 1; box <= planning::DESTINATION_COUNT; ++box) {
        landingBoxes_[box]->setChecked(current.landingBoxTicked[box]);
        landingBoxes_[box]->setVisible(current.landingBoxVisible[box]);
    }

    List1->showRecords(state_.lists.airfieldList);
    List2->showRecords(state_.lists.placeList);

    const planning::FlightParameters& flight = state_.flight;
    Bezeichnung16->setText(flight.aircraft.airspeedText);
    Befehl15->setText(flight.aircraft.speedUnit);
    Bezeichnung18->setText(flight.aircraft.consumptionText);
    Bezeichnung21->setText(flight.variationText);
    Bezeichnung15->setText(flight.windDirectionText);
    Bezeichnung9->setText(flight.windSpeedText);
}

void FlightDataWindow::applyOnRepaint() {
    takeoverQueued_ = false;
    if (registry_.ending()) {
        return;
    }
    const planning::MainWindowData data{
        state_.routing, state_.flight,   state_.search,
        state_.lists,   state_.airfield, state_.windTriangle.returnFromWindTriangle};
    planning::applyOnRepaint(data, clock_.today(), *this);
    refreshFromState();
    if (airfieldToSelect_) {
        List1->selectRow(*airfieldToSelect_);
        airfieldToSelect_.reset();
    }
}

void FlightDataWindow::airfieldTakenBack(int index) {
    airfieldToSelect_ = index;
    airfieldWasTakenBack_ = true;
    saveAirfieldDatabase();
}

void FlightDataWindow::saveAirfieldDatabase() {
    // "ENDE" writes the database too; this keeps a change made in the
    // information window when the program ends any other way. A failure has
    // been shown, and the list stays as it is for this run.
    static_cast<void>(airfields::saveAirfieldDatabase(state_.dataDirectory,
                                                      state_.lists.airfieldList, state_.filesToKeep,
                                                      dialogs_, airfields::SaveMoment::DuringRun));
}

void FlightDataWindow::scheduleRepaintTakeover() {
    if (takeoverQueued_) {
        return;
    }
    takeoverQueued_ = true;
    QTimer::singleShot(0, this, [this] { applyOnRepaint(); });
}

void FlightDataWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void FlightDataWindow::performShowAndPrint() {
    onDisplayRoute();
}

void FlightDataWindow::drawWindRose() {
    planning::drawWindRose(surface_->canvas());
}

void FlightDataWindow::drawWindMark() {
    planning::drawWindMark(surface_->canvas(), state_.flight);
}

void FlightDataWindow::drawWindFlags() {
    for (int flag = 0; flag < WIND_FLAG_COUNT; ++flag) {
        planning::drawWindFlag(wind[flag]->canvas(), flag * 5, WIND_FLAG_SIZE);
    }
}

void FlightDataWindow::redrawDeviationTable() {
    planning::drawDeviationTable(Bild2->canvas(), state_.flight.aircraft.deviationTable);
}

bool FlightDataWindow::showModal(const QString& name) {
    if (!registry_.isDefined(name)) {
        return false;
    }
    registry_.showModal(name);
    applyOnRepaint();
    return true;
}

void FlightDataWindow::onPointLabelRightClick(int point) {
    planning::deletePoint(state_.routing.route, dialogs_, point);
    refreshFromState();
}

void FlightDataWindow::onLandingBox(int box, bool ticked) {
    planning::setLandingBox(state_.routing.route, box, ticked);
    refreshFromState();
}

void FlightDataWindow::onDisplayRoute() {
    const std::optional<planning::RoutePlan> plan =
        planning::computeRoute(state_.routing, state_.flight, state_.search, dialogs_,
                               planning::planDateOf(state_.routing, clock_.today()));
    if (plan && registry_.isDefined(windows::OVERVIEW_WINDOW)) {
        registry_.as<RouteOverviewWindow>(windows::OVERVIEW_WINDOW).showSummary(*plan);
        registry_.showModeless(windows::OVERVIEW_WINDOW);
    }
}

void FlightDataWindow::onAirfieldInfo() {
    if (!planning::prepareAirfieldInfo(state_.lists, state_.airfield, List1->selectedRow())) {
        return;
    }
    refreshFromState();
    airfieldWasTakenBack_ = false;
    if (!showModal(windows::AIRFIELD_WINDOW)) {
        // Without the information window nobody could decide about the
        // record, so it must not vanish from the database.
        state_.airfield.keepRecord = state_.airfield.currentAirfieldRecord;
        applyOnRepaint();
        return;
    }
    if (!airfieldWasTakenBack_) {
        // Deleted: the file forgets it now as well.
        saveAirfieldDatabase();
    }
}

void FlightDataWindow::onNewAirfield() {
    planning::prepareNewAirfield(state_.airfield);
    showModal(windows::AIRFIELD_WINDOW);
}

void FlightDataWindow::onRadiusSearch() {
    planning::prepareRadiusSearch(state_.search);
    if (registry_.isDefined(windows::SEARCH_WINDOW)) {
        registry_.showModeless(windows::SEARCH_WINDOW);
    }
}

void FlightDataWindow::onSaveRoute() {
    if (planning::prepareRouteSave(state_.routing, dialogs_)) {
        showModal(windows::SAVE_WINDOW);
    }
}

void FlightDataWindow::onLoadRoute() {
    showModal(windows::LOAD_WINDOW);
}

void FlightDataWindow::onPrank() {
    state_.joke.prankCountdown = 10;
    showModal(windows::JOKE_WINDOW);
}

void FlightDataWindow::onSurfacePress(double x, double y, Qt::MouseButton button) {
    if (button != Qt::LeftButton) {
        return;
    }
    if (planning::windRoseClick(surface_->canvas(), state_.flight, x, y)) {
        refreshFromState();
    }
}

void FlightDataWindow::onSurfaceMove(double x, double y) {
    Bezeichnung17->setText(planning::surfaceInfoText(x, y));
}

}  // namespace windows
