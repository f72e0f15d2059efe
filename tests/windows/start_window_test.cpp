#include "windows/start_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/window_catalogue.h"
#include "common/program_version.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "start/start_logo.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/recording_canvas.h"
#include "support/scripted_dialogs.h"
#include "windows/window_registry.h"

namespace {

using windows::WindowRegistry;

class StartWindowTest : public ::testing::Test {
  protected:
    StartWindowTest() {
        app::registerWindows(registry);
        registry.define(QStringLiteral("zirkavo1"), [this](WindowRegistry&) -> QWidget* {
            ++mainWindowLoads;
            return new QLabel(QStringLiteral("Eingabe der Flugdaten"));
        });
    }

    QWidget& startform() { return *registry.window(QStringLiteral("Startform")); }
    template <class W>
    W* control(const char* name) {
        const QList<W*> found = startform().findChildren<W*>(QString::fromLatin1(name));
        EXPECT_EQ(found.size(), 1) << name;
        return found.value(0);
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock;
    WindowRegistry registry{state, dialogs, printer, clock};
    int mainWindowLoads = 0;
};

TEST_F(StartWindowTest, StartSetsTheRunsSettingsAndOpensTheMainWindow) {
    state.airfield.runwayHeading = 90;
    state.print.timeMode = QStringLiteral("lokal");
    registry.showModeless(QStringLiteral("Startform"));
    ASSERT_TRUE(startform().isVisible());
    EXPECT_EQ(mainWindowLoads, 0) << "nothing but the start window opens at first";

    QTest::mouseClick(control<QPushButton>("Befehl1"), Qt::LeftButton);

    EXPECT_EQ(state.print.timeMode, QStringLiteral("UTC"));
    EXPECT_EQ(state.airfield.runwayHeading, -1);
    EXPECT_FALSE(startform().isVisible());
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("Startform"))) << "hidden, not discarded";
    EXPECT_EQ(mainWindowLoads, 1);
    QWidget* mainWindow = registry.window(QStringLiteral("zirkavo1"));
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_FALSE(mainWindow->isModal());
}

TEST_F(StartWindowTest, ReturnPressesStartWhereverTheFocusIs) {
    registry.showModeless(QStringLiteral("Startform"));
    control<QPushButton>("Befehl2")->setFocus();
    QTest::keyClick(&startform(), Qt::Key_Return);
    EXPECT_EQ(mainWindowLoads, 1);
    EXPECT_FALSE(startform().isVisible());
}

// Captions, places, fonts and colours are held to the window catalogue's
// table; the two lines it leaves open are filled in.
TEST_F(StartWindowTest, LinesWithoutAFixedCaptionAreFilled) {
    for (const char* name : {"Bezeichnung2", "Bezeichnung5"}) {
        QLabel* shown = control<QLabel>(name);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->text().trimmed().isEmpty()) << name;
    }
    EXPECT_EQ(
        control<QLabel>("Bezeichnung3")->text(),
        QStringLiteral("Version %1 (BRD und umliegende Länder)").arg(common::programVersion()));
    EXPECT_TRUE(control<QLabel>("Bezeichnung6")->alignment() & Qt::AlignHCenter);
}

TEST_F(StartWindowTest, LogoIsDrawnIntoThePicture) {
    startform().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&startform()));
    auto* logo = control<platform::DrawingSurfaceWidget>("Bild1");
    const QImage shown = logo->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 200) << "the aircraft is missing";
}

TEST(StartLogoTest, StaysInsideItsArea) {
    for (const QSizeF size :
         {QSizeF(1935, 1095), QSizeF(480, 480), QSizeF(3000, 600), QSizeF(600, 3000)}) {
        support::RecordingCanvas canvas;
        start::drawStartLogo(canvas, size.width(), size.height());
        ASSERT_GT(canvas.operations().size(), 10u);
        for (const support::CanvasOperation& op : canvas.operations()) {
            using Kind = support::CanvasOperation::Kind;
            const double reach = op.kind == Kind::Circle ? op.x2 : 0;
            const double xs[] = {op.x1 - reach, op.x1 + reach,
                                 op.kind == Kind::Circle ? op.x1 : op.x2};
            const double ys[] = {op.y1 - reach, op.y1 + reach,
                                 op.kind == Kind::Circle ? op.y1 : op.y2};
            for (double x : xs) {
                EXPECT_GE(x, 0) << size.width() << "x" << size.height();
                EXPECT_LE(x, size.width());
            }
            for (double y : ys) {
                EXPECT_GE(y, 0) << size.width() << "x" << size.height();
                EXPECT_LE(y, size.height());
            }
        }
    }
}

TEST_F(StartWindowTest, InfoButtonWritesTheInformationPageOnce) {
    registry.showModeless(QStringLiteral("Startform"));
    QTest::mouseClick(control<QPushButton>("Befehl2"), Qt::LeftButton);
    QWidget* page = registry.window(QStringLiteral("Hinweis"));
    ASSERT_TRUE(page->isVisible());
    EXPECT_FALSE(page->isModal());
    EXPECT_TRUE(startform().isVisible());
    const auto* surface = page->findChild<platform::DrawingSurfaceWidget*>();
    ASSERT_NE(surface, nullptr);
    const QImage once = surface->image().copy();
    int written = 0;
    for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) {
            written += qGray(once.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(written, 500);

    QTest::mouseClick(control<QPushButton>("Befehl2"), Qt::LeftButton);
    EXPECT_EQ(surface->image(), once) << "written again from the top, not appended";

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("Befehl1")), Qt::LeftButton);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("Hinweis")));
}

TEST_F(StartWindowTest, ClosingTheStartWindowEndsTheRun) {
    registry.showModeless(QStringLiteral("Startform"));
    startform().close();
    EXPECT_TRUE(registry.ending());
    EXPECT_EQ(mainWindowLoads, 0);
}

}  // namespace
