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

#include "common/data_directory.h"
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
bool openForSafeWrite(QSaveFile& file) {
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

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

namespace {

// What a loader saw of the file it read: its stamp, taken before reading,
// and the hash of the bytes read. A file that is there but could not be
// read counts as none the program has seen, whatever stands there at a
// write.
template <typename T>
void noteSeen(FileLoad<T>& result, const FileStamp& before, const ContentHash& content) {
    result.seen.stamp = before;
    if (!result.ok) {
        if (before.exists) {
            result.seen.stamp.size = -1;
        }
        return;
    }
    result.seen.stamp.size = content.size();
    result.seen.hash = content.value();
}

// Opens the data file, reads it with `read` (the open file, the hash the
// bytes read go into; nothing when it could not be read) and notes what
// was seen of it.
template <typename T, typename Read>
FileLoad<T> readDataFile(const QString& path, Read read) {
    FileLoad<T> result;
    const FileStamp before = fileStampOf(path);
    QFile file;
    ContentHash content;
    result.message = openForReading(path, file);
    std::optional<T> value;
    if (result.message.isEmpty()) {
        value = read(file, content);
    }
    if (!value || file.error() != QFileDevice::NoError) {
        result.ok = false;
        if (result.message.isEmpty()) {
            result.message = unreadable(path);
        }
    } else {
        result.value = std::move(*value);
    }
    noteSeen(result, before, content);
    return result;
}

constexpr qsizetype READ_BLOCK = 1 << 20;

}  // namespace

FileLoad<DecodedLines> readDecodedLines(const QString& path) {
    return readDataFile<DecodedLines>(path, [](QFile& file, ContentHash& content) {
        return decodeTextLinesFrom(file, READ_BLOCK, &content);
    });
}

FileLoad<QStringList> readTextLines(const QString& path) {
    FileLoad<DecodedLines> decoded = readDecodedLines(path);
    return {std::move(decoded.value.lines), decoded.ok, decoded.message, decoded.understood,
            decoded.seen};
}

FileLoad<TextEncoding> readLines(const QString& path,
                                 const std::function<bool(QByteArrayView)>& takeLine,
                                 DecodedLines& otherEncoding) {
    return readDataFile<TextEncoding>(path, [&](QFile& file, ContentHash& content) {
        return readLinesFrom(file, takeLine, otherEncoding, READ_BLOCK, &content);
    });
}

namespace {

QString timeStamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Copies what another writer left at `path` beside it under a dated name;
// the bare name of the copy, or nothing when it could not be made.
std::optional<QString> keepOtherVersion(const QString& path) {
    const QString copyPath =
        freePath(path + QStringLiteral(".extern-") + timeStamp(QDateTime::currentDateTime()));
    QFile source;
    if (!openRegularFile(path, source)) {
        return std::nullopt;
    }
    QSaveFile copy(copyPath);
    if (!openForSafeWrite(copy)) {
        return std::nullopt;
    }
    QByteArray block;
    constexpr qint64 BLOCK = 1 << 20;
    for (;;) {
        block.resize(BLOCK);
        const qint64 got = source.read(block.data(), BLOCK);
        if (got < 0 || (got > 0 && copy.write(block.constData(), got) != got)) {
            copy.cancelWriting();
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
    }
    if (!copy.commit()) {
        return std::nullopt;
    }
    return displayName(copyPath);
}

// Before a data file of the run is written over: when it is not what the
// run read or last wrote, the version there is kept beside it. False, with
// the message in `result`, when that could not be done.
bool keepWhatAnotherWriterLeft(const QString& path, const FilesToKeep& toKeep, FileSave& result) {
    const std::optional<FileState> known = toKeep.remembered(path);
    if (!known) {
        return true;
    }
    const std::optional<FileState> now = currentFileState(path, *known);
    if (!now) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" kann nicht gelesen werden und wird "
                             "deshalb nicht überschrieben.")
                             .arg(displayName(path));
        return false;
    }
    // A folder or special file in its place is refused by the write itself.
    if (!now->stamp.exists || !QFileInfo(path).isFile() || !contentChanged(*known, *now)) {
        return true;
    }
    const std::optional<QString> kept = keepOtherVersion(path);
    if (!kept) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" wurde nicht geschrieben: ein anderes Programm hat "
                             "sie geändert, seit ZIRKAVO sie gelesen hat, und diese Fassung "
                             "konnte nicht daneben aufbewahrt werden. Sie bleibt unverändert.")
                             .arg(displayName(path));
        return false;
    }
    result.otherVersion = *kept;
    return true;
}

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

// Hands every write on to the file and hashes what went through, so that
// the run knows what it wrote without reading it back.
// Without a file it only hashes.
class HashingWriter final : public QIODevice {
  public:
    explicit HashingWriter(QIODevice* target) : target_(target) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    const ContentHash& written() const { return written_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 put = target_ != nullptr ? target_->write(data, size) : size;
        if (put > 0) {
            written_.add(QByteArrayView(data, put));
        }
        return put;
    }

  private:
    QIODevice* target_;
    ContentHash written_;
};

// Whether the file already holds exactly what `write` would put there, as
// the run read it or last wrote it: then a write that fails loses nothing
// (a read-only medium with unchanged data, say).
bool alreadyHolds(const QString& path, const std::function<bool(QIODevice&)>& write,
                  const FilesToKeep& toKeep) {
    const std::optional<FileState> known = toKeep.remembered(path);
    if (!known || !known->stamp.exists) {
        return false;
    }
    const std::optional<FileState> now = currentFileState(path, *known);
    if (!now || contentChanged(*known, *now)) {
        return false;
    }
    HashingWriter ours(nullptr);
    return write(ours) && ours.written().size() == known->stamp.size &&
           ours.written().value() == known->hash;
}

// Keeps what another writer left and a file read with faults, then writes
// the new one through QSaveFile and remembers what it wrote.
FileSave keepAndWrite(const QString& path, const std::function<bool(QIODevice&)>& write,
                      FilesToKeep* toKeep) {
    FileSave result;
    if (toKeep != nullptr && !keepWhatAnotherWriterLeft(path, *toKeep, result)) {
        return result;
    }
    QString olderBackup;
    const QString notKept =
        toKeep != nullptr ? toKeep->keepBeforeWrite(path, olderBackup) : QString();
    if (!notKept.isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" wurde nicht geschrieben: %2. Die bisherige Datei "
                             "bleibt unverändert.")
                             .arg(displayName(path), notKept);
        if (!olderBackup.isEmpty()) {
            result.message +=
                QStringLiteral(" Die ältere Sicherung liegt jetzt als \"%1\" daneben.")
                    .arg(olderBackup);
        }
        return result;
    }
    QSaveFile file(path);
    QString reason;
    if (!openForSafeWrite(file)) {
        reason = openFailure(path);
    } else {
        HashingWriter writer(&file);
        if (!write(writer) || !file.commit()) {
            reason = QStringLiteral(
                "beim Schreiben trat ein Fehler auf, vielleicht ist der "
                "Datenträger voll");
        } else if (toKeep != nullptr) {
            FileState written{fileStampOf(path), writer.written().value()};
            written.stamp.size = writer.written().size();
            toKeep->remember(path, written);
        }
    }
    if (!reason.isEmpty() && result.otherVersion.isEmpty() && toKeep != nullptr &&
        alreadyHolds(path, write, *toKeep)) {
        return result;
    }
    if (!reason.isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" konnte nicht geschrieben werden: %2. "
                             "Die bisherige Datei bleibt unverändert.")
                             .arg(displayName(path), reason);
        if (!result.otherVersion.isEmpty()) {
            result.message += QStringLiteral(
                                  " Ein anderes Programm hatte sie geändert; diese Fassung liegt "
                                  "jetzt auch als \"%1\" daneben.")
                                  .arg(result.otherVersion);
        }
    } else if (!result.otherVersion.isEmpty()) {
        result.message =
            QStringLiteral(
                "Die Datei \"%1\" war von einem anderen Programm geändert worden, seit ZIRKAVO "
                "sie gelesen oder zuletzt geschrieben hat. Diese Fassung ist als \"%2\" daneben "
                "aufbewahrt, und \"%1\" enthält jetzt die Daten von ZIRKAVO.")
                .arg(displayName(path), result.otherVersion);
    }
    if (!olderBackup.isEmpty()) {
        // Both copies are named: the older one may be the only copy of
        // records an earlier run could not read.
        result.message += (result.message.isEmpty() ? QString() : QStringLiteral(" ")) +
                          QStringLiteral(
                              "Die bisherige Datei \"%1\" ist als \"%2\" aufbewahrt; die "
                              "Sicherung eines früheren Starts liegt jetzt als \"%3\" daneben.")
                              .arg(displayName(path), displayName(backupPath(path)), olderBackup);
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
        FileSave refused;
        refused.ok = false;
        refused.message = nonRegularFileMessage(path);
        return refused;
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

QString homeCopyPath(const QString& path, const QDateTime& when) {
    return freePath(QDir(homeDirectory())
                        .filePath(displayName(path) + QStringLiteral(".kopie-") + timeStamp(when)));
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
