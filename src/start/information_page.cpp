#include "start/information_page.h"

#include "common/program_version.h"

namespace start {

QStringList informationPageLines() {
    return {
        QString(),
        QStringLiteral("  ZIRKAVO ") + common::programVersion(),
        QStringLiteral("  Flugplanung und Flugplatzverzeichnis für Ultraleichtflieger"),
        QString(),
        QString(),
        QStringLiteral("  Herausgegeben vom ZIRKAVO-Team."),
        QString(),
        QStringLiteral("  Flugplatzdaten: OurAirports und Mitwirkende, unter der ODbL 1.0;"),
        QStringLiteral("  Ortsdaten: GeoNames, unter CC BY 4.0 (siehe die Datei NOTICE)."),
        QString(),
        QStringLiteral("  Dieses Programm ist freie Software: Sie dürfen es unter den Bedingungen"),
        QStringLiteral("  der GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder"),
        QStringLiteral("  späteren Version, benutzen, weitergeben und verändern (Datei LICENSE)."),
        QString(),
        QStringLiteral("  Ich übernehme keine Haftung für die Richtigkeit der eingegebenen Daten."),
        QStringLiteral("  Dieses Programm ersetzt NICHT den Blick in die notwendigen Unterlagen "),
        QStringLiteral("  (z.B. AIP) zur Flugvorbereitung, sondern soll diese unterstützen."),
        QString(),
        QStringLiteral("  Sollten Ihnen falsche Daten auffallen, so würde ich mich über eine "),
        QStringLiteral("  Benachrichtigung freuen."),
        QString(),
        QStringLiteral("  Erstellt mit C++ und Qt."),
    };
}

void writeInformationPage(platform::Canvas& canvas) {
    canvas.clear();
    for (const QString& line : informationPageLines()) {
        canvas.print(line);
        canvas.endLine();
    }
}

}  // namespace start
