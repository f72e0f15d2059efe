#include "airfields/airfield_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"

namespace airfields {

AirfieldRecord newAirfieldRecord() {
    // Spelled out rather than built from DEFAULT_TAIL and its kin: NEW_RECORD is
    // made during static initialisation and must not depend on their order.
    AirfieldRecord record =
        QStringLiteral("unbekannter Platz    ????N ????E ???\u00ce??? 0 xx   ?? ");
    record += QString(200, QLatin1Char(' '));
    record += QStringLiteral(" 2             1           ????");
    return record;
}

AirfieldRecord normalizeRecord(const QString& line) {
    if (line.size() >= RECORD_LENGTH) {
        return line;
    }
    AirfieldRecord record = line.leftJustified(RECORD_LENGTH, QLatin1Char(' '));
    record.replace(CUSTOMS_FIELD.position - 1, DEFAULT_TAIL.size(), DEFAULT_TAIL);
    return record;
}

AirfieldRecord replaceField(const AirfieldRecord& record, int position, int width,
                            const QString& value) {
    AirfieldRecord result = record;
    const int end = position - 1 + width;
    if (result.size() < std::max(end, RECORD_LENGTH)) {
        result = result.leftJustified(std::max(end, RECORD_LENGTH), QLatin1Char(' '));
    }
    result.replace(position - 1, width, value.leftJustified(width, QLatin1Char(' '), true));
    return result;
}

namespace {

// A sum of the bits 1, 2 and 4 is one of the digits 0-7; "8" and "9" are
// no such sum and set no bit, as the search and the map read them.
int bitSum(const QString& text) {
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('7')
               ? text[0].unicode() - '0'
               : 0;
}

}  // namespace

int approvalBits(const QString& record) {
    return bitSum(approvalDigit(record));
}

int hazardBits(const QString& record) {
    return bitSum(hazardsDigit(record));
}

QString toDisplayText(const QString& stored) {
    QString text = stored;
    return text.replace(COMMA_SUBSTITUTE, QLatin1Char(','));
}

QString toStoredText(const QString& display) {
    QString text = display;
    return text.replace(QLatin1Char(','), COMMA_SUBSTITUTE);
}

int frequencyKHzOfText(const QString& displayedFrequency) {
    const double value = common::valueOf(displayedFrequency.left(3) + displayedFrequency.right(3));
    // A hand-edited field such as "9e9Î9xx" reads as 9e99; such a
    // frequency is as unknown as "???,???".
    return std::abs(value) < 1e9 ? int(value) : 0;
}

int frequencyKHz(const QString& record) {
    return frequencyKHzOfText(frequencyDisplayText(record));
}

QString runwayDirectionText(const QString& recordOrCode) {
    const QString code = recordOrCode.size() <= RUNWAY_DIRECTION_FIELD.width
                             ? recordOrCode
                             : runwayDirectionCode(recordOrCode);
    if (code == UNKNOWN_RUNWAY_DIRECTION) {
        return QStringLiteral("unbekannt");
    }
    const QString text =
        code + QStringLiteral(" /") + common::numberText(common::valueOf(code) + 18);
    // The pair 18/36 is stored under its lower number counted from 0.
    return text == QLatin1String("00 / 18") ? QStringLiteral("18 / 36") : text;
}

QString printedRunwayText(const QString& record) {
    const QString code = runwayDirectionCode(record);
    if (code == UNKNOWN_RUNWAY_DIRECTION) {
        return QStringLiteral("??");
    }
    const QString text =
        code + QLatin1Char('/') + common::numberText(common::valueOf(code) + 18).right(2);
    return text == QLatin1String("00/18") ? QStringLiteral("18/36") : text;
}

QString frequencyDisplayText(const QString& record) {
    return toDisplayText(frequencyField(record));
}

QString remarksDisplayText(const QString& record) {
    QString remarks = remarksField(record);
    qsizetype end = remarks.size();
    while (end > 0 && remarks[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    remarks.truncate(end);
    return toDisplayText(remarks);
}

AirfieldRecord withRemarks(const AirfieldRecord& record, const QString& text) {
    QString stored = toStoredText(text);
    if (stored.isEmpty()) {
        stored = QStringLiteral(" ");
    }
    return replaceField(record, REMARKS_FIELD, stored);
}

namespace {

bool elevationUnknown(const QString& stored) {
    return stored.trimmed().isEmpty() || stored == QLatin1String(" ?? ");
}

}  // namespace

QString elevationText(const QString& record) {
    const QString stored = elevationField(record);
    return elevationUnknown(stored) ? QStringLiteral(" ?? ") : stored;
}

QString feetText(double metres) {
    // The label text is followed by the number's own leading blank (or sign).
    return QStringLiteral("( in ft: ") +
           common::numberText(double(common::intPart(metres * 3.28 + 0.5))) + QLatin1Char(')');
}

QString elevationFeetText(const QString& record) {
    const QString stored = elevationField(record);
    return elevationUnknown(stored) ? QStringLiteral(" ?? ") : feetText(common::valueOf(stored));
}

namespace {

std::vector<GaforZone> makeGaforZones() {
    struct Region {
        int first;
        int last;
        const char16_t* telephone;
    };
    static constexpr std::array<Region, 8> REGIONS = {{{1, 10, u"04 21/1 97 04"},
                                                       {11, 28, u"0 30/1 97 25"},
                                                       {31, 39, u"0 22 03/1 97 02"},
                                                       {41, 47, u"0 22 03/1 97 02"},
                                                       {51, 56, u"07 11/22 79 64"},
                                                       {61, 64, u"07 11/22 79 64"},
                                                       {71, 76, u"0 89/1 97 06"},
                                                       {81, 84, u"0 89/1 97 06"}}};
    static const char16_t* const NAMES[] = {
        u"Ostfriesland",
        u"Nordfriesland-Dithmarschen",
        u"Schleswig-Hollsteinische Geest",
        u"Schleswig-Hollsteinisches Hügelland",
        u"Nordwestliches Niedersachsen",
        u"Lüneburger Heide",
        u"Westliches Niedersachsen",
        u"Hannover",
        u"Teutoburger Wald",
        u"Weser-Leine Bergland",
        u"Mecklenburgisches Tiefland",
        u"Vorpommern",
        u"Westl. Mecklenburgische Seenplatte und Prignitz",
        u"Östl. Mecklenburgische Seenplatte und Uckermark",
        u"Altmark",
        u"Hoher Fläming",
        u"Rhin-Havelluch u. Ostbrandenburgisches Seengebiet",
        u"Barnim und Oderbruch",
        u"Spreewald und Gubener Waldland",
        u"Magdeburger Börde und Nördliches Harzvorland",
        u"Harz",
        u"Leipziger Tieflandsbucht u. Elbe-Elster Niederung",
        u"Niederlausitzer Heiden",
        u"Thüringer Becken",
        u"Mittelsächsisches Hügelland",
        u"Oberlausitz und Lausitzer Gebirge",
        u"Thüringer Wald, Frankenwald u. Fichtelgebirge",
        u"Erzgebirge",
        u"Niederrheinisches Tiefland",
        u"Münsterland",
        u"Ruhrgebiet",
        u"Niederrheinische Bucht",
        u"Bergisches Land",
        u"Sauerland",
        u"Eifel",
        u"Neuwieder Becken",
        u"Westerwald",
        u"Hunsrück",
        u"Taunus",
        u"Nordhessisches Bergland mit Vogelsberg",
        u"Rheinpfalz und Saarland",
        u"Rhein-Main Gebiet und Wetterau",
        u"Odenwald und Spessart",
        u"Rhön",
        u"Oberrheinische Tiefebene",
        u"Kraichgau",
        u"Neckar-Kocher-Jagst Gebiet",
        u"Mainfranken und Nördliches Unterfranken",
        u"Mittelfranken",
        u"Oberfranken",
        u"Schwarzwald",
        u"Schwäbische Alb",
        u"Fränkische Alb",
        u"Oberpfälzer Wald",
        u"Hochrhein- und Bodenseeraum",
        u"Schwäbische Hochebene",
        u"Westliche Donauniederung",
        u"Südbayerisches Hügelland",
        u"Östliche Donau- und Naabniederung",
        u"Bayerischer Wald",
        u"Westliches Alpenvorland",
        u"Östliches Alpenvorland",
        u"Allgäuer Alpen",
        u"Östliche Bayerische Alpen",
    };
    std::vector<GaforZone> zones;
    int nameIndex = 0;
    for (const Region& region : REGIONS) {
        for (int number = region.first; number <= region.last; ++number) {
            zones.push_back({QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')),
                             QString::fromUtf16(NAMES[nameIndex++]),
                             QString::fromUtf16(region.telephone)});
        }
    }
    zones.push_back({QStringLiteral("EU"), QStringLiteral("Näheres EU-Ausland"),
                     QStringLiteral("ausserhalb Deutschlands")});
    return zones;
}

}  // namespace

const std::vector<GaforZone>& gaforZones() {
    static const std::vector<GaforZone> zones = makeGaforZones();
    return zones;
}

const GaforZone* findGaforZone(const QString& code) {
    for (const GaforZone& zone : gaforZones()) {
        if (zone.code == code) {
            return &zone;
        }
    }
    return nullptr;
}

QString gaforAreaName(const QString& code) {
    const GaforZone* zone = findGaforZone(code);
    return zone != nullptr ? zone->areaName : UNKNOWN_GAFOR_AREA;
}

std::optional<QString> gaforTelephone(const QString& code) {
    const GaforZone* zone = findGaforZone(code);
    if (zone == nullptr) {
        return std::nullopt;
    }
    return zone->telephone;
}

namespace {

// The collation of one character: up to two code units, the second 0 when
// there is none.
using Folded = std::pair<char16_t, char16_t>;

constexpr Folded foldLower(char16_t c) {
    switch (c) {
        case u'ä':
        case u'à':
        case u'á':
        case u'â':
        case u'ã':
        case u'å':
            return {u'a', 0};
        case u'ö':
        case u'ó':
        case u'ò':
        case u'ô':
        case u'õ':
        case u'ø':
            return {u'o', 0};
        case u'ü':
        case u'ú':
        case u'ù':
        case u'û':
            return {u'u', 0};
        case u'é':
        case u'è':
        case u'ê':
        case u'ë':
            return {u'e', 0};
        case u'í':
        case u'ì':
        case u'î':
        case u'ï':
            return {u'i', 0};
        case u'ß':
            return {u's', u's'};
        case u'ç':
            return {u'c', 0};
        case u'ñ':
            return {u'n', 0};
        case u'ý':
        case u'ÿ':
            return {u'y', 0};
        case u'æ':
            return {u'a', u'e'};
        case u'œ':
            return {u'o', u'e'};
        default:
            return {c, 0};
    }
}

// Sorting 100,000 records of 282 characters compares a lot; the Latin-1
// range, where nearly all characters of the files lie, comes from a table.
struct FoldTable {
    std::array<Folded, 256> entries{};
    FoldTable() {
        for (int c = 0; c < 256; ++c) {
            entries[c] = foldLower(QChar(char16_t(c)).toLower().unicode());
        }
    }
};

// Made before main(): a table inside fold() would be checked for being
// made on each of the millions of calls a sort makes.
const FoldTable FOLD_TABLE;

Folded fold(char16_t c) {
    if (c < 256) {
        return FOLD_TABLE.entries[c];
    }
    return foldLower(QChar(c).toLower().unicode());
}

class FoldedReader {
  public:
    FoldedReader(const QChar* begin, const QChar* end) : next_(begin), end_(end) {}

    bool read(char16_t& unit) {
        if (pending_ != 0) {
            unit = pending_;
            pending_ = 0;
            return true;
        }
        if (next_ == end_) {
            return false;
        }
        const Folded folded = fold(next_->unicode());
        ++next_;
        unit = folded.first;
        pending_ = folded.second;
        return true;
    }

  private:
    const QChar* next_;
    const QChar* end_;
    char16_t pending_ = 0;
};

// Folds the two texts from `from` on; what lies before folds alike in both.
int compareFoldedFrom(const QString& a, const QString& b, qsizetype from) {
    FoldedReader left(a.constData() + from, a.constData() + a.size());
    FoldedReader right(b.constData() + from, b.constData() + b.size());
    for (;;) {
        char16_t l = 0;
        char16_t r = 0;
        const bool hasLeft = left.read(l);
        const bool hasRight = right.read(r);
        if (!hasLeft || !hasRight) {
            return hasLeft ? 1 : (hasRight ? -1 : 0);
        }
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
}

// Equal characters fold alike, so the common start of the two texts (in a
// sorted list most of a neighbour's name) is skipped without folding.
qsizetype commonStart(const QString& a, const QString& b) {
    const char16_t* left = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* right = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype size = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < size && left[i] == right[i]) {
        ++i;
    }
    return i;
}

int compareFolded(const QString& a, const QString& b) {
    return compareFoldedFrom(a, b, commonStart(a, b));
}

}  // namespace

bool airfieldLess(const QString& a, const QString& b) {
    const int folded = compareFolded(a, b);
    if (folded != 0) {
        return folded < 0;
    }
    return a < b;  // by UTF-16 code unit
}

int insertSorted(QStringList& list, const QString& text) {
    const auto place = std::upper_bound(list.begin(), list.end(), text, airfieldLess);
    const int index = int(place - list.begin());
    list.insert(index, text);
    return index;
}

namespace {

// The start of a record folded, made once per record for a sort: most
// comparisons are decided by it, without folding two records anew each time.
struct SortKey {
    static constexpr int SIZE = 24;  // the name's 20 characters and a few expansions
    std::array<char16_t, SIZE> units{};
    int length = 0;
};

SortKey sortKeyOf(const QString& record) {
    SortKey key;
    FoldedReader reader(record.constData(),
                        record.constData() + std::min<qsizetype>(record.size(), NAME_FIELD.width));
    char16_t unit = 0;
    while (key.length < SortKey::SIZE && reader.read(unit)) {
        key.units[size_t(key.length++)] = unit;
    }
    return key;
}

}  // namespace

void sortRecords(QStringList& list) {
    // Files come sorted as a rule, so check before paying for a sort.
    if (std::is_sorted(list.cbegin(), list.cend(), airfieldLess)) {
        return;
    }
    std::vector<SortKey> keys;
    keys.reserve(size_t(list.size()));
    for (const QString& record : std::as_const(list)) {
        keys.push_back(sortKeyOf(record));
    }
    std::vector<int> order(size_t(list.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
    }
    // Two keys that differ before the shorter one ends decide as the whole
    // records would; otherwise the records themselves are compared. A stable
    // sort keeps equal entries in file order, as inserting one by one after
    // the equal ones does.
    std::stable_sort(order.begin(), order.end(), [&keys, &list](int a, int b) {
        const SortKey& left = keys[size_t(a)];
        const SortKey& right = keys[size_t(b)];
        const int shorter = std::min(left.length, right.length);
        for (int k = 0; k < shorter; ++k) {
            if (left.units[size_t(k)] != right.units[size_t(k)]) {
                return left.units[size_t(k)] < right.units[size_t(k)];
            }
        }
        return airfieldLess(list[a], list[b]);
    });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const int index : order) {
        sorted.append(std::move(list[index]));
    }
    list = std::move(sorted);
}

}  // namespace airfields
