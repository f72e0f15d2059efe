#include "common/read_notes.h"

#include "common/file_backup.h"
#include "common/text_file.h"

namespace common {

QString countOf(qsizetype count, const QString& one, const QString& many) {
    return count == 1 ? QStringLiteral("1 ") + one
                      : QString::number(count) + QLatin1Char(' ') + many;
}

QString replacedCharactersProblem(qsizetype lines) {
    return (lines == 1 ? QStringLiteral("in 1 Zeile stehen Zeichen")
                       : QStringLiteral("in %1 Zeilen stehen Zeichen").arg(lines)) +
           QStringLiteral(", die Windows-1252 nicht kennt; sie werden als \"?\" gespeichert");
}

QString readNotes(const QString& path, TextEncoding encoding, const QStringList& problems) {
    const QString file = displayName(path);
    QString text;
    if (!problems.isEmpty()) {
        text = QStringLiteral("Die Datei \"%1\" ist fehlerhaft: %2.")
                   .arg(file, problems.join(QStringLiteral("; ")));
    }
    if (encoding != TextEncoding::Windows1252) {
        const QString subject =
            text.isEmpty() ? QStringLiteral("Die Datei \"%1\"").arg(file) : QStringLiteral(" Sie");
        text += subject + QStringLiteral(
                              " war in %1 gespeichert und wird beim nächsten Speichern als "
                              "Windows-1252 geschrieben.")
                              .arg(encodingName(encoding));
    }
    if (!problems.isEmpty()) {
        text += QStringLiteral(
                    " Vor dem ersten Speichern wird die bisherige Datei als \"%1\" aufbewahrt.")
                    .arg(displayName(backupPath(path)));
    }
    return text;
}

}  // namespace common
