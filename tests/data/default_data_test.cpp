#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/text_file.h"

// The files a new installation starts with, as shipped in data/: they must
// load, keep every field within what the program can show and edit, and
// survive a load and save unchanged.

namespace {

QString shippedFile(const char* name) {
    return QDir(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data")).filePath(QString::fromLatin1(name));
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "BBBBN LLLLE" inside the flying area the entry dialogs accept.
bool inFlyingArea(const QString& coordinates) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d\\d)(\\d\\d)N (\\d\\d)(\\d\\d)E")));
    const auto m = form.match(coordinates);
    if (!m.hasMatch() || m.captured(2).toInt() > 59 || m.captured(4).toInt() > 59) {
        return false;
    }
    const int latitude = m.captured(1).toInt() * 100 + m.captured(2).toInt();
    const int longitude = m.captured(3).toInt() * 100 + m.captured(4).toInt();
    return latitude >= 4500 && latitude <= 5600 && longitude >= 200 && longitude <= 1750;
}

// What is wrong with one airfield record, empty when nothing is.
QString recordFault(const QString& record) {
    if (record.size() != 282) {
        return QStringLiteral("length %1").arg(record.size());
    }
    for (int position :
         {21, 33, 41, 43, 46, 48, 51, 252, 254, 256, 258, 260, 262, 264, 266, 268, 273, 278}) {
        if (record[position - 1] != QLatin1Char(' ')) {
            return QStringLiteral("no blank at %1").arg(position);
        }
    }
    if (!inFlyingArea(record.mid(21, 11))) {
        return QStringLiteral("coordinates");
    }
    struct Field {
        int position;
        int width;
        QRegularExpression form;
    };
    const auto field = [](int position, int width, const char* pattern) {
        return Field{
            position, width,
            QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)))};
    };
    static const Field fields[] = {
        field(1, 20, "[^ ,][^,]*"),                                   // name
        field(34, 7, "\\d{3}\u00CE\\d{3}|\\?\\?\\?\u00CE\\?\\?\\?"),  // frequency
        field(42, 1, "[0-3]"),                                        // surface
        field(44, 2, "0\\d|1[0-7]|xx"),                               // runway direction
        field(47, 1, "[1-7 ]"),                                       // approval
        field(49, 2, "\\d\\d|EU|\\?\\?"),                             // GAFOR zone
        field(52, 200, "[^,]*"),                                      // remarks
        field(253, 1, "[12 ]"),                                       // customs
        field(255, 1, "[1-7 ]"),                                      // hazards
        field(257, 1, "[1 ]"),                                        // fuel: 100LL
        field(259, 1, "[1 ]"),                                        // 80/87
        field(261, 1, "[1 ]"),                                        // Jet A1
        field(263, 1, "[1 ]"),                                        // JP1/JP4
        field(265, 1, "[1 ]"),                                        // Superplus
        field(267, 1, "[1 ]"),                                        // unknown
        field(269, 4, "\\d+ *| {4}"),                                 // runway length
        field(274, 4, "[ -]?\\d+ *| {4}"),                            // elevation
        field(279, 4, "[A-Z]{4}|----"),                               // location indicator
    };
    for (const Field& f : fields) {
        if (!f.form.match(record.mid(f.position - 1, f.width)).hasMatch()) {
            return QStringLiteral("field at %1").arg(f.position);
        }
    }
    const QString frequency = record.mid(33, 7);
    if (frequency[0].isDigit()) {
        const int kHz = (frequency.left(3) + frequency.right(3)).toInt();
        if (kHz < 108000 || kHz > 136000) {
            return QStringLiteral("frequency out of the air band");
        }
    }
    return {};
}

// One report for all records, so that one broken field does not bury it
// under two thousand lines.
void expectNoFaults(const QStringList& faults) {
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faulty records, the first ones:\n"
                                  << faults.mid(0, 10).join(QLatin1Char('\n')).toStdString();
}

// Names told apart without regard to letter case: "Hof" and "HOF" would be
// two entries the user cannot distinguish in the list.
QStringList duplicateNames(const QStringList& records) {
    QSet<QString> seen;
    QStringList duplicates;
    for (const QString& record : records) {
        const QString key = record.left(20).trimmed().toLower();
        if (seen.contains(key)) {
            duplicates.append(record.left(20));
        }
        seen.insert(key);
    }
    return duplicates;
}

// Where two lists part, for a failure message a person can read.
std::string firstDifference(const QStringList& expected, const QStringList& actual) {
    const auto at = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    return QStringLiteral("sizes %1 and %2, first difference at line %3: \"%4\" / \"%5\"")
        .arg(expected.size())
        .arg(actual.size())
        .arg(at.first - expected.begin() + 1)
        .arg(at.first == expected.end() ? QString() : *at.first)
        .arg(at.second == actual.end() ? QString() : *at.second)
        .toStdString();
}

// The records as they stand in the file, before the end line.
QStringList fileRecords(const QString& path) {
    const auto lines = common::readTextLines(path);
    const qsizetype end = lines.value.indexOf(QStringLiteral("listenende"));
    return end < 0 ? QStringList() : lines.value.mid(0, end);
}

TEST(DefaultAirfieldFile, EveryRecordKeepsTheFieldDomains) {
    const auto loaded = airfields::loadAirfieldFile(shippedFile("flughafn.dat"));
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    ASSERT_GT(loaded.value.size(), 1000);

    QStringList faults;
    for (const QString& record : loaded.value.records()) {
        const QString fault = recordFault(record);
        if (!fault.isEmpty()) {
            faults.append(fault + QStringLiteral(": ") + record.left(50));
        }
    }
    expectNoFaults(faults);
}

TEST(DefaultAirfieldFile, NamesAreDistinctAndTheFileIsInListOrder) {
    const QString path = shippedFile("flughafn.dat");
    const auto loaded = airfields::loadAirfieldFile(path);
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();

    const QStringList records = loaded.value.records();
    expectNoFaults(duplicateNames(records));
    const QStringList inFile = fileRecords(path);
    EXPECT_TRUE(std::is_sorted(inFile.begin(), inFile.end(), airfields::airfieldLess));
    EXPECT_TRUE(inFile == records) << firstDifference(inFile, records);
}

TEST(DefaultAirfieldFile, SavingTheLoadedListWritesTheSameBytes) {
    const QString shipped = shippedFile("flughafn.dat");
    const auto loaded = airfields::loadAirfieldFile(shipped);
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString saved = directory.filePath(QStringLiteral("flughafn.dat"));

    common::FilesToKeep toKeep;
    const auto save = airfields::saveAirfieldFile(saved, loaded.value, toKeep);
    ASSERT_TRUE(save.ok) << save.message.toStdString();

    const QByteArray expected = bytesOf(shipped);
    const QByteArray written = bytesOf(saved);
    const auto difference =
        std::mismatch(expected.begin(), expected.end(), written.begin(), written.end());
    EXPECT_TRUE(expected == written)
        << "sizes " << expected.size() << " and " << written.size() << ", first difference at byte "
        << (difference.first - expected.begin());
}

TEST(DefaultPlaceFile, TownsLoadInListOrderInsideTheFlyingArea) {
    const QString path = shippedFile("orte.dat");
    const auto loaded = airfields::loadPlaceFile(path);
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    ASSERT_GT(loaded.value.size(), 100);

    // The count line leads with a blank and nothing follows the last record.
    const auto lines = common::readTextLines(path);
    ASSERT_TRUE(lines.ok);
    EXPECT_EQ(lines.value.value(0).toStdString(), " " + std::to_string(loaded.value.size()) + " ");
    EXPECT_TRUE(lines.value.mid(1) == loaded.value)
        << firstDifference(lines.value.mid(1), loaded.value);
    const QByteArray bytes = bytesOf(path);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    QStringList faults;
    for (const QString& record : loaded.value) {
        if (record.size() != 32 || record.contains(QLatin1Char(',')) ||
            record[20] != QLatin1Char(' ') || record[0] == QLatin1Char(' ') ||
            !inFlyingArea(record.mid(21))) {
            faults.append(record);
        }
    }
    expectNoFaults(faults);
    expectNoFaults(duplicateNames(loaded.value));
    EXPECT_TRUE(std::is_sorted(loaded.value.begin(), loaded.value.end(), airfields::airfieldLess));
}

}  // namespace
