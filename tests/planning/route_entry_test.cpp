#include "planning/route_entry.h"

#include <gtest/gtest.h>

#include "airfields/airfield_record.h"
#include "planning/route.h"
#include "windows/shared_state.h"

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
    windows::SharedState state;
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        planning::pickAirfield(state.routing.route, state.search, airfield(name), true);
    }
    EXPECT_EQ(state.routing.route.pointText[1], airfield("Alpha").left(33));
    EXPECT_EQ(state.routing.route.pointText[3], airfield("Charlie").left(33));
    EXPECT_EQ(state.routing.route.routePointText[2], airfield("Bravo"));
    EXPECT_EQ(state.routing.route.routePointRecord[2], airfield("Bravo"));
    EXPECT_EQ(state.routing.route.selectedPoint, 4);
    EXPECT_EQ(state.search.currentPlaceText, airfield("Charlie").left(32));
    EXPECT_TRUE(state.routing.route.landingBoxVisible[2]);
    EXPECT_FALSE(state.routing.route.landingBoxVisible[3]);
}

TEST(RouteEntryTest, AtZiel6OnlyADoubleClickTicksTheLanding) {
    windows::SharedState state;
    planning::clearRoute(state.routing.route);
    planning::selectPoint(state.routing.route, 7);
    planning::pickAirfield(state.routing.route, state.search, airfield("Alpha"), false);  // Enter
    EXPECT_FALSE(state.routing.route.landingBoxTicked[6]);
    EXPECT_EQ(state.routing.route.landingFlags[6], 0);
    planning::pickAirfield(state.routing.route, state.search, airfield("Bravo"), true);
    EXPECT_TRUE(state.routing.route.landingBoxTicked[6]);
    EXPECT_EQ(state.routing.route.landingFlags[6], 1);
    EXPECT_EQ(state.routing.route.pointText[7], airfield("Bravo").left(33));
}

TEST(RouteEntryTest, AnOwnPlaceGoesWholeIntoTheLabelWithoutRecord) {
    windows::SharedState state;
    planning::pickPlace(state.routing.route, state.search, place("Heimatort"));
    EXPECT_EQ(state.routing.route.pointText[1], place("Heimatort"));
    EXPECT_EQ(state.routing.route.routePointText[1], place("Heimatort"));
    EXPECT_EQ(state.routing.route.routePointRecord[1], QStringLiteral("nix"));
    EXPECT_EQ(state.search.currentPlaceText, place("Heimatort"));

    planning::selectListEntry(state.search, airfield("Delta"));
    EXPECT_EQ(state.search.currentPlaceText, airfield("Delta").left(32));
    EXPECT_EQ(state.routing.route.selectedPoint, 2);  // selecting picks nothing
}

TEST(RouteEntryTest, AnAirfieldLeavesTheListForItsInformationAndComesBackToItsPlace) {
    windows::SharedState state;
    state.lists.airfieldList = {airfield("Alpha"), airfield("Bravo"), airfield("Charlie")};
    EXPECT_FALSE(planning::prepareAirfieldInfo(state.lists, state.airfield, -1));
    EXPECT_FALSE(planning::prepareAirfieldInfo(state.lists, state.airfield, 3));
    EXPECT_EQ(state.lists.airfieldList.size(), 3);

    state.airfield.newAirfieldMode = 1;
    ASSERT_TRUE(planning::prepareAirfieldInfo(state.lists, state.airfield, 1));
    EXPECT_EQ(state.airfield.currentAirfieldRecord, airfield("Bravo"));
    EXPECT_EQ(state.lists.airfieldList.records(),
              QStringList({airfield("Alpha"), airfield("Charlie")}));
    EXPECT_EQ(state.airfield.newAirfieldMode, 0);

    // Not kept: the airfield stays out of the database.
    EXPECT_FALSE(planning::takeBackAirfieldRecord(state.lists, state.airfield));
    EXPECT_EQ(state.lists.airfieldList.size(), 2);

    state.airfield.keepRecord = state.airfield.currentAirfieldRecord;
    EXPECT_EQ(planning::takeBackAirfieldRecord(state.lists, state.airfield), 1);
    EXPECT_FALSE(state.airfield.keepRecord);
    EXPECT_EQ(state.lists.airfieldList.records(),
              QStringList({airfield("Alpha"), airfield("Bravo"), airfield("Charlie")}));
    // A new airfield, or one renamed, goes where its name puts it.
    state.airfield.keepRecord = airfield("Aachen");
    EXPECT_EQ(planning::takeBackAirfieldRecord(state.lists, state.airfield), 0);
}

TEST(RouteEntryTest, ANewAirfieldStartsAsTheUnknownRecord) {
    windows::SharedState state;
    state.lists.airfieldList = {airfield("Alpha")};
    planning::prepareNewAirfield(state.airfield);
    EXPECT_EQ(state.airfield.currentAirfieldRecord, airfields::NEW_RECORD);
    EXPECT_EQ(state.airfield.newAirfieldMode, 1);
    EXPECT_EQ(state.lists.airfieldList.size(), 1);
}

TEST(RouteEntryTest, RadiusSearchAlwaysStartsWithFiftyKilometresAndAllAirfields) {
    windows::SharedState state;
    state.search.searchRadiusKm = 120;
    state.search.filterAll = 0;
    planning::prepareRadiusSearch(state.search);
    EXPECT_EQ(state.search.searchRadiusKm, 50);
    EXPECT_EQ(state.search.filterAll, 1);
}

}  // namespace
