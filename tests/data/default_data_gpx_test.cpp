#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "routefiles/gpx_directory.h"
#include "routefiles/gpx_route.h"

// The shipped airfields and places through GPX: every one must come back
// from a route this program exported, and what it writes must be GPX 1.1
// as the published schema has it.

namespace {

QString shippedFile(const char* name) {
    return QDir(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).filePath(QString::fromLatin1(name));
}

const airfields::PlaceLists& shippedLists() {
    static const airfields::PlaceLists lists = [] {
        airfields::PlaceLists loaded;
        loaded.airfieldList = airfields::loadAirfieldFile(shippedFile("flughafn.dat")).value;
        loaded.placeList = airfields::loadPlaceFile(shippedFile("orte.dat")).value;
        return loaded;
    }();
    return lists;
}

TEST(DefaultDataGpx, EveryAirfieldAndOwnPlaceComesBackFromAnExportedRoute) {
    const airfields::PlaceLists& lists = shippedLists();
    ASSERT_EQ(lists.airfieldList.size(), 2024);
    ASSERT_EQ(lists.placeList.size(), 687);
    const routefiles::PointMatcher matcher(lists);
    // Far from every record, so that nothing can take its place.
    const QString start = airfields::makePlaceRecord(
        QStringLiteral("Nordkap"), QStringLiteral("7110"), QStringLiteral("2547"));
    QStringList lost;
    for (const QStringList& records : {lists.airfieldList.records(), lists.placeList}) {
        for (const QString& record : records) {
            routefiles::RouteFile route;
            route.routePointText[1] = start;
            route.routePointText[2] = record;
            route.landingFlags[1] = 1;
            const routefiles::GpxText text = routefiles::gpxRouteText(QStringLiteral("r"), route);
            const common::FileLoad<routefiles::GpxFile> file =
                routefiles::parseGpx(text.text, QStringLiteral("r.gpx"));
            const common::FileLoad<routefiles::RouteFile> back =
                routefiles::gpxRouteOf(file.value, QStringLiteral("r.gpx"), matcher);
            if (!text.ok || !back.ok || !back.message.isEmpty() ||
                back.value.routePointText[1] != start || back.value.routePointText[2] != record ||
                back.value.routePointText[3] != QString() || back.value.landingFlags[1] != 1) {
                lost << record.left(32) + QStringLiteral(" -> ") +
                            back.value.routePointText[2].left(32) + QLatin1Char(' ') + back.message;
            }
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " lost, among them:\n"
                                << lost.mid(0, 10).join(QLatin1Char('\n')).toStdString();
}

// xmllint's verdict on GPX text; empty when it validates.
QString schemaErrors(const QByteArray& gpx) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        return QStringLiteral("xmllint (libxml2-utils, installed by setup.sh) is missing");
    }
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("t.gpx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gpx) != gpx.size()) {
        return QStringLiteral("cannot write ") + path;
    }
    file.close();
    QProcess process;
    process.start(xmllint,
                  {QStringLiteral("--noout"), QStringLiteral("--schema"),
                   QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/routefiles/gpx-1.1.xsd"), path});
    if (!process.waitForFinished(60000)) {
        return QStringLiteral("xmllint did not finish");
    }
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAllStandardError());
}

TEST(DefaultDataGpx, TheWaypointDirectoryAndARouteAreValidGpx) {
    const airfields::PlaceLists& lists = shippedLists();
    const routefiles::GpxDirectory directory = routefiles::gpxDirectoryText(lists);
    EXPECT_EQ(directory.airfields, 2024);
    EXPECT_EQ(directory.places, 687);
    EXPECT_EQ(schemaErrors(directory.text), QString());

    routefiles::RouteFile route;
    route.description = QStringLiteral("Über <Land> & \"Leute\"");
    route.routePointText[1] = lists.airfieldList.record(0);
    route.routePointText[2] = lists.placeList.first();
    route.routePointText[3] = lists.airfieldList.record(lists.airfieldList.size() - 1);
    route.landingFlags[2] = 1;
    const routefiles::GpxText text = routefiles::gpxRouteText(QStringLiteral("tour"), route);
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(schemaErrors(text.text), QString());
    // A file that breaks the schema is caught, so the two above mean something.
    EXPECT_NE(schemaErrors(QByteArray(text.text).replace("<name>", "<nom>")), QString());
}

}  // namespace
