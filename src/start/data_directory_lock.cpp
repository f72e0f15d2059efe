#include "start/data_directory_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace start {

FolderLock::~FolderLock() {
#ifdef Q_OS_UNIX
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
#endif
}

FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor_(other.descriptor_) {
    other.descriptor_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        FolderLock gone(std::move(*this));
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

FolderLock::Taken FolderLock::take(const QString& directory) {
#ifdef Q_OS_UNIX
    // Not handed on to the programs this one starts (the print system), so
    // that none of them holds the data after this program has ended.
    const int descriptor =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return Taken::NotPossible;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(descriptor);
        return busy ? Taken::HeldByAnother : Taken::NotPossible;
    }
    FolderLock released(std::move(*this));
    descriptor_ = descriptor;
    return Taken::Held;
#else
    static_cast<void>(directory);
    return Taken::NotPossible;
#endif
}

namespace {

// What a lock file says, in the lines QLockFile writes: process, program,
// computer, the computer's and the boot's identity.
struct LockInfo {
    qint64 pid = 0;
    QString application;
    QString host;
    QByteArray hostId;
    QByteArray bootId;
};

std::optional<LockInfo> readLockInfo(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool number = false;
    LockInfo info;
    info.pid = lines.value(0).trimmed().toLongLong(&number);
    if (!number || info.pid <= 0 || lines.size() < 3) {
        return std::nullopt;
    }
    info.application = QString::fromUtf8(lines.value(1));
    info.host = QString::fromUtf8(lines.value(2));
    info.hostId = lines.value(3);
    info.bootId = lines.value(4);
    return info;
}

bool ofThisComputer(const LockInfo& info) {
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!info.hostId.isEmpty() && !ours.isEmpty()) {
        return info.hostId == ours;
    }
    return info.host.isEmpty() || info.host == QSysInfo::machineHostName();
}

// Whether the process the lock names still runs here as the program that
// wrote it: not after a new start of the computer, and not when its number
// now belongs to another program.
bool stillRuns(const LockInfo& info) {
    if (!info.bootId.isEmpty() && info.bootId != QSysInfo::bootUniqueId()) {
        return false;
    }
#ifdef Q_OS_UNIX
    if (::kill(pid_t(info.pid), 0) != 0 && errno == ESRCH) {
        return false;
    }
    const QString running =
        QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(info.pid)).symLinkTarget())
            .fileName();
    return running.isEmpty() || info.application.isEmpty() ||
           running == QFileInfo(info.application).fileName();
#else
    return true;
#endif
}

QString nativePath(const QString& directory) {
    return QDir::toNativeSeparators(QDir(directory).absolutePath());
}

QString refusal(const QString& directory, const std::optional<LockInfo>& info, bool lockFile) {
    QString holder;
    if (info) {
        holder = QStringLiteral(": Prozess %1").arg(info->pid);
        if (!info->application.isEmpty()) {
            holder += QStringLiteral(" (\"%1\")").arg(info->application);
        }
        if (!info->host.isEmpty()) {
            holder += QStringLiteral(" auf dem Rechner \"%1\"").arg(info->host);
        }
    } else if (lockFile) {
        holder =
            QStringLiteral(" (die Sperrdatei \"%1\" sagt nicht, welcher Prozess)").arg(LOCK_FILE);
    }
    return QStringLiteral(
               "ZIRKAVO läuft bereits mit den Daten in \"%1\"%2. Zwei Programme mit denselben "
               "Daten würden gegenseitig ihre Änderungen überschreiben. Dieses Programm wird "
               "darum beendet, ohne eine Datei zu verändern.")
        .arg(nativePath(directory), holder);
}

QString ageOf(const QDateTime& written) {
    const qint64 minutes = std::max<qint64>(0, written.secsTo(QDateTime::currentDateTime()) / 60);
    QString age;
    if (minutes < 2) {
        age = QStringLiteral("vor einer Minute");
    } else if (minutes < 120) {
        age = QStringLiteral("vor %1 Minuten").arg(minutes);
    } else if (minutes < 48 * 60) {
        age = QStringLiteral("vor %1 Stunden").arg(minutes / 60);
    } else {
        age = QStringLiteral("vor %1 Tagen").arg(minutes / (24 * 60));
    }
    return QStringLiteral("am %1 um %2 Uhr (%3)")
        .arg(written.toString(QStringLiteral("dd.MM.yyyy")),
             written.toString(QStringLiteral("HH:mm")), age);
}

// A lock written on another computer: what it says, and why it may be
// there although ZIRKAVO no longer runs on that computer.
QString otherComputer(const QString& directory, const LockInfo& info, const QString& lockPath) {
    return QStringLiteral(
               "Die Daten in \"%1\" sind von ZIRKAVO auf einem anderen Rechner gesperrt: "
               "Rechner \"%2\", Prozess %3, gesperrt %4. Vielleicht wurde der Ordner mit jenem "
               "Rechner abgeglichen, während ZIRKAVO dort lief. Läuft ZIRKAVO dort noch mit "
               "denselben Daten, würden die beiden Programme gegenseitig ihre Änderungen "
               "überschreiben.")
        .arg(nativePath(directory), info.host.isEmpty() ? QStringLiteral("?") : info.host)
        .arg(info.pid)
        .arg(ageOf(QFileInfo(lockPath).lastModified()));
}

QString notLocked(const QString& directory) {
    return QStringLiteral(
               "Die Daten in \"%1\" können nicht gegen ein zweites Programm gesperrt werden: "
               "die Sperrdatei \"%2\" lässt sich dort nicht anlegen (vielleicht ist der "
               "Datenträger voll oder schreibgeschützt), und der Ordner selbst nimmt keine "
               "Sperre an. Starten Sie ZIRKAVO mit diesen Daten nur einmal, bis wieder Platz "
               "ist.")
        .arg(nativePath(directory), LOCK_FILE);
}

// Replaces a lock whose program is gone, or that the user took over; the
// folder lock holds on where no new file can be written.
void takeOver(DataDirectoryClaim& claim, std::unique_ptr<QLockFile>& lock) {
    if (lock->removeStaleLockFile() && lock->tryLock(0)) {
        claim.lock = std::move(lock);
    }
}

DataDirectoryClaim claimWith(const QString& directory, QString& refusalMessage,
                             platform::Dialogs* dialogs) {
    DataDirectoryClaim claim;
    if (!QFileInfo(directory).isDir()) {
        claim.noFolder = true;
        return claim;
    }
    const QString lockPath = QDir(directory).filePath(LOCK_FILE);
    const FolderLock::Taken folder = claim.folder.take(directory);
    if (folder == FolderLock::Taken::HeldByAnother) {
        claim.refused = true;
        refusalMessage = refusal(directory, readLockInfo(lockPath), QFileInfo::exists(lockPath));
        return claim;
    }
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Held for the whole run: only a lock whose process is gone is stale,
    // never one that is merely old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        claim.lock = std::move(lock);
        return claim;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        const std::optional<LockInfo> info = readLockInfo(lockPath);
        if (info && !ofThisComputer(*info)) {
            const QString explained = otherComputer(directory, *info, lockPath);
            const bool taken =
                dialogs != nullptr &&
                dialogs->message(
                    explained + QStringLiteral("\n\nSoll dieses Programm die Sperre "
                                               "übernehmen? Tun Sie das nur, wenn ZIRKAVO auf "
                                               "dem Rechner \"%1\" nicht mehr mit diesen Daten "
                                               "läuft. Mit \"Nein\" wird es beendet, ohne eine "
                                               "Datei zu verändern.")
                                    .arg(info->host),
                    QStringLiteral("Sperre eines anderen Rechners"),
                    platform::MB_YES_NO_STOP | platform::MB_SAFE_NO) == platform::Answer::Yes;
            if (!taken) {
                claim.refused = true;
                claim.folder = FolderLock();
                refusalMessage =
                    dialogs != nullptr
                        ? QString()
                        : explained +
                              QStringLiteral(
                                  " Dieses Programm wird darum beendet, ohne eine Datei zu "
                                  "verändern. Läuft ZIRKAVO auf dem Rechner \"%1\" nicht mehr "
                                  "mit diesen Daten, übernehmen Sie die Sperre beim nächsten "
                                  "Start mit Fenstern, oder löschen Sie die Datei \"%2\".")
                                  .arg(info->host, QDir::toNativeSeparators(lockPath));
                return claim;
            }
            takeOver(claim, lock);
        } else if (info && stillRuns(*info)) {
            claim.refused = true;
            claim.folder = FolderLock();
            refusalMessage = refusal(directory, info, true);
            return claim;
        } else {
            // A crashed run, or 0 bytes and garbage: no program of this
            // computer stands behind it.
            takeOver(claim, lock);
        }
    }
    if (!claim.held()) {
        claim.warning = notLocked(directory);
    }
    return claim;
}

}  // namespace

DataDirectoryClaim claimDataDirectory(const QString& directory, QString& refusalMessage) {
    return claimWith(directory, refusalMessage, nullptr);
}

DataDirectoryClaim claimDataDirectory(const QString& directory, platform::Dialogs& dialogs) {
    QString refusalMessage;
    DataDirectoryClaim claimed = claimWith(directory, refusalMessage, &dialogs);
    if (claimed.refused && !refusalMessage.isEmpty()) {
        dialogs.message(refusalMessage, QStringLiteral("ZIRKAVO läuft bereits"),
                        platform::MB_EXCLAMATION);
    }
    if (!claimed.warning.isEmpty()) {
        dialogs.message(claimed.warning, QStringLiteral("Daten nicht gesperrt"),
                        platform::MB_EXCLAMATION);
    }
    return claimed;
}

}  // namespace start
