#include "printout/overview_text.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A cross-wind leg east with a variation: every heading differs, so each
// figure can only have come from its own value.
planning::RoutePlan crossWindLeg() {
    planning::RoutePlan plan;
    plan.legCount = 1;
    plan.windFromDegrees = 0;
    plan.windSpeedText = QStringLiteral(" 20");
    planning::LegPlan& leg = plan.legs[1];
    leg.from = QStringLiteral("Westfeld             4900N 0800E");
    leg.to = QStringLiteral("Ostfeld              4900N 0930E");
    leg.distanceKm = 109.37;
    leg.trueCourse = 90;
    leg.groundSpeedKmh = 92.89;
    leg.trueHeading = 68.26;
    leg.magneticHeading = 66;
    leg.deviation = -3;
    leg.compassHeading = 69;
    return plan;
}

TEST(RouteSummary, EachHeadingIsPrintedUnderItsOwnName) {
    support::RecordingCanvas canvas;
    printout::writeRouteSummary(canvas, crossWindLeg(), QStringLiteral("UTC"));
    const QStringList lines = canvas.textLines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral(" Entfernung: 109 km,  True Course: 90 Grad,  Wind aus 0 "
                                       "Grad mit  20 kts "));
    EXPECT_EQ(lines[2], QStringLiteral(" Groundspeed: 93  km/h,  True Heading: 68 Grad,  "
                                       "Magnetic Heading:  66 Grad"));
    EXPECT_EQ(lines[3], QStringLiteral(" Deviation: -3 Grad, also ist Compass Heading:  69  Grad"));
}

// A comma of a name is stored as its substitute and printed as a comma.
TEST(RouteSummary, ACommaOfANameIsPrintedAsAComma) {
    planning::RoutePlan plan = crossWindLeg();
    plan.legs[1].to = QStringLiteral("Horka\u00ceNOL(GM)       5113N 1454E");
    support::RecordingCanvas canvas;
    printout::writeRouteSummary(canvas, plan, QStringLiteral("UTC"));
    ASSERT_FALSE(canvas.textLines().isEmpty());
    EXPECT_TRUE(canvas.textLines()[0].endsWith(QStringLiteral("Ziel ist : Horka,NOL(GM)       ")));
}

}  // namespace
