#include "common/text_decoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>

#include "common/file_backup.h"
#include "common/text_file.h"
#include "common/windows1252.h"
#include "support/temp_directory.h"

namespace {

using common::TextEncoding;

const QString AACHEN = QStringLiteral("Aachen-Merzbrück     5049N 0611E");

QByteArray utf16(const QString& text, bool littleEndian, bool marked = true) {
    QByteArray bytes = !marked        ? QByteArray()
                       : littleEndian ? QByteArray("\xFF\xFE")
                                      : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                              : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

TEST(TextDecoding, EachEncodingGivesTheSameLinesAndPositions) {
    const QString text = AACHEN + QStringLiteral("\r\nBiberach an der Riß 4806N 0947E\r\n");
    QString crOnly = text;
    crOnly.remove(QLatin1Char('\n'));
    const struct {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
    } cases[] = {
        {"Windows-1252", common::encodeWindows1252(text), TextEncoding::Windows1252},
        {"UTF-8", text.toUtf8(), TextEncoding::Utf8},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8(), TextEncoding::Utf8},
        {"UTF-16 LE", utf16(text, true), TextEncoding::Utf16},
        {"UTF-16 BE", utf16(text, false), TextEncoding::Utf16},
        {"UTF-16 LE without mark", utf16(text, true, false), TextEncoding::Utf16},
        {"UTF-16 BE without mark", utf16(text, false, false), TextEncoding::Utf16},
        {"Windows-1252, CR alone", common::encodeWindows1252(crOnly), TextEncoding::Windows1252},
        {"UTF-8, CR alone", crOnly.toUtf8(), TextEncoding::Utf8},
        {"UTF-16 without mark, CR alone", utf16(crOnly, true, false), TextEncoding::Utf16},
    };
    for (const auto& c : cases) {
        const common::DecodedLines decoded = common::decodeTextLines(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.what;
        ASSERT_EQ(decoded.lines.size(), 2) << c.what;
        EXPECT_EQ(decoded.lines[0], AACHEN) << c.what;
        EXPECT_EQ(decoded.lines[0].mid(21, 11), QStringLiteral("5049N 0611E")) << c.what;
        EXPECT_EQ(decoded.lines[1], QStringLiteral("Biberach an der Riß 4806N 0947E")) << c.what;
        EXPECT_TRUE(decoded.replacedLines.isEmpty()) << c.what;
    }
}

TEST(TextDecoding, OnlyValidUtf8WithMultiByteCharactersIsTakenForUtf8) {
    const struct {
        const char* bytes;
        TextEncoding encoding;
    } cases[] = {
        {"nur ASCII", TextEncoding::Windows1252},
        {"M\xFCnchen", TextEncoding::Windows1252},           // 1252 umlaut
        {"M\xC3\xBCnchen", TextEncoding::Utf8},              // UTF-8 umlaut
        {"M\xC3\xBCnchen \xFC", TextEncoding::Windows1252},  // one stray byte
        {"\xC0\xAF", TextEncoding::Windows1252},             // overlong
        {"\xED\xA0\x80", TextEncoding::Windows1252},         // surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Windows1252},     // beyond U+10FFFF
        {"M\xC3", TextEncoding::Windows1252},                // cut sequence
        {"123\xCE"
         "500",
         TextEncoding::Windows1252},               // the comma substitute
        {"\xF0\x9F\x9B\xA9", TextEncoding::Utf8},  // outside the BMP
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::detectEncoding(QByteArray(c.bytes)), c.encoding) << c.bytes;
    }
}

// UTF-16 without a mark is told by a zero in the same byte of nearly every
// pair; zero bytes anywhere else are damage in a single-byte file.
TEST(TextDecoding, ZeroBytesMakeUtf16OnlyInOneByteOfNearlyEveryPair) {
    const struct {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
    } cases[] = {
        {"one character", QByteArray("7\0", 2), TextEncoding::Utf16},
        {"a euro sign among letters", utf16(QStringLiteral("Preis 5 €\r\n"), true, false),
         TextEncoding::Utf16},
        {"a NUL in a line", QByteArray("2\0.5\r\n", 6), TextEncoding::Windows1252},
        {"zeros where a write was torn", QByteArray(4096, '\0'), TextEncoding::Windows1252},
        {"zeros in both bytes by turns", QByteArray("a\0\0ba\0\0b", 8), TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::detectEncoding(c.bytes), c.encoding) << c.what;
    }
}

// A CR ends the lines only of a file that has no LF: in a file of CR LF
// lines a CR alone is a control character in its line.
TEST(TextDecoding, CrAloneEndsLinesOnlyInAFileWithoutLineFeeds) {
    EXPECT_EQ(common::decodeTextLines("eins\rzwei\r\rvier").lines,
              (QStringList{"eins", "zwei", "", "vier"}));
    const common::DecodedLines mixed = common::decodeTextLines("eins\r\nzw\rei\r\n");
    EXPECT_EQ(mixed.lines, (QStringList{"eins", "zw\rei"}));
    EXPECT_EQ(mixed.controlLines, (QList<qsizetype>{1}));
}

TEST(TextDecoding, CharactersWindows1252CannotHoldBecomeOneQuestionMarkEach) {
    const QString text = QStringLiteral("Łódź ✈ \U0001F6E9 €\nfine");
    const common::DecodedLines decoded = common::decodeTextLines(text.toUtf8());
    ASSERT_EQ(decoded.lines.size(), 2);
    EXPECT_EQ(decoded.lines[0], QStringLiteral("?ód? ? ? €"));
    EXPECT_EQ(decoded.replacedLines, (QList<qsizetype>{0}));

    // A broken sequence after a mark is no character either.
    const common::DecodedLines broken = common::decodeTextLines(
        "\xEF\xBB\xBF"
        "a\xFF"
        "b\r\nc");
    EXPECT_EQ(broken.lines, (QStringList{QStringLiteral("a?b"), QStringLiteral("c")}));
    EXPECT_EQ(broken.replacedLines, (QList<qsizetype>{0}));
}

// Read from a file in blocks, a text gives the lines it gives read whole,
// wherever the blocks happen to cut it: inside a CR LF, inside a UTF-8
// character, right after the last line end.
TEST(TextDecoding, ReadingInBlocksGivesTheLinesOfReadingWhole) {
    const QByteArray texts[] = {
        "",
        "eine Zeile",
        "a\r\nb\r\n",
        "a\nb\r\n\r\nc",
        "Aachen-Merzbr\xFC"
        "ck\r\nRi\xDF\r\nlistenende\r\n",
        "Aachen-Merzbr\xC3\xBC"
        "ck\r\nBiberach an der Ri\xC3\x9F\r\n",
        "\xEF\xBB\xBFmit Marke\r\nzwei\r\n",
        "\xFF\xFE"
        "a\0\r\0\n\0b\0",
        "nur ASCII, aber lang genug f\xC3\xBCr mehrere Bl\xC3\xB6"
        "cke\r\n",
        "halb \xC3",
        "\x80\x81\x9F\r\n\xA0\xFF",
        "Tab\tin der Zeile\r\nsauber\r\nNUL\0\r\n\x7F\r\n",
        "CR\rallein\r\xFC\r",
        QByteArray("o\0h\0n\0e\0\r\0\n\0M\0a\0r\0k\0e\0", 22),
        QByteArray("\0o\0h\0n\0e\0\r\0\n\0B\0E", 16),
    };
    for (const QByteArray& text : texts) {
        const common::DecodedLines whole = common::decodeTextLines(text);
        for (const qsizetype blockSize : {4, 5, 7, 64}) {
            QBuffer buffer;
            buffer.setData(text);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            const std::optional<common::DecodedLines> inBlocks =
                common::decodeTextLinesFrom(buffer, blockSize);
            ASSERT_TRUE(inBlocks.has_value());
            EXPECT_EQ(inBlocks->lines, whole.lines) << text.toStdString() << " / " << blockSize;
            EXPECT_EQ(inBlocks->encoding, whole.encoding) << text.toStdString();
            EXPECT_EQ(inBlocks->replacedLines, whole.replacedLines) << text.toStdString();
            EXPECT_EQ(inBlocks->controlLines, whole.controlLines) << text.toStdString();
        }
    }
}

// The airfield loader takes a Windows-1252 file's lines as bytes: they are
// the lines of decoding, with the same control lines, wherever the blocks
// cut; a file in another encoding comes back decoded.
TEST(TextDecoding, LinesAsBytesAreTheDecodedLines) {
    const QByteArray texts[] = {
        "",
        "a\nb\r\n\r\nc",
        "Aachen-Merzbr\xFC"
        "ck\r\nRi\xDF\r\nlistenende\r\nnach dem Ende\r\n",
        "\x80\x81\x9F\r\n\xA0\xFF",
        "Tab\tin der Zeile\r\nsauber\r\nNUL\0\r\n\x7F\r\n\x8D\r\n",
        "Aachen-Merzbr\xC3\xBC"
        "ck\r\nzwei\r\n",
        "\xFF\xFE"
        "a\0\r\0\n\0b\0",
    };
    for (const QByteArray& text : texts) {
        const common::DecodedLines whole = common::decodeTextLines(text);
        for (const qsizetype blockSize : {4, 5, 7, 64}) {
            QBuffer buffer;
            buffer.setData(text);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            common::DecodedLines asBytes;
            common::DecodedLines other;
            const std::optional<common::TextEncoding> encoding = common::readLinesFrom(
                buffer,
                [&asBytes](QByteArrayView line) {
                    if (common::hasControlByte(line)) {
                        asBytes.controlLines.append(asBytes.lines.size());
                    }
                    asBytes.lines.append(common::decodeWindows1252(line));
                    return true;
                },
                other, blockSize);
            ASSERT_TRUE(encoding.has_value());
            EXPECT_EQ(*encoding, whole.encoding) << text.toStdString();
            const common::DecodedLines& got =
                *encoding == common::TextEncoding::Windows1252 ? asBytes : other;
            EXPECT_EQ(got.lines, whole.lines) << text.toStdString() << " / " << blockSize;
            EXPECT_EQ(got.controlLines, whole.controlLines) << text.toStdString();
        }
    }
    // Reading ends where the loader says.
    QBuffer buffer;
    buffer.setData("eins\r\nlistenende\r\nHinweis\r\n");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QList<QByteArray> taken;
    common::DecodedLines other;
    ASSERT_TRUE(common::readLinesFrom(
        buffer,
        [&taken](QByteArrayView line) {
            taken.append(line.toByteArray());
            return line != "listenende";
        },
        other));
    EXPECT_EQ(taken, (QList<QByteArray>{"eins", "listenende"}));
}

TEST(TextDecoding, ControlLinesAreTheLinesHoldingAControlCharacter) {
    const QByteArray texts[] = {
        QByteArray("a\tb\r\nplain\r\n\x81\r\n\x80\x9E ok\r\nend\x7F"),
        QByteArray("\xEF\xBB\xBFu\tv\r\nw\r\n"),
        QByteArray("\xC3\xA4\r\n\xC3\xB6\t\r\n"),
    };
    for (const QByteArray& text : texts) {
        const common::DecodedLines decoded = common::decodeTextLines(text);
        QList<qsizetype> expected;
        for (qsizetype i = 0; i < decoded.lines.size(); ++i) {
            if (common::hasControlCharacter(decoded.lines[i])) {
                expected.append(i);
            }
        }
        EXPECT_FALSE(expected.isEmpty()) << text.toStdString();
        EXPECT_EQ(decoded.controlLines, expected) << text.toStdString();
    }
}

TEST(TextDecoding, ControlCharactersAreFound) {
    EXPECT_FALSE(common::hasControlCharacter(QStringLiteral("Aachen ÄÖÜ € Î")));
    for (const char16_t unit : {u'\0', u'\t', u'\r', u'\x1B', u'\x7F', u'\x81', u'\x9D'}) {
        EXPECT_TRUE(common::hasControlCharacter(QStringLiteral("ab") + QChar(unit) + "c"))
            << int(unit);
    }
}

class TextFileReadingTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

TEST_F(TextFileReadingTest, SpecialFilesFailLikeUnreadableOnesWithoutWaiting) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.dat")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir()).mkdir("ordner.dat"));
    for (const char* name : {"pipe.dat", "ordner.dat", "/dev/zero"}) {
        const QString file = name[0] == '/' ? QString::fromLatin1(name) : path(name);
        QElapsedTimer clock;
        clock.start();
        const auto read = common::readDecodedLines(file);
        EXPECT_LT(clock.elapsed(), 2000) << name;
        EXPECT_FALSE(read.ok) << name;
        EXPECT_TRUE(read.message.contains(QStringLiteral("kann nicht gelesen werden"))) << name;
    }
    // Nor is a pipe replaced by a written file.
    EXPECT_FALSE(common::writeTextLines(path("pipe.dat"), {"x"}).ok);
    EXPECT_FALSE(QFileInfo(path("pipe.dat")).isFile());
}

TEST_F(TextFileReadingTest, AMarkedFileIsKeptOnceBeforeItsFirstWrite) {
    writeBytes("orte.dat", "alt");
    writeBytes("orte.dat.bak", "noch älter");
    toKeep.add(path("orte.dat"));
    ASSERT_TRUE(common::writeTextLines(path("orte.dat"), {"neu"}, toKeep).ok);
    EXPECT_EQ(readBytes("orte.dat.bak"), QByteArray("alt"));
    EXPECT_EQ(readBytes("orte.dat"), QByteArray("neu\r\n"));

    ASSERT_TRUE(common::writeTextLines(path("orte.dat"), {"neuer"}, toKeep).ok);
    EXPECT_EQ(readBytes("orte.dat.bak"), QByteArray("alt"));
    EXPECT_FALSE(toKeep.contains(path("orte.dat")));

    // Unmarked files get no copy.
    ASSERT_TRUE(common::writeTextLines(path("variat.dat"), {"0"}, toKeep).ok);
    EXPECT_FALSE(exists("variat.dat.bak"));
}

TEST_F(TextFileReadingTest, WhenTheOldFileCannotBeKeptNothingIsWritten) {
    writeBytes("orte.dat", "alt");
    ASSERT_TRUE(QDir(dir()).mkdir("orte.dat.bak"));
    toKeep.add(path("orte.dat"));
    const common::FileSave saved = common::writeTextLines(path("orte.dat"), {"neu"}, toKeep);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains(QStringLiteral("\"orte.dat.bak\"")))
        << saved.message.toStdString();
    EXPECT_EQ(readBytes("orte.dat"), QByteArray("alt"));
    EXPECT_TRUE(toKeep.contains(path("orte.dat")));
}

}  // namespace
