/*
 * Checks how CUP waypoint text is read into waypoints, tasks and a list of unread lines, and how
 * waypoints are written back to a file. The CupReader tests hand byte strings to parseCupText
 * through parsed(), some of them by way of onlyWaypoint(). Failure has two levels: a text that is
 * no CUP file yields no result at all, while a faulty line lands in unread with its line number
 * and a German reason and the other lines are kept. The CupFileTest tests also go through
 * readCupFile and writeCupFile, whose results carry ok and, for a failed read, a message for the
 * user. Reasons and line numbers are compared literally, so new wording or a new way of counting
 * lines in the reader has to be matched here.
 */
#include "exchange/cup_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringEncoder>

#include "support/temp_directory.h"

namespace {

using exchange::CupFile;
using exchange::CupWaypoint;
using exchange::parseCupText;

const QByteArray HEADER = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";

// A refused text fails the test but does not end it, since EXPECT carries on. The empty CupFile
// returned then has no waypoints, so callers that index into the result need an ASSERT on the size
// first.
CupFile parsed(const QByteArray& text) {
    const std::optional<CupFile> file = parseCupText(text);
    EXPECT_TRUE(file.has_value()) << text.constData();
    return file.value_or(CupFile());
}

// Puts HEADER in front, so the argument is a bare waypoint line with its line end. It also demands
// that nothing was left unread, which makes it unfit for lines that are meant to fail; those tests
// call parsed() and look at unread. The default waypoint returned on failure avoids calling
// front() on an empty list.
CupWaypoint onlyWaypoint(const QByteArray& line) {
    const CupFile file = parsed(HEADER + line);
    EXPECT_EQ(file.waypoints.size(), 1u) << line.constData();
    EXPECT_TRUE(file.unread.empty()) << line.constData();
    return file.waypoints.empty() ? CupWaypoint() : file.waypoints.front();
}

TEST(CupReader, ReadsEveryFieldOfAnAirfield) {
    const CupWaypoint point = onlyWaypoint(
        "\"Egelsbach\",\"EDFE\",DE,4957.650N,00838.520E,118.0m,5,087,1400.0m,129.450,"
        "\"Platzrunde Nord\"\r\n");
    EXPECT_EQ(point.line, 2);
    EXPECT_EQ(point.name, QStringLiteral("Egelsbach"));
    EXPECT_EQ(point.code, QStringLiteral("EDFE"));
    EXPECT_EQ(point.country, QStringLiteral("DE"));
    // Coordinates are degrees and minutes run together: 4957.650N is 49 degrees and 57.650
    // minutes, so 49 + 57.65 / 60. Longitude has three digits for the degrees, hence 00838.520E
    // for 8 degrees 38.520 minutes.
    EXPECT_DOUBLE_EQ(point.latitude, 49 + 57.65 / 60);
    EXPECT_DOUBLE_EQ(point.longitude, 8 + 38.52 / 60);
    // The fallback of -1 differs from the expected value, so a missing value fails the comparison
    // instead of throwing, as value() would.
    EXPECT_DOUBLE_EQ(point.elevationMetres.value_or(-1), 118);
    EXPECT_EQ(point.style, exchange::STYLE_SOLID_AIRFIELD);
    EXPECT_EQ(point.runwayHeading.value_or(-1), 87);
    EXPECT_DOUBLE_EQ(point.runwayLengthMetres.value_or(-1), 1400);
    // The file gives MHz, the waypoint holds whole kHz: 129.450 becomes 129450.
    EXPECT_EQ(point.frequencyKHz, 129450);
    EXPECT_EQ(point.description, QStringLiteral("Platzrunde Nord"));
}

TEST(CupReader, ConvertsEveryUnitToMetres) {
    struct Case {
        const char* elevation;
        const char* length;
        double elevationMetres;
        double lengthMetres;
    };
    // A number without a unit counts as metres, upper and lower case are equal, and a space before
    // the unit is allowed. The factors are 0.3048 for ft, 1852 for nm and 1609.344 for ml, so
    // 0.5nm gives 926 and 1.5ML gives 2414.016.
    const Case cases[] = {
        {"450", "800", 450, 800},
        {"450m", "800m", 450, 800},
        {"450.5M", "800.0 m", 450.5, 800},
        {"1000ft", "2000ft", 304.8, 609.6},
        {"-20m", "0.5nm", -20, 926},
        {"1ml", "1ml", 1609.344, 1609.344},
        {"0.1NM", "1.5ML", 185.2, 2414.016},
    };
    for (const Case& c : cases) {
        // The elevation goes into the sixth field and the length into the ninth. The heading
        // between them stays empty, so this also shows that a runway length is kept without a
        // heading.
        const CupWaypoint point = onlyWaypoint(QByteArray("\"P\",,,5000.000N,00800.000E,") +
                                               c.elevation + ",2,," + c.length + ",,\r\n");
        // One case has a true elevation of -20, so the stand-by value for a missing number lies
        // far below anything in the table.
        EXPECT_NEAR(point.elevationMetres.value_or(-1e9), c.elevationMetres, 1e-9) << c.elevation;
        EXPECT_NEAR(point.runwayLengthMetres.value_or(-1e9), c.lengthMetres, 1e-9) << c.length;
    }
}

TEST(CupReader, HemispheresAndEmptyFields) {
    // South and west turn the sign of the whole angle, minutes included: 1201.500S is -(12 + 1.5 /
    // 60) = -12.025, not -12 + 0.025.
    const CupWaypoint south = onlyWaypoint("\"Lima\",,PE,1201.500S,07706.000W,,1,,,,\r\n");
    EXPECT_DOUBLE_EQ(south.latitude, -(12 + 1.5 / 60));
    EXPECT_DOUBLE_EQ(south.longitude, -(77 + 6.0 / 60));
    EXPECT_FALSE(south.elevationMetres.has_value());
    EXPECT_FALSE(south.runwayHeading.has_value());
    EXPECT_FALSE(south.runwayLengthMetres.has_value());
    // An absent frequency is the plain number 0, unlike elevation, heading and length, which are
    // optionals and stay empty.
    EXPECT_EQ(south.frequencyKHz, 0);

    // A heading 0 without a runway is no runway; 360 is north, and so is 0
    // with a length; a length of 0 is none.
    EXPECT_FALSE(onlyWaypoint("\"A\",,,5000.000N,00800.000E,,2,0,,,\r\n").runwayHeading);
    // The heading is stored as 0 for north, so 360 in the file and 0 with a length compare equal
    // afterwards.
    EXPECT_EQ(onlyWaypoint("\"A\",,,5000.000N,00800.000E,,2,360,500m,,\r\n").runwayHeading, 0);
    const CupWaypoint north = onlyWaypoint("\"A\",,,5000.000N,00800.000E,,2,0,500m,,\r\n");
    EXPECT_EQ(north.runwayHeading, 0);
    EXPECT_EQ(north.runwayLengthMetres, 500);
    // The length 0m counts as no length, and without a length the heading 0 means no runway
    // either, so both fields end up empty.
    const CupWaypoint none = onlyWaypoint("\"A\",,,5000.000N,00800.000E,,2,0,0m,,\r\n");
    EXPECT_FALSE(none.runwayHeading);
    EXPECT_FALSE(none.runwayLengthMetres);
    EXPECT_EQ(onlyWaypoint("\"A\",,,5000.000N,00800.000E,,2,,,123.5,\r\n").frequencyKHz, 123500);
}

// 108.000 to 137.000 MHz, both ends taken; 0 is "none".
TEST(CupReader, FrequenciesOfTheAviationBand) {
    // An empty optional stands for a line that must be refused. The decimal comma in 118,005 needs
    // the quotes, because a bare comma would split the field in two. 1370 is refused and not taken
    // for 137.0 with a lost point.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"108.000", 108000},
        {"137.000", 137000},
        {"\"118,005\"", 118005},
        {"122.5", 122500},
        {"0", 0},
        {"107.995", {}},
        {"137.005", {}},
        {"1370", {}},
    };
    for (const auto& [text, kHz] : cases) {
        const CupFile file = parsed(HEADER + "\"A\",,,5000.000N,00800.000E,,2,,," + text + ",\r\n");
        // A frequency of 0 is an optional that holds 0 and so takes this branch: the waypoint is
        // kept, with no frequency. Only the empty optional leads to the other one.
        if (kHz) {
            ASSERT_EQ(file.waypoints.size(), 1u) << text;
            EXPECT_EQ(file.waypoints[0].frequencyKHz, *kHz) << text;
        } else {
            // A bad frequency costs the whole line; the waypoint is not kept without it. The
            // reason quotes the field as it stands in the file.
            ASSERT_EQ(file.unread.size(), 1u) << text;
            EXPECT_EQ(file.unread[0].reason,
                      QStringLiteral("Frequenz \"%1\" unlesbar").arg(QString::fromLatin1(text)));
        }
    }
}

TEST(CupReader, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    // Covers a comma and doubled quotes inside a field, blanks around quoted fields, and a
    // description that runs over a line break.
    const CupFile file =
        parsed(HEADER +
               "\"Park, the\",\"PRK\",UK,5107.830N,00214.420W,697ft,4,,,129.975,"
               "\"Hangar, NE side; \"\"Bath\"\" club\"\r\n"
               "  \"Zwei Zeilen\" , \"Z\" ,DE,5000.000N,00800.000E,100m,2,,,,\"erste\r\n"
               "zweite, dritte\"\r\n"
               "\"Danach\",,DE,5001.000N,00801.000E,,1,,,,\r\n");
    ASSERT_EQ(file.waypoints.size(), 3u);
    EXPECT_TRUE(file.unread.empty());
    EXPECT_EQ(file.waypoints[0].name, QStringLiteral("Park, the"));
    EXPECT_EQ(file.waypoints[0].description, QStringLiteral("Hangar, NE side; \"Bath\" club"));
    EXPECT_EQ(file.waypoints[1].name, QStringLiteral("Zwei Zeilen"));
    EXPECT_EQ(file.waypoints[1].code, QStringLiteral("Z"));
    // The CR LF inside the quotes arrives as a single \n, whatever line end the file uses there.
    EXPECT_EQ(file.waypoints[1].description, QStringLiteral("erste\nzweite, dritte"));
    EXPECT_EQ(file.waypoints[2].line, 5);
}

// A quote left open is the file's fault once it runs over 50 lines: that
// line is lost, the lines after it are read on their own.
TEST(CupReader, AQuotedFieldRunsOverFiftyLinesAtMost) {
    // Builds a description that covers the given number of lines: one break after "erste", then
    // lines - 2 empty lines, then "letzte". For 50 that makes 1 + 48 = 49 breaks. The argument
    // must be at least 2.
    const auto text = [](int lines) {
        return HEADER + "\"Lang\",,,5000.000N,00800.000E,,2,,,,\"erste\r\n" +
               QByteArray("\r\n").repeated(lines - 2) + "letzte\"\r\n" +
               "\"Danach\",,,5001.000N,00801.000E,,2,,,,\r\n";
    };
    const CupFile fifty = parsed(text(50));
    ASSERT_EQ(fifty.waypoints.size(), 2u);
    EXPECT_TRUE(fifty.unread.empty());
    EXPECT_EQ(fifty.waypoints[0].description,
              QStringLiteral("erste") + QString(49, QLatin1Char('\n')) + QStringLiteral("letzte"));
    EXPECT_EQ(fifty.waypoints[1].line, 52);

    const CupFile more = parsed(text(51));
    ASSERT_EQ(more.waypoints.size(), 1u);
    EXPECT_EQ(more.waypoints[0].name, QStringLiteral("Danach"));
    ASSERT_EQ(more.unread.size(), 2u);
    EXPECT_EQ(more.unread[0].line, 2);
    EXPECT_EQ(more.unread[0].reason, QStringLiteral("Anführungszeichen nicht geschlossen"));
    EXPECT_EQ(more.unread[1].line, 52);
    EXPECT_EQ(more.unread[1].reason, QStringLiteral("Anführungszeichen falsch gesetzt"));
}

TEST(CupReader, ReadsUtf8WithAndWithoutMarkAndWindows1252) {
    const QByteArray utf8 = "\"M\xC3\xBChlhausen\",,DE,5112.000N,01027.000E,,2,,,,\r\n";
    // The byte FC cannot occur in UTF-8, so this text has to be taken for Windows-1252. The byte
    // 80 is the euro sign there but a control character in Latin-1, which tells the two apart.
    const QByteArray latin = "\"M\xFChlhausen \x80\",,DE,5112.000N,01027.000E,,2,,,,\r\n";
    struct Case {
        QByteArray bytes;
        QString name;
        common::TextEncoding encoding;
    };
    const QString text = QString::fromUtf8(HEADER + utf8);
    // The encoder writes no byte order mark unless asked to, so the cases below put it in front
    // themselves where they want one.
    const auto utf16 = [&text](bool bigEndian) {
        QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
        return QByteArray(encoder.encode(text));
    };
    const Case cases[] = {
        {HEADER + utf8, QStringLiteral("Mühlhausen"), common::TextEncoding::Utf8},
        {"\xEF\xBB\xBF" + HEADER + utf8, QStringLiteral("Mühlhausen"), common::TextEncoding::Utf8},
        {HEADER + latin, QStringLiteral("Mühlhausen €"), common::TextEncoding::Windows1252},
        // UTF-16 in both byte orders, with and without its mark: the
        // column line is the column line in each.
        {"\xFF\xFE" + utf16(false), QStringLiteral("Mühlhausen"), common::TextEncoding::Utf16},
        {"\xFE\xFF" + utf16(true), QStringLiteral("Mühlhausen"), common::TextEncoding::Utf16},
        {utf16(false), QStringLiteral("Mühlhausen"), common::TextEncoding::Utf16},
        {utf16(true), QStringLiteral("Mühlhausen"), common::TextEncoding::Utf16},
    };
    for (const Case& c : cases) {
        const CupFile file = parsed(c.bytes);
        ASSERT_EQ(file.waypoints.size(), 1u);
        EXPECT_EQ(file.waypoints[0].name, c.name);
        EXPECT_EQ(file.waypoints[0].line, 2) << "after the column line";
        EXPECT_EQ(file.encoding, c.encoding);
        // An empty unread list shows that the column line was recognised and not tried as a
        // waypoint, which a byte order mark left on its first name could upset.
        EXPECT_TRUE(file.unread.empty());
    }
}

// The column line here ends with style, so a file may leave out the runway, frequency and
// description columns altogether.
TEST(CupReader, LinesEndWithCrAloneAsInTheDataFiles) {
    const CupFile file = parsed(
        "name,code,country,lat,lon,elev,style\r"
        "\"A\",,,5000.000N,00800.000E,,1\r"
        "\"B\",,,5001.000N,00801.000E,,1\r");
    ASSERT_EQ(file.waypoints.size(), 2u);
    EXPECT_TRUE(file.unread.empty());
    EXPECT_EQ(file.waypoints[1].name, QStringLiteral("B"));
    EXPECT_EQ(file.waypoints[1].line, 3);
}

// The two kinds of line end are mixed within one file, and the last line has none at all, yet it
// is read and counted like the others.
TEST(CupReader, LinesEndWithCrLfOrLf) {
    const CupFile file = parsed(
        "name,code,country,lat,lon,elev,style\n"
        "\"A\",,,5000.000N,00800.000E,,1\n"
        "\"B\",,,5001.000N,00801.000E,,1\r\n"
        "\"C\",,,5002.000N,00802.000E,,1");
    ASSERT_EQ(file.waypoints.size(), 3u);
    EXPECT_EQ(file.waypoints[2].name, QStringLiteral("C"));
    EXPECT_EQ(file.waypoints[2].line, 4);
}

TEST(CupReader, ColumnsAsTheHeaderNamesThem) {
    // The newer column set with the runway width, in another order, and
    // with columns this program does not know.
    const CupFile file = parsed(
        "lat,lon,name,code,country,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata,pics\r\n"
        "4957.650N,00838.520E,\"Egelsbach\",\"EDFE\",DE,118m,5,87,1400m,30m,129.450,"
        "\"d\",\"x\",\"y.jpg\"\r\n");
    ASSERT_EQ(file.waypoints.size(), 1u);
    const CupWaypoint& point = file.waypoints[0];
    EXPECT_EQ(point.name, QStringLiteral("Egelsbach"));
    EXPECT_DOUBLE_EQ(point.runwayWidthMetres.value_or(-1), 30);
    EXPECT_EQ(point.frequencyKHz, 129450);
    EXPECT_EQ(point.description, QStringLiteral("d"));
}

TEST(CupReader, FileWithoutHeaderIsReadInTheUsualColumns) {
    const CupFile file = parsed(
        "\"Lesce\",\"LJBL\",SI,4621.379N,01410.467E,504.0m,5,144,"
        "1130.0m,123.500,\"Home Airfield\"\r\n");
    ASSERT_EQ(file.waypoints.size(), 1u);
    EXPECT_EQ(file.waypoints[0].line, 1);
    EXPECT_EQ(file.waypoints[0].runwayHeading.value_or(-1), 144);
}

// Each line that cannot be read is named with its reason; the others are
// read, and nothing of a faulty line is taken half.
TEST(CupReader, LinesThatCannotBeReadAreListedNotGuessed) {
    // Each faulty line has one fault, so its reason is unambiguous. 5060.000N has the right form
    // but 60 minutes, and minutes have to stay below 60. The line starting with an asterisk and
    // the empty one are skipped without a report. U+009F is a control character and is refused,
    // while U+00A0, a no-break space, is kept as part of the name.
    const CupFile file = parsed(HEADER +
                                "\"Gut\",,,5000.000N,00800.000E,,2,,,,\r\n"
                                "\"Breite\",,,50x0.000N,00800.000E,,2,,,,\r\n"
                                "\"Minuten\",,,5060.000N,00800.000E,,2,,,,\r\n"
                                ",,,5000.000N,00800.000E,,2,,,,\r\n"
                                "\"Hoehe\",,,5000.000N,00800.000E,12yd,2,,,,\r\n"
                                "\"Art\",,,5000.000N,00800.000E,,zwei,,,,\r\n"
                                "\"Richtung\",,,5000.000N,00800.000E,,2,400,,,\r\n"
                                "\"Frequenz\",,,5000.000N,00800.000E,,2,,,99.5,\r\n"
                                "\"Quote\"x,,,5000.000N,00800.000E,,2,,,,\r\n"
                                "*Kommentar\r\n"
                                "\r\n"
                                "\"Auch gut\",,,5000.000N,00800.000E,,2,,,,\r\n"
                                "\"Steuer\xC2\x9F\",,,5000.000N,00800.000E,,2,,,,\r\n"
                                "\"Mit\xC2\xA0Leerzeichen\",,,5000.000N,00800.000E,,2,,,,\r\n"
                                "\"offen,,,5000.000N,00800.000E,,2,,,,\r\n");
    ASSERT_EQ(file.waypoints.size(), 3u);
    EXPECT_EQ(file.waypoints[1].name, QStringLiteral("Auch gut"));
    EXPECT_EQ(file.waypoints[2].name, QStringLiteral("Mit\u00a0Leerzeichen"));
    struct Expected {
        int line;
        const char* reason;
    };
    const Expected expected[] = {
        {3, "Breite \"50x0.000N\" unlesbar"},
        {4, "Breite \"5060.000N\" unlesbar"},
        {5, "ohne Namen"},
        {6, "Höhe \"12yd\" unlesbar"},
        {7, "Art \"zwei\" unlesbar"},
        {8, "Bahnrichtung \"400\" unlesbar"},
        {9, "Frequenz \"99.5\" unlesbar"},
        {10, "Anführungszeichen falsch gesetzt"},
        {14, "Steuerzeichen"},
        {16, "Anführungszeichen nicht geschlossen"},
    };
    // Has to be an ASSERT: the loop below indexes unread by the length of expected.
    ASSERT_EQ(file.unread.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(file.unread[i].line, expected[i].line);
        EXPECT_EQ(file.unread[i].reason, QString::fromUtf8(expected[i].reason));
    }
}

TEST(CupReader, TasksFollowTheMarker) {
    // After the marker a line names a task first and then its points, which are looked up by name
    // among the waypoints. The lines for Options, ObsZone and Point belong to the task above them
    // and neither start a task nor count as unread.
    const CupFile file = parsed(HEADER +
                                "\"Egelsbach\",\"EDFE\",DE,4957.650N,00838.520E,118m,5,87,"
                                "1400m,129.450,\"\"\r\n"
                                "\"Anspach\",\"EDFA\",DE,5017.400N,00832.100E,336m,2,,,,\r\n"
                                "-----Related Tasks-----\r\n"
                                "\"Taunus\",\"???\",\"Egelsbach\",\"anspach\",\"Inline\","
                                "\"Egelsbach\",\"???\"\r\n"
                                "Options,NoStart=10:00:00,TaskTime=03:00:00\r\n"
                                "ObsZone=0,Style=2,R1=500m,A1=180,Line=1\r\n"
                                "Point=2,\"Inline\",\"IN\",DE,5010.000N,00820.000E,200m,1,,,,\r\n"
                                "\"Fehlt\",\"Egelsbach\",\"Nirgendwo\"\r\n"
                                "\"Zweite\",\"Anspach\",\"Egelsbach\"\r\n");
    EXPECT_EQ(file.waypoints.size(), 2u) << "task lines are no waypoints";
    ASSERT_EQ(file.tasks.size(), 2u);
    const exchange::CupTask& task = file.tasks[0];
    EXPECT_EQ(task.name, QStringLiteral("Taunus"));
    EXPECT_EQ(task.line, 5);
    QStringList names;
    for (const CupWaypoint& point : task.points) {
        names << point.name;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Egelsbach"), QStringLiteral("Anspach"),
                                  QStringLiteral("Inline"), QStringLiteral("Egelsbach")}));
    // Inline is in no waypoint line; its position comes from the Point line that follows the task.
    // A point name can therefore be called missing only after the lines below its task have been
    // looked at.
    EXPECT_DOUBLE_EQ(task.points[2].latitude, 50 + 10.0 / 60);
    EXPECT_EQ(file.tasks[1].name, QStringLiteral("Zweite"));
    // One point that cannot be found costs the whole task, and the task after it is still read.
    ASSERT_EQ(file.unread.size(), 1u);
    EXPECT_EQ(file.unread[0].line, 9);
    EXPECT_EQ(file.unread[0].reason,
              QStringLiteral("Wegpunkt \"Nirgendwo\" der Aufgabe \"Fehlt\" fehlt in der Datei"));
}

// Adds nothing to the base class; the name groups the tests that need real files and use its
// path(), dir(), writeBytes() and readBytes().
class CupFileTest : public support::TempDirectoryTest {};

// Not a CUP file: refused as a whole with the file's name, nothing read.
TEST_F(CupFileTest, FilesThatAreNoCupFilesAreRefused) {
    // The airport table is comma-separated text with a column line of its own, so being a table is
    // not enough to pass. The PNG bytes need their length given, because a QByteArray made from a
    // plain literal ends at the first zero byte.
    const QByteArray foreign[] = {
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><wpt lat=\"50\" lon=\"8\"/></gpx>\n",
        "Aachen-Merzbrueck    5049N 0611E ???\xCE??? 2 xx   ??\r\nlistenende\r\n",
        "id,ident,type,latitude_deg\r\n1,EDFE,small_airport,49.96\r\n",
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "",
    };
    for (const QByteArray& bytes : foreign) {
        EXPECT_FALSE(parseCupText(bytes).has_value()) << bytes.constData();
    }
    writeBytes(QStringLiteral("flugplaetze.cup"), foreign[0]);
    const auto read = exchange::readCupFile(path(QStringLiteral("flugplaetze.cup")));
    EXPECT_FALSE(read.ok);
    // Compares just the start of the message, which has to name the file; how it goes on is left
    // open here.
    EXPECT_TRUE(read.message.startsWith(
        QStringLiteral("Die Datei \"flugplaetze.cup\" ist keine CUP-Wegpunktdatei")))
        << read.message.toStdString();

    const auto missing = exchange::readCupFile(path(QStringLiteral("fehlt.cup")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, QStringLiteral("Die Datei \"fehlt.cup\" wurde nicht gefunden."));

    // A folder exists under that name, so the message has to be "cannot be read" and not "not
    // found".
    QDir(dir()).mkdir(QStringLiteral("ordner.cup"));
    const auto folder = exchange::readCupFile(path(QStringLiteral("ordner.cup")));
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.message,
              QStringLiteral("Die Datei \"ordner.cup\" kann nicht gelesen werden."));

    // Beyond the limit: refused before it is read, the limit named.
    {
        // The file starts with a proper column line, so its size is what sets it apart, and
        // resize() brings it to one byte over the limit without writing that much data. The block
        // ends before the read so that the QFile is closed and its data has reached the file.
        QFile large(path(QStringLiteral("gross.cup")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.write(HEADER) == HEADER.size());
        ASSERT_TRUE(large.resize(exchange::CUP_FILE_LIMIT_BYTES + 1));
    }
    const auto tooLarge = exchange::readCupFile(path(QStringLiteral("gross.cup")));
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_EQ(tooLarge.message,
              QStringLiteral("Die Datei \"gross.cup\" ist größer als 100 MB und wird nicht "
                             "gelesen; so große Wegpunktdateien nimmt das Programm nicht an."));
}

TEST_F(CupFileTest, WrittenFileReadsBackWithTheSameValues) {
    CupWaypoint airfield;
    // The comma and the quotes force the writer to quote the field and double the quotes inside;
    // the umlaut checks that writer and reader agree on the encoding.
    airfield.name = QStringLiteral("Park, \"the\" Ä");
    airfield.code = QStringLiteral("EDFE");
    airfield.latitude = 49 + 58.0 / 60;
    // With three decimals 59.99996 becomes 60.000, which has to be carried over: 00900.000E.
    // Written as 00860.000E it would have 60 minutes, which the reader does not accept for a
    // coordinate.
    airfield.longitude = 8 + 59.99996 / 60;  // rounds up into the next degree
    airfield.elevationMetres = -20;
    airfield.style = exchange::STYLE_GLIDING_AIRFIELD;
    airfield.runwayHeading = 80;
    airfield.runwayLengthMetres = 1130;
    airfield.frequencyKHz = 118005;
    airfield.description = QStringLiteral("zwei\nZeilen, mit Komma");
    // A north runway without a length, and a country column with a comma.
    CupWaypoint field;
    field.name = QStringLiteral("Nordbahn");
    field.country = QStringLiteral("Nord, Süd");
    field.latitude = 50;
    field.longitude = 8;
    field.style = exchange::STYLE_GRASS_AIRFIELD;
    // Read back, a heading 0 without a length means no runway, so a plain 0 in the file would lose
    // this one. The check on waypoints[1] below expects the 0 to survive the round trip.
    field.runwayHeading = 0;
    CupWaypoint place;
    place.name = QStringLiteral("Kirche");
    place.latitude = 50.5;
    place.longitude = 7.25;
    place.style = exchange::STYLE_WAYPOINT;

    ASSERT_TRUE(
        exchange::writeCupFile(path(QStringLiteral("aus.cup")), {airfield, field, place}).ok);
    const QByteArray bytes = readBytes(QStringLiteral("aus.cup"));
    // Looks at the bytes themselves, because a reader and a writer with the same mistake would
    // still agree with each other. The empty field between 1130m and 118.005 is the runway width,
    // which this waypoint does not have.
    EXPECT_TRUE(bytes.contains(",00900.000E,-20m,4,80,1130m,,118.005,")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const auto read = exchange::readCupFile(path(QStringLiteral("aus.cup")));
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    ASSERT_EQ(read.value.waypoints.size(), 3u);
    EXPECT_TRUE(read.value.unread.empty());
    const CupWaypoint& back = read.value.waypoints[0];
    EXPECT_EQ(back.name, airfield.name);
    EXPECT_EQ(back.code, airfield.code);
    EXPECT_NEAR(back.latitude, airfield.latitude, 1e-9);
    // Expects 9 and not the value set above: the rounding moves the point by 0.00004 / 60, about
    // 7e-7 degrees, which is more than the tolerance of 1e-9.
    EXPECT_NEAR(back.longitude, 9, 1e-9);
    EXPECT_EQ(back.elevationMetres, airfield.elevationMetres);
    EXPECT_EQ(back.style, airfield.style);
    EXPECT_EQ(back.runwayHeading, airfield.runwayHeading);
    EXPECT_EQ(back.runwayLengthMetres, airfield.runwayLengthMetres);
    EXPECT_EQ(back.frequencyKHz, airfield.frequencyKHz);
    // The reader would keep a line break inside quotes, so the blank here comes from the writer,
    // which puts it in place of the break. The description is the one text that does not come back
    // unchanged.
    EXPECT_EQ(back.description, QStringLiteral("zwei Zeilen, mit Komma"));
    EXPECT_EQ(read.value.waypoints[1].runwayHeading, 0);
    EXPECT_EQ(read.value.waypoints[1].country, field.country);
    EXPECT_EQ(read.value.waypoints[2].name, QStringLiteral("Kirche"));
    EXPECT_EQ(read.value.waypoints[2].style, exchange::STYLE_WAYPOINT);

    // Never anything but a regular file is replaced.
    QDir(dir()).mkdir(QStringLiteral("ordner.cup"));
    const common::FileSave refused = exchange::writeCupFile(path(QStringLiteral("ordner.cup")), {});
    EXPECT_FALSE(refused.ok);
    // A failed result alone would not show that the folder is still there, so that is checked as
    // well.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("ordner.cup"))).isDir());
}

}  // namespace
