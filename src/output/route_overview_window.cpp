/*
 * Shows the summary of the computed route beside a column of controls for the printed flight plan.
 * The option buttons write straight into the registry's shared state, while font and size stay in
 * their two lists until print() or saveFontChoice() reads them. The summary is not drawn here:
 * whoever computes the route draws it through summaryCanvas(). Leaving the window only hides it,
 * so its controls keep what was chosen. A flag in the shared state, set on the way back from the
 * wind triangle, decides whether the window gives way to the main window.
 */
#include "output/route_overview_window.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/window_registry.h"
#include "common/number_text.h"
#include "output/flight_plan_print.h"
#include "output/overview_text.h"
#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"

namespace output {

namespace {

using platform::setTwipsGeometry;

// All three are twips. LINE_X divides the window: the scrolling summary fills 0 to 7335, and the
// controls stand to its right from 7380 on.
constexpr double WINDOW_WIDTH = 9480;
constexpr double WINDOW_HEIGHT = 6810;
constexpr double LINE_X = 7335;

// The colour numbers carry blue in the highest byte and red in the lowest, so 0x0000C0 is a dark
// red and 0xFF0000 a full blue, the reverse of the usual RGB notation.
const platform::Color DARK_RED = platform::Color::fromBgr(0x0000C0);
const platform::Color BLUE = platform::Color::fromBgr(0xFF0000);

const QString CONTROL_FONT = QStringLiteral("MS Sans Serif");
constexpr double CONTROL_POINTS = 8.25;

QLabel* label(QWidget* parent, const char* name, const QString& text, platform::Color color) {
    auto* control = new QLabel(text, parent);
    control->setObjectName(QString::fromUtf8(name));
    platform::setControlColors(control, std::nullopt, color);
    return control;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setAutoDefault(false);
    return control;
}

// Radio buttons exclude each other among those with the same parent, so the parent handed in
// decides which group the button joins.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* control = new QRadioButton(caption, parent);
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// A frame without caption: it only groups option buttons, so that choosing
// in one frame leaves the others alone.
QGroupBox* frame(QWidget* parent, const char* name) {
    auto* control = new QGroupBox(parent);
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

QListWidget* list(QWidget* parent, const char* name) {
    auto* control = new QListWidget(parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setSelectionMode(QAbstractItemView::SingleSelection);
    return control;
}

}  // namespace

RouteOverviewWindow::RouteOverviewWindow(app::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    // The order matters: loadStep() fills controls that buildControls() has made, and connecting
    // last keeps its setChecked() and setCurrentRow() calls from running the handlers as if the
    // user had chosen.
    buildControls();
    loadStep();
    connectActions();
}

// The canvas belongs to the summary widget and is usable only as long as this window exists. The
// flight data window draws on it first and shows this window only when the computation succeeded.
platform::Canvas& RouteOverviewWindow::summaryCanvas() {
    return summary_->canvas();
}

// A list without a current row reports -1, for instance when the printer offers no fonts; that is
// raised to 0, so the choice never holds a negative row.
FontChoice RouteOverviewWindow::fontChoice() const {
    return FontChoice{std::max(0, Liste1->currentRow()), std::max(0, Liste2->currentRow())};
}

void RouteOverviewWindow::buildControls() {
    setObjectName(QStringLiteral("zirkavo2"));
    setWindowTitle(QStringLiteral("Übersicht über die Flugstrecke"));
    setFont(platform::programFont(CONTROL_FONT, CONTROL_POINTS));
    platform::setSurfaceColor(this, platform::WHITE);
    platform::setFixedClientSizeTwips(this, WINDOW_WIDTH, WINDOW_HEIGHT);

    // The summary's line height depends on the font the screen resolves, so
    // the surface is measured with it; six legs usually fit without
    // scrolling, and when they do not, the area scrolls instead of cutting
    // the last lines off.
    summaryArea_ = new QScrollArea(this);
    summaryArea_->setFrameShape(QFrame::NoFrame);
    // The surface keeps the size computed below instead of being fitted to the viewport; this is
    // what makes the area scroll when the summary is taller.
    summaryArea_->setWidgetResizable(false);
    platform::setSurfaceColor(summaryArea_->viewport(), platform::WHITE);
    setTwipsGeometry(summaryArea_, 0, 0, LINE_X, WINDOW_HEIGHT);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // and deletes it.
    summary_ = new platform::DrawingSurfaceWidget(nullptr, platform::WHITE);
    summary_->setObjectName(QStringLiteral("Zusammenfassung"));
    platform::Canvas& canvas = summary_->canvas();
    // The font has to be set before textHeight() is asked, or the height would be measured with
    // another font than the summary's.
    canvas.setFont(SUMMARY_FONT, SUMMARY_POINTS, false);
    const double lineHeight = std::max(canvas.textHeight(), SUMMARY_LINE_HEIGHT_TWIPS);
    // Room for six legs, the most that seven route points can form, but never less than the
    // window. A needed height of 7200 twips gives a surface of 7200 to scroll in, one of 6000
    // gives 6810.
    const double height = std::max(WINDOW_HEIGHT, summaryHeightTwips(6, lineHeight));
    summary_->setFixedSize(platform::twips(LINE_X), platform::twips(height));
    summaryArea_->setWidget(summary_);

    Linie1 = new QFrame(this);
    Linie1->setObjectName(QStringLiteral("Linie1"));
    Linie1->setFrameShape(QFrame::VLine);
    Linie1->setFrameShadow(QFrame::Plain);
    Linie1->setLineWidth(1);
    platform::setControlColors(Linie1, std::nullopt, platform::BLACK);
    Linie1->setGeometry(platform::twips(LINE_X), 0, 1, platform::twips(6795) + 1);

    Bezeichnung1 = label(this, "Bezeichnung1", QStringLiteral("Druckschrift auswählen"), DARK_RED);
    setTwipsGeometry(Bezeichnung1, 7380, 0, 1800, 255);
    Liste1 = list(this, "Liste1");
    setTwipsGeometry(Liste1, 7380, 225, 1935, 1785);
    Bezeichnung2 = label(this, "Bezeichnung2", QStringLiteral("ausgewählte Schrift:"), DARK_RED);
    setTwipsGeometry(Bezeichnung2, 7380, 2040, 1935, 255);
    // More than a display: print() takes the text of this label as the font name, so nothing but
    // the bare name may be written into it.
    Bezeichnung3 = label(this, "Bezeichnung3", QString(), DARK_RED);
    Bezeichnung3->setFont(platform::programFont(CONTROL_FONT, 12));
    setTwipsGeometry(Bezeichnung3, 7380, 2295, 2895, 375);
    Bezeichnung4 = label(this, "Bezeichnung4", QStringLiteral("Schriftgröße wählen"), BLUE);
    setTwipsGeometry(Bezeichnung4, 7380, 2640, 1935, 255);
    Liste2 = list(this, "Liste2");
    setTwipsGeometry(Liste2, 7380, 2880, 615, 1005);
    Befehl3 = button(this, "Befehl3", QStringLiteral("Schriftart speichern"));
    setTwipsGeometry(Befehl3, 7380, 3915, 1950, 375);

    Rahmen2 = frame(this, "Rahmen2");
    setTwipsGeometry(Rahmen2, 7380, 4230, 2055, 420);
    // Positions inside a frame count from the frame's corner: Option4 at 825 lies at 7380 + 825 =
    // 8205 in the window.
    Option3 = option(Rahmen2, "Option3", QStringLiteral("Engl."));
    setTwipsGeometry(Option3, 30, 105, 780, 255);
    Option4 = option(Rahmen2, "Option4", QStringLiteral("Deutsch"));
    setTwipsGeometry(Option4, 825, 120, 1200, 255);

    Rahmen1 = frame(this, "Rahmen1");
    setTwipsGeometry(Rahmen1, 7380, 4605, 2055, 840);
    Option2 = option(Rahmen1, "Option2", QStringLiteral("Klein"));
    setTwipsGeometry(Option2, 30, 105, 795, 240);
    Option1 = option(Rahmen1, "Option1", QStringLiteral("Groß"));
    setTwipsGeometry(Option1, 30, 360, 795, 240);
    Option5 = option(Rahmen1, "Option5", QStringLiteral("Groß mit Zusatzinfo"));
    setTwipsGeometry(Option5, 30, 600, 1995, 225);
    // A frame within Rahmen1, so that UTC and Lokal form a group of their own, apart from the
    // three plan sizes. Hiding it hides both buttons with it.
    Rahmen3 = frame(Rahmen1, "Rahmen3");
    setTwipsGeometry(Rahmen3, 840, 0, 1215, 615);
    Option6 = option(Rahmen3, "Option6", QStringLiteral("UTC"));
    setTwipsGeometry(Option6, 240, 105, 900, 225);
    Option7 = option(Rahmen3, "Option7", QStringLiteral("Lokal"));
    setTwipsGeometry(Option7, 240, 330, 900, 240);

    Befehl2 = button(this, "Befehl2", QStringLiteral("Drucken"));
    setTwipsGeometry(Befehl2, 7380, 5550, 1995, 375);
    Winddreieck = button(this, "Winddreieck", QStringLiteral("Winddreieck"));
    setTwipsGeometry(Winddreieck, 7380, 5955, 1995, 375);
    Befehl1 = button(this, "Befehl1", QStringLiteral("zum Hauptmenü"));
    setTwipsGeometry(Befehl1, 7380, 6345, 1995, 345);
}

void RouteOverviewWindow::loadStep() {
    app::SharedState& state = registry_.state();
    const QStringList fonts = registry_.printer().fontNames();
    // The choice consists of row numbers, not names, so it has a meaning only together with the
    // printer's font list; its length is therefore passed along.
    const FontChoice choice =
        loadFontChoice(fontChoicePath(state.dataDirectory), int(fonts.size()));

    resetPrintOptions(state);
    platform::placeTopLeft(this);

    Liste1->addItems(fonts);
    // Without fonts there is no current item whose text could be read. The label then stays empty,
    // and print() passes an empty font name on.
    if (!fonts.isEmpty()) {
        Liste1->setCurrentRow(choice.fontIndex);
        // Written by hand because the handler that keeps the label in step with the list is
        // connected only after this step.
        Bezeichnung3->setText(Liste1->currentItem()->text());
    }
    Liste2->addItems(fontSizes());
    Liste2->setCurrentRow(choice.sizeIndex);

    // The choices the window starts with; the load step has set the
    // matching print settings already.
    Option3->setChecked(true);
    Option2->setChecked(true);
    Option6->setChecked(true);
    // Visibility follows from the state and not from the buttons, so the print options must have
    // been reset before this line.
    Rahmen3->setVisible(timeModeFrameVisible(state));
}

void RouteOverviewWindow::connectActions() {
    // Keyboard moves in the list choose a font as well as clicks, so the
    // label always names the font that will be printed and saved.
    connect(Liste1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The current item is null when the list loses its last entry; the label then keeps the
        // name it shows.
        if (item != nullptr) {
            Bezeichnung3->setText(item->text());
        }
    });

    // The table lives only during this call, so each lambda below keeps its own copy of the
    // option. The connections follow toggled, which reports the button that goes off as well as
    // the one that goes on.
    const std::pair<QRadioButton*, OverviewOption> options[] = {
        {Option1, OverviewOption::Large},   {Option2, OverviewOption::Small},
        {Option3, OverviewOption::English}, {Option4, OverviewOption::German},
        {Option5, OverviewOption::Extra},   {Option6, OverviewOption::Utc},
        {Option7, OverviewOption::Local},
    };
    for (const auto& [control, choice] : options) {
        connect(control, &QRadioButton::toggled, this,
                [this, choice](bool checked) { chooseOption(choice, checked); });
    }

    connect(Befehl3, &QPushButton::clicked, this, [this] { saveFontChoice(); });
    connect(Befehl2, &QPushButton::clicked, this, [this] { print(); });
    connect(Winddreieck, &QPushButton::clicked, this, [this] { openWindTriangle(); });
    connect(Befehl1, &QPushButton::clicked, this, [this] { backToMainWindow(); });
}

// Going from Klein to Groß calls this twice, with Small and false and with Large and true. Only
// the call for the button that went on may change the state.
void RouteOverviewWindow::chooseOption(OverviewOption option, bool checked) {
    if (!checked) {
        return;
    }
    app::SharedState& state = registry_.state();
    chooseOverviewOption(state, option);
    // Asked again after every choice, whichever group it came from, because the answer depends on
    // the state as a whole.
    Rahmen3->setVisible(timeModeFrameVisible(state));
}

void RouteOverviewWindow::saveFontChoice() {
    saveFontChoiceWithMessage(registry_.dialogs(), fontChoicePath(registry_.state().dataDirectory),
                              fontChoice());
}

void RouteOverviewWindow::print() {
    std::unique_ptr<platform::PrintJob> job =
        registry_.printer().startJob(QStringLiteral("Flugplan"));
    // Without a job there is nothing to draw on. The window stays as it is, ready for another try.
    if (!job) {
        return;
    }
    // With no size selected the first one applies, the same row 0 that fontChoice() falls back to,
    // so printing and saving agree.
    const QListWidgetItem* size = Liste2->currentItem();
    const double points = common::valueOf(size != nullptr ? size->text() : fontSizes().first());
    printFlightPlan(*job, registry_.state(), Bezeichnung3->text(), points,
                    registry_.clock().today());
    // The page must be complete before the job is finished, and only finishing tells whether the
    // output succeeded.
    const platform::PrintOutcome outcome = job->finish();
    if (!outcome.ok) {
        // The window stays open, so that the page can be tried again at once.
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_STOP);
        return;
    }
    // Output that went to a PDF file is announced; without such a file the window hides with no
    // message.
    if (!outcome.pdfFile.isEmpty()) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_OK);
    }
    hide();
}

// Hides the overview before anything else, so it stays hidden even when no wind triangle window is
// defined. The lines after showModal() rely on the flag the wind triangle may have left in the
// state.
void RouteOverviewWindow::openWindTriangle() {
    hide();
    const QString windTriangle = QStringLiteral("Form5");
    if (!registry_.isDefined(windTriangle)) {
        return;
    }
    registry_.showModal(windTriangle);
    // The main window rebuilds the overview when it comes to the front again;
    // without a window manager nothing would bring it there.
    const QString mainWindow = QStringLiteral("zirkavo1");
    if (registry_.state().returnFromWindTriangle == 1 && registry_.isLoaded(mainWindow)) {
        registry_.showModeless(mainWindow);
    }
}

// Only hides. It neither brings the main window forward nor clears the return flag, so event()
// hides the overview at each activation until the flag changes elsewhere.
void RouteOverviewWindow::backToMainWindow() {
    hide();
}

bool RouteOverviewWindow::event(QEvent* event) {
    // Back from the wind triangle the main window rebuilds the overview; an
    // overview that is brought to the front before that steps aside.
    if (event->type() == QEvent::WindowActivate && registry_.state().returnFromWindTriangle == 1) {
        backToMainWindow();
    }
    // The base class gets the event in either case, so Qt's own handling of the activation still
    // takes place.
    return QWidget::event(event);
}

}  // namespace output
