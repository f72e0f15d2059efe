#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "airfields/aircraft_file.h"
#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "routefiles/route_file.h"
#include "routefiles/route_fixtures.h"
#include "start/data_directory_lock.h"
#include "support/temp_directory.h"

namespace {

using fixtures::ANSPACH;
using fixtures::EGELSBACH;
using fixtures::HOME;

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program itself in a data directory of its own, started as a script
// starts it on a machine without a display: no DISPLAY, no Wayland, no
// platform chosen, and a home of its own.
class CommandLineTest : public support::TempDirectoryTest {
  protected:
    CommandLineTest() {
        common::FilesToKeep toKeep;
        EXPECT_TRUE(airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")),
                                                {ANSPACH, EGELSBACH}, toKeep)
                        .ok);
        EXPECT_TRUE(airfields::savePlaceFile(path(QStringLiteral("orte.dat")), {HOME}, toKeep).ok);
        EXPECT_TRUE(airfields::saveAircraftFile(dir(), airfields::AircraftData(), toKeep).ok);
        EXPECT_TRUE(airfields::saveVariationFile(dir(), QStringLiteral("2"), toKeep).ok);
        routefiles::RouteFile route;
        route.description = QStringLiteral("Über den Heimatort nach Anspach");
        route.routePointText[1] = EGELSBACH;
        route.routePointText[2] = HOME;
        route.routePointText[3] = ANSPACH;
        route.landingFlags[2] = 1;
        EXPECT_TRUE(routefiles::writeRouteFile(path(QStringLiteral("tour.rou")), route).ok);
    }

    Finished run(const QStringList& arguments) const { return runIn(dir(), arguments); }

    Finished runIn(const QString& workingDirectory, const QStringList& arguments,
                   const QString& dataDirectoryVariable = QString()) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "ZIRKAVO_DATA_DIR", "XDG_DATA_HOME"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("HOME"), home_.path());
        if (!dataDirectoryVariable.isEmpty()) {
            environment.insert(QStringLiteral("ZIRKAVO_DATA_DIR"), dataDirectoryVariable);
        }
        for (const auto& [name, value] : extraEnvironment) {
            environment.insert(name, value);
        }
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingDirectory);
        process.start(QStringLiteral(ZIRKAVO_EXECUTABLE), arguments);
        Finished result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QStringList files() const { return QDir(dir()).entryList(QDir::Files, QDir::Name); }
    QString home() const { return home_.path(); }
    std::vector<std::pair<QString, QString>> extraEnvironment;

  private:
    QTemporaryDir home_;
};

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(CommandLineTest, PlanOfARouteAndOfItsGpxArePrintedAlike) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF";
    }
    const Finished gpx = run({QStringLiteral("--gpx"), QStringLiteral("tour.rou")});
    ASSERT_EQ(gpx.exitCode, 0) << gpx.err.toStdString();
    EXPECT_EQ(gpx.out, QStringLiteral("tour.gpx\n"));

    const Finished fromRoute = run({QStringLiteral("--plan"), path(QStringLiteral("tour.rou")),
                                    QStringLiteral("--wind"), QStringLiteral("270/15")});
    ASSERT_EQ(fromRoute.exitCode, 0) << fromRoute.err.toStdString();
    EXPECT_EQ(fromRoute.out, QStringLiteral("tour.pdf\n"));
    EXPECT_EQ(fromRoute.err, QString());

    const Finished fromGpx =
        run({QStringLiteral("-plan"), QStringLiteral("tour.gpx"), QStringLiteral("--wind=270/15"),
             QStringLiteral("--out"), QStringLiteral("vom-gpx.pdf")});
    ASSERT_EQ(fromGpx.exitCode, 0) << fromGpx.err.toStdString();
    EXPECT_EQ(fromGpx.out, QStringLiteral("vom-gpx.pdf\n"));

    const QString text = pdfText(path(QStringLiteral("tour.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Die Gesamtstrecke ist"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("15 kts"))) << text.toStdString();
    EXPECT_EQ(text, pdfText(path(QStringLiteral("vom-gpx.pdf"))));
}

TEST_F(CommandLineTest, PlanForADayGivesItsDaylightWindowAndTheRunwayWind) {
    routefiles::RouteFile route = routefiles::readRouteFile(path(QStringLiteral("tour.rou"))).value;
    route.routePointText[3] =
        airfields::replaceField(ANSPACH, airfields::RUNWAY_DIRECTION_FIELD, QStringLiteral("06"));
    ASSERT_TRUE(routefiles::writeRouteFile(path(QStringLiteral("piste.rou")), route).ok);
    const Finished planned =
        run({QStringLiteral("--plan"), QStringLiteral("piste.rou"), QStringLiteral("--wind"),
             QStringLiteral("270/15"), QStringLiteral("--date"), QStringLiteral("2027-06-21"),
             QStringLiteral("--out"), QStringLiteral("plan.pdf")});
    ASSERT_EQ(planned.exitCode, 0) << planned.err.toStdString();
    EXPECT_EQ(planned.out, QStringLiteral("plan.pdf\n"));
    const QString text = pdfText(path(QStringLiteral("plan.pdf")));
    for (const char* piece : {"Start frühestens", "(bürgerliche Morgendämmerung in Egelsbach)",
                              "Start spätestens", "(Landung in Anspach bis", "Stand 21.06.2027",
                              // 24 at 242 true with the typed 2 degrees, the wind 28 degrees
                              // from the right.
                              "Piste 24: Gegenwind 13 kt, Seitenwind 7 kt von rechts"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
    }

    const Finished badDate = run({QStringLiteral("--plan"), QStringLiteral("piste.rou"),
                                  QStringLiteral("--date"), QStringLiteral("2027-02-30")});
    EXPECT_EQ(badDate.exitCode, 2);
    EXPECT_TRUE(
        badDate.err.startsWith(QStringLiteral("zirkavo: Das Datum \"2027-02-30\" ist ungültig.")))
        << badDate.err.toStdString();
}

TEST_F(CommandLineTest, RefusalsExitWithTheirMessageAndWriteNothing) {
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--plan"), QStringLiteral("fehlt.rou")},
         1,
         "zirkavo: Die Datei \"fehlt.rou\" wurde nicht gefunden."},
        {{QStringLiteral("--gpx"), QStringLiteral("fehlt.rou")},
         1,
         "zirkavo: Die Datei \"fehlt.rou\" wurde nicht gefunden."},
        {{QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--wind"),
          QStringLiteral("270/150")},
         2,
         "zirkavo: Der Wind \"270/150\" ist ungültig."},
        {{QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--wind"),
          QStringLiteral("90/99")},
         1,
         "zirkavo: Die Windgeschwindigkeit ist größer als Ihre True Airspeed."},
        {{QStringLiteral("--plane"), QStringLiteral("tour.rou")},
         2,
         "zirkavo: Unbekannte Option \"--plane\"."},
        {{QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--out"),
          QStringLiteral("zeiger.pdf")},
         1,
         "zirkavo: Die Ausgabe \"zeiger.pdf\" ist die Routendatei selbst"},
        {{QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--out"),
          QStringLiteral("./tour.rou")},
         2,
         "zirkavo: \"--plan\" schreibt eine PDF-Datei;"},
        {{QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--out"),
          QStringLiteral("kein-ordner/tour.pdf")},
         1,
         "zirkavo: Die Datei \"kein-ordner/tour.pdf\" konnte nicht geschrieben werden."},
        {{QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--out"),
          QStringLiteral("tour.gpx")},
         2,
         "zirkavo: \"--plan\" schreibt eine PDF-Datei;"},
        {{QStringLiteral("--plan"), QStringLiteral("tour.txt")},
         2,
         "zirkavo: \"--plan\" liest nur Routendateien"},
        {{QStringLiteral("--import-cup"), QStringLiteral("fehlt.cup")},
         1,
         "zirkavo: Die Datei \"fehlt.cup\" wurde nicht gefunden. Es wurde nichts geändert."},
        {{QStringLiteral("--import-cup"), QStringLiteral("tour.rou"), QStringLiteral("--places")},
         1,
         "zirkavo: Die Datei \"tour.rou\" ist keine CUP-Wegpunktdatei"},
        {{QStringLiteral("--export-cup"), QStringLiteral("alle.txt")},
         1,
         "zirkavo: Die Datei \"alle.txt\" endet nicht auf \".cup\""},
    };
    // A link that leads to the route file under the name of a PDF.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("tour.rou")), path(QStringLiteral("zeiger.pdf"))));
    const QStringList before = files();
    const QByteArray route = readBytes(QStringLiteral("tour.rou"));
    for (const auto& c : cases) {
        const Finished refused = run(c.arguments);
        const std::string call = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(refused.exitCode, c.exitCode) << call;
        EXPECT_TRUE(refused.err.startsWith(QString::fromUtf8(c.message)))
            << call << "\n"
            << refused.err.toStdString();
        EXPECT_EQ(refused.out, QString()) << call;
        EXPECT_EQ(files(), before) << call;
    }
    EXPECT_EQ(readBytes(QStringLiteral("tour.rou")), route);
}

TEST_F(CommandLineTest, AVariationFileWithoutAVariationGivesNoPlan) {
    for (const char* bytes : {"\r\n", "   \r\n", "x\r\n"}) {
        writeBytes(QStringLiteral("variat.dat"), bytes);
        const QStringList before = files();
        const Finished refused = run({QStringLiteral("--plan"), QStringLiteral("tour.rou")});
        EXPECT_EQ(refused.exitCode, 1) << bytes;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("\"variat.dat\"")))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Es wurde kein Flugplan geschrieben.")))
            << refused.err.toStdString();
        EXPECT_EQ(refused.out, QString());
        EXPECT_EQ(files(), before) << bytes;
        EXPECT_EQ(readBytes(QStringLiteral("variat.dat")), QByteArray(bytes));
    }
}

// A machine without any font file prints no page of black bars.
TEST_F(CommandLineTest, WithoutAnyFontNoPlanIsWritten) {
    writeBytes(QStringLiteral("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                                 path("cache").toUtf8() +
                                                 "</cachedir></fontconfig>\n");
    extraEnvironment = {{QStringLiteral("FONTCONFIG_FILE"), path(QStringLiteral("fonts.conf"))}};
    const Finished refused = run({QStringLiteral("--plan"), QStringLiteral("tour.rou")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("keine Schrift installiert")))
        << refused.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("tour.pdf")));
}

TEST_F(CommandLineTest, FromAnyFolderTheDataDirectoryIsFoundAndAFirstStartSetsItUp) {
    const QString empty = path(QStringLiteral("leer"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString own = home() + QStringLiteral("/.local/share/zirkavo");

    // A first start from an empty folder with an empty home: the user's data
    // directory is made from the default data, and the route looked for there.
    const Finished first = runIn(empty, {QStringLiteral("--gpx"), QStringLiteral("tour.rou")});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_TRUE(first.err.startsWith(QStringLiteral("zirkavo: Der Datenordner \"%1\" wurde "
                                                    "angelegt und mit den mitgelieferten Daten "
                                                    "gefüllt (NOTICE, flughafn.dat")
                                         .arg(own)))
        << first.err.toStdString();
    EXPECT_TRUE(first.err.contains(QStringLiteral("\"tour.rou\" wurde nicht gefunden")))
        << first.err.toStdString();
    const QStringList defaults =
        QDir(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(QDir(own).entryList(QDir::Files, QDir::Name), defaults);

    // A route in the data directory is found from anywhere; the output goes
    // to the working directory, and a directory set up says nothing more.
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("tour.rou")), own + QStringLiteral("/tour.rou")));
    const Finished second = runIn(empty, {QStringLiteral("--gpx"), QStringLiteral("tour.rou")});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.err, QString());
    EXPECT_TRUE(QFileInfo::exists(empty + QStringLiteral("/tour.gpx")));

    // "--data-dir" comes before ZIRKAVO_DATA_DIR, and both before the home's.
    const Finished named =
        runIn(empty,
              {QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--data-dir"),
               dir(), QStringLiteral("--out"), QStringLiteral("x.pdf")},
              empty + QStringLiteral("/nirgends"));
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(named.err, QString());
    const Finished variable = runIn(empty,
                                    {QStringLiteral("--plan"), path(QStringLiteral("tour.rou")),
                                     QStringLiteral("--out"), QStringLiteral("y.pdf")},
                                    QStringLiteral("neu"));
    EXPECT_EQ(variable.exitCode, 0) << variable.err.toStdString();
    EXPECT_TRUE(variable.err.startsWith(
        QStringLiteral("zirkavo: Der Datenordner \"%1/neu\" wurde angelegt").arg(empty)))
        << variable.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral("/nirgends")));

    const Finished refused =
        runIn(empty, {QStringLiteral("--gpx"), QStringLiteral("tour.rou"),
                      QStringLiteral("--data-dir"), path(QStringLiteral("tour.rou"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("zirkavo: Der Datenordner \"%1\" ist "
                                                      "kein Ordner.")
                                           .arg(path(QStringLiteral("tour.rou")))))
        << refused.err.toStdString();
}

TEST_F(CommandLineTest, ANamedPipeOrDeviceAsOutputIsRefusedAndLeftAsItIs) {
    const QByteArray pipe = QFile::encodeName(path(QStringLiteral("rohr.pdf")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    const QByteArray gpxPipe = QFile::encodeName(path(QStringLiteral("rohr.gpx")));
    ASSERT_EQ(mkfifo(gpxPipe.constData(), 0600), 0);
    const QStringList calls[] = {
        {QStringLiteral("--plan"), QStringLiteral("tour.rou"), QStringLiteral("--out"),
         QStringLiteral("rohr.pdf")},
        {QStringLiteral("--gpx"), QStringLiteral("tour.rou"), QStringLiteral("--out"),
         QStringLiteral("rohr.gpx")},
        {QStringLiteral("--export-gpx"), QStringLiteral("rohr.gpx")},
    };
    for (const QStringList& call : calls) {
        const Finished refused = run(call);
        EXPECT_EQ(refused.exitCode, 1) << call.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("zirkavo: Die Ausgabe \"rohr.")))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("ist keine gewöhnliche Datei")));
        EXPECT_EQ(refused.out, QString());
    }
    for (const QByteArray& name : {pipe, gpxPipe}) {
        struct stat status {};
        ASSERT_EQ(lstat(name.constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << name.constData();
    }
}

TEST_F(CommandLineTest, TheDirectoryOfAirfieldsAndPlacesIsWrittenForAGps) {
    const Finished exported = run({QStringLiteral("--export-gpx"), QStringLiteral("alle.gpx")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, QStringLiteral("alle.gpx\n"));
    EXPECT_EQ(exported.err, QStringLiteral("zirkavo: In die Datei \"alle.gpx\" wurden 2 Flugplätze "
                                           "und 1 eigener Ort geschrieben.\n"));
    const QByteArray text = readBytes(QStringLiteral("alle.gpx"));
    EXPECT_EQ(text.count("<wpt "), 3);
    EXPECT_TRUE(text.contains("<name>Heimatort</name>"));
}

// While a program works with the data directory, what would write its
// files is refused and changes nothing; what only reads goes on.
TEST_F(CommandLineTest, WritingOptionsAreRefusedWhileAProgramWorksWithTheData) {
    writeBytes(QStringLiteral("neu.cup"),
               "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
               "\"Neuwiese\",\"\",DE,5010.000N,00810.000E,200m,2,090,500m,,\r\n");
    QLockFile running(path(start::LOCK_FILE));
    ASSERT_TRUE(running.tryLock(0));
    const QByteArray airfields = readBytes(QStringLiteral("flughafn.dat"));
    const QByteArray places = readBytes(QStringLiteral("orte.dat"));
    for (const QStringList& call :
         {QStringList{QStringLiteral("--import-cup"), QStringLiteral("neu.cup"),
                      QStringLiteral("--places")},
          QStringList{QStringLiteral("--merge-default-data")},
          QStringList{QStringLiteral("--import-airspace"), QStringLiteral("neu.cup")}}) {
        const Finished refused = run(call);
        EXPECT_EQ(refused.exitCode, 1) << call.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(
            refused.err.startsWith(QStringLiteral("zirkavo: ZIRKAVO läuft bereits mit den "
                                                  "Daten in")))
            << refused.err.toStdString();
        EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat")), airfields);
        EXPECT_EQ(readBytes(QStringLiteral("orte.dat")), places);
    }
    const Finished exported = run({QStringLiteral("--export-cup"), QStringLiteral("alle.cup")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();

    running.unlock();
    const Finished imported = run({QStringLiteral("--import-cup"), QStringLiteral("neu.cup")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_NE(readBytes(QStringLiteral("flughafn.dat")), airfields);
}

// A lock of 0 bytes locks nobody out; one written on another computer is
// explained, and the writing option ends with 1 and changes nothing.
TEST_F(CommandLineTest, ADamagedLockIsTakenOverAndOneOfAnotherComputerRefused) {
    writeBytes(start::LOCK_FILE, QByteArray());
    const Finished merged = run({QStringLiteral("--merge-default-data")});
    EXPECT_EQ(merged.exitCode, 0) << merged.err.toStdString();
    EXPECT_FALSE(exists(start::LOCK_FILE)) << "taken over, and let go at the end";

    writeBytes(start::LOCK_FILE,
               "4711\nzirkavo\nsegelflug-laptop\n"
               "0123456789abcdef0123456789abcdef\n\n");
    const QByteArray airfields = readBytes(QStringLiteral("flughafn.dat"));
    const Finished refused = run({QStringLiteral("--merge-default-data")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Rechner \"segelflug-laptop\", Prozess 4711")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("löschen Sie die Datei")));
    EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat")), airfields);
    EXPECT_TRUE(exists(start::LOCK_FILE));
}

TEST_F(CommandLineTest, AnImportedAirspaceFileListsTheCrossingsOfThePlan) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF";
    }
    const Finished without = run({QStringLiteral("--plan"), QStringLiteral("tour.rou")});
    ASSERT_EQ(without.exitCode, 0) << without.err.toStdString();
    EXPECT_FALSE(pdfText(path(QStringLiteral("tour.pdf"))).contains(QStringLiteral("Lufträume")));

    const QString fixture = QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/airspace/rhein_main.txt");
    ASSERT_TRUE(QFile::copy(fixture, path(QStringLiteral("rhein_main.txt"))));
    for (int round = 0; round < 2; ++round) {
        const Finished imported =
            run({QStringLiteral("--import-airspace"), QStringLiteral("rhein_main.txt")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        EXPECT_EQ(imported.out, QStringLiteral("4 Lufträume aus \"rhein_main.txt\" gelesen, im "
                                               "Datenordner unter \"luftraum/rhein_main.txt\".\n"));
        EXPECT_TRUE(imported.err.contains(QStringLiteral("Zeile 50: Kreis ohne Mittelpunkt")))
            << imported.err.toStdString();
    }
    EXPECT_EQ(readBytes(QStringLiteral("luftraum/rhein_main.txt")),
              readBytes(QStringLiteral("rhein_main.txt")));
    EXPECT_EQ(readBytes(QStringLiteral("luftraum/rhein_main.txt.bak")),
              readBytes(QStringLiteral("rhein_main.txt")));

    const Finished plan = run({QStringLiteral("--plan"), QStringLiteral("tour.rou"),
                               QStringLiteral("--altitude"), QStringLiteral("3000")});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    // Where the lines wrap depends on the font; the words do not.
    const QString text = pdfText(path(QStringLiteral("tour.pdf"))).simplified();
    for (const char* line :
         {"Lufträume auf der Strecke (Flughöhe 3000 ft MSL):", "Strecke 1 Egelsbach – Heimatort:",
          // Egelsbach lies in the zone and under the area of Frankfurt.
          "km 0–18 CTR Frankfurt/Main (D) GND – 1500 ft MSL darüber, 119.905 (Frankfurt Turm)",
          "km 0–34 TMA Frankfurt (C) 3500 ft MSL – FL 100 darunter, Start im Luftraum",
          "km 45–64 ED-D Testgebiet (Q) GND – 1000 ft AGL darüber (geschätzt)",
          "Strecke 2 Heimatort – Anspach:",
          "km 23–38 ED-D Testgebiet (Q) GND – 1000 ft AGL darüber (geschätzt)"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
}

// Out to a flight computer and back into an empty database; the summary
// goes to standard output.
TEST_F(CommandLineTest, CupExportReadsBackIntoAnEmptyDatabase) {
    const QString anspach = airfields::replaceField(ANSPACH, airfields::LOCATION_INDICATOR_FIELD,
                                                    QStringLiteral("EDFA"));
    common::FilesToKeep toKeep;
    ASSERT_TRUE(airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")),
                                            {anspach, EGELSBACH}, toKeep)
                    .ok);
    const Finished exported = run(
        {QStringLiteral("--export-cup"), QStringLiteral("alle.cup"), QStringLiteral("--places")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, QStringLiteral("alle.cup\n"));
    EXPECT_TRUE(exported.err.isEmpty()) << exported.err.toStdString();

    const QByteArray database = readBytes(QStringLiteral("flughafn.dat"));
    ASSERT_TRUE(airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")), {}, toKeep).ok);
    ASSERT_TRUE(airfields::savePlaceFile(path(QStringLiteral("orte.dat")), {}, toKeep).ok);
    const Finished imported = run(
        {QStringLiteral("--import-cup"), QStringLiteral("alle.cup"), QStringLiteral("--places")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.startsWith(
        QStringLiteral("Übernahme aus \"alle.cup\":\nneu aufgenommen: 2 Flugplätze (Anspach, "
                       "Egelsbach)\n")))
        << imported.out.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("eigene Ziele neu: 1 Ort")));
    const auto back = airfields::loadAirfieldFile(path(QStringLiteral("flughafn.dat")));
    ASSERT_EQ(back.value.size(), 2);
    EXPECT_EQ(airfields::placeText(back.value.record(0)), airfields::placeText(anspach));
    EXPECT_EQ(airfields::locationIndicator(back.value.record(0)), QStringLiteral("EDFA"));
    EXPECT_EQ(airfields::loadPlaceFile(path(QStringLiteral("orte.dat"))).value, QStringList{HOME});

    const Finished again = run({QStringLiteral("--import-cup"), QStringLiteral("alle.cup")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.endsWith(QStringLiteral("Es wurde nichts geändert.\n")))
        << again.out.toStdString();
    EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat")), database)
        << "the export carries what CUP has no column for, and the records come back whole";
}

TEST_F(CommandLineTest, HelpNamesTheOptionsInGerman) {
    const Finished help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, QString());
    for (const char* text :
         {"Aufruf:", "--plan ROUTE", "--wind R/K", "--date JJJJ-MM-TT", "--gpx ROUTE.rou",
          "--out DATEI", "--export-gpx DATEI.gpx", "--data-dir ORDNER", "ZIRKAVO_DATA_DIR",
          "~/.local/share/zirkavo", "-h, --help", "--import-cup DATEI.cup",
          "--export-cup DATEI.cup", "--places", "--merge-default-data", "--import-airspace DATEI",
          "--altitude FT", "--version"}) {
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
