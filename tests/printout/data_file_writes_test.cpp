// Every data file written by the program's own steps after it was read at
// start, while another writer changes it, and where it cannot be written:
// nothing of either version is lost.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

class DataFileWritesTest : public support::TempDirectoryTest {
  public:
    using support::TempDirectoryTest::dir;
    using support::TempDirectoryTest::path;
    using support::TempDirectoryTest::readBytes;
    using support::TempDirectoryTest::writeBytes;

    airfields::StartupData data;
    planning::FlightParameters flight;

  protected:
    void SetUp() override {
        oldHome_ = qgetenv("HOME");
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        writeOriginals();
    }
    void TearDown() override { qputenv("HOME", oldHome_); }

    void writeOriginals() {
        common::FilesToKeep none;
        ASSERT_TRUE(
            airfields::saveAirfieldFile(path("flughafn.dat"), {fixtures::EGELSBACH}, none).ok);
        writeBytes("orte.dat", " 1 \r\nBiberach an der Ri\xDF  4806N 0947E\r\n");
        writeBytes("variat.dat", "2.5\r\n");
        ASSERT_TRUE(airfields::saveAircraftFile(dir(), airfields::AircraftData(), none).ok);
        writeBytes("schrift.dat", " 3 \r\n 1 \r\n");
    }

    // The load step at START, and the overview's reading of the font.
    void start() {
        data = airfields::StartupData();
        support::ScriptedDialogs quiet;
        ASSERT_EQ(airfields::loadStartupData(dir(), data, quiet), airfields::StartupOutcome::Ready);
        ASSERT_TRUE(quiet.messages().empty()) << quiet.messages()[0].text.toStdString();
        printout::loadFontChoice(printout::fontChoicePath(dir()), 5, data.filesToKeep);
        flight.variationText = data.variationText;
        flight.aircraft = data.aircraft;
    }

    QStringList filesLike(const QString& pattern) const {
        return QDir(dir()).entryList({pattern}, QDir::Files);
    }
    QStringList homeFiles() const { return QDir(home_.path()).entryList(QDir::Files); }
    QString homePath(const QString& name) const { return QDir(home_.path()).filePath(name); }

  private:
    QTemporaryDir home_;
    QByteArray oldHome_;
};

// A data file, and how the program writes it in a step of its own; `ours`
// is a part of what it then writes.
struct DataFile {
    QString name;
    std::function<void(DataFileWritesTest&, support::ScriptedDialogs&)> write;
    QByteArray ours;
    const char* step = "";
};

// An airfield kept in the information window, or the database written at
// "ENDE": the store is written whole.
void keepAirfield(DataFileWritesTest& t, support::ScriptedDialogs& dialogs,
                  airfields::SaveMoment moment) {
    t.data.lists.airfieldList.insert(airfields::replaceField(
        airfields::NEW_RECORD, airfields::NAME_FIELD, QStringLiteral("Zirkelhausen")));
    static_cast<void>(airfields::saveAirfieldDatabase(t.dir(), t.data.lists.airfieldList,
                                                      t.data.filesToKeep, dialogs, moment));
}
const QByteArray KEPT_AIRFIELD = "Zirkelhausen        ";

const DataFile DATA_FILES[] = {
    {QStringLiteral("variat.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         dialogs.answerInput(QStringLiteral("3"));
         planning::enterVariation(dialogs, t.flight, t.dir(), t.data.filesToKeep);
     },
     "3\r\n"},
    {QStringLiteral("flugzeug.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         planning::toggleSpeedUnit(dialogs, t.flight, t.dir(), t.data.filesToKeep);
     },
     "\r\nkts\r\n"},
    {QStringLiteral("orte.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
         dialogs.answerInput(QStringLiteral("Heimatort"))
             .answerInput(QStringLiteral("5041"))
             .answerInput(QStringLiteral("0812"));
         airfields::addOwnDestination(dialogs, t.data.lists.placeList, t.dir(), t.data.filesToKeep);
     },
     "Heimatort            5041N 0812E\r\n"},
    {QStringLiteral("schrift.dat"),
     [](DataFileWritesTest& t, support::ScriptedDialogs& dialogs) {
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
    std::function<void(const QString& file)> change;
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
         const qsizetype digit =
             QString::fromLatin1(bytes).indexOf(QRegularExpression(QStringLiteral("[0-9]")));
         ASSERT_GE(digit, 0);
         bytes[digit] = bytes[digit] == '9' ? '8' : char(bytes[digit] + 1);
         replaceContent(file, bytes, true);
     },
     true},
    {"only touched",
     [](const QString& file) {
         QFile touched(file);
         ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
         ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
     },
     false},
    {"deleted", [](const QString& file) { QFile::remove(file); }, false},
    {"left alone", [](const QString&) {}, false},
};

const QRegularExpression KEPT_NAME(QStringLiteral("^(.*)\\.extern-20[0-9]{6}-[0-9]{6}$"));

TEST_F(DataFileWritesTest, AnotherWritersVersionIsKeptBesideAndNamedWithTheFile) {
    for (const DataFile& file : DATA_FILES) {
        for (const OtherWriter& writer : OTHER_WRITERS) {
            SCOPED_TRACE(file.name.toStdString() + " " + file.step + ", " + writer.what);
            for (const QString& kept : filesLike(QStringLiteral("*.extern-*"))) {
                QFile::remove(path(kept));
            }
            writeOriginals();
            start();
            writer.change(path(file.name));
            const QByteArray theirs = readBytes(file.name);

            support::ScriptedDialogs dialogs;
            file.write(*this, dialogs);
            EXPECT_TRUE(readBytes(file.name).contains(file.ours));
            const QStringList kept = filesLike(QStringLiteral("*.extern-*"));
            QStringList warnings;
            for (const support::ShownMessage& shown : dialogs.messages()) {
                if (shown.style == platform::MB_EXCLAMATION) {
                    warnings << shown.text;
                }
            }
            if (!writer.kept) {
                EXPECT_TRUE(kept.isEmpty());
                EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
                continue;
            }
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
            file.write(*this, again);
            EXPECT_EQ(filesLike(QStringLiteral("*.extern-*")).size(), 1);
        }
    }
}

TEST_F(DataFileWritesTest, AFileMissingAtStartThatAnotherWriterMakesIsKept) {
    for (const DataFile& file : DATA_FILES) {
        SCOPED_TRACE(file.name.toStdString() + " " + file.step);
        writeOriginals();
        QFile::remove(path(file.name));
        support::ScriptedDialogs quiet;
        if (file.name == airfields::AIRFIELD_FILE) {
            quiet.answerYes();  // begin with an empty list
        }
        data = airfields::StartupData();
        ASSERT_EQ(airfields::loadStartupData(dir(), data, quiet), airfields::StartupOutcome::Ready);
        printout::loadFontChoice(printout::fontChoicePath(dir()), 5, data.filesToKeep);
        writeBytes(file.name, "Inzwischen angelegt\r\n");

        support::ScriptedDialogs dialogs;
        file.write(*this, dialogs);
        const QStringList kept = filesLike(file.name + QStringLiteral(".extern-*"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readBytes(kept[0]), QByteArray("Inzwischen angelegt\r\n"));
        EXPECT_TRUE(readBytes(file.name).contains(file.ours));
        QFile::remove(path(kept[0]));
    }
}

// A database another writer changed and the search read again is what the
// program holds: the next keep writes it with the change, and keeps no
// version beside it.
TEST_F(DataFileWritesTest, ADatabaseReadAgainBeforeASearchIsNoOtherVersionAnyMore) {
    start();
    common::FilesToKeep none;
    ASSERT_TRUE(airfields::saveAirfieldFile(path("flughafn.dat"),
                                            {fixtures::EGELSBACH, fixtures::HOME}, none)
                    .ok);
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
    EXPECT_TRUE(written.contains(common::encodeWindows1252(fixtures::HOME)));
}

// Rights do not keep root out, so a folder takes the file's place.
void makeUnwritable(DataFileWritesTest& test, const QString& name) {
    QFile::remove(test.path(name));
    ASSERT_TRUE(QDir(test.dir()).mkdir(name));
}

TEST_F(DataFileWritesTest, AFileThatCannotBeWrittenIsOfferedAsACopyInTheHomeDirectory) {
    const struct {
        const char* how;
        std::function<void(support::ScriptedDialogs&)> answer;
        bool copied;
    } answers[] = {
        {"Ja", [](support::ScriptedDialogs& d) { d.answerYes(); }, true},
        {"Return", [](support::ScriptedDialogs& d) { d.pressReturn(); }, true},
        {"Escape", [](support::ScriptedDialogs& d) { d.pressEscape(); }, true},
        {"Nein", [](support::ScriptedDialogs& d) { d.answerNo(); }, false},
    };
    for (const DataFile& file : DATA_FILES) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(file.name.toStdString() + " " + file.step + ", " + answer.how);
            for (const DataFile& other : DATA_FILES) {
                QDir(dir()).rmdir(other.name);
            }
            writeOriginals();
            start();
            makeUnwritable(*this, file.name);
            for (const QString& old : homeFiles()) {
                QFile::remove(homePath(old));
            }

            support::ScriptedDialogs dialogs;
            answer.answer(dialogs);
            file.write(*this, dialogs);
            ASSERT_FALSE(dialogs.messages().empty());
            const support::ShownMessage& offer = dialogs.messages()[0];
            EXPECT_EQ(offer.style, platform::MB_YES_NO_STOP | platform::MB_SAFE_YES);
            EXPECT_TRUE(offer.text.startsWith(QStringLiteral("Die Datei \"%1\" ").arg(file.name)))
                << offer.text.toStdString();
            EXPECT_EQ(offer.text.endsWith(QStringLiteral("Danach wird das Programm beendet.")),
                      QByteArrayView(file.step) == "ENDE");
            EXPECT_TRUE(QFileInfo(path(file.name)).isDir()) << "what stands there stays";
            if (!answer.copied) {
                EXPECT_TRUE(homeFiles().isEmpty());
                EXPECT_EQ(dialogs.messages().size(), 1u);
                continue;
            }
            ASSERT_EQ(homeFiles().size(), 1);
            const QString copy = homeFiles()[0];
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1\\.kopie-20[0-9]{6}-[0-9]{6}$")
                                               .arg(QRegularExpression::escape(file.name)))
                            .match(copy)
                            .hasMatch())
                << copy.toStdString();
            QFile copied(homePath(copy));
            ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
            EXPECT_TRUE(copied.readAll().contains(file.ours));
            EXPECT_TRUE(offer.text.contains(QDir::toNativeSeparators(homePath(copy))));
            ASSERT_EQ(dialogs.messages().size(), 2u);
            EXPECT_EQ(dialogs.messages()[1].text,
                      QStringLiteral("Die Daten wurden in die Datei \"%1\" geschrieben.")
                          .arg(QDir::toNativeSeparators(homePath(copy))));
        }
    }
}

TEST_F(DataFileWritesTest, WhenTheHomeDirectoryCannotTakeTheCopyEitherTheUserIsTold) {
    start();
    makeUnwritable(*this, QStringLiteral("variat.dat"));
    qputenv("HOME", QFile::encodeName(path(QStringLiteral("kein/zuhause"))));
    support::ScriptedDialogs dialogs;
    dialogs.answerYes();
    DATA_FILES[0].write(*this, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].style, platform::MB_STOP);
    EXPECT_TRUE(dialogs.messages()[1].text.endsWith(
        QStringLiteral("Die Daten konnten nirgends gespeichert werden.")))
        << dialogs.messages()[1].text.toStdString();
}

}  // namespace
