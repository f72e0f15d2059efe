#include "windows/wind_triangle_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QTimer>
#include "app/window_catalogue.h"
#include "common/windows1252.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/flight_data_window.h"
#include "windows/record_list_view.h"
#include "windows/window_registry.h"

namespace {

using windows::WindTriangleWindow;

// Three legs with a wind from the south-west; no course lies on an axis.
planning::RouteResults threeLegs() {
    planning::RouteResults results;
    results.legCount = 3;
    const QString points[] = {QStringLiteral("Aachen-Merzbrück     5047N 0611E"),
                              QStringLiteral("Bonn-Hangelar        5046N 0711E"),
                              QStringLiteral("Koblenz-Winningen    5019N 0729E"),
                              QStringLiteral("Mainz-Finthen        4958N 0809E")};
    const int courses[] = {30, 120, 250};
    for (int leg = 1; leg <= 3; ++leg) {
        results.legFrom[leg] = points[leg - 1];
        results.legTo[leg] = points[leg];
        results.legTrueCourse[leg] = courses[leg - 1];
        results.legTrueHeading[leg] = courses[leg - 1] - 5;
        results.legGroundSpeedKmh[leg] = 110;
    }
    results.trueAirspeedKmh = 100;
    results.windSpeedKmh = 20;
    results.windToDirection = 45;
    return results;
}

class WindTriangleWindowTest : public ::testing::Test {
  protected:
    WindTriangleWindowTest() {
        app::registerWindows(registry);
        state.routing.results = threeLegs();
    }

    WindTriangleWindow& form5() { return registry.as<WindTriangleWindow>(QStringLiteral("Form5")); }
    QRadioButton* option(int leg) {
        return form5().findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(leg));
    }
    QLabel* label(int k) {
        return form5().findChild<QLabel*>(QStringLiteral("Bezeichnung%1").arg(k));
    }
    QPushButton* button(const char* name) {
        return form5().findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Red pixels inside the rose; the legend's red texts lie outside it.
    int redInTheRose() {
        const auto* surface = form5().findChild<platform::DrawingSurfaceWidget*>();
        const QImage& image = surface->image();
        const int edge = platform::twips(6600);
        int red = 0;
        for (int y = 0; y < edge; ++y) {
            for (int x = 0; x < edge; ++x) {
                red += image.pixelColor(x, y) == QColor(128, 0, 0) ? 1 : 0;
            }
        }
        return red;
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeepingPrinter printer;
    support::FixedClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_F(WindTriangleWindowTest, OffersTheLegsOfTheLastComputationWithNoneChosen) {
    registry.showModeless(QStringLiteral("Form5"));
    for (int leg = 1; leg <= 6; ++leg) {
        EXPECT_EQ(option(leg)->isVisible(), leg <= 3) << leg;
        EXPECT_FALSE(option(leg)->isChecked()) << leg;
    }
    EXPECT_EQ(label(1)->text(), QStringLiteral("Aachen-Merzbrück    "));
    EXPECT_EQ(label(6)->text(), QStringLiteral("Mainz-Finthen       "));
    option(2)->click();
    EXPECT_EQ(form5().selectedLeg(), 2);
    button("Befehl1")->click();  // "zurück"

    // A shorter route computed later: the labels of the longer one go.
    state.routing.results.legCount = 2;
    registry.showModeless(QStringLiteral("Form5"));
    EXPECT_EQ(form5().selectedLeg(), 0) << "no leg is chosen when the window is shown";
    EXPECT_FALSE(option(3)->isVisible());
    for (int k = 5; k <= 12; ++k) {
        EXPECT_TRUE(label(k)->text().isEmpty()) << k;
    }
    EXPECT_EQ(label(4)->text(), QStringLiteral("Koblenz-Winningen   "));
}

TEST_F(WindTriangleWindowTest, LegsOverlayUntilTheSurfaceIsWiped) {
    registry.showModeless(QStringLiteral("Form5"));
    EXPECT_EQ(redInTheRose(), 0);
    // On the round button itself: the caption may end before the middle.
    const QPoint onButton(6, option(1)->height() / 2);
    QTest::mouseClick(option(1), Qt::LeftButton, {}, onButton);
    const int one = redInTheRose();
    EXPECT_GT(one, 100);
    QTest::mouseClick(option(2), Qt::LeftButton, {}, onButton);
    EXPECT_GT(redInTheRose(), one + 100) << "the first triangle stays";

    button("Befehl2")->click();  // "Sauber wischen"
    EXPECT_EQ(redInTheRose(), 0);
    EXPECT_EQ(form5().selectedLeg(), 0);
    // The base picture is back: the rose's circle crosses the top axis.
    const auto* surface = form5().findChild<platform::DrawingSurfaceWidget*>();
    EXPECT_EQ(surface->image().pixelColor(platform::twips(3500), platform::twips(500)),
              QColor(Qt::black));
}

TEST_F(WindTriangleWindowTest, PrintsTheChosenLegOnly) {
    registry.showModeless(QStringLiteral("Form5"));
    button("Befehl3")->click();  // "Drucken"
    EXPECT_TRUE(printer.jobs.empty()) << "no leg chosen, nothing printed";

    option(2)->click();
    button("Befehl3")->click();  // "Drucken"
    ASSERT_EQ(printer.jobs.size(), 1u);
    const support::KeptPrintJob& job = *printer.jobs.front();
    EXPECT_TRUE(job.finished());
    EXPECT_EQ(job.pageCount(), 1);
    const support::RecordingCanvas& page = job.pageAt(0);
    EXPECT_TRUE(page.hasText(QStringLiteral("Bonn-Hangelar       ")));
    EXPECT_TRUE(page.hasText(QStringLiteral("Koblenz-Winningen   ")));
    EXPECT_TRUE(page.hasText(QStringLiteral("TC  = 120 Grad")));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(form5().isVisible());
}

TEST_F(WindTriangleWindowTest, EveryActivationLetsGoOfStreckeOne) {
    registry.showModeless(QStringLiteral("Form5"));
    const auto activate = [&] {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&form5(), &activation);
    };
    // The window comes back after the print message: a second "Drucken"
    // prints nothing until a leg is chosen again.
    option(1)->click();
    button("Befehl3")->click();  // "Drucken"
    activate();
    EXPECT_EQ(form5().selectedLeg(), 0);
    EXPECT_FALSE(option(1)->isChecked());
    button("Befehl3")->click();  // "Drucken"
    EXPECT_EQ(printer.jobs.size(), 1u);
    // Only "Strecke 1" is let go; another chosen leg stays chosen.
    option(3)->click();
    activate();
    EXPECT_EQ(form5().selectedLeg(), 3);
}

TEST_F(WindTriangleWindowTest, BackCloseAndEscapeLeaveForTheOverview) {
    const auto leaveBy = [this](int way) {
        switch (way) {
            case 0:
                button("Befehl1")->click();  // "zurück"
                break;
            case 1:
                form5().close();
                break;
            default:
                QTest::keyClick(&form5(), Qt::Key_Escape);
        }
    };
    for (int way = 0; way < 3; ++way) {
        state.windTriangle.returnFromWindTriangle = false;
        registry.showModeless(QStringLiteral("Form5"));
        leaveBy(way);
        EXPECT_FALSE(form5().isVisible()) << way;
        EXPECT_TRUE(state.windTriangle.returnFromWindTriangle) << way;
    }
}

// The whole road: main window, overview, wind triangle and back.
class WindTriangleRoundTripTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override {
        const auto file = [this](const char* name, const QStringList& lines) {
            writeBytes(QString::fromLatin1(name),
                       common::encodeWindows1252(lines.join(QStringLiteral("\r\n")) +
                                                 QStringLiteral("\r\n")));
        };
        file("variat.dat", {QStringLiteral(" 0")});
        QStringList aircraft = {QStringLiteral(" 100"), QStringLiteral(" 12"),
                                QStringLiteral("km/h")};
        for (int entry = 1; entry <= 12; ++entry) {
            aircraft << QStringLiteral(" 0");
        }
        file("flugzeug.dat", aircraft);
        file("flughafn.dat", {QStringLiteral("Aachen-Merzbrück     5049N 0611E 122Î875 2 08 1 34 "),
                              QStringLiteral("Bonn-Hangelar        5046N 0709E 120Î050 2 11 7 34 "),
                              QStringLiteral("listenende")});
        file("orte.dat", {QStringLiteral(" 0")});
        state.dataDirectory = dir();
        app::registerWindows(registry);
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeepingPrinter printer;
    support::FixedClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_F(WindTriangleRoundTripTest, BackFromTheTriangleToAFreshOverview) {
    registry.showModeless(QStringLiteral("zirkavo1"));
    auto& main = registry.as<windows::FlightDataWindow>(QStringLiteral("zirkavo1"));
    for (int row : {0, 1}) {
        const QRect rect =
            main.airfieldList()->visualRect(main.airfieldList()->model()->index(row, 0));
        // As a window system delivers it: the second press comes as the double click.
        QTest::mouseClick(main.airfieldList()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(main.airfieldList()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(main.airfieldList()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    main.showButton()->click();
    ASSERT_EQ(state.routing.results.legCount, 1);
    QWidget* overview = registry.window(QStringLiteral("zirkavo2"));
    ASSERT_TRUE(overview->isVisible());

    bool shownModal = false;
    QTimer::singleShot(0, [&] {
        auto& form5 = registry.as<WindTriangleWindow>(QStringLiteral("Form5"));
        shownModal = form5.isVisible() && form5.isModal() && !overview->isVisible();
        form5.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->click();  // "Strecke 1"
        form5.findChild<QPushButton*>(QStringLiteral("Befehl1"))->click();      // "zurück"
    });
    // The wind changes meanwhile, so that the rebuilt overview shows.
    state.flight.windSpeedText = QStringLiteral(" 10");
    overview->findChild<QPushButton*>(QStringLiteral("Winddreieck"))->click();
    EXPECT_TRUE(shownModal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.windTriangle.returnFromWindTriangle; }, 2000));
    EXPECT_TRUE(overview->isVisible());
    EXPECT_FALSE(registry.window(QStringLiteral("Form5"))->isVisible());
    EXPECT_NEAR(state.routing.results.windSpeedKts, 10, 1e-9);
}

}  // namespace
