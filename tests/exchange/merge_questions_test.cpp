/*
 * Runs the dialogs that stand before a merge, for a dropped CUP file and for newer default data,
 * with a script in place of the user. A test queues its answers first, makes the call that asks,
 * then compares the recorded messages, the lists in memory and the files on disk. The rule under
 * test is that a refused, unreadable or failed merge leaves the airfields in memory as they were.
 */
#include "exchange/merge_questions.h"

#include <gtest/gtest.h>

#include <QDir>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "common/file_backup.h"
#include "exchange/default_data.h"
#include "routefiles/route_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using fixtures::EGELSBACH;
using fixtures::HOME;

// One row for each way a line can go: Egelsbach is already in the lists and gets completed,
// Reinheim is new, the church has style 1 and is a waypoint but no airfield, and the last row has
// a letter within its latitude. This gives the two airfields, one waypoint and one unreadable line
// of the question.
const QByteArray CLUB_FILE =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Egelsbach\",\"EDFE\",DE,4958.000N,00838.000E,118m,5,260,1400m,129.450,\"\"\r\n"
    "\"Reinheim\",\"\",DE,4950.400N,00850.500E,160m,2,180,600m,122.875,\"UL\"\r\n"
    "\"Kirche Dieburg\",\"\",DE,4954.000N,00850.000E,,1,,,,\r\n"
    "\"kaputt\",\"\",DE,49x4.000N,00850.000E,,1,,,,\r\n";

class MergeQuestionsTest : public support::TempDirectoryTest {
  protected:
    // The files are saved from the lists, so memory and disk agree at the start. EXPECT instead of
    // ASSERT, since ASSERT returns from the function, which a constructor does not allow.
    MergeQuestionsTest() {
        EXPECT_TRUE(airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")),
                                                lists.airfieldList, toKeep)
                        .ok);
        EXPECT_TRUE(
            airfields::savePlaceFile(path(QStringLiteral("orte.dat")), lists.placeList, toKeep).ok);
        writeBytes(QStringLiteral("verein.cup"), CLUB_FILE);
    }

    // True once the airfields are merged, even if the places are then declined; false if the
    // airfields are declined, the file cannot be read or the database cannot be written.
    bool drop() {
        return exchange::mergeCupFileAsked(lists, dir(), path(QStringLiteral("verein.cup")), toKeep,
                                           dialogs);
    }

    airfields::PlaceLists lists{{EGELSBACH}, {HOME}};
    common::FilesToKeep toKeep;
    support::ScriptedDialogs dialogs;
};

TEST_F(MergeQuestionsTest, AsksWithTheCountsThenMergesAndSums) {
    // One yes for the airfields, one for the waypoint. The third message is the summary and takes
    // no answer.
    dialogs.answerYes().answerYes();
    ASSERT_TRUE(drop());
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Die Datei \"verein.cup\" enthält 2 Flugplätze und 1 weiteren "
                             "Wegpunkt.\n\nNeu aufgenommen würden: 1 Flugplatz\nErgänzt "
                             "würden: 1 Flugplatz\nSchon vollständig bekannt: 0 Flugplätze\n"
                             "Was Ihre Flugplätze schon wissen, bleibt unverändert.\n\n1 Zeile "
                             "der Datei kann nicht gelesen werden.\n\nSollen die Flugplätze "
                             "übernommen werden?"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_YES_NO);
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith(
        QStringLiteral("Soll der weitere Wegpunkt der Datei \"verein.cup\"")));
    EXPECT_TRUE(dialogs.messages()[2].text.contains(
        QStringLiteral("nicht gelesen: 1 Zeile (Zeile 5: Breite \"49x4.000N\" unlesbar)")));
    // Egelsbach was completed in place, so Reinheim alone makes the list longer.
    EXPECT_EQ(lists.airfieldList.size(), 2);
    EXPECT_EQ(lists.placeList.size(), 2);
    EXPECT_EQ(airfields::loadAirfieldFile(path(QStringLiteral("flughafn.dat"))).value,
              lists.airfieldList);
    EXPECT_EQ(airfields::loadPlaceFile(path(QStringLiteral("orte.dat"))).value, lists.placeList);
}

TEST_F(MergeQuestionsTest, NoOrEscapeChangesNothing) {
    // Kept to show at the end that the airfields were written although the places were declined.
    const QByteArray database = readBytes(QStringLiteral("flughafn.dat"));
    dialogs.answerNo();
    EXPECT_FALSE(drop());
    dialogs.escapeQuestion();
    EXPECT_FALSE(drop());
    // Airfields yes, places no: the places stay as they are.
    dialogs.answerYes().escapeQuestion();
    EXPECT_TRUE(drop());
    EXPECT_EQ(lists.placeList, QStringList{HOME});
    EXPECT_NE(readBytes(QStringLiteral("flughafn.dat")), database);
}

TEST_F(MergeQuestionsTest, FilesThatCannotBeReadOrWrittenChangeNothing) {
    writeBytes(QStringLiteral("verein.cup"), "<gpx/>");
    EXPECT_FALSE(drop());
    // The stop message stands alone: a file that cannot be read leads to no question.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);

    // A folder in place of the database: not replaced, and memory stays
    // as the file is.
    writeBytes(QStringLiteral("verein.cup"), CLUB_FILE);
    QFile::remove(path(QStringLiteral("flughafn.dat")));
    QDir(dir()).mkdir(QStringLiteral("flughafn.dat"));
    // Yes to the airfields, so the merge goes as far as writing, which fails on the folder.
    dialogs.answerYes().answerNo();
    EXPECT_FALSE(drop());
    // Whole records are compared: neither Reinheim nor the additions to Egelsbach may stay in
    // memory.
    EXPECT_EQ(lists.airfieldList.records(), QStringList{EGELSBACH});
    EXPECT_EQ(dialogs.messages().back().style, platform::MB_STOP);
    EXPECT_TRUE(
        dialogs.messages().back().text.endsWith(QStringLiteral("Es wurde nichts übernommen.")));
}

TEST_F(MergeQuestionsTest, NewerDefaultDataIsOfferedAtStartUntilTaken) {
    QDir(dir()).mkdir(QStringLiteral("mitgeliefert"));
    const QString defaults = path(QStringLiteral("mitgeliefert"));
    const QString anspach = airfields::replaceField(
        fixtures::ANSPACH, airfields::LOCATION_INDICATOR_FIELD, QStringLiteral("EDFA"));
    ASSERT_TRUE(airfields::saveAirfieldFile(defaults + QStringLiteral("/flughafn.dat"),
                                            {anspach, EGELSBACH}, toKeep)
                    .ok);
    ASSERT_TRUE(airfields::savePlaceFile(defaults + QStringLiteral("/orte.dat"), {}, toKeep).ok);

    // "Nein" holds for this stand of the default data: the next start asks
    // nothing, newer default data are asked about again.
    dialogs.answerNo();
    EXPECT_FALSE(exchange::offerDefaultDataMerge(lists, dir(), defaults, toKeep, dialogs));
    EXPECT_EQ(dialogs.messages()[0].text, exchange::DEFAULT_DATA_QUESTION);
    const QString declined = exchange::defaultDataStand(defaults);
    // Declining fills the second line and leaves the first one empty.
    EXPECT_EQ(readBytes(QStringLiteral("datenstand.dat")), "\r\n" + declined.toLatin1() + "\r\n");
    EXPECT_FALSE(exchange::offerDefaultDataMerge(lists, dir(), defaults, toKeep, dialogs));
    EXPECT_EQ(dialogs.messages().size(), 1u) << "not asked again for the same data";
    // One more place is enough to change the stand.
    ASSERT_TRUE(airfields::savePlaceFile(defaults + QStringLiteral("/orte.dat"),
                                         {QStringLiteral("Neuer Ort            5000N 0800E")},
                                         toKeep)
                    .ok);
    dialogs.answerNo();
    EXPECT_FALSE(exchange::offerDefaultDataMerge(lists, dir(), defaults, toKeep, dialogs));
    EXPECT_EQ(dialogs.messages().size(), 2u) << "newer data are asked about";
    ASSERT_TRUE(airfields::savePlaceFile(defaults + QStringLiteral("/orte.dat"), {}, toKeep).ok);
    // The stand follows from the contents, not from the time of saving: the old contents give the
    // old text again.
    EXPECT_EQ(exchange::defaultDataStand(defaults), declined);
    // Back to the first stand, declined no longer: "Nein" holds for the last.
    dialogs.answerYes();
    EXPECT_TRUE(exchange::offerDefaultDataMerge(lists, dir(), defaults, toKeep, dialogs));
    EXPECT_EQ(lists.airfieldList.records(), (QStringList{anspach, EGELSBACH}));
    EXPECT_TRUE(dialogs.messages().back().text.startsWith(
        QStringLiteral("Übernahme aus den mitgelieferten Daten:\nneu aufgenommen: 1 Flugplatz "
                       "(Anspach)")));
    // Counted after the yes, which added the question and the summary.
    const std::size_t shown = dialogs.messages().size();
    EXPECT_FALSE(exchange::offerDefaultDataMerge(lists, dir(), defaults, toKeep, dialogs));
    EXPECT_EQ(dialogs.messages().size(), shown) << "asked once the stand is merged";
    // Each queued answer was taken, so none of the three expected questions was left out.
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

}  // namespace
