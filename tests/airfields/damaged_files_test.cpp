// Every data file damaged in every way met in practice, through the real
// load step: the message asked, the values loaded, and which files the
// program then writes, keeps or leaves alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <random>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/data_files.h"
#include "airfields/place_file.h"
#include "common/file_backup.h"
#include "common/windows1252.h"
#include "printout/print_options.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using namespace airfields;

enum class Damage {
    Missing,
    Empty,
    CutMidRecord,
    Utf8,
    Utf8WithMark,
    Utf16,
    RandomBytes,
    TenMegabyteLine,
    LfLineEnds,
    WrongCounts,
    LettersInNumbers,
    Directory,
    Unreadable,
    NamedPipe,
    ControlCharacters,
    CrLineEnds,
    Utf16WithoutMark,
    Utf16BigEndianWithoutMark,
};

// What the load step says about the damaged file.
enum class Said { Nothing, Missing, Unreadable, Faulty, Encoding };

const char* const FILES[] = {"variat.dat", "flugzeug.dat", "flughafn.dat", "orte.dat",
                             "schrift.dat"};

QString record(const QString& name, const QString& coordinates) {
    return replaceField(replaceField(NEW_RECORD, NAME_FIELD, name), COORDINATES_FIELD, coordinates);
}

const QString AACHEN =
    record(QStringLiteral("Aachen-Merzbrück    "), QStringLiteral("5049N 0611E"));
const QString BONN = record(QStringLiteral("Bonn-Hangelar       "), QStringLiteral("5046N 0709E"));
const QString KOELN = record(QStringLiteral("Köln-Wahn           "), QStringLiteral("5052N 0708E"));
const QString BIBERACH = QStringLiteral("Biberach an der Riß  4806N 0947E");
const QString HOME = QStringLiteral("Heimatort            5041N 0812E");

// The intact files, as lines.
QStringList intactLines(const QString& file) {
    if (file == QLatin1String("variat.dat")) {
        return {QStringLiteral("2.5")};
    }
    if (file == QLatin1String("flugzeug.dat")) {
        QStringList lines{QStringLiteral("90"), QStringLiteral("12"), QStringLiteral("kts")};
        for (int i = 1; i <= 12; ++i) {
            lines << QString::number(i);
        }
        return lines;
    }
    if (file == QLatin1String("flughafn.dat")) {
        return QStringList{AACHEN, BONN, KOELN, END_MARKER, QString()} + airfieldFileTrailer();
    }
    if (file == QLatin1String("orte.dat")) {
        return {QStringLiteral(" 2 "), BIBERACH, HOME};
    }
    return {QStringLiteral(" 3 "), QStringLiteral(" 1 ")};
}

QByteArray joined(const QStringList& lines, const char* end,
                  const std::function<QByteArray(const QString&)>& encode) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encode(line) + end;
    }
    return bytes;
}

QByteArray windows1252(const QStringList& lines, const char* end = "\r\n") {
    return joined(lines, end, [](const QString& line) { return common::encodeWindows1252(line); });
}

QByteArray utf16(const QStringList& lines, const char* mark = "\xFF\xFE",
                 bool littleEndian = true) {
    QByteArray bytes(mark);
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

QByteArray randomBytes() {
    std::mt19937 generator(1252);
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = char(generator() & 0xFF);
    }
    return bytes;
}

// The damaged content of a file, for the kinds of damage that are bytes.
QByteArray damagedBytes(const QString& file, Damage damage) {
    QStringList lines = intactLines(file);
    switch (damage) {
        case Damage::Empty:
            return QByteArray();
        case Damage::CutMidRecord: {
            // Halfway into the second line.
            const QByteArray whole = windows1252(lines);
            return whole.left(lines.size() > 1
                                  ? windows1252(lines.mid(0, 1)).size() + lines[1].size() / 2
                                  : whole.size() / 2);
        }
        case Damage::Utf8:
            return joined(lines, "\r\n", [](const QString& line) { return line.toUtf8(); });
        case Damage::Utf8WithMark:
            return "\xEF\xBB\xBF" +
                   joined(lines, "\r\n", [](const QString& line) { return line.toUtf8(); });
        case Damage::Utf16:
            return utf16(lines);
        case Damage::Utf16WithoutMark:
            return utf16(lines, "");
        case Damage::Utf16BigEndianWithoutMark:
            return utf16(lines, "", false);
        case Damage::CrLineEnds:
            return windows1252(lines, "\r");
        case Damage::RandomBytes:
            return randomBytes();
        case Damage::TenMegabyteLine:
            lines.insert(1, QString(10 * 1024 * 1024, QLatin1Char('A')));
            return windows1252(lines);
        case Damage::LfLineEnds:
            return windows1252(lines, "\n");
        case Damage::WrongCounts:
            if (file == QLatin1String("variat.dat")) {
                lines << QStringLiteral("3");
            } else if (file == QLatin1String("flugzeug.dat")) {
                lines.removeLast();
            } else if (file == QLatin1String("flughafn.dat")) {
                lines[1] += QStringLiteral("zu lang");
            } else if (file == QLatin1String("orte.dat")) {
                lines[0] = QStringLiteral(" 5");
            } else {
                lines << QStringLiteral(" 7 ");
            }
            return windows1252(lines);
        case Damage::LettersInNumbers:
            if (file == QLatin1String("variat.dat")) {
                lines[0] = QStringLiteral("l.5");
            } else if (file == QLatin1String("flugzeug.dat")) {
                lines[0] = QStringLiteral("9O");
            } else if (file == QLatin1String("flughafn.dat")) {
                lines[1] = replaceField(lines[1], COORDINATES_FIELD, QStringLiteral("5O46N 07O9E"));
            } else if (file == QLatin1String("orte.dat")) {
                lines[0] = QStringLiteral(" 2x");
            } else {
                lines[0] = QStringLiteral(" 3x");
            }
            return windows1252(lines);
        case Damage::ControlCharacters:
            lines[lines.size() > 1 ? 1 : 0].insert(1, QChar(u'\0'));
            return windows1252(lines);
        default:
            return windows1252(lines);
    }
}

// The values loaded from the file, in short.
QString loadedValues(const QString& file, const StartupData& data,
                     const printout::FontChoice& font) {
    const auto names = [](const QStringList& list) {
        QStringList result;
        for (const QString& entry : list) {
            result << entry.left(20).trimmed();
        }
        return result.join(QLatin1Char(','));
    };
    if (file == QLatin1String("variat.dat")) {
        return data.variationText;
    }
    if (file == QLatin1String("flugzeug.dat")) {
        const AircraftData& a = data.aircraft;
        return QStringList{a.airspeedText, a.consumptionText, a.speedUnit,
                           QString::number(a.deviationTable[1]),
                           QString::number(a.deviationTable[12])}
            .join(QLatin1Char('|'));
    }
    if (file == QLatin1String("flughafn.dat")) {
        return names(data.lists.airfieldList.records());
    }
    if (file == QLatin1String("orte.dat")) {
        return names(data.lists.placeList);
    }
    return QStringLiteral("%1,%2").arg(font.fontIndex).arg(font.sizeIndex);
}

const char* const INTACT[] = {"2.5", " 90| 12|kts|1|12", "Aachen-Merzbrück,Bonn-Hangelar,Köln-Wahn",
                              "Biberach an der Riß,Heimatort", "3,1"};
// A variation file that holds none means "auto", never 0.
const char* const DEFAULTS[] = {"auto", " 100| 10|km/h|0|0", "", "", "0,0"};

struct Case {
    Damage damage;
    // For variat, flugzeug, flughafn, orte, schrift: what is said and what
    // is loaded (nullptr: the intact values; "*": not foreseeable).
    Said said[5];
    const char* values[5];
    const char* phrase = nullptr;  // in the damaged file's message
};

const char* const D = "<defaults>";

const Case CASES[] = {
    {Damage::Missing,
     {Said::Missing, Said::Missing, Said::Missing, Said::Missing, Said::Nothing},
     // Without a variation to read, the model gives it.
     {"auto", D, D, D, D},
     "nicht gefunden"},
    {Damage::Empty,
     {Said::Faulty, Said::Faulty, Said::Faulty, Said::Faulty, Said::Nothing},
     {D, D, D, D, D}},
    {Damage::CutMidRecord,
     {Said::Nothing, Said::Faulty, Said::Faulty, Said::Faulty, Said::Nothing},
     // The cut half of a record is no airfield.
     {"2.", " 90| 1|km/h|0|0", "Aachen-Merzbrück", "", "3,0"}},
    {Damage::Utf8,
     // Files without umlauts read the same in either encoding.
     {Said::Nothing, Said::Nothing, Said::Encoding, Said::Encoding, Said::Nothing},
     {},
     "war in UTF-8 gespeichert und wird beim nächsten Speichern als Windows-1252 geschrieben"},
    {Damage::Utf8WithMark,
     {Said::Encoding, Said::Encoding, Said::Encoding, Said::Encoding, Said::Nothing},
     {},
     "war in UTF-8 gespeichert"},
    {Damage::Utf16,
     {Said::Encoding, Said::Encoding, Said::Encoding, Said::Encoding, Said::Nothing},
     {},
     "war in UTF-16 gespeichert"},
    {Damage::RandomBytes,
     {Said::Faulty, Said::Faulty, Said::Faulty, Said::Faulty, Said::Nothing},
     {D, "*", "*", D, "*"}},
    {Damage::TenMegabyteLine,
     {Said::Faulty, Said::Faulty, Said::Faulty, Said::Faulty, Said::Nothing},
     {"2.5", " 90| 10|12|0|11", nullptr, "Biberach an der Riß", "3,0"}},
    {Damage::LfLineEnds,
     {Said::Nothing, Said::Nothing, Said::Nothing, Said::Nothing, Said::Nothing},
     {}},
    {Damage::WrongCounts,
     {Said::Faulty, Said::Faulty, Said::Faulty, Said::Faulty, Said::Nothing},
     {"2.5", " 90| 12|kts|1|0", "Aachen-Merzbrück,Köln-Wahn", nullptr, nullptr}},
    {Damage::LettersInNumbers,
     // A record's fields are not checked when it is read.
     {Said::Faulty, Said::Faulty, Said::Nothing, Said::Faulty, Said::Nothing},
     {"auto", " 9| 12|kts|1|12", nullptr, nullptr, nullptr}},
    {Damage::Directory,
     {Said::Unreadable, Said::Unreadable, Said::Unreadable, Said::Unreadable, Said::Nothing},
     {"auto", D, D, D, D},
     "kann nicht gelesen werden"},
    {Damage::Unreadable,
     {Said::Unreadable, Said::Unreadable, Said::Unreadable, Said::Unreadable, Said::Nothing},
     {"auto", D, D, D, D},
     "kann nicht gelesen werden"},
    {Damage::NamedPipe,
     {Said::Unreadable, Said::Unreadable, Said::Unreadable, Said::Unreadable, Said::Nothing},
     {"auto", D, D, D, D},
     "kann nicht gelesen werden"},
    {Damage::ControlCharacters,
     {Said::Faulty, Said::Faulty, Said::Faulty, Said::Faulty, Said::Nothing},
     {"auto", " 90| 10|kts|1|12", "Aachen-Merzbrück,Köln-Wahn", "Heimatort", "3,0"}},
    // Forms of the intact files that other editors save: read as the
    // originals, the encoding named as for UTF-16 with a mark.
    {Damage::CrLineEnds,
     {Said::Nothing, Said::Nothing, Said::Nothing, Said::Nothing, Said::Nothing},
     {}},
    {Damage::Utf16WithoutMark,
     {Said::Encoding, Said::Encoding, Said::Encoding, Said::Encoding, Said::Nothing},
     {},
     "war in UTF-16 gespeichert"},
    {Damage::Utf16BigEndianWithoutMark,
     {Said::Encoding, Said::Encoding, Said::Encoding, Said::Encoding, Said::Nothing},
     {},
     "war in UTF-16 gespeichert"},
};

class DamagedFileTest : public support::TempDirectoryTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    void TearDown() override {
        QFile::setPermissions(path(file()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    const Case& damageCase() const { return CASES[std::get<0>(GetParam())]; }
    int fileIndex() const { return std::get<1>(GetParam()); }
    QString file() const { return QString::fromLatin1(FILES[fileIndex()]); }

    void damage() {
        switch (damageCase().damage) {
            case Damage::Missing:
                QFile::remove(path(file()));
                break;
            case Damage::Unreadable:
                writeBytes(file(), windows1252(intactLines(file())));
                QFile::setPermissions(path(file()), QFileDevice::WriteOwner);
                // Rights do not keep root out; a folder in its place does.
                if (QFile file(path(this->file())); file.open(QIODevice::ReadOnly)) {
                    file.close();
                    QFile::remove(path(this->file()));
                    ASSERT_TRUE(QDir(dir()).mkdir(this->file()));
                }
                break;
            case Damage::Directory:
                QFile::remove(path(file()));
                ASSERT_TRUE(QDir(dir()).mkdir(file()));
                break;
            case Damage::NamedPipe:
                QFile::remove(path(file()));
                ASSERT_EQ(::mkfifo(QFile::encodeName(path(file())).constData(), 0600), 0);
                break;
            default:
                writeBytes(file(), damagedBytes(file(), damageCase().damage));
                break;
        }
    }

    // Every regular file of the directory with its content.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(dir()).entryList(QDir::Files)) {
            files[name] = readBytes(name);
        }
        return files;
    }
};

TEST_P(DamagedFileTest, IsNamedLoadedAsFarAsUnderstoodAndKeptBeforeItIsWritten) {
    for (const char* name : FILES) {
        writeBytes(QString::fromLatin1(name), windows1252(intactLines(QString::fromLatin1(name))));
    }
    damage();
    const QFileInfo standing(path(file()));
    const bool wasDirectory = standing.isDir();
    const bool wasRegular = standing.isFile();
    const QByteArray damaged = wasRegular ? readBytes(file()) : QByteArray();
    const QMap<QString, QByteArray> before = snapshot();
    const Case& c = damageCase();
    const Said said = c.said[fileIndex()];
    const bool asked = fileIndex() == 2 && (said == Said::Missing || said == Said::Unreadable);

    support::ScriptedDialogs dialogs;
    if (asked) {
        dialogs.answerYes();
    }
    StartupData data;
    ASSERT_EQ(loadStartupData(dir(), data, dialogs), StartupOutcome::Ready);
    const printout::FontChoice font = printout::loadFontChoice(printout::fontChoicePath(dir()), 5);
    EXPECT_EQ(snapshot(), before) << "loading writes nothing";

    // One message, for the damaged file only.
    if (said == Said::Nothing) {
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    } else {
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const support::ShownMessage& shown = dialogs.messages().front();
        EXPECT_TRUE(shown.text.contains(QStringLiteral("\"%1\"").arg(file())))
            << shown.text.toStdString();
        EXPECT_EQ(shown.style, asked ? 20 : 48);
        const char* title = said == Said::Missing    ? "Datei fehlt"
                            : said == Said::Encoding ? "Anderer Zeichensatz"
                                                     : "Datei fehlerhaft";
        EXPECT_EQ(shown.title, QString::fromUtf8(title));
        if (said == Said::Faulty) {
            EXPECT_TRUE(shown.text.contains(QStringLiteral("\"%1.bak\" aufbewahrt").arg(file())))
                << shown.text.toStdString();
        }
        if (c.phrase) {
            EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.phrase)))
                << shown.text.toStdString();
        }
    }

    // The values: the damaged file's as far as understood, the others intact.
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromLatin1(FILES[i]);
        const char* expected = i == fileIndex() ? c.values[i] : nullptr;
        if (expected == D) {
            expected = DEFAULTS[i];
        } else if (expected == nullptr) {
            expected = INTACT[i];
        }
        if (QByteArray(expected) != "*") {
            EXPECT_EQ(loadedValues(name, data, font), QString::fromUtf8(expected)) << FILES[i];
        }
    }
    for (const QString& entry : data.lists.airfieldList.records()) {
        EXPECT_EQ(entry.size(), RECORD_LENGTH);
        EXPECT_FALSE(common::hasControlCharacter(entry));
    }

    // Then every file is written once, as the program does on a change and
    // on "ENDE", with the files to keep of this load (in the order of FILES).
    common::FilesToKeep& toKeep = data.filesToKeep;
    const bool databaseInTheWay = file() == AIRFIELD_FILE &&
                                  (c.damage == Damage::Directory ||
                                   c.damage == Damage::Unreadable || c.damage == Damage::NamedPipe);
    // The database in the way began as an empty list, which holds nothing
    // to keep: no question.
    const std::size_t shown = dialogs.messages().size();
    const QList<common::FileSave> saves = {
        saveVariationFile(dir(), data.variationText, toKeep),
        saveAircraftFile(dir(), data.aircraft, toKeep),
        saveAirfieldDatabase(dir(), data.lists.airfieldList, toKeep, dialogs, SaveMoment::AtEnd),
        savePlaceFile(common::findFileIgnoringCase(dir(), PLACE_FILE), data.lists.placeList,
                      toKeep),
        printout::saveFontChoice(printout::fontChoicePath(dir()), font)};
    if (databaseInTheWay) {
        EXPECT_EQ(dialogs.messages().size(), shown);
    }
    // Only what could not be read is refused.
    for (int i = 0; i < 5; ++i) {
        const bool inTheWay =
            i == fileIndex() && (c.damage == Damage::Directory || c.damage == Damage::Unreadable ||
                                 c.damage == Damage::NamedPipe);
        EXPECT_EQ(saves[i].ok, !inTheWay) << FILES[i] << ' ' << saves[i].message.toStdString();
    }

    for (const char* name : FILES) {
        const QString other = QString::fromLatin1(name);
        if (other != file()) {
            EXPECT_FALSE(exists(other + QStringLiteral(".bak"))) << name;
        }
    }
    const QFileInfo written(path(file()));
    if (said == Said::Faulty) {
        EXPECT_EQ(readBytes(file() + QStringLiteral(".bak")), damaged);
    } else {
        EXPECT_FALSE(exists(file() + QStringLiteral(".bak")));
    }
    if (said == Said::Unreadable) {
        // Whatever stands there is left as it was.
        EXPECT_EQ(written.isDir(), wasDirectory);
        EXPECT_FALSE(written.isFile() && !wasRegular);
        if (wasRegular) {
            QFile::setPermissions(path(file()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(readBytes(file()), windows1252(intactLines(file())));
        }
    } else if (c.damage == Damage::Utf8 || c.damage == Damage::Utf8WithMark ||
               c.damage == Damage::Utf16 || c.damage == Damage::LfLineEnds ||
               c.damage == Damage::CrLineEnds || c.damage == Damage::Utf16WithoutMark ||
               c.damage == Damage::Utf16BigEndianWithoutMark) {
        // Written back as Windows-1252 with CR LF, whatever came in.
        if (fileIndex() == 4) {
            EXPECT_EQ(readBytes(file()), QByteArray(" 3 \r\n 1 \r\n"));
        } else if (fileIndex() != 1) {
            EXPECT_EQ(readBytes(file()), windows1252(intactLines(file())));
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    static const char* const DAMAGES[] = {"Missing",           "Empty",
                                          "CutMidRecord",      "Utf8",
                                          "Utf8WithMark",      "Utf16",
                                          "RandomBytes",       "TenMegabyteLine",
                                          "LfLineEnds",        "WrongCounts",
                                          "LettersInNumbers",  "Directory",
                                          "Unreadable",        "NamedPipe",
                                          "ControlCharacters", "CrLineEnds",
                                          "Utf16WithoutMark",  "Utf16BigEndianWithoutMark"};
    std::string file = FILES[std::get<1>(info.param)];
    file = file.substr(0, file.find('.'));
    return std::string(DAMAGES[std::get<0>(info.param)]) + "_" + file;
}

INSTANTIATE_TEST_SUITE_P(EveryKindFiveFiles, DamagedFileTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(CASES))),
                                            ::testing::Range(0, 5)),
                         caseName);

}  // namespace
