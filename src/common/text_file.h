#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/file_backup.h"
#include "common/file_state.h"
#include "common/text_decoding.h"

class QFile;
class QIODevice;
class QSaveFile;

namespace common {

// What a loader hands back: the value (defaults when the file could not be
// read) and a German message naming the file when there is something to say.
// ok is false when the file could not be read at all; understood is false
// when it was read but held lines the loader could not take (the file is
// then to be kept before it is first written over, file_backup.h).
// seen is the file as it was read (missing, unreadable, or its stamp and
// content hash, file_state.h): what a later write checks it still is.
template <typename T>
struct [[nodiscard]] FileLoad {
    T value{};
    bool ok = true;
    QString message;
    bool understood = true;
    FileState seen;
};

struct [[nodiscard]] FileSave {
    bool ok = true;
    // German, names the file. When ok, empty unless another writer's
    // version was kept (below), which the message then names with the file.
    QString message;
    // The bare name under which another writer's version of the file was
    // kept beside it before it was written over; empty when none was.
    QString otherVersion;
};

// The lines of a data file through the one decoding step (text_decoding.h).
// Only a regular file is read, and never in a way that could wait: a named
// pipe, a device or a folder in its place fails like an unreadable file.
// Fails (ok false) when the file is missing or unreadable.
FileLoad<DecodedLines> readDecodedLines(const QString& path);

// The same, the lines alone.
FileLoad<QStringList> readTextLines(const QString& path);

// The lines of a data file for a loader that keeps a Windows-1252 file's
// bytes (readLinesFrom(), text_decoding.h): the encoding, or ok false with
// the message of readDecodedLines().
FileLoad<TextEncoding> readLines(const QString& path,
                                 const std::function<bool(QByteArrayView)>& takeLine,
                                 DecodedLines& otherEncoding);

// Writes every line followed by CR LF through QSaveFile, so the old file
// stays whole until the new one is complete. Refuses text that
// Windows-1252 cannot hold instead of writing '?', a line holding a line
// feed, which would read back as two lines, and never replaces anything but
// a regular file.
FileSave writeTextLines(const QString& path, const QStringList& lines);

// The same for a data file of the run. When `toKeep` holds it as faulty,
// the old file is first kept as "<name>.bak" (file_backup.h). When the file
// is not what the run read or last wrote (another writer changed it, made
// it, or put something unreadable in its place), that version is first
// kept beside it as "<name>.extern-<date>-<time>" and the message names
// both files. When either copy fails nothing is written: nothing of either
// version is lost. What was written is then remembered in `toKeep`. A write
// that fails over a file that holds exactly these lines already, as the run
// read or last wrote it, loses nothing and counts as done (a read-only
// medium whose data were not changed).
FileSave writeTextLines(const QString& path, const QStringList& lines, FilesToKeep& toKeep);

// The same checks, the same keeping of a faulty file and of another
// writer's version, as writeTextLines(),
// for a writer that has the bytes already: `write` puts the whole content
// into the new file (through QSaveFile) and says whether every write went
// through.
FileSave writeFileWith(const QString& path, const std::function<bool(QIODevice&)>& write);
FileSave writeFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                       FilesToKeep& toKeep);

// The same for bytes at hand; a folder is refused with the message below too.
FileSave writeFileBytes(const QString& path, const QByteArray& bytes);

// True when something that is no regular file stands under `path`: a
// folder, a named pipe, a device or a socket (a symbolic link counts as
// what it leads to). A write would replace it, so none is made.
bool isNonRegularFile(const QString& path);

// The refusal for such a path, naming the file.
QString nonRegularFileMessage(const QString& path);

// Where a data file that cannot be written is first proposed to go
// instead: a new file in the user's home directory named after it and the
// time, "/home/pilot/flughafn.dat.kopie-20270621-143000", free at the moment.
QString homeCopyPath(const QString& path, const QDateTime& when);

// Writes the same content as a data file's own writer to the path given.
using WriteTo = std::function<FileSave(const QString& path)>;

// Opens a QSaveFile for writing so that a write that fails (a full disk, a
// file-size limit) is seen: unbuffered, each write reports its own failure
// and commit() then refuses. Qt's buffer would report the failure of its
// last flush only in error() and let commit() put an empty or cut file in
// place of the old one.
bool openForSafeWrite(QSaveFile& file);

// Opens `path` for reading when it is a regular file; a folder, a named
// pipe or a device is refused at once (false), never waited on.
bool openRegularFile(const QString& path, QFile& file);

// The bare file name of a path, for messages.
QString displayName(const QString& path);

// True for a file name the user typed that names a file in the working
// directory and nothing else: letters of Windows-1252 (umlauts and "ß"
// among them), the digits 0-9, "-" and "_", with at most one "." that
// neither begins nor ends the name ("mein", "mein.rou"). Never a path, a
// blank, a control or any other character a file system treats specially,
// and never one of the device names Windows keeps for itself ("CON",
// "NUL", "COM1" ...), with or without an extension.
bool isBareFileName(const QString& name);

// A file in a directory, its name matched without regard to letter case:
// an existing "Flugzeug.dat" is found for "flugzeug.dat". Returns the path of
// the existing file, or dir + "/" + name when there is none.
QString findFileIgnoringCase(const QString& directory, const QString& name);

}  // namespace common
