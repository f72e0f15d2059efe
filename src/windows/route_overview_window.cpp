#include "windows/route_overview_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "airspace/airspace_questions.h"
#include "common/number_text.h"
#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "printout/airspace_block.h"
#include "printout/flight_plan_print.h"
#include "printout/overview_text.h"
#include "windows/controls.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

using platform::setTwipsGeometry;

constexpr double WINDOW_WIDTH = 9480;
// The row of the plan's date below the column's buttons.
constexpr double WINDOW_HEIGHT = 7230;
constexpr double LINE_X = 7335;

const platform::Color DARK_RED = platform::Color::fromBgr(0x0000C0);
const platform::Color BLUE = platform::Color::fromBgr(0xFF0000);

const QString CONTROL_FONT = QStringLiteral("MS Sans Serif");
constexpr double CONTROL_POINTS = 8.25;

QLabel* colouredLabel(QWidget* parent, const QString& name, const QString& text,
                      platform::Color color, const TwipsRect& rect) {
    auto* control = makeControl<QLabel>(parent, name, rect);
    control->setText(text);
    platform::setControlColors(control, std::nullopt, color);
    return control;
}

}  // namespace

RouteOverviewWindow::RouteOverviewWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    buildControls();
    loadStep();
    connectActions();
}

platform::Canvas& RouteOverviewWindow::summaryCanvas() {
    return summary_->canvas();
}

void RouteOverviewWindow::showSummary(const planning::RoutePlan& plan) {
    plan_ = plan;
    showPlanDate();
    platform::Canvas& canvas = summary_->canvas();
    canvas.clear();
    shownAirspace_ = airspaceLines(plan.legCount);
    const QStringList& airspace = shownAirspace_;
    // The surface holds the block too before it is written.
    const double lineHeight = std::max(canvas.textHeight(), printout::SUMMARY_LINE_HEIGHT_TWIPS);
    const double needed = printout::summaryHeightTwips(
        plan.legCount, lineHeight, printout::airspaceSummaryLineCount(canvas, airspace));
    summary_->setFixedHeight(
        std::max(summary_->height(), platform::twips(std::max(WINDOW_HEIGHT, needed))));
    printout::writeRouteSummary(canvas, plan, registry_.state().print.timeMode, airspace);
    // As tall as this summary: a short route shows no scroll bar, a long
    // one scrolls to its last line.
    summary_->setFixedHeight(platform::twips(std::max(WINDOW_HEIGHT, canvas.currentY())));
}

QStringList RouteOverviewWindow::airspaceLines(int legCount) const {
    const windows::SharedState& state = registry_.state();
    return printout::airspaceBlockLines(state.routing.route, legCount, state.airspace.data,
                                        state.airspace.settings);
}

printout::FontChoice RouteOverviewWindow::fontChoice() const {
    return printout::FontChoice{std::max(0, Liste1->currentRow()),
                                std::max(0, Liste2->currentRow())};
}

void RouteOverviewWindow::buildControls() {
    setObjectName(windows::OVERVIEW_WINDOW);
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
    summaryArea_->setWidgetResizable(false);
    // The lines leave room for the vertical bar; sideways there is nothing
    // to scroll to.
    summaryArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::setSurfaceColor(summaryArea_->viewport(), platform::WHITE);
    setTwipsGeometry(summaryArea_, 0, 0, LINE_X, WINDOW_HEIGHT);
    summary_ = new platform::DrawingSurfaceWidget(nullptr, platform::WHITE);
    summary_->setObjectName(QStringLiteral("Zusammenfassung"));
    platform::Canvas& canvas = summary_->canvas();
    canvas.setFont(printout::SUMMARY_FONT, printout::SUMMARY_POINTS, false);
    const double lineHeight = std::max(canvas.textHeight(), printout::SUMMARY_LINE_HEIGHT_TWIPS);
    const double height = std::max(WINDOW_HEIGHT, printout::summaryHeightTwips(6, lineHeight));
    summary_->setFixedSize(platform::twips(LINE_X), platform::twips(height));
    summaryArea_->setWidget(summary_);

    Linie1 = new QFrame(this);
    Linie1->setObjectName(QStringLiteral("Linie1"));
    Linie1->setFrameShape(QFrame::VLine);
    Linie1->setFrameShadow(QFrame::Plain);
    Linie1->setLineWidth(1);
    platform::setControlColors(Linie1, std::nullopt, platform::BLACK);
    Linie1->setGeometry(platform::twips(LINE_X), 0, 1, platform::twips(WINDOW_HEIGHT - 15) + 1);

    Bezeichnung1 =
        colouredLabel(this, QStringLiteral("Bezeichnung1"),
                      QStringLiteral("Druckschrift auswählen"), DARK_RED, {7380, 0, 1800, 255});

    Liste1 = makeList(this, QStringLiteral("Liste1"), {7380, 225, 1935, 1785});
    Bezeichnung2 =
        colouredLabel(this, QStringLiteral("Bezeichnung2"), QStringLiteral("ausgewählte Schrift:"),
                      DARK_RED, {7380, 2040, 1935, 255});

    Bezeichnung3 = colouredLabel(this, QStringLiteral("Bezeichnung3"), QString(), DARK_RED,
                                 {7380, 2295, 2895, 375});
    Bezeichnung3->setFont(platform::programFont(CONTROL_FONT, 12));

    Bezeichnung4 =
        colouredLabel(this, QStringLiteral("Bezeichnung4"), QStringLiteral("Schriftgröße wählen"),
                      BLUE, {7380, 2640, 1935, 255});

    Liste2 = makeList(this, QStringLiteral("Liste2"), {7380, 2880, 615, 1005});
    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("Schriftart speichern"),
                         {7380, 3915, 1950, 375});

    // Beside the size list, where the column has room: the planned altitude
    // the airspace block is checked against.
    FlughoeheBezeichnung =
        colouredLabel(this, QStringLiteral("FlughoeheBezeichnung"),
                      QStringLiteral("Flughöhe (ft MSL)"), BLUE, {8085, 2895, 1380, 240});
    Flughoehe = makeControl<QLineEdit>(this, QStringLiteral("Flughoehe"), {8085, 3135, 855, 315});
    Flughoehe->setMaxLength(6);

    Rahmen2 = makeFrame(this, QStringLiteral("Rahmen2"), QString(), {7380, 4230, 2055, 420});
    Option3 = makeOption(Rahmen2, QStringLiteral("Option3"), QStringLiteral("Engl."),
                         {30, 105, 780, 255});
    Option4 = makeOption(Rahmen2, QStringLiteral("Option4"), QStringLiteral("Deutsch"),
                         {825, 120, 1200, 255});

    Rahmen1 = makeFrame(this, QStringLiteral("Rahmen1"), QString(), {7380, 4605, 2055, 840});
    Option2 = makeOption(Rahmen1, QStringLiteral("Option2"), QStringLiteral("Klein"),
                         {30, 105, 795, 240});
    Option1 =
        makeOption(Rahmen1, QStringLiteral("Option1"), QStringLiteral("Groß"), {30, 360, 795, 240});
    Option5 = makeOption(Rahmen1, QStringLiteral("Option5"), QStringLiteral("Groß mit Zusatzinfo"),
                         {30, 600, 1995, 225});
    Rahmen3 = makeFrame(Rahmen1, QStringLiteral("Rahmen3"), QString(), {840, 0, 1215, 615});
    Option6 =
        makeOption(Rahmen3, QStringLiteral("Option6"), QStringLiteral("UTC"), {240, 105, 900, 225});
    Option7 = makeOption(Rahmen3, QStringLiteral("Option7"), QStringLiteral("Lokal"),
                         {240, 330, 900, 240});
    // The sizes and the times each a group of their own, though the times'
    // frame lies inside the sizes' frame: the arrow keys then choose within
    // a group and never leave it without a size.
    for (const auto& members : {std::vector<QRadioButton*>{Option2, Option1, Option5},
                                std::vector<QRadioButton*>{Option6, Option7}}) {
        auto* group = new QButtonGroup(this);
        for (QRadioButton* option : members) {
            group->addButton(option);
        }
    }

    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Drucken"),
                         {7380, 5550, 1995, 375});
    Winddreieck = makeButton(this, QStringLiteral("Winddreieck"), QStringLiteral("Winddreieck"),
                             {7380, 5955, 1995, 375});
    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("zum Hauptmenü"),
                         {7380, 6345, 1995, 345});

    DatumBezeichnung = colouredLabel(this, QStringLiteral("DatumBezeichnung"),
                                     QStringLiteral("Datum"), BLUE, {7380, 6795, 495, 255});
    Datum = makeControl<QLineEdit>(this, QStringLiteral("Datum"), {7890, 6750, 915, 315});
    Datum->setToolTip(
        QStringLiteral("Der Tag des Flugs (TT.MM.JJJJ): Sonnenzeiten, "
                       "Tageslichtfenster und Variation gelten für ihn"));
    Morgen = makeButton(this, QStringLiteral("Morgen"), QStringLiteral("morgen"),
                        {8820, 6750, 645, 315});
}

void RouteOverviewWindow::loadStep() {
    windows::SharedState& state = registry_.state();
    const QStringList fonts = registry_.printer().fontNames();
    const printout::FontChoice choice = printout::loadFontChoice(
        printout::fontChoicePath(state.dataDirectory), int(fonts.size()), state.filesToKeep,
        printout::defaultFontIndex(fonts, registry_.printer().fixedFontName()));

    printout::resetPrintOptions(state.print);
    platform::placeTopLeft(this);

    Liste1->addItems(fonts);
    if (!fonts.isEmpty()) {
        Liste1->setCurrentRow(choice.fontIndex);
        Bezeichnung3->setText(Liste1->currentItem()->text());
    }
    Liste2->addItems(printout::fontSizes());
    Liste2->setCurrentRow(choice.sizeIndex);

    // The choices the window starts with; the load step has set the
    // matching print settings already.
    Option3->setChecked(true);
    Option2->setChecked(true);
    Option6->setChecked(true);
    Rahmen3->setVisible(printout::timeModeFrameVisible(state.print));
    showPlanDate();
    showAltitude();
}

void RouteOverviewWindow::connectActions() {
    // Keyboard moves in the list choose a font as well as clicks, so the
    // label always names the font that will be printed and saved.
    connect(Liste1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr) {
            Bezeichnung3->setText(item->text());
        }
    });

    using printout::OverviewOption;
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

    // Return and leaving the box take what was typed.
    connect(Flughoehe, &QLineEdit::editingFinished, this, [this] { enterAltitude(); });
    connect(Befehl3, &QPushButton::clicked, this, [this] { saveFontChoice(); });
    connect(Befehl2, &QPushButton::clicked, this, [this] { print(); });
    connect(Winddreieck, &QPushButton::clicked, this, [this] { openWindTriangle(); });
    connect(Befehl1, &QPushButton::clicked, this, [this] { backToMainWindow(); });
    connect(Datum, &QLineEdit::editingFinished, this, [this] { takeTypedDate(); });
    connect(Morgen, &QPushButton::clicked, this,
            [this] { planForDate(registry_.clock().today().addDays(1)); });
}

void RouteOverviewWindow::showPlanDate() {
    Datum->setText(planning::planDateOf(registry_.state().routing, registry_.clock().today())
                       .toString(QStringLiteral("dd.MM.yyyy")));
}

void RouteOverviewWindow::takeTypedDate() {
    const QDate shown = planning::planDateOf(registry_.state().routing, registry_.clock().today());
    if (Datum->text().trimmed() == shown.toString(QStringLiteral("dd.MM.yyyy"))) {
        return;
    }
    if (const std::optional<QDate> date =
            planning::typedPlanDate(Datum->text(), registry_.dialogs())) {
        planForDate(*date);
    } else {
        showPlanDate();
    }
}

void RouteOverviewWindow::planForDate(QDate date) {
    windows::SharedState& state = registry_.state();
    const QDate before = state.routing.planDate;
    state.routing.planDate = date;
    if (plan_) {
        const std::optional<planning::RoutePlan> plan = planning::computeRoute(
            state.routing, state.flight, state.search, registry_.dialogs(), date);
        if (plan) {
            showSummary(*plan);
        } else {
            state.routing.planDate = before;
        }
    }
    showPlanDate();
}

void RouteOverviewWindow::chooseOption(printout::OverviewOption option, bool checked) {
    if (!checked) {
        return;
    }
    windows::SharedState& state = registry_.state();
    const QString timeMode = state.print.timeMode;
    printout::chooseOverviewOption(state.print, option);
    Rahmen3->setVisible(printout::timeModeFrameVisible(state.print));
    // The daylight window of the summary speaks in the chosen time.
    if (plan_ && state.print.timeMode != timeMode) {
        showSummary(*plan_);
    }
}

void RouteOverviewWindow::showAltitude() {
    Flughoehe->setText(QString::number(registry_.state().airspace.settings.altitudeFeet));
}

void RouteOverviewWindow::enterAltitude() {
    const QString typed = Flughoehe->text();
    // The box shows the altitude in force before a message can take the
    // focus away, so that leaving the box again asks nothing.
    showAltitude();
    windows::SharedState& state = registry_.state();
    if (!airspace::enterAltitude(state.airspace.settings, state.dataDirectory, typed,
                                 registry_.dialogs())) {
        return;
    }
    showAltitude();
    if (plan_) {
        showSummary(*plan_);
    }
}

void RouteOverviewWindow::saveFontChoice() {
    printout::saveFontChoiceWithMessage(registry_.dialogs(),
                                        printout::fontChoicePath(registry_.state().dataDirectory),
                                        fontChoice(), registry_.state().filesToKeep);
}

void RouteOverviewWindow::print() {
    if (Liste1->count() == 0) {
        registry_.dialogs().message(printout::noFontMessage(), QStringLiteral("Drucken"),
                                    platform::MB_STOP);
        return;
    }
    std::unique_ptr<platform::PrintJob> job =
        registry_.printer().startJob(QStringLiteral("Flugplan"));
    if (!job) {
        return;
    }
    const QListWidgetItem* size = Liste2->currentItem();
    const double points =
        common::valueOf(size != nullptr ? size->text() : printout::fontSizes().first());
    const windows::SharedState& state = registry_.state();
    printout::printFlightPlan(*job, state.print, state.routing, state.flight, Bezeichnung3->text(),
                              points,
                              planning::planDateOf(state.routing, registry_.clock().today()),
                              airspaceLines(state.routing.results.legCount));
    const platform::PrintOutcome outcome = job->finish();
    if (!outcome.ok) {
        // The window stays open, so that the page can be tried again at once.
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_STOP);
        return;
    }
    // The overview stays open, so that another size can be printed.
    if (!outcome.pdfFile.isEmpty()) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_OK);
    }
}

void RouteOverviewWindow::openWindTriangle() {
    hide();
    if (!registry_.isDefined(windows::WIND_TRIANGLE_WINDOW)) {
        return;
    }
    registry_.showModal(windows::WIND_TRIANGLE_WINDOW);
    // The main window rebuilds the overview when it comes to the front again;
    // without a window manager nothing would bring it there.
    if (registry_.state().windTriangle.returnFromWindTriangle &&
        registry_.isLoaded(windows::MAIN_WINDOW)) {
        registry_.showModeless(windows::MAIN_WINDOW);
    }
}

void RouteOverviewWindow::backToMainWindow() {
    hide();
}

void RouteOverviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // What was typed into "Flughöhe" and not yet taken is let go.
        showAltitude();
        backToMainWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RouteOverviewWindow::closeEvent(QCloseEvent* event) {
    // As Escape: what was typed into "Flughöhe" and not yet taken is let go.
    showAltitude();
    QWidget::closeEvent(event);
}

bool RouteOverviewWindow::event(QEvent* event) {
    // Back from the wind triangle the main window rebuilds the overview; an
    // overview that is brought to the front before that steps aside.
    if (event->type() == QEvent::WindowActivate &&
        registry_.state().windTriangle.returnFromWindTriangle) {
        backToMainWindow();
    }
    return QWidget::event(event);
}

}  // namespace windows
