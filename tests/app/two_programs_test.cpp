// The real program and a second start on the same data directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "airfields/aircraft_file.h"
#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "routefiles/route_file.h"
#include "routefiles/route_fixtures.h"
#include "start/data_directory_lock.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

routefiles::RouteFile tour() {
    routefiles::RouteFile route;
    route.routePointText[1] = fixtures::EGELSBACH;
    route.routePointText[2] = fixtures::HOME;
    return route;
}

class TwoProgramsTest : public support::TempDirectoryTest {
  protected:
    TwoProgramsTest() {
        common::FilesToKeep none;
        const common::FileSave written[] = {
            airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")), {fixtures::EGELSBACH},
                                        none),
            airfields::savePlaceFile(path(QStringLiteral("orte.dat")), {fixtures::HOME}, none),
            airfields::saveAircraftFile(dir(), airfields::AircraftData(), none),
            airfields::saveVariationFile(dir(), QStringLiteral("2"), none),
            routefiles::writeRouteFile(path(QStringLiteral("tour.rou")), tour()),
        };
        for (const common::FileSave& file : written) {
            EXPECT_TRUE(file.ok) << file.message.toStdString();
        }
    }
    ~TwoProgramsTest() override {
        if (running_.state() != QProcess::NotRunning) {
            running_.kill();
            running_.waitForFinished();
        }
    }

    // The program with its windows, at its start window.
    qint64 startProgram() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        running_.setProcessEnvironment(environment);
        running_.setWorkingDirectory(dir());
        running_.start(QStringLiteral(ZIRKAVO_EXECUTABLE), QStringList());
        if (!running_.waitForStarted()) {
            return 0;
        }
        QElapsedTimer waited;
        waited.start();
        while (!exists(start::LOCK_FILE) && waited.elapsed() < 20000) {
            QThread::msleep(20);
        }
        return running_.processId();
    }
    void crashProgram() {
        running_.kill();
        running_.waitForFinished();
    }

    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(dir()).entryList(QDir::Files)) {
            files[name] = readBytes(name);
        }
        return files;
    }

  private:
    QProcess running_;
};

TEST_F(TwoProgramsTest, ARunningProgramHoldsItsDataAndACrashedOneLetsGo) {
    const qint64 pid = startProgram();
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(exists(start::LOCK_FILE)) << "the program takes its data directory at start";
    const QMap<QString, QByteArray> before = snapshot();

    support::ScriptedDialogs second;
    const start::DataDirectoryClaim refused = start::claimDataDirectory(dir(), second);
    EXPECT_TRUE(refused.refused);
    ASSERT_EQ(second.messages().size(), 1u);
    EXPECT_TRUE(second.messages()[0].text.contains(QStringLiteral("Prozess %1").arg(pid)))
        << second.messages()[0].text.toStdString();
    EXPECT_EQ(snapshot(), before);

    // A flight plan only reads the data: it runs beside the program.
    QProcess plan;
    plan.setWorkingDirectory(dir());
    plan.start(QStringLiteral(ZIRKAVO_EXECUTABLE),
               {QStringLiteral("--gpx"), QStringLiteral("tour.rou")});
    ASSERT_TRUE(plan.waitForFinished(60000));
    EXPECT_EQ(plan.exitCode(), 0) << plan.readAllStandardError().toStdString();
    EXPECT_TRUE(exists(QStringLiteral("tour.gpx")));

    crashProgram();
    ASSERT_TRUE(exists(start::LOCK_FILE)) << "a crash leaves its lock behind";
    support::ScriptedDialogs afterCrash;
    const start::DataDirectoryClaim taken = start::claimDataDirectory(dir(), afterCrash);
    EXPECT_FALSE(taken.refused);
    EXPECT_TRUE(taken.lock);
    EXPECT_TRUE(afterCrash.messages().empty());
}

}  // namespace
