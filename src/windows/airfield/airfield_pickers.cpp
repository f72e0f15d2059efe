#include "windows/airfield/airfield_pickers.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

const QString CONTROL_FONT = QStringLiteral("MS Sans Serif");
constexpr double CONTROL_POINTS = 8.25;

void setUpWindow(QWidget* window, const QString& name, const QString& caption, double width,
                 double height, double left, double top) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setFont(platform::programFont(CONTROL_FONT, CONTROL_POINTS));
    platform::setFixedClientSizeTwips(window, width, height);
    platform::placeAt(window, left, top);
}

bool isEnterOrEscape(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->key() == Qt::Key_Escape;
}

// Nothing selected: an exclusive group allows that only while it is not exclusive.
void clearSelection(QButtonGroup* group) {
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(false);
    }
    group->setExclusive(true);
}

}  // namespace

RunwayPickerWindow::RunwayPickerWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    setUpWindow(this, windows::RUNWAY_PICKER, QStringLiteral("Bahnrichtung eingeben"), 3540, 3135,
                1695, 2580);
    group_ = new QButtonGroup(this);
    // Three columns of six pairs in their order, "unbekannt" below them.
    for (int slot = 0; slot < airfields::RUNWAY_OPTION_COUNT - 1; ++slot) {
        const int index = (slot + 1) % 18;  // 01/19 first, 18/36 last
        const TwipsRect rect{240.0 + 1080 * (slot / 6), 240.0 + 330 * (slot % 6), 1000, 285};
        Option1[index] = makeOption(this, QStringLiteral("Option1(%1)").arg(index),
                                    airfields::runwayOptionCaption(index), rect);
    }
    Option1[airfields::RUNWAY_UNKNOWN_OPTION] =
        makeOption(this, QStringLiteral("Option1(18)"), QStringLiteral("unbekannt"),
                   {240, 240 + 330 * 6, 1400, 285});
    for (int index = 0; index < airfields::RUNWAY_OPTION_COUNT; ++index) {
        group_->addButton(Option1[index], index);
    }
    Befehl1 =
        makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("OK"), {2280, 2520, 1080, 420});
    Befehl1->setDefault(true);

    // A choice, also the one a showing makes, writes the record at once.
    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) {
            airfields::selectRunwayOption(registry_.state().airfield, index);
        }
    });
    connect(Befehl1, &QPushButton::clicked, this, &QWidget::hide);
}

void RunwayPickerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    clearSelection(group_);
    const std::optional<int> option =
        airfields::runwayOptionFor(registry_.state().airfield.currentAirfieldRecord);
    if (option) {
        Option1[*option]->setChecked(true);
    }
}

void RunwayPickerWindow::keyPressEvent(QKeyEvent* event) {
    if (isEnterOrEscape(event)) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

FrequencyPickerWindow::FrequencyPickerWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    setUpWindow(this, windows::FREQUENCY_PICKER, QStringLiteral("Frequenz einstellen"), 4335, 2235,
                2160, 1665);
    platform::setSurfaceColor(this, platform::Color::fromBgr(0x00FFFF00));

    Bezeichnung1 =
        makeControl<QLabel>(this, QStringLiteral("Bezeichnung1"), {1080, 180, 2160, 480});
    Bezeichnung1->setAlignment(Qt::AlignCenter);
    Bezeichnung1->setFont(platform::programFont(CONTROL_FONT, 18, true));
    Bezeichnung1->setFrameStyle(QFrame::Box | QFrame::Plain);
    platform::setControlColors(Bezeichnung1, platform::WHITE);

    HBildlauf1 = makeControl<QScrollBar>(this, QStringLiteral("HBildlauf1"), {240, 840, 3855, 285});
    HBildlauf1->setOrientation(Qt::Horizontal);
    HBildlauf1->setRange(0, airfields::FREQUENCY_BAR_MAXIMUM);
    HBildlauf1->setSingleStep(airfields::FREQUENCY_SMALL_STEP);
    HBildlauf1->setPageStep(airfields::FREQUENCY_LARGE_STEP);

    Option1 = makeOption(this, QStringLiteral("Option1"),
                         QStringLiteral("Die Frequenz ist unbekannt."), {240, 1320, 2700, 285});
    // One option on its own: moving the bar must be able to untick it.
    Option1->setAutoExclusive(false);
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("Fertig"),
                         {3000, 1560, 1095, 420});
    Befehl1->setDefault(true);

    connect(HBildlauf1, &QScrollBar::valueChanged, this, [this](int value) {
        if (showingPicker_) {
            return;
        }
        airfields::moveFrequencyBar(picker_, value);
        showPicker();
    });
    connect(Option1, &QRadioButton::toggled, this, [this](bool checked) {
        if (showingPicker_) {
            return;
        }
        if (checked) {
            airfields::chooseUnknownFrequency(picker_);
        }
        // Unticking by hand does not make a frequency; the option follows the label.
        showPicker();
    });
    connect(Befehl1, &QPushButton::clicked, this, [this] { finish(); });
}

void FrequencyPickerWindow::showPicker() {
    showingPicker_ = true;
    HBildlauf1->setValue(picker_.barValue);
    Bezeichnung1->setText(picker_.text);
    Option1->setChecked(picker_.unknown);
    showingPicker_ = false;
}

void FrequencyPickerWindow::finish() {
    airfields::finishFrequencyPicker(registry_.state().airfield, picker_);
    hide();
}

void FrequencyPickerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    picker_ = airfields::showFrequencyPicker(registry_.state().airfield);
    showPicker();
}

void FrequencyPickerWindow::closeEvent(QCloseEvent* event) {
    // The window has no cancel: closing it keeps what is set, as "Fertig".
    airfields::finishFrequencyPicker(registry_.state().airfield, picker_);
    event->accept();
}

void FrequencyPickerWindow::keyPressEvent(QKeyEvent* event) {
    if (isEnterOrEscape(event)) {
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

GaforPickerWindow::GaforPickerWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    setUpWindow(this, windows::GAFOR_PICKER, QStringLiteral("GAFOR-Zone ändern"), 5895, 4935, 2445,
                1485);
    platform::setSurfaceColor(this, platform::LIGHT_GREY);

    Bezeichnung1 = makeLabel(this, QStringLiteral("Bezeichnung1"),
                             QStringLiteral("Bitte klicken Sie die entsprechende GAFOR-Zone an"),
                             {360, 150, 5400, 300});
    Bezeichnung1->setFont(platform::programFont(CONTROL_FONT, 9.75, true));

    group_ = new QButtonGroup(this);
    for (const airfields::GaforOption& option : airfields::gaforOptions()) {
        const double width = option.index == airfields::GAFOR_EU_OPTION ? 2100 : 1000;
        QRadioButton* button = makeOption(this, QStringLiteral("Option1(%1)").arg(option.index),
                                          option.caption, {option.left, option.top, width, 240});
        Option1.insert(option.index, button);
        group_->addButton(button, option.index);
    }

    Bezeichnung3 = makeLabel(this, QStringLiteral("Bezeichnung3"),
                             QStringLiteral("Ausgewählt wurde die Zone:"), {360, 4080, 2100, 255});
    Bezeichnung2 =
        makeLabel(this, QStringLiteral("Bezeichnung2"), QString(), {360, 4350, 4000, 480});
    Bezeichnung2->setFont(platform::programFont(CONTROL_FONT, 9.75, true));
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("Fertig"),
                         {4680, 4320, 1080, 420});
    Befehl1->setDefault(true);

    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (!checked || showingPicker_) {
            return;
        }
        airfields::selectGaforOption(picker_, index);
        Bezeichnung2->setText(picker_.areaText);
    });
    connect(Befehl1, &QPushButton::clicked, this, [this] { finish(); });
}

void GaforPickerWindow::finish() {
    airfields::finishGaforPicker(registry_.state().airfield, picker_);
    hide();
}

void GaforPickerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    airfields::showGaforPicker(picker_, registry_.state().airfield);
    showingPicker_ = true;
    clearSelection(group_);
    if (picker_.selected) {
        Option1.value(*picker_.selected)->setChecked(true);
        Bezeichnung2->setText(picker_.areaText);
    }
    showingPicker_ = false;
}

void GaforPickerWindow::closeEvent(QCloseEvent* event) {
    airfields::finishGaforPicker(registry_.state().airfield, picker_);
    event->accept();
}

void GaforPickerWindow::keyPressEvent(QKeyEvent* event) {
    if (isEnterOrEscape(event)) {
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace windows
