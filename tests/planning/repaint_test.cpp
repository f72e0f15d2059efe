#include "planning/repaint.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "planning/route.h"
#include "windows/shared_state.h"

namespace {

planning::MainWindowData mainWindowData(windows::SharedState& state) {
    return {state.routing, state.flight,   state.search,
            state.lists,   state.airfield, state.windTriangle.returnFromWindTriangle};
}

// Records the window's part of the repaint, with a look at the state at
// the moment each step runs.
class RecordingActions : public planning::RepaintActions {
  public:
    explicit RecordingActions(const windows::SharedState& state) : state_(state) {}

    void setCaption(const QString& text) override {
        steps << QStringLiteral("caption");
        caption = text;
    }
    void performShowAndPrint() override {
        steps << QStringLiteral("show");
        flagAtShow = state_.windTriangle.returnFromWindTriangle;
        for (const QString& record : state_.lists.airfieldList.records()) {
            listAtShow << airfields::name(record).trimmed();
        }
    }
    void drawWindRose() override {
        steps << QStringLiteral("rose");
        startAtRose = state_.routing.route.pointText[1];
    }
    void airfieldTakenBack(int index) override {
        steps << QStringLiteral("airfield %1").arg(index);
    }
    void drawWindMark() override {
        steps << QStringLiteral("mark");
        startAtMark = state_.routing.route.pointText[1];
        markYAtMark = state_.flight.windMarkY;
    }

    QStringList steps;
    QString caption;
    int flagAtShow = -1;
    // The names in the airfield store when the overview was shown.
    QStringList listAtShow;
    QString startAtRose;
    QString startAtMark;
    double markYAtMark = 0;

  private:
    const windows::SharedState& state_;
};

const QDate TODAY(2025, 7, 5);

TEST(RepaintTest, WithNothingPendingOnlyCaptionRoseAndMarkAreDone) {
    windows::SharedState state;
    const windows::SharedState before = state;
    RecordingActions actions(state);
    planning::applyOnRepaint(mainWindowData(state), TODAY, actions);
    EXPECT_EQ(actions.steps, QStringList({"caption", "rose", "mark"}));
    EXPECT_EQ(actions.caption, QStringLiteral("Eingabe der Flugdaten      05.07.2025"));
    EXPECT_EQ(state.routing.route.pointText, before.routing.route.pointText);
    EXPECT_EQ(state.routing.route.selectedPoint, 1);
    // Direction 0 at start: the first mark stands north of the centre.
    EXPECT_NEAR(actions.markYAtMark, 1200, 0.01);
}

TEST(RepaintTest, TakesOverEveryHandOverInItsOrder) {
    windows::SharedState state;
    state.search.handoverPlaceRecord = QStringLiteral("Kartenort            4900N 0800E");
    state.airfield.keepRecord = QStringLiteral("Zurück");
    state.lists.airfieldList = {QStringLiteral("Anfang"), QStringLiteral("Zwickau")};
    state.windTriangle.returnFromWindTriangle = 1;
    const QStringList loaded = {"Geladen", "L1", "Ziel2", "Ziel3", "Ziel4", "Ziel5", "Ziel6"};
    state.routing.loadedRoutePoints.emplace();
    for (int point = 1; point <= 7; ++point) {
        (*state.routing.loadedRoutePoints)[point] = loaded[point - 1];
    }

    RecordingActions actions(state);
    planning::applyOnRepaint(mainWindowData(state), TODAY, actions);

    EXPECT_EQ(actions.steps, QStringList({"caption", "airfield 1", "show", "rose", "mark"}));
    EXPECT_FALSE(state.search.handoverPlaceRecord);
    EXPECT_FALSE(state.airfield.keepRecord);
    EXPECT_EQ(state.windTriangle.returnFromWindTriangle, 0);
    EXPECT_FALSE(state.routing.loadedRoutePoints);
    // The computation already sees the record back in the list and the flag reset.
    EXPECT_EQ(actions.flagAtShow, 0);
    EXPECT_EQ(actions.listAtShow, QStringList({QStringLiteral("Anfang"), QStringLiteral("Zurück"),
                                               QStringLiteral("Zwickau")}));
    // The map's place went into the start first; the loaded route replaced
    // it between the rose and the mark.
    EXPECT_EQ(actions.startAtRose, QStringLiteral("Kartenort            4900N 0800E"));
    EXPECT_EQ(actions.startAtMark, QStringLiteral("Geladen"));
    EXPECT_EQ(state.routing.route.routePointText[1],
              QStringLiteral("Kartenort            4900N 0800E"));
    EXPECT_EQ(state.routing.route.routePointRecord[1], QStringLiteral("nix"));
    EXPECT_EQ(state.routing.route.selectedPoint, 2);
    EXPECT_EQ(state.search.currentPlaceText, QStringLiteral("Kartenort            4900N 0800E"));
}

TEST(RepaintTest, ALoadedRouteSetsLabelsAndBoxesButNotSelectionOrDirection) {
    windows::SharedState state;
    state.routing.route.selectedPoint = 5;
    state.routing.route.frameCaption = QStringLiteral("Rückflugroute");
    state.routing.route.landingBoxVisible[5] = true;  // from an earlier route
    const QStringList loaded = {"A", "Ziel1", "B", "Ziel3", "Zielingen", "Ziel5", "Ziel6"};
    state.routing.loadedRoutePoints.emplace();
    for (int point = 1; point <= 7; ++point) {
        (*state.routing.loadedRoutePoints)[point] = loaded[point - 1];
    }
    state.routing.route.landingFlags[2] = 1;
    state.routing.route.landingFlags[5] = 1;
    state.routing.route.landingBoxTicked[6] = true;  // the flag says otherwise

    planning::takeOverLoadedRoute(state.routing);
    for (int point = 1; point <= 7; ++point) {
        EXPECT_EQ(state.routing.route.pointText[point], loaded[point - 1]);
    }
    const bool visible[6] = {true, true, false, false, true, false};
    const bool ticked[6] = {false, true, false, false, true, false};
    for (int box = 1; box <= 6; ++box) {
        EXPECT_EQ(state.routing.route.landingBoxVisible[box], visible[box - 1]) << box;
        EXPECT_EQ(state.routing.route.landingBoxTicked[box], ticked[box - 1]) << box;
        EXPECT_EQ(state.routing.route.landingFlags[box], ticked[box - 1] ? 1 : 0) << box;
    }
    EXPECT_EQ(state.routing.route.selectedPoint, 5);
    EXPECT_EQ(state.routing.route.frameCaption, QStringLiteral("Rückflugroute"));
    EXPECT_FALSE(state.routing.loadedRoutePoints);
}

}  // namespace
