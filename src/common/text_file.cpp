#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/windows1252.h"

namespace common {

QString displayName(const QString& path) {
    return QFileInfo(path).fileName();
}

bool isBareFileName(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (name.isEmpty() || dot != name.lastIndexOf(QLatin1Char('.')) || dot == 0 ||
        dot == name.size() - 1) {
        return false;
    }
    for (const QChar c : name) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('-') || c == QLatin1Char('_') ||
                             c == QLatin1Char('.') ||
                             (c.isLetter() && canEncodeWindows1252(QString(c)));
        if (!allowed) {
            return false;
        }
    }
    // Windows opens a device for these names in every directory.
    static const QStringList DEVICE_NAMES = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("COM0"), QStringLiteral("COM1"),
        QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"),
        QStringLiteral("COM8"), QStringLiteral("COM9"), QStringLiteral("LPT0"),
        QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"),
        QStringLiteral("LPT7"), QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    return !DEVICE_NAMES.contains(dot < 0 ? name : name.left(dot), Qt::CaseInsensitive);
}

namespace {

// Why QSaveFile could not start; its own error texts are English and name
// the whole path, so the user gets these instead.
QString openFailure(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return QStringLiteral("unter diesem Namen besteht ein Ordner");
    }
    if (target.exists() && !target.isWritable()) {
        return QStringLiteral("sie ist schreibgeschützt");
    }
    return QStringLiteral("im Ordner \"%1\" kann keine Datei angelegt werden")
        .arg(QDir::toNativeSeparators(target.absolutePath()));
}

}  // namespace

// The check before opening keeps folders and special files out; opening
// without waiting and checking the opened file again keeps out a named pipe
// put in its place meanwhile, where a plain open would wait for a writer
// that never comes.
bool openRegularFile(const QString& path, QFile& file) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
#ifdef Q_OS_UNIX
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

namespace {

QString unreadable(const QString& path) {
    return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(displayName(path));
}

// Opens a data file for reading, or gives the message why it cannot be read.
QString openForReading(const QString& path, QFile& file) {
    if (!QFileInfo::exists(path)) {
        return QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(displayName(path));
    }
    if (!openRegularFile(path, file)) {
        return unreadable(path);
    }
    return QString();
}

}  // namespace

FileLoad<DecodedLines> readDecodedLines(const QString& path) {
    FileLoad<DecodedLines> result;
    QFile file;
    result.message = openForReading(path, file);
    std::optional<DecodedLines> decoded;
    if (result.message.isEmpty()) {
        decoded = decodeTextLinesFrom(file);
    }
    if (!decoded || file.error() != QFileDevice::NoError) {
        result.ok = false;
        if (result.message.isEmpty()) {
            result.message = unreadable(path);
        }
        return result;
    }
    result.value = std::move(*decoded);
    return result;
}

FileLoad<QStringList> readTextLines(const QString& path) {
    FileLoad<DecodedLines> decoded = readDecodedLines(path);
    return {std::move(decoded.value.lines), decoded.ok, decoded.message};
}

FileLoad<TextEncoding> readLines(const QString& path,
                                 const std::function<bool(QByteArrayView)>& takeLine,
                                 DecodedLines& otherEncoding) {
    FileLoad<TextEncoding> result;
    QFile file;
    result.message = openForReading(path, file);
    std::optional<TextEncoding> encoding;
    if (result.message.isEmpty()) {
        encoding = readLinesFrom(file, takeLine, otherEncoding);
    }
    if (!encoding || file.error() != QFileDevice::NoError) {
        result.ok = false;
        if (result.message.isEmpty()) {
            result.message = unreadable(path);
        }
        return result;
    }
    result.value = *encoding;
    return result;
}

FileStamp fileStampOf(const QString& path) {
    FileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = qint64(status.st_size);
    stamp.modifiedNanoseconds =
        qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
#else
    const QFileInfo info(path);
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modifiedNanoseconds = info.lastModified().toMSecsSinceEpoch() * 1000000;
    }
#endif
    return stamp;
}

namespace {

// Why a file must not be replaced: one that exists but could not be read,
// or one that is no regular file. Empty when it may be written.
QString refusedTarget(const QString& path) {
    // A file that exists but could not be read was never loaded: replacing
    // it would throw away whatever the user keeps in it.
    const QFileInfo existing(path);
    if (existing.exists() && existing.isFile() && !existing.isReadable()) {
        return QStringLiteral(
                   "Die Datei \"%1\" kann nicht gelesen werden und wird "
                   "deshalb nicht überschrieben.")
            .arg(displayName(path));
    }
    // A named pipe or a device would be replaced by a regular file; a
    // folder is refused by QSaveFile.
    if (isNonRegularFile(path) && !existing.isDir()) {
        return nonRegularFileMessage(path);
    }
    return QString();
}

// Keeps a file read with faults, then writes the new one through QSaveFile.
FileSave keepAndWrite(const QString& path, const std::function<bool(QIODevice&)>& write,
                      FilesToKeep* toKeep) {
    FileSave result;
    const QString notKept = toKeep != nullptr ? toKeep->keepBeforeWrite(path) : QString();
    if (!notKept.isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" wurde nicht geschrieben: %2. Die bisherige Datei "
                             "bleibt unverändert.")
                             .arg(displayName(path), notKept);
        return result;
    }
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = openFailure(path);
    } else if (!write(file) || !file.commit()) {
        reason = QStringLiteral(
            "beim Schreiben trat ein Fehler auf, vielleicht ist der "
            "Datenträger voll");
    }
    if (!reason.isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" konnte nicht geschrieben werden: %2. "
                             "Die bisherige Datei bleibt unverändert.")
                             .arg(displayName(path), reason);
    }
    return result;
}

FileSave writeLines(const QString& path, const QStringList& lines, FilesToKeep* toKeep) {
    FileSave result;
    result.message = refusedTarget(path);
    if (!result.message.isEmpty()) {
        result.ok = false;
        return result;
    }
    // Every line is checked before anything is touched; the file is then
    // written a block at a time, so that a large file is never held twice
    // in memory (as text and as bytes).
    QByteArray scratch;
    for (const QString& line : lines) {
        scratch.resize(line.size());
        const qsizetype refused = encodeWindows1252Into(line, scratch.data());
        if (refused >= 0) {
            result.ok = false;
            result.message = line[refused] == QLatin1Char('\n')
                                 ? QStringLiteral(
                                       "Die Datei \"%1\" wurde nicht geschrieben: ein Eintrag "
                                       "enthält einen Zeilenumbruch und würde die Zeilen der Datei "
                                       "durcheinanderbringen.")
                                       .arg(displayName(path))
                                 : QStringLiteral(
                                       "Die Datei \"%1\" wurde nicht geschrieben: das Zeichen "
                                       "\"%2\" kann darin nicht gespeichert werden.")
                                       .arg(displayName(path), characterAt(line, refused));
            return result;
        }
    }
    const auto writeBlocks = [&lines](QIODevice& file) {
        constexpr qsizetype BLOCK = 1 << 20;
        QByteArray block;
        block.reserve(BLOCK + 1024);
        bool written = true;
        for (const QString& line : lines) {
            const qsizetype at = block.size();
            block.resize(at + line.size() + 2);
            encodeWindows1252Into(line, block.data() + at);
            block[at + line.size()] = '\r';
            block[at + line.size() + 1] = '\n';
            if (block.size() >= BLOCK) {
                written = written && file.write(block) == block.size();
                block.clear();
            }
        }
        return written && file.write(block) == block.size();
    };
    return keepAndWrite(path, writeBlocks, toKeep);
}

FileSave writeWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                   FilesToKeep* toKeep) {
    FileSave result;
    result.message = refusedTarget(path);
    if (!result.message.isEmpty()) {
        result.ok = false;
        return result;
    }
    return keepAndWrite(path, write, toKeep);
}

}  // namespace

FileSave writeTextLines(const QString& path, const QStringList& lines) {
    return writeLines(path, lines, nullptr);
}

FileSave writeTextLines(const QString& path, const QStringList& lines, FilesToKeep& toKeep) {
    return writeLines(path, lines, &toKeep);
}

FileSave writeFileWith(const QString& path, const std::function<bool(QIODevice&)>& write) {
    return writeWith(path, write, nullptr);
}

FileSave writeFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                       FilesToKeep& toKeep) {
    return writeWith(path, write, &toKeep);
}

FileSave writeFileBytes(const QString& path, const QByteArray& bytes) {
    // QSaveFile refuses a folder too, but with a message about opening it.
    if (isNonRegularFile(path)) {
        return FileSave{.ok = false, .message = nonRegularFileMessage(path)};
    }
    return writeFileWith(path,
                         [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

bool isNonRegularFile(const QString& path) {
    const QFileInfo target(path);
    return target.exists() && !target.isFile();
}

QString nonRegularFileMessage(const QString& path) {
    return QStringLiteral(
               "Die Datei \"%1\" wurde nicht geschrieben: unter diesem Namen steht keine "
               "gewöhnliche Datei. Sie bleibt unverändert.")
        .arg(displayName(path));
}

QString findFileIgnoringCase(const QString& directory, const QString& name) {
    const QDir dir(directory);
    if (dir.exists(name)) {
        return dir.filePath(name);
    }
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return dir.filePath(name);
}

}  // namespace common
