// Every data file written by the program's own steps after it was read at
// start, while another writer changes it, and where it cannot be written:
// nothing of either version is lost.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

#include "airfields/aircraft_file.h"
#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/data_files.h"
#include "airfields/own_destinations.h"
#include "common/file_backup.h"
#include "common/windows1252.h"
#include "planning/flight_parameters.h"
#include "printout/print_options.h"
#include "routefiles/route_fixtures.h"
#include "support/full_disk.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

// Fixture with a temporary data directory and a temporary HOME. The base class members are made
// public, as are data and flight, because the write steps in DATA_FILES are free lambdas that get
// the fixture as an argument.
class DataFileWritesTest : public support::TempDirectoryTest {
  public:
    using support::TempDirectoryTest::dir;
    using support::TempDirectoryTest::path;
    using support::TempDirectoryTest::readBytes;
    using support::TempDirectoryTest::writeBytes;

    airfields::StartupData data;
    planning::FlightParameters flight;

    QStringList homeFiles() const { return QDir(home_.path()).entryList(QDir::Files); }
    QString homePath(const QString& name) const { return QDir(home_.path()).filePath(name); }

  protected:
    void SetUp() override {
        // Stored before the first assertion, because TearDown runs even when SetUp fails and would
        // otherwise put back an empty value.
        oldHome_ = qgetenv("HOME");
        ASSERT_TRUE(home_.isValid());
        // The program proposes HOME for copies of data it could not save, so HOME has to be a
        // folder the tests can list and empty.
        qputenv("HOME", QFile::encodeName(home_.path()));
        writeOriginals();
    }
    void TearDown() override { qputenv("HOME", oldHome_); }

    // Puts all five data files back to known contents. The loops call it in each turn, so that a
    // turn does not start from what the last one wrote.
    void writeOriginals() {
        // These writes go through a record of their own, so data.filesToKeep learns of the files
        // only when they are loaded.
        common::FilesToKeep none;
        ASSERT_TRUE(
            airfields::saveAirfieldFile(path("flughafn.dat"), {fixtures::EGELSBACH}, none).ok);
        // \xDF is ß in Windows-1252. The blank after it ends the hex escape, and with both blanks
        // the name fills 21 columns before the coordinates.
        writeBytes("orte.dat", " 1 \r\nBiberach an der Ri\xDF  4806N 0947E\r\n");
        writeBytes("variat.dat", "2.5\r\n");
        ASSERT_TRUE(airfields::saveAircraftFile(dir(), airfields::AircraftData(), none).ok);
        writeBytes("schrift.dat", " 3 \r\n 1 \r\n");
    }

    // The load step at START, and the overview's reading of the font.
    void start() {
        // Neither the lists nor the file record of an earlier turn may carry over.
        data = airfields::StartupData();
        // No answer is scripted: loading the originals must ask and report nothing.
        support::ScriptedDialogs quiet;
        ASSERT_EQ(airfields::loadStartupData(dir(), data, quiet), airfields::StartupOutcome::Ready);
        ASSERT_TRUE(quiet.messages().empty()) << quiet.messages()[0].text.toStdString();
        // Uses the same file record as the load step, so a later save of the font choice can tell
        // whether schrift.dat has changed since.
        printout::loadFontChoice(printout::fontChoicePath(dir()), 5, data.filesToKeep);
        // The steps for variation and speed unit work on flight, not on data, so the loaded values
        // are copied over.
        flight.variationText = data.variationText;
        flight.aircraft = data.aircraft;
    }

    QStringList filesLike(const QString& pattern) const {
        return QDir(dir()).entryList({pattern}, QDir::Files);
    }

  private:
    QTemporaryDir home_;
    QByteArray oldHome_;
};

// A data file, and how the program writes it in a step of its own; `ours`
// is a part of what it then writes.
struct DataFile {
    QString name;
    // Queues the typed input its step needs, then runs the step. What the user does after a failed
    // write is queued separately, by Settling.
    std::function<void(DataFileWritesTest&, support::ScriptedDialogs&)> write;
    QByteArray ours;
    // Tells the two flughafn.dat rows apart in failure messages. The value "ENDE" is also compared
    // in the test of failed writes, where the question at that step has a closing sentence of its
    // own.
    const char* step = "";
};

// An airfield kept in the information window, or the database written at
// "ENDE": the store is written whole.
void keepAirfield(DataFileWritesTest& t, support::ScriptedDialogs& dialogs,
                  airfields::SaveMoment moment) {
    // Changes the list in memory first, so that the save has a record to write that the file on
    // disk does not hold yet.
    t.data.lists.airfieldList.insert(airfields::replaceField(
        airfields::NEW_RECORD, airfields::NAME_FIELD, QStringLiteral("Zirkelhausen")));
    // The result is discarded; the tests judge by the files, the messages and the file record
    // afterwards.
    static_cast<void>(airfields::saveAirfieldDatabase(t.dir(), t.data.lists.airfieldList,
                                                      t.data.filesToKeep, dialogs, moment));
}
// The name filled with blanks to 20 columns. It must be defined before DATA_FILES, which copies it
// while the statics are initialised in their order of definition.
const QByteArray KEPT_AIRFIELD = "Zirkelhausen        ";

// Six steps for five files. Later tests pick rows by index, [0] for variat.dat and [2] for
// orte.dat, so a row inserted ahead of these would make them test the wrong file.
const DataFile DATA_FILES[] = {
    {QStringLiteral("variat.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         // Neither the original 2.5 nor the 3.5 that a changed digit makes of it contains "3\r\n",
         // so finding that proves this step wrote the file.
         dialogs.answerInput(QStringLiteral("3"));
         planning::enterVariation(dialogs, t.flight, t.dir(), t.data.filesToKeep);
     },
     "3\r\n"},
    {QStringLiteral("flugzeug.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         // The line ends on both sides of the expected bytes make kts match as a whole line, not
         // as part of another.
         planning::toggleSpeedUnit(dialogs, t.flight, t.dir(), t.data.filesToKeep);
     },
     "\r\nkts\r\n"},
    {QStringLiteral("orte.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         // Name, latitude and longitude, in the order they are asked for. 5041 and 0812 come out
         // as 5041N 0812E, and the name is filled to 21 columns.
         dialogs.answerInput(QStringLiteral("Heimatort"))
             .answerInput(QStringLiteral("5041"))
             .answerInput(QStringLiteral("0812"));
         airfields::addOwnDestination(dialogs, t.data.lists.placeList, t.dir(), t.data.filesToKeep);
     },
     "Heimatort            5041N 0812E\r\n"},
    {QStringLiteral("schrift.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         // 2 and 4 differ from the 3 and 1 of the original. A successful save also shows a
         // message, which the tests have to allow for.
         printout::saveFontChoiceWithMessage(dialogs, printout::fontChoicePath(t.dir()), {2, 4},
                                             t.data.filesToKeep);
     },
     " 2 \r\n 4 \r\n"},
    {QStringLiteral("flughafn.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         keepAirfield(t, dialogs, airfields::SaveMoment::DuringRun);
     },
     KEPT_AIRFIELD, "kept in the information window"},
    {QStringLiteral("flughafn.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         keepAirfield(t, dialogs, airfields::SaveMoment::AtEnd);
     },
     KEPT_AIRFIELD, "ENDE"},
};

void replaceContent(const QString& file, const QByteArray& bytes, bool keepTime) {
    // Read before the file is opened, because truncating it changes the time.
    const QDateTime time = QFileInfo(file).lastModified();
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    if (keepTime) {
        ASSERT_TRUE(out.setFileTime(time, QFileDevice::FileModificationTime));
    }
}

// What another writer does to a file between the program's read and its
// write; `kept` when its version must be kept beside the file.
struct OtherWriter {
    const char* what;
    // Gets the full path and runs after the load, so the program still knows the older version.
    std::function<void(const QString& file)> change;
    // False for a deleted file too, as it leaves no content to keep.
    bool kept;
};

const OtherWriter OTHER_WRITERS[] = {
    {"rewritten", [](const QString& file) { replaceContent(file, "Fremde Fassung\r\n", false); },
     true},
    {"one digit changed, size and time kept",
     [](const QString& file) {
         QFile in(file);
         ASSERT_TRUE(in.open(QIODevice::ReadOnly));
         QByteArray bytes = in.readAll();
         in.close();
         // Latin-1 gives one character for each byte, so an index found in the string is also the
         // index in the byte array.
         const qsizetype digit =
             QString::fromLatin1(bytes).indexOf(QRegularExpression(QStringLiteral("[0-9]")));
         // Without a match the index is -1, and the next line would write outside the array.
         ASSERT_GE(digit, 0);
         // The length stays the same: 9 becomes 8, since the character after 9 is no digit, and
         // the others go up by one, as in 2.5 to 3.5.
         bytes[digit] = bytes[digit] == '9' ? '8' : char(bytes[digit] + 1);
         replaceContent(file, bytes, true);
     },
     true},
    {"only touched",
     [](const QString& file) {
         // ReadWrite opens without truncating, so the bytes stay as they were.
         QFile touched(file);
         ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
         // An hour is a clear difference at any file time resolution. A new time over the same
         // bytes must not count as another version.
         ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
     },
     false},
    {"deleted", [](const QString& file) { QFile::remove(file); }, false},
    {"left alone", [](const QString&) {}, false},
};

// Group 1 is the name of the data file. After it come ".extern-", eight digits beginning with 20,
// a dash and six more digits.
const QRegularExpression KEPT_NAME(QStringLiteral("^(.*)\\.extern-20[0-9]{6}-[0-9]{6}$"));

// Runs 30 cases, six write steps against five other writers. In each the program loads, the other
// writer acts and the step saves. The file must then hold the program's data, and a version whose
// content differed must stand beside it, reported in exactly one warning.
TEST_F(DataFileWritesTest, AnotherWritersVersionIsKeptBesideAndNamedWithTheFile) {
    for (const DataFile& file : DATA_FILES) {
        for (const OtherWriter& writer : OTHER_WRITERS) {
            SCOPED_TRACE(file.name.toStdString() + " " + file.step + ", " + writer.what);
            // Versions kept in the last turn would spoil the count of exactly one below.
            for (const QString& kept : filesLike(QStringLiteral("*.extern-*"))) {
                QFile::remove(path(kept));
            }
            writeOriginals();
            start();
            writer.change(path(file.name));
            // Taken before the step overwrites the file, to compare with the kept version.
            const QByteArray theirs = readBytes(file.name);

            support::ScriptedDialogs dialogs;
            file.write(*this, dialogs);
            EXPECT_TRUE(readBytes(file.name).contains(file.ours));
            const QStringList kept = filesLike(QStringLiteral("*.extern-*"));
            QStringList warnings;
            for (const support::ShownMessage& shown : dialogs.messages()) {
                // Only exclamation boxes count as warnings, because saving the font choice shows a
                // message on success as well.
                if (shown.style == platform::MB_EXCLAMATION) {
                    warnings << shown.text;
                }
            }
            if (!writer.kept) {
                EXPECT_TRUE(kept.isEmpty());
                EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
                continue;
            }
            // An ASSERT, because kept[0] is read next and an empty list has no such element.
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(KEPT_NAME.match(kept[0]).captured(1), file.name);
            EXPECT_EQ(readBytes(kept[0]), theirs);
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_EQ(warnings[0],
                      QStringLiteral("Die Datei \"%1\" war von einem anderen Programm geändert "
                                     "worden, seit ZIRKAVO sie gelesen oder zuletzt geschrieben "
                                     "hat. Diese Fassung ist als \"%2\" daneben aufbewahrt, und "
                                     "\"%1\" enthält jetzt die Daten von ZIRKAVO.")
                          .arg(file.name, kept[0]));
            EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Speichern"));

            // What the program wrote is what it knows now: the next write
            // keeps nothing more.
            support::ScriptedDialogs again;
            // Only the number of kept files is checked: a second toggle of the speed unit need not
            // leave kts in the file.
            file.write(*this, again);
            EXPECT_EQ(filesLike(QStringLiteral("*.extern-*")).size(), 1);
        }
    }
}

// Here the program knows the file as absent. Whatever stands there when it writes must therefore
// come from someone else and be kept.
TEST_F(DataFileWritesTest, AFileMissingAtStartThatAnotherWriterMakesIsKept) {
    for (const DataFile& file : DATA_FILES) {
        SCOPED_TRACE(file.name.toStdString() + " " + file.step);
        writeOriginals();
        QFile::remove(path(file.name));
        support::ScriptedDialogs quiet;
        // A missing airfield database makes the load ask a question; for the other files no answer
        // is scripted.
        if (file.name == airfields::AIRFIELD_FILE) {
            quiet.answerYes();  // begin with an empty list
        }
        // start() cannot be used, as it insists on a load without messages. So flight keeps its
        // defaults, or what earlier turns left in it.
        data = airfields::StartupData();
        ASSERT_EQ(airfields::loadStartupData(dir(), data, quiet), airfields::StartupOutcome::Ready);
        printout::loadFontChoice(printout::fontChoicePath(dir()), 5, data.filesToKeep);
        // Must come after the load, or the program would have read this content and know it.
        writeBytes(file.name, "Inzwischen angelegt\r\n");

        support::ScriptedDialogs dialogs;
        file.write(*this, dialogs);
        const QStringList kept = filesLike(file.name + QStringLiteral(".extern-*"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readBytes(kept[0]), QByteArray("Inzwischen angelegt\r\n"));
        EXPECT_TRUE(readBytes(file.name).contains(file.ours));
        // flughafn.dat has two rows, so a version left from the first would make the count two in
        // the second.
        QFile::remove(path(kept[0]));
    }
}

// A database another writer changed and the search read again is what the
// program holds: the next keep writes it with the change, and keeps no
// version beside it.
TEST_F(DataFileWritesTest, ADatabaseReadAgainBeforeASearchIsNoOtherVersionAnyMore) {
    start();
    // Plays the other writer: a save through a separate record leaves data.filesToKeep unaware of
    // the change.
    common::FilesToKeep none;
    ASSERT_TRUE(airfields::saveAirfieldFile(path("flughafn.dat"),
                                            {fixtures::EGELSBACH, fixtures::HOME}, none)
                    .ok);
    // Takes both the list and the file record. The list has to gain the new airfield, and the
    // record has to move on to the new version, or the next save would keep that version as a
    // foreign one.
    const common::FileLoad<bool> again = airfields::readAgainIfChanged(
        path("flughafn.dat"), data.lists.airfieldList, data.filesToKeep);
    ASSERT_TRUE(again.ok);
    ASSERT_TRUE(again.value);

    support::ScriptedDialogs dialogs;
    keepAirfield(*this, dialogs, airfields::SaveMoment::DuringRun);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(filesLike(QStringLiteral("*.extern-*")).isEmpty());
    const QByteArray written = readBytes("flughafn.dat");
    EXPECT_TRUE(written.contains(KEPT_AIRFIELD));
    // Looked for in the encoding of the file. Finding HOME shows that the save wrote the list as
    // read again, not as loaded at start.
    EXPECT_TRUE(written.contains(common::encodeWindows1252(fixtures::HOME)));
}

// Rights do not keep root out, so a folder takes the file's place.
void makeUnwritable(DataFileWritesTest& test, const QString& name) {
    // The file has to go first, since mkdir fails while the name is taken. The empty folder can
    // later be removed with rmdir.
    QFile::remove(test.path(name));
    ASSERT_TRUE(QDir(test.dir()).mkdir(name));
}

// What the user does with the question after a failed write, and what
// then stands where: the data file written after all, a file elsewhere, or
// nothing.
struct Settling {
    const char* how;
    // Queues the user's answers; it is called before the write that leads to the question.
    std::function<void(DataFileWritesTest&, support::ScriptedDialogs&, const QString& file)> answer;
    const char* writtenElsewhere;  // in the home directory, or nothing
    // Questions and messages count, file dialogs do not.
    int boxes;                     // the boxes shown, the question included
    bool inTheDataFile = false;
};

const Settling SETTLINGS[] = {
    {"Wiederholen, once the folder in the way is gone",
     [](DataFileWritesTest& t, support::ScriptedDialogs& d, const QString& file) {
         // The action runs as the choice is made, with the question already shown, so the retry
         // finds the name free. That makes a single box.
         d.choose(0, [&t, file] { QDir(t.dir()).rmdir(file); });
     },
     nullptr, 1, true},
    {"Return is Wiederholen; in vain, then let go",
     [](DataFileWritesTest&, support::ScriptedDialogs& d, const QString&) {
         // Return takes the default button, so the write is tried and fails again. The second
         // question is answered with 2, letting go: two boxes.
         d.returnOnChoice().choose(2);
     },
     nullptr, 2},
    {"Anderswo speichern…",
     [](DataFileWritesTest& t, support::ScriptedDialogs& d, const QString&) {
         // The second box is the report of where the data went.
         d.choose(1).pickFile(t.homePath(QStringLiteral("gerettet")));
     },
     "gerettet", 2},
    {"Anderswo speichern…, an existing file kept, then another",
     [](DataFileWritesTest& t, support::ScriptedDialogs& d, const QString&) {
         // Created here because the test empties the home folder just before. "No" to overwriting
         // leads back to the file dialog, so the three boxes are the question, the overwrite
         // question and the final report.
         QFile taken(t.homePath(QStringLiteral("belegt")));
         ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
         taken.write("schon da");
         taken.close();
         d.choose(1)
             .pickFile(t.homePath(QStringLiteral("belegt")))
             .answerNo()
             .pickFile(t.homePath(QStringLiteral("frei")));
     },
     "frei", 3},
    {"Anderswo speichern…, the file dialog cancelled, then let go",
     [](DataFileWritesTest&, support::ScriptedDialogs& d, const QString&) {
         // Cancelling the file dialog settles nothing: the question is shown once more, which
         // makes two boxes.
         d.choose(1).cancelFileDialog().choose(2);
     },
     nullptr, 2},
    {"Änderungen verwerfen",
     [](DataFileWritesTest&, support::ScriptedDialogs& d, const QString&) { d.choose(2); }, nullptr,
     1},
    {"Escape",
     [](DataFileWritesTest&, support::ScriptedDialogs& d, const QString&) { d.escapeChoice(); },
     nullptr, 1},
};

// Runs 42 cases, six write steps with seven ways to settle the question. After each it checks the
// boxes shown, the data file, the record of unsaved files and the home folder.
TEST_F(DataFileWritesTest, AFileThatCannotBeWrittenIsWrittenAgainElsewhereOrLetGo) {
    for (const DataFile& file : DATA_FILES) {
        for (const Settling& settling : SETTLINGS) {
            SCOPED_TRACE(file.name.toStdString() + " " + file.step + ", " + settling.how);
            // A folder left by makeUnwritable would block writeOriginals. rmdir does not remove a
            // regular file, so it can be called for all the names.
            for (const DataFile& other : DATA_FILES) {
                QDir(dir()).rmdir(other.name);
            }
            writeOriginals();
            start();
            // Comes after start(), so that the program holds its data and only the write fails.
            makeUnwritable(*this, file.name);
            for (const QString& old : homeFiles()) {
                QFile::remove(homePath(old));
            }

            support::ScriptedDialogs dialogs;
            // The choices are queued before the step adds its typed input, although the input is
            // asked for first. This relies on ScriptedDialogs keeping the two kinds of answer
            // apart.
            settling.answer(*this, dialogs, file.name);
            file.write(*this, dialogs);
            // An answer left over would mean that an expected question was never asked.
            EXPECT_TRUE(dialogs.scriptUsedUp());
            // The font choice confirms a write that went through.
            const int confirmed =
                settling.inTheDataFile && file.name == QLatin1String("schrift.dat") ? 1 : 0;
            ASSERT_EQ(int(dialogs.messages().size()), settling.boxes + confirmed);
            const support::ShownMessage& asked = dialogs.messages()[0];
            EXPECT_EQ(asked.style, platform::MB_STOP);
            EXPECT_EQ(asked.buttons, airfields::SAVE_CHOICES);
            // Button 0 is "Wiederholen", which is why Return tries the write again in the second
            // row of SETTLINGS.
            EXPECT_EQ(asked.defaultButton, 0);
            EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Die Datei \"%1\" ").arg(file.name)))
                << asked.text.toStdString();
            // The sentence that the program runs on when the question is closed belongs to "ENDE"
            // alone; in the other steps it must be absent.
            EXPECT_EQ(asked.text.endsWith(
                          QStringLiteral("wird diese Frage geschlossen, läuft es weiter.")),
                      QByteArrayView(file.step) == "ENDE");
            // isFile() is false for a folder, so the one still standing in the way does not pass
            // for a data file.
            EXPECT_EQ(QFileInfo(path(file.name)).isFile(), settling.inTheDataFile);
            if (settling.inTheDataFile) {
                EXPECT_TRUE(readBytes(file.name).contains(file.ours));
            }
            // A change left open during the run is written again at "ENDE";
            // the database is written then anyway.
            const bool open = QByteArrayView(settling.how) == "Escape";
            EXPECT_EQ(data.filesToKeep.unsaved().contains(path(file.name)),
                      open && file.name != airfields::AIRFIELD_FILE);

            QStringList home = homeFiles();
            // Made by the script, not by the program, so it does not count as a copy.
            home.removeAll(QStringLiteral("belegt"));
            if (settling.writtenElsewhere == nullptr) {
                EXPECT_TRUE(home.isEmpty());
                continue;
            }
            const QString copy = QString::fromUtf8(settling.writtenElsewhere);
            ASSERT_EQ(home, QStringList{copy});
            QFile copied(homePath(copy));
            ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
            EXPECT_TRUE(copied.readAll().contains(file.ours));
            EXPECT_TRUE(dialogs.fileDialogs()[0].proposed.startsWith(
                homePath(file.name + QStringLiteral(".kopie-20"))));
            EXPECT_EQ(dialogs.messages().back().text,
                      QStringLiteral("Die Daten wurden in die Datei \"%1\" geschrieben. Von dort "
                                     "können Sie sie später als \"%2\" zurückkopieren.")
                          .arg(QDir::toNativeSeparators(homePath(copy)), file.name));
            // Three boxes occur in one row only, the one with the existing file. Its second box is
            // the overwrite question, and the "No" must leave that file's bytes alone.
            if (settling.boxes == 3) {
                EXPECT_EQ(dialogs.messages()[1].style,
                          platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
                QFile kept(homePath(QStringLiteral("belegt")));
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), QByteArray("schon da"));
            }
        }
    }
}

// The chosen path lies in folders that do not exist, so the copy fails as well. The three boxes
// are the question, the report of that failure and the question again, where 2 lets the change go.
TEST_F(DataFileWritesTest, WhenTheOtherFileCannotBeWrittenEitherTheQuestionComesBack) {
    start();
    makeUnwritable(*this, QStringLiteral("variat.dat"));
    support::ScriptedDialogs dialogs;
    dialogs.choose(1).pickFile(path(QStringLiteral("kein/ordner/variat.dat"))).choose(2);
    DATA_FILES[0].write(*this, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[1].style, platform::MB_STOP);
    EXPECT_TRUE(dialogs.messages()[1].text.endsWith(
        QStringLiteral("Die Daten sind noch nicht gespeichert.")))
        << dialogs.messages()[1].text.toStdString();
    EXPECT_EQ(dialogs.messages()[2].buttons, airfields::SAVE_CHOICES);
}

// An own place whose question was closed stays in the program; "ENDE"
// writes it again, and ends only once it is saved or let go.
TEST_F(DataFileWritesTest, AChangeLeftOpenDuringTheRunIsWrittenAtEnde) {
    start();
    makeUnwritable(*this, QStringLiteral("orte.dat"));
    support::ScriptedDialogs dialogs;
    dialogs.escapeChoice();
    DATA_FILES[2].write(*this, dialogs);
    ASSERT_EQ(data.filesToKeep.unsaved().size(), 1);

    // The same dialogs object is used throughout, so messages() also holds the box from the step
    // before; back() picks the newest.
    dialogs.escapeChoice();
    // False tells the caller not to end yet, because the question was closed without settling the
    // change.
    EXPECT_FALSE(airfields::saveAtEnd(dir(), data.lists.airfieldList, data.filesToKeep, dialogs));
    EXPECT_EQ(dialogs.messages().back().buttons, airfields::SAVE_CHOICES);

    // The folder disappears while the question stands, so the retry succeeds and the own place,
    // held only in memory until now, reaches the file.
    dialogs.choose(0, [this] { QDir(dir()).rmdir(QStringLiteral("orte.dat")); });
    EXPECT_TRUE(airfields::saveAtEnd(dir(), data.lists.airfieldList, data.filesToKeep, dialogs));
    EXPECT_TRUE(readBytes("orte.dat").contains(DATA_FILES[2].ours));
    EXPECT_TRUE(data.filesToKeep.unsaved().isEmpty());
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

// The data directory and the home folder on one disk, full: "ENDE" after a
// change keeps the program open until the change is saved or let go.
TEST(FullDiskTest, EndeWaitsUntilTheChangeIsSavedOrLetGo) {
    support::FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    // Notes in the test report which of the two ways of limiting space was in use.
    RecordProperty("mounted", disk.isMounted() ? "tmpfs" : "file size limit");
    const QString data = disk.folder(QStringLiteral("zirkavo"));
    const QString home = disk.folder(QStringLiteral("pilot"));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // This test has no fixture to restore HOME. The guard does it on every way out, including the
    // early return of a failed ASSERT.
    const auto restoreHome = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    common::FilesToKeep none;
    // Written while there is still room, to give the load a database and the later comparison an
    // old version.
    ASSERT_TRUE(airfields::saveAirfieldFile(QDir(data).filePath(QStringLiteral("flughafn.dat")),
                                            {fixtures::EGELSBACH}, none)
                    .ok);
    airfields::StartupData run;
    support::ScriptedDialogs quiet;
    ASSERT_EQ(airfields::loadStartupData(data, run, quiet), airfields::StartupOutcome::Ready);
    run.lists.airfieldList.insert(airfields::replaceField(
        airfields::NEW_RECORD, airfields::NAME_FIELD, QStringLiteral("Zirkelhausen")));
    // Filled after the load and the change in memory, so that saving is the first thing to run out
    // of space.
    disk.fill();

    const QString database = QDir(data).filePath(QStringLiteral("flughafn.dat"));
    // The bytes on disk before the save, to show later that a failed write did not cut the old
    // file short.
    const QByteArray before = [&] {
        QFile file(database);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    support::ScriptedDialogs dialogs;
    // Retried on the full disk, then a copy beside the home folder tried,
    // then the question closed.
    dialogs.choose(0)
        .choose(1)
        .pickFile(QDir(home).filePath(QStringLiteral("flughafn.kopie")))
        .escapeChoice();
    EXPECT_FALSE(airfields::saveAtEnd(data, run.lists.airfieldList, run.filesToKeep, dialogs));
    EXPECT_TRUE(dialogs.scriptUsedUp());
    ASSERT_EQ(dialogs.messages().size(), 4u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("Datenträger voll")))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(dialogs.messages()[2].style, platform::MB_STOP) << "the copy failed too";
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the old file stays whole";
    // Closed so that it can be opened again below, as open() fails on a QFile that is already
    // open, and the new content is then read from the start.
    file.close();

    // Room made while the question stands: "Wiederholen" writes it.
    dialogs.choose(0, [&disk] { disk.freeRoom(); });
    EXPECT_TRUE(airfields::saveAtEnd(data, run.lists.airfieldList, run.filesToKeep, dialogs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(KEPT_AIRFIELD));
    // The failed copy must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(QDir(home).filePath(QStringLiteral("flughafn.kopie"))));
}

}  // namespace
