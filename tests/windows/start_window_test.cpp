#include "windows/start_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/window_catalogue.h"
#include "common/program_version.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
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

TEST_F(StartWindowTest, HasTheControlsOfItsLayout) {
    EXPECT_EQ(startform().windowTitle(),
              QStringLiteral("         ZIRKAVO ") + common::programVersion());
    EXPECT_EQ(startform().size(), QSize(251, 327));
    EXPECT_EQ(startform().palette().color(QPalette::Window), QColor(255, 255, 0));

    const struct {
        const char* name;
        const char* text;  // nullptr: only the place is fixed
        QRect twips;
    } labels[] = {
        {"Bezeichnung1", "ZIRKAVO", {360, 0, 3135, 615}},
        {"Bezeichnung2", nullptr, {240, 540, 3255, 375}},
        {"Bezeichnung3", nullptr, {45, 900, 3705, 255}},
        {"Bezeichnung4",
         "DAS Flugplanberechnungs- programm für den Ultraleichtflieger",
         {360, 2340, 3075, 465}},
        {"Bezeichnung5", nullptr, {135, 2790, 3525, 660}},
        {"Bezeichnung6", "Diskettenversion", {120, 3480, 3495, 255}},
    };
    for (const auto& l : labels) {
        QLabel* shown = control<QLabel>(l.name);
        ASSERT_NE(shown, nullptr);
        if (l.text != nullptr) {
            EXPECT_EQ(shown->text(), QString::fromUtf8(l.text)) << l.name;
        } else {
            EXPECT_FALSE(shown->text().trimmed().isEmpty()) << l.name;
        }
        const QRect& t = l.twips;
        EXPECT_EQ(shown->geometry(), platform::twipsRect(t.x(), t.y(), t.width(), t.height()))
            << l.name;
    }
    EXPECT_EQ(
        control<QLabel>("Bezeichnung3")->text(),
        QStringLiteral("Version %1 (BRD und umliegende Länder)").arg(common::programVersion()));
    EXPECT_DOUBLE_EQ(control<QLabel>("Bezeichnung1")->font().pointSizeF(), 24);
    EXPECT_DOUBLE_EQ(control<QLabel>("Bezeichnung2")->font().pointSizeF(), 12);
    EXPECT_EQ(control<QLabel>("Bezeichnung2")->palette().color(QPalette::WindowText),
              QColor(Qt::black));
    EXPECT_TRUE(control<QLabel>("Bezeichnung6")->alignment() & Qt::AlignHCenter);
    for (const char* yellow : {"Bezeichnung1", "Bezeichnung2", "Bezeichnung3", "Bezeichnung4"}) {
        EXPECT_EQ(control<QLabel>(yellow)->palette().color(QPalette::Window), QColor(255, 255, 0))
            << yellow;
    }

    EXPECT_EQ(control<QPushButton>("Befehl2")->text(), QStringLiteral("Infos zum Programm"));
    EXPECT_EQ(control<QPushButton>("Befehl2")->geometry(),
              platform::twipsRect(120, 3780, 3495, 375));
    EXPECT_EQ(control<QPushButton>("Befehl1")->text(), QStringLiteral("START des Programmes"));
    EXPECT_EQ(control<QPushButton>("Befehl1")->geometry(),
              platform::twipsRect(120, 4200, 3495, 615));
    auto* logo = control<platform::DrawingSurfaceWidget>("Bild1");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->geometry(), platform::twipsRect(960, 1125, 1935, 1095));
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
