#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "support/temp_directory.h"

namespace {

const QString ID = QStringLiteral("org.zirkavo.zirkavo");

struct Finished {
    int exitCode = -1;
    QString err;
};

Finished runProcess(const QString& program, const QStringList& arguments,
                    const QString& workingDirectory, const QString& home) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "ZIRKAVO_DATA_DIR", "XDG_DATA_HOME"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    Finished result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return result;
    }
    result.exitCode = process.exitCode();
    result.err =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return result;
}

// The build installed under a prefix of the test's own, as a package or
// "cmake --install" puts it on a machine.
class InstalledProgramTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override {
        const Finished installed =
            runProcess(QStringLiteral(ZIRKAVO_CMAKE_COMMAND),
                       {QStringLiteral("--install"), QStringLiteral(ZIRKAVO_BUILD_DIR),
                        QStringLiteral("--prefix"), prefix()},
                       dir(), dir());
        ASSERT_EQ(installed.exitCode, 0) << installed.err.toStdString();
    }
    QString prefix() const { return path(QStringLiteral("usr")); }
    QString installed(const QString& name) const { return prefix() + QLatin1Char('/') + name; }
};

TEST_F(InstalledProgramTest, EveryPartOfTheDesktopProgramIsInItsPlace) {
    const QStringList defaults =
        QDir(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(QDir(installed(QStringLiteral("share/zirkavo"))).entryList(QDir::Files, QDir::Name),
              defaults);
    const QStringList parts = {
        QStringLiteral("bin/zirkavo"),
        QStringLiteral("share/applications/%1.desktop").arg(ID),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(ID),
        QStringLiteral("share/mime/packages/%1.xml").arg(ID),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(ID),
        QStringLiteral("share/man/man1/zirkavo.1.gz"),
        QStringLiteral("share/doc/zirkavo/LICENSE"),
        QStringLiteral("share/doc/zirkavo/NOTICE"),
        QStringLiteral("share/doc/zirkavo/copyright"),
        QStringLiteral("share/doc/zirkavo/changelog.gz"),
    };
    for (const QString& part : parts) {
        EXPECT_TRUE(QFileInfo(installed(part)).isFile()) << part.toStdString();
    }
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/zirkavo"))).isExecutable());
    // A picture of the wrong size in a size's folder is scaled blurred or
    // not used at all.
    for (const int size : {48, 256}) {
        const QString icon =
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(ID));
        EXPECT_EQ(QImage(icon).size(), QSize(size, size)) << icon.toStdString();
    }

    // The menu entry starts the installed program with the files handed to
    // it, under the icon installed, for the route type the program defines.
    QFile entry(installed(QStringLiteral("share/applications/%1.desktop").arg(ID)));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = entry.readAll().split('\n');
    for (const char* line :
         {"Exec=zirkavo %F", "Icon=org.zirkavo.zirkavo", "StartupWMClass=ZIRKAVO",
          "MimeType=application/x-zirkavo-route;application/gpx+xml;"
          "application/x-cup-waypoints;"}) {
        EXPECT_TRUE(lines.contains(line)) << line;
    }
    QFile mime(installed(QStringLiteral("share/mime/packages/%1.xml").arg(ID)));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray types = mime.readAll();
    EXPECT_TRUE(types.contains("type=\"application/x-zirkavo-route\"")) << types.constData();
    EXPECT_TRUE(types.contains("pattern=\"*.rou\"")) << types.constData();
    EXPECT_TRUE(types.contains("pattern=\"*.cup\"")) << types.constData();
}

TEST_F(InstalledProgramTest, TheInstalledProgramSetsUpItsDataFromItsOwnPrefix) {
    const QString home = path(QStringLiteral("home"));
    const QString working = path(QStringLiteral("irgendwo"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(working));
    // A route of two default airfields, in a folder of its own.
    QFile route(path(QStringLiteral("tour.rou")));
    ASSERT_TRUE(route.open(QIODevice::WriteOnly));
    route.write("Zwei Pl\xe4tze\r\n");
    QFile database(installed(QStringLiteral("share/zirkavo/flughafn.dat")));
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    route.write(database.readLine().left(282) + "\r\n");
    route.write(database.readLine().left(282) + "\r\n");
    for (int point = 3; point <= 7; ++point) {
        route.write("Ziel" + QByteArray::number(point - 1) + "\r\n");
    }
    route.write(" 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    route.close();

    const Finished converted =
        runProcess(installed(QStringLiteral("bin/zirkavo")),
                   {QStringLiteral("--gpx"), path(QStringLiteral("tour.rou"))}, working, home);
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    const QString own = home + QStringLiteral("/.local/share/zirkavo");
    EXPECT_TRUE(
        converted.err.contains(QStringLiteral("Der Datenordner \"%1\" wurde angelegt").arg(own)))
        << converted.err.toStdString();
    const QStringList files =
        QDir(installed(QStringLiteral("share/zirkavo"))).entryList(QDir::Files);
    EXPECT_EQ(QDir(own).entryList(QDir::Files), files);
    for (const QString& name : files) {
        QFile copy(own + QLatin1Char('/') + name);
        QFile original(installed(QStringLiteral("share/zirkavo/") + name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), original.readAll()) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(working + QStringLiteral("/tour.gpx")).isFile());
}

}  // namespace
