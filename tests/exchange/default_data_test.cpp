/*
 * Checks how shipped default data reach a pilot's data directory: when they are offered, what a
 * merge takes over and how it is remembered. The fixture sets up two folders, one for the pilot's
 * data and one for the defaults. A text computed from the defaults, the stand, ties the steps
 * together: finishing a merge records it beside the pilot's data, so that the same defaults are
 * not offered twice.
 */
#include "exchange/default_data.h"

#include <gtest/gtest.h>

#include <QDir>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "airfields/place_text.h"
#include "common/file_backup.h"
#include "support/temp_directory.h"

namespace {

using airfields::replaceField;

// Fills a new record one field at a time, each call working on the result of the one before. The
// frequency needs UTF-8 because it holds a character beyond ASCII.
QString airfield(const char* name, const char* coordinates, const char* indicator,
                 const char* frequency) {
    QString r = replaceField(airfields::NEW_RECORD, airfields::NAME_FIELD, QString::fromUtf8(name));
    r = replaceField(r, airfields::COORDINATES_FIELD, QString::fromLatin1(coordinates));
    r = replaceField(r, airfields::LOCATION_INDICATOR_FIELD, QString::fromLatin1(indicator));
    return replaceField(r, airfields::FREQUENCY_FIELD, QString::fromUtf8(frequency));
}

// C3 8E is the UTF-8 form of U+00CE, which takes the place of the decimal comma. The literal is
// split behind it because a hex escape swallows every hex digit that follows: in one piece, 8E
// would run on into 8E450.
const QString EGELSBACH_NEW = airfield("Egelsbach", "4958N 0838E", "EDFE",
                                       "129\xC3\x8E"
                                       "450");
const QString ANSPACH = airfield("Anspach", "5017N 0832E", "EDFA",
                                 "118\xC3\x8E"
                                 "200");
// Question marks fill the indicator and the frequency that are not known.
const QString DIEBURG = airfield("Dieburg", "4955N 0851E", "????", "???\xC3\x8E???");

class DefaultDataTest : public support::TempDirectoryTest {
  protected:
    // Both folders must exist before writeDefaults saves into one of them. The data folder stays
    // empty until a test fills it.
    DefaultDataTest() {
        QDir(dir()).mkdir(QStringLiteral("daten"));
        QDir(dir()).mkdir(QStringLiteral("mitgeliefert"));
        writeDefaults({ANSPACH, EGELSBACH_NEW});
    }
    // Mutable so that the const writeDefaults can pass it to the save functions.
    mutable common::FilesToKeep toKeep;

    QString data() const { return path(QStringLiteral("daten")); }
    QString defaults() const { return path(QStringLiteral("mitgeliefert")); }

    // The place list is the same at each call, so stands written with different airfields differ
    // by the airfields alone. A failed assertion leaves just this helper, not the test that called
    // it.
    void writeDefaults(const QStringList& records) const {
        ASSERT_TRUE(airfields::saveAirfieldFile(defaults() + QStringLiteral("/flughafn.dat"),
                                                airfields::AirfieldStore(records), toKeep)
                        .ok);
        ASSERT_TRUE(airfields::savePlaceFile(defaults() + QStringLiteral("/orte.dat"),
                                             {airfields::makePlaceRecord(QStringLiteral("Aachen"),
                                                                         QStringLiteral("5047"),
                                                                         QStringLiteral("0605"))},
                                             toKeep)
                        .ok);
    }
    void copyDefaults() const {
        for (const QString& name : {QStringLiteral("flughafn.dat"), QStringLiteral("orte.dat")}) {
            // QFile::copy does not overwrite, so a copy left by an earlier call has to go first.
            QFile::remove(data() + QLatin1Char('/') + name);
            ASSERT_TRUE(QFile::copy(defaults() + QLatin1Char('/') + name,
                                    data() + QLatin1Char('/') + name));
        }
    }
};

// A data directory set up from the default data has nothing to merge: it
// is recorded as merged without a question.
TEST_F(DefaultDataTest, FreshDataDirectoryIsRecordedWithoutAQuestion) {
    copyDefaults();
    // The question itself records the stand, so it has to be asked before the recorded one is
    // read.
    EXPECT_FALSE(exchange::defaultDataAwaitsMerge(data(), defaults(), toKeep));
    EXPECT_EQ(exchange::mergedDefaultDataStand(data()), exchange::defaultDataStand(defaults()));
    EXPECT_EQ(exchange::defaultDataStand(defaults()).size(), 16);
}

// Data that differs from the defaults in one file alone (here by a line
// end more) is the pilot's own: the defaults are offered, and nothing is
// recorded as merged.
TEST_F(DefaultDataTest, OneOwnFileIsEnoughToBeOfferedTheDefaults) {
    for (const QString& own : {QStringLiteral("orte.dat"), QStringLiteral("flughafn.dat")}) {
        SCOPED_TRACE(own.toStdString());
        // Copied afresh on each pass, or the second file would be tested while the first still
        // differs.
        copyDefaults();
        QFile file(data() + QLatin1Char('/') + own);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\n");
        file.close();
        EXPECT_TRUE(exchange::defaultDataAwaitsMerge(data(), defaults(), toKeep));
        EXPECT_TRUE(exchange::mergedDefaultDataStand(data()).isEmpty());
    }
}

TEST_F(DefaultDataTest, NewerDefaultsAreMergedIntoWhatThePilotHas) {
    copyDefaults();
    // Records the present defaults as merged, the state in which newer defaults then arrive.
    ASSERT_FALSE(exchange::defaultDataAwaitsMerge(data(), defaults(), toKeep));
    // The pilot corrected Egelsbach's frequency and entered an airfield of
    // his own; a new program brings Dieburg and another frequency.
    const QString pilotsEgelsbach =
        replaceField(EGELSBACH_NEW, airfields::FREQUENCY_FIELD, QStringLiteral("122\u00ce500"));
    airfields::PlaceLists lists{{ANSPACH, pilotsEgelsbach}, {}};
    ASSERT_TRUE(airfields::saveAirfieldFile(data() + QStringLiteral("/flughafn.dat"),
                                            lists.airfieldList, toKeep)
                    .ok);
    ASSERT_TRUE(airfields::savePlaceFile(data() + QStringLiteral("/orte.dat"), {}, toKeep).ok);
    const QString oldStand = exchange::defaultDataStand(defaults());
    writeDefaults({ANSPACH, DIEBURG, EGELSBACH_NEW});
    EXPECT_NE(exchange::defaultDataStand(defaults()), oldStand);
    ASSERT_TRUE(exchange::defaultDataAwaitsMerge(data(), defaults(), toKeep));

    const auto planned =
        exchange::planDefaultDataMerge(lists.airfieldList, lists.placeList, defaults());
    ASSERT_TRUE(planned.ok);
    ASSERT_TRUE(exchange::finishDefaultDataMerge(lists, data(), planned.value, toKeep).ok);
    // Egelsbach is known, so the pilot's 122.500 stands against the 129.450 of the defaults.
    // Dieburg lands between the two others, not at the end. The summary below adds up to the three
    // default airfields: one new, none completed, two unchanged.
    EXPECT_EQ(lists.airfieldList.records(), (QStringList{ANSPACH, DIEBURG, pilotsEgelsbach}));
    EXPECT_EQ(lists.placeList.size(), 1);
    EXPECT_EQ(airfields::loadAirfieldFile(data() + QStringLiteral("/flughafn.dat")).value,
              lists.airfieldList);
    EXPECT_EQ(exchange::mergeSummary(planned.value.source, planned.value.plan),
              QStringLiteral("Übernahme aus den mitgelieferten Daten:\n"
                             "neu aufgenommen: 1 Flugplatz (Dieburg)\n"
                             "ergänzt: 0 Flugplätze\n"
                             "unverändert: 2 Flugplätze\n"
                             "eigene Ziele neu: 1 Ort"));
    // The pilot's file and the defaults still differ by Egelsbach's frequency; the answer is no
    // because finishing the merge recorded the new stand.
    EXPECT_FALSE(exchange::defaultDataAwaitsMerge(data(), defaults(), toKeep));
}

TEST_F(DefaultDataTest, TheDefaultDataFolderItselfIsLeftAlone) {
    EXPECT_FALSE(exchange::defaultDataAwaitsMerge(defaults(), defaults(), toKeep));
    // A data directory keeps its recorded stand in datenstand.dat; none may appear among the
    // defaults.
    EXPECT_FALSE(QFile::exists(defaults() + QStringLiteral("/datenstand.dat")));
}

TEST_F(DefaultDataTest, MissingDefaultsAskNothingAndCannotBeMerged) {
    QFile::remove(defaults() + QStringLiteral("/flughafn.dat"));
    // One missing file is enough: orte.dat is still there, yet the stand is empty.
    EXPECT_TRUE(exchange::defaultDataStand(defaults()).isEmpty());
    EXPECT_FALSE(exchange::defaultDataAwaitsMerge(data(), defaults(), toKeep));
    const auto planned =
        exchange::planDefaultDataMerge(airfields::AirfieldStore(), QStringList(), defaults());
    EXPECT_FALSE(planned.ok);
    EXPECT_TRUE(planned.message.startsWith(
        QStringLiteral("Die mitgelieferten Daten wurden nicht gefunden: ")));
}

}  // namespace
