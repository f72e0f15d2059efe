// Locks of the data directory that no running program of this computer
// stands behind, and the lock where no lock file can be made.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include "start/data_directory_lock.h"
#include "support/full_disk.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

// The tests on this fixture start from a lock file that is already there. The helpers take its
// bytes from a real QLockFile, plant them with a chosen age, and tell by the process number
// whether this process has taken the lock over.
class LockTakeoverTest : public support::TempDirectoryTest {
  protected:
    // The lock file as this process writes it.
    QByteArray ourLock() const {
        // A file name of its own keeps the model away from the lock under test. The bytes are read
        // before the model is destroyed, which removes its file.
        QLockFile model(path(QStringLiteral("muster.lock")));
        EXPECT_TRUE(model.tryLock(0));
        return readBytes(QStringLiteral("muster.lock"));
    }
    void writeLock(const QByteArray& bytes, const QDateTime& written) const {
        writeBytes(start::LOCK_FILE, bytes);
        // The time is set after the bytes are written, since writing would move it back to now.
        // ReadWrite opens the file without emptying it.
        QFile file(path(start::LOCK_FILE));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    bool lockIsOurs() const {
        // The line break is part of the comparison, so process 123 is not mistaken for 1234.
        return readBytes(start::LOCK_FILE)
            .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    }
};

qint64 deadProcess() {
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    EXPECT_TRUE(gone.waitForFinished());
    return gone.processId();
}

// However old, a lock that names no live process of this computer is
// taken over without a word, by the windows and by the command line.
TEST_F(LockTakeoverTest, ALockOfNoLiveProcessHereIsTakenOverSilently) {
    QByteArray dead = ourLock();
    dead = QByteArray::number(deadProcess()) + dead.mid(dead.indexOf('\n'));
    QByteArray otherBoot = ourLock();
    // Exchanges the last line only. The search starts at size - 2 to skip the final line break: in
    // "12\napp\nhost\nid\nboot\n", 20 bytes long, it finds the break at 14 and keeps the first 15
    // bytes. The process number remains that of this running test, so only the last line can show
    // that the lock is out of date.
    otherBoot = otherBoot.left(otherBoot.lastIndexOf('\n', otherBoot.size() - 2) + 1) +
                "00000000-0000-0000-0000-000000000000\n";
    // The garbage entry states its length of 11 because it contains zero bytes, at which a plain C
    // string would end.
    const struct {
        const char* what;
        QByteArray bytes;
    } locks[] = {
        {"0 bytes", ""},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
        {"no process number", "zirkavo\nflugrechner\n"},
        {"a crashed run", dead},
        {"a run before the computer started anew", otherBoot},
    };
    for (const auto& lock : locks) {
        for (const bool windows : {true, false}) {
            SCOPED_TRACE(std::string(lock.what) + (windows ? ", windows" : ", command line"));
            // Planted anew in every round, because the claim of the round before replaced the lock
            // and released it at the end of its scope.
            writeLock(lock.bytes, QDateTime::currentDateTime().addYears(-1));
            support::ScriptedDialogs dialogs;
            QString refusal;
            // Each round uses only one of dialogs and refusal, but both must stay empty, so one
            // set of checks serves both overloads.
            const start::DataDirectoryClaim claim = windows
                                                        ? start::claimDataDirectory(dir(), dialogs)
                                                        : start::claimDataDirectory(dir(), refusal);
            EXPECT_FALSE(claim.refused);
            EXPECT_TRUE(claim.lock && claim.lock->isLocked());
            EXPECT_TRUE(claim.folder.isHeld());
            EXPECT_TRUE(lockIsOurs());
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_TRUE(refusal.isEmpty());
        }
    }
}

// A data folder synchronised while ZIRKAVO ran on another computer: the
// lock is explained with that computer, its process and its age, and
// taken over only on "Ja"; the command line says the same and refuses.
TEST_F(LockTakeoverTest, ALockOfAnotherComputerIsExplainedAndTakenOverOnlyOnYes) {
    const QByteArray foreign =
        "4711\nzirkavo\nsegelflug-laptop\n"
        "0123456789abcdef0123456789abcdef\n"
        "fedcba98-7654-3210-fedc-ba9876543210\n";
    // On a computer of that very name the lock would count as a local one, and the test would no
    // longer show what it is meant to.
    ASSERT_NE(QSysInfo::machineHostName(), QStringLiteral("segelflug-laptop"));
    // That is 10860 seconds; the extra minute keeps the age clear of the edge at exactly three
    // hours.
    const QDateTime written = QDateTime::currentDateTime().addSecs(-3 * 3600 - 60);
    // One arg call with all three texts fills the markers in a single pass, so a percent sign in
    // the directory path is not taken for a marker.
    const QString explained =
        QStringLiteral(
            "Die Daten in \"%1\" sind von ZIRKAVO auf einem anderen Rechner gesperrt: Rechner "
            "\"segelflug-laptop\", Prozess 4711, gesperrt am %2 um %3 Uhr (vor 3 Stunden).")
            .arg(QDir::toNativeSeparators(dir()), written.toString(QStringLiteral("dd.MM.yyyy")),
                 written.toString(QStringLiteral("HH:mm")));

    // Return counts as a refusal too, because the question is asked with MB_SAFE_NO; taking over
    // needs a deliberate "Ja".
    for (const char* answer : {"Return", "Escape", "Nein"}) {
        SCOPED_TRACE(answer);
        writeLock(foreign, written);
        support::ScriptedDialogs dialogs;
        // The view compares characters, whereas two plain char pointers would be compared by
        // address.
        if (QByteArrayView(answer) == "Return") {
            dialogs.pressReturn();
        } else if (QByteArrayView(answer) == "Escape") {
            dialogs.pressEscape();
        } else {
            dialogs.answerNo();
        }
        const start::DataDirectoryClaim claim = start::claimDataDirectory(dir(), dialogs);
        EXPECT_TRUE(claim.refused);
        EXPECT_FALSE(claim.held()) << "a refused start holds nothing";
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const support::ShownMessage& asked = dialogs.messages()[0];
        EXPECT_EQ(asked.style, platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
        EXPECT_TRUE(asked.text.startsWith(explained)) << asked.text.toStdString();
        EXPECT_TRUE(
            asked.text.contains(QStringLiteral("Soll dieses Programm die Sperre "
                                               "übernehmen?")));
        // A refusal must leave the lock byte for byte as it was, or the next start would no longer
        // know which computer holds the data.
        EXPECT_EQ(readBytes(start::LOCK_FILE), foreign);
    }

    writeLock(foreign, written);
    QString refusal;
    // This overload has no dialogs to ask with, so it refuses at once and names the lock file that
    // the user may delete.
    const start::DataDirectoryClaim refused = start::claimDataDirectory(dir(), refusal);
    EXPECT_TRUE(refused.refused);
    EXPECT_TRUE(refusal.startsWith(explained)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("löschen Sie die Datei \"%1\"")
                                     .arg(QDir::toNativeSeparators(path(start::LOCK_FILE)))))
        << refusal.toStdString();
    EXPECT_EQ(readBytes(start::LOCK_FILE), foreign);

    support::ScriptedDialogs dialogs;
    dialogs.answerYes();
    // No new lock is planted here: the refused claim above left the foreign one in place, and this
    // claim meets it.
    const start::DataDirectoryClaim taken = start::claimDataDirectory(dir(), dialogs);
    EXPECT_FALSE(taken.refused);
    EXPECT_TRUE(taken.lock && taken.lock->isLocked());
    EXPECT_TRUE(lockIsOurs());
}

// On a full disk no lock file can be made; the folder itself is locked, so
// a second program on the same data is still refused.
TEST(FullDiskLockTest, OneProgramPerFolderAlsoWithoutRoomForTheLockFile) {
    support::FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    const QString data = disk.folder(QStringLiteral("zirkavo"));
    // Filled only after the folder has been made, since making it needs room as well.
    disk.fill();
    support::ScriptedDialogs first;
    {
        const start::DataDirectoryClaim running = start::claimDataDirectory(data, first);
        EXPECT_FALSE(running.refused);
        // A claim can be held without a lock file, through the folder alone. Code that asks
        // whether the data is claimed must therefore use held() and not look at lock.
        EXPECT_TRUE(running.held());
        EXPECT_FALSE(running.lock) << "no room for the lock file";
        EXPECT_FALSE(QFile::exists(QDir(data).filePath(start::LOCK_FILE)));
        EXPECT_TRUE(first.messages().empty());

        support::ScriptedDialogs second;
        const start::DataDirectoryClaim refused = start::claimDataDirectory(data, second);
        EXPECT_TRUE(refused.refused);
        ASSERT_EQ(second.messages().size(), 1u);
        // Without a lock file there is no process or computer to read, so the message goes
        // straight on after the directory.
        EXPECT_TRUE(second.messages()[0].text.startsWith(
            QStringLiteral("ZIRKAVO läuft bereits mit den Daten in \"%1\". Zwei Programme")
                .arg(QDir::toNativeSeparators(data))))
            << second.messages()[0].text.toStdString();
        QString refusal;
        EXPECT_TRUE(start::claimDataDirectory(data, refusal).refused);
    }
    support::ScriptedDialogs after;
    // The disk is still full, so this claim too can only be held through the folder, which the end
    // of the block above has released.
    EXPECT_TRUE(start::claimDataDirectory(data, after).held()) << "let go with its program";
}

}  // namespace
