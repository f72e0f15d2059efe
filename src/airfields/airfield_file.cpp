#include "airfields/airfield_file.h"

#include "airfields/airfield_record.h"
#include "common/read_notes.h"

namespace airfields {

const QStringList& airfieldFileTrailer() {
    static const QStringList lines = [] {
        static const char16_t* const TEXT[] = {
            u"Hinweis: Die Daten setzen sich wie folgt zusammen:",
            u"Feld Bedeutung",
            u"1-20        Name des Platzes",
            u"21          leer",
            u"22-32       Koordinaten",
            u"33          leer",
            u"34-40       Frequenz",
            u"41          leer",
            u"42          Belag (0 = ?Î 1 = GrasÎ 2 = AsphaltÎ 3 = beides",
            u"43          leer",
            u"44-45       Richtung (die SeiteÎ die kleiner als 18 ist)",
            u"46          leer",
            u"47          Zulassung (1=ULÎ 2=SeÎ 3= Se/UlÎ 4 = MoÎ 5=Mo/UlÎ 6=Mo/SeÎ 7=alles",
            u"48          leer",
            u"49-50       GAFOR-Zone",
            u"51          leer",
            u"52-250      Sonstiger Text",
            u"251-252     leer",
            u"253         Zoll (leer = Nein, 1 = Ja, 2 = ?",
            u"254         leer",
            u"255         Gefahren (1 = FS, 2 = Hub, 3= F/H, 4 = Bal, 5 = B/F, 6 = H/B, 7 = Alles)",
            u"256         leer",
            u"257         Sprit (leer = nicht ausgewählt, 1 = FB bleiarm",
            u"258         leer",
            u"259         Sprit (leer = nicht ausgewählt, 1 = FB",
            u"260         leer",
            u"261         Sprit (leer = nicht ausgewählt, 1 = Turbine",
            u"262         leer",
            u"263         Sprit (leer = nicht ausgewählt, 1 = mil. Turbine",
            u"264         leer",
            u"265         Sprit (leer = nicht ausgewählt, 1 = Superprob",
            u"266         leer",
            u"267         Sprit (leer = nicht ausgewählt, 1 = unbekannt",
            u"268         leer",
            u"269-272     Länge in Metern",
            u"273         leer",
            u"274-277     Höhe in Metern",
            u"278         leer",
            u"279-282     Ortskennung",
            u"",
            u"Achtung !!!",
            u"Das Wort listenende nach den Daten",
            u"nicht löschen.",
            u"Es dient dem Programm als Hinweis",
            u"das hier die Liste zu Ende ist.",
            u"Alle neuen Flugplätze davor eingeben",
            u"",
            u"Darauf achten daß KEINE Kommas sondern",
            u"dafür das Sonderzeichen Î (ALT 0206)",
            u"gesetzt wird. Ansonsten werden die Daten",
            u"falsch angezeigt. Eine Umwandlung ins",
            u"Komma erfolgt automatisch im Programm.",
            u"Dort können Kommas verwendet werden.",
        };
        QStringList result;
        for (const char16_t* line : TEXT) {
            result.append(QString::fromUtf16(line));
        }
        return result;
    }();
    return lines;
}

common::FileLoad<AirfieldList> loadAirfieldFile(const QString& path) {
    common::FileLoad<AirfieldList> result;
    const common::FileLoad<common::DecodedLines> read = common::readDecodedLines(path);
    if (!read.ok) {
        result.ok = false;
        result.message = read.message;
        return result;
    }
    const common::DecodedLines& decoded = read.value;
    result.value.reserve(decoded.lines.size());
    qsizetype dropped = 0;
    qsizetype replaced = 0;
    bool ended = false;
    auto nextControlLine = decoded.controlLines.cbegin();
    for (qsizetype index = 0; index < decoded.lines.size(); ++index) {
        const QString& line = decoded.lines[index];
        while (nextControlLine != decoded.controlLines.cend() && *nextControlLine < index) {
            ++nextControlLine;
        }
        const bool hasControl =
            nextControlLine != decoded.controlLines.cend() && *nextControlLine == index;
        if (line == END_MARKER) {
            ended = true;
            break;
        }
        // An empty line is what a stray line break leaves in a file edited
        // by hand; as a record it would only be a nameless airfield nowhere.
        // No saved record is ever empty, so skipping keeps saving and
        // loading exact.
        if (line.isEmpty()) {
            continue;
        }
        // Shorter lines are records of the older layout and are brought to
        // full length; a longer one or one with control characters is no
        // record this program wrote.
        if (line.size() > RECORD_LENGTH || hasControl) {
            ++dropped;
            continue;
        }
        if (decoded.replacedLines.contains(index)) {
            ++replaced;
        }
        result.value.append(normalizeRecord(line));
    }
    QStringList problems;
    if (dropped > 0) {
        problems.append(
            dropped == 1
                ? QStringLiteral("1 Zeile wurde nicht übernommen, weil sie Steuerzeichen enthält "
                                 "oder länger als %1 Zeichen ist")
                      .arg(RECORD_LENGTH)
                : QStringLiteral("%1 Zeilen wurden nicht übernommen, weil sie Steuerzeichen "
                                 "enthalten oder länger als %2 Zeichen sind")
                      .arg(dropped)
                      .arg(RECORD_LENGTH));
    }
    if (replaced > 0) {
        problems.append(common::replacedCharactersProblem(replaced));
    }
    if (!ended) {
        problems.append(
            QStringLiteral("die Zeile \"%1\" fehlt, die Datei ist also vielleicht "
                           "unvollständig (gelesen: %2)")
                .arg(END_MARKER, common::countOf(result.value.size(), QStringLiteral("Flugplatz"),
                                                 QStringLiteral("Flugplätze"))));
    }
    result.understood = problems.isEmpty();
    result.message = common::readNotes(path, decoded.encoding, problems);
    sortRecords(result.value);
    return result;
}

common::FileSave saveAirfieldFile(const QString& path, const AirfieldList& list,
                                  common::FilesToKeep& toKeep) {
    QStringList lines;
    lines.reserve(list.size() + 2 + airfieldFileTrailer().size());
    lines.append(list);
    lines.append(END_MARKER);
    lines.append(QString());
    lines.append(airfieldFileTrailer());
    return common::writeTextLines(path, lines, toKeep);
}

}  // namespace airfields
