#include "planning/route_entry.h"

#include <gtest/gtest.h>

#include "airfields/airfield_record.h"
#include "app/shared_state.h"
#include "planning/route.h"

namespace {

QString airfield(const QString& name) {
    return (name.leftJustified(20) + QStringLiteral(" 4930N 0820E 123") +
            QStringLiteral("\u00ce450"))
        .leftJustified(airfields::RECORD_LENGTH, QLatin1Char('x'));
}

QString place(const QString& name) {
    return name.leftJustified(20) + QStringLiteral(" 5041N 0812E");
}

TEST(RouteEntryTest, AirfieldPicksShowNameAndCoordinatesAndKeepTheRecord) {
    app::SharedState state;
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        planning::pickAirfield(state, airfield(name), true);
    }
    EXPECT_EQ(state.route.pointText[1], airfield("Alpha").left(33));
    EXPECT_EQ(state.route.pointText[3], airfield("Charlie").left(33));
    EXPECT_EQ(state.route.routePointText[2], airfield("Bravo"));
    EXPECT_EQ(state.route.routePointRecord[2], airfield("Bravo"));
    EXPECT_EQ(state.route.selectedPoint, 4);
    EXPECT_EQ(state.currentPlaceText, airfield("Charlie").left(32));
    EXPECT_TRUE(state.route.landingBoxVisible[2]);
    EXPECT_FALSE(state.route.landingBoxVisible[3]);
}

TEST(RouteEntryTest, AtZiel6OnlyADoubleClickTicksTheLanding) {
    app::SharedState state;
    planning::clearRoute(state);
    planning::selectPoint(state, 7);
    planning::pickAirfield(state, airfield("Alpha"), false);  // Enter
    EXPECT_FALSE(state.route.landingBoxTicked[6]);
    EXPECT_EQ(state.route.landingFlags[6], 0);
    planning::pickAirfield(state, airfield("Bravo"), true);
    EXPECT_TRUE(state.route.landingBoxTicked[6]);
    EXPECT_EQ(state.route.landingFlags[6], 1);
    EXPECT_EQ(state.route.pointText[7], airfield("Bravo").left(33));
}

TEST(RouteEntryTest, AnOwnPlaceGoesWholeIntoTheLabelWithoutRecord) {
    app::SharedState state;
    planning::pickPlace(state, place("Heimatort"));
    EXPECT_EQ(state.route.pointText[1], place("Heimatort"));
    EXPECT_EQ(state.route.routePointText[1], place("Heimatort"));
    EXPECT_EQ(state.route.routePointRecord[1], QStringLiteral("nix"));
    EXPECT_EQ(state.currentPlaceText, place("Heimatort"));

    planning::selectListEntry(state, airfield("Delta"));
    EXPECT_EQ(state.currentPlaceText, airfield("Delta").left(32));
    EXPECT_EQ(state.route.selectedPoint, 2);  // selecting picks nothing
}

TEST(RouteEntryTest, AnAirfieldLeavesTheListForItsInformationAndComesBackAtTheEnd) {
    app::SharedState state;
    state.airfieldList = {airfield("Alpha"), airfield("Bravo"), airfield("Charlie")};
    EXPECT_FALSE(planning::prepareAirfieldInfo(state, -1));
    EXPECT_FALSE(planning::prepareAirfieldInfo(state, 3));
    EXPECT_EQ(state.airfieldList.size(), 3);

    state.newAirfieldMode = 1;
    ASSERT_TRUE(planning::prepareAirfieldInfo(state, 1));
    EXPECT_EQ(state.currentAirfieldRecord, airfield("Bravo"));
    EXPECT_EQ(state.airfieldList, QStringList({airfield("Alpha"), airfield("Charlie")}));
    EXPECT_EQ(state.newAirfieldMode, 0);

    // Not kept: the airfield stays out of the database.
    EXPECT_FALSE(planning::takeBackAirfieldRecord(state));
    EXPECT_EQ(state.airfieldList.size(), 2);

    state.keepRecord = 1;
    EXPECT_TRUE(planning::takeBackAirfieldRecord(state));
    EXPECT_EQ(state.keepRecord, 0);
    EXPECT_EQ(state.airfieldList,
              QStringList({airfield("Alpha"), airfield("Charlie"), airfield("Bravo")}));
}

TEST(RouteEntryTest, ANewAirfieldStartsAsTheUnknownRecord) {
    app::SharedState state;
    state.airfieldList = {airfield("Alpha")};
    planning::prepareNewAirfield(state);
    EXPECT_EQ(state.currentAirfieldRecord, airfields::NEW_RECORD);
    EXPECT_EQ(state.newAirfieldMode, 1);
    EXPECT_EQ(state.airfieldList.size(), 1);
}

TEST(RouteEntryTest, RadiusSearchAlwaysStartsWithFiftyKilometresAndAllAirfields) {
    app::SharedState state;
    state.searchRadiusKm = 120;
    state.filterAll = 0;
    planning::prepareRadiusSearch(state);
    EXPECT_EQ(state.searchRadiusKm, 50);
    EXPECT_EQ(state.filterAll, 1);
}

}  // namespace
