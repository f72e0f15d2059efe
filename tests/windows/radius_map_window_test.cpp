#include "windows/radius_map_window.h"

#include <gtest/gtest.h>

#include "platform/qt/drawing_surface_widget.h"

#include "platform/qt/twips.h"

#include <QToolTip>

#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRectF>
#include <QTest>

#include "airspace/airspace_questions.h"
#include "common/geo.h"
#include "common/windows1252.h"
#include "platform/qt/qt_printer.h"
#include "search/radius_map.h"
#include "search/search_data.h"
#include "search/search_fixture.h"
#include "support/fixed_clock.h"
#include "support/map_checks.h"
#include "support/recording_canvas.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace {

using windows::RadiusMapWindow;

const QString DEFAULT_DATA = QStringLiteral(ZIRKAVO_SOURCE_DIR "/data");

class RadiusMapWindowTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override {
        state.search.searchRadiusKm = 50;
        printer = std::make_unique<platform::QtPrinter>(dir());
        registry = std::make_unique<windows::WindowRegistry>(state, dialogs, *printer, clock);
        registry->define(windows::MAP_WINDOW, [](windows::WindowRegistry& windows) -> QWidget* {
            return new RadiusMapWindow(windows);
        });
    }

    RadiusMapWindow& mapAround(const QString& centre, const QString& directory) {
        state.dataDirectory = directory;
        registry->showModeless(windows::MAP_WINDOW);
        auto& map = registry->as<RadiusMapWindow>(windows::MAP_WINDOW);
        map.showFirstMap(centre, search::FilterBoxes{});
        return map;
    }

    // The boxes of the dots and rings a map around `centre` draws.
    static std::vector<QRectF> dotsAround(const QString& centre, const search::SearchData& data) {
        std::vector<QRectF> dots;
        const search::Position c = search::positionOf(centre);
        for (const QStringList& records : {data.airfields.records(), data.places}) {
            for (const QString& record : records) {
                const search::Position p = search::positionOf(record);
                if (common::distanceKm(c.latitude, c.longitude, p.latitude, p.longitude)
                        .distanceKm < 50) {
                    const double x = search::mapX(p.longitude, c.longitude, 50);
                    const double y = search::mapY(p.latitude, c.latitude, 50);
                    dots.emplace_back(x - 45, y - 45, 90, 90);
                }
            }
        }
        return dots;
    }

    static std::vector<QWidget*> controlsOver(RadiusMapWindow& map) {
        std::vector<QWidget*> controls;
        for (const char* name : {"Rahmen4", "Text1", "Rahmen2", "Befehl3", "Befehl2", "Befehl1",
                                 "Rahmen3", "Rahmen1"}) {
            controls.push_back(map.findChild<QWidget*>(QLatin1String(name)));
            EXPECT_NE(controls.back(), nullptr) << name;
        }
        return controls;
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::FixedClock clock;
    std::unique_ptr<platform::QtPrinter> printer;
    std::unique_ptr<windows::WindowRegistry> registry;
};

TEST_F(RadiusMapWindowTest, ControlsCoverLittleOfTheCircleAndNoDotAroundThreeCities) {
    const search::SearchData data = support::searchDataIn(DEFAULT_DATA);
    for (const QString& centre :
         {support::FRANKFURT, QStringLiteral("München              4821N 1147E"),
          QStringLiteral("Hamburg              5338N 0959E")}) {
        RadiusMapWindow& map = mapAround(centre, DEFAULT_DATA);
        const std::vector<QRectF> rects = map.controlRects();
        const std::vector<QWidget*> controls = controlsOver(map);
        ASSERT_EQ(rects.size(), controls.size());

        // The share of the circle under the controls, counted on a grid.
        int inCircle = 0;
        int covered = 0;
        for (double y = 350; y <= 6950; y += 10) {
            for (double x = 700; x <= 7300; x += 10) {
                const double dx = x - search::MAP_CENTRE_X;
                const double dy = y - search::MAP_CENTRE_Y;
                if (dx * dx + dy * dy >= search::MAP_RADIUS_UNITS * search::MAP_RADIUS_UNITS) {
                    continue;
                }
                ++inCircle;
                covered += std::any_of(rects.begin(), rects.end(),
                                       [&](const QRectF& r) { return r.contains(x, y); });
            }
        }
        EXPECT_LE(covered, inCircle * 3 / 100) << centre.toStdString();

        // No dot of these maps lies under a control, which therefore all
        // stay opaque.
        const std::vector<QRectF> dots = dotsAround(centre, data);
        EXPECT_GT(dots.size(), 20u);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (const QRectF& dot : dots) {
                EXPECT_FALSE(dot.intersects(rects[i]))
                    << centre.toStdString() << ": " << controls[i]->objectName().toStdString();
            }
            EXPECT_EQ(controls[i]->graphicsEffect(), nullptr)
                << controls[i]->objectName().toStdString();
        }

        // The names keep clear of the very controls the window has.
        search::MapRequest request;
        request.centre = search::positionOf(centre);
        request.centreText = centre;
        request.controls = rects;
        support::RecordingCanvas canvas(75, 190);
        const search::MapResult result = search::drawRadiusMap(canvas, request, data);
        const support::MapCheck check = support::checkMap(canvas, request, data, result);
        EXPECT_EQ(check.overlaps, QStringList()) << centre.toStdString();
        EXPECT_EQ(check.underControls, QStringList()) << centre.toStdString();
        EXPECT_EQ(check.missingDots, 0) << centre.toStdString();
        EXPECT_EQ(check.missingGridLabels, QStringList()) << centre.toStdString();
    }
}

TEST_F(RadiusMapWindowTest, AControlWithADotUnderItLetsTheDotShowThrough) {
    // Airfields a minute apart over the whole map around a place in the
    // far north, where 50 km reach furthest east and west on the map.
    const QString north55 = QStringLiteral("Nordplatz            5500N 0900E");
    QByteArray file;
    for (int north = 0; north < 62; ++north) {
        for (int east = 0; east < 110; ++east) {
            const int latitude = 54 * 60 + 29 + north;
            const int longitude = 8 * 60 + 5 + east;
            const QString record =
                search_fixture::airfield(QStringLiteral("P%1-%2").arg(north).arg(east),
                                         QStringLiteral("%1%2")
                                             .arg(latitude / 60, 2, 10, QLatin1Char('0'))
                                             .arg(latitude % 60, 2, 10, QLatin1Char('0')),
                                         QStringLiteral("%1%2")
                                             .arg(longitude / 60, 2, 10, QLatin1Char('0'))
                                             .arg(longitude % 60, 2, 10, QLatin1Char('0')));
            file += common::encodeWindows1252(record) + "\r\n";
        }
    }
    writeBytes(QStringLiteral("flughafn.dat"), file + "listenende\r\n");
    writeBytes(QStringLiteral("orte.dat"), " 0\r\n");
    RadiusMapWindow& map = mapAround(north55, dir());

    const std::vector<QRectF> dots = dotsAround(north55, support::searchDataIn(dir()));
    const std::vector<QRectF> rects = map.controlRects();
    const std::vector<QWidget*> controls = controlsOver(map);
    int seeThrough = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const bool overDot = std::any_of(
            dots.begin(), dots.end(), [&](const QRectF& dot) { return dot.intersects(rects[i]); });
        const QGraphicsEffect* effect = controls[i]->graphicsEffect();
        EXPECT_EQ(effect != nullptr, overDot) << controls[i]->objectName().toStdString();
        seeThrough += effect != nullptr ? 1 : 0;
    }
    EXPECT_GT(seeThrough, 0) << "the grid reaches under the panel";

    // Back at a map with room, every control is opaque again.
    map.showFirstMap(QStringLiteral("Weit weg             5600N 1500E"), search::FilterBoxes{});
    for (QWidget* control : controls) {
        EXPECT_EQ(control->graphicsEffect(), nullptr) << control->objectName().toStdString();
    }
}

// The pixels of the map in the blue of the control zones and class C.
int bluePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 200 && c.red() < 100 && c.green() < 100 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(RadiusMapWindowTest, TheMapDrawsTheAirspaceOfTheRun) {
    writeBytes(QStringLiteral("flughafn.dat"), "listenende\r\n");
    writeBytes(QStringLiteral("orte.dat"), " 0\r\n");
    RadiusMapWindow& map = mapAround(support::FRANKFURT, dir());
    const auto* surface = map.findChild<platform::DrawingSurfaceWidget*>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(bluePixels(surface->image()), 0) << "no airspace folder, no outline";

    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("luftraum")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/airspace/rhein_main.txt"),
                            path(QStringLiteral("luftraum/rhein_main.txt"))));
    static_cast<void>(airspace::loadAirspace(state.airspace, dir()));
    map.showFirstMap(support::FRANKFURT, search::FilterBoxes{});
    EXPECT_GT(bluePixels(surface->image()), 200);
}

TEST_F(RadiusMapWindowTest, ThePrintoutCarriesTheCaptionAndTheFooterOfTheSetting) {
    writeBytes(QStringLiteral("flughafn.dat"), "listenende\r\n");
    writeBytes(QStringLiteral("orte.dat"), " 0\r\n");
    state.search.footerOrganisation = QStringLiteral("LSV Musterstadt");
    RadiusMapWindow& map = mapAround(support::FRANKFURT, dir());
    QTest::mouseClick(map.findChild<QPushButton*>(QStringLiteral("Befehl2")), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral(".pdf")));
    EXPECT_EQ(map.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText(),
              map.windowTitle());
    EXPECT_EQ(map.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText(),
              QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm, "
                             "erstellt zugunsten von LSV Musterstadt."));
    // Neither is ever shown over the map.
    EXPECT_FALSE(map.findChild<QWidget*>(QStringLiteral("Text2"))->isVisibleTo(&map));
    EXPECT_FALSE(map.findChild<QWidget*>(QStringLiteral("Text3"))->isVisibleTo(&map));
}

// Around Aachen at 150 km not every dot finds room for its name: resting
// the mouse on such a dot shows the name, elsewhere none is shown.
TEST_F(RadiusMapWindowTest, ADotWithoutItsNameShowsItUnderTheMouse) {
    state.search.searchRadiusKm = 150;
    RadiusMapWindow& map =
        mapAround(QStringLiteral("Aachen-Merzbrück     5049N 0611E"), DEFAULT_DATA);
    map.show();
    const search::MapResult& drawn = map.lastMap();
    ASSERT_FALSE(drawn.unnamed.empty());
    const search::MapResult::Unnamed& dot = drawn.unnamed.front();
    EXPECT_EQ(search::unnamedDotAt(drawn, dot.dot.center().x(), dot.dot.center().y()), dot.name);
    const QPoint at(platform::twips(dot.dot.center().x()), platform::twips(dot.dot.center().y()));
    QTest::mouseMove(&map.surface(), at);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), dot.name);
    // A point far from any dot: the corner under the panel.
    QTest::mouseMove(&map.surface(), QPoint(2, map.surface().height() - 2));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

}  // namespace
