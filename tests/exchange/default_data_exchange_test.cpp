#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cctype>

#include "airfields/airfield_file.h"
#include "exchange/airfield_merge.h"
#include "exchange/cup_file.h"
#include "exchange/data_merge.h"

// The shipped airfields taken out to a flight computer and brought back
// into an empty database: every record comes back as it was.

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
        // The marks carry what CUP has no column for: the record comes back
        // whole.
        EXPECT_EQ(after, before) << airfields::name(before).toStdString();
    }
}

// CUP files of other programs, kept unchanged (NOTICE beside them): what
// each holds and what merging it into an empty database, again, and into
// the shipped airfields does.
struct ForeignFile {
    const char* file;
    int airfields;
    int places;
    int outside;
    int unread;
    int newIntoEmpty;
    // Into the shipped airfields.
    int added;
    int completed;
    int refused;
};

class ForeignCupFiles : public testing::TestWithParam<ForeignFile> {};

TEST_P(ForeignCupFiles, MergeAsTheirRowSays) {
    const ForeignFile& f = GetParam();
    const auto read =
        exchange::readCupFile(QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/exchange/foreign/") +
                              QString::fromLatin1(f.file));
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    const exchange::MergeSource source =
        exchange::mergeSourceOfCup(read.value, QString::fromLatin1(f.file));
    EXPECT_EQ(int(source.airfields.size()), f.airfields);
    EXPECT_EQ(int(source.places.size()), f.places);
    EXPECT_EQ(int(source.outside.size()), f.outside);
    EXPECT_EQ(int(source.unread.size()), f.unread);

    airfields::PlaceLists empty;
    const exchange::MergePlan first = exchange::planMerge(empty.airfieldList, {}, source, false);
    EXPECT_EQ(int(first.airfields.added.size()), f.newIntoEmpty);
    exchange::applyMerge(empty, first);
    const exchange::MergePlan again = exchange::planMerge(empty.airfieldList, {}, source, false);
    EXPECT_FALSE(again.airfields.changesDatabase()) << "a second time changes nothing";

    const auto shipped = airfields::loadAirfieldFile(
        QDir(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).filePath(QStringLiteral("flughafn.dat")));
    const exchange::AirfieldMergePlan plan =
        exchange::planMerge(shipped.value, {}, source, false).airfields;
    EXPECT_EQ(int(plan.added.size()), f.added);
    EXPECT_EQ(int(plan.completed.size()), f.completed);
    EXPECT_EQ(plan.refused, f.refused) << plan.conflicts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(plan.added.size() + qsizetype(plan.completed.size()) + plan.unchanged + plan.refused,
              qsizetype(source.airfields.size()));
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, ForeignCupFiles,
                         testing::Values(
                             // The format's own example: one airfield, a task of names it lacks.
                             ForeignFile{"docs-example.cup", 1, 0, 0, 2, 1, 0, 1, 0},
                             // A regional list of turn points: no airfield among them.
                             ForeignFile{"euregio9.cup", 0, 99, 0, 0, 0, 0, 0, 0},
                             // A club's area file: its fields are the shipped ones under other
                             // spellings, two of them new.
                             ForeignFile{"test.cup", 17, 73, 0, 0, 17, 2, 15, 0},
                             // South and west, and a line with a quote inside its description.
                             ForeignFile{"waypoints.cup", 0, 1, 3, 1, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<ForeignFile>& info) {
                             std::string name = info.param.file;
                             name.erase(std::remove_if(name.begin(), name.end(),
                                                       [](char c) {
                                                           return !std::isalnum(
                                                               static_cast<unsigned char>(c));
                                                       }),
                                        name.end());
                             return name;
                         });

}  // namespace
