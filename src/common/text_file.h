#pragma once

#include <QString>
#include <QStringList>

namespace common {

// What a loader hands back: the value (defaults when the file could not be
// read) and, when ok is false, a German message naming the file.
template <typename T>
struct FileLoad {
    T value{};
    bool ok = true;
    QString message;
};

struct FileSave {
    bool ok = true;
    QString message;  // German, names the file; empty when ok
};

// The lines of a Windows-1252 text file. Lines end with CR LF or LF alone;
// a last line without line end counts, a final line end does not start an
// empty line. Fails (ok false) when the file is missing or unreadable.
FileLoad<QStringList> readTextLines(const QString& path);

// Writes every line followed by CR LF through QSaveFile, so the old file
// stays whole until the new one is complete. Refuses text that
// Windows-1252 cannot hold instead of writing '?', and a line holding a
// line feed, which would read back as two lines.
FileSave writeTextLines(const QString& path, const QStringList& lines);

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
