#include "platform/qt/drawing_surface_widget.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/qt/control_style.h"

namespace {

using platform::DrawingSurfaceWidget;

platform::Color shownAt(QWidget& widget, int x, int y) {
    return platform::fromQColor(widget.grab().toImage().pixelColor(x, y));
}

TEST(DrawingSurfaceWidgetTest, KeepsWhatWasDrawnBeforeShowingAndAcrossResizes) {
    DrawingSurfaceWidget surface(nullptr, platform::YELLOW);
    surface.resize(100, 60);
    // Drawn while the widget has never been shown or laid out.
    surface.canvas().box(150, 150, 600, 450, platform::BLACK, platform::RED);
    surface.canvas().line(0, 870, 1485, 870, platform::BLACK);

    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    EXPECT_EQ(shownAt(surface, 20, 20), platform::RED);
    EXPECT_EQ(shownAt(surface, 90, 58), platform::BLACK);
    EXPECT_EQ(shownAt(surface, 80, 20), platform::YELLOW);

    surface.resize(160, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownAt(surface, 20, 20), platform::RED);
    EXPECT_EQ(shownAt(surface, 150, 80), platform::YELLOW);  // the grown part
    surface.canvas().line(2250, 0, 2250, 1335, platform::BLACK);
    EXPECT_EQ(shownAt(surface, 150, 80), platform::BLACK);

    surface.resize(50, 30);
    surface.resize(160, 90);
    EXPECT_EQ(shownAt(surface, 20, 20), platform::RED) << "shrinking must not lose drawings";
    EXPECT_EQ(shownAt(surface, 150, 80), platform::BLACK);
}

TEST(DrawingSurfaceWidgetTest, NewSurfaceColourWipesTheDrawing) {
    DrawingSurfaceWidget surface(nullptr, platform::WHITE);
    surface.resize(40, 40);
    surface.canvas().box(0, 0, 450, 450, platform::BLACK, platform::BLACK);
    surface.setSurfaceColor(platform::paletteColor(9));
    EXPECT_EQ(surface.surfaceColor(), platform::paletteColor(9));
    EXPECT_EQ(shownAt(surface, 10, 10), platform::paletteColor(9));
    surface.canvas().clear();
    EXPECT_EQ(shownAt(surface, 10, 10), platform::paletteColor(9));
}

TEST(DrawingSurfaceWidgetTest, ReportsMouseInTwips) {
    DrawingSurfaceWidget surface;
    surface.resize(200, 100);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QSignalSpy pressed(&surface, &DrawingSurfaceWidget::mousePressed);
    QSignalSpy moved(&surface, &DrawingSurfaceWidget::mouseMoved);
    QSignalSpy clicked(&surface, &DrawingSurfaceWidget::clicked);
    QSignalSpy doubled(&surface, &DrawingSurfaceWidget::doubleClicked);

    QTest::mousePress(&surface, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_DOUBLE_EQ(pressed.at(0).at(1).toDouble(), 150);
    EXPECT_DOUBLE_EQ(pressed.at(0).at(2).toDouble(), 300);
    QTest::mouseRelease(&surface, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(clicked.count(), 0) << "only the left button clicks";

    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), surface.mapToGlobal(QPointF(40, 30)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&surface, &move);
    ASSERT_GE(moved.count(), 1);
    EXPECT_DOUBLE_EQ(moved.last().at(1).toDouble(), 600);
    EXPECT_DOUBLE_EQ(moved.last().at(2).toDouble(), 450);

    pressed.clear();
    QTest::mouseDClick(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(doubled.at(0).at(1).toDouble(), 300);
    EXPECT_DOUBLE_EQ(doubled.at(0).at(2).toDouble(), 150);
    EXPECT_EQ(pressed.count(), 0) << "a double click is no further press";
}

TEST(DrawingSurfaceWidgetTest, LeftClickIsReportedOnceForADoubleClick) {
    DrawingSurfaceWidget surface;
    surface.resize(100, 100);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QSignalSpy clicked(&surface, &DrawingSurfaceWidget::clicked);
    QSignalSpy doubled(&surface, &DrawingSurfaceWidget::doubleClicked);

    QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_DOUBLE_EQ(clicked.at(0).at(0).toDouble(), 450);

    // press, release, double click, release: one click and one double click
    clicked.clear();
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(30, 40),
                       surface.mapToGlobal(QPointF(30, 40)), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(&surface, &second);
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(doubled.count(), 1);
}

}  // namespace
