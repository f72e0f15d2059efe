/*
 * Checks how the program finds its data directory and fills it. The option, the environment and
 * the folders of the process are collected as inputs, one path is chosen from them, and that
 * directory is then made and given the default files it lacks. The tests build real folders in a
 * temporary directory, where the airfield database flughafn.dat marks a folder as holding data.
 * Two tests change environment variables of the whole process and put the earlier values back at
 * the end, since later tests in the same run would see them.
 */
#include "common/data_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include "support/temp_directory.h"

namespace {

class DataDirectoryTest : public support::TempDirectoryTest {
  protected:
    // mkpath makes missing parents and accepts a folder that is already there, so a nested name
    // such as "prefix/bin" needs no separate steps.
    QString folder(const QString& name) const {
        QDir(dir()).mkpath(name);
        return path(name);
    }
    // Lists plain files, so a folder that bears the name of a default file does not show up.
    // Sorting puts capitals before small letters, as with NOTICE before flughafn.dat.
    QStringList names(const QString& name) const {
        return QDir(path(name)).entryList(QDir::Files, QDir::Name);
    }
};

// The inputs are passed in as values, so folders such as /srv/ul need not exist. A relative path
// from the option or the variable is taken from the working directory: "flug" becomes the folder
// "alt" plus "/flug". The result is cleaned, so "/srv/ul/../daten/" becomes "/srv/daten".
TEST_F(DataDirectoryTest, TheOptionThenTheVariableThenAWorkingDataDirectoryThenTheUsersOwn) {
    const QString withDatabase = folder(QStringLiteral("alt"));
    // The database is found in capitals too, so the check for it ignores case. With this file the
    // folder is chosen as a working data directory, without it the user's own directory is used.
    writeBytes(QStringLiteral("alt/FLUGHAFN.DAT"), "listenende\r\n");
    const QString empty = folder(QStringLiteral("leer"));
    const QString home = QStringLiteral("/home/pilot");
    // The inputs are filled in the order option, environment, working directory, XDG data home and
    // home. A row that leaves a source empty shows which one decides next.
    const struct {
        common::DataDirectoryInputs inputs;
        QString chosen;
    } cases[] = {
        {{QStringLiteral("flug"), QStringLiteral("/srv/ul"), withDatabase, QStringLiteral("/x"),
          home},
         withDatabase + QStringLiteral("/flug")},
        {{QString(), QStringLiteral("/srv/ul/../daten/"), withDatabase, QString(), home},
         QStringLiteral("/srv/daten")},
        {{QString(), QStringLiteral("daten"), empty, QString(), home},
         empty + QStringLiteral("/daten")},
        {{QString(), QString(), withDatabase, QStringLiteral("/x"), home}, withDatabase},
        {{QString(), QString(), empty, QStringLiteral("/x/share"), home},
         QStringLiteral("/x/share/zirkavo")},
        // A relative XDG_DATA_HOME is not valid and counts as unset.
        {{QString(), QString(), empty, QStringLiteral("share"), home},
         QStringLiteral("/home/pilot/.local/share/zirkavo")},
        {{QString(), QString(), empty, QString(), home},
         QStringLiteral("/home/pilot/.local/share/zirkavo")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::chooseDataDirectory(c.inputs), c.chosen)
            << c.inputs.option.toStdString() << " | " << c.inputs.environment.toStdString() << " | "
            << c.inputs.workingDirectory.toStdString();
    }
}

TEST_F(DataDirectoryTest, TheInputsAreThoseOfTheProcess) {
    // The earlier values are kept to be put back below. The checks in between use EXPECT, which
    // carries on after a failure, so the restoring lines are still reached.
    const QByteArray variable = qgetenv("ZIRKAVO_DATA_DIR");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("ZIRKAVO_DATA_DIR", "/srv/ul");
    qputenv("XDG_DATA_HOME", "/x/share");
    const common::DataDirectoryInputs inputs = common::dataDirectoryInputs(QStringLiteral("flug"));
    EXPECT_EQ(inputs.option, QStringLiteral("flug"));
    EXPECT_EQ(inputs.environment, QStringLiteral("/srv/ul"));
    EXPECT_EQ(inputs.xdgDataHome, QStringLiteral("/x/share"));
    EXPECT_EQ(inputs.workingDirectory, QDir::currentPath());
    EXPECT_EQ(inputs.home, common::homeDirectory());
    qunsetenv("ZIRKAVO_DATA_DIR");
    EXPECT_EQ(common::dataDirectoryInputs(QString()).environment, QString());
    // qgetenv gives a null array for a variable that was not set, and then it is removed again.
    // Setting it to an empty value would leave the process with a variable it did not have before.
    variable.isNull() ? qunsetenv("ZIRKAVO_DATA_DIR") : qputenv("ZIRKAVO_DATA_DIR", variable);
    dataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", dataHome);
}

TEST_F(DataDirectoryTest, DefaultDataBesideTheInstalledProgramElseTheSourceTreesForTheBuild) {
    // Four program folders are laid out: an installed one, a build with a link to the source data,
    // and two whose candidate folder lacks the database and so must not be chosen.
    const QString bin = folder(QStringLiteral("prefix/bin"));
    const QString installed = folder(QStringLiteral("prefix/share/zirkavo"));
    writeBytes(QStringLiteral("prefix/share/zirkavo/flughafn.dat"), "listenende\r\n");
    const QString build = folder(QStringLiteral("build"));
    const QString source = folder(QStringLiteral("source/data"));
    writeBytes(QStringLiteral("source/data/flughafn.dat"), "listenende\r\n");
    ASSERT_TRUE(QFile::link(source, path(QStringLiteral("build/default-data"))));
    const QString elsewhere = folder(QStringLiteral("elsewhere/bin"));
    folder(QStringLiteral("elsewhere/share/zirkavo"));  // without the database
    const QString copied = folder(QStringLiteral("copied"));
    folder(QStringLiteral("copied/default-data"));  // without the database

    // Both places are relative to the program's folder: from prefix/bin the first one leads to
    // prefix/share/zirkavo, and from build the second one leads to the link.
    const common::DefaultDataPlaces places{QStringLiteral("../share/zirkavo"),
                                           QStringLiteral("default-data")};
    EXPECT_EQ(common::findDefaultData(bin, places), installed);
    // The answer may be the path of the link and not that of its target, so both sides are
    // resolved before they are compared.
    EXPECT_EQ(QFileInfo(common::findDefaultData(build, places)).canonicalFilePath(),
              QFileInfo(source).canonicalFilePath());
    // A program folder written with ".." and a trailing slash has to lead to the same data.
    EXPECT_EQ(QFileInfo(common::findDefaultData(build + QStringLiteral("/../build/"), places))
                  .canonicalFilePath(),
              QFileInfo(source).canonicalFilePath());
    // An installed program never falls back on a source tree.
    EXPECT_EQ(common::findDefaultData(elsewhere, places), QString());
    EXPECT_EQ(common::findDefaultData(copied, places), QString());
    EXPECT_EQ(common::findDefaultData(QString(), places), QString());

    // The tests run from the build, so this program's are the source tree's.
    EXPECT_EQ(QFileInfo(common::defaultDataDirectory()).canonicalFilePath(),
              QFileInfo(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).canonicalFilePath());
}

// A session without HOME (a service, "env -i") takes the home of the user
// database, never the root folder; without any home the data directory
// is unknown, said, and nothing is made.
TEST_F(DataDirectoryTest, WithoutHomeTheUserDatabasesHomeElseNoDataDirectory) {
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(common::dataDirectoryInputs(QString()).home,
              QDir::cleanPath(QFile::decodeName(user->pw_dir)));
    // A HOME that is set but empty counts like a missing one. Taken literally it would give paths
    // such as "/.local/share/zirkavo", directly below the root.
    qputenv("HOME", "");
    EXPECT_EQ(common::homeDirectory(), QDir::cleanPath(QFile::decodeName(user->pw_dir)));
    // The trailing slash is removed, so adding "/.local/share" later does not double it.
    qputenv("HOME", "/home/pilot/");
    EXPECT_EQ(common::homeDirectory(), QStringLiteral("/home/pilot"));
    home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home);

    const QString working = folder(QStringLiteral("irgendwo"));
    EXPECT_EQ(common::chooseDataDirectory({QString(), QString(), working, QString(), QString()}),
              QString());
    // An absolute XDG data home is enough by itself, even when no home is known.
    EXPECT_EQ(common::chooseDataDirectory(
                  {QString(), QString(), working, QStringLiteral("/x/share"), QString()}),
              QStringLiteral("/x/share/zirkavo"));
    // An empty path is what the choice above gives when nothing is known. Preparing it fails, and
    // the message has to name both HOME and the option that can replace it.
    const common::DataDirectorySetup setup = common::prepareDataDirectory(QString(), working);
    EXPECT_FALSE(setup.ok);
    EXPECT_TRUE(setup.message.contains(QStringLiteral("HOME"))) << setup.message.toStdString();
    EXPECT_TRUE(setup.message.contains(QStringLiteral("--data-dir")));
    EXPECT_EQ(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Adds a folder of default data with three files of different content, so a copy can be traced to
// its source by its bytes.
class PreparedDataDirectoryTest : public DataDirectoryTest {
  protected:
    PreparedDataDirectoryTest() {
        folder(QStringLiteral("vorgabe"));
        writeBytes(QStringLiteral("vorgabe/flughafn.dat"), "Flugplätze\r\nlistenende\r\n");
        writeBytes(QStringLiteral("vorgabe/orte.dat"), " 0 \r\n");
        writeBytes(QStringLiteral("vorgabe/NOTICE"), "Herkunft\n");
    }
    QString defaults() const { return path(QStringLiteral("vorgabe")); }
};

TEST_F(PreparedDataDirectoryTest, AMissingDirectoryIsMadeWithEveryDefaultFile) {
    // None of the folders on the way to the target exists yet, so the whole chain has to be made.
    const QString target = path(QStringLiteral("home/.local/share/zirkavo"));
    const common::DataDirectorySetup setup = common::prepareDataDirectory(target, defaults());
    EXPECT_TRUE(setup.ok);
    EXPECT_TRUE(setup.created);
    const QStringList all = {QStringLiteral("NOTICE"), QStringLiteral("flughafn.dat"),
                             QStringLiteral("orte.dat")};
    EXPECT_EQ(setup.copied, all);
    EXPECT_EQ(names(QStringLiteral("home/.local/share/zirkavo")), all);
    for (const QString& name : all) {
        EXPECT_EQ(readBytes(QStringLiteral("home/.local/share/zirkavo/") + name),
                  readBytes(QStringLiteral("vorgabe/") + name))
            << name.toStdString();
    }
    EXPECT_EQ(setup.message,
              QStringLiteral("Der Datenordner \"%1\" wurde angelegt und mit den mitgelieferten "
                             "Daten gefüllt (NOTICE, flughafn.dat, orte.dat). Dort speichert "
                             "ZIRKAVO Flugplätze, Orte, Flugzeugdaten und Routen.")
                  .arg(target));

    // The next start finds a data directory and does nothing.
    const common::DataDirectorySetup again = common::prepareDataDirectory(target, defaults());
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.created);
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(again.message, QString());
}

TEST_F(PreparedDataDirectoryTest, WhatIsThereIsNeverReplaced) {
    const QString target = folder(QStringLiteral("eigene"));
    // This file takes the place of the default orte.dat although the case differs, so no second
    // file appears beside it. The folder NOTICE blocks its default file in the same way, which
    // leaves flughafn.dat as the one file to copy.
    writeBytes(QStringLiteral("eigene/Orte.DAT"), "meine Orte\r\n");
    // A folder and a dangling link in a default file's place stay as well.
    QDir(target).mkdir(QStringLiteral("NOTICE"));
    const common::DataDirectorySetup setup = common::prepareDataDirectory(target, defaults());
    EXPECT_TRUE(setup.ok);
    EXPECT_FALSE(setup.created);
    EXPECT_EQ(setup.copied, QStringList{QStringLiteral("flughafn.dat")});
    EXPECT_EQ(readBytes(QStringLiteral("eigene/Orte.DAT")), "meine Orte\r\n");
    EXPECT_EQ(names(QStringLiteral("eigene")),
              (QStringList{QStringLiteral("Orte.DAT"), QStringLiteral("flughafn.dat")}));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("eigene/NOTICE"))).isDir());
    EXPECT_TRUE(setup.message.startsWith(
        QStringLiteral("Der Datenordner \"%1\" wurde mit den mitgelieferten Daten gefüllt "
                       "(flughafn.dat).")
            .arg(target)))
        << setup.message.toStdString();

    const QString linked = folder(QStringLiteral("verlinkt"));
    // An existence check that follows links, as QFile::exists does, would call this name free
    // because the target is missing. The link itself has to be noticed, or the copy could disturb
    // it.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nirgends/orte.dat")),
                            path(QStringLiteral("verlinkt/orte.dat"))));
    EXPECT_EQ(common::prepareDataDirectory(linked, defaults()).copied,
              (QStringList{QStringLiteral("NOTICE"), QStringLiteral("flughafn.dat")}));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("verlinkt/orte.dat"))).isSymLink());

    // A directory with its database is complete as it is.
    const QString complete = folder(QStringLiteral("fertig"));
    // The database decides: orte.dat and NOTICE are missing here as well, yet they are not added.
    // A default file the user has deleted therefore does not come back as long as the database is
    // there.
    writeBytes(QStringLiteral("fertig/flughafn.dat"), "listenende\r\n");
    const common::DataDirectorySetup untouched = common::prepareDataDirectory(complete, defaults());
    EXPECT_TRUE(untouched.copied.isEmpty());
    EXPECT_EQ(untouched.message, QString());
    EXPECT_EQ(names(QStringLiteral("fertig")), QStringList{QStringLiteral("flughafn.dat")});
}

// The first path is a plain file and the second lies below it, where no folder can be made. The
// file has to come through both attempts with its content unchanged.
TEST_F(PreparedDataDirectoryTest, ADirectoryThatCannotBeIsRefusedByName) {
    writeBytes(QStringLiteral("datei"), "kein Ordner");
    const struct {
        QString directory;
        const char* message;
    } cases[] = {
        {path(QStringLiteral("datei")), "Der Datenordner \"%1\" ist kein Ordner."},
        {path(QStringLiteral("datei/zirkavo")),
         "Der Datenordner \"%1\" konnte nicht angelegt werden."},
    };
    for (const auto& c : cases) {
        const common::DataDirectorySetup setup =
            common::prepareDataDirectory(c.directory, defaults());
        EXPECT_FALSE(setup.ok) << c.directory.toStdString();
        EXPECT_TRUE(setup.message.startsWith(QString::fromUtf8(c.message).arg(c.directory)))
            << setup.message.toStdString();
    }
    EXPECT_EQ(readBytes(QStringLiteral("datei")), "kein Ordner");
}

// Missing default data is not a failure: ok stays true and the empty directory is kept, while the
// message tells the user what was not found.
TEST_F(PreparedDataDirectoryTest, WithoutDefaultDataTheDirectoryIsMadeAndSaysSo) {
    const QString target = path(QStringLiteral("neu"));
    const common::DataDirectorySetup setup = common::prepareDataDirectory(target, QString());
    EXPECT_TRUE(setup.ok);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(setup.message, QStringLiteral("Der Datenordner \"%1\" wurde angelegt. Die "
                                            "mitgelieferten Daten wurden nicht gefunden.")
                                 .arg(target));
}

// The working directory wins when both have the file, as with "tour.rou". In the data directory a
// bare name is matched without regard to case, so "groß.rou" finds "Groß.ROU". A name with a
// folder has to match exactly, so "alt/RING.rou" does not find "alt/ring.rou".
TEST_F(DataDirectoryTest, ANamedFileIsLookedForFromTheWorkingDirectoryThenInTheData) {
    const QString working = folder(QStringLiteral("hier"));
    const QString data = folder(QStringLiteral("daten"));
    writeBytes(QStringLiteral("hier/tour.rou"), "hier");
    writeBytes(QStringLiteral("daten/tour.rou"), "daten");
    writeBytes(QStringLiteral("daten/Groß.ROU"), "daten");
    folder(QStringLiteral("daten/alt"));
    writeBytes(QStringLiteral("daten/alt/ring.rou"), "daten");
    const struct {
        const char* typed;
        QString found;
    } cases[] = {
        {"tour.rou", working + QStringLiteral("/tour.rou")},
        {"./tour.rou", working + QStringLiteral("/tour.rou")},
        {"groß.rou", data + QStringLiteral("/Groß.ROU")},
        {"alt/ring.rou", data + QStringLiteral("/alt/ring.rou")},
        {"alt/RING.rou", QStringLiteral("alt/RING.rou")},
        {"fehlt.rou", QStringLiteral("fehlt.rou")},
        {"/nirgends/tour.rou", QStringLiteral("/nirgends/tour.rou")},
    };
    // A name found nowhere comes back as typed, not as an empty text, so the caller can still name
    // the file in a message. The absolute path in the last row is not looked for in the two
    // directories, although both hold a "tour.rou".
    for (const auto& c : cases) {
        EXPECT_EQ(common::findNamedFile(QString::fromUtf8(c.typed), working, data), c.found)
            << c.typed;
    }
}

}  // namespace
