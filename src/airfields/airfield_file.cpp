#include "airfields/airfield_file.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <future>

#include "airfields/airfield_record.h"
#include "common/memory_block.h"
#include "common/read_notes.h"
#include "common/windows1252.h"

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

namespace {

const QByteArray END_MARKER_BYTES = END_MARKER.toLatin1();

// The records of the file's lines up to "listenende", and what was wrong
// with the others.
class RecordCollector {
  public:
    explicit RecordCollector(AirfieldStore::Loader& loader) : loader_(loader) {}

    // A line of a Windows-1252 file, as its bytes; false after "listenende".
    bool takeBytes(QByteArrayView line) {
        ++lineNumber_;
        if (line == QByteArrayView(END_MARKER_BYTES)) {
            ended_ = true;
            return false;
        }
        // An empty line is what a stray line break leaves in a file edited
        // by hand; as a record it would only be a nameless airfield nowhere.
        // No saved record is ever empty, so skipping keeps saving and
        // loading exact.
        if (line.isEmpty()) {
            return true;
        }
        // Shorter lines are records of the older layout and are brought to
        // full length; a longer one or one with control characters is no
        // record this program wrote.
        if (line.size() > RECORD_LENGTH || common::hasControlByte(line)) {
            ++dropped_;
            return true;
        }
        hold(line);
        return true;
    }

    // The lines of a file in another encoding, decoded.
    void takeDecoded(const common::DecodedLines& decoded) {
        auto nextControlLine = decoded.controlLines.cbegin();
        for (qsizetype index = 0; index < decoded.lines.size(); ++index) {
            const QString& line = decoded.lines[index];
            while (nextControlLine != decoded.controlLines.cend() && *nextControlLine < index) {
                ++nextControlLine;
            }
            const bool hasControl =
                nextControlLine != decoded.controlLines.cend() && *nextControlLine == index;
            lineNumber_ = index + 1;
            if (line == END_MARKER) {
                ended_ = true;
                return;
            }
            if (line.isEmpty()) {
                continue;
            }
            if (line.size() > RECORD_LENGTH || hasControl) {
                ++dropped_;
                continue;
            }
            if (decoded.replacedLines.contains(index)) {
                ++replaced_;
            }
            // Decoding kept only characters Windows-1252 holds.
            hold(common::encodeWindows1252(line));
        }
    }

    // After the last line. A file that ends without "listenende" in a
    // record shorter than the records before it (or than a whole record,
    // when it is the only one) was cut in the middle of that record: its
    // end, the coordinates or the tail, would be made up, and written back
    // at the next save as an airfield that never was. It is left out and
    // named; the file is kept before it is written over.
    void finish() {
        if (!holding_) {
            return;
        }
        holding_ = false;
        const qsizetype layout = longest_ > 0 ? longest_ : RECORD_LENGTH;
        if (!ended_ && heldLength_ < layout) {
            cutLine_ = heldLine_;
            cutName_ = common::decodeWindows1252(
                           QByteArrayView(loader_.nextRecord(),
                                          std::min<qsizetype>(heldLength_, NAME_FIELD.width)))
                           .trimmed();
            return;
        }
        loader_.takeNext();
    }

    QStringList problems() const {
        QStringList problems;
        if (dropped_ > 0) {
            problems.append(
                dropped_ == 1
                    ? QStringLiteral("1 Zeile wurde nicht übernommen, weil sie Steuerzeichen "
                                     "enthält oder länger als %1 Zeichen ist")
                          .arg(RECORD_LENGTH)
                    : QStringLiteral("%1 Zeilen wurden nicht übernommen, weil sie Steuerzeichen "
                                     "enthalten oder länger als %2 Zeichen sind")
                          .arg(dropped_)
                          .arg(RECORD_LENGTH));
        }
        if (replaced_ > 0) {
            problems.append(common::replacedCharactersProblem(replaced_));
        }
        if (cutLine_ > 0) {
            problems.append(
                QStringLiteral("die letzte Zeile (Zeile %1, \"%2\") ist kürzer als ein Eintrag, "
                               "die Datei endet also mitten darin; sie wurde nicht übernommen")
                    .arg(cutLine_)
                    .arg(cutName_));
        }
        if (!ended_) {
            problems.append(
                QStringLiteral("die Zeile \"%1\" fehlt, die Datei ist also "
                               "vielleicht unvollständig (gelesen: %2)")
                    .arg(END_MARKER, common::countOf(loader_.size(), QStringLiteral("Flugplatz"),
                                                     QStringLiteral("Flugplätze"))));
        }
        return problems;
    }

  private:
    // A record is taken in only once the next line has come: the last one
    // of a cut file is no record (finish()). It waits in the loader's next
    // place, brought to full length there (normalizeRecord() on the bytes).
    void hold(QByteArrayView line) {
        if (holding_) {
            longest_ = std::max(longest_, heldLength_);
            loader_.takeNext();
        }
        char* record = loader_.nextRecord();
        std::memcpy(record, line.data(), size_t(line.size()));
        if (line.size() < RECORD_LENGTH) {
            static const QByteArray TAIL = DEFAULT_TAIL.toLatin1();
            std::memset(record + line.size(), ' ', size_t(RECORD_LENGTH - line.size()));
            std::memcpy(record + CUSTOMS_FIELD.position - 1, TAIL.constData(), size_t(TAIL.size()));
        }
        heldLength_ = line.size();
        heldLine_ = lineNumber_;
        holding_ = true;
    }

    AirfieldStore::Loader& loader_;
    qsizetype heldLength_ = 0;
    bool holding_ = false;
    qsizetype heldLine_ = 0;
    qsizetype lineNumber_ = 0;
    qsizetype longest_ = 0;
    qsizetype cutLine_ = 0;
    QString cutName_;
    qsizetype dropped_ = 0;
    qsizetype replaced_ = 0;
    bool ended_ = false;
};

// The memory prepareAirfieldLoad() makes ready, and for which file.
struct PreparedBlock {
    QString path;
    std::future<QByteArray> block;
};

PreparedBlock& preparedBlock() {
    static PreparedBlock prepared;
    return prepared;
}

// The block made ready for `path`, or an empty one.
QByteArray takePreparedBlock(const QString& path) {
    PreparedBlock& prepared = preparedBlock();
    if (!prepared.block.valid()) {
        return QByteArray();
    }
    QByteArray block = prepared.block.get();
    return prepared.path == path ? block : QByteArray();
}

}  // namespace

void prepareAirfieldLoad(const QString& path) {
    const qint64 size = common::fileStampOf(path).size;
    if (size <= 0) {
        return;
    }
    static_cast<void>(takePreparedBlock(QString()));
    PreparedBlock& prepared = preparedBlock();
    prepared.path = path;
    prepared.block = std::async(std::launch::async, [size] {
        QByteArray block;
        block.reserve(size);
        common::prepareForFilling(block.data(), block.capacity());
        return block;
    });
}

common::FileLoad<AirfieldStore> loadAirfieldFile(const QString& path) {
    common::FileLoad<AirfieldStore> result;
    AirfieldStore& store = result.value;
    // Noted before reading: a change while it is read shows at the next
    // look. The records take about the room of the file: its lines less
    // their line ends and the trailer.
    store.noteFile(path);
    AirfieldStore::Loader loader(store);
    loader.useBlock(takePreparedBlock(path));
    loader.reserveBytes(store.fileStamp().size);
    RecordCollector collector(loader);
    common::DecodedLines otherEncoding;
    const common::FileLoad<common::TextEncoding> read = common::readLines(
        path, [&collector](QByteArrayView line) { return collector.takeBytes(line); },
        otherEncoding);
    result.seen = read.seen;
    if (!read.ok) {
        result.value = AirfieldStore();
        result.ok = false;
        result.message = read.message;
        return result;
    }
    if (read.value != common::TextEncoding::Windows1252) {
        collector.takeDecoded(otherEncoding);
        otherEncoding = common::DecodedLines();
    }
    collector.finish();
    const QStringList problems = collector.problems();
    result.understood = problems.isEmpty();
    result.message = common::readNotes(path, read.value, problems);
    loader.finish();
    return result;
}

common::FileSave saveAirfieldFile(const QString& path, const AirfieldStore& store,
                                  common::FilesToKeep& toKeep) {
    QStringList after;
    after.reserve(2 + airfieldFileTrailer().size());
    after.append(END_MARKER);
    after.append(QString());
    after.append(airfieldFileTrailer());
    QByteArray tail;
    for (const QString& line : std::as_const(after)) {
        tail += common::encodeWindows1252(line) + "\r\n";
    }
    const auto write = [&store, &tail](QIODevice& file) {
        // A block at a time: the records are never copied whole.
        constexpr int RECORDS_PER_BLOCK = 4096;
        QByteArray block;
        block.reserve(RECORDS_PER_BLOCK * (RECORD_LENGTH + 2));
        bool written = true;
        for (int index = 0; index < store.size() && written; ++index) {
            block.append(store.recordBytes(index));
            block.append("\r\n", 2);
            if (block.size() >= RECORDS_PER_BLOCK * (RECORD_LENGTH + 2)) {
                written = file.write(block) == block.size();
                block.clear();
            }
        }
        block.append(tail);
        return written && file.write(block) == block.size();
    };
    return common::writeFileWith(path, write, toKeep);
}

common::FileLoad<bool> readAgainIfChanged(const QString& path, AirfieldStore& store,
                                          common::FilesToKeep& toKeep) {
    common::FileLoad<bool> result;
    result.value = false;
    const common::FileStamp now = common::fileStampOf(path);
    if (!now.exists) {
        result.ok = false;
        result.message =
            QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(common::displayName(path));
        return result;
    }
    if (!store.changedOnDisk(path)) {
        return result;
    }
    common::FileLoad<AirfieldStore> loaded = loadAirfieldFile(path);
    if (!loaded.ok) {
        result.ok = false;
        result.message = loaded.message;
        return result;
    }
    if (!loaded.understood) {
        toKeep.add(path);
    }
    // What the store now holds is what a later write is to find there.
    toKeep.remember(path, loaded.seen);
    store = std::move(loaded.value);
    result.value = true;
    return result;
}

}  // namespace airfields
