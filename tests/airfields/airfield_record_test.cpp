#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <random>

#include "airfields/airfield_record.h"

namespace {

using namespace airfields;

// A complete record with the given fields, everything else as in a new one.
QString recordWith(std::initializer_list<std::pair<Field, QString>> fields) {
    QString record = NEW_RECORD;
    for (const auto& [field, value] : fields) {
        record = replaceField(record, field, value);
    }
    return record;
}

TEST(AirfieldRecord, NewRecordHasTheUnknownValuesAtTheirPositions) {
    ASSERT_EQ(NEW_RECORD.size(), RECORD_LENGTH);
    EXPECT_EQ(newAirfieldRecord(), NEW_RECORD);
    EXPECT_EQ(name(NEW_RECORD), QStringLiteral("unbekannter Platz   "));
    EXPECT_EQ(coordinatesText(NEW_RECORD), QStringLiteral("????N ????E"));
    EXPECT_EQ(frequencyField(NEW_RECORD), QStringLiteral("???\u00ce???"));
    EXPECT_EQ(surfaceCode(NEW_RECORD), QStringLiteral("0"));
    EXPECT_EQ(runwayDirectionCode(NEW_RECORD), QStringLiteral("xx"));
    EXPECT_EQ(approvalDigit(NEW_RECORD), QStringLiteral(" "));
    EXPECT_EQ(gaforZoneCode(NEW_RECORD), QStringLiteral("??"));
    EXPECT_EQ(remarksField(NEW_RECORD), QString(200, QLatin1Char(' ')));
    EXPECT_EQ(NEW_RECORD.mid(252), DEFAULT_TAIL);
    EXPECT_EQ(customsCode(NEW_RECORD), QStringLiteral("2"));
    EXPECT_EQ(fieldText(NEW_RECORD, FUEL_UNKNOWN_FIELD), QStringLiteral("1"));
    EXPECT_EQ(locationIndicator(NEW_RECORD), QStringLiteral("????"));
    for (int separator :
         {21, 33, 41, 43, 46, 48, 51, 252, 254, 256, 258, 260, 262, 264, 266, 268, 273, 278}) {
        EXPECT_EQ(NEW_RECORD[separator - 1], QLatin1Char(' ')) << separator;
    }
    EXPECT_FALSE(hasPosition(NEW_RECORD));
}

TEST(AirfieldRecord, NormalizeGivesShortLinesTheDefaultTailAndKeepsLongOnes) {
    const QString old252 =
        QString(QStringLiteral("Aalen")).leftJustified(251, QLatin1Char('x')) + QLatin1Char(' ');
    const QString fromOld = normalizeRecord(old252);
    EXPECT_EQ(fromOld.size(), RECORD_LENGTH);
    EXPECT_EQ(fromOld.left(252), old252);
    EXPECT_EQ(fromOld.mid(252), DEFAULT_TAIL);

    const QString short200(200, QLatin1Char('y'));
    const QString fromShort = normalizeRecord(short200);
    EXPECT_EQ(fromShort, short200 + QString(52, QLatin1Char(' ')) + DEFAULT_TAIL);

    const QString exact = QString(252, QLatin1Char('z')) + QString(30, QLatin1Char(' '));
    EXPECT_EQ(normalizeRecord(exact), exact);
    const QString longer(300, QLatin1Char('l'));
    EXPECT_EQ(normalizeRecord(longer), longer);
}

TEST(AirfieldRecord, ReplaceFieldFitsTheValueToItsWidthAndKeepsTheLength) {
    const QString named = replaceField(NEW_RECORD, 1, 20, QStringLiteral("Aalen"));
    EXPECT_EQ(named.size(), RECORD_LENGTH);
    EXPECT_EQ(name(named), QStringLiteral("Aalen               "));
    EXPECT_EQ(named.mid(20), NEW_RECORD.mid(20));

    const QString cut = replaceField(NEW_RECORD, LOCATION_INDICATOR_FIELD, QStringLiteral("EDPAX"));
    EXPECT_EQ(cut.size(), RECORD_LENGTH);
    EXPECT_EQ(locationIndicator(cut), QStringLiteral("EDPA"));

    // A short record (information only) still gets the field at its place.
    const QString fromShort =
        replaceField(QStringLiteral("Kurz"), ELEVATION_FIELD, QStringLiteral(" 450"));
    EXPECT_EQ(fromShort.size(), RECORD_LENGTH);
    EXPECT_EQ(elevationField(fromShort), QStringLiteral(" 450"));
}

// One rule for every reader of a location indicator: the code of a record
// as text, in place from its bytes, and a code from another file.
TEST(AirfieldRecord, ALocationIndicatorIsFourCapitalsAToZ) {
    const struct {
        const char* text;
        bool indicator;
    } cases[] = {
        {"EDFE", true},  {"AZZA", true},   {"edfe", false}, {"EdFE", false},  {"ED1E", false},
        {"EDF@", false}, {"EDF[", false},  {"ÄDFE", false}, {"????", false},  {"----", false},
        {"    ", false}, {"EDF ", false},  {" EDF", false}, {"EDF\n", false}, {"EDF", false},
        {"", false},     {"EDFEX", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(isLocationIndicator(text), c.indicator) << c.text;
        if (text.size() != LOCATION_INDICATOR_FIELD.width) {
            continue;
        }
        const QString record = recordWith({{LOCATION_INDICATOR_FIELD, text}});
        const QString expected = c.indicator ? text : QString();
        EXPECT_EQ(locationIndicatorOf(record), expected) << c.text;
        const QByteArray bytes = record.toLatin1();
        EXPECT_EQ(QString(locationIndicatorIn(bytes)), expected) << c.text;
    }
}

// The heading lookup, the runway wind, the picker and the CUP export all
// take these codes and only these.
TEST(AirfieldRecord, ARunwayCodeIsTheLowerNumberOfOneOfTheEighteenPairs) {
    const struct {
        const char* code;
        int number;  // -1: no runway code
    } cases[] = {
        {"00", 0},  {"01", 1},  {"09", 9},   {"10", 10}, {"17", 17}, {"18", -1}, {"19", -1},
        {"27", -1}, {"36", -1}, {"45", -1},  {"99", -1}, {"xx", -1}, {"  ", -1}, {" 7", -1},
        {"7 ", -1}, {"7", -1},  {"007", -1}, {"0x", -1}, {"-1", -1}, {"+1", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        const std::optional<int> number = runwayCodeNumber(QString::fromLatin1(c.code));
        EXPECT_EQ(number.value_or(-1), c.number) << c.code;
    }
}

TEST(AirfieldRecord, CoordinatesOfAirfieldAndPlaceRecords) {
    const QString airfield = recordWith({{COORDINATES_FIELD, QStringLiteral("5041N 0812E")}});
    EXPECT_DOUBLE_EQ(latitudeOf(airfield), 50 + 41 / 60.0);
    EXPECT_DOUBLE_EQ(longitudeOf(airfield), 8.2);
    EXPECT_TRUE(hasPosition(airfield));

    const QString place = QStringLiteral("Heimatort            4759N 1130E");
    EXPECT_EQ(placeText(airfield), airfield.left(32));
    EXPECT_DOUBLE_EQ(latitudeOf(place), 47 + 59 / 60.0);
    EXPECT_DOUBLE_EQ(longitudeOf(place), 11.5);

    EXPECT_DOUBLE_EQ(latitudeOf(NEW_RECORD), 0);
    EXPECT_DOUBLE_EQ(longitudeOf(QStringLiteral("zu kurz")), 0);

    // Digit pairs other than two digits are read as numbers are read.
    const QString name = QStringLiteral("Handgeschrieben      ");
    struct Case {
        QString coordinates;
        double latitude, longitude;
    };
    for (const Case& c : {
             Case{QStringLiteral(" 941N 8 12E"), 9 + 41 / 60.0, 8.2},
             Case{QStringLiteral("50 1N 0812"), 50 + 1 / 60.0, 8.2},
             Case{QStringLiteral("5+41N 08-2E"), 5 + 41 / 60.0, 8 - 2 / 60.0},
             Case{QStringLiteral("5041N 081"), 50 + 41 / 60.0, 8 + 1 / 60.0},
         }) {
        EXPECT_DOUBLE_EQ(latitudeOf(name + c.coordinates), c.latitude)
            << c.coordinates.toStdString();
        EXPECT_DOUBLE_EQ(longitudeOf(name + c.coordinates), c.longitude)
            << c.coordinates.toStdString();
    }
}

// Route files, GPX export and "orte.dat" tell a place by this one check.
TEST(AirfieldRecord, PlaceTextShapeLooksAtTheSeparatorsOnly) {
    const struct {
        const char* text;
        bool shaped;
    } cases[] = {
        {"Heimatort            4759N 1130E", true},
        {"Heimatort            ????N ????E", true},
        {"Heimatort            4759N 1130E und mehr", true},
        {"Heimatort            4759N 1130", false},   // 31 characters
        {"Heimatort           x4759N 1130E", false},  // no blank after the name
        {"Heimatort            4759S 1130E", false},  // no "N"
        {"Heimatort            4759N-1130E", false},  // no blank before the longitude
        {"Heimatort            4759N 1130W", false},  // no "E"
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasPlaceTextShape(QString::fromLatin1(c.text)), c.shaped) << c.text;
    }
    EXPECT_TRUE(hasPlaceTextShape(NEW_RECORD));
    EXPECT_EQ(makeCoordinatesText(QStringLiteral("5041"), QStringLiteral("0812")),
              QStringLiteral("5041N 0812E"));
}

TEST(AirfieldRecord, FrequencyShownWithCommaAndInKiloHertz) {
    const QString known = recordWith({{FREQUENCY_FIELD, QStringLiteral("123\u00ce500")}});
    EXPECT_EQ(frequencyDisplayText(known), QStringLiteral("123,500"));
    EXPECT_EQ(frequencyKHz(known), 123500);
    EXPECT_EQ(frequencyDisplayText(NEW_RECORD), QStringLiteral("???,???"));
    EXPECT_EQ(frequencyKHz(NEW_RECORD), 0);
    EXPECT_EQ(frequencyKHzOfText(QStringLiteral("108,025")), 108025);
    EXPECT_EQ(frequencyKHzOfText(QStringLiteral("9e9,9xx")), 0);  // reads as 9e99

    EXPECT_EQ(toStoredText(QStringLiteral("a, b,c")), QStringLiteral("a\u00ce b\u00cec"));
    EXPECT_EQ(toDisplayText(QStringLiteral("a\u00ce b\u00cec")), QStringLiteral("a, b,c"));
}

TEST(AirfieldRecord, RunwayDirectionTexts) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"00", "18 / 36"},
                 {"01", "01 / 19"},
                 {"09", "09 / 27"},
                 {"17", "17 / 35"},
                 {"xx", "unbekannt"}};
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(runwayDirectionText(code), QString::fromLatin1(c.text)) << c.code;
        EXPECT_EQ(runwayDirectionText(recordWith({{RUNWAY_DIRECTION_FIELD, code}})),
                  QString::fromLatin1(c.text))
            << c.code;
    }
}

TEST(AirfieldRecord, RemarksAreStoredWithoutCommasInAFullFieldAndShownAgain) {
    const QString stored = withRemarks(NEW_RECORD, QStringLiteral("Anmeldung, PPR"));
    ASSERT_EQ(stored.size(), RECORD_LENGTH);
    EXPECT_EQ(remarksField(stored),
              QStringLiteral("Anmeldung\u00ce PPR").leftJustified(200, QLatin1Char(' ')));
    EXPECT_EQ(remarksDisplayText(stored), QStringLiteral("Anmeldung, PPR"));
    EXPECT_EQ(stored.mid(251), NEW_RECORD.mid(251));

    const QString full(200, QLatin1Char('r'));
    EXPECT_EQ(remarksField(withRemarks(NEW_RECORD, full)), full);
    EXPECT_EQ(withRemarks(NEW_RECORD, full + QStringLiteral("zu viel")).size(), RECORD_LENGTH);

    const QString empty =
        withRemarks(recordWith({{REMARKS_FIELD, QStringLiteral("alt")}}), QString());
    EXPECT_EQ(remarksField(empty), QString(200, QLatin1Char(' ')));
    EXPECT_EQ(remarksDisplayText(empty), QString());
}

// Names from CUP and GPX files as records and place texts hold them, and
// whether the user is told of a replaced character.
TEST(AirfieldRecord, NamesOfOtherProgramsAreMadeStorable) {
    const struct {
        const char* given;
        const char* stored;
        bool replaced;
    } cases[] = {
        {"Park, the", "Park\u00ce the", false},
        {"Neunzehn Zeichen ab, danach", "Neunzehn Zeichen ab\u00ce", false},
        {"Bad Dürkheim-Ungstein Flugplatz", "Bad Dürkheim-Ungstei", false},
        {"Neunzehn Zeichen ab und", "Neunzehn Zeichen ab", false},
        {"  Čáslav  ", "?áslav", true},
        {"C\u030Cáslav", "?áslav", true},
        {"Łódź-Lublinek", "?ód?-Lublinek", true},
        {"šđčćž", "š???ž", true},
        {"Mast \U0001F5FC", "Mast ?", true},
        {"Zwanzig Zeichen lang čć", "Zwanzig Zeichen lang", false},
        {"Zwei\r\nZeilen\tund\u00A0mehr", "Zwei Zeilen und mehr", false},
        {"Ober-\u2028Mörlen", "Ober- Mörlen", false},
        {"Feld\x01kreuz\u00AD\u200E\u0085", "Feldkreuz", false},
        {" \n ", "", false},
    };
    for (const auto& c : cases) {
        bool replaced = false;
        EXPECT_EQ(storableName(QString::fromUtf8(c.given), replaced), QString::fromUtf8(c.stored))
            << c.given;
        EXPECT_EQ(replaced, c.replaced) << c.given;
    }
    // Descriptions keep their commas; the record substitutes them itself.
    EXPECT_EQ(windows1252Text(QStringLiteral("PPR, Tel.\nÜberflug Čáslav")),
              QStringLiteral("PPR, Tel. Überflug ?áslav"));
}

TEST(AirfieldRecord, ElevationInMetresAndFeet) {
    const QString high = recordWith({{ELEVATION_FIELD, QStringLiteral(" 450")}});
    EXPECT_EQ(elevationText(high), QStringLiteral(" 450"));
    // "( in ft: " and then the number text with its own leading blank or sign.
    EXPECT_EQ(elevationFeetText(high), QStringLiteral("( in ft:  1476)"));
    EXPECT_EQ(feetText(-20), QStringLiteral("( in ft: -66)"));
    EXPECT_EQ(feetText(0), QStringLiteral("( in ft:  0)"));
    EXPECT_EQ(elevationFeetText(recordWith({{ELEVATION_FIELD, QStringLiteral("1234")}})),
              QStringLiteral("( in ft:  4048)"));

    for (const QString& unknown : {QStringLiteral("    "), QStringLiteral(" ?? ")}) {
        const QString record = recordWith({{ELEVATION_FIELD, unknown}});
        EXPECT_EQ(elevationText(record), QStringLiteral(" ?? "));
        EXPECT_EQ(elevationFeetText(record), QStringLiteral(" ?? "));
    }
    EXPECT_EQ(elevationText(QStringLiteral("kurzer Datensatz")), QStringLiteral(" ?? "));
}

TEST(AirfieldRecord, GaforZoneTableInCodeOrder) {
    const auto& zones = gaforZones();
    ASSERT_EQ(zones.size(), 65u);
    EXPECT_TRUE(
        std::is_sorted(zones.begin(), zones.end() - 1,
                       [](const GaforZone& a, const GaforZone& b) { return a.code < b.code; }));
    EXPECT_EQ(zones.front().code, QStringLiteral("01"));
    EXPECT_EQ(zones.back().code, QStringLiteral("EU"));

    const struct {
        const char* code;
        const char* name;
        const char* telephone;
    } cases[] = {
        {"01", "Ostfriesland", "04 21/1 97 04"},
        {"07", "Westliches Niedersachsen", "04 21/1 97 04"},
        {"11", "Mecklenburgisches Tiefland", "0 30/1 97 25"},
        {"28", "Erzgebirge", "0 30/1 97 25"},
        {"31", "Niederrheinisches Tiefland", "0 22 03/1 97 02"},
        {"47", "Rhön", "0 22 03/1 97 02"},
        {"51", "Oberrheinische Tiefebene", "07 11/22 79 64"},
        {"64", "Oberpfälzer Wald", "07 11/22 79 64"},
        {"71", "Hochrhein- und Bodenseeraum", "0 89/1 97 06"},
        {"84", "Östliche Bayerische Alpen", "0 89/1 97 06"},
        {"EU", "Näheres EU-Ausland", "ausserhalb Deutschlands"},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(gaforAreaName(code), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(gaforTelephone(code), QString::fromUtf8(c.telephone)) << c.code;
    }
    for (const char* unused : {"??", "29", "30", "40", "48", "57", "70", "80", "85"}) {
        EXPECT_EQ(gaforAreaName(QString::fromLatin1(unused)),
                  QStringLiteral("(noch) unbekannte GAFOR-Zone"))
            << unused;
        EXPECT_FALSE(gaforTelephone(QString::fromLatin1(unused)).has_value()) << unused;
    }
}

TEST(AirfieldRecord, ApprovalAndHazardDigitsAreSumsOfTheirBits) {
    // Written by position, with digits on both sides of each field, so that
    // reading a neighbour shows.
    const auto recordWithDigits = [](QChar approval, QChar hazards) {
        QString record(RECORD_LENGTH, QLatin1Char(' '));
        record[45] = record[253] = QLatin1Char('6');
        record[47] = record[255] = QLatin1Char('5');
        record[47 - 1] = approval;
        record[255 - 1] = hazards;
        return record;
    };
    const struct {
        char16_t digit;
        int bits;
    } cases[] = {{u'0', 0}, {u'1', 1}, {u'2', 2}, {u'3', 3},      {u'4', 4},     {u'5', 5},
                 {u'6', 6}, {u'7', 7}, {u' ', 0}, {u'8', 0},      {u'9', 0},     {u'A', 0},
                 {u'x', 0}, {u'?', 0}, {u'-', 0}, {u'\u00b3', 0}, {u'\u0663', 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(approvalBits(recordWithDigits(QChar(c.digit), QLatin1Char('4'))), c.bits)
            << int(c.digit);
        EXPECT_EQ(hazardBits(recordWithDigits(QLatin1Char('2'), QChar(c.digit))), c.bits)
            << int(c.digit);
    }

    // "5": ultralight and powered aircraft, no gliders.
    const int approval = approvalBits(recordWith({{APPROVAL_FIELD, QStringLiteral("5")}}));
    EXPECT_TRUE(approval & APPROVAL_ULTRALIGHT);
    EXPECT_FALSE(approval & APPROVAL_GLIDER);
    EXPECT_TRUE(approval & APPROVAL_POWERED);
    EXPECT_EQ(APPROVAL_ULTRALIGHT | APPROVAL_GLIDER | APPROVAL_POWERED, 7);

    // A new record and a line of the older layout mark nothing.
    EXPECT_EQ(approvalBits(NEW_RECORD), 0);
    EXPECT_EQ(hazardBits(NEW_RECORD), 0);
    EXPECT_EQ(hazardBits(normalizeRecord(QStringLiteral("Aalen"))), 0);

    // A record that ends before the field or within it.
    const QString upToApproval = recordWithDigits(QLatin1Char('3'), QLatin1Char('3'));
    EXPECT_EQ(approvalBits(upToApproval.left(46)), 0);
    EXPECT_EQ(approvalBits(upToApproval.left(47)), 3);
    EXPECT_EQ(hazardBits(upToApproval.left(254)), 0);
    EXPECT_EQ(hazardBits(upToApproval.left(255)), 3);
    EXPECT_EQ(approvalBits(QString()), 0);
    EXPECT_EQ(hazardBits(QString()), 0);
}

TEST(Collation, FoldsCaseUmlautsAndAccentsThenTheTextDecides) {
    // Each entry sorts before the next one.
    const QStringList ordered = {
        QStringLiteral("Aachen"),   QStringLiteral("aalen"),    QStringLiteral("Æro"),
        QStringLiteral("Aex"),      QStringLiteral("Ägidi"),    QStringLiteral("Bad"),
        QStringLiteral("Bad Tölz"), QStringLiteral("Mueller"),  QStringLiteral("Müller"),
        QStringLiteral("Muster"),   QStringLiteral("Ober"),     QStringLiteral("ober"),
        QStringLiteral("Œben"),     QStringLiteral("Öhringen"), QStringLiteral("Straßa"),
        QStringLiteral("Strasse"),  QStringLiteral("Straße"),   QStringLiteral("Strast"),
        QStringLiteral("Zürich"),   QStringLiteral("Zwickau"),  QStringLiteral("Šumperk"),
    };
    for (int i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(airfieldLess(ordered[i], ordered[i + 1])) << ordered[i].toStdString();
        EXPECT_FALSE(airfieldLess(ordered[i + 1], ordered[i])) << ordered[i].toStdString();
    }
    EXPECT_FALSE(airfieldLess(QStringLiteral("Hof"), QStringLiteral("Hof")));
    // Accented capitals fold like their small letters.
    EXPECT_TRUE(airfieldLess(QStringLiteral("Écouen"), QStringLiteral("Ezy")));
    EXPECT_TRUE(airfieldLess(QStringLiteral("Ÿport"), QStringLiteral("Zell")));
}

TEST(Collation, SortingOnceGivesTheOrderOfInsertingOneByOne) {
    QStringList names = {
        QStringLiteral("Hof"),   QStringLiteral("hof"),    QStringLiteral("Höf"),
        QStringLiteral("Aalen"), QStringLiteral("Äalen"),  QStringLiteral("Hof"),
        QStringLiteral("Zell"),  QStringLiteral("Straße"), QStringLiteral("Strasse"),
        QStringLiteral("Berg"),  QStringLiteral("Bergen"), QStringLiteral(" Leer")};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        QStringList inserted;
        for (const QString& entry : names) {
            const int index = insertSorted(inserted, entry);
            EXPECT_EQ(inserted[index], entry);
            EXPECT_TRUE(index + 1 == inserted.size() || airfieldLess(entry, inserted[index + 1]));
        }
        QStringList sorted = names;
        sortRecords(sorted);
        EXPECT_EQ(sorted, inserted);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), airfieldLess));
    }
}

// Whole records, sorted through their folded names first: where the names
// fold alike (or run past what the names alone can tell, as twenty "ß"
// do) the rest of the record must still decide, exactly as comparing the
// records would.
TEST(Collation, SortingWholeRecordsAgreesWithComparingThem) {
    const QStringList names = {QStringLiteral("Straße"),
                               QStringLiteral("Strasse"),
                               QStringLiteral("STRASSE"),
                               QStringLiteral("Hof"),
                               QStringLiteral("Höf"),
                               QString(20, QChar(u'ß')),
                               QString(19, QChar(u'ß')) + QLatin1Char('s'),
                               QString(20, QLatin1Char('s')),
                               QStringLiteral("Aalen-Elchingen")};
    const QStringList coordinates = {QStringLiteral("4800N 0900E"), QStringLiteral("4700N 0900E"),
                                     QStringLiteral("????N ????E")};
    QStringList records;
    for (const QString& name : names) {
        for (const QString& place : coordinates) {
            records.append(
                replaceField(replaceField(NEW_RECORD, NAME_FIELD, name), COORDINATES_FIELD, place));
        }
    }
    records.append(records.first());  // an exact duplicate keeps its file order too
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        std::shuffle(records.begin(), records.end(), random);
        QStringList expected = records;
        std::stable_sort(expected.begin(), expected.end(), airfieldLess);
        QStringList sorted = records;
        sortRecords(sorted);
        ASSERT_EQ(sorted, expected) << "round " << round;
    }
}

}  // namespace
