#include "start/data_directory_lock.h"

#include <QDir>

namespace start {

namespace {

QString refusal(const QString& directory, const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString application;
    const QString where = QDir::toNativeSeparators(QDir(directory).absolutePath());
    QString holder;
    if (lock.getLockInfo(&pid, &host, &application)) {
        holder = QStringLiteral(": Prozess %1").arg(pid);
        if (!application.isEmpty()) {
            holder += QStringLiteral(" (\"%1\")").arg(application);
        }
        if (!host.isEmpty()) {
            holder += QStringLiteral(" auf dem Rechner \"%1\"").arg(host);
        }
    } else {
        holder =
            QStringLiteral(" (die Sperrdatei \"%1\" sagt nicht, welcher Prozess)").arg(LOCK_FILE);
    }
    return QStringLiteral(
               "ZIRKAVO läuft bereits mit den Daten in \"%1\"%2. Zwei Programme mit denselben "
               "Daten würden gegenseitig ihre Änderungen überschreiben. Dieses Programm wird "
               "darum beendet, ohne eine Datei zu verändern.")
        .arg(where, holder);
}

}  // namespace

DataDirectoryClaim claimDataDirectory(const QString& directory, QString& refusalMessage) {
    DataDirectoryClaim claim;
    auto lock = std::make_unique<QLockFile>(QDir(directory).filePath(LOCK_FILE));
    // Held for the whole run: only a lock whose process is gone is stale,
    // never one that is merely old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        claim.lock = std::move(lock);
        return claim;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        claim.refused = true;
        refusalMessage = refusal(directory, *lock);
    }
    return claim;
}

DataDirectoryClaim claimDataDirectory(const QString& directory, platform::Dialogs& dialogs) {
    QString refusalMessage;
    DataDirectoryClaim claim = claimDataDirectory(directory, refusalMessage);
    if (claim.refused) {
        dialogs.message(refusalMessage, QStringLiteral("ZIRKAVO läuft bereits"),
                        platform::MB_EXCLAMATION);
    }
    return claim;
}

}  // namespace start
