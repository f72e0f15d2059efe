#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <array>

#include "common/text_decoding.h"
#include "common/windows1252.h"

namespace {

// The character of every byte, written out from the published table. The
// five bytes the set leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read
// as the C1 controls of the same value.
constexpr std::array<char16_t, 256> CHARACTER_OF_BYTE = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,  // 0x00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,  // 0x08
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,  // 0x10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,  // 0x18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,  // 0x78
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // 0xB8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // 0xC8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // 0xD8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // 0xE8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // 0xF8
};

// These must stay the same five bytes that map to themselves between 0x80 and 0x9F in the table
// above. The tests take their exceptions from this list.
constexpr std::array<unsigned char, 5> UNASSIGNED = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// Takes an int, so that loop counters, bytes and UTF-16 units are all compared by value without a
// sign getting in the way.
bool isUnassigned(int byte) {
    for (const unsigned char unassigned : UNASSIGNED) {
        if (byte == unassigned) {
            return true;
        }
    }
    return false;
}

TEST(Windows1252, EveryByteDecodesAndEncodesAsTheTableSays) {
    QByteArray allBytes;
    QString allCharacters;
    for (int byte = 0; byte < 256; ++byte) {
        // Built from a count and a fill character, so byte 0 gives an array of length one and not
        // an empty one.
        const QByteArray one(1, char(byte));
        const QString character(QChar(CHARACTER_OF_BYTE[byte]));
        EXPECT_EQ(common::decodeWindows1252(one), character) << "byte " << byte;
        // The second overload also reports control characters while decoding. Its answer must
        // agree with a separate search of the decoded text.
        bool hasControl = false;
        common::decodeWindows1252(one, hasControl);
        EXPECT_EQ(hasControl, common::hasControlCharacter(character)) << "byte " << byte;
        EXPECT_EQ(common::encodeWindows1252(character), one) << "byte " << byte;
        char written = 0;
        // The line writer refuses only the line feed, which would split a line.
        EXPECT_EQ(common::encodeWindows1252Into(character, &written), byte == '\n' ? 0 : -1)
            << "byte " << byte;
        // After a refusal the buffer holds nothing to compare, so the line feed is left out.
        if (byte != '\n') {
            EXPECT_EQ(written, char(byte)) << "byte " << byte;
        }
        EXPECT_TRUE(common::canEncodeWindows1252(character)) << "byte " << byte;
        // This is where the two checks part: byte 0x81 can be encoded, yet it does not fit.
        EXPECT_EQ(common::fitsWindows1252(character), !isUnassigned(byte)) << "byte " << byte;
        allBytes += one;
        allCharacters += character;
    }
    // Whole texts go the same way as single characters.
    EXPECT_EQ(common::decodeWindows1252(allBytes), allCharacters);
    EXPECT_EQ(common::encodeWindows1252(allCharacters), allBytes);
    EXPECT_TRUE(common::firstUnencodable(allCharacters).isNull());
    QString line = allCharacters;
    line.remove(QLatin1Char('\n'));
    // The writer gets a bare pointer and no length, so the buffer must hold one byte for each
    // character. With the line feed taken out that is 255 bytes, which is also ample for the short
    // texts below.
    QByteArray written(line.size(), '\0');
    EXPECT_EQ(common::encodeWindows1252Into(line, written.data()), -1);
    EXPECT_EQ(written, common::encodeWindows1252(line));
    // The first character it cannot write is named by its position.
    EXPECT_EQ(common::encodeWindows1252Into(QStringLiteral("abc\u0141d\u20ACe"), written.data()),
              3);
    // The line feed is reported by its position in the same way as a character outside the set.
    EXPECT_EQ(common::encodeWindows1252Into(QStringLiteral("ab\ncd"), written.data()), 2);
}

TEST(Windows1252, UnassignedBytesSurviveAFileButAreNoCharactersToType) {
    for (const unsigned char byte : UNASSIGNED) {
        // Letters on both sides show that such a byte neither ends the text nor disturbs its
        // neighbours.
        const QByteArray stored = QByteArray("a") + char(byte) + "b";
        const QString text = common::decodeWindows1252(stored);
        EXPECT_EQ(common::encodeWindows1252(text), stored) << int(byte);
        EXPECT_TRUE(common::canEncodeWindows1252(text)) << int(byte);
        EXPECT_FALSE(common::fitsWindows1252(text)) << int(byte);
        // Although the byte can be stored, the stricter search names its control character as the
        // first one outside the set.
        EXPECT_EQ(common::firstCharacterOutsideWindows1252(text), QString(QChar(byte)));
    }
}

TEST(Windows1252, CharactersOutsideTheSetAreFoundAndNeverWrittenSilently) {
    // The C1 controls the set puts other characters in place of.
    for (char16_t unit = 0x80; unit < 0xA0; ++unit) {
        if (isUnassigned(unit)) {
            continue;
        }
        const QString control(QChar{unit});
        EXPECT_FALSE(common::canEncodeWindows1252(control)) << int(unit);
        EXPECT_FALSE(common::fitsWindows1252(control)) << int(unit);
        // The plain encoder has no way to report a failure and puts a question mark in the
        // character's place. Callers who must not lose text have to check it first.
        EXPECT_EQ(common::encodeWindows1252(control), QByteArray("?")) << int(unit);
    }

    const struct {
        const char* text;
        const char* first;  // the first character outside the set, whole
    } cases[] = {
        {"Ärger über Öl – 5 € „gut“ œ Ÿ ß", ""},
        {"Łódź", "Ł"},
        {"Lódź", "ź"},
        {"Flug 🛩 ab", "🛩"},  // two UTF-16 units
        {"Tab\tund CR\r", ""},
        {"Ω", "Ω"},
        {"�", "�"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString first = QString::fromUtf8(c.first);
        // An empty result means that the whole text fits. None of these rows contains an
        // unassigned control, so both checks below must give the same answer.
        EXPECT_EQ(common::firstCharacterOutsideWindows1252(text), first) << c.text;
        EXPECT_EQ(common::fitsWindows1252(text), first.isEmpty()) << c.text;
        EXPECT_EQ(common::canEncodeWindows1252(text), first.isEmpty()) << c.text;
        // This function returns a single UTF-16 unit, so for the aeroplane it gives only the first
        // half of the pair, 0xD83D. A message for the user needs firstCharacterOutsideWindows1252.
        EXPECT_EQ(common::firstUnencodable(text), first.isEmpty() ? QChar() : first[0]) << c.text;
    }
    // Encoding goes on after the replacement, so the 1 keeps its place.
    EXPECT_EQ(common::encodeWindows1252(QStringLiteral("Ł1")), QByteArray("?1"));
}

// The loader tells control characters from the bytes; it must agree with
// the decoded text for every byte at every place of a line, the first and
// last eight and sixteen bytes included.
TEST(Windows1252, ControlBytesAreTheControlCharactersOfTheText) {
    for (int length : {1, 7, 8, 9, 15, 16, 17, 21, 32, 37}) {
        for (int at = 0; at < length; ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                QByteArray line(length, 'a');
                line[at] = char(byte);
                EXPECT_EQ(common::hasControlByte(line),
                          common::hasControlCharacter(common::decodeWindows1252(line)))
                    << length << " " << at << " " << byte;
            }
        }
    }
}

}  // namespace
