#include "windows/route_overview_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "airspace/airspace_questions.h"
#include "planning/leg_computation.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "printout/overview_text.h"
#include "routefiles/route_fixtures.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/window_registry.h"

namespace {

using windows::RouteOverviewWindow;

// A print job whose end can be told how it went: a PDF instead of a
// printer, or a printer that failed.
class OutcomePrintJob : public support::KeptPrintJob {
  public:
    explicit OutcomePrintJob(platform::PrintOutcome outcome) : outcome_(std::move(outcome)) {}
    platform::PrintOutcome finish() override {
        // The pages are kept all the same; the outcome is the one told.
        static_cast<void>(support::KeptPrintJob::finish());
        return outcome_;
    }

  private:
    platform::PrintOutcome outcome_;
};

// What the window gets from the printer; the printer keeps the job itself,
// so its pages can be looked at after the window let go of it.
class JobHandle : public platform::PrintJob {
  public:
    explicit JobHandle(OutcomePrintJob& job) : job_(job) {}
    platform::Canvas& page() override { return job_.page(); }
    void newPage() override { job_.newPage(); }
    platform::PrintOutcome finish() override { return job_.finish(); }

  private:
    OutcomePrintJob& job_;
};

class OutcomePrinter : public platform::Printer {
  public:
    QStringList fonts = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                         QStringLiteral("Times New Roman")};
    platform::PrintOutcome outcome;
    std::vector<std::unique_ptr<OutcomePrintJob>> jobs;

    QStringList fontNames() const override { return fonts; }
    std::unique_ptr<platform::PrintJob> startJob(const QString&) override {
        jobs.push_back(std::make_unique<OutcomePrintJob>(outcome));
        return std::make_unique<JobHandle>(*jobs.back());
    }
};

// Stands in for the wind triangle: shown modal, it leaves at once the way
// its "zurück" does.
class LeavingWindow : public QWidget {
  public:
    LeavingWindow(windows::SharedState& state, int& showings)
        : state_(state), showings_(showings) {}

  protected:
    void showEvent(QShowEvent*) override {
        ++showings_;
        QTimer::singleShot(0, this, [this] {
            hide();
            state_.windTriangle.returnFromWindTriangle = 1;
        });
    }

  private:
    windows::SharedState& state_;
    int& showings_;
};

class RouteOverviewWindowTest : public support::TempDirectoryTest {
  protected:
    RouteOverviewWindowTest() { state.dataDirectory = dir(); }

    // A run of the program: the registry with the overview in it. A later
    // run is a fresh registry on the same directory.
    void startRun() {
        registry.reset();
        registry = std::make_unique<windows::WindowRegistry>(state, dialogs, printer, clock);
        registry->define(QStringLiteral("zirkavo2"), [](windows::WindowRegistry& windows) {
            return new RouteOverviewWindow(windows);
        });
    }

    RouteOverviewWindow& overview() {
        if (!registry) {
            startRun();
        }
        return registry->as<RouteOverviewWindow>(QStringLiteral("zirkavo2"));
    }

    template <class T>
    T* control(const char* name) {
        T* found = overview().findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QListWidget* fontList() { return control<QListWidget>("Liste1"); }
    QListWidget* sizeList() { return control<QListWidget>("Liste2"); }
    QAbstractButton* button(const char* name) { return control<QAbstractButton>(name); }
    QString chosenFont() { return control<QLabel>("Bezeichnung3")->text(); }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    OutcomePrinter printer;
    support::FixedClock clock{QDate(2025, 7, 15)};
    std::unique_ptr<windows::WindowRegistry> registry;
};

// Captions, places and colours are held to the window catalogue's table.
TEST_F(RouteOverviewWindowTest, LineAndFramesLieAsTheColumnNeedsThem) {
    RouteOverviewWindow& window = overview();
    EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("Linie1")).size(), 1);
    EXPECT_EQ(control<QWidget>("Linie1")->geometry().left(), platform::twips(7335));

    // The frames nest as the options belong together.
    EXPECT_EQ(control<QRadioButton>("Option6")->parentWidget(), control<QGroupBox>("Rahmen3"));
    EXPECT_EQ(control<QGroupBox>("Rahmen3")->parentWidget(), control<QGroupBox>("Rahmen1"));
    EXPECT_EQ(control<QRadioButton>("Option4")->parentWidget(), control<QGroupBox>("Rahmen2"));
}

TEST_F(RouteOverviewWindowTest, LoadStepFillsTheListsAndSetsThePrintOptions) {
    state.print.printSize = QStringLiteral("Zusatz");
    state.print.printLanguage = QStringLiteral("deutsch");
    overview();

    EXPECT_EQ(state.print.printSize, QStringLiteral("Klein"));
    EXPECT_EQ(state.print.printLanguage, QStringLiteral("englisch"));
    ASSERT_EQ(fontList()->count(), printer.fonts.size());
    for (int i = 0; i < printer.fonts.size(); ++i) {
        EXPECT_EQ(fontList()->item(i)->text(), printer.fonts[i]);
    }
    // Without "schrift.dat" the first entries are chosen.
    EXPECT_EQ(fontList()->currentRow(), 0);
    EXPECT_EQ(chosenFont(), QStringLiteral("Arial"));
    ASSERT_EQ(sizeList()->count(), 5);
    EXPECT_EQ(sizeList()->item(0)->text(), QStringLiteral("8"));
    EXPECT_EQ(sizeList()->item(4)->text(), QStringLiteral("12"));
    EXPECT_EQ(sizeList()->currentRow(), 0);

    EXPECT_TRUE(button("Option3")->isChecked());
    EXPECT_TRUE(button("Option2")->isChecked());
    EXPECT_TRUE(button("Option6")->isChecked());
    EXPECT_TRUE(control<QGroupBox>("Rahmen3")->isHidden());

    fontList()->setCurrentRow(2);
    EXPECT_EQ(chosenFont(), QStringLiteral("Times New Roman"));
}

TEST_F(RouteOverviewWindowTest, OptionsOfDifferentFramesDoNotInfluenceEachOther) {
    state.print.timeMode = QStringLiteral("UTC");
    overview();

    button("Option4")->click();  // "Deutsch"
    EXPECT_TRUE(button("Option4")->isChecked());
    EXPECT_FALSE(button("Option3")->isChecked());
    EXPECT_TRUE(button("Option2")->isChecked());
    EXPECT_EQ(state.print.printLanguage, QStringLiteral("deutsch"));
    EXPECT_EQ(state.print.printSize, QStringLiteral("Klein"));

    button("Option5")->click();  // "Groß mit Zusatzinfo"
    button("Option7")->click();  // "Lokal"
    EXPECT_TRUE(button("Option5")->isChecked());
    EXPECT_TRUE(button("Option4")->isChecked());
    EXPECT_EQ(state.print.timeMode, QStringLiteral("lokal"));
    EXPECT_EQ(state.print.printSize, QStringLiteral("Zusatz"));

    button("Option3")->click();  // "Engl."
    EXPECT_EQ(state.print.printLanguage, QStringLiteral("englisch"));
    EXPECT_TRUE(button("Option7")->isChecked());
    EXPECT_TRUE(button("Option5")->isChecked());
}

// The arrow keys choose a size and stay among the sizes, however the
// frame of the times lies inside their frame.
TEST_F(RouteOverviewWindowTest, TheArrowKeysChooseAPrintSize) {
    QWidget& window = overview();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QAbstractButton* small = button("Option2");
    small->setFocus();
    ASSERT_TRUE(small->isChecked());
    const struct {
        Qt::Key key;
        const char* checked;
        const char* printSize;
    } steps[] = {
        {Qt::Key_Down, "Option1", "Gross"},
        {Qt::Key_Down, "Option5", "Zusatz"},
        {Qt::Key_Up, "Option1", "Gross"},
        {Qt::Key_Up, "Option2", "Klein"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_TRUE(button(step.checked)->isChecked()) << step.checked;
        EXPECT_TRUE(button(step.checked)->hasFocus()) << step.checked;
        EXPECT_EQ(state.print.printSize, QString::fromUtf8(step.printSize)) << step.checked;
    }
}

TEST_F(RouteOverviewWindowTest, TimeModeFrameOnlyWithTheAirfieldInformation) {
    auto* timeFrame = control<QGroupBox>("Rahmen3");
    const struct {
        const char* option;
        const char* printSize;
        bool frameShown;
    } steps[] = {
        {"Option5", "Zusatz", true},
        {"Option1", "Gross", false},
        {"Option5", "Zusatz", true},
        {"Option2", "Klein", false},
    };
    for (const auto& step : steps) {
        button(step.option)->click();
        EXPECT_EQ(state.print.printSize, QString::fromUtf8(step.printSize)) << step.option;
        EXPECT_EQ(!timeFrame->isHidden(), step.frameShown) << step.option;
    }
}

TEST_F(RouteOverviewWindowTest, ShowingAgainKeepsListsAndChoices) {
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    fontList()->setCurrentRow(1);
    button("Option4")->click();  // "Deutsch"
    button("Option1")->click();  // "Groß"
    button("Befehl1")->click();  // "zum Hauptmenü"
    EXPECT_FALSE(overview().isVisible());

    registry->showModeless(QStringLiteral("zirkavo2"));
    EXPECT_TRUE(overview().isVisible());
    EXPECT_EQ(fontList()->count(), printer.fonts.size());
    EXPECT_EQ(sizeList()->count(), 5);
    EXPECT_EQ(fontList()->currentRow(), 1);
    EXPECT_EQ(chosenFont(), QStringLiteral("Courier New"));
    EXPECT_TRUE(button("Option4")->isChecked());
    EXPECT_TRUE(button("Option1")->isChecked());
    EXPECT_EQ(state.print.printLanguage, QStringLiteral("deutsch"));
    EXPECT_EQ(state.print.printSize, QStringLiteral("Gross"));
}

TEST_F(RouteOverviewWindowTest, EscapeGoesBackToTheMainWindowKeepingTheChoices) {
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    button("Option4")->click();  // "Deutsch"
    QTest::keyClick(&overview(), Qt::Key_Escape);
    EXPECT_FALSE(overview().isVisible());
    EXPECT_TRUE(registry->isLoaded(QStringLiteral("zirkavo2"))) << "hidden, not thrown away";
    registry->showModeless(QStringLiteral("zirkavo2"));
    EXPECT_TRUE(button("Option4")->isChecked());
}

TEST_F(RouteOverviewWindowTest, SavedFontChoiceIsPreselectedInALaterRun) {
    fontList()->setCurrentRow(2);
    sizeList()->setCurrentRow(3);
    button("Befehl3")->click();  // "Schriftart speichern"

    EXPECT_EQ(readBytes(QStringLiteral("schrift.dat")), QByteArray(" 2 \r\n 3 \r\n"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Speichern"));

    startRun();
    EXPECT_EQ(fontList()->currentRow(), 2);
    EXPECT_EQ(chosenFont(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(sizeList()->currentRow(), 3);
}

TEST_F(RouteOverviewWindowTest, SavedPositionBeyondThePrinterFontsFallsBackToTheFirst) {
    writeBytes(QStringLiteral("schrift.dat"), " 7 \r\n 4 \r\n");
    EXPECT_EQ(fontList()->currentRow(), 0);
    EXPECT_EQ(chosenFont(), QStringLiteral("Arial"));
    EXPECT_EQ(sizeList()->currentRow(), 4);
}

TEST_F(RouteOverviewWindowTest, PrintsWithTheChosenFontAndStaysOpen) {
    state.routing.results.legCount = 1;
    state.routing.results.legFrom[1] = QStringLiteral("Aachen-Merzbrueck   ");
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    fontList()->setCurrentRow(1);
    sizeList()->setCurrentRow(2);
    button("Befehl2")->click();  // "Drucken"

    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_TRUE(printer.jobs[0]->finished());
    const support::CanvasOperation* title = printer.jobs[0]->pageAt(0).findText("True Course");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontFamily, QStringLiteral("Courier New"));
    EXPECT_EQ(title->fontPoints, 10);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(overview().isVisible()) << "open for another size";
    EXPECT_TRUE(printer.jobs[0]->pageAt(0).hasText(QStringLiteral("Flugplan für den 15.07.2025")));
}

TEST_F(RouteOverviewWindowTest, TellsWhereThePageWentOrWhyItFailed) {
    const struct {
        platform::PrintOutcome outcome;
        int style;
        bool staysOpen;
    } cases[] = {
        {{true, QStringLiteral("flugplan-2025-07-15-120000.pdf"),
          QStringLiteral("Kein Drucker gefunden. Die Seite wurde in die Datei "
                         "\"flugplan-2025-07-15-120000.pdf\" geschrieben.")},
         platform::MB_OK,
         true},
        {{false, QString(), QStringLiteral("Der Drucker \"Büro\" konnte nicht drucken.")},
         platform::MB_STOP,
         true},
    };
    startRun();
    for (const auto& example : cases) {
        printer.outcome = example.outcome;
        registry->showModeless(QStringLiteral("zirkavo2"));
        const size_t before = dialogs.messages().size();
        button("Befehl2")->click();  // "Drucken"
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        const support::ShownMessage& shown = dialogs.messages().back();
        EXPECT_EQ(shown.text, example.outcome.message);
        EXPECT_EQ(shown.title, QStringLiteral("Drucken"));
        EXPECT_EQ(shown.style, example.style);
        EXPECT_EQ(overview().isVisible(), example.staysOpen);
    }
}

TEST_F(RouteOverviewWindowTest, WindTriangleIsShownModalInsteadOfTheOverview) {
    int showings = 0;
    startRun();
    registry->define(QStringLiteral("Form5"), [this, &showings](windows::WindowRegistry&) {
        return new LeavingWindow(state, showings);
    });
    registry->define(QStringLiteral("zirkavo1"),
                     [](windows::WindowRegistry&) { return new QWidget; });
    registry->showModeless(QStringLiteral("zirkavo1"));
    registry->showModeless(QStringLiteral("zirkavo2"));
    button("Winddreieck")->click();

    EXPECT_EQ(showings, 1);
    EXPECT_EQ(state.windTriangle.returnFromWindTriangle, 1);
    EXPECT_FALSE(registry->window(QStringLiteral("Form5"))->isVisible());
    EXPECT_FALSE(overview().isVisible());
    // The main window is brought forward to take the return over.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), registry->window(QStringLiteral("zirkavo1")));
}

TEST_F(RouteOverviewWindowTest, WindTriangleNotThereOnlyHides) {
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    button("Winddreieck")->click();
    EXPECT_FALSE(overview().isVisible());
    EXPECT_EQ(state.windTriangle.returnFromWindTriangle, 0);
}

TEST_F(RouteOverviewWindowTest, ActivatedAfterTheWindTriangleStepsAside) {
    startRun();
    for (const int flag : {0, 1}) {
        registry->showModeless(QStringLiteral("zirkavo2"));
        state.windTriangle.returnFromWindTriangle = flag;
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&overview(), &activation);
        EXPECT_EQ(overview().isVisible(), flag == 0) << flag;
        // Taking the flag back is the main window's part.
        EXPECT_EQ(state.windTriangle.returnFromWindTriangle, flag);
    }
}

TEST_F(RouteOverviewWindowTest, SummaryOfSixLegsFitsOnTheSurface) {
    planning::RoutePlan plan;
    plan.legCount = 6;
    for (int k = 1; k <= 6; ++k) {
        plan.legs[k].from = QStringLiteral("Mönchengladbach-Nord");
        plan.legs[k].to = QStringLiteral("Großenhain-Flugplatz");
        plan.legs[k].fuelLitres = 12.3;
    }
    plan.landingCount = 6;
    planning::DaylightWindow daylight;
    daylight.date = QDate(2027, 6, 21);
    daylight.startName = plan.legs[1].from;
    daylight.destinationName = plan.legs[6].to;
    daylight.earliestStart = 3 * 60;
    daylight.latestLanding = 20 * 60;
    plan.daylight = daylight;
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    RouteOverviewWindow& window = overview();
    window.summaryCanvas().clear();
    printout::writeRouteSummary(window.summaryCanvas(), plan, QStringLiteral("UTC"));

    const auto* surface = window.findChild<platform::DrawingSurfaceWidget*>();
    ASSERT_NE(surface, nullptr);
    EXPECT_LE(window.summaryCanvas().currentY(), platform::pixelsToTwips(surface->height()));
    // The surface ends at Linie1.
    EXPECT_LE(surface->mapTo(&window, QPoint(surface->width(), 0)).x(),
              control<QWidget>("Linie1")->geometry().left());
}

// "Datum" starts at today; a typed day or "morgen" computes the plan for
// that day (sun, daylight window, "auto" variation), which the printout
// names; a day that is no date, or that the model cannot give a variation
// for, changes nothing.
TEST_F(RouteOverviewWindowTest, TheChosenDateDrivesThePlanAndThePrintout) {
    state.routing.route.pointText[1] = QStringLiteral("Südfeld              4800N 0900E");
    state.routing.route.pointText[2] = QStringLiteral("Nordfeld             4900N 0900E");
    state.flight.variationText = QStringLiteral("auto");
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    auto* date = control<QLineEdit>("Datum");
    EXPECT_EQ(date->text(), QStringLiteral("15.07.2025"));
    std::optional<planning::RoutePlan> plan =
        planning::computeRoute(state.routing, state.flight, state.search, dialogs,
                               planning::planDateOf(state.routing, clock.today()));
    ASSERT_TRUE(plan);
    overview().showSummary(*plan);
    const std::optional<int> earliest = state.routing.results.daylight->earliestStart;

    button("Morgen")->click();
    EXPECT_EQ(date->text(), QStringLiteral("16.07.2025"));
    EXPECT_EQ(state.routing.planDate, QDate(2025, 7, 16));
    ASSERT_TRUE(state.routing.results.daylight);
    EXPECT_EQ(state.routing.results.daylight->date, QDate(2025, 7, 16));
    EXPECT_NE(state.routing.results.daylight->earliestStart, earliest);

    struct Case {
        const char* typed;
        const char* shown;  // afterwards
        bool refused;
    };
    const Case cases[] = {
        {"21.12.2025", "21.12.2025", false},
        {"1.2.2026", "01.02.2026", false},
        {"31.02.2026", "01.02.2026", true},
        {"morgen", "01.02.2026", true},
        // "auto" has no variation for 2031.
        {"01.06.2031", "01.02.2026", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t before = dialogs.messages().size();
        date->setText(QString::fromLatin1(c.typed));
        emit date->editingFinished();
        EXPECT_EQ(date->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(state.routing.results.daylight->date,
                  QDate::fromString(QString::fromLatin1(c.shown), QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(dialogs.messages().size(), before + (c.refused ? 1 : 0));
    }
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Datum"));

    button("Befehl2")->click();  // "Drucken"
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_TRUE(printer.jobs[0]->pageAt(0).hasText(QStringLiteral("Flugplan für den 01.02.2026")));
}

TEST_F(RouteOverviewWindowTest, AFixedPitchFontIsChosenUntilAnotherIsSaved) {
    printer.fonts = {QStringLiteral("Bitstream Charter"), QStringLiteral("DejaVu Sans Mono"),
                     QStringLiteral("Liberation Mono")};
    EXPECT_EQ(fontList()->currentRow(), 2);
    EXPECT_EQ(chosenFont(), QStringLiteral("Liberation Mono"));
}

TEST_F(RouteOverviewWindowTest, WithoutAnyFontNothingIsPrintedAndTheMessageSaysWhy) {
    printer.fonts.clear();
    startRun();
    registry->showModeless(QStringLiteral("zirkavo2"));
    button("Befehl2")->click();  // "Drucken"
    EXPECT_TRUE(printer.jobs.empty());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, printout::noFontMessage());
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    EXPECT_TRUE(overview().isVisible());
}

// The overview of one leg from Egelsbach to Anspach, which passes the
// Frankfurt control zone of the fixture's airspace file when there is one.
class OverviewAirspaceTest : public RouteOverviewWindowTest {
  protected:
    void withAirspaceFile() {
        ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("luftraum")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/airspace/rhein_main.txt"),
                                path(QStringLiteral("luftraum/rhein_main.txt"))));
    }

    // What START reads, then the summary of the leg.
    void showLeg() {
        static_cast<void>(airspace::loadAirspace(state.airspace, dir()));
        fixtures::setPoint(state.routing.route, 1, fixtures::EGELSBACH, true);
        fixtures::setPoint(state.routing.route, 2, fixtures::ANSPACH, true);
        state.routing.results.legCount = 1;
        plan.legCount = 1;
        plan.legs[1].from = fixtures::EGELSBACH.left(33);
        plan.legs[1].to = fixtures::ANSPACH.left(33);
        startRun();
        registry->showModeless(QStringLiteral("zirkavo2"));
        overview().showSummary(plan);
    }

    QStringList block() const {
        return registry->as<RouteOverviewWindow>(QStringLiteral("zirkavo2")).shownAirspaceLines();
    }

    void type(const QString& text) {
        auto* box = control<QLineEdit>("Flughoehe");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    planning::RoutePlan plan;
};

TEST_F(OverviewAirspaceTest, TheBlockStandsBelowThePlanOnlyWithAnAirspaceFile) {
    showLeg();
    EXPECT_TRUE(block().isEmpty()) << "no folder, no block";
    EXPECT_EQ(control<QLineEdit>("Flughoehe")->text(), QStringLiteral("2500"));

    withAirspaceFile();
    showLeg();
    ASSERT_GE(block().size(), 3);
    EXPECT_EQ(block()[0], QStringLiteral("Lufträume auf der Strecke (Flughöhe 2500 ft MSL):"));
    EXPECT_EQ(block()[1], QStringLiteral("Strecke 1 Egelsbach – Anspach:"));
    EXPECT_TRUE(block().join(QLatin1Char('\n')).contains(QStringLiteral("CTR Frankfurt/Main")))
        << block().join(QLatin1Char('\n')).toStdString();
    // The surface holds it all, to be scrolled to.
    const auto* surface = overview().findChild<platform::DrawingSurfaceWidget*>();
    ASSERT_NE(surface, nullptr);
    EXPECT_LE(overview().summaryCanvas().currentY(), platform::pixelsToTwips(surface->height()));

    // The printed plan carries the same block.
    button("Befehl2")->click();  // "Drucken"
    ASSERT_EQ(printer.jobs.size(), 1u);
    QString printed;
    for (int page = 0; page < printer.jobs[0]->pageCount(); ++page) {
        printed += printer.jobs[0]->pageAt(page).textLines().join(QLatin1Char('\n'));
    }
    EXPECT_TRUE(printed.contains(QStringLiteral("CTR Frankfurt/Main"))) << printed.toStdString();
}

TEST_F(OverviewAirspaceTest, TheAltitudeIsCheckedKeptAndTheBlockComputedAgain) {
    withAirspaceFile();
    showLeg();
    for (const char* bad : {"hoch", "-500", "25000", "2500.5", ""}) {
        const size_t before = dialogs.messages().size();
        type(QString::fromUtf8(bad));
        ASSERT_EQ(dialogs.messages().size(), before + 1) << bad;
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Flughöhe"));
        EXPECT_TRUE(dialogs.messages().back().text.contains(
            QStringLiteral("keine ganze Zahl von 0 bis 20000 ft MSL")))
            << bad;
        EXPECT_EQ(control<QLineEdit>("Flughoehe")->text(), QStringLiteral("2500")) << bad;
        EXPECT_EQ(state.airspace.settings.altitudeFeet, 2500) << bad;
        EXPECT_FALSE(exists(QStringLiteral("einstellungen.ini"))) << bad;
    }

    writeBytes(QStringLiteral("einstellungen.ini"), "Fusszeile=Verein\r\nFlughoehe=2500\r\n");
    const size_t before = dialogs.messages().size();
    type(QStringLiteral("4000"));
    EXPECT_EQ(dialogs.messages().size(), before);
    EXPECT_EQ(state.airspace.settings.altitudeFeet, 4000);
    EXPECT_EQ(readBytes(QStringLiteral("einstellungen.ini")),
              QByteArray("Fusszeile=Verein\r\nFlughoehe=4000\r\n"));
    ASSERT_FALSE(block().isEmpty());
    EXPECT_EQ(block()[0], QStringLiteral("Lufträume auf der Strecke (Flughöhe 4000 ft MSL):"));
    // At 4000 ft the flight passes over the control zone up to 1500 ft.
    EXPECT_TRUE(block().join(QLatin1Char('\n')).contains(QStringLiteral("darüber")));

    // Escape and the close button let go of what was typed and not taken.
    for (const bool escape : {true, false}) {
        auto* box = control<QLineEdit>("Flughoehe");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("9000"));
        if (escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            overview().close();
        }
        EXPECT_FALSE(overview().isVisible()) << escape;
        EXPECT_EQ(box->text(), QStringLiteral("4000")) << escape;
        EXPECT_EQ(state.airspace.settings.altitudeFeet, 4000) << escape;
        registry->showModeless(QStringLiteral("zirkavo2"));
    }
    EXPECT_EQ(readBytes(QStringLiteral("einstellungen.ini")),
              QByteArray("Fusszeile=Verein\r\nFlughoehe=4000\r\n"));

    // A later run reads the altitude back.
    static_cast<void>(airspace::loadAirspace(state.airspace, dir()));
    EXPECT_EQ(state.airspace.settings.altitudeFeet, 4000);
}

}  // namespace
