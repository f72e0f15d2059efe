/*
 * Checks how a program claims its data directory, so that two programs never work on the same
 * data. Every test calls claimDataDirectory on a temporary directory and examines the returned
 * claim, which is refused, holds a lock, or is neither when no lock can be made. The claim owns
 * its lock, so the scope of the claim variable decides when the directory is free again. What the
 * user would be told ends up in scripted dialogs or in a string, depending on the overload.
 */
#include "start/data_directory_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSysInfo>

#include "airfields/data_files.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

class DataDirectoryLockTest : public support::TempDirectoryTest {
  protected:
    // The first test needs loadStartupData to reach Ready without a message, so the directory gets
    // three short text files and a saved empty aircraft file.
    void SetUp() override {
        writeBytes("flughafn.dat", "listenende\r\n");
        writeBytes("orte.dat", " 0 \r\n");
        writeBytes("variat.dat", "2\r\n");
        common::FilesToKeep none;
        ASSERT_TRUE(airfields::saveAircraftFile(dir(), airfields::AircraftData(), none).ok);
    }

    // Every file of the directory with its bytes and time.
    QMap<QString, QString> snapshot() const {
        // The map sorts by file name, so two snapshots compare equal whatever order the directory
        // lists its files in. The time in milliseconds also reveals a file rewritten with the same
        // bytes.
        QMap<QString, QString> files;
        for (const QFileInfo& info : QDir(dir()).entryInfoList(QDir::Files | QDir::Hidden)) {
            files[info.fileName()] = QString::fromLatin1(readBytes(info.fileName()).toHex()) +
                                     info.lastModified().toString(Qt::ISODateWithMs);
        }
        return files;
    }
};

TEST_F(DataDirectoryLockTest, ASecondStartOnTheSameDataSaysWhoRunsAndTouchesNoFile) {
    support::ScriptedDialogs first;
    // The claim needs a name that lives to the end of the test; as a temporary it would release
    // the lock before the second claim is made.
    const start::DataDirectoryClaim running = start::claimDataDirectory(dir(), first);
    ASSERT_FALSE(running.refused);
    ASSERT_TRUE(running.lock && running.lock->isLocked());
    airfields::StartupData data;
    ASSERT_EQ(airfields::loadStartupData(dir(), data, first), airfields::StartupOutcome::Ready);
    EXPECT_TRUE(first.messages().empty());
    // Taken only after the claim and the load, so that anything those two write already belongs to
    // the state being compared.
    const QMap<QString, QString> before = snapshot();

    support::ScriptedDialogs second;
    const start::DataDirectoryClaim refused = start::claimDataDirectory(dir(), second);
    EXPECT_TRUE(refused.refused);
    EXPECT_FALSE(refused.lock);
    ASSERT_EQ(second.messages().size(), 1u);
    const support::ShownMessage& said = second.messages()[0];
    EXPECT_EQ(said.title, QStringLiteral("ZIRKAVO läuft bereits"));
    EXPECT_EQ(said.style, platform::MB_EXCLAMATION);
    // Both claims come from this one test process, so the process named as running is the test's
    // own.
    EXPECT_TRUE(
        said.text.startsWith(QStringLiteral("ZIRKAVO läuft bereits mit den Daten in \"%1\": "
                                            "Prozess %2")
                                 .arg(QDir::toNativeSeparators(dir()))
                                 .arg(QCoreApplication::applicationPid())))
        << said.text.toStdString();
    EXPECT_TRUE(said.text.contains(
        QStringLiteral(" auf dem Rechner \"%1\". ").arg(QSysInfo::machineHostName())))
        << said.text.toStdString();
    EXPECT_TRUE(said.text.endsWith(QStringLiteral("ohne eine Datei zu verändern.")));
    EXPECT_EQ(snapshot(), before) << "not even the lock of the first program is touched";
}

TEST_F(DataDirectoryLockTest, ALockTakenOnAnotherComputerIsKeptAndNamesThatComputer) {
    // The data directory on a network drive, in use by a program on another
    // computer: its process cannot be looked up from here, so its lock holds.
    const QByteArray content = "4711\nzirkavo\nhangar-pc\n";
    writeBytes(start::LOCK_FILE, content);
    QString message;
    const start::DataDirectoryClaim claim = start::claimDataDirectory(dir(), message);
    EXPECT_TRUE(claim.refused);
    EXPECT_FALSE(claim.lock);
    EXPECT_TRUE(message.contains(QStringLiteral("Rechner \"hangar-pc\", Prozess 4711")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir()))) << message.toStdString();
    EXPECT_EQ(readBytes(start::LOCK_FILE), content);
}

TEST_F(DataDirectoryLockTest, TheLockGoesWithItsProgramAndAStaleOneIsTakenOver) {
    support::ScriptedDialogs dialogs;
    {
        const start::DataDirectoryClaim ended = start::claimDataDirectory(dir(), dialogs);
        ASSERT_TRUE(ended.lock);
    }
    EXPECT_FALSE(exists(start::LOCK_FILE)) << "an ended run leaves no lock";

    // A run that crashed: its lock names a process that is gone.
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(gone.waitForStarted());
    // Read while the child is still known to run, because QProcess reports 0 once it has finished.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QByteArray content;
    {
        // A real QLockFile supplies content that is right for this computer. It deletes its file
        // when it goes out of scope, so the bytes are read inside the block and written back after
        // it.
        QLockFile model(path(start::LOCK_FILE));
        ASSERT_TRUE(model.tryLock(0));
        content = readBytes(start::LOCK_FILE);
    }
    // Only the first line, the process number, is exchanged: with 5123 as the dead process,
    // "5000\nname\nhost\n" becomes "5123\nname\nhost\n".
    content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
    writeBytes(start::LOCK_FILE, content);

    const start::DataDirectoryClaim claim = start::claimDataDirectory(dir(), dialogs);
    EXPECT_FALSE(claim.refused);
    ASSERT_TRUE(claim.lock);
    EXPECT_TRUE(claim.lock->isLocked());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DataDirectoryLockTest, WhereNoLockCanBeMadeTheProgramRunsWithout) {
    support::ScriptedDialogs dialogs;
    // The directory does not exist, so no lock file can be created in it. The result is neither
    // refused nor locked, so a missing lock alone must not be read as a refusal.
    const start::DataDirectoryClaim claim =
        start::claimDataDirectory(path(QStringLiteral("gibt-es-nicht")), dialogs);
    EXPECT_FALSE(claim.refused);
    EXPECT_FALSE(claim.lock);
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
