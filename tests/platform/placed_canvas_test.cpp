#include "platform/placed_canvas.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"

namespace {

using support::CanvasOperation;
using Kind = CanvasOperation::Kind;

std::vector<CanvasOperation> polylines(const support::RecordingCanvas& canvas) {
    std::vector<CanvasOperation> found;
    for (const CanvasOperation& op : canvas.operations()) {
        if (op.kind == Kind::Polyline) {
            found.push_back(op);
        }
    }
    return found;
}

// An outline on a printed map: whole where it lies inside the map's
// rectangle, else cut at the rectangle's edge into open pieces, as the
// screen's edge cuts it.
TEST(PlacedCanvas, AnOutlineIsPlacedWholeOrCutAtTheEdge) {
    support::RecordingCanvas page;
    platform::PlacedCanvas map(page, QRectF(1000, 500, 2000, 1000), 0.5);
    map.polyline({{100, 100}, {900, 100}, {900, 900}, {100, 900}}, platform::RED, true);
    std::vector<CanvasOperation> drawn = polylines(page);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].closed);
    EXPECT_EQ(drawn[0].points[0], QPointF(1050, 550));
    EXPECT_EQ(drawn[0].points[2], QPointF(1450, 950));

    // A square across the right edge (x 3000 on the page, 4000 drawn): the
    // part inside, from the edge round the left side back to the edge.
    page.forget();
    map.polyline({{3000, 200}, {5000, 200}, {5000, 800}, {3000, 800}}, platform::RED, true);
    drawn = polylines(page);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(drawn[0].closed);
    EXPECT_EQ(drawn[0].points, (std::vector<QPointF>{{2500, 600}, {3000, 600}}));
    EXPECT_EQ(drawn[1].points, (std::vector<QPointF>{{3000, 900}, {2500, 900}, {2500, 600}}));

    // Wholly outside: nothing.
    page.forget();
    map.polyline({{5000, 200}, {6000, 200}, {6000, 800}}, platform::RED, true);
    EXPECT_TRUE(polylines(page).empty());
}

}  // namespace
