#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/data_files.h"
#include "airfields/place_file.h"
#include "common/windows1252.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/shared_state.h"

namespace {

using namespace airfields;

const QString HOME = QStringLiteral("Heimatort            5041N 0812E");

class DataFilesTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override { state.dataDirectory = dir(); }

    QString airfield(const QString& name) const {
        return replaceField(NEW_RECORD, NAME_FIELD, name);
    }

    void writeAllFiles() {
        writeBytes("variat.dat", "2.5\r\n");
        writeBytes(
            "Flugzeug.dat",
            "90\r\n12\r\nkts\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n");
        ASSERT_TRUE(saveAirfieldFile(path("flughafn.dat"), {airfield("Aalen"), airfield("Zell")},
                                     state.filesToKeep)
                        .ok);
        writeBytes("orte.dat", (" 1\r\n" + HOME + "\r\n").toLatin1());
    }

    // The main window's load step: the files into the state.
    StartupOutcome load() {
        StartupData data;
        const StartupOutcome outcome = loadStartupData(state.dataDirectory, data, dialogs);
        state.flight.variationText = data.variationText;
        state.flight.aircraft = data.aircraft;
        state.lists = data.lists;
        state.filesToKeep = data.filesToKeep;
        return outcome;
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
};

TEST_F(DataFilesTest, ReadsAllFourFilesIntoTheState) {
    writeAllFiles();
    EXPECT_EQ(load(), StartupOutcome::Ready);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(state.flight.variationText, QStringLiteral("2.5"));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral(" 90"));
    EXPECT_EQ(state.flight.aircraft.deviationTable[12], 12);
    EXPECT_TRUE(state.flight.aircraft.inKnots());
    EXPECT_EQ(state.lists.airfieldList.records(),
              (QStringList{airfield("Aalen"), airfield("Zell")}));
    EXPECT_EQ(state.lists.placeList, QStringList{HOME});
}

// A database joined twice, or an airfield entered again: every record is
// kept, and the names are said once, each with how often it stands there.
TEST_F(DataFilesTest, AirfieldsThatStandTwiceAreKeptAndNamedOnce) {
    writeAllFiles();
    const QString otherHof = replaceField(airfield("Hof"), GAFOR_ZONE_FIELD, QStringLiteral("47"));
    common::FilesToKeep none;
    ASSERT_TRUE(saveAirfieldFile(path("flughafn.dat"),
                                 {airfield("Aalen"), airfield("Hof"), airfield("Zell"),
                                  airfield("Aalen"), otherHof, airfield("Hof")},
                                 none)
                    .ok);
    EXPECT_EQ(load(), StartupOutcome::Ready);
    EXPECT_EQ(state.lists.airfieldList.size(), 6);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Doppelte Flugplätze"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_EXCLAMATION);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        QStringLiteral("In der Datei \"flughafn.dat\" stehen diese Flugplätze mehrfach: "
                       "Aalen (2-mal), Hof (3-mal). Alle Einträge bleiben erhalten")))
        << dialogs.messages()[0].text.toStdString();
}

TEST_F(DataFilesTest, MissingFilesAreNamedInOrderAndDefaultsUsedWithoutCreatingFiles) {
    dialogs.answerYes();
    EXPECT_EQ(load(), StartupOutcome::Ready);

    const auto& shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 4u);
    const char* files[] = {"variat.dat", "flugzeug.dat", "flughafn.dat", "orte.dat"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(shown[i].text.contains(QStringLiteral("\"%1\"").arg(QLatin1String(files[i]))))
            << i;
        EXPECT_EQ(shown[i].title, QStringLiteral("Datei fehlt")) << i;
        EXPECT_EQ(shown[i].style, i == 2 ? 20 : 48) << i;
    }
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("Die Variation wird automatisch bestimmt.")));
    EXPECT_EQ(state.flight.variationText, QStringLiteral("auto"));
    EXPECT_EQ(state.flight.aircraft.airspeedText, QStringLiteral(" 100"));
    EXPECT_FALSE(state.flight.aircraft.inKnots());
    EXPECT_TRUE(state.lists.airfieldList.isEmpty());
    EXPECT_TRUE(state.lists.placeList.isEmpty());
    EXPECT_TRUE(QDir(dir()).entryList(QDir::Files).isEmpty());
}

TEST_F(DataFilesTest, NoToTheEmptyAirfieldListEndsBeforeThePlacesAreRead) {
    writeAllFiles();
    QFile::remove(path("flughafn.dat"));
    dialogs.answerNo();
    EXPECT_EQ(load(), StartupOutcome::EndProgram);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\"flughafn.dat\"")));
    EXPECT_TRUE(state.lists.placeList.isEmpty());
}

TEST_F(DataFilesTest, FaultyFilesAreNamedAsFaultyNotMissing) {
    writeAllFiles();
    writeBytes("Flugzeug.dat", "90\r\n");
    writeBytes("orte.dat", "keine Zahl\r\n");
    EXPECT_EQ(load(), StartupOutcome::Ready);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\"Flugzeug.dat\"")));
    EXPECT_TRUE(dialogs.messages()[1].text.contains(QStringLiteral("\"orte.dat\"")));
    for (const auto& message : dialogs.messages()) {
        EXPECT_EQ(message.title, QStringLiteral("Datei fehlerhaft"));
        EXPECT_EQ(message.style, 48);
    }
    EXPECT_EQ(state.lists.airfieldList.size(), 2);
}

TEST_F(DataFilesTest, EndWritesTheDatabaseAndReportsAFailedWrite) {
    state.lists.airfieldList = {airfield("Hof")};
    ASSERT_TRUE(saveAirfieldDatabase(state.dataDirectory, state.lists.airfieldList,
                                     state.filesToKeep, dialogs, SaveMoment::AtEnd)
                    .ok);
    EXPECT_TRUE(dialogs.messages().empty());
    const auto reloaded = loadAirfieldFile(path("flughafn.dat"));
    EXPECT_EQ(reloaded.value, state.lists.airfieldList);

    // The changes are let go here (data_file_writes_test has the other
    // choices).
    state.dataDirectory = path("gibt-es-nicht");
    dialogs.choose(2);
    const common::FileSave failed =
        saveAirfieldDatabase(state.dataDirectory, state.lists.airfieldList, state.filesToKeep,
                             dialogs, SaveMoment::AtEnd);
    EXPECT_FALSE(failed.ok);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(failed.message));
    EXPECT_TRUE(failed.message.contains(QStringLiteral("\"flughafn.dat\"")));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    EXPECT_EQ(dialogs.messages()[0].buttons, SAVE_CHOICES);
}

TEST_F(DataFilesTest, AnUnreadableDatabaseIsNeverReplaced) {
    // A directory in the database's place cannot be read with any rights.
    ASSERT_TRUE(QDir(dir()).mkdir("flughafn.dat"));
    writeBytes("flughafn.dat/Aalen.dat", "Aalen\r\nlistenende\r\n");
    dialogs.answerYes();
    ASSERT_EQ(load(), StartupOutcome::Ready);
    ASSERT_GE(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[2].title, QStringLiteral("Datei fehlerhaft"));
    EXPECT_TRUE(dialogs.messages()[2].text.contains(QStringLiteral("\"flughafn.dat\"")));
    // The empty list it began with holds nothing to keep: "ENDE" ends
    // without a question.
    const std::size_t shown = dialogs.messages().size();
    EXPECT_TRUE(
        saveAtEnd(state.dataDirectory, state.lists.airfieldList, state.filesToKeep, dialogs));
    EXPECT_EQ(dialogs.messages().size(), shown);

    // An airfield entered meanwhile is asked about, and never written there.
    state.lists.airfieldList.insert(airfield("Hof"));
    dialogs.choose(2);
    SaveOutcome outcome = SaveOutcome::Open;
    const common::FileSave saved =
        saveAirfieldDatabase(state.dataDirectory, state.lists.airfieldList, state.filesToKeep,
                             dialogs, SaveMoment::AtEnd, &outcome);
    EXPECT_EQ(outcome, SaveOutcome::Discarded);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains(QStringLiteral("\"flughafn.dat\"")));
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_TRUE(dialogs.messages().back().text.startsWith(saved.message));
    EXPECT_TRUE(QFileInfo(path("flughafn.dat")).isDir());
    EXPECT_EQ(readBytes("flughafn.dat/Aalen.dat"), QByteArray("Aalen\r\nlistenende\r\n"));
}

// The default data as another editor saves them, airfields in UTF-16 and
// places in UTF-8: everything loads as from the Windows-1252 files, umlaut
// names keep their coordinates in place, and the files written back are the
// Windows-1252 ones.
TEST_F(DataFilesTest, DefaultDataSavedInUtf16AndUtf8LoadAndSaveAsWindows1252) {
    const auto original = [](const char* name) {
        QFile file(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    writeAllFiles();
    writeBytes("flughafn.dat", original("flughafn.dat"));
    writeBytes("orte.dat", original("orte.dat"));
    ASSERT_EQ(load(), StartupOutcome::Ready);
    PlaceLists inWindows1252 = state.lists;
    ASSERT_GT(inWindows1252.airfieldList.size(), 100);
    ASSERT_GT(inWindows1252.placeList.size(), 100);
    ASSERT_TRUE(saveAirfieldDatabase(dir(), inWindows1252.airfieldList, state.filesToKeep, dialogs,
                                     SaveMoment::AtEnd)
                    .ok);
    const QByteArray savedAirfields = readBytes("flughafn.dat");

    const QString airfields = common::decodeWindows1252(original("flughafn.dat"));
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(airfields.utf16()), airfields.size() * 2);
    writeBytes("flughafn.dat", utf16);
    writeBytes("orte.dat", common::decodeWindows1252(original("orte.dat")).toUtf8());
    ASSERT_EQ(load(), StartupOutcome::Ready);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("war in UTF-16 gespeichert")));
    EXPECT_TRUE(dialogs.messages()[1].text.contains(QStringLiteral("war in UTF-8 gespeichert")));
    EXPECT_EQ(state.lists.airfieldList, inWindows1252.airfieldList);
    EXPECT_EQ(state.lists.placeList, inWindows1252.placeList);

    int umlautPlaces = 0;
    for (const QString& place : state.lists.placeList) {
        const QString name = place.left(20);
        if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0x7F; })) {
            continue;
        }
        ++umlautPlaces;
        EXPECT_EQ(place.size(), 32) << place.toStdString();
        EXPECT_EQ(place.mid(25, 2), QStringLiteral("N ")) << place.toStdString();
    }
    EXPECT_GT(umlautPlaces, 0);

    ASSERT_TRUE(saveAirfieldDatabase(dir(), state.lists.airfieldList, state.filesToKeep, dialogs,
                                     SaveMoment::AtEnd)
                    .ok);
    EXPECT_EQ(readBytes("flughafn.dat"), savedAirfields);
    ASSERT_TRUE(savePlaceFile(path("orte.dat"), state.lists.placeList, state.filesToKeep).ok);
    EXPECT_EQ(readBytes("orte.dat"), original("orte.dat"));
    EXPECT_FALSE(exists("flughafn.dat.bak"));
    EXPECT_FALSE(exists("orte.dat.bak"));
}

}  // namespace
