#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "common/file_state.h"
#include "common/text_file.h"
#include "support/file_size_limit.h"
#include "support/temp_directory.h"

namespace {

// The hash is the same however the bytes come, and tells apart contents
// that differ in one byte, in order or by trailing zeros.
TEST(ContentHashTest, DependsOnTheBytesAloneNotOnThePieces) {
    QByteArray bytes(300 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char((i * 7919) >> 3);
    }
    const auto hashIn = [](const QByteArray& all, qsizetype piece) {
        common::ContentHash hash;
        for (qsizetype at = 0; at < all.size(); at += piece) {
            hash.add(QByteArrayView(all).sliced(at, std::min(piece, all.size() - at)));
        }
        return hash.value();
    };
    const size_t whole = hashIn(bytes, bytes.size());
    for (const qsizetype piece : {1, 7, 4096, 65536, 65537, 1 << 20}) {
        EXPECT_EQ(hashIn(bytes, piece), whole) << piece;
    }
    QByteArray oneByte = bytes;
    oneByte[200000] = char(oneByte[200000] ^ 1);
    QByteArray swapped = bytes;
    std::swap(swapped[10], swapped[11]);
    for (const QByteArray& other : {oneByte, swapped, bytes + QByteArray(1, '\0')}) {
        EXPECT_NE(hashIn(other, 4096), whole);
    }
}

TEST(BareFileName, TypedNamesNameOneFileInTheWorkingDirectory) {
    const struct {
        const char* name;
        bool bare;
    } cases[] = {
        // Letters of the character set, digits, "-", "_" and one inner dot.
        {"mein", true},
        {"mein.rou", true},
        {"a", true},
        {"a.b", true},
        {"2024", true},
        {"Flug-1_a.rou", true},
        {"-x", true},
        {"äöüÄÖÜß", true},
        {"Übersicht.rou", true},
        {"ÉlanÇàñøåæ", true},
        {"ŒŠŽœšžŸƒ", true},
        {"CONSOLE", true},
        {"COM10", true},
        {"NUL1.rou", true},
        // Nothing, blanks and dots in the wrong places.
        {"", false},
        {" ", false},
        {"   ", false},
        {"mein plan", false},
        {" mein", false},
        {"mein ", false},
        {".", false},
        {"..", false},
        {".rou", false},
        {".mein", false},
        {"mein.", false},
        {"a.b.c", false},
        {"mein..rou", false},
        // Paths and drives.
        {"../mein", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"\\\\server\\x", false},
        {"C:mein", false},
        {"mein:rou", false},
        {"~", false},
        // Characters a file system or a shell treats specially.
        {"a*b", false},
        {"a?b", false},
        {"a\"b", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        {"a%b", false},
        {"a$b", false},
        {"a'b", false},
        {"a,b", false},
        {"a;b", false},
        // Controls and invisible characters.
        {"tab\tname", false},
        {"mein\n", false},
        {"mein\r", false},
        {"\x01mein", false},
        {"mein\x7f", false},
        {"a\u0085b", false},
        {"a\u00a0b", false},
        {"a\u200bb", false},
        {"a\u00adb", false},
        // Letters and digits outside the character set, symbols inside it.
        {"Łódź", false},
        {"Ωmega", false},
        {"Привет", false},
        {"\u0661\u0662", false},
        {"flug\U0001F6E9", false},
        {"a€b", false},
        {"a²", false},
        {"a°b", false},
        // Device names Windows opens in every directory.
        {"CON", false},
        {"con.rou", false},
        {"Nul", false},
        {"prn", false},
        {"AUX.txt", false},
        {"COM1", false},
        {"lpt9.rou", false},
    };
    // The table text is UTF-8, so it is decoded as such before the check.
    for (const auto& c : cases) {
        EXPECT_EQ(common::isBareFileName(QString::fromUtf8(c.name)), c.bare) << c.name;
    }
    // A NUL cannot stand in the table, since a C string ends there and the name would read as
    // plain "mein". It is appended to the QString instead.
    EXPECT_FALSE(common::isBareFileName(QStringLiteral("mein") + QChar(0)));
    // A null QString is tested apart from the table's "", which decodes to an empty string that is
    // not null.
    EXPECT_FALSE(common::isBareFileName(QString()));
}

class TextFileWriteTest : public support::TempDirectoryTest {};

// A disk that fills up while a file is written: the write says so and the
// old file stays whole, for a file written in one piece and one written in
// blocks, and for the copy kept before a faulty file is written over.
TEST_F(TextFileWriteTest, AWriteThatFailsOnTheWayLeavesTheOldFileWhole) {
    const QStringList large(3000, QString(1000, QLatin1Char('x')));
    const struct {
        const char* what;
        QStringList lines;
        bool faulty;
    } cases[] = {
        {"a few bytes", {QStringLiteral("neu")}, false},
        {"several blocks", large, false},
        {"the copy of a faulty file", {QStringLiteral("neu")}, true},
    };
    for (const auto& c : cases) {
        writeBytes("orte.dat", "alt\r\n");
        QFile::remove(path("orte.dat.bak"));
        common::FilesToKeep toKeep;
        if (c.faulty) {
            toKeep.add(path("orte.dat"));
        }
        common::FileSave saved;
        {
            const support::FileSizeLimit full(2);
            saved = common::writeTextLines(path("orte.dat"), c.lines, toKeep);
        }
        EXPECT_FALSE(saved.ok) << c.what;
        EXPECT_TRUE(saved.message.contains(QStringLiteral("\"orte.dat\""))) << c.what;
        EXPECT_EQ(readBytes("orte.dat"), QByteArray("alt\r\n")) << c.what;
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{QStringLiteral("orte.dat")})
            << c.what << ": no cut copy, no file half written";
    }
}

// On a medium that takes no write, a file that already holds what the run
// writes loses nothing: no failure to report. Other lines still fail.
TEST_F(TextFileWriteTest, AFailedWriteOfWhatTheFileHoldsAlreadyLosesNothing) {
    writeBytes("orte.dat", " 1 \r\nHeimatort\r\n");
    const common::FileLoad<QStringList> read = common::readTextLines(path("orte.dat"));
    ASSERT_TRUE(read.ok);
    common::FilesToKeep toKeep;
    toKeep.remember(path("orte.dat"), read.seen);
    const support::FileSizeLimit full(2);
    const common::FileSave same = common::writeTextLines(path("orte.dat"), read.value, toKeep);
    EXPECT_TRUE(same.ok) << same.message.toStdString();
    EXPECT_TRUE(same.message.isEmpty());
    const common::FileSave other =
        common::writeTextLines(path("orte.dat"), {" 1 ", "Zweitort"}, toKeep);
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(readBytes("orte.dat"), QByteArray(" 1 \r\nHeimatort\r\n"));
}

// A file found damaged again: the ".bak" of an earlier start may be the only
// copy of what was dropped then. It is kept under the date it was made, and
// the message names both copies; a ".bak" of the same bytes is enough.
TEST_F(TextFileWriteTest, AnOlderBackupIsKeptUnderItsDateAndNamedBesideTheNewOne) {
    const QDateTime made(QDate(2027, 6, 20), QTime(10, 15));
    const auto olderBackup = [&](const QString& name, const QByteArray& bytes) {
        writeBytes(name, bytes);
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(made, QFileDevice::FileModificationTime));
    };
    writeBytes("orte.dat", "zweiter Schaden\r\n");
    olderBackup("orte.dat.bak", "erster Schaden\r\n");
    olderBackup("orte.dat.bak-20270620-101500", "noch älter\r\n");
    common::FilesToKeep toKeep;
    toKeep.add(path("orte.dat"));
    const common::FileSave saved = common::writeTextLines(path("orte.dat"), {" 0 "}, toKeep);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(readBytes("orte.dat.bak"), QByteArray("zweiter Schaden\r\n"));
    EXPECT_EQ(readBytes("orte.dat.bak-20270620-101500-2"), QByteArray("erster Schaden\r\n"));
    EXPECT_EQ(readBytes("orte.dat.bak-20270620-101500"), QByteArray("noch älter\r\n"));
    EXPECT_EQ(saved.message,
              QStringLiteral("Die bisherige Datei \"orte.dat\" ist als \"orte.dat.bak\" "
                             "aufbewahrt; die Sicherung eines früheren Starts liegt jetzt als "
                             "\"orte.dat.bak-20270620-101500-2\" daneben."));

    // The same damage once more, at another start: its copy is there already.
    writeBytes("orte.dat", "zweiter Schaden\r\n");
    common::FilesToKeep nextStart;
    nextStart.add(path("orte.dat"));
    const QStringList before = QDir(dir()).entryList(QDir::Files);
    const common::FileSave again = common::writeTextLines(path("orte.dat"), {" 0 "}, nextStart);
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.message.isEmpty()) << again.message.toStdString();
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), before);
    EXPECT_EQ(readBytes("orte.dat.bak"), QByteArray("zweiter Schaden\r\n"));
}

TEST_F(TextFileWriteTest, ALineFeedInsideALineIsRefusedAndTheOldFileStays) {
    writeBytes("flughafn.dat", "Aalen\r\nlistenende\r\n");
    // One line feed sits in the middle and one at the very end. Both would come back as an
    // additional line, so both are refused.
    for (const QString& line : {QStringLiteral("Aalen\nZell"), QStringLiteral("Aalen\r\n")}) {
        const auto saved = common::writeTextLines(path("flughafn.dat"), {line, "listenende"});
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.message.startsWith(QStringLiteral("Die Datei \"flughafn.dat\"")))
            << saved.message.toStdString();
        EXPECT_TRUE(saved.message.contains(QStringLiteral("Zeilenumbruch")))
            << saved.message.toStdString();
        // Compared within the loop, so the second attempt also starts from the untouched old file.
        EXPECT_EQ(readBytes("flughafn.dat"), QByteArray("Aalen\r\nlistenende\r\n"));
    }
    // A carriage return alone reads back as it was written.
    const QStringList lone = {QStringLiteral("a\rb"), QStringLiteral("c\r")};
    // With the CR LF line end, "c\r" is stored as "c\r\r\n". Reading must take off just one
    // carriage return to give "c\r" back.
    ASSERT_TRUE(common::writeTextLines(path("cr.dat"), lone).ok);
    EXPECT_EQ(common::readTextLines(path("cr.dat")).value, lone);
}

TEST_F(TextFileWriteTest, TheRefusedCharacterIsNamedWhole) {
    const auto saved = common::writeTextLines(path("orte.dat"), {QStringLiteral("Flug 🛩 ab")});
    EXPECT_FALSE(saved.ok);
    // The aeroplane takes two UTF-16 units. A message built from a single unit would show half a
    // character.
    EXPECT_EQ(saved.message,
              QStringLiteral("Die Datei \"orte.dat\" wurde nicht geschrieben: das "
                             "Zeichen \"🛩\" kann darin nicht gespeichert werden."));
    // Nothing stood there before, so a refused write must not leave an empty or partial file
    // behind either.
    EXPECT_FALSE(exists("orte.dat"));
}

}  // namespace
