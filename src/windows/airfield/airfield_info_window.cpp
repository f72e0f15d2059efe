#include "windows/airfield/airfield_info_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "airfields/airfield_drawings.h"
#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "windows/airfield/airfield_pickers.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

constexpr double WINDOW_WIDTH = 9420;
constexpr double WINDOW_HEIGHT = 7005;
constexpr double RUNWAY_PICTURE_SIZE = 800;
constexpr double HAZARD_PICTURE_SIZE = 450;

const QString CONTROL_FONT = QStringLiteral("MS Sans Serif");
constexpr double CONTROL_POINTS = 8.25;

const platform::Color CAPTION_COLOR = platform::paletteColor(1);

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const TwipsRect& rect) {
    QLabel* label = makeLabel(parent, name, text, rect);
    platform::setControlColors(label, std::nullopt, CAPTION_COLOR);
    return label;
}

// A value that changes by a click on it.
QLabel* clickableValue(QWidget* parent, const QString& name, const TwipsRect& rect) {
    QLabel* label = makeValueLabel(parent, name, rect);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* plainValue(QWidget* parent, const QString& name, const TwipsRect& rect) {
    QLabel* label = makeControl<QLabel>(parent, name, rect);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton* dateButtonControl(QWidget* parent, const QString& name, const QString& text,
                               const TwipsRect& rect) {
    QPushButton* button = makeButton(parent, name, text, rect);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void setCheckedQuietly(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) {
        button->setChecked(checked);
    }
}

}  // namespace

AirfieldInfoWindow::AirfieldInfoWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    buildControls();
    connectActions();
    watchControls();
    platform::placeTopLeft(this);
}

void AirfieldInfoWindow::buildControls() {
    setObjectName(windows::AIRFIELD_WINDOW);
    setWindowTitle(QStringLiteral("Information zum Zielpunkt"));
    setFont(platform::programFont(CONTROL_FONT, CONTROL_POINTS));
    platform::setSurfaceColor(this, platform::WHITE);
    platform::setFixedClientSizeTwips(this, WINDOW_WIDTH, WINDOW_HEIGHT);

    // The surface carries the map and the sun symbols, under every control.
    surface_ = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    surface_->setObjectName(QStringLiteral("auskunft_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    surface_->setMouseTracking(true);

    const TwipsRect frames[] = {{60, 60, 4500, 1320},     {60, 1440, 2100, 1080},
                                {2220, 1440, 3120, 1080}, {60, 2580, 2100, 1200},
                                {2220, 2580, 2700, 1200}, {4980, 2580, 2940, 1200},
                                {60, 3840, 7500, 1260},   {7620, 4560, 1740, 2040}};
    for (std::size_t i = 0; i < Figur.size(); ++i) {
        Figur[i] = makeShape(this, QStringLiteral("Figur%1").arg(i + 1), frames[i]);
    }

    buildValues();
    buildBoxes();
    buildDaylight();
    buildButtons();

    Bezeichnung13 = makeLabel(this, QStringLiteral("Bezeichnung13"), airfields::INFO_LINE_START,
                              {60, 6690, 9300, 255});
    Bezeichnung13->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    platform::setControlColors(Bezeichnung13, platform::LIGHT_GREY);
}

void AirfieldInfoWindow::buildValues() {
    Bezeichnung1 = clickableValue(this, QStringLiteral("Bezeichnung1"), {120, 120, 4380, 420});
    Bezeichnung1->setFont(platform::programFont(CONTROL_FONT, 13.5, true));

    Bezeichnung31 = caption(this, QStringLiteral("Bezeichnung31"), QStringLiteral("Ortskennung"),
                            {120, 720, 1000, 255});
    Bezeichnung32 = clickableValue(this, QStringLiteral("Bezeichnung32"), {1140, 700, 720, 270});
    Bezeichnung2 = caption(this, QStringLiteral("Bezeichnung2"), QStringLiteral("Koordinaten:"),
                           {2100, 720, 1140, 255});
    Bezeichnung4 = clickableValue(this, QStringLiteral("Bezeichnung4"), {3300, 700, 1200, 270});
    Bezeichnung3 = caption(this, QStringLiteral("Bezeichnung3"), QStringLiteral("Funkfrequenz:"),
                           {2100, 1050, 1140, 255});
    Bezeichnung5 = clickableValue(this, QStringLiteral("Bezeichnung5"), {3300, 1030, 1200, 270});

    Bezeichnung7 = caption(this, QStringLiteral("Bezeichnung7"), QStringLiteral("GAFOR-Zone:"),
                           {2280, 1500, 1140, 255});
    Bezeichnung8 = clickableValue(this, QStringLiteral("Bezeichnung8"), {3480, 1480, 450, 270});
    // The GAFOR frame reaches as far right as the marker line of the map
    // leaves room for, so that the caption stands on one line and the
    // longest telephone text ("ausserhalb Deutschlands") beside it.
    Bezeichnung14 = plainValue(this, QStringLiteral("Bezeichnung14"), {2280, 1780, 3000, 420});
    Bezeichnung14->setWordWrap(true);
    Bezeichnung20 = caption(this, QStringLiteral("Bezeichnung20"), QStringLiteral("GAFOR-INFO:"),
                            {2280, 2220, 1140, 255});
    Bezeichnung20->setWordWrap(false);
    Bezeichnung19 = plainValue(this, QStringLiteral("Bezeichnung19"), {3420, 2220, 1890, 255});

    Bezeichnung10 = caption(this, QStringLiteral("Bezeichnung10"), QStringLiteral("Landebahn"),
                            {8160, 120, 1200, 255});
    Bild1 = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    placeControl(Bild1, QStringLiteral("Bild1"),
                 {8280, 420, RUNWAY_PICTURE_SIZE, RUNWAY_PICTURE_SIZE});
    Bild1->setCursor(Qt::PointingHandCursor);
    Bezeichnung11 = plainValue(this, QStringLiteral("Bezeichnung11"), {8160, 1290, 1200, 255});
    Bezeichnung11->setAlignment(Qt::AlignCenter);

    Bezeichnung15 = caption(this, QStringLiteral("Bezeichnung15"), QStringLiteral("Länge in m"),
                            {2280, 2700, 1200, 255});
    Bezeichnung22 = clickableValue(this, QStringLiteral("Bezeichnung22"), {3600, 2680, 720, 270});
    Bezeichnung21 = caption(this, QStringLiteral("Bezeichnung21"), QStringLiteral("Höhe über NN"),
                            {2280, 3000, 1200, 255});
    Bezeichnung26 = caption(this, QStringLiteral("Bezeichnung26"), QStringLiteral("in m :"),
                            {2280, 3260, 600, 255});
    Bezeichnung24 = clickableValue(this, QStringLiteral("Bezeichnung24"), {3600, 3240, 720, 270});
    Bezeichnung23 = plainValue(this, QStringLiteral("Bezeichnung23"), {2880, 3510, 1800, 255});
}

void AirfieldInfoWindow::buildBoxes() {
    Bezeichnung6 = caption(this, QStringLiteral("Bezeichnung6"), QStringLiteral("Zulassung für:"),
                           {120, 1500, 1900, 255});
    Kontroll1 = makeCheckBox(this, QStringLiteral("Kontroll1"),
                             QStringLiteral("Ultraleichtflugzeuge"), {120, 1770, 1980, 240});
    Kontroll2 = makeCheckBox(this, QStringLiteral("Kontroll2"), QStringLiteral("Segelflugzeuge"),
                             {120, 2010, 1980, 240});
    Kontroll3 = makeCheckBox(this, QStringLiteral("Kontroll3"), QStringLiteral("Motorflugzeuge"),
                             {120, 2250, 1980, 240});

    Bezeichnung9 = caption(this, QStringLiteral("Bezeichnung9"), QStringLiteral("Belag"),
                           {120, 2640, 1900, 255});
    const char16_t* surfaces[] = {u"Gras", u"Asphalt/Beton", u"beides", u"unbekannt"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] =
            makeOption(this, QStringLiteral("Option1(%1)").arg(i), QString::fromUtf16(surfaces[i]),
                       {120, 2910.0 + 210 * i, 1980, 210});
    }

    Bild2 = makeControl<QWidget>(this, QStringLiteral("Bild2"), {5040, 2640, 2820, 300});
    platform::setSurfaceColor(Bild2, platform::WHITE);
    Bezeichnung27 =
        caption(Bild2, QStringLiteral("Bezeichnung27"), QStringLiteral("Zoll:"), {0, 30, 540, 240});
    Option2 =
        makeOption(Bild2, QStringLiteral("Option2"), QStringLiteral("Ja"), {600, 30, 600, 240});
    Option3 =
        makeOption(Bild2, QStringLiteral("Option3"), QStringLiteral("Nein"), {1260, 30, 780, 240});
    Option4 =
        makeOption(Bild2, QStringLiteral("Option4"), QStringLiteral("??"), {2100, 30, 660, 240});

    Bezeichnung30 = caption(this, QStringLiteral("Bezeichnung30"),
                            QStringLiteral("VORSICHT wegen ..."), {5040, 3000, 2000, 255});
    const airfields::Hazard hazards[] = {airfields::Hazard::Parachute,
                                         airfields::Hazard::Helicopter, airfields::Hazard::Balloon};
    QCheckBox** boxes[] = {&Kontroll10, &Kontroll11, &Kontroll12};
    platform::DrawingSurfaceWidget** pictures[] = {&Anzeige1, &Anzeige2, &Anzeige3};
    for (int i = 0; i < airfields::HAZARD_BOX_COUNT; ++i) {
        const double left = 5040 + 960.0 * i;
        *boxes[i] = makeCheckBox(this, QStringLiteral("Kontroll%1").arg(10 + i), QString(),
                                 {left, 3390, 240, 240});
        auto* picture = new platform::DrawingSurfaceWidget(this, platform::WHITE);
        placeControl(picture, QStringLiteral("Anzeige%1").arg(i + 1),
                     {left + 270, 3270, HAZARD_PICTURE_SIZE, HAZARD_PICTURE_SIZE});
        airfields::drawHazardSymbol(picture->canvas(), hazards[i], HAZARD_PICTURE_SIZE);
        *pictures[i] = picture;
    }

    Bezeichnung29 = caption(this, QStringLiteral("Bezeichnung29"), QStringLiteral("Tankstelle"),
                            {120, 3900, 1900, 255});
    const char16_t* fuels[] = {u"Flugbenzin bleiarm (100LL)", u"Flugbenzin (80/87)",
                               u"Turbinentreibstoff (A1)",    u"mil. Turb.treibst.(JP1/JP4)",
                               u"Superplus bleifrei",         u"unbekannt"};
    for (int i = 0; i < airfields::FUEL_BOX_COUNT; ++i) {
        const TwipsRect rect{120.0 + 2640 * (i / 3), 4170.0 + 270 * (i % 3), 2580, 255};
        fuelBoxes[i] = makeCheckBox(this, QStringLiteral("Kontroll%1").arg(4 + i),
                                    QString::fromUtf16(fuels[i]), rect);
    }
    Kontroll13 = makeCheckBox(this, QStringLiteral("Kontroll13"), QStringLiteral("keine"),
                              {5400, 4170, 1500, 255});

    Bezeichnung12 = caption(this, QStringLiteral("Bezeichnung12"),
                            QStringLiteral("zusätzliche Informationen:"), {120, 5160, 3000, 255});
    Text1 = makeControl<QPlainTextEdit>(this, QStringLiteral("Text1"), {120, 5430, 7380, 840});
    Text1->setTabChangesFocus(true);
}

void AirfieldInfoWindow::buildDaylight() {
    Bezeichnung28 = caption(this, QStringLiteral("Bezeichnung28"), QStringLiteral("Tageslicht:"),
                            {8040, 4620, 1260, 255});
    // "<" above and ">" below the day, the month and the year of the date.
    Befehl3 = dateButtonControl(this, QStringLiteral("Befehl3"), QStringLiteral("<"),
                                {8040, 4890, 300, 240});
    Befehl2 = dateButtonControl(this, QStringLiteral("Befehl2"), QStringLiteral("<"),
                                {8340, 4890, 300, 240});
    Befehl4 = dateButtonControl(this, QStringLiteral("Befehl4"), QStringLiteral("<"),
                                {8640, 4890, 660, 240});
    Bezeichnung16 = plainValue(this, QStringLiteral("Bezeichnung16"), {8040, 5130, 1260, 270});
    Bezeichnung16->setFont(platform::programFont(CONTROL_FONT, 9.75, true));
    Befehl5 = dateButtonControl(this, QStringLiteral("Befehl5"), QStringLiteral(">"),
                                {8040, 5400, 300, 240});
    Befehl6 = dateButtonControl(this, QStringLiteral("Befehl6"), QStringLiteral(">"),
                                {8340, 5400, 300, 240});
    Befehl7 = dateButtonControl(this, QStringLiteral("Befehl7"), QStringLiteral(">"),
                                {8640, 5400, 660, 240});
    Befehl8 = dateButtonControl(this, QStringLiteral("Befehl8"), QStringLiteral("heute"),
                                {8040, 5670, 1260, 255});

    // Beside the sun symbols the surface carries at (7800, 6100) and (7800, 6350).
    Text5 = makeShownText(this, QStringLiteral("Text5"), QString(), {8100, 5985, 270, 240});
    Text5->setText(QStringLiteral("Sr"));
    Bezeichnung17 = plainValue(this, QStringLiteral("Bezeichnung17"), {8370, 5985, 1000, 240});
    Text6 = makeShownText(this, QStringLiteral("Text6"), QString(), {8100, 6235, 270, 240});
    Text6->setText(QStringLiteral("Ss"));
    Bezeichnung18 = plainValue(this, QStringLiteral("Bezeichnung18"), {8370, 6235, 1000, 240});
}

void AirfieldInfoWindow::buildButtons() {
    // Two pairs at the same places: "zurück"/"löschen" for an airfield of the
    // list, "speichern"/"abbrechen" for a new one.
    const TwipsRect first{120, 6300, 1800, 360};
    const TwipsRect second{2040, 6300, 1800, 360};
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("zurück"), first);
    Befehl10 = makeButton(this, QStringLiteral("Befehl10"), QStringLiteral("speichern"), first);
    Befehl11 = makeButton(this, QStringLiteral("Befehl11"), QStringLiteral("löschen"), second);
    Befehl9 = makeButton(this, QStringLiteral("Befehl9"), QStringLiteral("abbrechen"), second);
}

void AirfieldInfoWindow::connectActions() {
    QCheckBox* approvals[] = {Kontroll1, Kontroll2, Kontroll3};
    for (int box = 0; box < airfields::APPROVAL_BOX_COUNT; ++box) {
        connect(approvals[box], &QCheckBox::toggled, this, [this, box](bool ticked) {
            if (airfields::clickApproval(info_, registry_.state().airfield, box, ticked)) {
                refresh();
            }
        });
    }
    QCheckBox* hazards[] = {Kontroll10, Kontroll11, Kontroll12};
    for (int box = 0; box < airfields::HAZARD_BOX_COUNT; ++box) {
        connect(hazards[box], &QCheckBox::toggled, this, [this, box](bool ticked) {
            airfields::clickHazard(info_, registry_.state().airfield, box, ticked);
        });
    }
    for (int option = 0; option < 4; ++option) {
        connect(Option1[option], &QRadioButton::toggled, this, [this, option](bool checked) {
            if (checked && airfields::clickSurface(info_, registry_.state().airfield, option)) {
                airfields::redrawRunwayForSurface(Bild1->canvas(), airfields::surfaceCodeOf(option),
                                                  registry_.state().airfield.runwayHeading);
            }
        });
    }
    const std::pair<QRadioButton*, int> customs[] = {{Option2, airfields::CUSTOMS_YES},
                                                     {Option3, airfields::CUSTOMS_NO},
                                                     {Option4, airfields::CUSTOMS_UNKNOWN}};
    for (const auto& [control, option] : customs) {
        connect(control, &QRadioButton::toggled, this, [this, option](bool checked) {
            if (checked) {
                airfields::clickCustoms(info_, registry_.state().airfield, option);
            }
        });
    }
    for (int box = 0; box < airfields::FUEL_BOX_COUNT; ++box) {
        connect(fuelBoxes[box], &QCheckBox::toggled, this, [this, box](bool ticked) {
            if (airfields::clickFuel(info_, registry_.state().airfield, box, ticked)) {
                showState();
            }
        });
    }
    connect(Kontroll13, &QCheckBox::toggled, this, [this](bool ticked) {
        if (airfields::clickNoFuel(info_, registry_.state().airfield, ticked)) {
            showState();
        }
    });
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        if (info_.settingControls) {
            return;
        }
        const QString typed = Text1->toPlainText();
        const QString accepted = airfields::remarksTyped(info_, typed, registry_.dialogs());
        if (accepted != typed) {
            info_.remarks = accepted;
            showState();
        }
    });

    const std::pair<QPushButton*, airfields::DateStep> steps[] = {
        {Befehl3, airfields::DateStep::PreviousDay},   {Befehl5, airfields::DateStep::NextDay},
        {Befehl2, airfields::DateStep::PreviousMonth}, {Befehl6, airfields::DateStep::NextMonth},
        {Befehl4, airfields::DateStep::PreviousYear},  {Befehl7, airfields::DateStep::NextYear},
        {Befehl8, airfields::DateStep::Today}};
    for (const auto& [button, step] : steps) {
        connect(button, &QPushButton::clicked, this, [this, step] { dateButton(step); });
    }

    connect(Befehl1, &QPushButton::clicked, this, [this] { leave(airfields::Leave::Back); });
    connect(Befehl10, &QPushButton::clicked, this, [this] { leave(airfields::Leave::Save); });
    connect(Befehl9, &QPushButton::clicked, this, [this] { leave(airfields::Leave::Cancel); });
    connect(Befehl11, &QPushButton::clicked, this, [this] { leave(airfields::Leave::Delete); });

    connect(Bild1, &platform::DrawingSurfaceWidget::clicked, this,
            [this](double, double) { openPicker(windows::RUNWAY_PICKER); });
    connect(surface_, &platform::DrawingSurfaceWidget::mouseMoved, this,
            [this](Qt::MouseButtons, double x, double y) {
                Bezeichnung13->setText(airfields::infoSurfaceHelpText(x, y));
            });
}

void AirfieldInfoWindow::watchControls() {
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control != surface_) {
            control->installEventFilter(this);
        }
    }
    Text1->viewport()->installEventFilter(this);
}

bool AirfieldInfoWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter: {
            QObject* control = watched == Text1->viewport() ? Text1 : watched;
            QString name = control->objectName();
            if (name.startsWith(QStringLiteral("Option1("))) {
                name = QStringLiteral("Option1");
            } else if (control->parent() == Bild2) {
                name = QStringLiteral("Bild2");
            }
            const QString text = airfields::infoHelpText(name);
            if (!text.isEmpty()) {
                Bezeichnung13->setText(text);
            }
            break;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (watched == Text1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                airfields::refuseLineBreak(registry_.dialogs());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QObject* clickable[] = {Bezeichnung1,  Bezeichnung4,  Bezeichnung5, Bezeichnung8,
                                          Bezeichnung22, Bezeichnung24, Bezeichnung32};
            for (const QObject* label : clickable) {
                if (watched == label) {
                    // Taken here, so that the release, the click, comes back to the label.
                    return mouse->button() == Qt::LeftButton;
                }
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = qobject_cast<QLabel*>(watched);
            if (mouse->button() == Qt::LeftButton && label != nullptr &&
                label->rect().contains(mouse->position().toPoint())) {
                labelClicked(label);
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void AirfieldInfoWindow::labelClicked(QObject* label) {
    airfields::ShownAirfield& shown = registry_.state().airfield;
    platform::Dialogs& dialogs = registry_.dialogs();
    if (label == Bezeichnung1) {
        airfields::editName(shown, dialogs);
    } else if (label == Bezeichnung4) {
        airfields::editCoordinates(shown, info_, dialogs, registry_.clock().today());
    } else if (label == Bezeichnung22) {
        airfields::editLength(shown, dialogs);
    } else if (label == Bezeichnung24) {
        airfields::editElevation(shown, dialogs);
    } else if (label == Bezeichnung32) {
        airfields::editIndicator(shown, dialogs);
    } else if (label == Bezeichnung5) {
        if (airfields::startFrequencyEdit(shown, dialogs)) {
            openPicker(windows::FREQUENCY_PICKER);
            return;
        }
    } else if (label == Bezeichnung8) {
        if (airfields::startGaforEdit(shown, dialogs)) {
            openPicker(windows::GAFOR_PICKER);
            return;
        }
    } else {
        return;
    }
    refresh();
}

void AirfieldInfoWindow::openPicker(const QString& name) {
    airfields::ShownAirfield& shown = registry_.state().airfield;
    if (name == windows::RUNWAY_PICKER && !airfields::startRunwayEdit(shown, registry_.dialogs())) {
        refresh();
        return;
    }
    if (registry_.isDefined(name)) {
        registry_.showModal(name);
        if (name == windows::GAFOR_PICKER) {
            airfields::gaforPickerClosed(info_, registry_.as<GaforPickerWindow>(name).zoneChosen());
        }
    }
    refresh();
}

void AirfieldInfoWindow::dateButton(airfields::DateStep step) {
    const airfields::ShownAirfield& shown = registry_.state().airfield;
    airfields::dateButton(info_.daylight, shown.currentAirfieldRecord, step,
                          registry_.clock().today(), registry_.state().print.timeMode,
                          registry_.dialogs());
    showState();
}

void AirfieldInfoWindow::leave(airfields::Leave way) {
    if (airfields::leaveAirfieldInfo(info_, registry_.state().airfield, way, Text1->toPlainText(),
                                     registry_.dialogs())) {
        hide();
    }
}

void AirfieldInfoWindow::refresh() {
    airfields::ShownAirfield& shown = registry_.state().airfield;
    airfields::refreshAirfieldInfo(info_, shown, registry_.state().print.timeMode);
    airfields::drawInfoSurface(surface_->canvas(), shown.currentAirfieldRecord);
    drawRunway();
    showState();
}

void AirfieldInfoWindow::drawRunway() {
    const airfields::ShownAirfield& shown = registry_.state().airfield;
    airfields::drawRunwaySymbol(Bild1->canvas(), shown.currentAirfieldRecord, shown.runwayHeading);
}

void AirfieldInfoWindow::showState() {
    info_.settingControls = true;
    Bezeichnung1->setText(info_.name);
    Bezeichnung4->setText(info_.coordinates);
    Bezeichnung5->setText(info_.frequency);
    Bezeichnung8->setText(info_.gaforCode);
    Bezeichnung14->setText(info_.gaforArea);
    Bezeichnung19->setText(info_.gaforTelephone);
    Bezeichnung11->setText(info_.runwayText);
    Bezeichnung22->setText(info_.length);
    Bezeichnung24->setText(info_.elevation);
    Bezeichnung23->setText(info_.elevationFeet);
    Bezeichnung32->setText(info_.indicator);
    if (Text1->toPlainText() != info_.remarks) {
        Text1->setPlainText(info_.remarks);
        Text1->moveCursor(QTextCursor::End);
    }
    Bezeichnung16->setText(info_.daylight.dateText);
    Bezeichnung17->setText(info_.daylight.sunriseText);
    Bezeichnung18->setText(info_.daylight.sunsetText);

    QCheckBox* approvals[] = {Kontroll1, Kontroll2, Kontroll3};
    for (int box = 0; box < airfields::APPROVAL_BOX_COUNT; ++box) {
        setCheckedQuietly(approvals[box], info_.approvalTicked[box]);
    }
    QCheckBox* hazards[] = {Kontroll10, Kontroll11, Kontroll12};
    for (int box = 0; box < airfields::HAZARD_BOX_COUNT; ++box) {
        setCheckedQuietly(hazards[box], info_.hazardValues[box] != 0);
    }
    setCheckedQuietly(Option1[info_.surfaceOption], true);
    QRadioButton* customs[] = {Option2, Option3, Option4};
    setCheckedQuietly(customs[info_.customsOption], true);
    for (int box = 0; box < airfields::FUEL_BOX_COUNT; ++box) {
        setCheckedQuietly(fuelBoxes[box], info_.fuelTicked[box]);
    }
    setCheckedQuietly(Kontroll13, info_.noFuelTicked);

    const bool values = info_.valuesEnabled;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Kontroll1, Kontroll2, Kontroll3, Kontroll10, Kontroll11,
                                         Kontroll12, Kontroll13, Bild2, Text1}) {
        control->setEnabled(values);
    }
    for (QRadioButton* option : Option1) {
        option->setEnabled(values);
    }
    for (int box = 0; box < airfields::FUEL_BOX_COUNT; ++box) {
        fuelBoxes[box]->setEnabled(
            values && (box != airfields::FUEL_UNKNOWN_BOX || info_.fuelUnknownEnabled));
    }
    Befehl1->setEnabled(info_.backEnabled);
    Befehl11->setEnabled(info_.deleteEnabled);
    Befehl10->setEnabled(info_.saveEnabled);
    Befehl9->setEnabled(info_.cancelEnabled);
    const bool newAirfield = info_.saveEnabled;
    Befehl1->setVisible(!newAirfield);
    Befehl11->setVisible(!newAirfield);
    Befehl10->setVisible(newAirfield);
    Befehl9->setVisible(newAirfield);
    info_.settingControls = false;
}

void AirfieldInfoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    airfields::openAirfieldInfo(info_, registry_.clock().today());
    Bezeichnung13->setText(airfields::INFO_LINE_START);
    refresh();
}

void AirfieldInfoWindow::closeEvent(QCloseEvent* event) {
    // The frame's close button never loses an airfield: it is "zurück", or
    // "abbrechen" for a new one.
    event->ignore();
    if (registry_.ending()) {
        event->accept();
        return;
    }
    leave(airfields::closeButtonChoice(registry_.state().airfield));
}

void AirfieldInfoWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        leave(airfields::closeButtonChoice(registry_.state().airfield));
        return;
    }
    // Return is the first button of the pair shown: "zurück" or "speichern".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        leave(info_.saveEnabled ? airfields::Leave::Save : airfields::Leave::Back);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace windows
