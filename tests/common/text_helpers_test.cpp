#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "common/blanks.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "common/windows1252.h"
#include "support/temp_directory.h"

namespace {

TEST(NumberText, ShortestFormWithLeadingBlankOrSign) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, " 0"},        {-0.0, " 0"},    {5, " 5"},
                 {-3, "-3"},       {11.1, " 11.1"}, {0.5, " 0.5"},
                 {-2.25, "-2.25"}, {150, " 150"},   {123456789, " 123456789"}};
    for (const auto& c : cases) {
        EXPECT_EQ(common::numberText(c.value), QString::fromUtf8(c.text)) << c.value;
    }
    EXPECT_EQ(common::spacedNumberText(30), QStringLiteral(" 30 "));

    // Numbers from hand-edited files can be far beyond anything sensible;
    // they are still written whole.
    const QString huge = common::numberText(1e100);
    EXPECT_EQ(huge.size(), 102);
    EXPECT_TRUE(huge.startsWith(QStringLiteral(" 1000000000000000")));
    EXPECT_TRUE(std::all_of(huge.begin() + 1, huge.end(), [](QChar c) { return c.isDigit(); }));
    EXPECT_EQ(common::numberText(-1e300).size(), 302);
    EXPECT_EQ(common::numberText(1e-5), QStringLiteral(" 0.00001"));
}

TEST(NumberText, ValueOfTakesTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},        {"abc", 0}, {"  42", 42}, {"12abc", 12}, {"-7", -7},
                 {"3.5 l", 3.5}, {"1,5", 1}, {".5", 0.5},  {"-", 0},      {" 19.5", 19.5},
                 {"1e2", 100},   {"2e", 2},  {"+4", 4},    {"5041", 5041}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(common::valueOf(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(NumberText, RoundingIsIntOfHalfAdded) {
    EXPECT_EQ(common::rounded(2.5), 3);
    EXPECT_EQ(common::rounded(-2.5), -2);
    EXPECT_EQ(common::rounded(-2.6), -3);
    EXPECT_EQ(common::intPart(-0.1), -1);
    EXPECT_EQ(common::intPart(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(common::intPart(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<long long>::min());
    EXPECT_EQ(common::intPart(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(common::rounded(std::numeric_limits<double>::infinity()),
              std::numeric_limits<long long>::max());
}

TEST(Blanks, OnlyTheBlanksThatEndATextAreCut) {
    const struct {
        const char* text;
        const char* cut;
    } cases[] = {
        {"Aalen   ", "Aalen"},
        {"  Bad T\xc3\xb6lz  ", "  Bad T\xc3\xb6lz"},
        {"Aalen", "Aalen"},
        {"    ", ""},
        {"", ""},
        {"Aalen\t", "Aalen\t"},
        {"Aalen \t ", "Aalen \t"},
        {"Aalen\xc2\xa0", "Aalen\xc2\xa0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::withoutTrailingBlanks(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.cut))
            << c.text;
    }
}

TEST(Windows1252, RoundTripsEveryByteAndRefusesOtherCharacters) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        all += char(byte);
    }
    const QString text = common::decodeWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(text[0xCE], QChar(0x00CE));  // the comma substitute
    EXPECT_EQ(common::encodeWindows1252(text), all);
    EXPECT_FALSE(common::canEncodeWindows1252(QStringLiteral("Łódź")));
    EXPECT_EQ(common::firstUnencodable(QStringLiteral("Lódź")), QChar(0x0179 + 1));
}

class TextFileTest : public support::TempDirectoryTest {};

TEST_F(TextFileTest, ReadsCrLfAndLfLinesAndWritesCrLf) {
    writeBytes("a.dat", QByteArray("eins\r\nzw\xe4i\nlast"));
    const auto loaded = common::readTextLines(path("a.dat"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.value, (QStringList{"eins", QStringLiteral("zwäi"), "last"}));

    ASSERT_TRUE(common::writeTextLines(path("b.dat"), loaded.value).ok);
    EXPECT_EQ(readBytes("b.dat"), QByteArray("eins\r\nzw\xe4i\r\nlast\r\n"));
    EXPECT_EQ(common::readTextLines(path("b.dat")).value, loaded.value);
}

TEST_F(TextFileTest, MissingFileIsReportedByName) {
    const auto loaded = common::readTextLines(path("fehlt.dat"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.message.contains("fehlt.dat"));
}

TEST_F(TextFileTest, UnencodableTextLeavesTheOldFileWhole) {
    writeBytes("c.dat", "alt\r\n");
    const auto saved = common::writeTextLines(path("c.dat"), {QStringLiteral("Łódź")});
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains("c.dat"));
    EXPECT_EQ(readBytes("c.dat"), QByteArray("alt\r\n"));
}

TEST_F(TextFileTest, FailedWritesAreExplainedInGermanAndKeepTheOldFile) {
    ASSERT_TRUE(QDir(dir()).mkdir("ordner.dat"));
    writeBytes("schreibgeschuetzt.dat", "alt\r\n");
    QFile::setPermissions(path("schreibgeschuetzt.dat"), QFileDevice::ReadOwner);
    const bool readOnlyHolds = !QFileInfo(path("schreibgeschuetzt.dat")).isWritable();

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"nicht/da/d.dat", "kann keine Datei angelegt werden"},
                 {"ordner.dat", "unter diesem Namen besteht ein Ordner"},
                 {"schreibgeschuetzt.dat", "sie ist schreibgeschützt"}};
    for (const auto& c : cases) {
        if (QLatin1String(c.name) == QLatin1String("schreibgeschuetzt.dat") && !readOnlyHolds) {
            continue;  // run with rights that write every file
        }
        const auto saved = common::writeTextLines(path(c.name), {"neu"});
        EXPECT_FALSE(saved.ok) << c.name;
        EXPECT_TRUE(saved.message.startsWith(
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: ")
                .arg(QFileInfo(c.name).fileName())))
            << saved.message.toStdString();
        EXPECT_TRUE(saved.message.contains(QString::fromUtf8(c.reason)))
            << saved.message.toStdString();
        EXPECT_TRUE(
            saved.message.endsWith(QStringLiteral("Die bisherige Datei bleibt unverändert.")))
            << saved.message.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path("ordner.dat")).isDir());
    QFile::setPermissions(path("schreibgeschuetzt.dat"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readBytes("schreibgeschuetzt.dat"), QByteArray("alt\r\n"));
}

TEST_F(TextFileTest, FindsFileNamesWithoutRegardToCase) {
    writeBytes("Flugzeug.DAT", "x");
    EXPECT_EQ(common::findFileIgnoringCase(dir(), "flugzeug.dat"), path("Flugzeug.DAT"));
    EXPECT_EQ(common::findFileIgnoringCase(dir(), "orte.dat"), path("orte.dat"));
}

TEST_F(TextFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A directory in the file's place cannot be read with any rights.
    ASSERT_TRUE(QDir(dir()).mkdir("orte.dat"));
    writeBytes("orte.dat/geheim", " 1 \r\nGeheim\r\n");
    const auto loaded = common::readTextLines(path("orte.dat"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.message, QStringLiteral("Die Datei \"orte.dat\" kann nicht gelesen werden."));
    const auto saved = common::writeTextLines(path("orte.dat"), {" 0 "});
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains("orte.dat"));
    EXPECT_TRUE(QFileInfo(path("orte.dat")).isDir());
    EXPECT_EQ(readBytes("orte.dat/geheim"), QByteArray(" 1 \r\nGeheim\r\n"));
}

}  // namespace
