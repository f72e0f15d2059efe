#include <gtest/gtest.h>

#include <QDir>

#include "airfields/airfield_file.h"
#include "exchange/airfield_merge.h"
#include "exchange/cup_file.h"
#include "exchange/data_merge.h"

// The shipped airfields taken out to a flight computer and brought back
// into an empty database: every value a flight computer keeps survives.

namespace {

TEST(DefaultDataExchange, EveryAirfieldComesBackFromItsCupFile) {
    const auto defaults = airfields::loadAirfieldFile(
        QDir(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).filePath(QStringLiteral("flughafn.dat")));
    ASSERT_TRUE(defaults.ok) << defaults.message.toStdString();
    std::vector<exchange::CupWaypoint> exported;
    for (const QString& record : defaults.value.records()) {
        const std::optional<exchange::CupWaypoint> point = exchange::cupWaypointOfRecord(record);
        ASSERT_TRUE(point) << airfields::name(record).toStdString();
        exported.push_back(*point);
    }

    const std::optional<exchange::CupFile> file =
        exchange::parseCupText(exchange::cupFileText(exported));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->unread.empty());
    const exchange::MergeSource source =
        exchange::mergeSourceOfCup(*file, QStringLiteral("alle.cup"));
    airfields::PlaceLists lists;
    const exchange::MergePlan plan = exchange::planMerge(lists.airfieldList, {}, source, false);
    exchange::applyMerge(lists, plan);
    ASSERT_EQ(lists.airfieldList.size(), defaults.value.size())
        << "every airfield a record of its own";

    // Each airfield by its line of the file, and in the database.
    for (int i = 0; i < defaults.value.size(); ++i) {
        const QString before = defaults.value.record(i);
        const QString& after = plan.airfields.added[i];
        ASSERT_GE(lists.airfieldList.indexOf(after), 0);
        const std::string name = airfields::name(before).toStdString();
        EXPECT_EQ(airfields::name(after), airfields::name(before)) << name;
        EXPECT_EQ(airfields::coordinatesText(after), airfields::coordinatesText(before)) << name;
        EXPECT_EQ(airfields::runwayDirectionCode(after), airfields::runwayDirectionCode(before))
            << name;
        EXPECT_EQ(airfields::runwayLengthField(after).trimmed(),
                  airfields::runwayLengthField(before).trimmed())
            << name;
        EXPECT_EQ(airfields::elevationField(after).trimmed(),
                  airfields::elevationField(before).trimmed())
            << name;
        EXPECT_EQ(airfields::frequencyField(after), airfields::frequencyField(before)) << name;
        const QString indicator = airfields::locationIndicator(before);
        if (indicator != QStringLiteral("----")) {
            EXPECT_EQ(airfields::locationIndicator(after), indicator) << name;
        }
    }
}

}  // namespace
