#include <gtest/gtest.h>

#include "airfields/place_file.h"
#include "common/file_backup.h"
#include "support/temp_directory.h"

namespace {

using namespace airfields;

const QString HOME = QStringLiteral("Heimatort            5041N 0812E");
const QString BERG = QStringLiteral("Berg                 4900N 1100E");
const QString ZELL = QStringLiteral("Zell                 4759N 1130E");

class PlaceFileTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

TEST_F(PlaceFileTest, PlaceRecordIsNameCoordinatesAndThirtyTwoCharacters) {
    EXPECT_EQ(makePlaceRecord(QStringLiteral("Heimatort"), QStringLiteral("5041"),
                              QStringLiteral("0812")),
              HOME);
    const QString twenty = QStringLiteral("Zwanzig Buchstaben!!");
    const QString full = makePlaceRecord(twenty, QStringLiteral("4500"), QStringLiteral("1750"));
    EXPECT_EQ(full, twenty + QStringLiteral(" 4500N 1750E"));
    EXPECT_EQ(full.size(), PLACE_TEXT_LENGTH);
}

TEST_F(PlaceFileTest, CountZeroLoadsEmptyAndOnePlaceSavesTwoLines) {
    writeBytes("orte.dat", " 0\r\n");
    const auto loaded = loadPlaceFile(path("orte.dat"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.value.isEmpty());
    EXPECT_TRUE(loaded.message.isEmpty());

    ASSERT_TRUE(savePlaceFile(path("orte.dat"), {HOME}, toKeep).ok);
    EXPECT_EQ(readBytes("orte.dat"), " 1 \r\n" + HOME.toLatin1() + "\r\n");
    ASSERT_TRUE(savePlaceFile(path("orte.dat"), {}, toKeep).ok);
    EXPECT_EQ(readBytes("orte.dat"), QByteArray(" 0 \r\n"));
}

TEST_F(PlaceFileTest, ReadsExactlyTheCountedLinesInAlphabeticalOrder) {
    writeBytes("orte.dat", ("  2 \r\n" + ZELL + "\r\n" + BERG + "\r\n\r\n").toLatin1());
    const auto loaded = loadPlaceFile(path("orte.dat"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.understood);
    EXPECT_TRUE(loaded.message.isEmpty());
    EXPECT_EQ(loaded.value, (QStringList{BERG, ZELL}));
    // The radius search lists them as the file has them.
    EXPECT_EQ(readPlaceFile(path("orte.dat")).value, (QStringList{ZELL, BERG}));
}

// A count that does not match the lines takes the counted lines there are,
// says how many were announced, and keeps the file before it is written.
TEST_F(PlaceFileTest, ACountThatDoesNotMatchIsNotUnderstood) {
    const struct {
        QByteArray count;
        QStringList expected;
        const char* said;
    } cases[] = {{" 5", {HOME, ZELL}, "sie kündigt 5 Orte an, enthält aber nur 2"},
                 {" 3", {HOME, ZELL}, "sie kündigt 3 Orte an, enthält aber nur 2"},
                 {" 1", {ZELL}, "sie kündigt 1 Ort an, enthält aber 1 weitere Zeile,"}};
    for (const auto& c : cases) {
        const QByteArray bytes = c.count + ("\r\n" + ZELL + "\r\n" + HOME + "\r\n").toLatin1();
        writeBytes("orte.dat", bytes);
        const auto loaded = loadPlaceFile(path("orte.dat"));
        EXPECT_TRUE(loaded.ok);
        EXPECT_FALSE(loaded.understood) << c.count.data();
        EXPECT_EQ(loaded.value, c.expected);
        EXPECT_TRUE(loaded.message.contains(QStringLiteral("\"orte.dat\""))) << c.count.data();
        EXPECT_TRUE(loaded.message.contains(QString::fromUtf8(c.said)))
            << loaded.message.toStdString();

        // The load step keeps what the loader did not understand.
        if (!loaded.understood) {
            toKeep.add(path("orte.dat"));
        }
        ASSERT_TRUE(savePlaceFile(path("orte.dat"), loaded.value, toKeep).ok);
        EXPECT_EQ(readBytes("orte.dat.bak"), bytes) << c.count.data();
        QFile::remove(path("orte.dat.bak"));
    }
}

TEST_F(PlaceFileTest, LineOneWithoutCountKeepsTheLinesShapedLikePlaces) {
    for (const QByteArray& first : {QByteArray("zwei\r\n"), QByteArray("-1\r\n"), QByteArray()}) {
        writeBytes("orte.dat", first + (ZELL + "\r\nkaputte Zeile\r\n" + HOME + "\r\n").toLatin1());
        const auto loaded = loadPlaceFile(path("orte.dat"));
        EXPECT_FALSE(loaded.understood) << first.constData();
        EXPECT_TRUE(loaded.message.contains(QStringLiteral("\"orte.dat\""))) << first.constData();
        EXPECT_EQ(loaded.value, (QStringList{HOME, ZELL})) << first.constData();
    }
    writeBytes("orte.dat", "");
    EXPECT_FALSE(loadPlaceFile(path("orte.dat")).understood);
}

TEST_F(PlaceFileTest, MissingFileIsReportedByName) {
    const auto loaded = loadPlaceFile(path("orte.dat"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("\"orte.dat\"")));
    EXPECT_TRUE(loaded.value.isEmpty());
}

}  // namespace
