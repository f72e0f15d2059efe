#pragma once

#include <QString>
#include <QStringList>

#include "common/text_decoding.h"

namespace common {

// "1 Zeile" / "3 Zeilen", and the like for other nouns.
QString countOf(qsizetype count, const QString& one, const QString& many);

// What a loader tells the user about a file it has read. problems are
// clauses such as "3 Zeilen enthalten Steuerzeichen"; when there are any,
// the text says that the file is kept before its first write (the loader
// reports it as not understood, and the load step of the run adds it to the
// files to keep, file_backup.h). A file read in another encoding than
// Windows-1252 is named with it. Empty when there is nothing to say.
QString readNotes(const QString& path, TextEncoding encoding, const QStringList& problems);

// The clause for the lines in which characters were replaced by "?".
QString replacedCharactersProblem(qsizetype lines);

}  // namespace common
