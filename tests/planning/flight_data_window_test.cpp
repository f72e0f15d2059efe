#include "planning/flight_data_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "airfields/airfield_record.h"
#include "app/window_registry.h"
#include "common/windows1252.h"
#include "output/route_overview_window.h"
#include "planning/record_list_widget.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using planning::FlightDataWindow;

const QString AACHEN = QStringLiteral("Aachen-Merzbrück     5049N 0611E 122Î875 2 08 1 34 ");
const QString BONN = QStringLiteral("Bonn-Hangelar        5046N 0709E 120Î050 2 11 7 34 ");
const QString CELLE = QStringLiteral("Celle-Arloh          5241N 1006E 123Î500 1 08 5 08 ");

QByteArray crlfFile(const QStringList& lines) {
    return common::encodeWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

class FlightDataWindowTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override {
        writeBytes(QStringLiteral("variat.dat"), crlfFile({QStringLiteral(" 2")}));
        QStringList aircraft = {QStringLiteral(" 100"), QStringLiteral(" 12"),
                                QStringLiteral("km/h")};
        for (int entry = 1; entry <= 12; ++entry) {
            aircraft << QStringLiteral(" 0");
        }
        writeBytes(QStringLiteral("flugzeug.dat"), crlfFile(aircraft));
        // Out of order and without the trailer, so that a written file differs.
        writeBytes(QStringLiteral("flughafn.dat"),
                   crlfFile({CELLE, AACHEN, BONN, QStringLiteral("listenende")}));
        writeBytes(
            QStringLiteral("orte.dat"),
            crlfFile({QStringLiteral(" 1"), QStringLiteral("Heimatort            5041N 0812E")}));
        state.dataDirectory = dir();
        registry.define(QStringLiteral("zirkavo1"), &FlightDataWindow::load);
    }

    FlightDataWindow& openWindow() {
        registry.showModeless(QStringLiteral("zirkavo1"));
        auto& window = registry.as<FlightDataWindow>(QStringLiteral("zirkavo1"));
        QApplication::processEvents();
        return window;
    }

    template <class T>
    T* control(FlightDataWindow& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void doubleClickRow(planning::RecordListWidget* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // As a window system delivers it: the second press comes as the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    app::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock{QDate(2025, 7, 15)};
    app::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_F(FlightDataWindowTest, EveryControlExistsOnceUnderItsName) {
    FlightDataWindow& window = openWindow();
    QStringList names = {
        "Rahmen1",       "Bezeichnung1",  "Bezeichnung2",  "Bezeichnung3",  "Bezeichnung4",
        "Bezeichnung5",  "Bezeichnung22", "Bezeichnung23", "Bezeichnung24", "Befehl14",
        "Befehl10",      "Befehl11",      "Befehl12",      "Befehl2",       "Bezeichnung13",
        "List1",         "Bezeichnung14", "List2",         "Bezeichnung12", "Befehl1",
        "Befehl13",      "Befehl6",       "Bezeichnung11", "Bezeichnung6",  "Bezeichnung15",
        "Bezeichnung7",  "Bezeichnung8",  "Bezeichnung9",  "Bezeichnung10", "Befehl4",
        "Bezeichnung16", "Befehl15",      "Befehl5",       "Bezeichnung18", "Bezeichnung19",
        "Befehl3",       "Bild2",         "Befehl8",       "Bezeichnung21", "Bezeichnung20",
        "Figur1",        "Figur2",        "Befehl9",       "Befehl7",       "Bezeichnung17"};
    for (int index = 0; index <= 6; ++index) {
        names << QStringLiteral("route(%1)").arg(index);
    }
    for (int box = 1; box <= 6; ++box) {
        names << QStringLiteral("Kontroll%1").arg(box);
    }
    for (int knots = 0; knots <= 30; knots += 5) {
        names << QStringLiteral("wind(%1)").arg(knots);
    }
    for (const QString& name : names) {
        EXPECT_EQ(window.findChildren<QWidget*>(name).size(), 1) << name.toStdString();
    }
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("wind(3)")), nullptr);

    // The state of a freshly made window.
    EXPECT_TRUE(control<QRadioButton>(window, QStringLiteral("route(0)"))->isChecked());
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("Rahmen1"))->title(),
              QStringLiteral("Hinflugroute"));
    for (int box = 1; box <= 6; ++box) {
        auto* check = control<QCheckBox>(window, QStringLiteral("Kontroll%1").arg(box));
        EXPECT_FALSE(check->isVisible());
        EXPECT_EQ(check->isChecked(), box == 6);
    }
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("Bezeichnung16"))->text(),
              QStringLiteral(" 100"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("Bezeichnung21"))->text(),
              QStringLiteral(" 2"));
    EXPECT_EQ(window.List1->count(), 3);
    EXPECT_EQ(window.List2->count(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Eingabe der Flugdaten      15.07.2025"));
}

TEST_F(FlightDataWindowTest, DoubleClickedAirfieldsFillTheRouteInTurn) {
    FlightDataWindow& window = openWindow();
    for (int row = 0; row < 3; ++row) {
        doubleClickRow(window.List1, row);
    }
    const QStringList sorted = {AACHEN, BONN, CELLE};
    const std::array<QLabel*, 3> labels = {window.Bezeichnung1, window.Bezeichnung2,
                                           window.Bezeichnung3};
    for (int point = 0; point < 3; ++point) {
        EXPECT_EQ(labels[point]->text(), airfields::normalizeRecord(sorted[point]).left(33));
    }
    EXPECT_EQ(window.Bezeichnung4->text(), QStringLiteral("Ziel3"));
    EXPECT_TRUE(window.route[3]->isChecked());
    EXPECT_TRUE(window.Kontroll1->isVisible());
    EXPECT_TRUE(window.Kontroll2->isVisible());
    EXPECT_FALSE(window.Kontroll3->isVisible());
    EXPECT_EQ(state.currentPlaceText, CELLE.left(32));

    // The right mouse button on a point label empties it after the question.
    dialogs.answerYes();
    QTest::mouseClick(window.Bezeichnung2, Qt::RightButton);
    EXPECT_EQ(window.Bezeichnung2->text(), QStringLiteral("Ziel1"));
    EXPECT_FALSE(window.Kontroll1->isVisible());
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

TEST_F(FlightDataWindowTest, WindFlagsAndTheRoseSetTheWind) {
    FlightDataWindow& window = openWindow();
    QTest::mouseClick(window.wind[3], Qt::LeftButton);
    EXPECT_EQ(window.Bezeichnung9->text(), QStringLiteral(" 15"));
    dialogs.answerInput(QStringLiteral("22"));
    QTest::mouseClick(window.Bezeichnung9, Qt::LeftButton);
    EXPECT_EQ(window.Bezeichnung9->text(), QStringLiteral(" 22"));

    // 500 twips right of and above the rose's centre (1500, 2000).
    auto* surface =
        window.findChild<platform::DrawingSurfaceWidget*>(QStringLiteral("zirkavo1_surface"));
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {},
                      QPoint(platform::twips(2000), platform::twips(1500)));
    EXPECT_EQ(window.Bezeichnung15->text(), QStringLiteral(" 45"));
    EXPECT_EQ(state.flight.windRoseDirection, 45);
}

TEST_F(FlightDataWindowTest, TheInfoLineExplainsWhatTheMouseIsOver) {
    FlightDataWindow& window = openWindow();
    const auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(widget, &event);
    };
    enter(window.wind[2]);
    EXPECT_EQ(window.Bezeichnung17->text(),
              QStringLiteral("Durch linkes Anklicken eines dieser Windfähnchen übernehmen Sie die "
                             "Windgeschwindigkeit."));
    enter(window.List2->viewport());
    EXPECT_EQ(window.Bezeichnung17->text(),
              QStringLiteral("Eigene Plätze: Klick links = Auswählen,  Doppelklick links = Als "
                             "Ziel übernehmen, Klick rechts = löschen."));
    // A control without a text of its own leaves the line as it is.
    enter(window.Bezeichnung6);
    EXPECT_TRUE(window.Bezeichnung17->text().startsWith(QStringLiteral("Eigene Plätze")));

    auto* surface =
        window.findChild<platform::DrawingSurfaceWidget*>(QStringLiteral("zirkavo1_surface"));
    ASSERT_NE(surface, nullptr);
    const QPointF outsideRose(platform::twips(6000), platform::twips(4800));
    QMouseEvent move(QEvent::MouseMove, outsideRose, surface->mapToGlobal(outsideRose),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    EXPECT_EQ(window.Bezeichnung17->text(), QStringLiteral("Infozeile"));
}

TEST_F(FlightDataWindowTest, AnAirfieldIsNotLostWithoutTheInformationWindow) {
    FlightDataWindow& window = openWindow();
    window.List1->selectRow(0);
    const QRect rect = window.List1->visualRect(window.List1->model()->index(1, 0));
    QTest::mouseClick(window.List1->viewport(), Qt::RightButton, {}, rect.center());
    // The entry under the mouse is the one taken out, and it comes back.
    EXPECT_EQ(state.currentAirfieldRecord, airfields::normalizeRecord(BONN));
    EXPECT_EQ(window.List1->count(), 3);
    EXPECT_TRUE(state.airfieldList.contains(airfields::normalizeRecord(BONN)));
    EXPECT_EQ(state.keepRecord, 0);
}

TEST_F(FlightDataWindowTest, AHandoverIsTakenWhenTheWindowIsActivated) {
    FlightDataWindow& window = openWindow();
    state.handoverPlaceRecord = QStringLiteral("Heimatort            5041N 0812E");
    state.handoverPending = 1;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QApplication::processEvents();
    EXPECT_EQ(window.Bezeichnung1->text(), state.handoverPlaceRecord);
    EXPECT_EQ(state.handoverPending, 0);
    EXPECT_TRUE(window.route[1]->isChecked());
}

TEST_F(FlightDataWindowTest, ShowAndPrintComputesIntoTheOverview) {
    registry.define(QStringLiteral("zirkavo2"), [](app::WindowRegistry& windows) -> QWidget* {
        return new output::RouteOverviewWindow(windows);
    });
    FlightDataWindow& window = openWindow();
    doubleClickRow(window.List1, 0);
    doubleClickRow(window.List1, 1);
    window.Befehl2->click();
    EXPECT_EQ(state.results.legCount, 1);
    EXPECT_GT(state.results.legDistanceKm[1], 0);
    ASSERT_TRUE(registry.isLoaded(QStringLiteral("zirkavo2")));
    EXPECT_TRUE(registry.window(QStringLiteral("zirkavo2"))->isVisible());
}

// "ENDE" and the frame's close button both write the database and end.
class EndingTest : public FlightDataWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndingTest, TheDatabaseIsWrittenAndTheProgramEnds) {
    FlightDataWindow& window = openWindow();
    if (GetParam()) {
        window.Befehl7->click();
    } else {
        window.close();
    }
    EXPECT_TRUE(registry.ending());
    const QString written = common::decodeWindows1252(readBytes(QStringLiteral("flughafn.dat")));
    const QStringList lines = written.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.at(0), airfields::normalizeRecord(AACHEN));
    EXPECT_EQ(lines.at(2), airfields::normalizeRecord(CELLE));
    EXPECT_EQ(lines.at(3), QStringLiteral("listenende"));
    EXPECT_EQ(lines.at(5), QStringLiteral("Hinweis: Die Daten setzen sich wie folgt zusammen:"));
}

INSTANTIATE_TEST_SUITE_P(ButtonAndFrame, EndingTest, ::testing::Values(true, false));

TEST_F(FlightDataWindowTest, AFailedWriteKeepsTheProgramOpen) {
    FlightDataWindow& window = openWindow();
    state.dataDirectory = dir() + QStringLiteral("/fehlt");
    window.Befehl7->click();
    EXPECT_FALSE(registry.ending());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages().front().text.contains(QStringLiteral("flughafn.dat")));
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
