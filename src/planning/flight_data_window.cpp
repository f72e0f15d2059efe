/*
 * Runs the input window for a flight: route points, landings, wind, aircraft figures and the two
 * place lists. Edits go to functions that change the shared state, and refreshFromState() then
 * copies that state back into the controls, so the state and not the widgets holds the valid
 * values. Other windows hand their results over through the same state, and applyOnRepaint() takes
 * them in: directly after a modal window, and queued through the event loop when this window is
 * shown or activated. Ending by button or by the window frame goes through endProgram(), which
 * ends the program only once the airfield database has been saved.
 */
#include "planning/flight_data_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComplex>
#include <QTimer>

#include "airfields/data_files.h"
#include "airfields/own_destinations.h"
#include "app/shared_state.h"
#include "app/window_registry.h"
#include "output/route_overview_window.h"
#include "planning/flight_parameters.h"
#include "planning/info_texts.h"
#include "planning/leg_computation.h"
#include "planning/record_list_widget.h"
#include "planning/repaint.h"
#include "planning/route.h"
#include "planning/route_entry.h"
#include "planning/wind_rose.h"
#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/twips.h"

namespace planning {

namespace {

constexpr double WIDTH_TWIPS = 9435;
constexpr double HEIGHT_TWIPS = 6900;
// Blue stands in the highest byte and red in the lowest: 0x00FFFF is red plus green, the yellow of
// the value fields, and 0xFFFF00 is blue plus green, the cyan of the info line.
constexpr platform::Color VALUE_BACKGROUND = platform::Color::fromBgr(0x0000FFFF);
constexpr platform::Color INFO_BACKGROUND = platform::Color::fromBgr(0x00FFFF00);
const QString SANS = QStringLiteral("MS Sans Serif");
const QString FIXED = QStringLiteral("Courier");
constexpr double SANS_POINTS = 8.25;
constexpr double FIXED_POINTS = 9.75;

// The wind flags stand for 0, 5, ... 30 knots; their tops and lefts.
constexpr int WIND_FLAG_COUNT = 7;
constexpr double WIND_FLAG_TOP = 4095;
// Indexed by speed divided by 5, so the flag for 10 knots is entry 2 at 1335. The steps are 600 or
// 615 twips and a flag is 600 wide, so neighbours never overlap.
constexpr std::array<double, WIND_FLAG_COUNT> WIND_FLAG_LEFT = {120,  720,  1335, 1950,
                                                                2565, 3180, 3780};
constexpr double WIND_FLAG_SIZE = 600;

// Route point rows inside the frame.
constexpr std::array<double, 7> OPTION_TOP = {375, 615, 855, 1095, 1350, 1590, 1830};
constexpr std::array<double, 7> POINT_LABEL_TOP = {420, 660, 900, 1140, 1365, 1620, 1845};
// Box n stands beside point n + 1, since the first point is the start. These tops count from the
// window, the two arrays above from the frame at -60: the label of point 2 at 660 lies at 600 in
// the window, exactly where box 1 begins.
constexpr std::array<double, 6> LANDING_BOX_TOP = {600, 855, 1080, 1320, 1560, 1785};

// Common start of the controls here. The parent owns the control, and the twips count from the
// parent's corner. The object name is more than a label for debugging: eventFilter() looks up the
// info text by it, so renaming a control can cost it its explanation. Callers that need another
// font set it afterwards.
template <typename T>
T* makeControl(QWidget* parent, const QString& name, double left, double top, double width,
               double height) {
    auto* control = new T(parent);
    control->setObjectName(name);
    control->setFont(platform::programFont(SANS, SANS_POINTS));
    platform::setTwipsGeometry(control, left, top, width, height);
    return control;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                  double top, double width, double height) {
    auto* label = makeControl<QLabel>(parent, name, left, top, width, height);
    label->setText(caption);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A yellow field that shows one value; a click on some of them asks for it.
QLabel* makeValueLabel(QWidget* parent, const QString& name, double left, double top, double width,
                       double height) {
    auto* label = makeControl<QLabel>(parent, name, left, top, width, height);
    // The variation is shown as typed; a "<" in it must not turn it into markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(QStringLiteral("0"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    platform::setControlColors(label, VALUE_BACKGROUND);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left,
                        double top, double width, double height) {
    auto* button = makeControl<QPushButton>(parent, name, left, top, width, height);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

// A drawn frame around a button; it lies below the button and takes no input.
QFrame* makeShape(QWidget* parent, const QString& name, double left, double top, double width,
                  double height) {
    auto* shape = makeControl<QFrame>(parent, name, left, top, width, height);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

// The route frame reaches above the window's top edge, as its layout has
// it, and its large caption would lose the tops of its letters there. The
// caption alone is moved down by that much; the frame line and the rows
// inside keep their places.
class CaptionInsideWindowStyle : public QProxyStyle {
  public:
    // The shift is in pixels, because the rectangles a style works with are pixels and not twips.
    explicit CaptionInsideWindowStyle(int shiftPixels) : shift_(shiftPixels) {}

    // Only the label part of a group box is moved; every other rectangle passes through as the
    // base style computed it, so frame line and contents are unaffected.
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

// The names under which the registry knows the other windows. They must match the registered names
// exactly, since a name that is not defined makes the command behind it do without its window.
const QString OVERVIEW_WINDOW = QStringLiteral("zirkavo2");
const QString INFO_WINDOW = QStringLiteral("auskunft");
const QString SEARCH_WINDOW = QStringLiteral("Form1");
const QString SAVE_WINDOW = QStringLiteral("speichern");
const QString LOAD_WINDOW = QStringLiteral("laden");
const QString PRANK_WINDOW = QStringLiteral("zerstoren");

}  // namespace

FlightDataWindow::FlightDataWindow(app::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent),
      registry_(registry),
      state_(registry.state()),
      dialogs_(registry.dialogs()),
      clock_(registry.clock()) {
    setObjectName(QStringLiteral("zirkavo1"));
    setWindowTitle(QStringLiteral("Eingabe der Flugdaten"));
    setFont(platform::programFont(FIXED, FIXED_POINTS));
    platform::setFixedClientSizeTwips(this, WIDTH_TWIPS, HEIGHT_TWIPS);
    buildControls();
    connectControls();
    // The canvas font is set before anything is drawn, so that the first drawing of the wind rose
    // already uses it.
    surface_->canvas().setFont(FIXED, FIXED_POINTS, false);
    drawWindFlags();
    // Replaces the starting texts of the controls by what the state holds now. The data files are
    // read later, in loadStep(), which refreshes again.
    refreshFromState();
}

FlightDataWindow::~FlightDataWindow() = default;

// Siblings stack in the order they are made, so the order here is visible: the surface comes first
// and lies beneath everything, and each drawn shape comes before the button it surrounds. The
// positions are twips in the coordinates of the parent.
void FlightDataWindow::buildControls() {
    // The surface carries the wind rose; every control lies on top of it.
    surface_ = new platform::DrawingSurfaceWidget(this, platform::LIGHT_GREY);
    surface_->setObjectName(QStringLiteral("zirkavo1_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WIDTH_TWIPS, HEIGHT_TWIPS);
    // Without tracking, Qt reports mouse moves only while a button is held, and the info line
    // could not follow the pointer over the surface.
    surface_->setMouseTracking(true);

    // Route frame with its option array and point labels.
    Rahmen1 = makeControl<QGroupBox>(this, QStringLiteral("Rahmen1"), 3180, -60, 5325, 2115);
    Rahmen1->setFont(platform::programFont(SANS, 13.5));
    Rahmen1->setTitle(QStringLiteral("Hinflugroute"));
    // The position is read back in pixels after the conversion. At 15 twips a pixel, for example,
    // -60 twips become -4, and the caption moves down by 4 pixels.
    if (Rahmen1->y() < 0) {
        auto* captionStyle = new CaptionInsideWindowStyle(-Rahmen1->y());
        // setStyle() does not take ownership of the style; as a child of the frame it is deleted
        // together with it.
        captionStyle->setParent(Rahmen1);
        Rahmen1->setStyle(captionStyle);
    }
    for (int index = 0; index < 7; ++index) {
        // The array counts from 0 and the route points from 1, so route[0] is the start, point 1,
        // and route[6] is point 7. The shared parent makes the seven buttons exclude each other.
        route[index] = makeControl<QRadioButton>(Rahmen1, QStringLiteral("route(%1)").arg(index),
                                                 120, OPTION_TOP[index], 740, 250);
        route[index]->setText(index == 0 ? QStringLiteral("von") : QStringLiteral("nach"));
    }
    const std::array<QString, 7> pointNames = {
        QStringLiteral("Bezeichnung1"), QStringLiteral("Bezeichnung2"),
        QStringLiteral("Bezeichnung3"), QStringLiteral("Bezeichnung4"),
        QStringLiteral("Bezeichnung5"), QStringLiteral("Bezeichnung22"),
        QStringLiteral("Bezeichnung23")};
    for (int point = 1; point <= 7; ++point) {
        auto* label = makeControl<QLabel>(Rahmen1, pointNames[point - 1], 870,
                                          POINT_LABEL_TOP[point - 1], 4400, 210);
        // Fixed pitch, one line: an airfield record is far longer than the
        // label, and only its name and coordinates are meant to show.
        label->setFont(platform::programFont(FIXED, FIXED_POINTS));
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setText(placeholderText(point));
        // Stored under the point number, 1 to 7, the same index the state uses for its point
        // texts. Loops over these labels therefore begin at 1.
        pointLabels_[point] = label;
    }
    // The named members are second handles on the same seven labels, not further controls. The
    // numbering jumps: points 6 and 7 are Bezeichnung22 and Bezeichnung23.
    Bezeichnung1 = pointLabels_[1];
    Bezeichnung2 = pointLabels_[2];
    Bezeichnung3 = pointLabels_[3];
    Bezeichnung4 = pointLabels_[4];
    Bezeichnung5 = pointLabels_[5];
    Bezeichnung22 = pointLabels_[6];
    Bezeichnung23 = pointLabels_[7];

    Bezeichnung24 = makeLabel(this, QStringLiteral("Bezeichnung24"), QStringLiteral("Landung?"),
                              8565, 285, 870, 270);
    for (int box = 1; box <= 6; ++box) {
        auto* check = makeControl<QCheckBox>(this, QStringLiteral("Kontroll%1").arg(box), 8565,
                                             LANDING_BOX_TOP[box - 1], 740, 230);
        check->setText(QStringLiteral("Ja"));
        // Hidden at first; refreshFromState() shows a box only when the state says that it
        // applies.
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
    Bezeichnung11 = makeLabel(this, QStringLiteral("Bezeichnung11"),
                              QStringLiteral("Klicken Sie die Windrichtung auf der Windrose an"),
                              45, 15, 3135, 480);
    Bezeichnung6 = makeLabel(this, QStringLiteral("Bezeichnung6"),
                             QStringLiteral("Der Wind kommt aus Richtung"), 105, 3720, 2640, 285);
    Bezeichnung15 = makeValueLabel(this, QStringLiteral("Bezeichnung15"), 2745, 3615, 795, 435);
    Bezeichnung7 = makeLabel(this, QStringLiteral("Bezeichnung7"), QStringLiteral("Grad"), 3570,
                             3720, 420, 285);
    for (int flag = 0; flag < WIND_FLAG_COUNT; ++flag) {
        auto* picture = new platform::DrawingSurfaceWidget(this, platform::LIGHT_GREY);
        // The name carries the speed and not the index: the fourth flag, index 3, is called
        // "wind(15)". The info text is looked up by this name.
        picture->setObjectName(QStringLiteral("wind(%1)").arg(flag * 5));
        platform::setTwipsGeometry(picture, WIND_FLAG_LEFT[flag], WIND_FLAG_TOP, WIND_FLAG_SIZE,
                                   WIND_FLAG_SIZE);
        wind[flag] = picture;
    }
    Bezeichnung8 = makeLabel(this, QStringLiteral("Bezeichnung8"),
                             QStringLiteral("mit einer Geschwindigkeit von"), 90, 4815, 2640, 240);
    Bezeichnung9 = makeValueLabel(this, QStringLiteral("Bezeichnung9"), 2730, 4725, 735, 420);
    Bezeichnung10 = makeLabel(this, QStringLiteral("Bezeichnung10"), QStringLiteral("Knoten"), 3690,
                              4830, 675, 240);

    // Flight parameters.
    Figur1 = makeShape(this, QStringLiteral("Figur1"), 1935, 5160, 675, 495);
    Befehl4 =
        makeButton(this, QStringLiteral("Befehl4"), QStringLiteral("TAS"), 135, 5220, 960, 375);
    Bezeichnung16 = makeValueLabel(this, QStringLiteral("Bezeichnung16"), 1200, 5220, 705, 375);
    Befehl15 =
        makeButton(this, QStringLiteral("Befehl15"), QStringLiteral("km/h"), 1965, 5190, 615, 435);
    Befehl5 = makeButton(this, QStringLiteral("Befehl5"), QStringLiteral("Verbrauch"), 120, 5700,
                         975, 375);
    Bezeichnung18 = makeValueLabel(this, QStringLiteral("Bezeichnung18"), 1200, 5700, 690, 375);
    Bezeichnung19 = makeLabel(this, QStringLiteral("Bezeichnung19"), QStringLiteral("l/h"), 1920,
                              5820, 360, 255);
    Befehl8 = makeButton(this, QStringLiteral("Befehl8"), QStringLiteral("Variation"), 120, 6180,
                         975, 375);
    Bezeichnung21 = makeValueLabel(this, QStringLiteral("Bezeichnung21"), 1215, 6165, 675, 375);
    Bezeichnung20 = makeLabel(this, QStringLiteral("Bezeichnung20"), QStringLiteral("Grad"), 1890,
                              6285, 480, 285);
    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("Deviation"), 3120, 5220,
                         960, 360);
    // Shows the deviation table. refreshFromState() does not touch it; redrawDeviationTable() has
    // to be called whenever the table changes.
    Bild2 = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    Bild2->setObjectName(QStringLiteral("Bild2"));
    platform::setTwipsGeometry(Bild2, 2640, 5595, 1950, 990);

    // Route commands.
    Befehl10 = makeButton(this, QStringLiteral("Befehl10"), QStringLiteral("Rückflug"), 3180, 2085,
                          1320, 360);
    Befehl14 = makeButton(this, QStringLiteral("Befehl14"), QStringLiteral("Route löschen"), 3180,
                          2475, 1320, 375);
    Befehl9 = makeButton(this, QStringLiteral("Befehl9"), QStringLiteral("nicht drücken"), 3180,
                         3165, 1305, 345);
    Bezeichnung12 = makeLabel(this, QStringLiteral("Bezeichnung12"),
                              QStringLiteral("Klicken Sie oben die gewünschte Eingabe an, und "
                                             "suchen sich dann unten den Start/Zielpunkt aus"),
                              4485, 2115, 4500, 435);

    // The two place lists.
    Bezeichnung13 = makeLabel(this, QStringLiteral("Bezeichnung13"),
                              QStringLiteral("Flugplätze : (rechte Maustaste = Zusatzinfo)"), 4560,
                              2520, 4950, 240);
    // Shows the airfields from the state. The fixed-pitch font set below keeps the columns of the
    // records aligned from row to row.
    List1 = makeControl<RecordListWidget>(this, QStringLiteral("List1"), 4590, 2745, 4260, 1200);
    List1->setFont(platform::programFont(FIXED, FIXED_POINTS));
    Bezeichnung14 = makeLabel(this, QStringLiteral("Bezeichnung14"),
                              QStringLiteral("eigene Ziele :   (rechte Maustaste = Löschen)"), 4560,
                              3960, 4260, 210);
    List2 = makeControl<RecordListWidget>(this, QStringLiteral("List2"), 4575, 4200, 4275, 1200);
    List2->setFont(platform::programFont(FIXED, FIXED_POINTS));

    Befehl6 = makeButton(this, QStringLiteral("Befehl6"), QStringLiteral("Eigenes Ziel eingeben"),
                         4680, 5400, 2055, 375);
    Befehl13 = makeButton(this, QStringLiteral("Befehl13"),
                          QStringLiteral("Neuen Flugplatz eingeben"), 6825, 5400, 2415, 375);
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("Platzsuche"), 4680, 5760,
                         2055, 360);
    Befehl11 = makeButton(this, QStringLiteral("Befehl11"), QStringLiteral("Route speichern"), 6825,
                          5760, 1575, 375);
    Figur2 = makeShape(this, QStringLiteral("Figur2"), 4650, 6135, 2115, 450);
    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Anzeigen / Drucken"),
                         4695, 6180, 2040, 360);
    Befehl12 = makeButton(this, QStringLiteral("Befehl12"), QStringLiteral("Route laden"), 6825,
                          6180, 1575, 360);
    Befehl7 =
        makeButton(this, QStringLiteral("Befehl7"), QStringLiteral("ENDE"), 8505, 6165, 735, 375);

    Bezeichnung17 = makeLabel(this, QStringLiteral("Bezeichnung17"), QStringLiteral("Infozeile"),
                              120, 6600, 9255, 315);
    // Takes back the wrapping that makeLabel() switches on: the field is one line high, and a
    // second line would be cut off.
    Bezeichnung17->setWordWrap(false);
    Bezeichnung17->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setControlColors(Bezeichnung17, INFO_BACKGROUND);
}

// The handlers share one pattern: change the state first, then refresh from it. The refresh also
// matters when a function refuses the change, because a check box or radio button has already
// switched itself by then and is set back to what the state says.
void FlightDataWindow::connectControls() {
    for (int index = 0; index < 7; ++index) {
        // The signal is clicked and not toggled, so the setChecked() in refreshFromState() does
        // not select a point again. Index 2 selects point 3.
        connect(route[index], &QRadioButton::clicked, this, [this, index] {
            selectPoint(state_, index + 1);
            refreshFromState();
        });
    }
    for (int box = 1; box <= 6; ++box) {
        connect(landingBoxes_[box], &QCheckBox::clicked, this,
                [this, box](bool ticked) { onLandingBox(box, ticked); });
    }
    for (int point = 1; point <= 7; ++point) {
        // These labels are children of the route frame, so the loop over the window's direct
        // children at the end does not reach them. They need the filter for the right click that
        // deletes a point.
        pointLabels_[point]->installEventFilter(this);
    }
    // The loop at the end installs the filter on these two once more. Qt keeps a filter only once
    // per object, so a click is still handled a single time.
    Bezeichnung15->installEventFilter(this);
    Bezeichnung9->installEventFilter(this);

    connect(Befehl14, &QPushButton::clicked, this, [this] {
        clearRoute(state_);
        refreshFromState();
    });
    connect(Befehl10, &QPushButton::clicked, this, [this] {
        reverseRoute(state_, dialogs_);
        refreshFromState();
    });
    connect(Befehl11, &QPushButton::clicked, this, &FlightDataWindow::onSaveRoute);
    connect(Befehl12, &QPushButton::clicked, this, &FlightDataWindow::onLoadRoute);
    connect(Befehl2, &QPushButton::clicked, this, &FlightDataWindow::onDisplayRoute);

    // Selecting a row only notes the record in the state; double click and Enter go further and
    // pick it for the route. No refresh follows here.
    connect(List1, &RecordListWidget::rowSelected, this,
            [this](int row) { selectListEntry(state_, List1->recordAt(row)); });
    // The last argument is the one difference between the two ways to pick an airfield: true for
    // the double click, false for Enter. Own destinations are picked the same way by both.
    connect(List1, &RecordListWidget::rowDoubleClicked, this, [this](int row) {
        pickAirfield(state_, List1->recordAt(row), true);
        refreshFromState();
    });
    connect(List1, &RecordListWidget::enterPressed, this, [this](int row) {
        pickAirfield(state_, List1->recordAt(row), false);
        refreshFromState();
    });
    connect(List1, &RecordListWidget::rightButtonPressed, this, &FlightDataWindow::onAirfieldInfo);
    connect(List2, &RecordListWidget::rowSelected, this,
            [this](int row) { selectListEntry(state_, List2->recordAt(row)); });
    connect(List2, &RecordListWidget::rowDoubleClicked, this, [this](int row) {
        pickPlace(state_, List2->recordAt(row));
        refreshFromState();
    });
    connect(List2, &RecordListWidget::enterPressed, this, [this](int row) {
        pickPlace(state_, List2->recordAt(row));
        refreshFromState();
    });
    // The entry to delete is the list's selected row, asked for at this moment and not taken from
    // the signal. The refresh then shows the list without it.
    connect(List2, &RecordListWidget::rightButtonPressed, this, [this] {
        airfields::deleteOwnDestination(dialogs_, state_, List2->selectedRow());
        refreshFromState();
    });
    connect(Befehl6, &QPushButton::clicked, this, [this] {
        airfields::addOwnDestination(dialogs_, state_);
        refreshFromState();
    });
    connect(Befehl13, &QPushButton::clicked, this, &FlightDataWindow::onNewAirfield);
    connect(Befehl1, &QPushButton::clicked, this, &FlightDataWindow::onRadiusSearch);

    connect(Befehl4, &QPushButton::clicked, this, [this] {
        enterAirspeed(dialogs_, state_);
        refreshFromState();
    });
    connect(Befehl15, &QPushButton::clicked, this, [this] {
        toggleSpeedUnit(dialogs_, state_);
        refreshFromState();
    });
    connect(Befehl5, &QPushButton::clicked, this, [this] {
        enterConsumption(dialogs_, state_);
        refreshFromState();
    });
    connect(Befehl3, &QPushButton::clicked, this, [this] {
        // The table is redrawn only when the entry reports success, because drawing it is not part
        // of refreshFromState().
        if (enterDeviationTable(dialogs_, state_)) {
            redrawDeviationTable();
        }
        refreshFromState();
    });
    connect(Befehl8, &QPushButton::clicked, this, [this] {
        enterVariation(dialogs_, state_);
        refreshFromState();
    });
    for (int flag = 0; flag < WIND_FLAG_COUNT; ++flag) {
        // Each lambda keeps its own copy of the speed, so flag 4 sets 20 knots whenever it is
        // clicked.
        const int knots = flag * 5;
        connect(wind[flag], &platform::DrawingSurfaceWidget::clicked, this, [this, knots] {
            pickWindFlag(state_, knots);
            refreshFromState();
        });
    }
    connect(Befehl9, &QPushButton::clicked, this, &FlightDataWindow::onPrank);
    connect(Befehl7, &QPushButton::clicked, this, &FlightDataWindow::endProgram);

    connect(surface_, &platform::DrawingSurfaceWidget::mousePressed, this,
            [this](Qt::MouseButton button, double x, double y) { onSurfacePress(x, y, button); });
    // Qt delivers the second press of a quick pair as a double click and not as a press. Handled
    // alike, two quick clicks on the wind rose both count.
    connect(surface_, &platform::DrawingSurfaceWidget::doubleClicked, this,
            [this](Qt::MouseButton button, double x, double y) { onSurfacePress(x, y, button); });
    connect(surface_, &platform::DrawingSurfaceWidget::mouseMoved, this,
            [this](Qt::MouseButtons, double x, double y) { onSurfaceMove(x, y); });

    // Every control explains itself in the info line while the mouse is on it.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The surface is left out because its text depends on where the pointer is;
        // onSurfaceMove() supplies it.
        if (control != surface_) {
            watchForInfo(control);
        }
    }
}

void FlightDataWindow::watchForInfo(QWidget* control) {
    // The filter sees the events before the control does. For a list the viewport needs it as
    // well, since that inner widget is the one the mouse enters.
    control->installEventFilter(this);
    if (auto* list = qobject_cast<RecordListWidget*>(control)) {
        list->viewport()->installEventFilter(this);
    }
}

// Serves three purposes: info texts on entering a control, deleting a route point by right click,
// and typing the wind by a click on its two value fields. Returning true ends the event here;
// everything that falls through to the last line still reaches the control.
bool FlightDataWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter: {
            QObject* control = watched;
            // The lists receive the mouse in their viewports.
            if (auto* list = qobject_cast<RecordListWidget*>(watched->parent())) {
                control = list;
            }
            const QString text = infoTextFor(control->objectName());
            // A control without a text of its own leaves the previous text standing, so the line
            // does not go blank while the mouse crosses the window.
            if (!text.isEmpty()) {
                Bezeichnung17->setText(text);
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            for (int point = 1; point <= 7; ++point) {
                if (watched == pointLabels_[point] && mouse->button() == Qt::RightButton) {
                    onPointLabelRightClick(point);
                    return true;
                }
            }
            // A plain label ignores the press, which would then go to its parent together with the
            // release. Swallowing the left press makes the label the receiver of both; other
            // buttons take their normal way.
            if (watched == Bezeichnung15 || watched == Bezeichnung9) {
                // Taken here, so that the release, the click, comes back to the label.
                return mouse->button() == Qt::LeftButton;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = qobject_cast<QLabel*>(watched);
            // Only a left release inside the label counts as a click, so the user can still back
            // out by dragging off the field before letting go. The null check covers the watched
            // controls that are not labels.
            if (mouse->button() != Qt::LeftButton || label == nullptr ||
                !label->rect().contains(mouse->position().toPoint())) {
                break;
            }
            if (watched == Bezeichnung15) {
                typeWindDirection(dialogs_, state_);
                refreshFromState();
                return true;
            }
            if (watched == Bezeichnung9) {
                typeWindSpeed(dialogs_, state_);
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
    // Activation is the moment the user comes back from another window, which may have left
    // something in the state to take over. The work is queued and not done inside the event.
    if (event->type() == QEvent::WindowActivate) {
        scheduleRepaintTakeover();
    }
    return QWidget::event(event);
}

void FlightDataWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleRepaintTakeover();
}

void FlightDataWindow::closeEvent(QCloseEvent* event) {
    // Once the program is ending, the database step is over and the close has to go through;
    // asking endProgram() again would start another save.
    if (registry_.ending()) {
        event->accept();
        return;
    }
    // Closing by the frame is "ENDE"; the window stays when the database
    // could not be written, so that nothing entered is lost unannounced.
    event->ignore();
    // The ignored event refuses only this one close. When the save succeeds, endProgram() ends the
    // program as a whole; when it fails, the window is still there.
    endProgram();
}

// Reads the data files into the state and brings the window into line with it. The result is false
// when the data are not ready; the controls are refreshed even then, and the decision to end is
// left to load().
bool FlightDataWindow::loadStep() {
    platform::placeTopLeft(this);
    state_.route.landingFlags.fill(0);
    const bool ready =
        airfields::loadStartupData(state_, dialogs_) == airfields::StartupOutcome::Ready;
    // Set after loading, so the entry begins at the start point whatever the loading left there.
    // The refresh below checks the matching radio button.
    state_.route.selectedPoint = 1;
    refreshFromState();
    redrawDeviationTable();
    return ready;
}

// The window is made without a parent, so no other widget deletes it and the pointer passes to the
// caller. It is returned even when loading failed and the end of the program has been asked for,
// so the result is never null.
FlightDataWindow* FlightDataWindow::load(app::WindowRegistry& registry) {
    auto* window = new FlightDataWindow(registry);
    if (!window->loadStep()) {
        registry.endProgram();
    }
    return window;
}

// Saving can open dialogs, and while one is open another close or click on ENDE may arrive;
// saving_ makes that second call return at once. The flag is cleared before the result is looked
// at, so after a failed save the user can try again.
void FlightDataWindow::endProgram() {
    if (saving_) {
        return;
    }
    saving_ = true;
    const common::FileSave saved = airfields::saveAirfieldDatabase(state_, dialogs_);
    saving_ = false;
    if (saved.ok) {
        registry_.endProgram();
    }
}

// Copies in one direction only, from the state to the controls, and can be called at any time.
// Setting the buttons and boxes from code emits no clicked signal, so the handlers in
// connectControls() do not answer to it.
void FlightDataWindow::refreshFromState() {
    const Route& current = state_.route;
    Rahmen1->setTitle(current.frameCaption);
    Befehl10->setText(current.reverseCaption);
    for (int point = 1; point <= 7; ++point) {
        pointLabels_[point]->setText(current.pointText[point]);
    }
    // The check keeps the index inside the seven buttons: point 3 checks route[2], while a value
    // such as 0 or 8 leaves the buttons as they are.
    if (current.selectedPoint >= 1 && current.selectedPoint <= 7) {
        route[current.selectedPoint - 1]->setChecked(true);
    }
    for (int box = 1; box <= 6; ++box) {
        // The tick is set for hidden boxes too, so a box already shows the right value when it
        // appears.
        landingBoxes_[box]->setChecked(current.landingBoxTicked[box]);
        landingBoxes_[box]->setVisible(current.landingBoxVisible[box]);
    }

    List1->showRecords(state_.airfieldList);
    List2->showRecords(state_.placeList);

    const app::FlightParameters& flight = state_.flight;
    // The state holds these values as finished texts, so they are shown as they stand, with no
    // formatting or rounding here.
    Bezeichnung16->setText(flight.aircraft.airspeedText);
    Befehl15->setText(flight.aircraft.speedUnit);
    Bezeichnung18->setText(flight.aircraft.consumptionText);
    Bezeichnung21->setText(flight.variationText);
    Bezeichnung15->setText(flight.windDirectionText);
    Bezeichnung9->setText(flight.windSpeedText);
}

void FlightDataWindow::applyOnRepaint() {
    // Cleared before the early return and before the work, so an activation that arrives during
    // the takeover can queue the next one.
    takeoverQueued_ = false;
    // A queued call may arrive when the end of the program has already begun; by then nothing more
    // is to be taken over.
    if (registry_.ending()) {
        return;
    }
    // The namespace is needed: without it the name would find this member function itself. The
    // window passes itself along, so the function can act on it as well as on the state; the
    // refresh must follow, because the state may have changed.
    planning::applyOnRepaint(state_, clock_.today(), *this);
    refreshFromState();
}

// Showing a window usually activates it too, and the flag folds such requests into one. The zero
// timer runs the takeover after the current event has been dealt with, and having the window as
// its context drops the call if the window is gone by then.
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

// Takes the same path as the button "Anzeigen / Drucken", with the same checks before the overview
// appears.
void FlightDataWindow::performShowAndPrint() {
    onDisplayRoute();
}

void FlightDataWindow::drawWindRose() {
    // Qualified because the member function has the same name and would otherwise call itself
    // without end; the wind mark below needs the same.
    planning::drawWindRose(surface_->canvas());
}

void FlightDataWindow::drawWindMark() {
    planning::drawWindMark(surface_->canvas(), state_.flight);
}

void FlightDataWindow::drawWindFlags() {
    // Drawn from the constructor and not by refreshFromState(), because the flags depend only on
    // their index: entry 6 is drawn for 30 knots, whatever wind is set.
    for (int flag = 0; flag < WIND_FLAG_COUNT; ++flag) {
        drawWindFlag(wind[flag]->canvas(), flag * 5, WIND_FLAG_SIZE);
    }
}

// Kept apart from refreshFromState(), so the table is drawn only after loading and after a
// successful entry, not on each change of the route or the wind.
void FlightDataWindow::redrawDeviationTable() {
    drawDeviationTable(Bild2->canvas(), state_.flight.aircraft.deviationTable);
}

// Returns false when the window is not defined, so a caller can provide for that case; otherwise
// it returns after the window has been closed and its results taken over.
bool FlightDataWindow::showModal(const QString& name) {
    if (!registry_.isDefined(name)) {
        return false;
    }
    registry_.showModal(name);
    // Done at once and not queued, so the state and the controls are up to date when the caller
    // goes on.
    applyOnRepaint();
    return true;
}

void FlightDataWindow::onPointLabelRightClick(int point) {
    deletePoint(state_, dialogs_, point);
    refreshFromState();
}

void FlightDataWindow::onLandingBox(int box, bool ticked) {
    setLandingBox(state_, box, ticked);
    refreshFromState();
}

void FlightDataWindow::onDisplayRoute() {
    if (registry_.isDefined(OVERVIEW_WINDOW)) {
        auto& overview = registry_.as<output::RouteOverviewWindow>(OVERVIEW_WINDOW);
        // The summary is drawn into the overview while it may still be hidden. When the
        // computation reports failure, the overview is not brought up.
        if (computeRoute(state_, dialogs_, overview.summaryCanvas())) {
            registry_.showModeless(OVERVIEW_WINDOW);
        }
        return;
    }
    // Without the overview the checks and figures still apply; the summary
    // goes to a page nobody sees.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // The canvas draws on the image, which therefore has to be declared first and outlive it. The
    // scale turns twips into pixels.
    platform::QtCanvas canvas(scratch, 1.0 / platform::TWIPS_PER_PIXEL, platform::WHITE);
    computeRoute(state_, dialogs_, canvas);
}

// Works on the selected row of the airfield list. When nothing can be prepared for it, the
// function ends before any window opens.
void FlightDataWindow::onAirfieldInfo() {
    if (!prepareAirfieldInfo(state_, List1->selectedRow())) {
        return;
    }
    // The preparation works on the state, so the controls are brought up to date before the modal
    // window opens above them.
    refreshFromState();
    if (!showModal(INFO_WINDOW)) {
        // Without the information window nobody could decide about the
        // record, so it must not vanish from the database.
        state_.keepRecord = 1;
        applyOnRepaint();
    }
}

// Uses the same window as the airfield information, so the state has to be prepared before it
// opens. No substitute is needed when the window is undefined, because no existing record is at
// stake.
void FlightDataWindow::onNewAirfield() {
    prepareNewAirfield(state_);
    showModal(INFO_WINDOW);
}

void FlightDataWindow::onRadiusSearch() {
    prepareRadiusSearch(state_);
    if (registry_.isDefined(SEARCH_WINDOW)) {
        // Opened modeless, so this call returns at once and no takeover follows here. Whatever the
        // search leaves in the state is taken in when this window is activated again.
        registry_.showModeless(SEARCH_WINDOW);
    }
}

void FlightDataWindow::onSaveRoute() {
    // The save window opens only when the preparation agrees; otherwise the route stays as it is
    // and nothing is shown from here.
    if (prepareRouteSave(state_, dialogs_)) {
        showModal(SAVE_WINDOW);
    }
}

void FlightDataWindow::onLoadRoute() {
    // No further step is needed: the takeover inside showModal() brings the loaded route into the
    // controls.
    showModal(LOAD_WINDOW);
}

void FlightDataWindow::onPrank() {
    // Set before each showing, so the countdown begins at 10 again every time the button is
    // pressed.
    state_.prankCountdown = 10;
    showModal(PRANK_WINDOW);
}

// Serves both the single press and the double click. The position is handed on as the surface
// reports it, and a click that windRoseClick() does not use leaves the controls untouched.
void FlightDataWindow::onSurfacePress(double x, double y, Qt::MouseButton button) {
    if (button != Qt::LeftButton) {
        return;
    }
    if (windRoseClick(surface_->canvas(), state_, x, y)) {
        refreshFromState();
    }
}

void FlightDataWindow::onSurfaceMove(double x, double y) {
    // Unlike the texts of the controls, this one is written on every move, even when it is empty,
    // so an explanation does not linger after the pointer has left its area.
    Bezeichnung17->setText(surfaceInfoText(x, y));
}

}  // namespace planning
