#include "airfields/airfield_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/number_text.h"
#include "common/windows1252.h"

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

bool isLocationIndicator(QAnyStringView text) {
    if (text.size() != LOCATION_INDICATOR_FIELD.width) {
        return false;
    }
    return text.visit([](auto view) {
        return std::all_of(view.begin(), view.end(), [](auto c) {
            if constexpr (std::is_same_v<decltype(c), char>) {
                return c >= 'A' && c <= 'Z';
            } else {
                return QChar(c) >= QLatin1Char('A') && QChar(c) <= QLatin1Char('Z');
            }
        });
    });
}

QString locationIndicatorOf(const QString& record) {
    const QString indicator = locationIndicator(record);
    return isLocationIndicator(indicator) ? indicator : QString();
}

QLatin1StringView locationIndicatorIn(QByteArrayView record) {
    const QLatin1StringView field(
        record.sliced(LOCATION_INDICATOR_FIELD.position - 1, LOCATION_INDICATOR_FIELD.width));
    return isLocationIndicator(field) ? field : QLatin1StringView();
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

QString withStoredNameCommas(const QString& record) {
    QString result = record;
    for (qsizetype at = 0; at < std::min<qsizetype>(result.size(), NAME_FIELD.width); ++at) {
        if (result[at] == QLatin1Char(',')) {
            result[at] = COMMA_SUBSTITUTE;
        }
    }
    return result;
}

namespace {

// The text in Windows-1252 characters, with a flag for each of them whether
// it stands for another character.
struct MarkedText {
    QString text;
    std::vector<bool> replaced;

    void append(const QString& part, bool instead) {
        text += part;
        replaced.insert(replaced.end(), std::size_t(part.size()), instead);
    }
};

MarkedText markedWindows1252Text(const QString& given) {
    MarkedText result;
    result.text.reserve(given.size());
    // Composed first, so that a letter and its accent given apart are one;
    // a line end of CR LF is one blank.
    QString composed = given.normalized(QString::NormalizationForm_C);
    composed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char32_t code : composed.toUcs4()) {
        const QString whole = QString::fromUcs4(&code, 1);
        if (QChar::isSpace(code)) {
            result.append(QStringLiteral(" "), false);
        } else if (QChar::category(code) == QChar::Other_Control ||
                   QChar::category(code) == QChar::Other_Format) {
            continue;
        } else if (common::fitsWindows1252(whole)) {
            result.append(whole, false);
        } else {
            // As the text files write what Windows-1252 cannot hold.
            result.append(QStringLiteral("?"), true);
        }
    }
    return result;
}

}  // namespace

QString windows1252Text(const QString& text, bool& replaced) {
    MarkedText marked = markedWindows1252Text(text);
    replaced = replaced || std::find(marked.replaced.begin(), marked.replaced.end(), true) !=
                               marked.replaced.end();
    return std::move(marked.text);
}

QString windows1252Text(const QString& text) {
    bool ignored = false;
    return windows1252Text(text, ignored);
}

QString storableName(const QString& name, bool& replaced) {
    const MarkedText marked = markedWindows1252Text(name);
    const QString& text = marked.text;
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' ')) {
        ++start;
    }
    const QString kept = common::withoutTrailingBlanks(text.mid(start, NAME_FIELD.width));
    for (qsizetype at = start; at < start + kept.size(); ++at) {
        replaced = replaced || marked.replaced[std::size_t(at)];
    }
    return toStoredText(kept);
}

QString storableName(const QString& name) {
    bool ignored = false;
    return storableName(name, ignored);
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

std::optional<int> runwayCodeNumber(QStringView code) {
    if (code.size() != RUNWAY_DIRECTION_FIELD.width || code[0] < QLatin1Char('0') ||
        code[0] > QLatin1Char('1') || code[1] < QLatin1Char('0') || code[1] > QLatin1Char('9')) {
        return std::nullopt;
    }
    const int number = (code[0].unicode() - u'0') * 10 + (code[1].unicode() - u'0');
    return number < 18 ? std::optional<int>(number) : std::nullopt;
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
    return toDisplayText(common::withoutTrailingBlanks(remarksField(record)));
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
// range, where nearly all characters of the files lie, and every byte of a
// record held as Windows-1252 come from tables.
struct FoldTable {
    std::array<Folded, 256> entries{};
    std::array<Folded, 256> bytes{};
    FoldTable() {
        for (int c = 0; c < 256; ++c) {
            entries[c] = foldLower(QChar(char16_t(c)).toLower().unicode());
        }
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t c = common::windows1252Character(static_cast<unsigned char>(byte));
            bytes[byte] = c < 256 ? entries[c] : foldLower(QChar(c).toLower().unicode());
        }
    }
};

// Made before main(): a table inside fold() would be checked for being
// made on each of the millions of calls a sort makes.
const FoldTable FOLD_TABLE;

Folded fold(QChar c) {
    if (c.unicode() < 256) {
        return FOLD_TABLE.entries[c.unicode()];
    }
    return foldLower(c.toLower().unicode());
}

Folded fold(char byte) {
    return FOLD_TABLE.bytes[static_cast<unsigned char>(byte)];
}

// The folded code units of a text (QChar) or of Windows-1252 bytes (char).
template <typename Unit>
class FoldedReader {
  public:
    FoldedReader(const Unit* begin, const Unit* end) : next_(begin), end_(end) {}

    bool read(char16_t& unit) {
        if (pending_ != 0) {
            unit = pending_;
            pending_ = 0;
            return true;
        }
        if (next_ == end_) {
            return false;
        }
        const Folded folded = fold(*next_);
        ++next_;
        unit = folded.first;
        pending_ = folded.second;
        return true;
    }

  private:
    const Unit* next_;
    const Unit* end_;
    char16_t pending_ = 0;
};

// Folds the two texts from `from` on; what lies before folds alike in both.
template <typename Unit>
int compareFoldedFrom(const Unit* a, qsizetype aSize, const Unit* b, qsizetype bSize,
                      qsizetype from) {
    FoldedReader<Unit> left(a + from, a + aSize);
    FoldedReader<Unit> right(b + from, b + bSize);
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
template <typename Unit>
qsizetype commonStart(const Unit* a, const Unit* b, qsizetype size) {
    qsizetype i = 0;
    while (i < size && a[i] == b[i]) {
        ++i;
    }
    return i;
}

template <typename Unit>
int compareFolded(const Unit* a, qsizetype aSize, const Unit* b, qsizetype bSize) {
    return compareFoldedFrom(a, aSize, b, bSize, commonStart(a, b, std::min(aSize, bSize)));
}

// What decides between texts that fold alike: their UTF-16 code units.
bool lessByCodeUnit(QByteArrayView a, QByteArrayView b) {
    const qsizetype size = std::min(a.size(), b.size());
    for (qsizetype i = commonStart(a.data(), b.data(), size); i < size; ++i) {
        const char16_t left = common::windows1252Character(static_cast<unsigned char>(a[i]));
        const char16_t right = common::windows1252Character(static_cast<unsigned char>(b[i]));
        if (left != right) {
            return left < right;
        }
    }
    return a.size() < b.size();
}

}  // namespace

bool airfieldLess(const QString& a, const QString& b) {
    const int folded = compareFolded(a.constData(), a.size(), b.constData(), b.size());
    if (folded != 0) {
        return folded < 0;
    }
    return a < b;  // by UTF-16 code unit
}

bool airfieldBytesLess(QByteArrayView a, QByteArrayView b) {
    const int folded = compareFolded(a.data(), a.size(), b.data(), b.size());
    if (folded != 0) {
        return folded < 0;
    }
    return lessByCodeUnit(a, b);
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

template <typename Unit>
SortKey sortKeyOf(const Unit* record, qsizetype size) {
    SortKey key;
    FoldedReader<Unit> reader(record, record + std::min<qsizetype>(size, NAME_FIELD.width));
    char16_t unit = 0;
    while (key.length < SortKey::SIZE && reader.read(unit)) {
        key.units[size_t(key.length++)] = unit;
    }
    return key;
}

// The order a stable sort by `less` gives, where two keys that differ
// before the shorter one ends decide as the whole records would; otherwise
// `less` compares the records themselves. A stable sort keeps equal entries
// in file order, as inserting one by one after the equal ones does.
template <typename Less>
std::vector<int> sortedOrder(const std::vector<SortKey>& keys, Less less) {
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
    }
    std::stable_sort(order.begin(), order.end(), [&keys, &less](int a, int b) {
        const SortKey& left = keys[size_t(a)];
        const SortKey& right = keys[size_t(b)];
        const int shorter = std::min(left.length, right.length);
        for (int k = 0; k < shorter; ++k) {
            if (left.units[size_t(k)] != right.units[size_t(k)]) {
                return left.units[size_t(k)] < right.units[size_t(k)];
            }
        }
        return less(a, b);
    });
    return order;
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
        keys.push_back(sortKeyOf(record.constData(), record.size()));
    }
    const std::vector<int> order =
        sortedOrder(keys, [&list](int a, int b) { return airfieldLess(list[a], list[b]); });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const int index : order) {
        sorted.append(std::move(list[index]));
    }
    list = std::move(sorted);
}

namespace {

// The rank of every code unit a byte folds to among all of them, 0 standing
// for "none": the ranks fit in a byte, so that the first eight folded units
// of a record make one 64-bit number that orders as they do.
struct ByteRanks {
    std::array<quint8, 256> first{};
    // 0 for a byte that folds to one unit.
    std::array<quint8, 256> second{};
    bool fit = false;
};

const ByteRanks& byteRanks() {
    static const ByteRanks ranks = [] {
        ByteRanks made;
        std::vector<char16_t> units{0};
        for (int byte = 0; byte < 256; ++byte) {
            const Folded folded = fold(char(byte));
            units.push_back(folded.first);
            units.push_back(folded.second);
        }
        std::sort(units.begin(), units.end());
        units.erase(std::unique(units.begin(), units.end()), units.end());
        made.fit = units.size() <= 256;
        if (!made.fit) {
            return made;
        }
        const auto rank = [&units](char16_t unit) {
            return quint8(std::lower_bound(units.cbegin(), units.cend(), unit) - units.cbegin());
        };
        for (int byte = 0; byte < 256; ++byte) {
            const Folded folded = fold(char(byte));
            made.first[size_t(byte)] = rank(folded.first);
            made.second[size_t(byte)] = folded.second == 0 ? 0 : rank(folded.second);
        }
        return made;
    }();
    return ranks;
}

}  // namespace

void RecordBytesSorter::add(const char* record) {
    const ByteRanks& ranks = byteRanks();
    quint64 key = 0;
    int units = 0;
    for (int i = 0; i < NAME_FIELD.width && units < PACKED_UNITS; ++i) {
        const auto byte = static_cast<unsigned char>(record[i]);
        key = (key << 8) | ranks.first[byte];
        ++units;
        if (ranks.second[byte] != 0 && units < PACKED_UNITS) {
            key = (key << 8) | ranks.second[byte];
            ++units;
        }
    }
    unkeyed_ = unkeyed_ || !ranks.fit || units < PACKED_UNITS;
    keyed_.push_back({key, int(keyed_.size())});
}

void RecordBytesSorter::radixSort() {
    // Least significant digit first; each pass keeps the order of the one
    // before among equal digits, so the whole sort is stable.
    // Wide digits for a large file, fewer buckets to count for a small one.
    const int DIGIT_BITS = keyed_.size() > 200000 ? 16 : 11;
    const size_t BUCKETS = size_t(1) << DIGIT_BITS;
    std::vector<Keyed> other(keyed_.size());
    std::vector<size_t> counts(BUCKETS);
    for (int shift = 0; shift < 64; shift += DIGIT_BITS) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const Keyed& item : keyed_) {
            ++counts[(item.key >> shift) & (BUCKETS - 1)];
        }
        // A digit all keys share moves nothing.
        if (std::find(counts.begin(), counts.end(), keyed_.size()) != counts.end()) {
            continue;
        }
        size_t start = 0;
        for (size_t& count : counts) {
            start += std::exchange(count, start);
        }
        for (const Keyed& item : keyed_) {
            other[counts[(item.key >> shift) & (BUCKETS - 1)]++] = item;
        }
        keyed_.swap(other);
    }
}

std::vector<int> RecordBytesSorter::order(const char* records, int recordLength) {
    const auto recordLess = [records, recordLength](const Keyed& a, const Keyed& b) {
        const auto at = [records, recordLength](int index) {
            return QByteArrayView(records + qsizetype(index) * recordLength, recordLength);
        };
        return airfieldBytesLess(at(a.entry), at(b.entry));
    };
    // Stable: equal records keep the file's order, as inserting one by one
    // after the equal ones does. The packed units put nearly every record
    // at its place by a radix sort, whose cost per record does not grow
    // with the file; only records that agree in them, neighbours once they
    // are sorted, are compared. Where a name folds to fewer units than they
    // hold (never in a full record), the records decide alone.
    if (unkeyed_) {
        std::stable_sort(keyed_.begin(), keyed_.end(), recordLess);
    } else {
        radixSort();
        for (auto run = keyed_.begin(); run != keyed_.end();) {
            auto end = run + 1;
            while (end != keyed_.end() && end->key == run->key) {
                ++end;
            }
            if (end - run > 1) {
                std::stable_sort(run, end, recordLess);
            }
            run = end;
        }
    }
    std::vector<int> sorted(keyed_.size());
    for (size_t place = 0; place < sorted.size(); ++place) {
        sorted[place] = keyed_[place].entry;
    }
    *this = RecordBytesSorter();
    return sorted;
}

}  // namespace airfields
